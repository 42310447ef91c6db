/*
 * Provides two database pages, one for sound effects and one for music, each the file-name variant
 * of cDatabasePage with an added play button. On a play click with a nonempty path, the sound page
 * plays the file through the editor's preview player. The music page instead loads the path into
 * slot 0 of the sound manager and plays it on channel 0. A failed load shows an error box on
 * either page.
 */
#include "editor/database/sound_pages.h"

#include "editor/database/database_pages.h"
#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "lib/sound/sound_manager.h"

namespace {

const cFileChoice kWaveChoice = {"wave", "効果音の選択", "WaveFile ( *.wav )|*.wav|", "wav"};
// Either kind of music may be chosen, so no extension is added to a typed name.
const cFileChoice kMusicChoice = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )|*.mid;*.ogg|", ""};

// The music page always loads into this one slot, so each play replaces the piece loaded before.
constexpr int kMusicSlot = 0;
constexpr int kMusicChannel = 0;

// Only a click on the play button counts; every other command, like an empty path, returns true
// untouched.
bool IsPlay(int id, int code) { return id == dbctl::kPlay && code == kNotifyClick; }

}  // namespace

cSoundPage::cSoundPage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::Sound), EditorContext().Database().m_vSound,
                    owner, manager) {
    UseFileVariant(kWaveChoice);
    AddRows({{kCtrlButton, dbctl::kPlay, "再生", 0, 0, 0, 0, 0, 0}});
}

bool cSoundPage::OnPageCommand(int id, int code) {
    if (!IsPlay(id, code) || m_Edit.m_strPath.empty()) return true;
    if (!EditorContext().PlayPreviewSound(m_hWnd, m_Edit.m_strPath)) ErrorBoxF("読み込み失敗！");
    return true;
}

cBgmPage::cBgmPage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::Bgm), EditorContext().Database().m_vBgm, owner,
                    manager) {
    UseFileVariant(kMusicChoice);
    AddRows({{kCtrlButton, dbctl::kPlay, "再生", 0, 0, 0, 0, 0, 0}});
}

bool cBgmPage::OnPageCommand(int id, int code) {
    if (!IsPlay(id, code) || m_Edit.m_strPath.empty()) return true;
    cSoundManager& music = EditorContext().SoundManager();
    music.SetBgm(kMusicSlot, m_Edit.m_strPath);
    // Looping, and restarted when the same piece already plays.
    if (music.PlayBgm(kMusicChannel, kMusicSlot, 1, 0, 1)) return true;
    ErrorBoxF("読み込み失敗！");
    // Unlike the sound page, a failed play returns false.
    return false;
}
