#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# check_commands_named.sh QEX FILE...: every command that qex --help lists is
# named, as a word, in each FILE, so that no description of qex falls behind
# a new command. How each FILE is read:
# - a .deb, or a folder holding one: its Description control field;
# - AppStream metainfo (*.xml): its description in English and its German
#   translation, each on its own;
# - anything else (a document): its whole text.
# The manual pages and the completion have checks of their own
# (check_man_pages.sh, check_completion.sh).
set -euo pipefail
source "$(dirname "$0")/qex_help.sh"
qex=$1
shift
export LC_ALL=C.UTF-8

failed=0
fail() {
    echo "$1"
    failed=1
}

mapfile -t commands < <(qex_commands "$qex")
[ "${#commands[@]}" -gt 0 ] || { echo "no commands read from $qex --help"; exit 1; }

# Fails unless text $2 (what: $1) names every command.
expect_every_command() {
    local what=$1 text=$2 command missing=()
    for command in "${commands[@]}"; do
        grep -qE -- "(^|[^[:alnum:]-])$command([^[:alnum:]-]|$)" <<<"$text" || missing+=("$command")
    done
    [ "${#missing[@]}" -eq 0 ] ||
        fail "$what does not name the command(s) ${missing[*]} of qex (qex --help lists: ${commands[*]})"
}

# The paragraphs of metainfo $1's description in language $2 ("" for the
# untranslated one), one line each.
metainfo_paragraphs() {
    awk -v wanted="$2" '
        /<description>/ { inside = 1 }
        /<\/description>/ { inside = 0 }
        inside && /<p[ >]/ {
            lang = ""
            if (match($0, /xml:lang="[^"]*"/)) lang = substr($0, RSTART + 10, RLENGTH - 11)
            paragraph = 1
        }
        paragraph && lang == wanted { print }
        /<\/p>/ { paragraph = 0 }' "$1"
}

for file in "$@"; do
    if [ -d "$file" ]; then
        debs=("$file"/*.deb)
        [ -f "${debs[0]}" ] || { fail "$file holds no .deb"; continue; }
        file=${debs[0]}
    fi
    [ -f "$file" ] || { fail "$file does not exist"; continue; }
    case $file in
    *.deb)
        expect_every_command "the Description of $(basename "$file")" "$(dpkg-deb --field "$file" Description)"
        ;;
    *.xml)
        for lang in "" de; do
            paragraphs=$(metainfo_paragraphs "$file" "$lang")
            [ -n "$paragraphs" ] || { fail "$file has no description${lang:+ in $lang}"; continue; }
            expect_every_command "the description${lang:+ ($lang)} in $file" "$paragraphs"
        done
        ;;
    *)
        expect_every_command "$file" "$(cat "$file")"
        ;;
    esac
done
exit "$failed"
