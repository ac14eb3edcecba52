#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# check_man_pages.sh QEX PAGE...: every page renders without a warning from
# man (as lintian renders it), and every page of qex (named qex.1) names each
# command that qex --help lists and each option that qex --help and
# qex COMMAND --help name.
set -euo pipefail
source "$(dirname "$0")/qex_help.sh"
qex=$1
shift
export LC_ALL=C.UTF-8 MANWIDTH=1000

failed=0
fail() {
    echo "$1"
    failed=1
}

wanted=()
for command in $(qex_commands "$qex"); do
    wanted+=("$command")
    mapfile -t -O "${#wanted[@]}" wanted < <(qex_options "$qex" "$command")
done
mapfile -t -O "${#wanted[@]}" wanted < <(qex_options "$qex")
[ "${#wanted[@]}" -gt 3 ] || fail "too little read from qex's help: ${wanted[*]}"

for page in "$@"; do
    warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"

    [ "$(basename "$page")" = qex.1 ] || continue
    text=$(man -l "$page")
    for word in "${wanted[@]}"; do
        grep -qE -- "(^|[^[:alnum:]-])$word([^[:alnum:]-]|$)" <<<"$text" || fail "$page does not name $word"
    done
done
exit "$failed"
