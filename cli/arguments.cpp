#include "arguments.h"

#include "quoting.h"

#include <array>

namespace qex::cli {
namespace {

template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

constexpr std::array<Named<Command>, 3> Commands{{
    {"decode", Command::Decode},
    {"tally", Command::Tally},
    {"encode", Command::Encode},
}};

constexpr std::array<Named<TallyFormat>, 3> Formats{{
    {"table", TallyFormat::Table},
    {"csv", TallyFormat::Csv},
    {"json", TallyFormat::Json},
}};

template <typename Value, std::size_t Count>
[[nodiscard]] std::optional<Value> valueNamed(const std::array<Named<Value>, Count> &table, std::string_view name)
{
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

} // namespace

std::variant<Invocation, UsageError> parseArguments(std::span<const std::string_view> arguments)
{
    Invocation invocation;
    if (arguments.empty())
        return UsageError{"kein Befehl angegeben"};

    const std::string_view first = arguments.front();
    if (isHelp(first) || first == "--version") {
        if (arguments.size() > 1)
            return UsageError{quoted(first) + " steht allein"};
        invocation.help = isHelp(first);
        invocation.version = !invocation.help;
        return invocation;
    }
    invocation.command = valueNamed(Commands, first);
    if (!invocation.command) {
        if (first.starts_with('-'))
            return unknownOption(first);
        return UsageError{"unbekannter Befehl " + quoted(first)};
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            invocation.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (isHelp(argument)) {
            invocation.help = true;
        } else if (*invocation.command == Command::Tally && argument.starts_with("--format")) {
            std::string_view value;
            if (argument.starts_with("--format=")) {
                value = argument.substr(std::string_view("--format=").size());
            } else if (argument != "--format") {
                return unknownOption(argument);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return UsageError{"„--format“ braucht einen Wert (table, csv oder json)"};
            }
            const auto format = valueNamed(Formats, value);
            if (!format)
                return UsageError{"unbekanntes Format " + quoted(value) + " (table, csv oder json)"};
            invocation.format = *format;
        } else {
            return unknownOption(argument);
        }
    }
    return invocation;
}

} // namespace qex::cli
