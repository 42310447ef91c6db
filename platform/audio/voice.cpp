/*
 * Decodes stored PCM bytes into interleaved float buffers and plays such a buffer through a voice
 * that the mixer pulls from. DecodePcm checks the format and turns each sample into a float with
 * ReadSample. A Voice keeps its state under m_Mutex, so its setters may run on any thread while
 * MixInto runs on the mixing thread. MixInto moves a fractional position through the buffer by the
 * ratio of the playback rate to kMixRate, interpolates, applies gain times pan and adds the result
 * into the mix.
 */
#include "platform/audio/voice.h"

#include <cmath>
#include <cstring>

#include "platform/audio/audio_output.h"

namespace platform::audio {
namespace {

// The result is a float near -1..1. 8-bit samples are unsigned around 128, so 0 gives -1 and 255
// gives 0.9921875. A 24-bit sample is shifted into the top of 32 bits so its sign lands in bit 31:
// bytes 00 00 80 give 0x80000000, which is -1.
float ReadSample(const uint8_t* p, const PcmFormat& f) {
    switch (f.bitsPerSample) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24));
            return static_cast<float>(v / 2147483648.0);
        }
        default: {
            uint32_t bits = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            if (f.isFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // Non-finite float samples become silence.
                return std::isfinite(v) ? v : 0.0f;
            }
            return static_cast<float>(static_cast<int32_t>(bits) / 2147483648.0);
        }
    }
}

}  // namespace

bool DecodePcm(const PcmFormat& format, const void* data, std::size_t bytes, PcmBuffer& out) {
    const int bits = format.bitsPerSample;
    const bool known = format.isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    // On a rejected format it returns before out is touched.
    if (!known || (format.channels != 1 && format.channels != 2) || format.rate <= 0) return false;
    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = sampleBytes * format.channels;
    // The integer division drops a last partial frame. For 16-bit stereo, frameBytes is 4, so 10
    // bytes give 2 frames, which is 4 samples.
    const std::size_t samples = bytes / frameBytes * format.channels;
    out.rate = format.rate;
    out.channels = format.channels;
    out.samples.resize(samples);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < samples; ++i) out.samples[i] = ReadSample(p + i * sampleBytes, format);
    return true;
}

Voice::Voice(std::shared_ptr<const PcmBuffer> pcm) : m_Pcm(std::move(pcm)) {}

void Voice::Play(bool loop) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Loop = loop;
        // An empty buffer never starts playing.
        m_Playing = m_Pcm && m_Pcm->Frames() > 0;
    }
    // Called once the lock is released, so WakeOutput never runs while m_Mutex is held.
    WakeOutput();
}

void Voice::Stop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Playing = false;
}

bool Voice::IsPlaying() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Playing;
}

bool Voice::IsLooping() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Playing && m_Loop;
}

void Voice::SetPosition(int64_t frame) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int64_t frames = m_Pcm ? m_Pcm->Frames() : 0;
    // Frames is allowed as a position; the next MixInto then treats it as the end and stops or
    // wraps.
    m_Position = static_cast<double>(frame < 0 ? 0 : (frame > frames ? frames : frame));
}

int64_t Voice::Position() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The fractional part of the position is cut off.
    return static_cast<int64_t>(m_Position);
}

void Voice::SetGain(float gain) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gain = gain;
}

void Voice::SetPan(float left, float right) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Left = left;
    m_Right = right;
}

void Voice::SetRate(int rate) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A negative rate becomes 0, which means the buffer's own rate.
    m_Rate = rate < 0 ? 0 : rate;
}

int Voice::Rate() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Rate != 0 ? m_Rate : (m_Pcm ? m_Pcm->rate : 0);
}

// Only called from MixInto, with the lock held and a non-empty buffer, so the modulo never divides
// by zero. With a buffer of 100 frames, looping frame 100 reads frame 0, and without looping it
// reads silence. A mono buffer feeds both channels.
float Voice::SampleAt(int64_t frame, int channel) const {
    const PcmBuffer& pcm = *m_Pcm;
    const int64_t frames = pcm.Frames();
    if (frame >= frames) {
        if (!m_Loop) return 0.0f;
        frame %= frames;
    }
    return pcm.samples[static_cast<std::size_t>(frame * pcm.channels + (pcm.channels == 2 ? channel : 0))];
}

void Voice::MixInto(float* out, int frames) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Playing || !m_Pcm) return;
    const int64_t length = m_Pcm->Frames();
    if (length <= 0) {
        m_Playing = false;
        return;
    }
    // A rate twice kMixRate gives a step of 2, which skips every other frame.
    const double step = static_cast<double>(m_Rate != 0 ? m_Rate : m_Pcm->rate) / kMixRate;
    const float left = m_Gain * m_Left;
    const float right = m_Gain * m_Right;
    for (int i = 0; i < frames; ++i) {
        // Without looping the voice stops and rewinds, and the rest of out stays untouched. With
        // looping, fmod keeps the fraction: length 100 at position 101.5 goes to 1.5.
        if (m_Position >= static_cast<double>(length)) {
            if (!m_Loop) {
                m_Playing = false;
                m_Position = 0.0;
                return;
            }
            m_Position = std::fmod(m_Position, static_cast<double>(length));
        }
        // Linear interpolation between neighbouring frames; at the rate of the
        // mix the fraction stays 0 and the samples pass unchanged.
        const int64_t whole = static_cast<int64_t>(m_Position);
        const float frac = static_cast<float>(m_Position - static_cast<double>(whole));
        for (int c = 0; c < kMixChannels; ++c) {
            const float a = SampleAt(whole, c);
            // At the last frame, whole + 1 reads frame 0 when looping and silence otherwise.
            const float s = frac == 0.0f ? a : a + (SampleAt(whole + 1, c) - a) * frac;
            // Adding rather than overwriting lets every source sum into the same buffer.
            out[i * kMixChannels + c] += s * (c == 0 ? left : right);
        }
        m_Position += step;
    }
}

}  // namespace platform::audio
