#pragma once
#include <memory>
#include <string>

#include "lib/sound/mci_player.h"

// Opens a device of the type ("waveaudio" or "sequencer", any letter case) on
// a file named in a record; null when the type is unknown or the file does
// not open.
std::unique_ptr<cMciDevice> OpenMciDevice(const std::string& type, const std::string& file,
                                          const sMidiPlayback& playback);
