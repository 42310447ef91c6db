#pragma once
// One Standard MIDI File played as background music. The file is read,
// checked and merged into one image when the player is made; playing sends
// the image, in time, to a port of the program's synthesiser. The sound
// manager makes one player per piece and destroys it when the next begins.
#include <memory>
#include <string>

#include "lib/sound/midi_file.h"
#include "lib/sound/midi_sequencer.h"

class cMidiStream : public cMidiFile {
public:
    // Reads and converts the file and readies the player, stopped at the
    // start. Without an image (missing or refused file) every operation does
    // nothing. Without a synthesiser the player goes through the piece silently.
    explicit cMidiStream(const std::string& fileName, const sMidiPlayback& playback = sMidiPlayback());
    // Stops the player's thread before anything is freed.
    ~cMidiStream() override;

    // Starts or resumes; at the end of the piece it starts again while the
    // loop flag is set, else it stops and rewinds.
    void Play(int loop);
    // Mode 0 stops and rewinds; any other mode pauses a playing piece.
    void Stop(int mode);
    // kMidiStopped, kMidiPlaying or kMidiPaused.
    int State() const;
    // Null without an image.
    cMidiSequencer* Sequencer() { return m_Sequencer.get(); }

private:
    std::unique_ptr<cMidiSequencer> m_Sequencer;
};
