#pragma once
// The chara data sheet "キャラデータ": pages "1" (140, identity and
// appearance), "2" (200, looks), "3" (143, combat and behaviour) and the
// flow page "4" (201), over a placed character, a character of the stage or
// common palette, or the project's default character, on the shared rules of
// the entry sheets (entry_page.h). The four pages keep one record between
// them: each hands its copy to the others whenever it is left (SyncPages),
// and page 1 writes back.
//
// Rules of this sheet on top of the shared ones:
// - "継承しない" clears all 37 inheritance flags (those of pages 2, 3 and
//   the flows too); for a placed character and the default character the
//   control type (1256, 1257) and its box stay disabled.
// - The control-type rule: appearance conditions and clone count (page 1),
//   "ブロック" (page 2), action area, group, score and carried item (page 3)
//   are for computer characters only, unless their box is checked (then
//   the box decides).
// - Pages 2 and 3 have no palette reference: their boxes are usable exactly
//   when the record has one.
#include <cstdint>
#include <vector>

#include "editor/database/entry_page.h"
#include "editor/shell/entry_edit_state.h"
#include "model/chara.h"

namespace charactl {
// Page 1 (140).
constexpr uint16_t kName = 1002;
constexpr uint16_t kOffsetX = 1040;
constexpr uint16_t kOffsetXSpin = 1045;
constexpr uint16_t kStepX = 1046;
constexpr uint16_t kStepXSpin = 1047;
constexpr uint16_t kOffsetY = 1048;
constexpr uint16_t kOffsetYSpin = 1049;
constexpr uint16_t kStepY = 1050;
constexpr uint16_t kLatch = 1051;
constexpr uint16_t kFacesRight = 1052;
constexpr uint16_t kMirrorX = 1053;
constexpr uint16_t kStepYSpin = 1054;
constexpr uint16_t kMirrorY = 1055;
constexpr uint16_t kCondMode = 1255;
constexpr uint16_t kControl = 1256;
constexpr uint16_t kPlayerNo = 1257;
constexpr uint16_t kClones = 1259;
constexpr uint16_t kClonesSpin = 1260;
constexpr uint16_t kFaction = 1261;
constexpr uint16_t kFactionSpin = 1262;
constexpr uint16_t kCharaId = 1263;
constexpr uint16_t kCharaIdSpin = 1264;
// Page 2 (200).
constexpr uint16_t kGraphicNo = 1036;
constexpr uint16_t kGraphicNoSpin = 1037;
constexpr uint16_t kShift = 1038;
constexpr uint16_t kShiftSpin = 1039;
constexpr uint16_t kMarkNoSpin = 1047;
constexpr uint16_t kFixedFacing = 1059;
constexpr uint16_t kScrollSync = 1061;
constexpr uint16_t kDeathEffectMode = 1179;
constexpr uint16_t kStartEffectLoop = 1186;
constexpr uint16_t kGraphicSheet = 1254;
constexpr uint16_t kDepth = 1256;
constexpr uint16_t kDepthSpin = 1257;
constexpr uint16_t kTransparent = 1258;
constexpr uint16_t kMark = 1260;
constexpr uint16_t kInvincible = 1261;
constexpr uint16_t kBlock = 1262;
constexpr uint16_t kAnimeSet = 1263;
constexpr uint16_t kDeathEffect = 1264;
constexpr uint16_t kFlight = 1265;
constexpr uint16_t kSize = 1266;
constexpr uint16_t kSight = 1267;
constexpr uint16_t kSightRange = 1268;
constexpr uint16_t kSightRangeSpin = 1269;
constexpr uint16_t kStartEffect = 1270;
constexpr uint16_t kInvincibleColour = 1271;
constexpr uint16_t kMarkPick = 1445;
constexpr uint16_t kGraphicPick = 1446;
constexpr uint16_t kStartEffectMode = 1452;
constexpr uint16_t kMarkNo = 11040;
constexpr uint16_t kSightBox = 1041;  // the box of the sight group on page 2
// Page 3 (143).
constexpr uint16_t kHp = 1061;
constexpr uint16_t kHpSpin = 1062;
constexpr uint16_t kSp = 1063;
constexpr uint16_t kSpSpin = 1064;
constexpr uint16_t kPower = 1065;
constexpr uint16_t kPowerSpin = 1066;
constexpr uint16_t kKnockback = 1067;
constexpr uint16_t kKnockbackSpin = 1068;
constexpr uint16_t kResist = 1069;
constexpr uint16_t kResistSpin = 1070;
constexpr uint16_t kScore = 1071;
constexpr uint16_t kScoreSpin = 1072;
constexpr uint16_t kCarriesItem = 1077;
constexpr uint16_t kActionRule = 1078;
constexpr uint16_t kGroupNo = 1079;
constexpr uint16_t kGroupNoSpin = 1080;
constexpr uint16_t kDefence = 1081;
constexpr uint16_t kDefenceSpin = 1082;
constexpr uint16_t kHasGroup = 1180;
constexpr uint16_t kBodyEffect = 1230;
constexpr uint16_t kBodyHitBox = 1231;
constexpr uint16_t kActionRange = 1257;
constexpr uint16_t kBrake = 1259;
constexpr uint16_t kBrakeSpin = 1260;
// Every page.
constexpr uint16_t kPreview = 1060;
constexpr uint16_t kPreviewBeside = 1070;  // page 2
constexpr uint16_t kFirstBox = 1024;
constexpr uint16_t kLastBox = 11036;  // the last box of pages 2 and 3
}  // namespace charactl

// What the three parameter pages share: the control-type rule over the
// page's rows and the preview.
class cCharaPageBase : public cEntryPage<cEdChara> {
public:
    void OnPaint() override;

protected:
    cCharaPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack);

    void AttachFirst() override;
    void PassToSheet() override;
    // The page's number in the sheet (0 to 2).
    virtual int PageIndex() const = 0;
    // The control type the rule reads: page 1 the one shown, the others their copy's.
    virtual int ControlType() { return m_EditRec.m_Control; }
    // The record the previews show.
    virtual cEdChara PreviewRecord() { return m_EditRec; }

    // Rows of controls that only computer characters use; the group whose
    // box decides for a row instead.
    struct cComputerRow {
        int group;
        std::vector<uint16_t> ids;
    };
    void ApplyControlTypeRule();
    // Pages 2 and 3: their boxes are usable when the record has a palette reference.
    void ApplyBoxRule();
    void DrawPreviews();

    std::vector<cComputerRow> m_ComputerRows;
    cCtrlEntry<cCtrlPicture> m_Preview;
    cCtrlEntry<cCtrlPicture> m_PreviewBeside;  // page 2 only
    bool m_bHasPreviewBeside = false;
};

class cCharaDataPage1 : public cCharaPageBase {
public:
    static constexpr uint16_t kDialogId = 140;
    cCharaDataPage1(cWindow* owner, cWindowManager* manager);
    // The palette copy that the No. arrows of every page step through.
    cSafeVector<cEdChara>* WorkPaletteCopy() { return HasEntryNumber() ? &m_WorkPalette : nullptr; }

protected:
    int PageIndex() const override { return 0; }
    void AfterDataShown() override;
    int ControlType() override;
    cEdChara PreviewRecord() override;

private:
    void OnPaletteKind();
    void OnPaletteEntry();
    void OnControlType();
    // The control type and its box stay disabled for a placed and the default character.
    bool KeepsControlType() const;
};

class cCharaDataPage2 : public cCharaPageBase {
public:
    static constexpr uint16_t kDialogId = 200;
    cCharaDataPage2(cWindow* owner, cWindowManager* manager);

protected:
    int PageIndex() const override { return 1; }
    cEdChara PreviewRecord() override;
    void OpenRanges() override;
    void OnRecordLoaded() override;

private:
    void OnGraphicSheet();
    void OnPickGraphic();
    void OnMarkDisplay();
    void OnPickMark();
    void OnSight();
    void FillNameLists();

    cTextList m_AnimeSetNames;
    cTextList m_CharaEffectNames;
};

class cCharaDataPage3 : public cCharaPageBase {
public:
    static constexpr uint16_t kDialogId = 143;
    cCharaDataPage3(cWindow* owner, cWindowManager* manager);

protected:
    int PageIndex() const override { return 2; }
    void OnRecordLoaded() override;

private:
    void OnActionArea();
    void OnGroupFlag();

    cTextList m_EffectNames;
};

class cFlowPage;

class cCharaDataSheet : public cEntrySheet, public cCharaSheetPages {
public:
    cCharaDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    ~cCharaDataSheet() override;

    // The record left on page `leftPage` (0 to 2, 3 the flow page) into the other pages' copies.
    void SyncPages(const cEdChara& chara, int leftPage) override;

    cCharaDataPage1* Page1() const { return m_pPage1; }
    cCharaDataPage2* Page2() const { return m_pPage2; }
    cCharaDataPage3* Page3() const { return m_pPage3; }
    cFlowPage* FlowPage() const { return m_pFlowPage; }

protected:
    const char* Title() const override { return "キャラデータ"; }
    std::vector<std::unique_ptr<cDialog>> MakePages() override;

private:
    // The pages the base owns, by kind.
    cCharaDataPage1* m_pPage1 = nullptr;
    cCharaDataPage2* m_pPage2 = nullptr;
    cCharaDataPage3* m_pPage3 = nullptr;
    cFlowPage* m_pFlowPage = nullptr;
};

// The opener of the chara sheet that the program registers
// (eEditorWindow::CharaSheet): the sheet over the opener's owner and slot.
void OpenCharaDataSheet();
