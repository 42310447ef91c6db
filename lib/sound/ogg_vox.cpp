// Our Ogg component: a player object over platform/audio's Ogg music, heard
// through the program's mixer.
#include <memory>

#include "lib/sound/sound_output.h"
#include "lib/sound/vox_player.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/ogg_music.h"

namespace {

class cOggVox : public cVox {
public:
    bool Open(const std::string& path) override {
        // Closing first takes any previous music out of the mixer before the new music replaces
        // it.
        Close();
        const std::string native = MediaFilePath(path);
        if (native.empty()) return false;
        m_Music = platform::audio::OggMusic::Open(native, nullptr);
        if (!m_Music) return false;
        EnsureSoundOutput();
        // Applies a loop count that SetLoop stored while no music was open.
        m_Music->SetLoopCount(m_Loop);
        platform::audio::MainMixer().Add(m_Music);
        return true;
    }
    void Play() override {
        if (m_Music) m_Music->Play();
    }
    void Stop() override {
        if (m_Music) m_Music->Stop();
    }
    void Close() override {
        if (!m_Music) return;
        platform::audio::MainMixer().Remove(m_Music.get());
        m_Music.reset();
    }
    void SetLoop(int32_t count) override {
        m_Loop = count;
        if (m_Music) m_Music->SetLoopCount(count);
    }
    void Release() override {
        Close();
        // The destructor is private, so Release is the only way to destroy the object, and it must
        // be the last call made on it.
        delete this;
    }

private:
    ~cOggVox() override = default;

    std::shared_ptr<platform::audio::OggMusic> m_Music;
    int32_t m_Loop = 0;
};

}  // namespace

cVox* CreateOggVox() { return new cOggVox; }
