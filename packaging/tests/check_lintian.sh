#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# check_lintian.sh LINTIAN FOLDER: lintian on the .deb in FOLDER must report
# no error and no warning, and no missing hardening, which lintian reports
# partly as information only, unless the package's overrides say why it
# does not apply (shown as "O:"). Everything it says is printed.
set -euo pipefail
lintian=$1
debs=("$2"/*.deb)

status=0
report=$("$lintian" --fail-on error,warning --display-info --show-overrides "${debs[@]}" 2>&1) || status=$?
printf '%s\n' "$report"
if grep -v '^O: ' <<<"$report" | grep -q ': hardening-'; then
    echo "lintian finds hardening missing"
    exit 1
fi
exit "$status"
