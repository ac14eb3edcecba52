#include "arguments.h"

#include <array>
#include <utility>

namespace qex::cli {
namespace {

struct Named {
    std::string_view name;
    Command command;
};

constexpr std::array<Named, 3> Commands{{
    {"decode", Command::Decode},
    {"tally", Command::Tally},
    {"encode", Command::Encode},
}};

struct NamedFormat {
    std::string_view name;
    TallyFormat format;
};

constexpr std::array<NamedFormat, 3> Formats{{
    {"table", TallyFormat::Table},
    {"csv", TallyFormat::Csv},
    {"json", TallyFormat::Json},
}};

[[nodiscard]] bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

[[nodiscard]] UsageError unknownOption(std::string_view option)
{
    return {"unbekannte Option „" + std::string(option) + "“"};
}

[[nodiscard]] std::variant<TallyFormat, UsageError> formatNamed(std::string_view name)
{
    for (const NamedFormat &f : Formats) {
        if (f.name == name)
            return f.format;
    }
    return UsageError{"unbekanntes Format „" + std::string(name) + "“ (table, csv oder json)"};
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
            return UsageError{"„" + std::string(first) + "“ steht allein"};
        invocation.help = isHelp(first);
        invocation.version = !invocation.help;
        return invocation;
    }
    for (const Named &named : Commands) {
        if (named.name == first)
            invocation.command = named.command;
    }
    if (!invocation.command) {
        if (first.starts_with('-'))
            return unknownOption(first);
        return UsageError{"unbekannter Befehl „" + std::string(first) + "“"};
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
            auto format = formatNamed(value);
            if (auto *error = std::get_if<UsageError>(&format))
                return std::move(*error);
            invocation.format = std::get<TallyFormat>(format);
        } else {
            return unknownOption(argument);
        }
    }
    return invocation;
}

} // namespace qex::cli
