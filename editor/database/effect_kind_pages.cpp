/*
 * Implements the pages of the chara-effect and screen-effect tabs. Below the pattern's rows come a
 * kind combo, the parameter rows and a remark, plus a colour sample on the chara-effect tab.
 * ApplyKind reads the kind table for the shown kind to set labels, enabling, ranges and, after a
 * kind change, defaults. Selecting an entry first widens every parameter range so the new entry's
 * values are shown, then narrows them to its kind. Nothing is applied before initialisation.
 */
#include "editor/database/effect_kind_pages.h"

#include "editor/database/database_pages.h"
#include "editor/shell/editor_context.h"
#include "lib/ui/image.h"
#include "model/database.h"

using namespace kindctl;

namespace {

constexpr int kValueWidth = 6;
constexpr int kSampleSize = 32;
constexpr int kWideRange = 9999;
// With "データ数", the list commands after which the kind view is rebuilt.
constexpr int kPaste = 40007, kPasteMenu = 40040;

// The rows below the pattern's: kind, five parameters with their labels, remark, colour sample.
std::vector<cCtrlDef> KindRows(bool colourSample) {
    // Statics, edits and spins are added per parameter in index order, so m_Statics[i] matches
    // kLabels[i].
    std::vector<cCtrlDef> rows = {{kCtrlCombo, kKind, "効果", 0, 0, 0, 16, 0, 0}};
    for (int i = 0; i < kEffectParamCount; ++i) {
        rows.push_back({kCtrlStatic, kLabels[i], "パラメータ", 0, 0, 0, 0, 0, 0});
        rows.push_back({kCtrlEditVal, kParams[i], "", 0, 0, 0, kValueWidth, 0, kStyleRight | kStyleSameRow});
        rows.push_back({kCtrlSpin, kParamSpins[i], "", 0, 0, 0, 0, 0, 0});
    }
    rows.push_back({kCtrlStatic, kRemark, "補足\n", 0, 0, 0, 0, 0, 0});
    // The sample row exists only on the tab that asks for it.
    if (colourSample) rows.push_back({kCtrlPicture, kColourSample, "", 0, 0, 0, kSampleSize, kSampleSize, 0});
    return rows;
}


}  // namespace

template <class T>
cKindEffectPage<T>::cKindEffectPage(const cDbPageSpec& spec, cSafeVector<T>& entries, const cEffectKindTable& kinds,
                                    bool colourSample, cWindow* owner, cWindowManager* manager)
    : cDatabasePage<T>(spec, entries, owner, manager), m_Kinds(kinds), m_bColourSample(colourSample) {
    this->AddRows(KindRows(colourSample));
    m_Kind.Param.Set(kKind, &this->m_Edit.m_nKind, kinds.names, 1);
    m_Params.resize(kEffectParamCount);
    // One static more than parameters: the remark, reached as m_Statics.back().
    m_Statics.resize(kEffectParamCount + 1);
    for (int i = 0; i < kEffectParamCount; ++i) {
        // Edits start at 0 to 9999; ApplyKind narrows them to the kind.
        m_Params[i].Param.Set(kParams[i], &this->m_Edit.m_anParam[i], 0, kWideRange, kParamSpins[i], 1);
        m_Statics[i].Param.SetId(kLabels[i]);
    }
    m_Statics.back().Param.SetId(kRemark);
    m_Sample.Param.Set(kColourSample, kSampleSize, kSampleSize);
}

template <class T>
void cKindEffectPage<T>::AttachPageCtrls() {
    this->AttachCtrls(m_Kind);
    this->AttachCtrls(m_Params);
    this->AttachCtrls(m_Statics);
    // The sample is attached only where its row was added.
    if (m_bColourSample) this->AttachCtrls(m_Sample);
}

template <class T>
void cKindEffectPage<T>::ApplyKind(bool setRanges, bool loadDefaults) {
    const int kind = ShownKind();
    m_Statics.back().m_Ctrl.SetText(EffectKindRemark(m_Kinds, kind));
    for (int i = 0; i < kEffectParamCount; ++i) {
        const cEffectParamDesc& desc = EffectParamDesc(m_Kinds, kind, i);
        m_Statics[i].m_Ctrl.SetText(desc.label);
        cCtrlEditVal<int32_t>& edit = m_Params[i].m_Ctrl;
        // A kind with an empty label for a parameter disables that edit.
        edit.Enable(desc.label[0] != '\0');
        if (setRanges) {
            edit.SetRange(desc.min, desc.max);
            edit.SetValue(edit.ParseText());
        }
    }
    if (m_bColourSample) {
        m_Sample.m_Ctrl.Show(kind == kColourKind);
        if (kind == kColourKind) DrawColourSample();
    }
    if (loadDefaults && m_AppliedKind != -1 && m_AppliedKind != kind)
        for (int i = 0; i < kEffectParamCount; ++i) m_Params[i].m_Ctrl.SetValue(EffectParamDesc(m_Kinds, kind, i).def);
    // Remembering the kind lets a later call tell a change from a repeat.
    m_AppliedKind = static_cast<int8_t>(kind);
}

template <class T>
void cKindEffectPage<T>::WidenParamRanges() {
    // The previous entry's kind ranges then do not apply while the new entry's values are shown.
    for (auto& param : m_Params) param.m_Ctrl.SetRange(-kWideRange, kWideRange);
}

template <class T>
void cKindEffectPage<T>::OnEntrySelect() {
    WidenParamRanges();
    this->EntryList().ReadSelection();
    this->RefreshFields();
    // ApplyKind narrows without loading defaults, so the entry's stored values stay.
    if (this->Initialised()) ApplyKind(true, false);
}

template <class T>
void cKindEffectPage<T>::AfterEntriesChanged(int id) {
    if (id == dbctl::kCount || id == kPaste || id == kPasteMenu) OnEntrySelect();
}

template <class T>
bool cKindEffectPage<T>::OnPageCommand(int id, int code) {
    (void)code;
    // Choosing a kind loads its defaults; the command always goes on, so the change is stored.
    if (id == kKind && this->Initialised()) ApplyKind(true, true);
    return true;
}

template <class T>
void cKindEffectPage<T>::DrawColourSample() {
    if (!m_bColourSample || !this->Initialised()) return;
    cImage& canvas = m_Sample.m_Ctrl.m_Canvas;
    if (canvas.IsNull()) return;
    // The fourth parameter's shown text is the palette index; outside 0 to 255 nothing is drawn.
    // Index 10 reads bytes 40 to 43, taking byte 42 as red, 41 as green and 40 as blue.
    const int index = m_Params[3].m_Ctrl.ParseText();
    if (index < 0 || index > 255) return;
    const uint8_t* entry = &g_ProgramPalette.entries[index * 4];
    canvas.Fill(win::Rgb(entry[2], entry[1], entry[0]));
    m_Sample.m_Ctrl.Present();
}

// The member definitions live in this file, so both record types are instantiated here.
template class cKindEffectPage<cEdCharaEffect>;
template class cKindEffectPage<cEdScrEffect>;

// The chara-effect tab shows the colour sample.
cCharaEffectPage::cCharaEffectPage(cWindow* owner, cWindowManager* manager)
    : cKindEffectPage(DbPageSpec(eDbTable::CharaEffect), EditorContext().Database().m_vCharaEffect,
                      kCharaEffectKinds, true, owner, manager) {}

// The screen-effect tab has no colour sample.
cScrEffectPage::cScrEffectPage(cWindow* owner, cWindowManager* manager)
    : cKindEffectPage(DbPageSpec(eDbTable::ScrEffect), EditorContext().Database().m_vScrEffect, kScrEffectKinds,
                      false, owner, manager) {}
