// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qex::cli {
namespace {

// The C library's texts are English whatever the locale; no message may be
// one, whatever the number. The tests never set a locale, so strerror gives
// the C locale's text.
TEST(DescribeError, NoNumberGivesTheCLibrarysEnglishText)
{
    std::vector<int> numbers{-1, 4711};
    for (int number = 0; number < 200; ++number)
        numbers.push_back(number);
    for (const int number : numbers) {
        const std::string message = describeError(number);
        EXPECT_FALSE(message.empty()) << number;
        EXPECT_EQ(message.find(std::strerror(number)), std::string::npos) << number << ": " << message;
    }
}

// What opening, reading and writing files and pipes can give has a sentence
// of its own; any other number is named.
TEST(DescribeError, ErrorsOfFilesAndStreamsHaveTheirOwnSentence)
{
    for (const int number :
         {ENOENT,   ENOTDIR,     EISDIR,  ENAMETOOLONG, ELOOP,     EACCES,     EPERM,     EROFS,     EEXIST,
          ETXTBSY,  ENXIO,       ENODEV,  ENOMEDIUM,    EBUSY,     EAGAIN,     EINTR,     EINVAL,    ESPIPE,
          EIO,      EUCLEAN,     EBADMSG, ENOSPC,       EDQUOT,    EFBIG,      EOVERFLOW, EMFILE,    ENFILE,
          ENOMEM,   EBADF,       EPIPE,   ESTALE,       ETIMEDOUT, ECONNRESET, ENOTCONN,  EHOSTDOWN, EHOSTUNREACH,
          ENETDOWN, ENETUNREACH, ENOKEY,  EOPNOTSUPP,   ENOSYS})
        EXPECT_EQ(describeError(number).find(std::to_string(number)), std::string::npos) << number;
    for (const int number : {-1, 0, ECHILD, 4711})
        EXPECT_EQ(describeError(number), "Systemfehler Nr. " + std::to_string(number));
}

// Files of every size, one of them empty, and standard input between them:
// each block is handed over with its input's index, no larger than a block,
// and each input's end follows its last block, before the next input starts.
TEST(Inputs, WalkEveryBlockOfEveryInputInOrder)
{
    std::string folder = std::filesystem::temp_directory_path() / "qex-io-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string contents[] = {"00001 00010", "", "standard input", std::string(BlockSize + 5, '1')};
    std::vector<std::string> names;
    for (std::size_t input = 0; input < std::size(contents); ++input) {
        if (input == 2) {
            names.emplace_back("-");
            continue;
        }
        names.push_back(folder + "/input" + std::to_string(input));
        std::ofstream(names.back(), std::ios::binary) << contents[input];
    }
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    ASSERT_EQ(::write(pipe[1], contents[2].data(), contents[2].size()), static_cast<ssize_t>(contents[2].size()));
    ::close(pipe[1]);

    std::vector<std::string> read(std::size(contents));
    std::vector<std::string> steps;
    Inputs inputs(names, pipe[0]);
    inputs.forEachBlock(
        [&](std::size_t input, std::string_view block) {
            EXPECT_LE(block.size(), BlockSize);
            read.at(input) += block;
            if (steps.empty() || steps.back() != "block " + std::to_string(input))
                steps.push_back("block " + std::to_string(input));
        },
        [&](std::size_t input) { steps.push_back("end " + std::to_string(input)); });
    ::close(pipe[0]);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(steps, (std::vector<std::string>{"block 0", "end 0", "end 1", "block 2", "end 2", "block 3", "end 3"}));
    for (std::size_t input = 0; input < std::size(contents); ++input)
        EXPECT_EQ(read[input], contents[input]) << input;
}

} // namespace
} // namespace qex::cli
