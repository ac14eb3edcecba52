#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# check_links.sh ROOT: the documents of the project in ROOT hold together.
# - Every document under docs/ is linked from README.md.
# - Every relative link in README.md, CHANGELOG.md and docs/ (images too)
#   leads to a file or folder that exists, and a link to a heading
#   (FILE.md#heading, #heading) to a heading that FILE has, named as GitHub
#   names headings.
# Links to other sites are not followed, and nothing inside code is a link.
set -euo pipefail
root=$1
cd "$root"
export LC_ALL=C.UTF-8

failed=0
fail() {
    echo "$1"
    failed=1
}

mapfile -t documents < <(find docs -name '*.md' -not -path 'docs/tests/*' | sort)
[ "${#documents[@]}" -gt 0 ] || { echo "no documents under docs/ in $root"; exit 1; }

# The targets of the inline links and images of Markdown file $1, one a
# line, without fenced code blocks and `code`.
links_of() {
    awk '/^ *```/ { fenced = !fenced; next } !fenced' "$1" |
        sed -E 's/`[^`]*`//g' |
        grep -oE '\]\([^)[:space:]]+\)' |
        sed -E 's/^\]\((.*)\)$/\1/' || true
}

# The anchors of the headings of Markdown file $1, as GitHub makes them:
# lower case, punctuation dropped, blanks turned into hyphens.
anchors_of() {
    awk '/^ *```/ { fenced = !fenced; next } !fenced && /^#+ /' "$1" |
        sed -E 's/^#+ +//; s/ +#*$//; s/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g'
}

for document in "${documents[@]}"; do
    # README.md names docs/ the way a link from the top folder does.
    links_of README.md | sed 's/#.*//' | grep -qxF "$document" ||
        fail "README.md does not link $document"
done

for file in README.md CHANGELOG.md "${documents[@]}"; do
    [ -f "$file" ] || { fail "$file does not exist"; continue; }
    folder=$(dirname "$file")
    while IFS= read -r link; do
        case $link in
        *://* | mailto:*) continue ;;
        esac
        path=${link%%#*}
        anchor=
        [[ $link == *#* ]] && anchor=${link#*#}
        target=$file
        if [ -n "$path" ]; then
            target=$folder/$path
            target=${target#./}
            [ -e "$target" ] || { fail "$file links $link, but $target does not exist"; continue; }
        fi
        if [ -n "$anchor" ]; then
            case $target in
            *.md)
                anchors_of "$target" | grep -qxF -- "$anchor" ||
                    fail "$file links $link, but $target has no heading #$anchor"
                ;;
            esac
        fi
    done < <(links_of "$file")
done
exit "$failed"
