#pragma once
// Facts of the running process: its id, where its program file lies, and the
// termination request another process may send it.
#include <string>

namespace platform {

// The folder of the running program's file (native), empty when unknown.
std::string ExecutableFolder();

// The running process's id.
int CurrentProcessId();

// From now on a termination signal (SIGTERM) no longer ends the process: it
// is kept as a request that TakeTerminateRequest hands out once. Installed
// first thing, before another start could send one.
void CatchTerminateRequests();
bool TakeTerminateRequest();
// A request waits that TakeTerminateRequest has not handed out yet.
bool TerminateRequestWaiting();

}  // namespace platform
