// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Linked into the window only in a sanitized build, so that started by hand
// it runs with the options the tests get, and so that it starts on a real X
// display. There two system libraries do what those options report, and
// nothing of ours is involved: libxkbcommon-x11 hands strndup a buffer without
// a terminating NUL (strict_string_checks reads on to find one), and libdbus
// keeps a buffer until the end. Both are ignored; the offscreen tests load
// neither.

extern "C" {

const char *__asan_default_options()
{
    return QEX_ASAN_OPTIONS;
}

const char *__ubsan_default_options()
{
    return QEX_UBSAN_OPTIONS;
}

const char *__asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}

const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
}
