#pragma once
// Command kinds 34 "効果音の再生" (dialog 228) and 35 "BGMの再生" (229),
// also item kinds 19 and 20, with their one-line descriptions. Neither
// shows the time: a new command runs in parallel with time 0 and entry 1.
// The author listens to the choice: 228 plays each sound effect chosen, 229
// plays the chosen music with "再生" on the Editor's one music player.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

namespace sectl {
constexpr uint16_t kSound = 1131;            // parameter 0: Sound entries from 1
constexpr uint16_t kOnScreenOnly = 1435;     // the command's "キャラが画面外なら再生しない"
}  // namespace sectl

namespace bgmctl {
constexpr uint16_t kBgm = 11222;  // parameter 0: 0 "BGMの停止"
constexpr uint16_t kPlay = 1309;  // "再生"
constexpr uint16_t kLoop = 1168;  // parameter 1: "ループ再生"
}  // namespace bgmctl

class cCmdPlaySeDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 228;
    explicit cCmdPlaySeDlg(const cCommandDlgArgs& args);
    // A change of the sound list plays the sound chosen.
    void OnCommand(int id, int code) override;

private:
    cTextList m_Names;
};

class cCmdPlayBgmDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 229;
    explicit cCmdPlayBgmDlg(const cCommandDlgArgs& args);
    // "再生" previews the chosen music, looping; OK, Cancel and the close box
    // stop the music before the dialog ends.
    void OnCommand(int id, int code) override;

private:
    void PlayChosenMusic();
    cTextList m_Names;
};

// The head with time 0, then " %s" with the sound effect's name.
void DescribeCmdPlaySe(std::string& text, const cEdCommand& command);
// The head with time 0, then " %s" with the music's name (for 0, the name
// of Bgm entry 0); the loop is not shown.
void DescribeCmdPlayBgm(std::string& text, const cEdCommand& command);
