#pragma once
// The shell as the host of the play scene (game/play/play_host.h): its frame
// gate and timer, the scene manager's restore and present, the main thread's
// requests, the replay keys and the stage file of the main window.

// Installs the shell's host. The process does so as it starts, before the
// game thread runs.
void InstallPlayHost();
