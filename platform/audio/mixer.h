#pragma once
// The program's software mixer. Every sound the program makes (music, the
// synthesiser, sound effects, previews) is a source added to one mixer, and
// the audio device's callback asks that mixer for each block it plays.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

// Everything is mixed as interleaved stereo float at this rate; the audio
// device converts to whatever the hardware wants.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Something that sounds. MixInto runs on the audio thread (or on the thread of
// whoever pumps the mixer) with the mixer's lock held: it adds its next frames
// to out and must neither block for long nor call back into the mixer.
class Source {
public:
    virtual ~Source() = default;
    virtual void MixInto(float* out, int frames) = 0;
    // Whether the blocks after the one just mixed may hold something of this
    // source. Asked on the mixing thread after MixInto. While no source of the
    // main mixer sounds, the output pauses; a source that begins to sound again
    // calls WakeOutput (audio_output.h) once its new state is set.
    virtual bool IsSounding() const { return true; }
};

class Mixer {
public:
    // Any thread. A source that is already present is not added again. Wakes
    // the main output, since a source may sound from the moment it is added.
    void Add(std::shared_ptr<Source> source);
    // Any thread. When it returns the source is not being mixed and will not
    // be mixed again, so its owner may free what it renders from.
    void Remove(const Source* source);
    bool Contains(const Source* source) const;
    std::size_t SourceCount() const;
    // Writes frames of the sum of every source, clipped to [-1, 1]. true while
    // a source is still sounding after them.
    bool Mix(float* out, int frames);

private:
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Source>> m_Sources;
};

}  // namespace platform::audio
