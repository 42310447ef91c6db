/*
 * Pairs a read MIDI file with a sequencer that is made only when the file gave an image; the play
 * calls forward to it or do nothing.
 */
#include "lib/sound/midi_stream.h"

#include "lib/report_log.h"
#include "platform/audio/midi_synth.h"
#include "platform/text/cp932.h"

cMidiStream::cMidiStream(const std::string& fileName, const sMidiPlayback& playback) : cMidiFile(fileName) {
    if (!HasImage()) return;
    std::string error;
    std::unique_ptr<platform::audio::MidiSink> sink = OpenMidiSink(playback, &error);
    if (!sink) ReportLog("Midi %s Open %s", m_FileName.c_str(), platform::Utf8ToCp932(error).c_str());
    m_Sequencer = std::make_unique<cMidiSequencer>(m_Image, m_FileName, std::move(sink), playback);
}

// The sequencer holds a reference to m_Image and its thread reads it, so it must be gone before
// the base part frees the image.
cMidiStream::~cMidiStream() { m_Sequencer.reset(); }

void cMidiStream::Play(int loop) {
    if (m_Sequencer) m_Sequencer->Play(loop);
}

void cMidiStream::Stop(int mode) {
    if (m_Sequencer) m_Sequencer->Stop(mode);
}

int cMidiStream::State() const { return m_Sequencer ? m_Sequencer->State() : kMidiStopped; }
