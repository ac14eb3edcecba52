#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# check_completion.sh BASH_COMPLETION COMPLETION QEX SCRATCH: loads
# bash-completion and qex's completion, then completes qex command lines the
# way bash does on Tab (through the function that `complete -p qex` names)
# and compares the offers: the commands that qex --help lists, every option
# that each help names, the values of --format, --offset and --alphabet, and
# files.
set -uo pipefail
source "$1"
source "$2"
qex=$3
scratch=$4
source "$(dirname "$0")/qex_help.sh"

failed=0
fail() {
    echo "$1"
    failed=1
}

registered=$(complete -p qex) || { echo "no completion for qex"; exit 1; }
[[ $registered =~ -F\ ([^ ]+) ]] || { echo "not a function: $registered"; exit 1; }
complete_function=${BASH_REMATCH[1]}

# The words offered for command line $1 with the cursor at its end, sorted,
# one a line. Bash splits the line at blanks and makes "=" a word of its own.
offers() {
    local COMP_LINE=$1 COMP_POINT=${#1} COMP_WORDS COMP_CWORD COMPREPLY=()
    read -ra COMP_WORDS <<<"${1//=/ = }"
    [[ $1 == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    "$complete_function" qex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

# Line $1 offers exactly the words $2 (blank-separated, any order).
expect() {
    local got wanted
    got=$(offers "$1" | xargs)
    wanted=$(tr ' ' '\n' <<<"$2" | sort | xargs)
    [ "$got" = "$wanted" ] || fail "\"$1\": offered \"$got\", expected \"$wanted\""
}

# Line $1 offers at least every word of standard input.
expect_all() {
    local missing
    missing=$(comm -23 <(sort -u) <(offers "$1"))
    [ -z "$missing" ] || fail "\"$1\": does not offer $(xargs <<<"$missing")"
}

commands=$(qex_commands "$qex" | xargs)
[ -n "$commands" ] || fail "no commands read from qex --help"
expect "qex " "$commands"
qex_options "$qex" | expect_all "qex -"
for command in $commands; do
    expect "qex ${command:0:2}" "$command"
    qex_options "$qex" "$command" | expect_all "qex $command -"
done

expect "qex tally --format " "table csv json"
expect "qex tally --format=j" "json"
expect "qex tally --format c" "csv"
expect "qex scan --format " "table json"
expect "qex repair --format " "text json"
expect "qex repair --offset " "0 1 2 3 4"
expect "qex decode --alphabet " "qex ita2 us-tty a0 bacon24"
expect "qex tally --alphabet=b" "bacon24"
expect "qex encode --alphabet u" "us-tty"
expect "qex encode --format " ""
expect "qex --help " ""

rm -rf "$scratch"
mkdir -p "$scratch/folder"
touch "$scratch/bits.txt" "$scratch/bits-2.txt" "$scratch/notes.md" "$scratch/-dash.txt" "$scratch/photo.jpg" \
    "$scratch/Scan.PNG"
cd "$scratch" || exit 1
expect "qex decode bi" "bits.txt bits-2.txt"
expect "qex tally --format csv no" "notes.md"
expect "qex encode fo" "folder"
expect "qex encode -- -" "-dash.txt"
expect "qex ocr " "folder photo.jpg Scan.PNG"
expect "qex ocr -- " "folder photo.jpg Scan.PNG"
expect "qex decode p" "photo.jpg"
exit "$failed"
