#pragma once
// The animation tabs of the database window: the basic animation sets (tab
// 0, each with its four animations "立ち", "立ち移動", "飛行", "飛行移動") and
// the free animations (tab 1), and the pattern editor both open. Each tab
// previews its animation in a 32 x 32 picture: the shared preview sequence
// of the editor context (one step per pattern, shown for its display time
// x 6 idle ticks, then back to the first step) is rebuilt after every
// command and advanced by the database window's idle tick.
//
// The sample an animation is previewed with (graphic kind, number and start
// frame) adapts its controls to its kind: kind 4, the chara-specific
// bitmaps, has no picker and its numbers run over that table.
#include <cstdint>

#include "editor/database/database_page.h"
#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "model/database_anime.h"

namespace animectl {
constexpr uint16_t kSampleKind = 1254;    // combo "サンプル"
constexpr uint16_t kSampleNo = 1036;
constexpr uint16_t kSampleNoSpin = 1037;
constexpr uint16_t kSampleStart = 1038;   // "コマ（開始位置）"
constexpr uint16_t kSampleStartSpin = 1039;
constexpr uint16_t kPick = 1446;          // "一覧"
constexpr uint16_t kPreview = 1070;
// The set tab.
constexpr uint16_t kFlyShift = 1201, kFlyShiftSpin = 1202;
constexpr uint16_t kInvincibleShift = 1199, kInvincibleShiftSpin = 1200;
constexpr uint16_t kBlockShift = 1263, kBlockShiftSpin = 1264;
constexpr uint16_t kAnimeList = 1160;     // the set's four animations
constexpr uint16_t kEditAnime = 1067;     // "編集"
// The animation tab.
constexpr uint16_t kEditPatterns = 1226;  // "パターンの編集"
// The pattern editor.
constexpr uint16_t kPatternList = 1206;
constexpr uint16_t kPatternFrame = 1202, kPatternFrameSpin = 1203;
constexpr uint16_t kPatternTime = 1204, kPatternTimeSpin = 1205;
constexpr uint16_t kPatternRunCommand = 1201;  // "コマンドを実行する"
constexpr uint16_t kPatternInsert = 1066;
constexpr uint16_t kPatternDelete = 1067;
}  // namespace animectl

// The shared preview plays this animation: one step per pattern (its frame,
// display time x 6 ticks), then back to the first step.
void BuildAnimSequence(const cEdAnime& anime);

// The sample controls of both tabs (kind combo, number, start frame,
// "一覧") and the preview picture, bound to the three sample fields given.
class cAnimeSampleCtrls {
public:
    void Bind(int8_t* kind, int16_t* number, int16_t* start);
    void Attach(cDialog& page);
    // The kind shown decides the ranges, which edits are enabled and
    // whether "一覧" is offered.
    void ApplyKind();
    // Notes when the stored sample (null: no entry) differs from what the edits show.
    void NoteDifference(const cEdAnime* stored);
    // The idle step: once a difference was noted, the stored number and
    // start frame where the edits show others.
    void Resync(const cEdAnime* stored);
    // "一覧": the picker of the kind shown; a picked cell into the number edit.
    void Pick(cDialog& page, cCtrl* button);
    // The preview with the kind and number shown, at the start frame shown plus the offset.
    void DrawPreview(int frameOffset);

    int ShownKind() const;
    int ShownNumber();
    int ShownStart();

private:
    cCtrlEntry<cCtrlCombo<int8_t>> m_Kind;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int16_t>>> m_Values;  // number, start frame
    cCtrlEntry<cCtrlPicture> m_Preview;
    bool m_bResync = false;
};

// What the pattern editor asks of the tab that opens it.
class cAnimePatternHost {
public:
    virtual ~cAnimePatternHost() = default;
    // The animation whose patterns the editor edits.
    virtual cEdAnime* AnimeBeingEdited() = 0;
    // The set tab's animations run no commands: "コマンドを実行する" is disabled there.
    virtual bool OffersRunCommand() const = 0;
    // The editor's preview shows the sample as the tab's controls show it
    // (a number the kind's range lifted included), at this frame (the start
    // frame, with the set's flying offset on its flying animations) plus the
    // pattern's.
    struct cPreviewSample {
        int kind = 0;
        int number = 0;
        int frame = 0;
    };
    virtual cPreviewSample PatternPreviewSample() = 0;
};

class cAnimeSetPage : public cDatabasePage<cEdAnimeSet>, public cAnimePatternHost {
public:
    cAnimeSetPage(cWindow* owner, cWindowManager* manager);

    void OnPaint() override;
    // The idle step: shows the stored sample again where a kind's ranges clipped it.
    void Update() override;
    void PreviewStep(int step) override;
    // Adapts the sample controls to the kind shown and redraws the preview.
    void ApplySampleKind();

    cEdAnime* AnimeBeingEdited() override { return m_pAnimeEdited; }
    bool OffersRunCommand() const override { return false; }
    cPreviewSample PatternPreviewSample() override;

    cCtrlList<cEdAnime>& AnimeList() { return m_AnimeList.m_Ctrl; }
    cAnimeSampleCtrls& Sample() { return m_Sample; }

protected:
    void AttachPageCtrls() override;
    void InitPage() override;
    bool OnPageCommand(int id, int code) override;
    void SyncControls() override { ApplySampleKind(); }
    void SyncAtInit() override {}
    void AfterStore() override;
    void LoadPageFields() override;
    void StorePageFields() override;

private:
    void EditAnime();
    // Animation 0 of the current entry, null when there is none.
    const cEdAnime* StoredSample() const;
    // The shown frame: start frame, the flying offset on rows 2 and 3, the sequence's step.
    void DrawPreview(int step);
    int FlyOffset();

    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Shifts;  // flying, invincible, blocking
    cCtrlEntry<cCtrlList<cEdAnime>> m_AnimeList;
    cAnimeSampleCtrls m_Sample;
    // The sample of animation 0 as the controls show it.
    int8_t m_nSampleKind = 0;
    int16_t m_nSampleNo = 0;
    int16_t m_nSampleStart = 0;
    cEdAnime* m_pAnimeEdited = nullptr;
    class cAnimePatternDlg* m_pPatternDlg = nullptr;
};

class cAnimePage : public cDatabasePage<cEdAnime>, public cAnimePatternHost {
public:
    cAnimePage(cWindow* owner, cWindowManager* manager);

    void Update() override;
    void PreviewStep(int step) override;
    void ApplySampleKind();

    cEdAnime* AnimeBeingEdited() override { return &m_Edit; }
    bool OffersRunCommand() const override { return true; }
    cPreviewSample PatternPreviewSample() override;

    cAnimeSampleCtrls& Sample() { return m_Sample; }

protected:
    void AttachPageCtrls() override;
    void InitPage() override { ApplySampleKind(); }
    bool OnPageCommand(int id, int code) override;
    void SyncControls() override { ApplySampleKind(); }
    void SyncAtInit() override {}
    void AfterStore() override;

private:
    void EditPatterns();
    const cEdAnime* StoredSample() const;

    cAnimeSampleCtrls m_Sample;
};

// "アニメパターン": the patterns of one animation (1 to 99), edited in a
// working copy that OK writes back and Cancel or the close box drop.
class cAnimePatternDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 221;

    // The parent is the tab that opens it (a cAnimePatternHost); the owner,
    // the list row or button it opens over.
    cAnimePatternDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager, cCtrl* owner,
                     int value);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override { DrawPreview(); }

    const cSafeVector<cEdAnimePattern>& Working() const { return m_Working; }

private:
    void DrawPreview();

    cAnimePatternHost* m_pHost = nullptr;
    cEdAnime* m_pAnime = nullptr;
    cSafeVector<cEdAnimePattern> m_Working;
    cEdAnimePattern m_Edit;
    cCtrlEntry<cCtrlList<cEdAnimePattern>> m_List;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;  // frame, display time
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cCtrlEntry<cCtrlPicture> m_Preview;
};

// The row of a pattern: "実行 %d-%d" when it runs the command, else "%d-%d" (frame, display time).
void AnimePatternRowText(std::string& out, int index, const cEdAnimePattern* pattern);
