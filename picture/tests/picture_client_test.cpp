// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What qex and the window use to have a picture read: telling a picture by
// its first bytes, the reader's reply, and the reader as a process of its own
// (the real one, and stand-ins that fail, crash or hang).
#include "picture/picture_kind.h"
#include "picture/reader_process.h"
#include "picture/reply.h"
#include "picture/tests/drawn_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qex::picture {
namespace {

using namespace std::string_view_literals;

// Checks the path a picture takes before its digits reach the user: the test by first bytes, the
// text form in which a reply travels, and the start of the reader as a separate process. The tests
// share no state. Those of the reply need neither a picture nor a process, while the last two run
// real programs, so they depend on the built reader, its fonts and the system's own tools.
TEST(PictureKind, TellsPicturesFromTextByTheirFirstBytes)
{
    // The sv suffix keeps the zero bytes inside these literals; a plain C string would end at the
    // first one. "BMW" shares its first two bytes with a BMP file, so those two alone must not
    // decide.
    const std::array<std::pair<std::string_view, bool>, 14> cases{{
        {"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"sv, true},
        {"\xFF\xD8\xFF\xE0\0\x10JFIF\0"sv, true},
        {"GIF89a\x10\0"sv, true},
        {"II*\0\x08\0\0\0"sv, true},
        {"MM\0*\0\0\0\x08"sv, true},
        {"RIFF\x24\0\0\0WEBPVP8 "sv, true},
        {"BM\x36\0\x0c\0\0\0\0\0\x36\0"sv, true},
        {"P5\n640 480\n255\n"sv, true},
        {"P6 4 4 255 "sv, true},
        // Text, however it begins: P1 is a picture of 0s and 1s, but as text.
        {"P1\n5 1\n0 1 0 0 1\n"sv, false},
        {"BMW 01001 10010\n"sv, false},
        {"01001 10010 00101\n"sv, false},
        {"\x89PN"sv, false},
        {""sv, false},
    }};
    for (const auto &[start, picture] : cases)
        EXPECT_EQ(looksLikePicture(start), picture) << start;
}

TEST(Reply, CarriesDigitsAndConfidenceOrAProblem)
{
    // Confidence counts digits only: 10 in the first line and 3 in the second make 13, with none
    // for the space or the line ends.
    const DigitsRead digits{.text = "01001 10010\n111\n", .confidence = std::vector<float>(13, 0.5F), .problem = {}};
    const DigitsRead back = readReply(writeReply(digits));
    EXPECT_EQ(back.text, digits.text);
    EXPECT_EQ(back.confidence, digits.confidence);
    EXPECT_EQ(back.problem, "");

    const DigitsRead problem = readReply(writeReply({.text = {}, .confidence = {}, .problem = "das Bild ist leer"}));
    EXPECT_EQ(problem.problem, "das Bild ist leer");
    EXPECT_EQ(problem.text, "");
    // A result with neither digits nor a problem must not come back as a silent success.
    EXPECT_EQ(readReply(writeReply({})).problem, "keine Ziffern im Bild gefunden");
}

TEST(Reply, AnythingElseIsAProblemNotDigits)
{
    // Each reply breaks one rule, among them a missing confidence line, one value for two digits,
    // 101 as a confidence, a letter among the digits, a doubled space, and a problem that is empty
    // or spans two lines.
    for (const std::string_view reply : {""sv, "digits\n"sv, "digits\n0101\n"sv, "digits\n01\nconfidence 90\n"sv,
                                         "digits\n01\nconfidence 90 101\n"sv, "digits\n0a\nconfidence 90 90\n"sv,
                                         "digits\n01\nconfidence 90  90\n"sv, "problem\n"sv, "problem\nzwei\nZeilen\n"sv,
                                         "Segmentation fault\n"sv}) {
        const DigitsRead read = readReply(reply);
        EXPECT_EQ(read.text, "") << reply;
        EXPECT_EQ(read.problem, "der Bildleser gab keine lesbare Antwort") << reply;
    }
}

TEST(ReaderProcess, LiesInLibexecBesideTheProgram)
{
    // The path is joined as text and not normalised, so ".." stays in it; a bare name counts as
    // lying in ".".
    EXPECT_EQ(readerBeside("/usr/bin/qex"), "/usr/bin/../libexec/qex/qex-read-picture");
    EXPECT_EQ(readerBeside("qex"), "./../libexec/qex/qex-read-picture");
}

TEST(ReaderProcess, ReadsAPictureInAProcessOfItsOwn)
{
    const std::string text = "01001 10010 00101\n10100 01111 00000\n";
    const DigitsRead read = readWithReader(QEX_PICTURE_READER, drawnPicture({"", "DejaVu Sans", 22, false, 0.0}, text));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.text, text);
    // Six groups of five digits give 30 values.
    EXPECT_EQ(read.confidence.size(), 30U);
    EXPECT_EQ(readWithReader(QEX_PICTURE_READER, "00000 11111\n").problem,
              "kein Bild in einem bekannten Format (PNG, JPEG, TIFF, GIF, BMP, WebP, PNM)");
}

TEST(ReaderProcess, AReaderThatIsMissingFailsOrHangsGivesAProblem)
{
    // /bin/false ends at once without a reply; yes writes without end, so only the time limit
    // stops it.
    const std::array<std::pair<std::string, std::string_view>, 4> cases{{
        {"/nonexistent/qex-read-picture", "der Bildleser qex-read-picture fehlt (er gehört zu qex)"},
        {"", "der Bildleser qex-read-picture fehlt (er gehört zu qex)"},
        {"/bin/false", "der Bildleser brach beim Lesen des Bildes ab"},
        {"/usr/bin/yes", "das Bild ließ sich nicht in 2 Sekunden lesen"},
    }};
    for (const auto &[reader, problem] : cases) {
        const DigitsRead read = readWithReader(reader, std::string(1U << 20U, 'x'), 2);
        EXPECT_EQ(read.problem, problem) << reader;
        EXPECT_EQ(read.text, "") << reader;
    }
}

} // namespace
} // namespace qex::picture
