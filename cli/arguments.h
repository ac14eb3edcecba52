// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Reading qex's command line into an Invocation: which command, its files and
// options. Nothing here touches a file; the commands do that.
#pragma once

#include "reading/reading.h"
#include "rules/alphabets.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qex::cli {

enum class Command { Decode, Tally, Encode, Scan, Repair, Ocr };
enum class TallyFormat { Table, Csv, Json };
// scan: a table or JSON; repair: the text or JSON.
enum class ReportFormat { Plain, Json };

struct Invocation {
    std::optional<Command> command; // none for the program's own --help and --version
    bool help = false;
    bool version = false;
    TallyFormat format = TallyFormat::Table;
    ReportFormat report = ReportFormat::Plain;
    Reading reading;                  // decode, tally and repair: --offset, --invert, --reverse-groups
    bool readingGiven = false;        // any of those given
    std::optional<Alphabet> alphabet; // --alphabet; none: scan tries every one, the others take qex's
    bool bits = false;                // repair: the repaired digits instead of the text
    bool flips = true;                // repair: digits read wrong are put right too (--no-flips: not)
    std::vector<std::string> files;   // "-" is standard input; none means standard input (ocr: pictures)
};

struct UsageError {
    std::string message; // German, without the program name
};

[[nodiscard]] std::variant<Invocation, UsageError> parseArguments(std::span<const std::string_view> arguments);

} // namespace qex::cli
