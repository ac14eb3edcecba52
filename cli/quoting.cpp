#include "quoting.h"

#include <array>
#include <cstdio>

namespace qex::cli {
namespace {

[[nodiscard]] bool inRange(std::string_view text, std::size_t at, unsigned low, unsigned high)
{
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 where there is
// none (stray continuation bytes, cut-off or overlong forms, surrogates).
[[nodiscard]] std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    unsigned secondLow = 0x80;
    unsigned secondHigh = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (!inRange(text, at + 1, secondLow, secondHigh))
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!inRange(text, at + i, 0x80, 0xBF))
            return 0;
    }
    return length;
}

void appendEscape(std::string &out, const char *format, unsigned value)
{
    std::array<char, 8> escape{};
    std::snprintf(escape.data(), escape.size(), format, value);
    out += escape.data();
}

} // namespace

std::string quoted(std::string_view name)
{
    std::string out = "„";
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        const std::size_t length = sequenceLength(name, at);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            appendEscape(out, "\\x%02X", byte);
            ++at;
        } else if (byte == 0xC2 && inRange(name, at + 1, 0x80, 0x9F)) {
            appendEscape(out, "\\u%04X", static_cast<unsigned char>(name[at + 1]));
            at += 2;
        } else {
            out.append(name, at, length);
            at += length;
        }
    }
    return out + "“";
}

} // namespace qex::cli
