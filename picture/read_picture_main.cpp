// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// qex-read-picture: reads a picture's bytes from standard input and answers
// with the digits on it (reply.h) on standard output. qex and the window
// start it for each picture, so that they load the recognizer only then.
#include "picture/digit_reader.h"
#include "picture/picture_kind.h"
#include "picture/reply.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A picture of 50 million pixels, readied and read, stays well below this;
// a decoder that runs away is stopped by it.
constexpr rlim_t MemoryLimit = rlim_t{3} << 30U;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

void limitMemory()
{
    // The sanitizer's shadow memory alone is far beyond any such limit.
    if constexpr (!UnderAddressSanitizer) {
        const rlimit limit{MemoryLimit, MemoryLimit};
        ::setrlimit(RLIMIT_DATA, &limit);
    }
}

// False for a file beyond MaxPictureFileBytes, or one that cannot be read.
[[nodiscard]] bool readAll(std::string &bytes)
{
    std::array<char, std::size_t{1} << 16U> block{};
    for (;;) {
        // One byte past the limit tells a file that is too large.
        const std::size_t room = std::min(block.size(), qex::picture::MaxPictureFileBytes + 1 - bytes.size());
        const ssize_t got = ::read(STDIN_FILENO, block.data(), room);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        bytes.append(block.data(), std::size_t(got));
        if (bytes.size() > qex::picture::MaxPictureFileBytes)
            return false;
    }
}

[[nodiscard]] qex::picture::DigitsRead readPicture()
{
    std::string bytes;
    if (!readAll(bytes))
        return {.text = {}, .confidence = {}, .problem = std::string(qex::picture::PictureFileTooLarge)};
    try {
        qex::picture::DigitReader reader;
        return reader.read(bytes);
    } catch (const std::bad_alloc &) {
        return {.text = {}, .confidence = {}, .problem = "zu wenig Arbeitsspeicher für dieses Bild"};
    } catch (const std::runtime_error &error) {
        return {.text = {}, .confidence = {}, .problem = error.what()};
    }
}

// Tesseract's OpenMP threads spend most of their time waiting for one
// another: one thread reads a page of digits in a third of the time. OpenMP
// reads its limit when it is loaded, before main(), so the reader starts
// itself again with the limit set, unless whoever started it chose one.
void runOnOneThread(char **arguments)
{
    if (std::getenv("OMP_THREAD_LIMIT") != nullptr)
        return;
    ::setenv("OMP_THREAD_LIMIT", "1", 1);
    ::execv("/proc/self/exe", arguments); // returns only when that fails: read on as we are
}

} // namespace

int main(int, char **arguments)
{
    runOnOneThread(arguments);
    limitMemory();
    const std::string reply = qex::picture::writeReply(readPicture());
    return std::fwrite(reply.data(), 1, reply.size(), stdout) == reply.size() && std::fflush(stdout) == 0 ? 0 : 2;
}
