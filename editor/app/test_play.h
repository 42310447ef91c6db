#pragma once
// Finding the game program for a test play. Candidates are the regular files
// with an execute bit in the program folder (the current folder), in name
// order; the game program is the first whose mark reads exactly "GAME". The
// mark is read from the file (platform/os/program_note.h): no candidate is
// loaded or run to identify it. Names here are native (the file system's).
#include <string>
#include <vector>

// The mark the game program carries.
constexpr const char* kGameProgramMark = "GAME";

// Appends the candidates' file names; 0 when the folder holds none, else 1.
int ListExeFiles(std::vector<std::string>& files);
// 1 with the game program's file name in `buffer` when a candidate carries
// the mark, else 0.
int FindGameByResource(std::string& buffer);
// The game program by the project options: found automatically, or the
// configured path (relative to the program folder, or absolute), which must
// be a file that carries the mark. 1 with its path in `buffer`, else 0 with
// the buffer emptied.
int FindGameProgram(std::string& buffer);
