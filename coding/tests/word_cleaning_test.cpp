// The word-at-a-time paths of cleaning and decoding against the plain ones,
// on bytes chosen to sit one bit away from "0" and "1".
#include "coding/bit_digit_words.h"
#include "coding/cleaning.h"
#include "coding/group_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qex {
namespace {

constexpr std::string_view NearDigits = "0101 \n\t/2pq\x10\x11\xB0\xB1\xFF";

std::string randomText(std::mt19937 &random, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, NearDigits.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(NearDigits[pick(random)]);
    return text;
}

// The UTF-16 form cleans one unit at a time and serves as the reference.
std::string cleanedByUnit(std::string_view raw)
{
    std::u16string units;
    for (const char byte : raw)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    std::string digits;
    appendBitDigits(std::u16string_view(units), digits);
    return digits;
}

TEST(DigitWord, MarksExactlyTheDigitsAtEveryPosition)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned position = 0; position < detail::WordBytes; ++position) {
            std::string bytes(detail::WordBytes, 'x');
            bytes[position] = static_cast<char>(byte);
            const detail::DigitWord word = detail::digitWord(detail::loadWord(bytes.data()));
            const unsigned bit = 1U << (7 - position);
            const bool digit = isBitDigit(byte);
            ASSERT_EQ((word.digits & bit) != 0, digit) << byte << ' ' << position;
            if (digit) {
                ASSERT_EQ((word.values & bit) != 0, byte == '1') << position;
            }
            ASSERT_EQ(word.digits & ~bit, 0U) << byte << ' ' << position;
        }
    }
}

TEST(WordCleaning, CleansLikeOneByteAtATime)
{
    std::mt19937 random(4);
    for (std::size_t length = 0; length < 200; ++length) {
        const std::string raw = randomText(random, length);
        std::string digits = "1";
        appendBitDigits(std::string_view(raw), digits);
        ASSERT_EQ(digits, "1" + cleanedByUnit(raw)) << raw;
    }
}

TEST(WordCleaning, CleanAndFeedDecodesLikeCleaningThenFeeding)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pieceLength(0, 40);
    for (int round = 0; round < 300; ++round) {
        GroupDecoder plain;
        GroupDecoder fast;
        std::string plainText;
        std::string fastText;
        // Every few rounds a junk group begun by feed() must be finished by cleanAndFeed.
        if (round % 4 == 0) {
            plain.feed("0x", plainText);
            fast.feed("0x", fastText);
        }
        for (int piece = 0; piece < 5; ++piece) {
            const std::string raw = randomText(random, pieceLength(random));
            plain.feed(cleanedByUnit(raw), plainText);
            fast.cleanAndFeed(raw, fastText);
            ASSERT_EQ(fastText, plainText) << raw;
            ASSERT_EQ(fast.pendingDigits(), plain.pendingDigits());
        }
        ASSERT_EQ(fast.counts(), plain.counts());
        ASSERT_EQ(fast.groupCount(), plain.groupCount());
        // The groups left open carry on into the plain path.
        plain.feed("01100", plainText);
        fast.feed("01100", fastText);
        ASSERT_EQ(fastText, plainText);
    }
}

} // namespace
} // namespace qex
