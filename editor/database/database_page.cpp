/*
 * Implements the page pattern shared by the database window's tabs. The constructor builds the
 * control table (entry list, the three buttons, the name edit), and the Bind helpers append rows
 * and bindings for the name and file fields. OnInitDialog attaches the controls, shows the first
 * entry and only then marks the page initialised. OnCommand sends each command through the
 * pattern's buttons, the page's hook, the list's keys and menu, and the store into the edit
 * buffer. It ends with a redraw and, once initialised, Apply.
 */
#include "editor/database/database_page.h"

#include "editor/shell/common_dialogs.h"
#include "lib/paths.h"
#include "lib/ui/file_dialogs.h"

using namespace dbctl;

namespace {

constexpr int kListRows = 14;
constexpr int kListAccelTable = 105;  // cut, copy, paste, append, clear
constexpr int kListPopupMenu = 112;
// The template gives the name edit a width of twice this (24); BindName binds it with this count.
constexpr int kNameChars = 12;  // double-byte characters: 24 bytes
constexpr int kPathBytes = 259;  // a 260-byte buffer with its end mark
constexpr int kPathWidth = 40;

}  // namespace

cDatabasePageBase::cDatabasePageBase(const cDbPageSpec& spec, cWindow* owner, cWindowManager* manager)
    : cDialog(spec.dialogId, owner, 2, manager), m_Spec(spec) {
    m_PageTable.title = spec.caption;
    // The pattern's rows always lead the table; AddRows appends a page's own rows after them.
    m_PageTable.ctrls = {
        {kCtrlList, spec.listId, "", 0, 0, 0, 0, kListRows, kStyleExtendedSel},
        {kCtrlButton, kNew, "新規", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, kClear, "クリア", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, kCount, "データ数", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditStr, kName, "名称", 0, 0, 0, 2 * kNameChars, 0, 0},
    };
    // Each AddRows sets the template again, so the registered table always holds every row added
    // so far.
    SetTemplate(m_PageTable);
    // Only "データ数" gets a button binding here: AskCount looks it up to hand its control to the
    // value dialog, while "新規" and "クリア" are handled by id alone.
    m_Buttons.resize(1);
    m_Buttons[0].Param.SetId(kCount);
}

void cDatabasePageBase::AddRows(std::initializer_list<cCtrlDef> rows) { AddRows(std::vector<cCtrlDef>(rows)); }

void cDatabasePageBase::AddRows(const std::vector<cCtrlDef>& rows) {
    m_PageTable.ctrls.insert(m_PageTable.ctrls.end(), rows.begin(), rows.end());
    SetTemplate(m_PageTable);
}

void cDatabasePageBase::BindName(std::string* name) {
    // Each binding is appended, so the name binding sits after any added before it;
    // SyncNameWithFile finds it by id, not position.
    m_Texts.resize(m_Texts.Size() + 1);
    m_Texts.back().Param.Set(kName, name, kNameChars, 1);
}

// The choice is kept by pointer, so it must outlive the page; the name then follows edit 1003
// unless SetNameFileEdit changes it.
void cDatabasePageBase::BindFileFields(std::string* path, int32_t* nameIsFile, const cFileChoice& choice) {
    AddRows({{kCtrlEditStr, kFile, "パス", 0, 0, 0, kPathWidth, 0, kStylePath},
             {kCtrlButton, kBrowse, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
             {kCtrlCheck, kNameIsFile, "ファイル名と同じ", 0, 0, 0, 0, 0, 0}});
    m_Texts.resize(m_Texts.Size() + 1);
    m_Texts.back().Param.Set(kFile, path, kPathBytes, 0);
    m_Checks.resize(m_Checks.Size() + 1);
    m_Checks.back().Param.Set(kNameIsFile, nameIsFile);
    m_Buttons.resize(m_Buttons.Size() + 1);
    m_Buttons.back().Param.SetId(kBrowse);
    m_pFileChoice = &choice;
    m_bNameFollowsFile = true;
}

// No rows, no "参照" binding and no file choice are added here, so the "参照" branch of OnCommand
// stays off unless a file choice was bound.
void cDatabasePageBase::UseNameFollowsFile(int32_t* nameIsFile, uint16_t fileEditId) {
    m_Checks.resize(m_Checks.Size() + 1);
    m_Checks.back().Param.Set(kNameIsFile, nameIsFile);
    m_nNameFileId = fileEditId;
    m_bNameFollowsFile = true;
}

// Everything up to SyncAtInit runs before m_bInitialised is set, so commands raised while the
// first data is shown are neither stored nor counted as changes.
void cDatabasePageBase::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachList();
    AttachCtrls(m_Texts);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
    AttachPageCtrls();
    EntryList().SetAccelAndPopup(kListAccelTable, kListPopupMenu, 0, 1);
    OnSetActive();
    // The first row is selected after OnSetActive has loaded the edit buffer, and the fields are
    // then loaded and shown from that buffer.
    EntryList().SetCurSel(0, 1);
    LoadPageFields();
    DataToControls();
    InitPage();
    SyncAtInit();
    m_bInitialised = 1;
    m_bReady = 1;
}

void cDatabasePageBase::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    cCtrlListBase& list = EntryList();
    const bool click = code == kNotifyClick;
    bool goesOn = true;
    if (id == m_Spec.listId && code == kNotifySelChange) {
        OnEntrySelect();
    } else if (id == kNew && click) {
        if (list.Append()) RefreshFields();
    } else if (id == kClear && click) {
        if (list.Clear()) RefreshFields();
    } else if (id == kCount && click) {
        AskCount();
    } else if (id == kBrowse && click && m_pFileChoice) {
        // A cancelled chooser still goes on; only a path that cannot be made relative ends the
        // command.
        goesOn = ChooseFileInto(kFile, *m_pFileChoice);
    } else {
        goesOn = OnPageCommand(id, code);
    }
    if (goesOn) {
        // The list's keys and menu are checked for every command that goes on, including ids
        // handled above; a change refreshes the fields and tells the page which id did it.
        if (list.OnAccelCommand(id) || list.OnMenuCommand(id)) {
            RefreshFields();
            AfterEntriesChanged(id);
        }
        if (m_bInitialised) {
            SyncControls();
            // FindBinding is true only for a command raised by a bound control; then every control
            // is stored, while AfterStore runs either way.
            if (FindBinding(id, code)) StoreIntoEntry();
            AfterStore();
        }
    }
    // The redraw happens even when the command was ended early.
    RedrawList();
    // Commands raised while the page shows its first data change nothing the author did.
    if (goesOn && m_bInitialised) SheetChanged();
}

void cDatabasePageBase::CommitTable() {
    // Without a window the list was never attached, so the table is left as it is.
    if (m_hWnd) EntryList().Store();
}

// The dialog starts at the current count and is bounded by 1 and the spec's most entries; the
// sword types, for example, allow 1 to 99. A cancel or a refused SetCount leaves the entries
// unchanged.
void cDatabasePageBase::AskCount() {
    cCtrlListBase& list = EntryList();
    int count = list.DataRows();
    cCtrlEntry<cCtrlButton>* button = FindCtrl(m_Buttons, kCount);
    if (DoValueInputDialog(this, m_pWindowManager, &count, 1, m_Spec.maxEntries, "データ数",
                           button ? &button->m_Ctrl : nullptr, 1) != win::IDOK)
        return;
    if (!list.SetCount(count)) return;
    RefreshFields();
    AfterEntriesChanged(kCount);
}

void cDatabasePageBase::OnEntrySelect() {
    EntryList().ReadSelection();
    RefreshFields();
}

// Returns true on a cancel and when the edit is not found, with nothing written in either case;
// false only when MakeRelativePath fails.
bool cDatabasePageBase::ChooseFileInto(uint16_t editId, const cFileChoice& choice) {
    std::string file;
    if (!OpenFileDialog(m_hWnd, file, choice.folder, choice.title, choice.filter, choice.defaultExtension, false,
                        nullptr))
        return true;
    // A file outside the program folder cannot be named in a record the Game reads.
    if (!MakeRelativePath(file)) return false;
    if (cCtrlEntry<cCtrlEditStr>* edit = FindCtrl(m_Texts, editId)) edit->m_Ctrl.SetText(file);
    return true;
}

// Does nothing when any of the check, name edit or file edit is missing. For a file edit showing
// "se\\hit.wav", the name becomes "hit"; a name without a dot leaves the name edit as it is.
void cDatabasePageBase::SyncNameWithFile() {
    if (!m_bNameFollowsFile) return;
    cCtrlEntry<cCtrlCheck<int32_t>>* check = FindCtrl(m_Checks, kNameIsFile);
    cCtrlEntry<cCtrlEditStr>* name = FindCtrl(m_Texts, kName);
    cCtrlEntry<cCtrlEditStr>* file = FindCtrl(m_Texts, m_nNameFileId);
    if (!check || !name || !file) return;
    const bool follows = check->m_Ctrl.GetCheck() != 0;
    name->m_Ctrl.Enable(!follows);
    if (!follows) return;
    std::string text;
    file->m_Ctrl.GetText(text);
    GetFileName(text);
    if (!RemoveExtension(text)) return;
    std::string shown;
    name->m_Ctrl.GetText(shown);
    if (shown != text) name->m_Ctrl.SetText(text);
}

// Page fields are loaded first so the page's own copies match the buffer before the controls show
// it; the list is left out of the refresh.
void cDatabasePageBase::RefreshFields() {
    LoadPageFields();
    DataToControlsExcept(&EntryList());
}

// Controls are stored before the page's own fields, and ApplyEdit comes last, so the current entry
// receives the completed buffer.
void cDatabasePageBase::StoreIntoEntry() {
    for (cCtrl* control : m_Ctrls)
        if (control->m_nKind != kCtrlList) control->Store();
    StorePageFields();
    EntryList().ApplyEdit();
}
