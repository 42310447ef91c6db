/*
 * Keeps one component player object per channel, plays Ogg files on them and remembers which
 * channel plays. Init copies the process-wide entry point, CreateChannels builds the objects with
 * it, and Play and Stop drive them. Release drops the objects and the entry point, so Init must
 * run again before new channels can be made.
 */
#include "lib/sound/vox_player.h"

#include <atomic>

#include "lib/message_box.h"
#include "lib/sound/sound_output.h"

namespace {
// Read only by Init, so a replacement reaches each player at its next Init, not its current
// objects.
std::atomic<CreateVoxFunction> g_VoxComponent{&CreateOggVox};
}

void SetVoxComponent(CreateVoxFunction create) { g_VoxComponent = create; }

cVoxPlayer::~cVoxPlayer() { Release(); }

bool cVoxPlayer::Init() {
    m_Create = g_VoxComponent.load();
    return m_Create != nullptr;
}

void cVoxPlayer::ReleasePlayers() {
    for (cVox* player : m_Players)
        if (player) player->Release();
    m_Players.clear();
    m_nPlaying = -1;
}

bool cVoxPlayer::CreateChannels(int count) {
    ReleasePlayers();  // an old object left playing could never be stopped again
    // Without an entry point, asking for zero channels still succeeds and leaves no objects.
    if (!m_Create) return count <= 0;
    for (int i = 0; i < count; ++i) {
        cVox* player = m_Create();
        if (!player) {
            OutOfMemory();
            return false;
        }
        m_Players.push_back(player);
    }
    return true;
}

bool cVoxPlayer::Play(int channel, const std::string& path, int loop) {
    if (MediaFilePath(path).empty()) return false;
    if (channel < 0 || channel >= ChannelCount()) return false;
    // Stopping first keeps at most one channel sounding; m_nPlaying is set only after a successful
    // Open.
    Stop();
    cVox* player = m_Players[channel];
    player->Close();
    if (!player->Open(path)) return false;
    player->SetLoop(loop ? kEndless : 0);
    player->Play();
    m_nPlaying = channel;
    return true;
}

void cVoxPlayer::Stop() {
    if (m_nPlaying < 0) return;
    if (m_nPlaying < ChannelCount()) m_Players[m_nPlaying]->Stop();
    m_nPlaying = -1;
}

void cVoxPlayer::Release() {
    ReleasePlayers();
    m_Create = nullptr;
}
