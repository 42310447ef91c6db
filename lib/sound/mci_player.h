#pragma once
// The Editor's player of short wave and MIDI files, one device per slot: the
// stand-in for the media control interface's "waveaudio" (a voice of the
// program's mixer) and "sequencer" (a MIDI sequencer on the synthesiser)
// devices. Played with notify, a MIDI file that reaches its end sends
// win::MM_MCINOTIFY with win::MCI_NOTIFY_SUCCESSFUL to its owner window,
// through the notify handler on the main thread. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/sound/midi_sequencer.h"
#include "lib/win_types.h"

// One open device.
class cMciDevice {
public:
    virtual ~cMciDevice() = default;
    // Plays from fromMillis, or with resume from where it stands. onEnd (may
    // be empty) runs on the device's own thread when playing reaches the end.
    virtual void Play(bool resume, int fromMillis, std::function<void()> onEnd) = 0;
    virtual void Stop() = 0;  // keeps the position
    virtual void SeekToStart() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
    virtual int64_t PositionMillis() const = 0;
    // The MIDI sequencer of a "sequencer" device (tests drive it), else null.
    virtual cMidiSequencer* Sequencer() { return nullptr; }
};

class cMciPlayer {
public:
    // Receives the notices, on the main thread: owner, notice code, device id.
    using NotifyHandler = std::function<void(win::HWND owner, uint32_t code, uint32_t deviceId)>;

    cMciPlayer();
    ~cMciPlayer();
    cMciPlayer(const cMciPlayer&) = delete;
    cMciPlayer& operator=(const cMciPlayer&) = delete;

    // Closes everything, then opens one device of the type per file name; a
    // slot whose device does not open stays empty. True.
    bool Open(const std::string& type, const std::vector<std::string>& fileNames);
    bool ChangeSound(int slot, const std::string& type, const std::string& file);
    void Play(win::HWND owner, int slot, int notify, int resume, int from);
    // 0 stops and seeks to the start, any other value pauses.
    void Stop(int pause);
    void CloseAll();
    // By the extension: "mid"/"MID" plays through the sequencer with notify
    // (the name in file becomes "...mid"), "wav"/"WAV" through waveaudio
    // without; anything else, or a file that does not open, gives false.
    bool PlayFile(win::HWND owner, int slot, std::string& file, int from);
    // Closes everything; afterwards every operation does nothing and succeeds.
    void Disable();

    void SetNotifyHandler(NotifyHandler handler);
    // How sequencer devices opened from now on play (tests).
    void SetMidiPlayback(const sMidiPlayback& playback) { m_MidiPlayback = playback; }

    bool IsEnabled() const { return m_bEnabled; }
    int SlotCount() const { return static_cast<int>(m_Slots.size()); }
    int PlayingSlot() const { return m_nPlaying; }
    // The slot's open device, or null.
    cMciDevice* Device(int slot);
    const std::string& SlotType(int slot) const;
    const std::string& SlotFile(int slot) const;

private:
    struct sSlot {
        std::string type;
        std::string file;
        std::unique_ptr<cMciDevice> device;
    };
    struct sNoticeTarget;

    bool OpenSlot(sSlot& slot);
    std::function<void()> EndNotice(win::HWND owner, int slot);

    bool m_bEnabled = true;
    std::vector<sSlot> m_Slots;
    int m_nPlaying = -1;
    sMidiPlayback m_MidiPlayback;
    std::shared_ptr<sNoticeTarget> m_NoticeTarget;
};
