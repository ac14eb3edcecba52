// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "cli/io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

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

} // namespace
} // namespace qex::cli
