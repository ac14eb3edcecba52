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

# The benchmarks are built with everything else, so Google Benchmark is
# needed too. desktop-file-utils checks the desktop entry; dpkg-dev's
# dpkg-shlibdeps gives the .deb its Depends, for the programs that file points
# out to cpack (all three run as tests).
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-liberation libgtest-dev
    libbenchmark-dev desktop-file-utils dpkg-dev file)

# The instrumented builds (the second half of scripts/test, and
# scripts/fuzz): clang with its sanitizer and libFuzzer runtimes.
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)

# For running the benchmarks only, not for building or testing. fortunes-de
# is the reading engine's held-out German text (bench/reading-quality).
BENCH_PACKAGES=(hyperfine time fortunes-de)

# For regenerating the reading engine's text model only
# (coding/reading/model/generate_model.py): the man pages it learns from and
# groff to render them.
MODEL_PACKAGES=(python3 groff-base manpages-de manpages)

# Configures once (Ninja for a new build folder, with any further arguments
# for cmake) and builds.
configure_and_build() {
    local build_dir=$1
    shift
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S . -B "$build_dir" -G Ninja "$@"
    fi
    cmake --build "$build_dir"
}
