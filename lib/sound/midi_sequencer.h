#pragma once
// Plays a MIDI image in time: our own sequencer in place of the platform's
// MIDI stream device and its callback thread. A thread of its own sends every
// event to the player's output when its time comes; tests give it a clock of
// their own and call Step instead of running the thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/sound/midi_file.h"

namespace platform::audio {
class MidiSink;
}

// Microseconds of some steady clock.
class cMidiClock {
public:
    virtual ~cMidiClock() = default;
    virtual int64_t NowMicros() = 0;
};
cMidiClock& SteadyMidiClock();

// How a player plays: its clock, where its messages go and who drives it.
struct sMidiPlayback {
    cMidiClock* clock = nullptr;  // null: the steady clock
    // Opens the player's output; empty: a port on the program's synthesiser.
    // A null result (with the reason) leaves the player silent.
    std::function<std::unique_ptr<platform::audio::MidiSink>(std::string* error)> openSink;
    bool ownThread = true;  // false: whoever owns the player calls Step
};
std::unique_ptr<platform::audio::MidiSink> OpenMidiSink(const sMidiPlayback& playback, std::string* error);

enum eMidiState { kMidiStopped = 0, kMidiPlaying = 1, kMidiPaused = 2 };

class cMidiSequencer {
public:
    // The image must outlive the sequencer; sink may be null (silent). The
    // name is used in log lines.
    cMidiSequencer(const std::vector<uint8_t>& image, const std::string& name,
                   std::unique_ptr<platform::audio::MidiSink> sink, const sMidiPlayback& playback);
    // Stops and joins the thread, then silences the output.
    ~cMidiSequencer();
    cMidiSequencer(const cMidiSequencer&) = delete;
    cMidiSequencer& operator=(const cMidiSequencer&) = delete;

    // Starts or resumes; the loop flag is stored even when already playing.
    void Play(int loop);
    // Mode 0 stops and rewinds; any other mode pauses a playing piece.
    void Stop(int mode);
    // From the start, goes to the given time without sounding notes (the
    // programs, controllers and tempo on the way are applied); stopped there.
    void Seek(int64_t micros);
    // Sends every event whose time has come by the clock's present time.
    void Step();

    // Runs on the driving thread, under the sequencer's lock, each time a
    // piece ends without looping: it may post work but not call back.
    void SetEndNotice(std::function<void()> notice);

    int State() const;
    int Loop() const;
    // Ticks from the beginning of the piece to the present playing position.
    uint64_t TickPosition() const;
    // Microseconds from the beginning of the piece to the present position.
    int64_t TimePosition() const;
    // Byte offset of the next event in the image.
    std::size_t ReadPosition() const;

private:
    int64_t SongMicros(int64_t now) const;
    int64_t MicrosOf(uint64_t units) const { return static_cast<int64_t>(units / m_UnitsPerMicro); }
    uint64_t UnitsPerTick() const;
    // Time of an event delta ticks after the last one sent.
    uint64_t UnitsAfter(uint32_t delta) const;
    void MovePast(const sMidiEvent& event, uint64_t units);
    void PlayLocked(int loop, int64_t now);
    void StopLocked(int mode, int64_t now);
    void Rewind();
    void StepLocked(int64_t now);
    void Dispatch(const sMidiEvent& event, bool sounding);
    void ThreadMain();

    const std::vector<uint8_t>& m_Image;
    const std::string m_Name;
    std::unique_ptr<platform::audio::MidiSink> m_Sink;
    cMidiClock& m_Clock;

    // Time units: one microsecond is m_UnitsPerMicro units, so that a tick is
    // a whole number of units at any tempo.
    uint64_t m_UnitsPerMicro = 1;
    bool m_Smpte = false;
    uint64_t m_SmpteUnitsPerTick = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    int m_State = kMidiStopped;
    int m_Loop = 0;
    std::size_t m_ReadPos = kMidiImageFirstEvent;
    uint32_t m_Tempo = 500000;  // microseconds per quarter note
    uint64_t m_LastUnits = 0;   // time of the last event sent
    uint64_t m_LastTick = 0;
    int64_t m_AnchorSong = 0;   // song time when playing last (re)started
    int64_t m_AnchorClock = 0;  // clock time at that moment
    bool m_ReportedOversize = false;
    std::vector<uint8_t> m_SysEx;
    std::function<void()> m_EndNotice;
    bool m_Quit = false;
    std::thread m_Thread;
};
