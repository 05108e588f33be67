/*
 * Starts a program, waits for it to end and keeps its exit code and stderr text for a test to
 * examine. The constructor does all the work and blocks until the child is done; the accessors
 * only read the stored results.
 */
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// One run of a program of ours, without a shell: its exit code and what it wrote to stderr.
class ProgramRun
{
public:
    ProgramRun(const std::string& _Program, const std::vector<std::string>& _Args)
    {
        const std::filesystem::path errors =
            std::filesystem::temp_directory_path() / ("bagcheck-run-" + std::to_string(::getpid()) + ".err");
        std::vector<std::string> args = {_Program};
        args.insert(args.end(), _Args.begin(), _Args.end());
        // The pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the closing null ends the list.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        // Gives -1 for a run ended by a signal, and also when the spawn failed, since status is
        // then still -1 and does not count as an exit.
        m_Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        m_Errors = text.str();
        std::filesystem::remove(errors);
    }

    int Code() const { return m_Code; }
    const std::string& Errors() const { return m_Errors; }
    // Lines written to stderr.
    int ErrorLines() const
    {
        int lines = 0;
        for (const char c : m_Errors)
            lines += c == '\n' ? 1 : 0;
        return lines;
    }

private:
    int m_Code = -1;
    std::string m_Errors;
};
