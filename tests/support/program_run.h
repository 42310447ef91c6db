#pragma once
// A program of this build run by a test, as a user starts it: the dummy
// drivers, a runtime folder of the test's own, SIGINT and SIGTERM at their
// defaults (as a terminal leaves them, whatever the test run was started
// with); its standard error goes to a file.
#include <sys/types.h>

#include <string>
#include <vector>

namespace t4test {

class ProgramRun {
public:
    // `environment`: more variables ("NAME=value") for the program.
    ProgramRun(const std::string& program, const std::string& runtime, const std::vector<std::string>& environment,
               const std::string& errorFile);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    pid_t Pid() const { return m_Pid; }
    // Waits for the end; the exit status, or -1 when it did not exit by itself.
    int Wait();
    // The same, waiting at most `milliseconds`: -2 when it is still running
    // then (the destructor ends it).
    int WaitAtMost(int milliseconds);
    // The signal that ended it, once waited for; 0 when it exited.
    int EndSignal() const { return m_EndSignal; }
    // Sends the signal to the program.
    void Signal(int signal);

private:
    pid_t m_Pid = 0;
    int m_EndSignal = 0;
};

// The Game program with a script of its headless driver.
class GameProgramRun : public ProgramRun {
public:
    GameProgramRun(const std::string& program, const std::string& runtime, const std::string& script,
                   const std::string& errorFile)
        : ProgramRun(program, runtime, {"TORVEX4_GAME_SCRIPT=" + script}, errorFile) {}
};

}  // namespace t4test
