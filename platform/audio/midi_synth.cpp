/*
 * Wraps FluidSynth as a General MIDI synthesiser whose channels are split into ports of 16, so
 * several players can use it without sharing channels. One State holds the synth, the per-port
 * user counts and the last "still sounding" flag; it is shared by the Synthesiser, every SynthPort
 * and the SynthSource through shared_ptr. SynthPort turns MIDI messages into calls on its own
 * channel range, and a note-on wakes the output. OpenSynthPort creates the program-wide State on
 * first use and adds it to the main mixer. The mixer's Render adds sound to each block and records
 * whether the synth is still audible, which lets the output pause.
 */
#include "platform/audio/midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/os/files.h"

namespace platform::audio {
namespace {

// The synth gets kPorts * kChannelsPerPort = 64 channels; port p owns channels p*16 to p*16+15.
constexpr int kPorts = 4;
constexpr int kChannelsPerPort = 16;
// Index within a port, counted from zero, so it is channel 10 in MIDI's one-based numbering.
constexpr int kDrumChannel = 9;
// Below half a step of 16-bit sound: a reverb tail this quiet is over.
constexpr float kAudiblePeak = 1.0f / 65536.0f;

// Order is preference: DefaultSoundFontPath takes the first path that exists.
const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",     // timgm6mb-soundfont
    "/usr/share/sounds/sf2/default-GM.sf2",   // whichever General MIDI SoundFont Debian chose
};

// call_once keeps the handlers from being set twice when two States are built at the same time.
void QuietFluidSynthOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Warnings about unusual files would go to standard error for every note.
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// A system exclusive message (without F0 and F7) that resets a whole
// instrument: General MIDI on/off, GS reset, XG system on.
bool IsResetMessage(const uint8_t* d, std::size_t n) {
    // The first two forms leave d[1] unchecked, so any device number matches; the third compares
    // only the high four bits of d[1]. Each length test comes before the indexes it guards.
    if (n >= 4 && d[0] == 0x7E && d[2] == 0x09 && d[3] >= 0x01 && d[3] <= 0x03) return true;
    if (n >= 7 && d[0] == 0x41 && d[2] == 0x42 && d[3] == 0x12 && d[4] == 0x40 && d[5] == 0x00 && d[6] == 0x7F)
        return true;
    if (n >= 6 && d[0] == 0x43 && (d[1] & 0xF0) == 0x10 && d[2] == 0x4C && d[3] == 0 && d[4] == 0 && d[5] == 0x7E)
        return true;
    return false;
}

}  // namespace

// Shared by the Synthesiser, every SynthPort and the SynthSource, so it lives until the last of
// them lets go.
struct Synthesiser::State {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::string error;
    std::mutex mutex;  // port use and rendering
    // Sinks open on each port: OpenPortOn raises a count and ~SynthPort lowers it, both under
    // mutex.
    std::array<int, kPorts> portUsers{};
    std::vector<float> scratch;
    bool sounding = false;  // notes still held or fading, or a tail still heard

    // Every failure sets error and leaves synth null, and Ok and OpenPortOn test exactly that.
    // When the SoundFont fails to load, settings is kept and the destructor frees it.
    explicit State(const std::string& soundFont) {
        QuietFluidSynthOnce();
        if (!platform::FileExists(soundFont)) {
            error = "SoundFont " + soundFont + " not found";
            return;
        }
        settings = new_fluid_settings();
        if (!settings) {
            error = "cannot create the synthesiser settings";
            return;
        }
        fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
        fluid_settings_setint(settings, "synth.midi-channels", kPorts * kChannelsPerPort);
        // SynthPort calls the synth without State::mutex while Render runs on the mixing thread.
        fluid_settings_setint(settings, "synth.threadsafe-api", 1);  // notes come from player threads
        fluid_settings_setnum(settings, "synth.gain", 0.6);
        synth = new_fluid_synth(settings);
        if (!synth) {
            error = "cannot create the synthesiser";
            return;
        }
        if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
            error = "SoundFont " + soundFont + " cannot be loaded";
            delete_fluid_synth(synth);
            synth = nullptr;
            return;
        }
        // Ports start at channel bases 0, 16, 32 and 48.
        for (int port = 0; port < kPorts; ++port) ResetChannels(port * kChannelsPerPort);
    }
    ~State() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
    // Power-on state of one port's channels; channel 10 of each port is drums.
    void ResetChannels(int base) {
        for (int c = 0; c < kChannelsPerPort; ++c) {
            const int ch = base + c;
            fluid_synth_all_sounds_off(synth, ch);
            fluid_synth_cc(synth, ch, 121, 0);  // reset all controllers
            // Only c == 9 becomes a drum channel on bank 128; every other channel is melodic on
            // bank 0.
            fluid_synth_set_channel_type(synth, ch, c == kDrumChannel ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
            fluid_synth_bank_select(synth, ch, c == kDrumChannel ? 128 : 0);
            fluid_synth_program_change(synth, ch, 0);
            // 8192 is the centre of the 14-bit bend range 0 to 16383, so no bend.
            fluid_synth_pitch_bend(synth, ch, 8192);
        }
    }
    // Adds into out instead of overwriting it, so sources mixed earlier in the block stay.
    void Render(float* out, int frames) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!synth) return;
        scratch.resize(static_cast<std::size_t>(frames) * 2);
        // Left goes to offset 0 and right to offset 1, each with stride 2, so scratch comes out
        // interleaved; 1024 frames give 2048 floats.
        fluid_synth_write_float(synth, frames, scratch.data(), 0, 2, scratch.data(), 1, 2);
        float peak = 0.0f;
        for (std::size_t i = 0; i < scratch.size(); ++i) {
            out[i] += scratch[i];
            peak = std::max(peak, std::fabs(scratch[i]));
        }
        // A fading tail peaking at 1e-6, with no voice active, falls below 1/65536 and counts as
        // silent, so the mixer may let the output pause.
        sounding = peak > kAudiblePeak || fluid_synth_get_active_voice_count(synth) > 0;
    }
    bool Sounding() {
        std::lock_guard<std::mutex> lock(mutex);
        return sounding;
    }
};

namespace {

class SynthPort : public MidiSink {
public:
    SynthPort(std::shared_ptr<Synthesiser::State> state, int port)
        : m_State(std::move(state)), m_Port(port), m_Base(port * kChannelsPerPort) {}
    // Notes end before the count drops, so whoever opens this port next does not inherit held
    // notes.
    ~SynthPort() override {
        SoundOff();
        std::lock_guard<std::mutex> lock(m_State->mutex);
        --m_State->portUsers[m_Port];
    }
    void ShortMessage(uint8_t status, uint8_t d1, uint8_t d2) override {
        fluid_synth_t* s = m_State->synth;
        // Example: port 1 (base 16) and status 0x93 give channel 19.
        const int ch = m_Base + (status & 0x0F);
        d1 &= 0x7F;
        d2 &= 0x7F;
        switch (status & 0xF0) {
            case 0x80: fluid_synth_noteoff(s, ch, d1); break;
            case 0x90:  // velocity 0 ends the note
                fluid_synth_noteon(s, ch, d1, d2);
                // A velocity of 0 is a note-off and wakes nothing. The wake comes after the note
                // is set, so the resumed block mixes it.
                if (d2 != 0) WakeOutput();
                break;
            case 0xA0: fluid_synth_key_pressure(s, ch, d1, d2); break;
            case 0xB0: fluid_synth_cc(s, ch, d1, d2); break;
            case 0xC0: fluid_synth_program_change(s, ch, d1); break;
            case 0xD0: fluid_synth_channel_pressure(s, ch, d1); break;
            // d1 carries the low seven bits and d2 the high seven: d1 = 0, d2 = 0x40 gives 8192.
            case 0xE0: fluid_synth_pitch_bend(s, ch, d1 | (d2 << 7)); break;
            default: break;
        }
    }
    void SysEx(const uint8_t* bytes, std::size_t size) override {
        if (size < 2 || bytes[0] != 0xF0) return;  // F7 escapes carry raw bytes a synthesiser cannot take
        const uint8_t* body = bytes + 1;
        std::size_t n = size - 1;
        // An optional trailing F7 is dropped. Example: six bytes from F0 to F7 leave n = 4 body
        // bytes.
        if (body[n - 1] == 0xF7) --n;
        if (IsResetMessage(body, n)) {
            // Reset only this port's channels: the other port may be playing.
            m_State->ResetChannels(m_Base);
        } else if (m_Port == 0) {
            // Other messages address the instrument's own part numbers, which
            // are the first port's channels.
            fluid_synth_sysex(m_State->synth, reinterpret_cast<const char*>(body), static_cast<int>(n), nullptr,
                              nullptr, nullptr, 0);
        }
    }
    void SoundOff() override {
        for (int c = 0; c < kChannelsPerPort; ++c) {
            fluid_synth_cc(m_State->synth, m_Base + c, 64, 0);  // release the sustain pedal first
            fluid_synth_all_notes_off(m_State->synth, m_Base + c);
        }
    }
    // Resets only this port's channels, as SysEx does.
    void Reset() override { m_State->ResetChannels(m_Base); }

private:
    std::shared_ptr<Synthesiser::State> m_State;
    const int m_Port;
    const int m_Base;
};

// Picks the port with the fewest users, the lowest index on ties: users {1,0,1,0} give port 1.
// Reset clears whatever the previous user left on its channels.
std::unique_ptr<MidiSink> OpenPortOn(const std::shared_ptr<Synthesiser::State>& state) {
    if (!state->synth) return nullptr;
    int port = 0;
    {
        // The least used port; ports are shared only when all are taken.
        std::lock_guard<std::mutex> lock(state->mutex);
        for (int p = 1; p < kPorts; ++p)
            if (state->portUsers[p] < state->portUsers[port]) port = p;
        ++state->portUsers[port];
    }
    auto sink = std::make_unique<SynthPort>(state, port);
    sink->Reset();
    return sink;
}

// The program's synthesiser as a source of the main mixer.
class SynthSource : public Source {
public:
    explicit SynthSource(std::shared_ptr<Synthesiser::State> state) : m_State(std::move(state)) {}
    // Sounding returns the flag from the Render just made, so the pause decision is about this
    // block.
    void MixInto(float* out, int frames) override { m_State->Render(out, frames); }
    bool IsSounding() const override { return m_State->Sounding(); }

private:
    std::shared_ptr<Synthesiser::State> m_State;
};

struct ProgramSynth {
    std::mutex mutex;
    std::shared_ptr<Synthesiser::State> state;
};

}  // namespace

// Falls back to the first candidate even when it is missing, so the State constructor reports "not
// found" for that path.
std::string DefaultSoundFontPath() {
    for (const char* path : kSoundFonts)
        if (platform::FileExists(path)) return path;
    return kSoundFonts[0];
}

std::unique_ptr<MidiSink> OpenSynthPort(std::string* error) {
    // Never deleted, because the mixer may still render this synth at exit.
    static ProgramSynth* program = new ProgramSynth;  // lives as long as the device may mix it
    std::shared_ptr<Synthesiser::State> state;
    {
        std::lock_guard<std::mutex> lock(program->mutex);
        if (!program->state) {
            // A failed State is kept as well, so later calls report the same error without
            // retrying. Only a working synth joins the mixer.
            program->state = std::make_shared<Synthesiser::State>(DefaultSoundFontPath());
            if (program->state->synth) MainMixer().Add(std::make_shared<SynthSource>(program->state));
        }
        state = program->state;
    }
    if (!state->synth) {
        if (error) *error = state->error;
        return nullptr;
    }
    return OpenPortOn(state);
}

Synthesiser::Synthesiser(const std::string& soundFontPath)
    : m_State(std::make_shared<State>(soundFontPath)) {}

Synthesiser::~Synthesiser() = default;

bool Synthesiser::Ok() const { return m_State->synth != nullptr; }

const std::string& Synthesiser::Error() const { return m_State->error; }

std::unique_ptr<MidiSink> Synthesiser::OpenPort() { return OpenPortOn(m_State); }

void Synthesiser::Render(float* out, int frames) { m_State->Render(out, frames); }

// Counts ports that have users, not sinks: users {2,0,1,0} give 2.
int Synthesiser::PortsInUse() const {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    int used = 0;
    for (int users : m_State->portUsers) used += users > 0 ? 1 : 0;
    return used;
}

}  // namespace platform::audio
