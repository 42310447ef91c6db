// Every SDL subsystem the programs start (the sound output, the joysticks, a
// window) leaves SIGINT and SIGTERM as the process set them: at their
// default, so that they end the Editor, or caught, as the Game catches
// SIGTERM. SDL would otherwise turn them into a quit event that only a
// program reading SDL's events sees.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/input/joysticks.h"
#include "platform/os/process.h"
#include "platform/video/presenter.h"

namespace {

using Handler = void (*)(int);

Handler HandlerOf(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Run in a child process of its own: SDL's state (its hints, the subsystems
// started) is the process's, and each start must find it fresh. The child's
// exit status: 0 when both signals kept their handling, else 1 (the start
// failed), 2 (SIGINT changed), 4 (SIGTERM changed), or their sum.
int HandlingAfterStart(bool gameCatch, const std::function<bool()>& start) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        if (gameCatch) platform::CatchTerminateRequests();
        const Handler interrupt = HandlerOf(SIGINT), terminate = HandlerOf(SIGTERM);
        const bool started = start();
        _exit((started ? 0 : 1) | (HandlerOf(SIGINT) != interrupt ? 2 : 0) | (HandlerOf(SIGTERM) != terminate ? 4 : 0));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(SdlSubsystems, StartingOneLeavesTheTerminationSignalsAsTheProcessSetThem) {
    const struct {
        const char* what;
        std::function<bool()> start;
    } starts[] = {
        {"the sound output", [] { return platform::audio::OpenOutput(); }},
        {"the joysticks", [] { return platform::input::StartJoysticks(); }},
        {"a window",
         [] {
             static platform::video::cSdlWindowPresenter window;  // the child ends without closing it
             return window.Open("signals", 64, 48, false);
         }},
    };
    for (const auto& s : starts)
        for (bool gameCatch : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (gameCatch ? ", SIGTERM caught as the Game catches it" : ", defaults"));
            EXPECT_EQ(HandlingAfterStart(gameCatch, s.start), 0);
        }
}

}  // namespace
