#!/usr/bin/env bash
# make install puts the expected files under PREFIX, and make uninstall takes every one away
# again, with the folder of the program's own documents.
# Usage: make_install_test.sh EXPECTED_LIST
set -euo pipefail
expected=$(realpath "$1")
cd "$(dirname "$0")/../.."
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
run_make() { make --no-print-directory "$@" PREFIX="$root/usr" MANIFEST="$root/manifest" >/dev/null; }

run_make install
if ! diff -u <(sort "$expected") <(cd "$root" && find usr \( -type f -o -type l \) | sort); then
    echo "FAIL: make install wrote other files than $expected (- expected, + installed)" >&2
    exit 1
fi
run_make uninstall
left=$(cd "$root" && find usr \( -type f -o -type l -o -name tessaly \))
if [[ -n $left ]]; then
    echo "FAIL: make uninstall left:"$'\n'"$left" >&2
    exit 1
fi
