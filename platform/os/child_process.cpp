/*
 * Starts programs through posix_spawn from the given path, with argv and the environment built
 * from string vectors, and tracks each child in an sChild that holds its pid and a pidfd.
 * StartChild fills the sChild. ReapChild polls it with waitpid and, once the child has ended,
 * hands it to ReleaseChild, which closes the descriptor and sets both fields to -1.
 */
#include "platform/os/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/files.h"

extern char** environ;

namespace platform {

std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value) {
    std::vector<std::string> environment;
    const std::string prefix = name + "=";
    // The prefix includes "=", so for name "LANG" an entry "LANGUAGE=x" is kept and "LANG=en" is
    // dropped; with value "C" the list then ends in "LANG=C".
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) environment.push_back(*entry);
    if (!value.empty()) environment.push_back(prefix + value);
    return environment;
}

namespace {

// The pointers point into the strings' own buffers, so the strings must stay unchanged and alive
// while the pointers are in use; the final null ends the array as posix_spawn needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
    return pointers;
}

// The child starts with default signal handling and nothing blocked, as a
// program started from a desktop does.
void ResetSignals(posix_spawnattr_t& attributes) {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Group 0 makes the child the leader of a new group whose id is its own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    // posix_spawn applies the mask, the defaults and the group set above only when these flags are
    // set.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
}

}  // namespace

bool StartChild(const sChildStart& start, sChild* child) {
    std::vector<std::string> argv = {start.program};
    argv.insert(argv.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> envp = start.environment;
    std::vector<char*> argvPointers = Pointers(argv), envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // An empty folder leaves the child in this process's working folder.
    if (!start.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
    ResetSignals(attributes);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, start.program.c_str(), &actions, &attributes, argvPointers.data(),
                                   envpPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    child->pid = pid;
    // An unreaped child keeps its pid, so the descriptor names this child
    // even when it has already ended.
    child->endFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // When pidfd_open fails, endFd stays -1 and the child can still be reaped by polling.
    if (child->endFd >= 0) fcntl(child->endFd, F_SETFD, FD_CLOEXEC);
    return true;
}

bool ReapChild(sChild* child, int* status) {
    if (child->pid <= 0) return false;
    int raw = 0;
    const pid_t got = waitpid(child->pid, &raw, WNOHANG);
    // A result of 0 means the child is still running; an interrupted wait counts the same, so the
    // caller asks again later.
    if (got == 0 || (got < 0 && errno == EINTR)) return false;
    // ECHILD: someone else reaped it (SIGCHLD ignored); it has ended all the same.
    *status = got == child->pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ReleaseChild(child);
    return true;
}

void ReleaseChild(sChild* child) {
    if (child->endFd >= 0) close(child->endFd);
    child->endFd = -1;
    child->pid = -1;
}

std::vector<std::string> ListExecutableFiles(const std::string& nativeFolder) {
    std::vector<std::string> files;
    for (const std::string& name : ListFolder(nativeFolder)) {
        struct stat st;
        // lstat does not follow links, so a link to an executable is left out.
        if (lstat((nativeFolder + "/" + name).c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) files.push_back(name);
    }
    return files;
}

}  // namespace platform
