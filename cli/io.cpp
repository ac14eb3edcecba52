#include "io.h"

#include "quoting.h"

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
        sources_.push_back({"Standardeingabe", {}, standardInput});
        return;
    }
    sources_.reserve(names.size());
    for (const std::string &name : names) {
        if (name == "-") {
            sources_.push_back({"Standardeingabe", {}, standardInput});
            continue;
        }
        Source file{quoted(name), name, -1};
        ::close(openReadable(file));
        sources_.push_back(std::move(file));
    }
}

Inputs::~Inputs()
{
    for (Source &source : sources_)
        close(source);
}

int Inputs::openReadable(const Source &source)
{
    const int descriptor = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw Failure{Trouble, source.name + " lässt sich nicht öffnen: " + describeError(errno)};
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        throw Failure{Trouble, source.name + " lässt sich nicht lesen: " + describeError(EISDIR)};
    }
    return descriptor;
}

void Inputs::close(Source &source) noexcept
{
    if (!source.path.empty() && source.descriptor >= 0)
        ::close(source.descriptor);
    if (!source.path.empty())
        source.descriptor = -1;
}

std::string_view Inputs::nextBlock(std::size_t input, std::vector<char> &buffer)
{
    buffer.resize(BlockSize);
    Source &source = sources_[input];
    if (source.finished)
        return {};
    if (source.descriptor < 0)
        source.descriptor = openReadable(source);
    for (;;) {
        const ssize_t got = ::read(source.descriptor, buffer.data(), buffer.size());
        if (got > 0)
            return {buffer.data(), static_cast<std::size_t>(got)};
        if (got == 0) {
            close(source);
            source.finished = true;
            return {};
        }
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
