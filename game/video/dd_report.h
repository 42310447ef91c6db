#pragma once
// The video report of the Game and its small runtime utilities.
#include <string>

#include "lib/win_types.h"

int ReportVideoInfo();
int ReportD3DInfo();
// The display driver's interface version; 99999 when it cannot be read.
int GetDDIVersion();
void GetVideoMemoryMB(int* freeMB, int* totalMB);
int ReportLogAndErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ErrorLogText(const std::string& text);
void ErrorLogAndClose(win::HWND window, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Milliseconds since the frame mark (TimerMark), wrapping like the clock.
int ElapsedSinceMark();
// One process-wide counter: mode 0 resets (0), mode 2 asks whether it is 0,
// any other mode counts and answers 1 when it reaches the modulo.
int StepCounter(int mode, unsigned modulo);
// "stage.dat", 1, 2 -> "stage_12.dat"; false (plain copy) without a dot.
bool InsertFileNumber(std::string& out, const std::string& path, int a, int b);
