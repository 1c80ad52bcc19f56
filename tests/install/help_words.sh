# Sourced by the tests: what tessaly-cli's help names, for the checks that keep the manual page
# and the completion in step with it. Needs $cli, the program to ask.

# The commands that "tessaly-cli --help" lists, one a line.
cli_commands() {
    "$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'
}

# Every "--option" in the text on standard input, once each, sorted.
option_words() {
    grep -o -e '--[a-z][a-z0-9-]*' | sort -u
}

# Every option that the help of tessaly-cli or of one of its commands names.
help_options() {
    {
        "$cli" --help
        local command
        for command in $(cli_commands); do "$cli" "$command" --help; done
    } | option_words
}
