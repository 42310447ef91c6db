#pragma once
// What the music players share: the program's audio device and the way media
// file names from records become files.
#include <string>

// Opens the program's audio device unless it is open. The first failure is
// written to the report log; the program then goes on without sound.
void EnsureSoundOutput();

// The Linux path of a media file named in a record ("bgm\\x.ogg"), matched
// without regard to letter case; empty when the name is empty, leaves the
// program folder or names no existing file.
std::string MediaFilePath(const std::string& fileName);
