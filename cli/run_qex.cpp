// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/run_qex.h"

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/help_text.h"
#include "cli/io.h"
#include "cli/picture_commands.h"
#include "cli/reading_commands.h"

#include <new>
#include <string_view>
#include <vector>

namespace qex::cli {
namespace {

// Answers version and help requests on the spot and passes each other invocation to one command
// function. Only ocr's return value reaches the exit status; any other command can change it from
// Success only by throwing. Parsing, help and commands all run inside one try block, so the
// handlers at its end cover each of them.
void write(int descriptor, std::string_view text)
{
    Output output(descriptor);
    output.pending() = text;
    output.flush();
}

} // namespace

int runQex(std::span<char *const> arguments, Streams streams)
{
    ExitStatus status = Success;
    try {
        const std::vector<std::string_view> words(arguments.begin(), arguments.end());
        auto parsed = parseArguments(words);
        if (const auto *error = std::get_if<UsageError>(&parsed)) {
            reportError(streams.error, error->message + " – „qex --help“ zeigt, wie es geht");
            return Trouble;
        }
        const Invocation &invocation = std::get<Invocation>(parsed);
        if (invocation.version) {
            write(streams.output, "qex " QEX_VERSION "\n");
        } else if (invocation.help) {
            // The command may be empty here: "--help" alone names none, while "tally -h" carries
            // Tally along with the help flag.
            write(streams.output, helpText(invocation.command));
        } else {
            // Dereferencing needs a command. An empty command line has already come back as a
            // UsageError, and a lone "--help" took the branch before.
            switch (*invocation.command) {
            case Command::Decode: decode(invocation, streams); break;
            case Command::Tally: tally(invocation, streams); break;
            case Command::Encode: encode(invocation, streams); break;
            case Command::Scan: scan(invocation, streams); break;
            case Command::Repair: repair(invocation, streams); break;
            case Command::Ocr: status = ocr(invocation, streams); break;
            }
        }
    } catch (const Failure &failure) {
        reportError(streams.error, failure.message);
        return failure.status;
    } catch (const OutputClosed &) {
        // Ends quietly: the one handler that prints nothing and still counts as success.
        return Success;
    } catch (const std::bad_alloc &) {
        reportError(streams.error, "zu wenig Arbeitsspeicher");
        return Trouble;
    } catch (...) {
        reportError(streams.error, "unerwarteter interner Fehler");
        return Trouble;
    }
    return status;
}

} // namespace qex::cli
