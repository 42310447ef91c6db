#pragma once
// Command kinds 25 "グラフィックの変更" (dialog 232), 26 "基本アニメセットの
// 変更" (230) and 27 "アニメの実行" (227), also item kinds 10 to 12, with
// their one-line descriptions. None shows the time: a new command runs in
// parallel with time 0.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

namespace graphicctl {
constexpr uint16_t kSheet = 1254;   // parameter 0: "ブロック" .. "専用bmp"
constexpr uint16_t kNumber = 1036;  // parameter 1: the cell, or the BmpCharaExc entry
constexpr uint16_t kNumberSpin = 1037;
constexpr uint16_t kPick = 1446;     // "一覧"
constexpr uint16_t kPreview = 1070;  // 32 x 32
constexpr uint16_t kShift = 1038;    // parameter 2: "ズレ"
constexpr uint16_t kShiftSpin = 1039;
constexpr int kSheetChara = 1;
constexpr int kSheetSpecial = 4;  // "専用bmp"
}  // namespace graphicctl

namespace animectl {
constexpr uint16_t kAnimeSet = 1223;  // kind 26, parameter 0
constexpr uint16_t kAnime = 1263;     // kind 27, parameter 0
}  // namespace animectl

class cCmdChangeGraphicDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 232;
    // A new one: "キャラ", cell 1, no shift.
    explicit cCmdChangeGraphicDlg(const cCommandDlgArgs& args);

    void OnInitDialog() override;
    // "一覧" picks the cell for the sheet chosen; the preview follows every command.
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    // By the sheet: the ranges of the number and the shift, the shift and
    // "一覧" enabled or not; then the preview.
    void UpdateControlStates() override;

    // Black, then the character icon of a default record carrying the sheet,
    // number and shift as the controls show them, every display option off.
    void DrawGraphicPreview(uint16_t pictureId);
    const cImage& Preview() { return m_Preview.m_Ctrl.m_Canvas; }

private:
    void PickGraphic();
    // A new range for an edit; its text is shown again within it.
    void SetRangeKeepingText(uint16_t id, int min, int max);

    cCtrlEntry<cCtrlPicture> m_Preview;
};

class cCmdChangeBaseAnimeSetDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 230;
    // Every AnimeSet entry from entry 0, numbered from 001; a new one chooses entry 0.
    explicit cCmdChangeBaseAnimeSetDlg(const cCommandDlgArgs& args);

private:
    cTextList m_Names;
};

class cCmdRunAnimeDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 227;
    // Every Anime entry from entry 1; a new one chooses entry 1.
    explicit cCmdRunAnimeDlg(const cCommandDlgArgs& args);

private:
    cTextList m_Names;
};

// The head with time 0.
void DescribeCmdChangeGraphic(std::string& text, const cEdCommand& command);
// The head with time 0, then " %s" with the animation set's name.
void DescribeCmdChangeBaseAnimeSet(std::string& text, const cEdCommand& command);
// The head with the animation's running time (its pattern times added, the
// sum kept at 9999 at most), then " %s" with its name.
void DescribeCmdRunAnime(std::string& text, const cEdCommand& command);
