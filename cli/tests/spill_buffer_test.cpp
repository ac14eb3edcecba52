// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/spill_buffer.h"

#include "cli/io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace qex::cli {
namespace {

// Whatever the limit and however the values come, they come back in order.
TEST(SpillBuffer, GivesBackEveryValueInOrder)
{
    for (const std::size_t limit : {1U, 5U, 16U, 1000U}) {
        for (const std::size_t pieceLength : {1U, 4U, 7U, 40U}) {
            SCOPED_TRACE(testing::Message() << limit << ' ' << pieceLength);
            SpillBuffer held(limit, temporaryFolder(), "encode");
            std::vector<std::uint8_t> all;
            for (std::size_t piece = 0; piece < 9; ++piece) {
                std::vector<std::uint8_t> values;
                for (std::size_t i = 0; i < pieceLength; ++i)
                    values.push_back(static_cast<std::uint8_t>((all.size() + values.size()) % 32));
                all.insert(all.end(), values.begin(), values.end());
                held.take(values);
                ASSERT_TRUE(values.empty());
            }
            std::vector<std::uint8_t> replayed;
            held.replay([&](std::span<const std::uint8_t> piece) {
                replayed.insert(replayed.end(), piece.begin(), piece.end());
            });
            EXPECT_EQ(replayed, all);
        }
    }
}

// A folder for the temporary file that cannot hold one is named, with the
// cause in German and the command that needed it.
TEST(SpillBuffer, NamesTheFolderItCannotUse)
{
    std::string notAFolder = std::filesystem::temp_directory_path() / "qex-spill-test-XXXXXX";
    const int file = ::mkstemp(notAFolder.data());
    ASSERT_GE(file, 0);
    ::close(file);
    const struct {
        std::string folder;
        std::string cause;
        std::string command;
    } cases[] = {
        {notAFolder, "ein Teil des Pfads ist kein Verzeichnis", "encode"},
        {std::string(5000, 'd'), "Name zu lang", "repair"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        SpillBuffer held(1, c.folder, c.command);
        std::vector<std::uint8_t> values{1, 2};
        try {
            held.take(values);
            ADD_FAILURE() << "no failure";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.status, Trouble);
            EXPECT_EQ(failure.message,
                      "Zwischendatei für " + c.command + " lässt sich in „" + c.folder + "“ nicht anlegen: " + c.cause);
        }
    }
    std::remove(notAFolder.c_str());
}

} // namespace
} // namespace qex::cli
