#pragma once
// The pattern every page of the database window follows: an entry list over
// a working copy of one table (numbered rows, a hidden none entry where the
// table has one, the append row, the keys of table 105 and menu 112), the
// buttons "新規", "クリア" and "データ数", the name edit, and for the tables
// whose entries name a file, the file edit with "参照" and "ファイル名と同じ".
// Every bound control edits the edit buffer, a copy of the current entry;
// each change reaches the working copy at once, and the table only when the
// sheet commits (OK or Apply).
//
// The command flow of a page, in order: the base routing; the entry list's
// selection and the pattern's buttons; the page's own commands
// (OnPageCommand, which may end the command before anything is stored); the
// list's keys and menu; once initialised, the name follows the file and a
// change of a bound control is stored into the edit buffer and the current
// entry; the lists redrawn; the sheet's Apply enabled.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/ui/ctrl_list_records.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

namespace dbctl {
constexpr uint16_t kName = 1002;
constexpr uint16_t kFile = 1003;
constexpr uint16_t kBrowse = 1055;       // "参照"
constexpr uint16_t kNameIsFile = 14390;  // "ファイル名と同じ"
constexpr uint16_t kNew = 1066;          // "新規"
constexpr uint16_t kClear = 1056;        // "クリア"
constexpr uint16_t kCount = 11071;       // "データ数"
constexpr uint16_t kPlay = 1309;         // "再生" of the sound pages
}  // namespace dbctl

// One tab of the database window: its caption, dialog and list ids, the
// entries it neither shows nor edits (entry 0, the none entry), the size up
// to which the page fills the table when it is made, and the most entries.
struct cDbPageSpec {
    const char* caption;
    uint16_t dialogId;
    uint16_t listId;
    int hidden;
    int fillUpTo;
    int maxEntries;
};

// How "参照" chooses a file: the chooser's folder, title, filter and default extension.
struct cFileChoice {
    const char* folder;
    const char* title;
    const char* filter;
    const char* defaultExtension;
};

class cDatabasePageBase : public cDialog {
public:
    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The sheet commits every page at once (cDatabaseSheet::CommitAll).
    void OnSheetApply() override {}
    // The table becomes the working copy; a page whose window was never made leaves it alone.
    virtual void CommitTable();
    // The idle tick of the pages whose previews animate (tabs 0 and 1).
    virtual void PreviewStep(int step) { (void)step; }

    const cDbPageSpec& Spec() const { return m_Spec; }
    // The control table the page built: the pattern's rows and its own.
    const cDialogTemplate& PageTable() const { return m_PageTable; }
    virtual cCtrlListBase& EntryList() = 0;
    bool Initialised() const { return m_bInitialised != 0; }

protected:
    cDatabasePageBase(const cDbPageSpec& spec, cWindow* owner, cWindowManager* manager);

    // Binds the list to the working copy and the name edit to the edit buffer.
    virtual void AttachList() = 0;
    // The page's own ids (step 2 of the flow). False ends the command at
    // once: nothing is stored and Apply is not enabled.
    virtual bool OnPageCommand(int id, int code) {
        (void)id, (void)code;
        return true;
    }
    // The page's own controls, attached after the pattern's and before the first data is shown.
    virtual void AttachPageCtrls() {}
    // The page's own initialisation, after the pattern's and before the name follows the file.
    virtual void InitPage() {}
    // What follows the shown values before they are stored (step 4 of the
    // flow, and the end of the initialisation): the name follows the file.
    virtual void SyncControls() { SyncNameWithFile(); }
    // The end of the initialisation; a page may leave the name alone until its first command.
    virtual void SyncAtInit() { SyncControls(); }
    // After step 4 of the flow, once initialised, whether or not anything was stored.
    virtual void AfterStore() {}
    // A row of the entry list was chosen: the edit buffer follows it.
    virtual void OnEntrySelect();
    // "データ数" or a key or menu command of the entry list changed the entries (refreshed already).
    virtual void AfterEntriesChanged(int id) { (void)id; }
    // Fields a page shows from copies of its own: loaded from the edit
    // buffer before its controls show it, stored into it after its controls
    // were stored (and before the edit buffer reaches the entry).
    virtual void LoadPageFields() {}
    virtual void StorePageFields() {}

    // Controls added below the pattern's (the page's own fields).
    void AddRows(std::initializer_list<cCtrlDef> rows);
    void AddRows(const std::vector<cCtrlDef>& rows);
    void BindName(std::string* name);
    // The file variant: edit 1003 over the path, "参照" and "ファイル名と同じ".
    void BindFileFields(std::string* path, int32_t* nameIsFile, const cFileChoice& choice);
    // With "ファイル名と同じ" checked, the name edit is disabled and shows the
    // file's name without folder and extension (a name without a dot
    // leaves it); unchecked, the name edit is enabled.
    void SyncNameWithFile();
    // Shows the edit buffer in every control but the list.
    void RefreshFields();
    // The edit whose file name the name follows (1003 unless the page says otherwise).
    void SetNameFileEdit(uint16_t id) { m_nNameFileId = id; }
    // The chooser of a file into an edit: false when the chosen file cannot
    // be named relative to the program folder (nothing is stored then).
    bool ChooseFileInto(uint16_t editId, const cFileChoice& choice);
    // A "参照" and "ファイル名と同じ" without the page's edit 1003 (the page binds its own file edits).
    void UseNameFollowsFile(int32_t* nameIsFile, uint16_t fileEditId);

    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;

private:
    void AskCount();
    void StoreIntoEntry();

    cDbPageSpec m_Spec;
    cDialogTemplate m_PageTable;
    const cFileChoice* m_pFileChoice = nullptr;
    bool m_bNameFollowsFile = false;
    uint16_t m_nNameFileId = dbctl::kFile;
    int m_bInitialised = 0;
};

// The pattern over a table's record type T (with m_strName): the working
// copy, the edit buffer and the entry list (a cCtrlList<T>, or a class of
// the page's own over it) bound to the database table.
template <class T, class ListT = cCtrlList<T>>
class cDatabasePage : public cDatabasePageBase {
public:
    cCtrlListBase& EntryList() override { return m_List.m_Ctrl; }
    ListT& List() { return m_List.m_Ctrl; }
    const cSafeVector<T>& Working() const { return m_Working; }
    const T& EditBuffer() const { return m_Edit; }
    // The edit buffer becomes the current entry (the first one when none is current).
    void OnSetActive() override {
        const int index = List().GetCurIndex();
        if (index >= 0 && index < m_Working.Size())
            m_Edit = m_Working[index];
        else if (Spec().hidden < m_Working.Size())
            m_Edit = m_Working[Spec().hidden];
    }

protected:
    cDatabasePage(const cDbPageSpec& spec, cSafeVector<T>& table, cWindow* owner, cWindowManager* manager)
        : cDatabasePageBase(spec, owner, manager), m_pTable(&table) {
        // Entries the other data refers to exist from the start.
        if (table.Size() < spec.fillUpTo) table.resize(static_cast<std::size_t>(spec.fillUpTo));
        m_List.Param.Set(spec.listId, &table, &m_Working, &m_Edit, 1, &cDatabasePage::NameRow, 1, 1,
                         spec.maxEntries, spec.hidden, 1, 0);
        BindName(&m_Edit.m_strName);
    }
    // Pages whose entries name a file (m_strPath, m_bNameIsFile).
    void UseFileVariant(const cFileChoice& choice) {
        BindFileFields(&m_Edit.m_strPath, &m_Edit.m_bNameIsFile, choice);
    }
    void AttachList() override { AttachCtrls(m_List); }

    cSafeVector<T>* m_pTable;
    cSafeVector<T> m_Working;
    T m_Edit;
    cCtrlEntry<ListT> m_List;

private:
    static void NameRow(std::string& out, int, const T* entry) { out = entry->m_strName; }
};
