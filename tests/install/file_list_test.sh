#!/usr/bin/env bash
# The staged install holds exactly the expected files, and its programs look for nothing in the
# build or source folders.
# Usage: file_list_test.sh STAGE_DIR EXPECTED_LIST
set -euo pipefail
stage=$1 expected=$2

if ! diff -u <(sort "$expected") <(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort); then
    echo "FAIL: the installed files differ from $expected (- expected, + installed)" >&2
    exit 1
fi
# An RPATH or RUNPATH would send the installed programs back into the build folder.
for program in "$stage"/usr/bin/*; do
    if readelf --dynamic "$program" | grep -E 'R(UN)?PATH'; then
        echo "FAIL: $program keeps a library search path" >&2
        exit 1
    fi
done
