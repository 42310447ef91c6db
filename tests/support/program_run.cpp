/*
 * Spawns a program as a child with a filtered environment and standard error in a file, then waits
 * for it or signals it. A zero pid means the child has been reaped, and every method checks that
 * first.
 */
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace t4test {

ProgramRun::ProgramRun(const std::string& program, const std::string& runtime,
                       const std::vector<std::string>& environment, const std::string& errorFile) {
    // Three variables of the test's own run are dropped so they cannot reach the child; the dummy
    // drivers, the runtime folder and the caller's entries follow, the caller's last.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "XDG_RUNTIME_DIR" && name != "TORVEX4_GAME_SCRIPT" && name != "TORVEX4_EDITOR_SOCKET")
            env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    // envp points into env's strings, which stay alive until posix_spawn returns.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File descriptor 2 of the child is the error file, truncated or created, readable only by its
    // owner.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A test run started in the background has SIGINT ignored, and a program
    // inherits that; no terminal leaves it so.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    EXPECT_EQ(posix_spawn(&m_Pid, program.c_str(), &actions, &attributes, argv, envp.data()), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

int ProgramRun::Wait() {
    int status = 0;
    // The pid is cleared after reaping, so the destructor never kills it again; a child ended by a
    // signal answers -1 with the signal kept in m_EndSignal.
    if (m_Pid <= 0 || waitpid(m_Pid, &status, 0) != m_Pid) return -1;
    m_Pid = 0;
    m_EndSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ProgramRun::WaitAtMost(int milliseconds) {
    if (m_Pid <= 0) return -1;
    // A pidfd becomes readable when the child ends; a timeout answers -2 and leaves the child
    // running, and a failed pidfd_open answers -1.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, m_Pid, 0));
    if (handle < 0) return -1;
    pollfd ended{handle, POLLIN, 0};
    const bool done = poll(&ended, 1, milliseconds) == 1;
    close(handle);
    return done ? Wait() : -2;
}

void ProgramRun::Signal(int signal) {
    if (m_Pid > 0) kill(m_Pid, signal);
}

ProgramRun::~ProgramRun() {
    if (m_Pid > 0) {
        // Killed outright, then reaped by Wait so that no zombie is left.
        kill(m_Pid, SIGKILL);
        Wait();
    }
}

}  // namespace t4test
