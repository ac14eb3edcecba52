# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# Sourced by the tests that hold the manual pages and the completion against
# qex itself: what its help texts name, so that no list is kept by hand.

# The commands that qex QEX --help lists: indented words followed by two
# blanks and their description.
qex_commands() {
    "$1" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p'
}

# Every option that the help of QEX [COMMAND] names, once each.
qex_options() {
    "$@" --help | grep -oE '(^|[][[:space:](,|„])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u
}
