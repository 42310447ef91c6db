#pragma once
// Sounds held in memory and the voices that play them: the stand-in for
// sound-effect buffers (one voice per buffer; a duplicate is another voice on
// the same samples) and for wave previews.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform::audio {

// Interleaved float samples, mono or stereo, at their own rate.
struct PcmBuffer {
    int rate = kMixRate;
    int channels = 2;
    std::vector<float> samples;
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Samples as a wave file or a sound buffer stores them: 8-bit unsigned, or
// 16, 24 or 32-bit signed little-endian integers, or 32-bit float.
struct PcmFormat {
    int channels = 2;  // 1 or 2
    int rate = kMixRate;
    int bitsPerSample = 16;
    bool isFloat = false;
};

// false when the format is not one of the above (nothing is written then).
// A last partial frame is dropped.
bool DecodePcm(const PcmFormat& format, const void* data, std::size_t bytes, PcmBuffer& out);

// One playing copy of a PCM buffer. Add it to a mixer to hear it. Every
// method may be called from any thread.
class Voice : public Source {
public:
    explicit Voice(std::shared_ptr<const PcmBuffer> pcm);

    // Plays from the current position; with loop it wraps around at the end,
    // without it the voice stops at the end and its position goes back to 0.
    void Play(bool loop);
    // Stops and keeps the position.
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;
    // Position in frames of the buffer; past the end it is clamped.
    void SetPosition(int64_t frame);
    int64_t Position() const;
    // Linear gain (1 plays the samples as they are) and the gains of the left
    // and right channel (a pan); the two multiply.
    void SetGain(float gain);
    void SetPan(float left, float right);
    // Playback rate in frames per second; 0 is the buffer's own rate.
    void SetRate(int rate);
    int Rate() const;
    const std::shared_ptr<const PcmBuffer>& Pcm() const { return m_Pcm; }

    void MixInto(float* out, int frames) override;
    bool IsSounding() const override { return IsPlaying(); }

private:
    float SampleAt(int64_t frame, int channel) const;

    const std::shared_ptr<const PcmBuffer> m_Pcm;
    mutable std::mutex m_Mutex;
    bool m_Playing = false;
    bool m_Loop = false;
    double m_Position = 0.0;
    float m_Gain = 1.0f;
    float m_Left = 1.0f;
    float m_Right = 1.0f;
    int m_Rate = 0;
};

}  // namespace platform::audio
