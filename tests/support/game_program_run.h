#pragma once
// The Game program itself run by a test: the dummy drivers, a runtime folder
// of the test's own and a script; its standard error goes to a file.
#include <sys/types.h>

#include <string>

namespace t4test {

class GameProgramRun {
public:
    GameProgramRun(const std::string& program, const std::string& runtime, const std::string& script,
                   const std::string& errorFile);
    ~GameProgramRun();
    GameProgramRun(const GameProgramRun&) = delete;
    GameProgramRun& operator=(const GameProgramRun&) = delete;
    // Waits for the end; the exit status, or -1 when it did not exit by itself.
    int Wait();
    // The same, waiting at most `milliseconds`: -2 when it is still running
    // then (the destructor ends it).
    int WaitAtMost(int milliseconds);
    // Sends the signal to the program.
    void Signal(int signal);

private:
    pid_t m_Pid = 0;
};

}  // namespace t4test
