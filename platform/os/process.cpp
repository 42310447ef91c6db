/*
 * Reports the process id and the program's folder, and turns SIGTERM into a flag. The handler only
 * sets the flag; callers poll it with TerminateRequestWaiting or take it with
 * TakeTerminateRequest, which clears it.
 */
#include "platform/os/process.h"

#include <unistd.h>

#include <climits>
#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t g_TerminateRequested = 0;

extern "C" void OnTerminateSignal(int) { g_TerminateRequested = 1; }

}  // namespace

int CurrentProcessId() { return static_cast<int>(getpid()); }

std::string ExecutableFolder() {
    char path[PATH_MAX];
    // The length n bounds the string, because readlink writes no NUL.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    const std::string file(path, static_cast<std::size_t>(n));
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return std::string();
    // A program directly under the root, such as "/prog", gives "/" rather than an empty folder.
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

void CatchTerminateRequests() {
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets a system call that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

bool TerminateRequestWaiting() { return g_TerminateRequested != 0; }

bool TakeTerminateRequest() {
    if (!g_TerminateRequested) return false;
    g_TerminateRequested = 0;
    return true;
}

}  // namespace platform
