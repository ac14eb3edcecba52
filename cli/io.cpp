#include "io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qex::cli {

std::string describeError(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case EACCES: return "keine Berechtigung";
    case EISDIR: return "ist ein Verzeichnis";
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
    case EIO: return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EFBIG: return "Datei zu groß";
    case EBADF: return "nicht geöffnet";
    default: return std::strerror(errorNumber);
    }
}

void reportError(int errorDescriptor, std::string_view message)
{
    const std::string line = "qex: " + std::string(message) + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(errorDescriptor, line.data(), line.size());
}

Inputs::Inputs(const std::vector<std::string> &names, int standardInput)
{
    if (names.empty()) {
        sources_.push_back({"Standardeingabe", standardInput, false});
        return;
    }
    sources_.reserve(names.size());
    try {
        openAll(names, standardInput);
    } catch (...) {
        closeAll();
        throw;
    }
}

void Inputs::openAll(const std::vector<std::string> &names, int standardInput)
{
    for (const std::string &name : names) {
        if (name == "-") {
            sources_.push_back({"Standardeingabe", standardInput, false});
            continue;
        }
        const std::string shown = "„" + name + "“";
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            throw Failure{Trouble, shown + " lässt sich nicht öffnen: " + describeError(errno)};
        sources_.push_back({shown, descriptor, true});
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode))
            throw Failure{Trouble, shown + " lässt sich nicht lesen: " + describeError(EISDIR)};
    }
}

Inputs::~Inputs()
{
    closeAll();
}

void Inputs::closeAll() noexcept
{
    for (const Source &source : sources_) {
        if (source.owned)
            ::close(source.descriptor);
    }
}

std::string_view Inputs::nextBlock(std::size_t input, std::vector<char> &buffer) const
{
    buffer.resize(BlockSize);
    const Source &source = sources_[input];
    for (;;) {
        const ssize_t got = ::read(source.descriptor, buffer.data(), buffer.size());
        if (got >= 0)
            return {buffer.data(), static_cast<std::size_t>(got)};
        if (errno != EINTR)
            throw Failure{Trouble, "Lesefehler in " + source.name + ": " + describeError(errno)};
    }
}

void Output::writeIfFull()
{
    if (pending_.size() >= BlockSize)
        flush();
}

void Output::flush()
{
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
        if (written >= 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EPIPE) {
            throw OutputClosed{};
        } else if (errno != EINTR) {
            throw Failure{Trouble, "Schreibfehler auf der Standardausgabe: " + describeError(errno)};
        }
    }
    pending_.clear();
}

} // namespace qex::cli
