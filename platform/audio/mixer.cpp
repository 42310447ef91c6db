/*
 * Sums the program's sources into one clipped stereo block. One mutex guards the list, and Mix
 * holds it while it calls every source's MixInto and then IsSounding. The result of Mix tells the
 * output whether it may pause, and Add wakes the output after it releases the lock.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

#include "platform/audio/audio_output.h"

namespace platform::audio {

void Mixer::Add(std::shared_ptr<Source> source) {
    if (!source) return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A source already in the list, compared by pointer, returns early without waking.
        for (const auto& s : m_Sources)
            if (s == source) return;
        m_Sources.push_back(std::move(source));
    }
    // Called after the lock is released: WakeOutput may wait for a running callback, and that
    // callback holds this mutex inside Mix.
    WakeOutput();
}

void Mixer::Remove(const Source* source) {
    // Declared before the lock, so it is destroyed after the lock is released and the source's
    // destructor runs outside the mixer mutex.
    std::shared_ptr<Source> removed;  // freed outside the lock
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = std::find_if(m_Sources.begin(), m_Sources.end(),
                           [source](const std::shared_ptr<Source>& s) { return s.get() == source; });
    if (it == m_Sources.end()) return;
    removed = std::move(*it);
    m_Sources.erase(it);
}

bool Mixer::Contains(const Source* source) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& s : m_Sources)
        if (s.get() == source) return true;
    return false;
}

std::size_t Mixer::SourceCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sources.size();
}

bool Mixer::Mix(float* out, int frames) {
    const std::size_t count = static_cast<std::size_t>(frames) * kMixChannels;
    std::fill(out, out + count, 0.0f);
    bool sounding = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& s : m_Sources) {
            s->MixInto(out, frames);
            // IsSounding comes first in the expression, so it is asked of every source even after
            // one has answered true.
            sounding = s->IsSounding() || sounding;
        }
    }
    // Two sources at 0.7 add up to 1.4, which is clamped to 1.0.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return sounding;
}

}  // namespace platform::audio
