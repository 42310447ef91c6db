#pragma once
// The character effect (tab 5) and screen effect (tab 6) tabs: one design
// over the model's kind tables. The kind combo's item i is kind i + 1. The
// five parameter edits take the labels, enable states and ranges of the
// kind shown; picking another kind loads its defaults; a two-line remark
// tells how fast the kind runs with Direct3D on and off. The character tab
// also paints the colour of its colour-change kind from the editor palette.
//
// An entry whose stored kind has no item (0, or past the table) shows no
// labels and no remark, with the five edits disabled; its kind is kept
// unless the author picks another.
#include <cstdint>

#include "editor/database/database_page.h"
#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "model/database_effect.h"

namespace kindctl {
constexpr uint16_t kKind = 1040;
constexpr uint16_t kParams[kEffectParamCount] = {1160, 1161, 1162, 1169, 1171};
constexpr uint16_t kParamSpins[kEffectParamCount] = {1163, 1164, 1057, 1058, 1059};
constexpr uint16_t kLabels[kEffectParamCount] = {1165, 1166, 1167, 1168, 1170};
constexpr uint16_t kRemark = 1455;
constexpr uint16_t kColourSample = 1185;
constexpr int kColourKind = 13;  // "色変化" of the character effects
}  // namespace kindctl

// The page over a kind-effect table of record type T.
template <class T>
class cKindEffectPage : public cDatabasePage<T> {
public:
    // Labels, remark, enable states and (on request) ranges and defaults
    // follow the kind shown; defaults only when the parameters were made for another kind.
    void ApplyKind(bool setRanges, bool loadDefaults);
    // The five edits take -9999..9999, so that loading an entry clamps nothing.
    void WidenParamRanges();
    // The colour sample (character tab only) in the palette colour edit 1169 shows.
    void DrawColourSample();
    void OnPaint() override { DrawColourSample(); }

    int AppliedKind() const { return m_AppliedKind; }
    const cImage& ColourSample() const { return m_Sample.m_Ctrl.m_Canvas; }

protected:
    cKindEffectPage(const cDbPageSpec& spec, cSafeVector<T>& entries, const cEffectKindTable& kinds, bool colourSample,
                    cWindow* owner, cWindowManager* manager);

    void AttachPageCtrls() override;
    void InitPage() override { ApplyKind(true, true); }
    // Loads the current row's entry and applies its kind without its defaults.
    void OnEntrySelect() override;
    void AfterEntriesChanged(int id) override;
    bool OnPageCommand(int id, int code) override;
    void AfterStore() override { DrawColourSample(); }

private:
    int ShownKind() const { return m_Kind.m_Ctrl.GetCurData(); }

    const cEffectKindTable& m_Kinds;
    bool m_bColourSample;
    int8_t m_AppliedKind = -1;
    cCtrlEntry<cCtrlCombo<int32_t>> m_Kind;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Params;
    cSafeVector<cCtrlEntry<cCtrlStatic>> m_Statics;  // the five labels, then the remark
    cCtrlEntry<cCtrlPicture> m_Sample;
};

class cCharaEffectPage : public cKindEffectPage<cEdCharaEffect> {
public:
    cCharaEffectPage(cWindow* owner, cWindowManager* manager);
};

class cScrEffectPage : public cKindEffectPage<cEdScrEffect> {
public:
    cScrEffectPage(cWindow* owner, cWindowManager* manager);
};

extern template class cKindEffectPage<cEdCharaEffect>;
extern template class cKindEffectPage<cEdScrEffect>;
