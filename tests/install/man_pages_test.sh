#!/usr/bin/env bash
# The staged manual pages render without a warning, and tessaly-cli's page names every command
# and every option that the program's help names, and no option that it does not.
# Usage: man_pages_test.sh STAGE_DIR
set -euo pipefail
stage=$1
cli=$stage/usr/bin/tessaly-cli
pages=$stage/usr/share/man/man1
source "$(dirname "$0")/help_words.sh"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# man exits 0 even when groff warns, so the warnings are read from standard error.
render() {
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E ascii -l "$1"
}

for page in tessaly tessaly-cli; do
    if ! warnings=$(render "$pages/$page.1.gz" 2>&1 >/dev/null); then
        fail "man cannot render $page.1"
    elif [[ -n $warnings ]]; then
        fail "$page.1 renders with warnings:"$'\n'"$warnings"
    fi
done

text=$(render "$pages/tessaly-cli.1.gz")
# A whole word: "--use-color" does not count for "--use".
names() { grep -qE -e "(^|[^a-z-])$1([^a-z-]|$)" <<<"$text"; }

commands=$(cli_commands)
[[ -n $commands ]] || fail "tessaly-cli --help lists no commands"
for command in $commands; do
    names "$command" || fail "tessaly-cli.1 does not name the command $command"
done
help=$(help_options)
for option in $help; do
    names "$option" || fail "tessaly-cli.1 does not name $option, which --help names"
done
for option in $(option_words <<<"$text"); do
    grep -qx -e "$option" <<<"$help" || fail "tessaly-cli.1 names $option, which no --help names"
done
exit $failed
