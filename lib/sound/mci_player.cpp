/*
 * Keeps a vector of slots, each a device type, a file name and possibly an open device, and tracks
 * one playing slot in m_nPlaying. Open and ChangeSound build devices through OpenMciDevice. Play
 * stops whatever is playing before it starts a slot, and Stop either rewinds or pauses that slot.
 * End notices raised on a device thread are posted to the main thread and reach the handler only
 * while the player's notice target still exists. While disabled, every operation returns at once
 * and the ones that answer report success.
 */
#include "lib/sound/mci_player.h"

#include <mutex>

#include "lib/app_hooks.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/sound/mci_devices.h"

namespace {
// The result code a command on a slot without a device gets.
constexpr unsigned kInvalidDeviceId = 0x101;
}  // namespace

// Where the notices of one player go. Notices hold it weakly, so one that is
// still on its way when the player is destroyed is dropped.
struct cMciPlayer::sNoticeTarget {
    // Guards handler between SetNotifyHandler and the delivery of a notice.
    std::mutex mutex;
    NotifyHandler handler;
};

// Made at construction so every EndNotice can hold a weak reference to it.
cMciPlayer::cMciPlayer() : m_NoticeTarget(std::make_shared<sNoticeTarget>()) {}

cMciPlayer::~cMciPlayer() { CloseAll(); }

void cMciPlayer::SetNotifyHandler(NotifyHandler handler) {
    std::lock_guard<std::mutex> lock(m_NoticeTarget->mutex);
    m_NoticeTarget->handler = std::move(handler);
}

bool cMciPlayer::OpenSlot(sSlot& slot) {
    slot.device = OpenMciDevice(slot.type, slot.file, m_MidiPlayback);
    return slot.device != nullptr;
}

bool cMciPlayer::Open(const std::string& type, const std::vector<std::string>& fileNames) {
    if (!m_bEnabled) return true;
    CloseAll();
    m_Slots.resize(fileNames.size());
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        sSlot& slot = m_Slots[i];
        slot.type = type;
        slot.file = fileNames[i];
        // A failed slot is reset whole, so its type and file are cleared too and SlotType and
        // SlotFile give "" for it.
        if (!OpenSlot(slot)) slot = sSlot();
    }
    m_nPlaying = -1;
    return true;
}

bool cMciPlayer::ChangeSound(int slot, const std::string& type, const std::string& file) {
    if (!m_bEnabled) return true;
    // Stopping with 0 first rewinds the playing device and leaves m_nPlaying at -1 before any slot
    // is replaced.
    Stop(0);
    if (slot < 0 || slot >= SlotCount()) {
        ErrorLogF("ChangeSound失敗！ %s", file.c_str());
        return false;
    }
    // This comparison is exact and case-sensitive, unlike OpenMciDevice: only lowercase
    // "sequencer" closes every other slot's device.
    if (type != "sequencer") {
        m_Slots[slot] = sSlot();
    } else {
        // One synthesiser plays one sequence at a time.
        for (sSlot& s : m_Slots) s.device.reset();
    }
    sSlot& target = m_Slots[slot];
    target.type = type;
    target.file = file;
    // On failure the slot keeps its new type and file but has no device.
    if (!OpenSlot(target)) {
        ErrorLogF("ChangeSound失敗！ %s", file.c_str());
        return false;
    }
    return true;
}

std::function<void()> cMciPlayer::EndNotice(win::HWND owner, int slot) {
    std::weak_ptr<sNoticeTarget> target = m_NoticeTarget;
    // Device ids are the slot plus 1, so slot 0 notifies as id 1.
    const uint32_t deviceId = static_cast<uint32_t>(slot) + 1;
    return [target, owner, deviceId] {
        PostToMainThread([target, owner, deviceId] {
            // Once the player is destroyed the target is gone, and a notice still on its way is
            // dropped here.
            std::shared_ptr<sNoticeTarget> alive = target.lock();
            if (!alive) return;
            NotifyHandler handler;
            {
                std::lock_guard<std::mutex> lock(alive->mutex);
                // The handler is copied under the lock and called outside it, so it may call
                // SetNotifyHandler itself without deadlocking.
                handler = alive->handler;
            }
            if (handler) handler(owner, win::MCI_NOTIFY_SUCCESSFUL, deviceId);
        });
    };
}

void cMciPlayer::Play(win::HWND owner, int slot, int notify, int resume, int from) {
    if (!m_bEnabled) return;
    if (m_nPlaying >= 0) Stop(0);
    if (slot < 0 || slot >= SlotCount()) return;
    // A slot without a device still becomes m_nPlaying, so a later Stop(0) logs a failure with
    // kInvalidDeviceId.
    if (cMciDevice* device = m_Slots[slot].device.get())
        device->Play(resume != 0, resume ? 0 : from, notify ? EndNotice(owner, slot) : std::function<void()>());
    m_nPlaying = slot;
}

void cMciPlayer::Stop(int pause) {
    if (!m_bEnabled || m_nPlaying < 0) return;
    cMciDevice* device = Device(m_nPlaying);
    if (pause == 0) {
        if (device) {
            device->Stop();
            ErrorLogF("Stop成功！ mr = %8x stop =%d", 0u, m_nPlaying);
            device->SeekToStart();
        } else {
            ErrorLogF("Stop失敗！ mr = %8x stop =%d", kInvalidDeviceId, m_nPlaying);
        }
    } else if (device) {
        device->Pause();
    }
    // Either way, nothing counts as playing afterwards.
    m_nPlaying = -1;
}

void cMciPlayer::CloseAll() {
    // Disable calls this before clearing the flag, so its devices are still closed.
    if (!m_bEnabled) return;
    m_Slots.clear();
    m_nPlaying = -1;
}

bool cMciPlayer::PlayFile(win::HWND owner, int slot, std::string& file, int from) {
    if (!m_bEnabled) return true;
    std::string extension;
    if (!GetExtension(extension, file)) return false;
    const char* type = nullptr;
    int notify = 0;
    // Only all-lowercase or all-uppercase extensions are accepted: "Mid" returns false. A MIDI
    // name is rewritten with "mid", as the header states.
    if (extension == "mid" || extension == "MID") {
        std::string renamed;
        ReplaceExtension(renamed, file, "mid");
        file = renamed;
        type = "sequencer";
        // Only MIDI playback asks for an end notice.
        notify = 1;
    } else if (extension == "wav" || extension == "WAV") {
        type = "waveaudio";
    } else {
        return false;
    }
    if (!ChangeSound(slot, type, file)) return false;
    // from reaches the device because resume is 0.
    Play(owner, slot, notify, 0, from);
    return true;
}

void cMciPlayer::Disable() {
    CloseAll();
    m_bEnabled = false;
}

cMciDevice* cMciPlayer::Device(int slot) {
    return slot >= 0 && slot < SlotCount() ? m_Slots[slot].device.get() : nullptr;
}

const std::string& cMciPlayer::SlotType(int slot) const {
    // A static empty string is returned for an out-of-range slot so the reference stays valid.
    static const std::string none;
    return slot >= 0 && slot < SlotCount() ? m_Slots[slot].type : none;
}

const std::string& cMciPlayer::SlotFile(int slot) const {
    static const std::string none;
    return slot >= 0 && slot < SlotCount() ? m_Slots[slot].file : none;
}
