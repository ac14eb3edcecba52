# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
# Sourced by the other scripts: installs the Debian packages a step needs,
# only those that are missing.

need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The scripts' builds insist on the benchmarks (QEX_BUILD_BENCHMARKS=ON), so
# Google Benchmark is needed too. scdoc turns the manual pages' sources into
# roff.
# desktop-file-utils checks the desktop entry; dpkg-dev's dpkg-shlibdeps gives
# the .deb its Depends, for the programs that file points out to cpack (all
# three run as tests). The packaging tests also need man-db (the pages),
# bash-completion (the completion), appstream (the metainfo) and lintian (the
# .deb); each test is left out where its tool is missing. xvfb, xauth and
# xdotool open and close the window on an X server in a test.
# qex ocr reads pictures with Tesseract through its C++ API: it reads glyphs
# far better than code of ours would. Leptonica is Tesseract's own image
# library and readies the picture; pkg-config finds both. tesseract-ocr-eng
# is the model Tesseract reads with, needed to run (and so by the tests).
# fonts-dejavu-core is a second font the tests draw digits in.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-liberation libgtest-dev
    libbenchmark-dev scdoc desktop-file-utils dpkg-dev file man-db bash-completion appstream lintian
    xvfb xauth xdotool pkg-config libtesseract-dev libleptonica-dev tesseract-ocr-eng fonts-dejavu-core)

# The instrumented builds (the second half of scripts/test, and
# scripts/fuzz): clang with its sanitizer and libFuzzer runtimes.
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)

# For running the benchmarks only, not for building or testing. fortunes-de
# is the reading engine's held-out German text (bench/reading-quality).
# bench/picture-quality draws its pictures with Python's PIL and numpy and
# holds qex ocr against the plain tesseract command.
BENCH_PACKAGES=(hyperfine time fortunes-de python3 python3-pil python3-numpy tesseract-ocr)

# For bench/flip-validation only: texts to check the repair of misread digits
# on (bench/validation_texts.py), from packages no table learns from.
VALIDATION_PACKAGES=(trans-de-en calendar fortunes)
# For tuning it further: the German messages of two games, full of names,
# two German manuals, and a German book and a third game's German, to count
# the flips made in undamaged text (bench/validation_texts.py writes
# tuning-names-de.txt, tuning-manuals-de.txt and tuning-more-de.txt where
# they are installed; 660 MB).
TUNING_PACKAGES=(widelands-data freeciv-data kicad-doc-de ubuntu-packaging-guide-html-de debian-handbook
    cataclysm-dda-data)

# For regenerating the reading engine's text model only
# (coding/reading/model/generate_model.py): the man pages it learns from and
# groff to render them; for the long-context tables also the German manuals
# and books (HTML) and the German messages of games' stories, dialogues and help,
# as the generator's GERMAN_HTML_PACKAGES and GERMAN_MESSAGE_PACKAGES list
# them; for the words a misread-digit repair knows beyond those, the German
# and English spelling dictionaries and unmunch to spell out their forms, and
# the word lists of the same projects (German compounds, British spellings).
# None of them is fortunes-de, the benchmark's held-out text.
MODEL_PACKAGES=(python3 groff-base manpages-de manpages
    libreoffice-help-de gimp-help-de debian-paketmanagement-buch debian-reference-de debian-edu-doc-de
    debian-faq-de developers-reference-de maint-guide-de lilypond-doc-html-de udo-doc-de
    wesnoth-1.16-data wesnoth-1.16-did wesnoth-1.16-dm wesnoth-1.16-dw wesnoth-1.16-ei wesnoth-1.16-httt
    wesnoth-1.16-l wesnoth-1.16-low wesnoth-1.16-nr wesnoth-1.16-sof wesnoth-1.16-sota wesnoth-1.16-sotbe
    wesnoth-1.16-thot wesnoth-1.16-trow wesnoth-1.16-tsg wesnoth-1.16-ttb wesnoth-1.16-utbs
    freedroidrpg-data warzone2100-data naev-data ufoai-misc freedink-data
    hunspell-de-de hunspell-en-us hunspell-tools wngerman wamerican wbritish)

# For bench/window-outside: an X server, the clipboard's other end, and XTest
# from Python to drive the window.
WINDOW_BENCH_PACKAGES=(xvfb xauth xclip python3-xlib)

# Configures a build folder (Ninja, with any further arguments for cmake),
# afresh whenever the arguments or the compilers differ from those it was
# configured with, so a changed -D is never silently ignored. CMake's presets
# would not spare this: `cmake --preset` keeps whatever else the cache holds,
# and adding --fresh to every run would configure anew each time (seconds).
configure() {
    local build_dir=$1
    shift
    local wanted
    wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")
    if [ ! -f "$build_dir/CMakeCache.txt" ] || [ "$(cat "$build_dir/.configured-with" 2>/dev/null)" != "$wanted" ]; then
        cmake --fresh -S . -B "$build_dir" -G Ninja "$@"
        printf '%s\n' "$wanted" > "$build_dir/.configured-with"
    fi
}

configure_and_build() {
    configure "$@"
    cmake --build "$1"
}

# The two build folders that the scripts share, each configured alike by
# every script that uses it: g++ as it comes, and clang with the sanitizers
# and the fuzz targets.
build_main() {
    configure_and_build build -D QEX_WARNINGS_AS_ERRORS=ON -D QEX_BUILD_BENCHMARKS=ON
}

configure_sanitized() {
    CC=clang CXX=clang++ configure build-sanitize -D QEX_FUZZ=ON -D QEX_WARNINGS_AS_ERRORS=ON -D QEX_BUILD_BENCHMARKS=ON
}
