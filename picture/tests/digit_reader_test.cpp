// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The digit reader on pictures drawn here, in Debian's fonts, as a screenshot
// or a skewed scan would show them, and on files that are no picture or a
// broken one.
#include "picture/digit_reader.h"
#include "picture/tests/drawn_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qex::picture {
namespace {

// Three lines with runs of equal digits, which Tesseract is prone to shorten.
constexpr std::string_view Digits = "00000 11111 01101 00010 10000 11110\n"
                                    "01011 00000 11111 10100 00001 01111\n"
                                    "10110 11010 00100 11111 00000 01001\n";

std::string drawn(const Drawing &drawing, std::string_view text = Digits)
{
    return drawnPicture(drawing, text);
}

// The picture must give Digits back exactly, with one confidence a digit.
void expectDigitsReadBack(const std::string &picture)
{
    DigitReader reader;
    const DigitsRead read = reader.read(picture);
    EXPECT_EQ(read.text, Digits);
    EXPECT_EQ(read.problem, "");
    const auto digits =
        std::size_t(std::count_if(read.text.begin(), read.text.end(), [](char c) { return c != ' ' && c != '\n'; }));
    ASSERT_EQ(read.confidence.size(), digits);
    for (const float confidence : read.confidence) {
        EXPECT_GE(confidence, 0.0F);
        EXPECT_LE(confidence, 1.0F);
    }
}

class ReadsDrawnDigits : public testing::TestWithParam<Drawing> {};

TEST_P(ReadsDrawnDigits, InTheirLinesAndGroups)
{
    expectDigitsReadBack(drawn(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReadsDrawnDigits,
                         testing::Values(Drawing{"ScreenshotSans", "Liberation Sans", 20, false, 0.0},
                                         Drawing{"SmallMono", "DejaVu Sans Mono", 15, false, 0.0},
                                         Drawing{"LargeSerif", "Liberation Serif", 44, false, 0.0},
                                         Drawing{"LightOnDark", "DejaVu Sans", 18, true, 0.0},
                                         Drawing{"TurnedClockwise", "Liberation Sans", 22, false, 2.0},
                                         Drawing{"TurnedBackLightOnDark", "Liberation Mono", 22, true, -1.5}),
                         [](const testing::TestParamInfo<Drawing> &drawing) {
                             return std::string(drawing.param.name);
                         });

// A drawing as a phone takes it off a sheet: twice the pixels, blurred, the
// light falling off to the right, with sensor noise.
struct Photo {
    Drawing drawing;
    double blur;         // the Gaussian's sigma in the photo's pixels
    double lightAtRight; // the light's share left at the right edge
};

void PrintTo(const Photo &photo, std::ostream *out)
{
    *out << photo.drawing.name;
}

std::vector<double> gaussian(double sigma)
{
    const int radius = int(std::ceil(sigma * 3));
    std::vector<double> weights;
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += weights.emplace_back(std::exp(-i * i / (2 * sigma * sigma)));
    for (double &weight : weights)
        weight /= sum;
    return weights;
}

std::string photographed(const Photo &photo, std::string_view text = Digits)
{
    const std::string drawing = drawn(photo.drawing, text);
    const QImage image =
        QImage::fromData(QByteArray::fromStdString(drawing)).convertToFormat(QImage::Format_Grayscale8);
    const QImage large = image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int width = int(large.width()), height = int(large.height());
    std::vector<double> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y * width + x)] = large.constScanLine(y)[x];

    const std::vector<double> weights = gaussian(photo.blur);
    const int radius = int(weights.size() / 2);
    for (const bool across : {true, false}) {
        std::vector<double> blurred(pixels.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int i = -radius; i <= radius; ++i) {
                    const int from = std::clamp((across ? x : y) + i, 0, (across ? width : height) - 1);
                    sum += weights[std::size_t(i + radius)] *
                           pixels[std::size_t(across ? y * width + from : from * width + x)];
                }
                blurred[std::size_t(y * width + x)] = sum;
            }
        pixels.swap(blurred);
    }

    std::mt19937 random(20261216);
    std::normal_distribution<double> noise(0.0, 6.0);
    QImage result(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double light = 1.0 - (1.0 - photo.lightAtRight) * x / (width - 1);
            const double value = pixels[std::size_t(y * width + x)] * light + noise(random);
            result.scanLine(y)[x] = uchar(std::clamp(std::lround(value), 0L, 255L));
        }
    return png(result);
}

class ReadsPhotographedDigits : public testing::TestWithParam<Photo> {};

// Blur runs the dot of a dotted zero into its ring, and light digits on dark
// fade where the light falls off: both lost digits on such photos.
TEST_P(ReadsPhotographedDigits, InTheirLinesAndGroups)
{
    expectDigitsReadBack(photographed(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Photos, ReadsPhotographedDigits,
    testing::Values(Photo{{"BlurredDottedZeros", "DejaVu Sans Mono", 16, false, 0.0}, 1.5, 0.7},
                    Photo{{"BlurredMonoTurned", "Liberation Mono", 15, false, -1.0}, 1.6, 0.65},
                    Photo{{"FadingLightOnDark", "Liberation Sans", 16, true, 0.5}, 1.5, 0.6},
                    Photo{{"FadingSerifLightOnDark", "Liberation Serif", 16, true, 0.0}, 1.5, 0.6}),
    [](const testing::TestParamInfo<Photo> &photo) { return std::string(photo.param.drawing.name); });

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

void appendBigEndian(std::string &bytes, std::uint32_t value)
{
    for (const unsigned shift : {24U, 16U, 8U, 0U})
        bytes += char((value >> shift) & 0xFFU);
}

// Type and data of a PNG chunk, framed with its length and checksum.
void appendChunk(std::string &bytes, std::string_view chunk)
{
    appendBigEndian(bytes, std::uint32_t(chunk.size() - 4));
    bytes += chunk;
    appendBigEndian(bytes, crc32(chunk));
}

// A valid PNG of width × height grey pixels in a few bytes, as a
// decompression bomb looks up front.
std::string pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    std::string header = "IHDR";
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8 bits grey, deflate, no filter, no interlace
    appendChunk(bytes, header);
    appendChunk(bytes, std::string_view("IDAT\x78\x9c\x03\x00\x00\x00\x00\x01", 12));
    appendChunk(bytes, "IEND");
    return bytes;
}

struct Broken {
    const char *name;
    std::string bytes;
    const char *saying; // part of the German message
};

std::string truncatedPicture()
{
    const std::string whole = drawn({"", "Liberation Sans", 20, false, 0.0});
    return whole.substr(0, whole.size() / 2);
}

std::string blankPicture()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return png(image);
}

TEST(DigitReader, SaysInGermanWhyAPictureGaveNoDigits)
{
    const std::array<Broken, 7> cases{{
        {"nothing", "", "leer"},
        {"garbage", std::string(4096, '\x5a'), "kein Bild"},
        {"text", "00000 11111 01101\n", "kein Bild"},
        {"truncated", truncatedPicture(), "unvollständig"},
        {"gigapixels", pngClaiming(100'000, 100'000), "zu groß"},
        {"blank", blankPicture(), "keine Ziffern"},
        {"letters", drawn({"", "Liberation Sans", 22, false, 0.0}, "Sehr geehrte Frau Meyer,\nanbei die Rechnung.\n"),
         "keine Ziffern"},
    }};
    DigitReader reader;
    for (const Broken &broken : cases) {
        const DigitsRead read = reader.read(broken.bytes);
        EXPECT_NE(read.problem.find(broken.saying), std::string::npos) << broken.name << ": " << read.problem;
        EXPECT_EQ(read.text, "") << broken.name;
        EXPECT_TRUE(read.confidence.empty()) << broken.name;
    }
}

TEST(DigitReader, TakesWhatTesseractMistakesForADigit)
{
    for (const char zero : std::string_view("0OoD"))
        EXPECT_EQ(digitFor(zero), '0') << zero;
    for (const char one : std::string_view("1lI|"))
        EXPECT_EQ(digitFor(one), '1') << one;
    for (const char other : std::string_view("2aB ."))
        EXPECT_EQ(digitFor(other), 0) << other;
}

} // namespace
} // namespace qex::picture
