// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/arguments.h"

#include "cli/quoting.h"

#include <array>

namespace qex::cli {
namespace {

// Turns the argument list into an Invocation in one pass from left to right, or stops at the first
// mistake with a German UsageError. The first argument must name a command, or be a lone help or
// version word. It is looked up first because the options accepted afterwards depend on it. Words
// become enum values through small tables of name and value, searched by one template. Options
// with a value share a helper that advances the caller's index when the value is an argument of
// its own.
template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

// The count must match the rows: a larger one would add an entry with an empty name, which an
// empty argument would then match.
constexpr std::array<Named<Command>, 6> Commands{{
    {"decode", Command::Decode},
    {"tally", Command::Tally},
    {"encode", Command::Encode},
    {"scan", Command::Scan},
    {"repair", Command::Repair},
    {"ocr", Command::Ocr},
}};

constexpr std::array<Named<TallyFormat>, 3> Formats{{
    {"table", TallyFormat::Table},
    {"csv", TallyFormat::Csv},
    {"json", TallyFormat::Json},
}};

template <typename Value, std::size_t Count>
[[nodiscard]] std::optional<Value> valueNamed(const std::array<Named<Value>, Count> &table, std::string_view name)
{
    // Only the exact spelling matches, so "Decode" finds nothing. The callers word the error,
    // since they know what was being named.
    for (const Named<Value> &entry : table) {
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

[[nodiscard]] bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

[[nodiscard]] UsageError unknownOption(std::string_view option)
{
    return {"unbekannte Option " + quoted(option)};
}

// The value of `--name VALUE` or `--name=VALUE` at arguments[i], which begins
// with the name; an unknown option when it only begins so (`--formats`).
// `i` moves past a separate value.
[[nodiscard]] std::variant<std::string_view, UsageError>
optionValue(std::span<const std::string_view> arguments, std::size_t &i, std::string_view name, std::string_view values)
{
    const std::string_view argument = arguments[i];
    // The caller must have checked the prefix. "--format=csv" leaves "=csv" and gives "csv";
    // "--format=" gives an empty value, which the caller's own check turns down.
    const std::string_view rest = argument.substr(name.size());
    if (rest.starts_with('='))
        return rest.substr(1);
    if (!rest.empty())
        return unknownOption(argument);
    // The next argument is taken whatever it looks like, so "--format --help" reads "--help" as
    // the format. Moving `i` keeps the caller's loop from reading the value again as a file.
    if (i + 1 < arguments.size())
        return arguments[++i];
    return UsageError{quoted(name) + " braucht einen Wert (" + std::string(values) + ")"};
}

// "qex, ita2, us-tty, a0 oder bacon24", from the core's list.
[[nodiscard]] std::string alphabetNames()
{
    std::string names;
    for (std::size_t i = 0; i < Alphabets.size(); ++i) {
        // With five names, the separator before the last one (i = 4) is " oder "; the earlier ones
        // get a comma.
        if (i > 0)
            names += i + 1 < Alphabets.size() ? ", " : " oder ";
        names += nameOf(Alphabets[i]);
    }
    return names;
}

[[nodiscard]] bool takesReading(Command command)
{
    return command == Command::Decode || command == Command::Tally || command == Command::Repair;
}

} // namespace

std::variant<Invocation, UsageError> parseArguments(std::span<const std::string_view> arguments)
{
    Invocation invocation;
    if (arguments.empty())
        return UsageError{"kein Befehl angegeben"};

    const std::string_view first = arguments.front();
    // These words stand for the whole program only in first place. After a command, help is an
    // ordinary option and may have company.
    if (isHelp(first) || first == "--version") {
        if (arguments.size() > 1)
            return UsageError{quoted(first) + " steht allein"};
        invocation.help = isHelp(first);
        invocation.version = !invocation.help;
        return invocation;
    }
    // Past this check the command is set, which the loop relies on wherever it dereferences it.
    invocation.command = valueNamed(Commands, first);
    if (!invocation.command) {
        // Options come after the command, so "--offset 2 decode" is reported as an unknown option,
        // not as an unknown command.
        if (first.starts_with('-'))
            return unknownOption(first);
        return UsageError{"unbekannter Befehl " + quoted(first)};
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // This test comes first so that after "--" even "-x" or a second "--" is a file name. A
        // lone "-" is a file at any place.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            invocation.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (isHelp(argument)) {
            invocation.help = true;
        } else if (*invocation.command == Command::Tally && argument.starts_with("--format")) {
            const auto value = optionValue(arguments, i, "--format", "table, csv oder json");
            if (const auto *error = std::get_if<UsageError>(&value))
                return *error;
            const std::string_view name = std::get<std::string_view>(value);
            const auto format = valueNamed(Formats, name);
            if (!format)
                return UsageError{"unbekanntes Format " + quoted(name) + " (table, csv oder json)"};
            invocation.format = *format;
        } else if ((*invocation.command == Command::Scan || *invocation.command == Command::Repair) &&
                   argument.starts_with("--format")) {
            // The plain report is called "table" for scan and "text" for repair; both end as
            // ReportFormat::Plain, and each command refuses the other's word.
            const std::string_view plain = *invocation.command == Command::Scan ? "table" : "text";
            const std::string values = std::string(plain) + " oder json";
            const auto value = optionValue(arguments, i, "--format", values);
            if (const auto *error = std::get_if<UsageError>(&value))
                return *error;
            const std::string_view name = std::get<std::string_view>(value);
            if (name != plain && name != "json")
                return UsageError{"unbekanntes Format " + quoted(name) + " (" + values + ")"};
            invocation.report = name == "json" ? ReportFormat::Json : ReportFormat::Plain;
        } else if (takesReading(*invocation.command) && argument.starts_with("--offset")) {
            const auto value = optionValue(arguments, i, "--offset", "0 bis 4");
            if (const auto *error = std::get_if<UsageError>(&value))
                return *error;
            const std::string_view number = std::get<std::string_view>(value);
            // One character is compared, so "04" and "+1" are refused, and MaxOffset must stay a
            // single digit. The messages spell out 0 to 4 and have to change with it.
            if (number.size() != 1 || number[0] < '0' || number[0] > static_cast<char>('0' + MaxOffset))
                return UsageError{"„--offset“ braucht einen Wert von 0 bis 4, nicht " + quoted(number)};
            invocation.reading.offset = static_cast<unsigned>(number[0] - '0');
            // Set for "--offset 0" too: it records that the option was present, not that it
            // changed anything.
            invocation.readingGiven = true;
        } else if (takesReading(*invocation.command) && argument == "--invert") {
            invocation.reading.inverted = true;
            invocation.readingGiven = true;
        } else if (takesReading(*invocation.command) && argument == "--reverse-groups") {
            invocation.reading.reversed = true;
            invocation.readingGiven = true;
        } else if (*invocation.command != Command::Ocr && argument.starts_with("--alphabet")) {
            const std::string names = alphabetNames();
            const auto value = optionValue(arguments, i, "--alphabet", names);
            if (const auto *error = std::get_if<UsageError>(&value))
                return *error;
            const std::string_view name = std::get<std::string_view>(value);
            invocation.alphabet = alphabetNamed(name);
            if (!invocation.alphabet)
                return UsageError{"unbekanntes Alphabet " + quoted(name) + " (" + names + ")"};
        } else if (*invocation.command == Command::Repair && argument == "--bits") {
            invocation.bits = true;
        } else if (*invocation.command == Command::Repair && argument == "--no-flips") {
            invocation.flips = false;
        } else {
            // An option of another command ends here as well, such as "--bits" after decode.
            return unknownOption(argument);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (invocation.bits && invocation.report == ReportFormat::Json)
        return UsageError{"„--bits“ und „--format json“ schließen einander aus"};
    return invocation;
}

} // namespace qex::cli
