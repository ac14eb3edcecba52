// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/reply.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qex::picture {
namespace {

// Turns a DigitsRead into the reader's text answer and back. writeReply picks the problem or the
// digits shape; readReply tells them apart by the first line and checks every part before
// accepting it, so a damaged answer becomes a problem rather than wrong digits. Both share the
// headings below and must change together. Confidences survive only to the whole percent.
constexpr std::string_view DigitsHeading = "digits\n";
constexpr std::string_view ProblemHeading = "problem\n";
constexpr std::string_view ConfidenceHeading = "confidence";

[[nodiscard]] DigitsRead unreadable()
{
    return {.text = {}, .confidence = {}, .problem = "der Bildleser gab keine lesbare Antwort"};
}

} // namespace

std::string writeReply(const DigitsRead &read)
{
    if (!read.problem.empty() || read.text.empty()) {
        std::string problem = read.problem.empty() ? "keine Ziffern im Bild gefunden" : read.problem;
        // readReply refuses a problem of more than one line, so inner line breaks become spaces.
        std::replace(problem.begin(), problem.end(), '\n', ' ');
        return std::string(ProblemHeading) + problem + '\n';
    }
    std::string reply = std::string(DigitsHeading) + read.text;
    if (reply.back() != '\n')
        reply += '\n';
    reply += ConfidenceHeading;
    // Clamping first keeps the number within the 0 to 100 that readReply accepts: 0.934 is written
    // as 93, 1.2 as 100.
    for (const float confidence : read.confidence)
        reply += ' ' + std::to_string(std::lround(std::clamp(confidence, 0.0F, 1.0F) * 100.0F));
    return reply + '\n';
}

DigitsRead readReply(std::string_view reply)
{
    if (reply.starts_with(ProblemHeading)) {
        std::string_view problem = reply.substr(ProblemHeading.size());
        while (!problem.empty() && problem.back() == '\n')
            problem.remove_suffix(1);
        if (problem.empty() || problem.find('\n') != std::string_view::npos)
            return unreadable();
        return {.text = {}, .confidence = {}, .problem = std::string(problem)};
    }
    if (!reply.starts_with(DigitsHeading))
        return unreadable();
    reply.remove_prefix(DigitsHeading.size());
    // The last heading is taken, and it must begin a line. An earlier one would land in the text,
    // where the check for characters other than 0, 1, space and newline refuses it.
    const std::size_t confidenceAt = reply.rfind(ConfidenceHeading);
    if (confidenceAt == std::string_view::npos || (confidenceAt > 0 && reply[confidenceAt - 1] != '\n'))
        return unreadable();
    DigitsRead read;
    read.text = std::string(reply.substr(0, confidenceAt));
    if (read.text.empty() || read.text.find_first_not_of("01 \n") != std::string::npos)
        return unreadable();
    std::string_view numbers = reply.substr(confidenceAt + ConfidenceHeading.size());
    // The final newline shows that the last number is whole: a reply cut from "93 88" to "93 8"
    // would otherwise pass with 8 percent.
    if (!numbers.ends_with('\n'))
        return unreadable();
    numbers.remove_suffix(1);
    while (!numbers.empty()) {
        // Exactly one space precedes each number. from_chars skips no blanks, so a double space
        // fails, and in "93x" the x fails here on the next round.
        if (numbers.front() != ' ')
            return unreadable();
        numbers.remove_prefix(1);
        int percent = -1;
        const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), percent);
        if (error != std::errc{} || percent < 0 || percent > 100)
            return unreadable();
        read.confidence.push_back(float(percent) / 100.0F);
        numbers.remove_prefix(std::size_t(end - numbers.data()));
    }
    // One confidence per digit, with spaces and newlines not counted: "01 1\n" needs three.
    if (read.confidence.size() != std::size_t(std::count_if(read.text.begin(), read.text.end(),
                                                            [](char c) { return c == '0' || c == '1'; })))
        return unreadable();
    return read;
}

} // namespace qex::picture
