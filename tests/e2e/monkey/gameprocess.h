#pragma once

#include <string>
#include <sys/types.h>

// One run of the game, its output going to a log file of its own.
class GameProcess
{
public:
    GameProcess(std::string program, std::string logPath);
    ~GameProcess();

    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    bool start();
    pid_t pid() const { return m_pid; }

    // True once the process has ended; `status` then holds what waitpid gave.
    bool hasEnded(int *status);

    // A line of the log in which a sanitizer reports an error, or an empty string.
    std::string sanitizerReport() const;
    std::string log() const;

private:
    std::string m_program;
    std::string m_logPath;
    pid_t m_pid = -1;
};
