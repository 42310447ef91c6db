#pragma once
// Command kinds 31 "ピクチャーの表示" (dialog 233), 32 "画面の色を変更" (238)
// and 33 "背景の変更" (240), also item kinds 16 to 18, with their one-line
// descriptions. None shows the command's time (1113 edits a parameter
// here): a new command runs in parallel with time 0; a paused picture (233)
// does not.
#include <functional>
#include <string>

#include "editor/flow/effect_commands.h"

namespace picturectl {
constexpr uint16_t kPicture = 1234;  // parameter 0: 0 erases
constexpr uint16_t kUseId = 1460;    // parameter 12: "ピクチャーID"
constexpr uint16_t kId = 1461;       // parameter 13
constexpr uint16_t kIdSpin = 1462;
constexpr uint16_t kFollowScreen = 1456;  // parameter 11
constexpr uint16_t kInFront = 1181;       // parameter 6: "キャラより手前に表示"
constexpr uint16_t kTimeMode = 1233;      // parameter 8
constexpr uint16_t kTime = 1113;          // parameter 9, tenths of a second
constexpr uint16_t kTimeSpin = 1114;
constexpr uint16_t kPause = 1231;  // parameter 10: "一時停止"
// Display time modes.
constexpr int kUntilKey = 0;
constexpr int kUntilStageEnd = 1;
constexpr int kForTime = 2;
}  // namespace picturectl

namespace colorctl {
constexpr uint16_t kRed = 1245;  // parameters 0 to 2: the sliders, their values in 1242 to 1244
constexpr uint16_t kGreen = 1246;
constexpr uint16_t kBlue = 1247;
constexpr uint16_t kRedShown = 1242;
constexpr uint16_t kGreenShown = 1243;
constexpr uint16_t kBlueShown = 1244;
constexpr uint16_t kStrength = 1251;  // parameter 3, percent, shown in 1250
constexpr uint16_t kStrengthShown = 1250;
constexpr uint16_t kPreview = 1249;  // 32 x 32
constexpr uint16_t kRestore = 1241;  // parameter 4: "元の色に戻す"
constexpr uint16_t kTime = 1113;     // parameter 5: the change time, tenths of a second
constexpr uint16_t kTimeSpin = 1114;
constexpr uint16_t kFlash = 1248;  // parameter 6: "瞬間表示"
constexpr uint16_t kFlashCount = 1208;  // parameter 7
constexpr uint16_t kFlashCountSpin = 1209;
}  // namespace colorctl

namespace backgroundctl {
constexpr uint16_t kNumber = 1259;  // parameter 0: 1..8
constexpr uint16_t kNumberSpin = 1260;
constexpr uint16_t kAction = 1261;  // parameter 1
}  // namespace backgroundctl

class cCmdShowPictureDlg : public cScreenPlacementDlg {
public:
    static constexpr uint16_t kDialogId = 233;
    // A new one: picture 1 in front of the characters at 100 %, time 10.
    explicit cCmdShowPictureDlg(const cCommandDlgArgs& args);
    // Erasing disables the display controls; the time mode decides the
    // follow, time and pause controls (and the pause's mark); the ID edit
    // follows "ピクチャーID".
    void UpdateControlStates() override;

protected:
    // Stores (disabled boxes keep the marks the states gave them), then the
    // command runs in parallel unless it pauses.
    void StoreControls() override;

private:
    void UpdateTimeModeStates();
    cTextList m_Names;
};

// A picture that redraws the colour preview whenever a slider of the dialog moves.
class cColorPreview : public cCtrlPicture {
public:
    std::function<void()> onSliderMove;
    int OnScroll(int code, int position, win::HWND bar) override;
};

class cCmdChangeScreenColorDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 238;
    explicit cCmdChangeScreenColorDlg(const cCommandDlgArgs& args);

    void OnInitDialog() override;
    void OnPaint() override;
    // "元の色に戻す" turns the sliders and the flash off (clearing its mark);
    // the flash count follows "瞬間表示".
    void UpdateControlStates() override;

    // Fills the picture with the colour of the R, G and B sliders as they stand.
    void DrawColorPreview(uint16_t pictureId);
    const cImage& Preview() { return m_Preview.m_Ctrl.m_Canvas; }

private:
    void BindSlider(uint16_t id, int32_t* field, int max, int page, uint16_t shownId);
    int SliderPosition(uint16_t id);
    cCtrlEntry<cColorPreview> m_Preview;
};

class cCmdChangeBackgroundDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 240;
    // A new one shows background 1.
    explicit cCmdChangeBackgroundDlg(const cCommandDlgArgs& args);
};

// Erasing: "P-0", " ピクチャーの消去". Otherwise the time by the mode ("?",
// "P-∞" or the display time, none for a mode outside the list) and the name.
void DescribeCmdShowPicture(std::string& text, const cEdCommand& command);
// The change time, times the flash count when flashing, written whole; then
// " 元に戻す" or the colour, strength and flashes.
void DescribeCmdChangeScreenColor(std::string& text, const cEdCommand& command);
// The head with time 0, then " %d番 を %s".
void DescribeCmdChangeBackground(std::string& text, const cEdCommand& command);
