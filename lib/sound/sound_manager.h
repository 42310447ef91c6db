#pragma once
// The background music of both programs. A piece is known by slot number;
// each slot has an Ogg file name, a MIDI file name (in the caller's tables,
// which the manager writes into) and a kind saying which of the two to try.
// Ogg music plays through the Ogg player, MIDI music through one cMidiStream;
// at most one MIDI player exists at a time. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/safe_container.h"
#include "lib/sound/midi_sequencer.h"
#include "lib/sound/vox_player.h"

class cMidiStream;

class cSoundManager {
public:
    enum eKind { kOggThenMidi = 0, kOggOnly = 1, kMidiOnly = 2 };
    enum eChannelState { kSilent = 0, kOggPlaying = 1, kMidiPlaying = 2 };

    cSoundManager();
    ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    // oggTable and midiTable hold one file name per slot and must outlive the
    // manager's use of them. False (after the box "oggの初期化に失敗！") when
    // there is no Ogg component; the manager then stays off.
    bool Init(int channels, std::string* oggTable, std::string* midiTable, int slots);
    bool SetChannels(int count);
    // By the name's extension: "mid"/"MID" makes a MIDI slot, "ogg"/"OGG" an
    // Ogg slot (true); another extension sets both names (false); no
    // extension empties both (false).
    bool SetBgm(int slot, const std::string& fileName);
    // True when something plays. pauseOthers: a non-zero value pauses MIDI
    // players when Ogg music takes over, 0 stops and rewinds them.
    bool PlayBgm(int channel, int slot, int loop, int pauseOthers, int force);
    void StopBgm();
    void Release();

    bool PlayMidi(int channel, const std::string& path, int loop);
    // 0 stops and rewinds every MIDI player, any other value pauses them.
    void StopAllMidi(int mode);

    bool IsInitialised() const { return m_bInit; }
    int CurrentSlot() const { return m_nCurrentSlot; }
    int Kind(int slot) const;
    int ChannelState(int channel) const;
    cVoxPlayer& Vox() { return m_Vox; }
    // The channel's MIDI player, or null.
    cMidiStream* MidiPlayer(int channel);
    // How MIDI players made from now on play (tests give a clock and an output).
    void SetMidiPlayback(const sMidiPlayback& playback) { m_MidiPlayback = playback; }

private:
    bool PlayOggBgm(int channel, const std::string& file, int loop, int midiStopMode);
    bool PlayMidiBgm(int channel, const std::string& file, int loop);
    bool PlayFailed(int channel);
    void DestroyMidiPlayers();

    bool m_bInit = false;
    // Init failed for want of an Ogg component: PlayBgm reports the silence.
    bool m_bInitFailed = false;
    cVoxPlayer m_Vox;
    std::string* m_pOggTable = nullptr;
    std::string* m_pMidiTable = nullptr;
    std::vector<std::unique_ptr<cMidiStream>> m_Midi;  // one per channel, null until it plays MIDI
    int m_nCurrentSlot = -1;
    cSafeVector<int> m_Kind;
    cSafeVector<int> m_ChannelState;
    sMidiPlayback m_MidiPlayback;
};

// Both programs call this at shutdown. The Game's sound-effect layer registers
// how its sound buffers and device are released when it starts; without that
// (always in the Editor) nothing happens.
void SetDirectSoundRelease(std::function<void()> release);
void DS_Release();
