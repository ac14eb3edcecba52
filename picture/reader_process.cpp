// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/reader_process.h"

#include "picture/reply.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the picture reader as a child process and turns its end into a DigitsRead. readWithReader
// checks the path, opens a channel each way, spawns the child, and lets exchange pass bytes and
// reply until the output closes or the deadline passes. Then it reaps the child and hands one
// ReaderEnd to outcomeOf, which parses the reply or words a problem. The parent must close its
// copies of the child's ends before exchanging, since otherwise the end of output never shows.
extern char **environ;

namespace qex::picture {
namespace {

// Owns one file descriptor and closes it on destruction, so the early returns in readWithReader
// leak nothing. A negative value means none; copying is deleted because two owners would close the
// same number twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) noexcept
        : descriptor_(descriptor)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    void take(int descriptor) noexcept
    {
        reset();
        descriptor_ = descriptor;
    }
    [[nodiscard]] int get() const noexcept { return descriptor_; }
    void reset() noexcept
    {
        // The value goes back to -1 after closing, so a second reset, or the destructor, does
        // nothing.
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
};

// Both ends of one channel, named by direction of flow: the child gets toReader.read and
// fromReader.write, the parent keeps the other two.
struct Pipe {
    Descriptor read;
    Descriptor write;
};

[[nodiscard]] bool openPipe(Pipe &pipe)
{
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0)
        return false;
    pipe.read.take(ends[0]);
    pipe.write.take(ends[1]);
    return true;
}

// The picture goes to the reader through a socket rather than a pipe: a
// reader that stops reading early then gives EPIPE without SIGPIPE, in a
// program that has not set SIGPIPE aside as qex has (the tests, the window).
[[nodiscard]] bool openSocketPair(Pipe &pipe)
{
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        return false;
    pipe.read.take(ends[0]);
    pipe.write.take(ends[1]);
    return true;
}

// Feeds `bytes` to `input` and collects `output` until it closes, both at
// once, so that neither side waits on a full pipe. False past the deadline.
[[nodiscard]] bool exchange(Descriptor &input, const Descriptor &output, std::string_view bytes, std::string &reply,
                            std::chrono::steady_clock::time_point deadline)
{
    ::fcntl(input.get(), F_SETFL, O_NONBLOCK);
    std::array<char, 1U << 16U> buffer{};
    for (;;) {
        std::array<pollfd, 2> watched{{{output.get(), POLLIN, 0}, {input.get(), POLLOUT, 0}}};
        // Once the input is closed, only the output is polled, and the check of count below keeps
        // watched[1] out of play.
        const nfds_t count = input.get() >= 0 ? 2 : 1;
        // Recomputed each round, so interrupted polls and many small transfers cannot stretch the
        // deadline. The cast drops fractions: 0.9 ms left counts as 0 and ends the exchange.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (::poll(watched.data(), count, int(left.count())) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (count == 2 && watched[1].revents != 0) {
            const ssize_t wrote =
                ::send(input.get(), bytes.data(), std::min(bytes.size(), buffer.size()), MSG_NOSIGNAL);
            if (wrote > 0)
                bytes.remove_prefix(std::size_t(wrote));
            // Closing the input tells the reader that the picture is complete, as it reads until
            // end of file. Empty `bytes` also get here: nothing is sent and the input closes at
            // once.
            if (bytes.empty() || (wrote < 0 && errno != EAGAIN && errno != EINTR))
                input.reset(); // a reader that stopped listening answers all the same
        }
        // Any event counts, not just POLLIN: a closed pipe with nothing left in it may report only
        // POLLHUP, and the read then returns 0.
        if (watched[0].revents != 0) {
            const ssize_t got = ::read(output.get(), buffer.data(), buffer.size());
            if (got == 0)
                return true;
            // Past the limit the output is still read but dropped, so the reader does not block on
            // a full pipe. The size is checked before appending, so the reply may exceed the limit
            // by less than one buffer.
            if (got > 0 && reply.size() < MaxReplyBytes)
                reply.append(buffer.data(), std::size_t(got));
            if (got < 0 && errno != EAGAIN && errno != EINTR)
                return true;
        }
    }
}

} // namespace

bool readerExists(const std::string &readerPath)
{
    return !readerPath.empty() && ::access(readerPath.c_str(), X_OK) == 0;
}

DigitsRead outcomeOf(ReaderEnd end, std::string_view reply, int timeoutSeconds)
{
    const auto problem = [](std::string text) {
        return DigitsRead{.text = {}, .confidence = {}, .problem = std::move(text)};
    };
    switch (end) {
    case ReaderEnd::Answered: return readReply(reply);
    case ReaderEnd::Missing: return problem("der Bildleser " + std::string(ReaderName) + " fehlt (er gehört zu qex)");
    case ReaderEnd::NotStarted: return problem("der Bildleser ließ sich nicht starten");
    case ReaderEnd::TooSlow:
        return problem("das Bild ließ sich nicht in " + std::to_string(timeoutSeconds) + " Sekunden lesen");
    // Leaves the switch for the return below it, which also gives a value outside the enumerators
    // an answer.
    case ReaderEnd::Failed: break;
    }
    return problem("der Bildleser brach beim Lesen des Bildes ab");
}

std::string readerBeside(std::string_view executablePath)
{
    // "/usr/bin/qex" gives "/usr/bin/../libexec/qex/qex-read-picture"; a bare "qex" has no slash
    // and starts from ".".
    const std::size_t slash = executablePath.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? "." : executablePath.substr(0, slash);
    return std::string(folder) + "/../libexec/qex/" + std::string(ReaderName);
}

std::string readerForThisProgram()
{
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and cuts silently, so a length equal to the buffer may be a cut
    // path and is refused. The empty result makes readerExists false.
    if (length <= 0 || std::size_t(length) >= path.size())
        return {};
    return readerBeside({path.data(), std::size_t(length)});
}

DigitsRead readWithReader(const std::string &readerPath, std::string_view bytes, int timeoutSeconds)
{
    if (!readerExists(readerPath))
        return outcomeOf(ReaderEnd::Missing, {});
    Pipe toReader;
    Pipe fromReader;
    if (!openSocketPair(toReader) || !openPipe(fromReader))
        return outcomeOf(ReaderEnd::NotStarted, {});

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on the standard descriptors lose the close-on-exec flag that the originals
    // carry, so they survive into the reader.
    posix_spawn_file_actions_adddup2(&actions, toReader.read.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromReader.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // A modifiable copy, because the argument array takes char * rather than const char *.
    std::string program = readerPath;
    std::array<char *, 2> arguments{program.data(), nullptr};
    pid_t reader = 0;
    const int spawned = ::posix_spawn(&reader, readerPath.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies now. Were the parent to keep fromReader.write open, exchange
    // would see no end of output; were it to keep toReader.read, sending to a dead reader would
    // not fail.
    toReader.read.reset();
    fromReader.write.reset();
    // posix_spawn returns the error number itself, so any nonzero value means that there is no
    // child to wait for.
    if (spawned != 0)
        return outcomeOf(ReaderEnd::NotStarted, {});

    std::string reply;
    const bool inTime = exchange(toReader.write, fromReader.read, bytes, reply,
                                 std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds));
    // Killed before the wait below, which would otherwise last as long as the reader does; the
    // wait then reaps it so that no zombie stays behind.
    if (!inTime)
        ::kill(reader, SIGKILL);
    int status = 0;
    while (::waitpid(reader, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the status, since a reader stopped here was ended by a signal and would
    // otherwise be reported as Failed.
    if (!inTime)
        return outcomeOf(ReaderEnd::TooSlow, {}, timeoutSeconds);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return outcomeOf(ReaderEnd::Failed, {});
    return outcomeOf(ReaderEnd::Answered, reply);
}

} // namespace qex::picture
