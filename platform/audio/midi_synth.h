#pragma once
// The General MIDI synthesiser (FluidSynth with one of Debian's General MIDI
// SoundFonts). It renders into the main mixer; no audio driver of its own.
// Players talk to it through ports of 16 MIDI channels each, so that two
// players at once (background music and a preview) do not share channels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

// Where a MIDI player sends what it plays.
class MidiSink {
public:
    virtual ~MidiSink() = default;
    // A channel message (status 80 to EF with its data bytes); other statuses
    // are ignored.
    virtual void ShortMessage(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    // A system exclusive message as the file holds it (F0 ... F7).
    virtual void SysEx(const uint8_t* bytes, std::size_t size) = 0;
    // Every note of every channel ends at once, held ones too.
    virtual void SoundOff() = 0;
    // Notes off, and controllers, programs and pitch back to power-on values.
    virtual void Reset() = 0;
};

// The SoundFont the synthesiser loads: the first of Debian's General MIDI
// SoundFonts that exists, or the first candidate when none does.
std::string DefaultSoundFontPath();

class Synthesiser;

// A port on the program's synthesiser, which is created (and its SoundFont
// loaded) on first use and added to the main mixer. null, with the reason,
// when the synthesiser cannot be made; the reason is the same every time.
std::unique_ptr<MidiSink> OpenSynthPort(std::string* error);

// A synthesiser of its own, for tests: loads soundFontPath and renders only
// when Render is called.
class Synthesiser {
public:
    explicit Synthesiser(const std::string& soundFontPath);
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;
    bool Ok() const;
    const std::string& Error() const;
    // null when all ports are taken or the synthesiser is not Ok.
    std::unique_ptr<MidiSink> OpenPort();
    // Adds frames of interleaved stereo at the mix rate into out.
    void Render(float* out, int frames);
    int PortsInUse() const;

    struct State;

private:
    std::shared_ptr<State> m_State;
};

}  // namespace platform::audio
