// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/spill_buffer.h"

#include "cli/io.h"
#include "cli/quoting.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace qex::cli {
namespace {

// Each value becomes six bytes of text: a piece makes less than a block.
constexpr std::size_t ReplayPiece = BlockSize / 8;

} // namespace

std::string temporaryFolder()
{
    // A TMPDIR that is set but empty counts as unset, or the file's path would start at the root
    // directory.
    const char *folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// The descriptor has one owner, as copying is deleted. The file's name is already gone, so closing
// it also gives back the disk space.
SpillBuffer::~SpillBuffer()
{
    if (file_ >= 0)
        ::close(file_);
}

void SpillBuffer::take(std::vector<std::uint8_t> &values)
{
    // The explicit span picks the copying overload; passing the vector itself would call this
    // function again without end.
    take(std::span<const std::uint8_t>(values));
    values.clear();
}

// With a limit of 100 and 80 bytes held, 30 more send the 80 to the file and are then held
// themselves, while 150 more follow the 80 into the file. Held bytes are thus later than filed
// ones, which replay relies on.
void SpillBuffer::take(std::span<const std::uint8_t> values)
{
    if (held_.size() + values.size() > memoryLimit_) {
        // Needed even when nothing is held, because it also creates the file that writeAll writes
        // to.
        spill();
        if (values.size() > memoryLimit_) {
            writeAll(values);
            return;
        }
    }
    held_.reserve(memoryLimit_); // once, so that growing never doubles it
    held_.insert(held_.end(), values.begin(), values.end());
}

void SpillBuffer::spill()
{
    if (file_ < 0) {
        std::string path = folder_ + "/qex-" + command_ + "-XXXXXX";
        // mkstemp replaces the six X in place, so the path must be a writable string.
        file_ = ::mkstemp(path.data());
        if (file_ < 0) {
            // Saved first, since building the message may change errno.
            const int errorNumber = errno;
            throw Failure{Trouble, "Zwischendatei für " + command_ + " lässt sich in " + quoted(folder_) +
                                       " nicht anlegen: " + describeError(errorNumber)};
        }
        ::unlink(path.c_str()); // gone with the descriptor, whatever way qex ends
    }
    writeAll(held_);
    held_.clear();
}

void SpillBuffer::fail(int errorNumber) const
{
    throw Failure{Trouble,
                  "Zwischendatei für " + command_ + " in " + quoted(folder_) + ": " + describeError(errorNumber)};
}

void SpillBuffer::writeAll(std::span<const std::uint8_t> bytes) const
{
    // A write may take only part of the bytes: 4096 out of 10000 leave 5904 for the next round. An
    // interrupted call is repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            fail(errno);
        if (written > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

// File first, then memory, which is the order of arrival. Neither is emptied, so a second call
// hands out the same bytes; a piece from the file is valid only during its call of consume.
void SpillBuffer::replay(const std::function<void(std::span<const std::uint8_t>)> &consume)
{
    if (file_ >= 0) {
        if (::lseek(file_, 0, SEEK_SET) < 0)
            fail(errno);
        std::vector<std::uint8_t> piece(ReplayPiece);
        for (;;) {
            const ssize_t got = ::read(file_, piece.data(), piece.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(errno);
            if (got == 0)
                break;
            consume(std::span(piece).first(static_cast<std::size_t>(got)));
        }
    }
    for (std::span<const std::uint8_t> rest(held_); !rest.empty();) {
        const std::size_t length = std::min(rest.size(), ReplayPiece);
        consume(rest.first(length));
        rest = rest.subspan(length);
    }
}

} // namespace qex::cli
