#include "qex_process.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace qex::testing_support {
namespace {

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

} // namespace

Scratch::Scratch()
{
    std::string pattern = std::filesystem::temp_directory_path() / "qex-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
}

Scratch::~Scratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string Scratch::file(const std::string &name, const std::string &content) const
{
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

Finished Scratch::run(const std::vector<std::string> &arguments, const std::string &input, StandardOutput output) const
{
    const std::string in = file("stdin", input);
    const std::string out = folder_ + "/stdout";
    const std::string err = folder_ + "/stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::array<int, 2> pipeEnds{-1, -1};
    switch (output) {
    case StandardOutput::Caught:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case StandardOutput::FullDevice:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case StandardOutput::ClosedPipe:
        // Nobody reads: the read end is closed before qex writes.
        if (::pipe(pipeEnds.data()) != 0)
            throw std::runtime_error("pipe failed");
        ::close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        break;
    case StandardOutput::ReaderTakesOneByte:
        if (::pipe(pipeEnds.data()) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        break;
    }

    std::vector<char *> argv{const_cast<char *>(QEX_PROGRAM)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, QEX_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    if (spawned != 0)
        throw std::runtime_error("posix_spawn failed");

    std::string taken;
    if (output == StandardOutput::ReaderTakesOneByte) {
        char byte = 0;
        if (::read(pipeEnds[0], &byte, 1) == 1)
            taken.push_back(byte);
        ::close(pipeEnds[0]);
    }

    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    const int status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    if (output == StandardOutput::Caught)
        taken = contentOf(out);
    return {status, taken, contentOf(err)};
}

} // namespace qex::testing_support
