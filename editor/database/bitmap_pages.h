#pragma once
// The tabs whose entries name a bitmap: the chara-specific bitmaps (tab 2,
// with their giant sizes; Apply rebuilds the Editor's images of them), the
// effects (tab 4, with their frame lists, each frame edited in its own
// dialog) and the pictures (tab 7). Each is the file variant of the page
// pattern ("参照", "ファイル名と同じ"); the bitmaps themselves are not shown.
#include <cstdint>

#include "editor/database/database_page.h"
#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "model/database_effect.h"
#include "model/database_media.h"
#include "model/database_sword.h"

namespace bmpctl {
constexpr uint16_t kGiant = 14391;       // "巨大キャラ"
constexpr uint16_t kGiantScale = 1266;   // "×4" .. "×100"
constexpr uint16_t kCellWidth = 11210, kCellWidthSpin = 11212;
constexpr uint16_t kCellHeight = 11211, kCellHeightSpin = 11166;
constexpr uint16_t kAllowGiant = 1225;   // "巨大化を許可"
constexpr uint16_t kFrameList = 1206;
constexpr uint16_t kFrameInsert = 1227;  // "挿入"
constexpr uint16_t kFrameEdit = 1228;    // "編集"
constexpr uint16_t kFrameDelete = 1229;  // "削除"
// The frame dialog.
constexpr uint16_t kFrameNo = 1202, kFrameNoSpin = 1203;
constexpr uint16_t kFrameTime = 1204, kFrameTimeSpin = 1205;
}  // namespace bmpctl

class cBmpCharaExcPage : public cDatabasePage<cEdBmpCharaExc> {
public:
    cBmpCharaExcPage(cWindow* owner, cWindowManager* manager);

    // The table, then the Editor's images of the chara-specific bitmaps
    // rebuilt from it (even when the tab was never shown). A bitmap that
    // cannot be read shows its message and "キャラの専用bmpの生成に失敗しました！";
    // the sheet goes on saving.
    void CommitTable() override;

protected:
    void AttachPageCtrls() override;
    // The name follows the file; the giant size is offered only for a giant.
    void SyncControls() override;

private:
    cCtrlEntry<cCtrlCombo<int32_t>> m_Scale;
};

class cEffectFrameDlg;

class cEffectPage : public cDatabasePage<cEdEffect> {
public:
    cEffectPage(cWindow* owner, cWindowManager* manager);

    // The frames of the edit buffer itself: a change reaches the working
    // copy only as the edit buffer is copied into the current entry.
    cCtrlList<cEdEffectFrame>& FrameList() { return m_Frames.m_Ctrl; }

protected:
    void AttachPageCtrls() override;
    void InitPage() override;
    // The name follows the file from the first command on.
    void SyncAtInit() override {}
    bool OnPageCommand(int id, int code) override;

private:
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Sizes;  // cell width and height
    cCtrlEntry<cCtrlList<cEdEffectFrame>> m_Frames;
    cEffectFrameDlg* m_pFrameDlg = nullptr;
};

// "アニメ": one frame of the effect tab's current frame row, edited in
// place: OK stores it, Cancel and the close box leave it.
class cEffectFrameDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 236;

    // The parent is the effect tab; its frame list's current row is edited.
    cEffectFrameDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager, cCtrl* owner,
                    int value);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    cEdEffectFrame m_NoFrame;  // stands in when the tab has no current frame
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
};

class cPicturePage : public cDatabasePage<cEdPicture> {
public:
    cPicturePage(cWindow* owner, cWindowManager* manager);
};

// The row of an effect frame: "%d-%d" (frame, display time).
void EffectFrameRowText(std::string& out, int index, const cEdEffectFrame* frame);
