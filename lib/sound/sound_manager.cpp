/*
 * Chooses and plays background music per slot, trying the Ogg player first and a MIDI player as
 * the fallback, as each slot's kind allows. SetBgm writes a file name into the caller's name
 * tables and sets the slot's kind. PlayBgm later reads those tables and the kind, and records in
 * m_ChannelState which player is sounding on the channel. Init must come first; before it, or
 * after Release, the play and set calls return early. A fresh MIDI player is made for every MIDI
 * piece, and the previous ones are destroyed.
 */
#include "lib/sound/sound_manager.h"

#include <mutex>

#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_output.h"

namespace {
// A bad index is reported through the checked container.
bool CheckedIndex(const cSafeVector<int>& table, int index) {
    if (table.InRange(index)) return true;
    table.At(index);
    return false;
}
}  // namespace

cSoundManager::cSoundManager() = default;

cSoundManager::~cSoundManager() { Release(); }

bool cSoundManager::Init(int channels, std::string* oggTable, std::string* midiTable, int slots) {
    // Players from an earlier Init are destroyed first, even when this Init then fails.
    DestroyMidiPlayers();
    if (!m_Vox.Init()) {
        ErrorBox("oggの初期化に失敗！");
        ErrorLog("m_Vox.Init失敗！");
        m_bInitFailed = true;
        return false;
    }
    m_bInit = true;
    m_bInitFailed = false;
    EnsureSoundOutput();  // the device opens with the music player, not at the first piece
    SetChannels(channels);
    m_pOggTable = oggTable;
    m_pMidiTable = midiTable;
    // The name tables are indexed by any slot valid for m_Kind, so each table needs at least slots
    // entries.
    m_Kind.assign(slots < 0 ? 0 : slots, kOggThenMidi);
    return true;
}

bool cSoundManager::SetChannels(int count) {
    if (count < 0) count = 0;
    m_Midi.resize(count);
    m_Vox.CreateChannels(count);
    m_ChannelState.assign(count, kSilent);
    return true;
}

bool cSoundManager::SetBgm(int slot, const std::string& fileName) {
    if (!m_bInit) return true;
    if (!CheckedIndex(m_Kind, slot)) return false;
    std::string* ogg = m_pOggTable ? &m_pOggTable[slot] : nullptr;
    std::string* midi = m_pMidiTable ? &m_pMidiTable[slot] : nullptr;
    std::string extension;
    if (!GetExtension(extension, fileName)) {
        if (ogg) ogg->clear();
        if (midi) midi->clear();
        m_Kind[slot] = kOggThenMidi;
        return false;
    }
    if (extension == "mid" || extension == "MID") {
        if (midi) ReplaceExtension(*midi, fileName, "mid");
        m_Kind[slot] = kMidiOnly;
        return true;
    }
    if (extension == "ogg" || extension == "OGG") {
        if (ogg) *ogg = fileName;
        m_Kind[slot] = kOggOnly;
        return true;
    }
    // An unknown extension goes into both tables and keeps the Ogg-then-MIDI order, yet the call
    // still returns false.
    if (ogg) *ogg = fileName;
    if (midi) *midi = fileName;
    m_Kind[slot] = kOggThenMidi;
    return false;
}

bool cSoundManager::PlayBgm(int channel, int slot, int loop, int pauseOthers, int force) {
    // Off after Release (music switched off) is silence by choice; off because
    // Init found no Ogg component is a failure to play.
    if (!m_bInit) return !m_bInitFailed;
    // Asking again for the current slot does nothing unless force is set; PlayFailed resets the
    // slot to -1, so a failed piece is tried again.
    if (slot == m_nCurrentSlot && force == 0) return true;
    if (!CheckedIndex(m_Kind, slot) || !CheckedIndex(m_ChannelState, channel)) return false;
    m_nCurrentSlot = slot;
    const std::string ogg = m_pOggTable ? m_pOggTable[slot] : std::string();
    const std::string midi = m_pMidiTable ? m_pMidiTable[slot] : std::string();
    const int kind = m_Kind[slot];
    // pauseOthers counts only where MIDI is the fallback; Ogg-only music stops
    // and rewinds every MIDI player.
    const int midiStopMode = kind == kOggThenMidi ? pauseOthers : 0;
    if (kind != kMidiOnly && PlayOggBgm(channel, ogg, loop, midiStopMode)) return true;
    if (kind != kOggOnly && PlayMidiBgm(channel, midi, loop)) return true;
    return PlayFailed(channel);
}

bool cSoundManager::PlayOggBgm(int channel, const std::string& file, int loop, int midiStopMode) {
    if (!m_Vox.Play(channel, file, loop)) return false;
    m_ChannelState[channel] = kOggPlaying;
    StopAllMidi(midiStopMode);
    return true;
}

bool cSoundManager::PlayMidiBgm(int channel, const std::string& file, int loop) {
    if (!PlayMidi(channel, file, loop)) return false;
    m_ChannelState[channel] = kMidiPlaying;
    m_Vox.Stop();
    return true;
}

bool cSoundManager::PlayFailed(int channel) {
    m_ChannelState[channel] = kSilent;
    m_nCurrentSlot = -1;
    m_Vox.Stop();
    StopAllMidi(0);
    return false;
}

void cSoundManager::StopBgm() {
    if (!m_bInit) return;
    StopAllMidi(0);
    m_Vox.Stop();
}

void cSoundManager::DestroyMidiPlayers() {
    for (auto& player : m_Midi) player.reset();
}

void cSoundManager::Release() {
    m_bInitFailed = false;
    // The failure flag clears even when not initialised, so after Release PlayBgm reports silence
    // as success.
    if (!m_bInit) return;
    m_Vox.Release();
    m_Midi.clear();
    m_ChannelState.clear();
    m_bInit = false;
}

bool cSoundManager::PlayMidi(int channel, const std::string& path, int loop) {
    StopAllMidi(1);
    DestroyMidiPlayers();
    if (channel < 0 || channel >= static_cast<int>(m_Midi.size())) return false;
    std::string extension;
    if (!GetExtension(extension, path) || extension != "mid") return false;
    m_Midi[channel] = std::make_unique<cMidiStream>(path, m_MidiPlayback);
    // A refused file still occupies the channel's player entry, with no sequencer behind it.
    if (!m_Midi[channel]->HasImage()) return false;  // the player stays, silent
    m_Midi[channel]->Play(loop);
    return true;
}

void cSoundManager::StopAllMidi(int mode) {
    for (auto& player : m_Midi)
        if (player) player->Stop(mode);
}

int cSoundManager::Kind(int slot) const { return m_Kind.InRange(slot) ? m_Kind[slot] : -1; }

int cSoundManager::ChannelState(int channel) const {
    return m_ChannelState.InRange(channel) ? m_ChannelState[channel] : -1;
}

cMidiStream* cSoundManager::MidiPlayer(int channel) {
    return channel >= 0 && channel < static_cast<int>(m_Midi.size()) ? m_Midi[channel].get() : nullptr;
}

namespace {
std::mutex g_DirectSoundMutex;
std::function<void()> g_DirectSoundRelease;
}  // namespace

void SetDirectSoundRelease(std::function<void()> release) {
    std::lock_guard<std::mutex> lock(g_DirectSoundMutex);
    g_DirectSoundRelease = std::move(release);
}

void DS_Release() {
    std::function<void()> release;
    {
        std::lock_guard<std::mutex> lock(g_DirectSoundMutex);
        // The callback is taken out under the lock and called outside it, so it runs once per
        // SetDirectSoundRelease and may set a new callback without deadlocking.
        release.swap(g_DirectSoundRelease);
    }
    if (release) release();
}
