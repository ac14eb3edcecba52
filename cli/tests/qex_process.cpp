// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "qex_process.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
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
    return run(arguments, input, Setting{.output = output});
}

Finished Scratch::run(const std::vector<std::string> &arguments, const std::string &input, const Setting &setting) const
{
    const std::string in = file("stdin", input);
    const std::string out = folder_ + "/stdout";
    const std::string err = folder_ + "/stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, setting.errorToFullDevice ? "/dev/full" : err.c_str(),
                                     setting.errorToFullDevice ? O_WRONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::array<int, 2> pipeEnds{-1, -1};
    switch (setting.output) {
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
    if (setting.closedDescriptor >= 0)
        posix_spawn_file_actions_addclose(&actions, setting.closedDescriptor);

    // A limit on the address space is set by a shell that then becomes qex.
    const std::string limit = "ulimit -v " + std::to_string(setting.addressSpaceKiB) + " && exec \"$0\" \"$@\"";
    std::vector<char *> argv;
    if (setting.addressSpaceKiB > 0)
        argv = {const_cast<char *>("/bin/sh"), const_cast<char *>("-c"), const_cast<char *>(limit.c_str())};
    argv.push_back(const_cast<char *>(QEX_PROGRAM));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char **variable = environ; *variable != nullptr; ++variable) {
        if (setting.temporaryFolder.empty() || !std::string_view(*variable).starts_with("TMPDIR="))
            environment.emplace_back(*variable);
    }
    if (!setting.temporaryFolder.empty())
        environment.push_back("TMPDIR=" + setting.temporaryFolder);
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    if (spawned != 0)
        throw std::runtime_error("posix_spawn failed");

    std::string taken;
    if (setting.output == StandardOutput::ReaderTakesOneByte) {
        char byte = 0;
        if (::read(pipeEnds[0], &byte, 1) == 1)
            taken.push_back(byte);
        ::close(pipeEnds[0]);
    }

    int waitStatus = 0;
    if (setting.deadline.count() == 0) {
        ::waitpid(child, &waitStatus, 0);
    } else {
        const auto end = std::chrono::steady_clock::now() + setting.deadline;
        while (::waitpid(child, &waitStatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &waitStatus, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const int status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    if (setting.output == StandardOutput::Caught)
        taken = contentOf(out);
    return {status, taken, setting.errorToFullDevice ? std::string() : contentOf(err)};
}

} // namespace qex::testing_support
