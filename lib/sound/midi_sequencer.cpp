/*
 * Plays a merged MIDI image against a clock, turning tick deltas into microseconds through integer
 * time units and sending each due event to a sink, which may be absent. Playback state is guarded
 * by m_Mutex; the public methods lock it and call the ...Locked helpers, which expect it to be
 * held. Song time comes from an anchor pair: the song time and the clock time when playing last
 * started. Pausing therefore only freezes m_AnchorSong. Either the sequencer's own thread or the
 * owner's Step calls drive StepLocked, which sends events until the next one lies in the future
 * and handles the end of the piece.
 */
#include "lib/sound/midi_sequencer.h"

#include <chrono>

#include "lib/report_log.h"
#include "lib/sound/sound_output.h"
#include "platform/audio/midi_synth.h"

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // 120 quarter notes a minute
// The stream buffers this sequencer replaces held 24000 bytes, and an event
// took a 12-byte header and its bytes padded to whole four-byte words there. A
// system exclusive message that could not fit into one is still skipped.
bool FitsStreamBuffer(std::size_t bytes) {
    constexpr std::size_t kBufferBytes = 24000;
    constexpr std::size_t kEventHeaderBytes = 12;
    // Example: 12 + 23988 = 24000 fits, while 23989 bytes round up to 23992 and do not; bytes
    // includes the status.
    return kEventHeaderBytes + ((bytes + 3) & ~std::size_t(3)) <= kBufferBytes;
}

constexpr int64_t kLongestWaitMicros = 100000;

class cSteadyMidiClock : public cMidiClock {
public:
    int64_t NowMicros() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

cMidiClock& SteadyMidiClock() {
    static cSteadyMidiClock clock;
    return clock;
}

std::unique_ptr<platform::audio::MidiSink> OpenMidiSink(const sMidiPlayback& playback, std::string* error) {
    // A supplied openSink replaces the synthesiser port; only the default path opens the program's
    // sound output first.
    if (playback.openSink) return playback.openSink(error);
    EnsureSoundOutput();
    return platform::audio::OpenSynthPort(error);
}

cMidiSequencer::cMidiSequencer(const std::vector<uint8_t>& image, const std::string& name,
                               std::unique_ptr<platform::audio::MidiSink> sink, const sMidiPlayback& playback)
    : m_Image(image),
      m_Name(name),
      m_Sink(std::move(sink)),
      m_Clock(playback.clock ? *playback.clock : SteadyMidiClock()) {
    if (m_Image.size() <= kMidiImageFirstEvent) return;
    const uint16_t division = static_cast<uint16_t>((m_Image[12] << 8) | m_Image[13]);
    if (division & 0x8000) {
        // Frames per second and ticks per frame; 29 stands for 29.97 frames.
        const int fps = -static_cast<int8_t>(division >> 8);
        const uint64_t ticksPerFrame = division & 0xFF;
        m_Smpte = true;
        // Example: 25 fps with 40 ticks per frame gives 1000 units per microsecond and 1000000 per
        // tick, a 1000 µs tick; for 29, a frame is 1001000000 / 30000 ≈ 33366.7 µs.
        m_UnitsPerMicro = (fps == 29 ? 30000 : fps) * ticksPerFrame;
        m_SmpteUnitsPerTick = fps == 29 ? 1001000000ull : 1000000ull;
    } else {
        // With ticks per quarter, units per tick are the tempo: at 480 and 500000, a tick is
        // 500000 / 480 ≈ 1041.7 µs.
        m_UnitsPerMicro = division;
    }
    if (m_UnitsPerMicro == 0) return;  // refused by the reader already; never divide by it
    // An image with no events gets no thread, and Play refuses it as well.
    if (playback.ownThread) m_Thread = std::thread([this] { ThreadMain(); });
}

cMidiSequencer::~cMidiSequencer() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
    // The output is silenced after the join, so no event sent by the thread can follow the
    // sound-off.
    if (m_Sink) m_Sink->SoundOff();
}

void cMidiSequencer::SetEndNotice(std::function<void()> notice) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EndNotice = std::move(notice);
}

uint64_t cMidiSequencer::UnitsPerTick() const { return m_Smpte ? m_SmpteUnitsPerTick : m_Tempo; }

uint64_t cMidiSequencer::UnitsAfter(uint32_t delta) const { return m_LastUnits + uint64_t(delta) * UnitsPerTick(); }

void cMidiSequencer::MovePast(const sMidiEvent& event, uint64_t units) {
    m_ReadPos = event.next;
    m_LastUnits = units;
    m_LastTick += event.delta;
}

int64_t cMidiSequencer::SongMicros(int64_t now) const {
    // While paused or stopped, song time stays at the anchor; while playing, it advances with the
    // clock from the anchor pair.
    return m_State == kMidiPlaying ? m_AnchorSong + (now - m_AnchorClock) : m_AnchorSong;
}

void cMidiSequencer::Rewind() {
    m_ReadPos = kMidiImageFirstEvent;
    m_Tempo = kDefaultTempo;
    m_LastUnits = 0;
    m_LastTick = 0;
    m_AnchorSong = 0;
}

void cMidiSequencer::PlayLocked(int loop, int64_t now) {
    m_Loop = loop;
    if (m_State == kMidiPlaying) return;
    // Only the clock anchor moves, so a paused or sought position resumes where it was.
    m_AnchorClock = now;
    m_State = kMidiPlaying;
}

void cMidiSequencer::StopLocked(int mode, int64_t now) {
    if (mode == 0) {
        if (m_Sink) m_Sink->SoundOff();
        m_State = kMidiStopped;
        Rewind();
    } else if (m_State == kMidiPlaying) {
        m_AnchorSong = SongMicros(now);
        m_State = kMidiPaused;
        if (m_Sink) m_Sink->SoundOff();
    }
}

void cMidiSequencer::Play(int loop) {
    if (m_UnitsPerMicro == 0 || m_Image.size() <= kMidiImageFirstEvent) return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        PlayLocked(loop, m_Clock.NowMicros());
    }
    m_Wake.notify_all();
}

void cMidiSequencer::Stop(int mode) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        StopLocked(mode, m_Clock.NowMicros());
    }
    m_Wake.notify_all();
}

void cMidiSequencer::Seek(int64_t micros) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Mode 0 rewinds, so every seek walks from the first event; the time argument is unused in
    // that mode.
    StopLocked(0, 0);
    if (m_UnitsPerMicro == 0) return;
    sMidiEvent event;
    while (ReadMidiImageEvent(m_Image, m_ReadPos, event) && !event.IsEndOfTrack()) {
        const uint64_t units = UnitsAfter(event.delta);
        if (MicrosOf(units) > micros) break;
        MovePast(event, units);
        Dispatch(event, false);
    }
    m_AnchorSong = micros;
}

void cMidiSequencer::Step() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    StepLocked(m_Clock.NowMicros());
}

void cMidiSequencer::StepLocked(int64_t now) {
    if (m_State != kMidiPlaying) return;
    int64_t song = SongMicros(now);
    bool restarted = false;
    for (;;) {
        sMidiEvent event;
        if (!ReadMidiImageEvent(m_Image, m_ReadPos, event)) {  // the image ends without its end event
            StopLocked(0, now);
            return;
        }
        const uint64_t units = UnitsAfter(event.delta);
        const int64_t at = MicrosOf(units);
        if (at > song) return;
        MovePast(event, units);
        if (!event.IsEndOfTrack()) {
            Dispatch(event, true);
            continue;
        }
        // End of the piece: stop and rewind, and start again when looping.
        const int64_t over = song - at;
        const int loop = m_Loop;
        StopLocked(0, now);
        // A piece without length would restart forever without time passing.
        if (loop && at > 0) {
            PlayLocked(1, now - over);  // the repeat began when the piece ended
            if (restarted) return;      // one repeat per step; the next step goes on
            restarted = true;
            song = over;
            continue;
        }
        if (m_EndNotice) m_EndNotice();
        return;
    }
}

void cMidiSequencer::Dispatch(const sMidiEvent& event, bool sounding) {
    const uint8_t status = event.status;
    if (status < 0xF0) {
        const uint8_t kind = status & 0xF0;
        // Only note-off and note-on are dropped when not sounding; programs, controllers and other
        // channel messages still reach the sink.
        if (!sounding && (kind == 0x80 || kind == 0x90)) return;
        if (m_Sink)
            m_Sink->ShortMessage(status, event.payload[0], event.payloadSize > 1 ? event.payload[1] : 0);
        return;
    }
    if (status == 0xF0 || status == 0xF7) {
        const std::size_t bytes = 1 + event.payloadSize;
        if (!FitsStreamBuffer(bytes)) {
            if (!m_ReportedOversize)
                ReportLog("Midi %s Out 大きすぎるイベントを飛ばしました (%d バイト)", m_Name.c_str(),
                          static_cast<int>(bytes));
            m_ReportedOversize = true;
            return;
        }
        // The status byte is put back in front of the body so the sink gets the whole message; the
        // buffer is reused between messages.
        m_SysEx.assign(1, status);
        m_SysEx.insert(m_SysEx.end(), event.payload, event.payload + event.payloadSize);
        if (m_Sink) m_Sink->SysEx(m_SysEx.data(), m_SysEx.size());
        return;
    }
    // Tempo is ignored under SMPTE timing, where ticks have a fixed length. A zero tempo becomes
    // 1, otherwise every later event would fall on the same instant.
    if (status == 0xFF && event.metaType == 0x51 && event.payloadSize == 3 && !m_Smpte) {
        const uint32_t tempo = (uint32_t(event.payload[0]) << 16) | (uint32_t(event.payload[1]) << 8) | event.payload[2];
        m_Tempo = tempo == 0 ? 1 : tempo;
    }
}

int cMidiSequencer::State() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_State;
}

int cMidiSequencer::Loop() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Loop;
}

uint64_t cMidiSequencer::TickPosition() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_UnitsPerMicro == 0) return 0;
    const int64_t song = SongMicros(m_Clock.NowMicros());
    const int64_t last = MicrosOf(m_LastUnits);
    if (song <= last) return m_LastTick;
    // Partway to the next event, never past it.
    uint64_t ticks = static_cast<uint64_t>(song - last) * m_UnitsPerMicro / UnitsPerTick();
    sMidiEvent next;
    if (ReadMidiImageEvent(m_Image, m_ReadPos, next) && ticks > next.delta) ticks = next.delta;
    return m_LastTick + ticks;
}

int64_t cMidiSequencer::TimePosition() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return SongMicros(m_Clock.NowMicros());
}

std::size_t cMidiSequencer::ReadPosition() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ReadPos;
}

void cMidiSequencer::ThreadMain() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Quit) {
        if (m_State != kMidiPlaying) {
            m_Wake.wait(lock);
            continue;
        }
        const int64_t now = m_Clock.NowMicros();
        StepLocked(now);
        if (m_Quit || m_State != kMidiPlaying) continue;
        sMidiEvent next;
        int64_t wait = kLongestWaitMicros;
        if (ReadMidiImageEvent(m_Image, m_ReadPos, next)) {
            const int64_t at = MicrosOf(UnitsAfter(next.delta));
            // Clock time at which the next event is due, using the same anchors as SongMicros.
            // Waits are capped at 100 ms, and Play, Stop and the destructor notify to end them
            // early.
            const int64_t due = m_AnchorClock + (at - m_AnchorSong);
            if (due - now < wait) wait = due - now;
        }
        if (wait > 0) m_Wake.wait_for(lock, std::chrono::microseconds(wait));
    }
}
