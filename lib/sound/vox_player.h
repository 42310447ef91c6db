#pragma once
// The Ogg player: one player object per channel, each used only through the
// component's table of operations. The component is ours (libvorbisfile
// behind cVox); it is reached through one entry point, like a library loaded
// by name, so that a program without it behaves as the music settings expect.
#include <cstdint>
#include <string>
#include <vector>

// The table of operations of a player object.
class cVox {
public:
    // True when the file (a Windows-form path from a record) was opened.
    virtual bool Open(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Called before every Open.
    virtual void Close() = 0;
    // 0x7FFFFFFF repeats endlessly, 0 plays once.
    virtual void SetLoop(int32_t count) = 0;
    // The object is gone afterwards.
    virtual void Release() = 0;

protected:
    virtual ~cVox() = default;
};

// The component's entry point: a new player object, or null.
using CreateVoxFunction = cVox* (*)();
cVox* CreateOggVox();
// Replaces the entry point the Ogg players use from their next Init; null
// stands for a program without the component. The default is CreateOggVox.
void SetVoxComponent(CreateVoxFunction create);

class cVoxPlayer {
public:
    static constexpr int32_t kEndless = 0x7FFFFFFF;

    cVoxPlayer() = default;
    ~cVoxPlayer();
    cVoxPlayer(const cVoxPlayer&) = delete;
    cVoxPlayer& operator=(const cVoxPlayer&) = delete;

    // Takes the component's entry point; false when there is none.
    bool Init();
    // One player object per channel; the old ones are released. False (after
    // the out-of-memory box) when the component gives no object.
    bool CreateChannels(int count);
    // Stops the channel now playing, then opens the file on the channel and
    // plays it; false at once for an empty or missing file.
    bool Play(int channel, const std::string& path, int loop);
    void Stop();
    // Releases every object and forgets the component.
    void Release();

    int ChannelCount() const { return static_cast<int>(m_Players.size()); }
    // The channel now playing, -1 for none.
    int PlayingChannel() const { return m_nPlaying; }

private:
    void ReleasePlayers();

    std::vector<cVox*> m_Players;
    int m_nPlaying = -1;
    CreateVoxFunction m_Create = nullptr;
};
