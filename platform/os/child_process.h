#pragma once
// A program started as a child of this process: directly, never through a
// shell, with its arguments, working folder and environment as given. Its end
// is told by a descriptor that becomes readable when it exits (a pidfd), so
// an event loop can watch it without polling; the child is then reaped.
#include <string>
#include <vector>

namespace platform {

struct sChildStart {
    std::string program;                   // native path of the program file (also argv[0])
    std::vector<std::string> arguments;    // after argv[0], each passed as it stands
    std::string folder;                    // the child's working folder
    std::vector<std::string> environment;  // the child's whole environment, "NAME=value" entries
};

struct sChild {
    int pid = -1;
    int endFd = -1;  // readable once the child has exited; -1 when it cannot be watched
};

// This process's environment with `name` set to `value`, or without `name`
// when `value` is empty.
std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value);

// Starts the child in a process group of its own (an interrupt meant for
// this program does not end it); false when it could not be started.
bool StartChild(const sChildStart& start, sChild* child);
// Reaps the child without waiting: true once it has ended (its exit status,
// or -1 when it did not exit by itself, in `status`); the end descriptor is
// then closed.
bool ReapChild(sChild* child, int* status);
// Stops watching a child that goes on running (the end descriptor closed).
void ReleaseChild(sChild* child);

// The names of the regular files of a folder that carry an execute bit, in
// name order (links and folders left out).
std::vector<std::string> ListExecutableFiles(const std::string& nativeFolder);

}  // namespace platform
