// The two kinds of device behind cMciPlayer.
#include "lib/sound/mci_devices.h"

#include <string_view>

#include "lib/sound/midi_file.h"
#include "lib/sound/sound_output.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/midi_synth.h"
#include "platform/audio/voice.h"
#include "platform/audio/wave_file.h"
#include "platform/text/ascii.h"

namespace {

// A wave file played by a voice of the program's mixer.
class cMciWaveDevice : public cMciDevice {
public:
    // Sound output is started before the voice joins the main mixer; the destructor takes it out
    // again by pointer, so the voice leaves the mix when the device is destroyed.
    explicit cMciWaveDevice(std::shared_ptr<platform::audio::Voice> voice) : m_Voice(std::move(voice)) {
        EnsureSoundOutput();
        platform::audio::MainMixer().Add(m_Voice);
    }
    ~cMciWaveDevice() override { platform::audio::MainMixer().Remove(m_Voice.get()); }
    void Play(bool resume, int fromMillis, std::function<void()>) override {
        // The position is counted in samples: 1500 ms at 44100 Hz gives 1500 * 44100 / 1000 =
        // 66150, widened to 64 bits first so the product cannot overflow int. With resume the
        // position stays where Stop or Pause left it.
        if (!resume) m_Voice->SetPosition(static_cast<int64_t>(fromMillis) * m_Voice->Pcm()->rate / 1000);
        // onEnd is not used, so a wave device never sends an end notice.
        m_Voice->Play(false);
    }
    void Stop() override { m_Voice->Stop(); }
    void SeekToStart() override { m_Voice->SetPosition(0); }
    // Pause and Stop make the same call; the player tells them apart only by following Stop with
    // SeekToStart.
    void Pause() override { m_Voice->Stop(); }
    bool IsPlaying() const override { return m_Voice->IsPlaying(); }
    // Samples back to milliseconds, e.g. 66150 at 44100 Hz gives 1500; the rate is above zero
    // because OpenMciDevice refuses a buffer whose rate is not.
    int64_t PositionMillis() const override { return m_Voice->Position() * 1000 / m_Voice->Pcm()->rate; }

private:
    std::shared_ptr<platform::audio::Voice> m_Voice;
};

// A MIDI file played by a sequencer of our own on a synthesiser port.
class cMciSequencerDevice : public cMciDevice {
public:
    cMciSequencerDevice(std::vector<uint8_t> image, const std::string& name, const sMidiPlayback& playback)
        : m_Image(std::move(image)) {
        std::string error;
        // The sequencer is built on the member m_Image, not on the moved-from parameter.
        m_Sequencer = std::make_unique<cMidiSequencer>(m_Image, name, OpenMidiSink(playback, &error), playback);
    }
    // The sequencer goes first, before the image it was built on.
    ~cMciSequencerDevice() override { m_Sequencer.reset(); }
    void Play(bool resume, int fromMillis, std::function<void()> onEnd) override {
        m_Sequencer->SetEndNotice(std::move(onEnd));
        // The sequencer's time runs in thousandths of a millisecond, as PositionMillis' division
        // by 1000 shows: 2500 ms seeks to 2500000.
        if (!resume) m_Sequencer->Seek(static_cast<int64_t>(fromMillis) * 1000);
        m_Sequencer->Play(0);
    }
    void Stop() override { m_Sequencer->Stop(1); }
    void SeekToStart() override { m_Sequencer->Stop(0); }
    void Pause() override { m_Sequencer->Stop(1); }
    bool IsPlaying() const override { return m_Sequencer->State() == kMidiPlaying; }
    int64_t PositionMillis() const override { return m_Sequencer->TimePosition() / 1000; }
    cMidiSequencer* Sequencer() override { return m_Sequencer.get(); }

private:
    std::vector<uint8_t> m_Image;
    std::unique_ptr<cMidiSequencer> m_Sequencer;
};

// Device types are matched as the media interface matched them: ASCII letters
// without regard to case.
bool IsDeviceType(const std::string& type, std::string_view name) {
    // "WaveAudio" and "waveaudio" both match; only ASCII letters are folded.
    return platform::EqualsIgnoringAsciiCase(type, name);
}

}  // namespace

std::unique_ptr<cMciDevice> OpenMciDevice(const std::string& type, const std::string& file,
                                          const sMidiPlayback& playback) {
    if (IsDeviceType(type, "waveaudio")) {
        const std::string native = MediaFilePath(file);
        auto pcm = std::make_shared<platform::audio::PcmBuffer>();
        // An empty native path, a file that does not load, or a rate of zero or less gives no
        // device; the rate check keeps PositionMillis from dividing by zero.
        if (native.empty() || !platform::audio::LoadWaveFile(native, platform::audio::eWaveFormats::Any, *pcm, nullptr) || pcm->rate <= 0)
            return nullptr;
        return std::make_unique<cMciWaveDevice>(std::make_shared<platform::audio::Voice>(std::move(pcm)));
    }
    if (IsDeviceType(type, "sequencer")) {
        std::vector<uint8_t> image;
        std::string reason;
        // The reason for a failed read is dropped; the caller only sees null.
        if (!ReadMidiFile(file, image, reason)) return nullptr;
        return std::make_unique<cMciSequencerDevice>(std::move(image), file, playback);
    }
    // Any other type string opens nothing.
    return nullptr;
}
