/*
 * Spawns the game with its output and error streams sent to one truncated log file, checks for its
 * end without blocking, and scans the log for sanitizer reports. A process still running when the
 * object is destroyed is killed and reaped.
 */
#include "gameprocess.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <utility>

extern char **environ;

GameProcess::GameProcess(std::string program, std::string logPath)
    : m_program(std::move(program))
    , m_logPath(std::move(logPath))
{
}

GameProcess::~GameProcess()
{
    if (m_pid > 0) {
        // SIGKILL cannot be caught, so the waitpid that follows does not hang and no zombie is
        // left behind.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool GameProcess::start()
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Applied after the open, so standard error shares the log's descriptor and both streams
    // interleave in one file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::array<char *, 2> argv {m_program.data(), nullptr};
    const int error =
        posix_spawn(&m_pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        m_pid = -1;
    return !error;
}

bool GameProcess::hasEnded(int *status)
{
    // With WNOHANG, waitpid returns 0 while the child still runs. The pid is cleared once the
    // child is reaped, so the destructor never kills a reused pid.
    if (m_pid <= 0 || waitpid(m_pid, status, WNOHANG) != m_pid)
        return false;
    m_pid = -1;
    return true;
}

std::string GameProcess::sanitizerReport() const
{
    // AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer name themselves;
    // UBSan's one-line reports say "runtime error:".
    static constexpr std::array<std::string_view, 2> marks {"Sanitizer", "runtime error:"};
    std::ifstream in(m_logPath);
    std::string line;
    while (std::getline(in, line)) {
        for (std::string_view mark : marks) {
            if (line.find(mark) != std::string::npos)
                return line;
        }
    }
    return {};
}

std::string GameProcess::log() const
{
    std::ifstream in(m_logPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
