// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/io.h"

#include "cli/quoting.h"
#include "picture/picture_kind.h"
#include "picture/reader_process.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace qex::cli {

// Moves bytes between descriptors and the commands, and turns failed system calls into Failure
// exceptions with German text. Inputs checks the named files first, then reads them one after
// another through one shared buffer; an input that starts like a picture is read whole and
// replaced by its digits if the caller asked for that. Output gathers text and writes it in
// blocks. An errno is handed on as a number, and describeError puts it into words when a message
// is built.
std::string describeError(int errorNumber)
{
    // Every error that opening, reading, writing or creating a temporary file
    // can give; the C library's own texts are English whatever the locale.
    switch (errorNumber) {
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case ENOTDIR: return "ein Teil des Pfads ist kein Verzeichnis";
    case EISDIR: return "ist ein Verzeichnis";
    case ENAMETOOLONG: return "Name zu lang";
    case ELOOP: return "zu viele Ebenen symbolischer Verknüpfungen";
    case EACCES: return "keine Berechtigung";
    case EPERM: return "Vorgang nicht erlaubt";
    case EROFS: return "Dateisystem nur lesbar";
    case EEXIST: return "Datei existiert bereits";
    case ETXTBSY: return "Datei wird gerade ausgeführt";
    case ENXIO: return "Gerät oder Adresse nicht vorhanden";
    case ENODEV: return "kein passendes Gerät";
    case ENOMEDIUM: return "kein Medium eingelegt";
    case EBUSY: return "Gerät oder Ressource belegt";
    case EAGAIN: return "Ressource vorübergehend nicht verfügbar";
    case EINTR: return "unterbrochen";
    case EINVAL: return "ungültiges Argument";
    case ESPIPE: return "Positionieren nicht möglich";
    case EIO: return "Ein-/Ausgabefehler";
    case EUCLEAN: return "Dateisystem beschädigt";
    case EBADMSG: return "beschädigte Daten";
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
    case EDQUOT: return "Speicherkontingent überschritten";
    case EFBIG: return "Datei zu groß";
    case EOVERFLOW: return "Wert zu groß für den Datentyp";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "zu wenig Arbeitsspeicher";
    // Also what using a standard stream gives that was closed at the start, since
    // openMissingStandardDescriptors opens /dev/null there the wrong way round.
    case EBADF: return "nicht geöffnet";
    case EPIPE: return "Pipe oder Verbindung geschlossen";
    case ESTALE: return "veralteter Verweis auf eine Netzwerkdatei";
    case ETIMEDOUT: return "Zeitüberschreitung";
    case ECONNRESET: return "Verbindung vom Gegenüber zurückgesetzt";
    case ENOTCONN: return "nicht verbunden";
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH: return "Netzwerk nicht erreichbar";
    case ENOKEY: return "Schlüssel nicht verfügbar";
    case EOPNOTSUPP: return "Vorgang nicht unterstützt";
    case ENOSYS: return "Funktion nicht unterstützt";
    default: return "Systemfehler Nr. " + std::to_string(errorNumber);
    }
}

void reportError(int errorDescriptor, std::string_view message) noexcept
{
    [[maybe_unused]] const bool ignored = writeReport(errorDescriptor, message);
}

bool writeReport(int errorDescriptor, std::string_view message) noexcept
{
    constexpr std::string_view Prefix = "qex: ";
    // One writev sends prefix, message and line break together without building a string, which
    // would allocate. The casts only satisfy iovec, whose pointer is not const; writev does not
    // change the bytes.
    std::array<iovec, 3> pieces{{
        {const_cast<char *>(Prefix.data()), Prefix.size()},
        {const_cast<char *>(message.data()), message.size()},
        {const_cast<char *>("\n"), 1},
    }};
    ssize_t written = 0;
    do {
        written = ::writev(errorDescriptor, pieces.data(), pieces.size());
    } while (written < 0 && errno == EINTR);
    // A short write counts as a failure and is not continued: for a message of 10 bytes only a
    // result of 16 gives true.
    return written == static_cast<ssize_t>(Prefix.size() + message.size() + 1);
}

bool openMissingStandardDescriptors() noexcept
{
    // The order must be ascending, because open() gives the lowest free number: with 0 and 1 both
    // closed, starting at 1 would get 0 and end in false.
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lower ones are open, so open() gives this one.
        if (::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY) != descriptor)
            return false;
    }
    return true;
}

Inputs::Inputs(const std::vector<std::string> &names, int standardInput, Pictures pictures)
    : pictures_(pictures)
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
        // An empty path marks standard input, and no file can have one: stat refuses an empty name
        // in check. A throw here leaks nothing, because no file is open yet.
        Source file{quoted(name), name, -1};
        check(file);
        sources_.push_back(std::move(file));
    }
}

Inputs::~Inputs()
{
    for (Source &source : sources_)
        close(source);
}

void Inputs::failToOpen(const Source &source, int errorNumber)
{
    throw Failure{Trouble, source.name + " lässt sich nicht öffnen: " + describeError(errorNumber)};
}

void Inputs::check(const Source &source)
{
    struct stat status {};
    // The || stops at the first failure, so errno belongs to the call that failed. AT_EACCESS
    // tests the effective user, as open() does, not the real one.
    if (::stat(source.path.c_str(), &status) != 0 || ::faccessat(AT_FDCWD, source.path.c_str(), R_OK, AT_EACCESS) != 0)
        failToOpen(source, errno);
    if (S_ISDIR(status.st_mode))
        throw Failure{Trouble, source.name + " lässt sich nicht lesen: " + describeError(EISDIR)};
}

int Inputs::openReadable(const Source &source)
{
    const int descriptor = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        failToOpen(source, errno);
    // Opening a directory for reading succeeds, and the path may have changed since check, so the
    // open file is tested again. It is closed before the throw because no Source holds the
    // descriptor yet.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        throw Failure{Trouble, source.name + " lässt sich nicht lesen: " + describeError(EISDIR)};
    }
    return descriptor;
}

// Standard input belongs to the caller and stays open. Setting a file's descriptor to -1 lets the
// destructor call this again after the file's end without closing a number that has since been
// reused.
void Inputs::close(Source &source) noexcept
{
    if (!source.path.empty() && source.descriptor >= 0)
        ::close(source.descriptor);
    if (!source.path.empty())
        source.descriptor = -1;
}

void Inputs::forEachBlock(const std::function<void(std::size_t input, std::string_view block)> &takeBlock,
                          const std::function<void(std::size_t input)> &endInput)
{
    std::vector<char> buffer;
    std::string start;
    for (std::size_t input = 0; input < sources_.size(); ++input) {
        std::string_view block = firstBlock(input, buffer, start);
        if (pictures_ == Pictures::Read && picture::looksLikePicture(block)) {
            const std::string digits = digitsOnPicture(input, block, buffer);
            takeBlock(input, digits);
            // digitsOnPicture has read the input to its end, so the empty block skips the loop and
            // the picture's raw bytes are not handed on.
            block = {};
        }
        for (; !block.empty(); block = nextBlock(input, buffer))
            takeBlock(input, block);
        if (endInput)
            endInput(input);
    }
}

std::string_view Inputs::nextBlock(std::size_t input, std::vector<char> &buffer)
{
    buffer.resize(BlockSize);
    Source &source = sources_[input];
    // A closed file has descriptor -1 and would be opened and read anew without this test:
    // firstBlock can reach the end of a short file, and forEachBlock then asks once more.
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
        if (const int errorNumber = errno; errorNumber != EINTR)
            throw Failure{Trouble, "Lesefehler in " + source.name + ": " + describeError(errorNumber)};
    }
}

std::string_view Inputs::firstBlock(std::size_t input, std::vector<char> &buffer, std::string &start)
{
    std::string_view block = nextBlock(input, buffer);
    if (pictures_ == Pictures::AsBytes || block.empty() || block.size() >= picture::SignatureBytes)
        return block;
    // Copied because the next read overwrites buffer, which block points into. A pipe may deliver
    // its first bytes in several small reads, so reading goes on until there are SignatureBytes or
    // the input ends.
    start.assign(block);
    while (start.size() < picture::SignatureBytes && !(block = nextBlock(input, buffer)).empty())
        start += block;
    return start;
}

std::string Inputs::digitsOnPicture(std::size_t input, std::string_view start, std::vector<char> &buffer)
{
    std::string bytes(start);
    for (std::string_view block; !(block = nextBlock(input, buffer)).empty();) {
        // Tested before appending, so an endless stream that starts like a picture stops at the
        // limit instead of filling memory.
        if (bytes.size() + block.size() > picture::MaxPictureFileBytes)
            throw Failure{Trouble, sources_[input].name + ": " + std::string(picture::PictureFileTooLarge)};
        bytes += block;
    }
    picture::DigitsRead read = picture::readWithReader(picture::readerForThisProgram(), bytes);
    if (!read.problem.empty())
        throw Failure{Trouble, sources_[input].name + ": " + read.problem};
    sources_[input].confidence = std::move(read.confidence);
    return std::move(read.text);
}

void Output::writeIfFull()
{
    if (pending_.size() >= BlockSize)
        flush();
}

void Output::flush()
{
    const int errorNumber = writePending();
    // EPIPE arrives as an error only because main ignores SIGPIPE; otherwise the signal would end
    // the process inside write.
    if (errorNumber == EPIPE)
        throw OutputClosed{};
    if (errorNumber != 0)
        throw Failure{Trouble, "Schreibfehler auf der Standardausgabe: " + describeError(errorNumber)};
}

void Output::flushBeforeFailing() noexcept
{
    [[maybe_unused]] const int ignored = writePending();
}

int Output::writePending() noexcept
{
    std::string_view rest = pending_;
    // write may take only a part, so that part is cut off and the rest offered again: 1000 bytes
    // pending and 600 written leave 400 for the next call.
    while (!rest.empty()) {
        const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
        if (written >= 0) {
            rest.remove_prefix(static_cast<std::size_t>(written));
            wroteText_ = wroteText_ || written > 0;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    pending_.clear();
    return 0;
}

} // namespace qex::cli
