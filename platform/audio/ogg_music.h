#pragma once
// Ogg Vorbis music, decoded while it plays (libvorbisfile) and converted to
// the mix format on the way. A source of the mixer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/mixer.h"

namespace platform::audio {

class OggMusic : public Source {
public:
    // Endless repetition for SetLoopCount.
    static constexpr int32_t kEndless = 0x7FFFFFFF;

    // Opens an Ogg Vorbis file (native path). null, with the reason, when the
    // file cannot be read or is not Ogg Vorbis in a layout we can play.
    static std::shared_ptr<OggMusic> Open(const std::string& nativePath, std::string* error);
    ~OggMusic() override;
    OggMusic(const OggMusic&) = delete;
    OggMusic& operator=(const OggMusic&) = delete;

    // The piece plays count + 1 times; kEndless repeats it until stopped.
    void SetLoopCount(int32_t count);
    // Plays from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Times the piece has started again since Play.
    int32_t RepeatsDone() const;
    void SetGain(float gain);

    void MixInto(float* out, int frames) override;
    bool IsSounding() const override { return IsPlaying(); }

private:
    struct Decoder;
    explicit OggMusic(std::unique_ptr<Decoder> decoder);
    // Decodes one more block and converts it; false at the very end.
    bool Refill();

    mutable std::mutex m_Mutex;
    std::unique_ptr<Decoder> m_Decoder;
    int32_t m_LoopCount = 0;
    int32_t m_RepeatsDone = 0;
    bool m_Playing = false;
    bool m_Ended = false;  // decoding is over; what is converted still plays
    float m_Gain = 1.0f;
};

}  // namespace platform::audio
