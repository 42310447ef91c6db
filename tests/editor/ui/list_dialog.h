#pragma once
// A page for the list tests, built from a control table: a data-bound list,
// an edit bound to the name of the list's edit record, and OK and Cancel.
// It drives the list in the order the Editor's pages do: the list's
// selection change reads the selection and shows the edit record in the
// other controls; a change of another control stores the controls into the
// edit record and applies it to the row; every command id goes to the
// list's accelerator ids, then its menu ids; every command ends by
// restoring the lists. A row dialog edits the name of the current row.
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "editor/ui/ctrl_list_records.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/qt_text.h"
#include "tests/lib/ui/ui_test_support.h"

namespace edtest {

constexpr uint16_t kList = 1100;
constexpr uint16_t kName = 1101;
constexpr uint16_t kInsertAndEdit = 1227;
constexpr uint16_t kEditCurrent = 1228;
constexpr uint16_t kRowDialog = 236;
constexpr uint16_t kRowName = 1301;

// A record with a name; default-constructed and reset it is "new".
struct cRow {
    std::string name = "new";
    int32_t value = 0;
    void SetDefault() { *this = cRow(); }
};
inline bool operator==(const cRow& a, const cRow& b) { return a.name == b.name && a.value == b.value; }

inline cSafeVector<cRow> RowsNamed(const std::vector<std::string>& names) {
    cSafeVector<cRow> rows;
    for (const std::string& name : names) rows.PushBack({name, 0});
    return rows;
}

class cRowDialog;

// What the page gives its list.
struct cListSetup {
    int multi = 0;
    int numbered = 0;
    int minRows = 0;
    int maxRows = 999;
    int hidden = 0;
    int appendRow = 1;
    int noSelection = 0;
    int listHeight = 0;  // rows the widget shows (0: its natural height)
    int accelTable = 0;  // 0: no accelerators or popup menu
    int popupMenu = 0;
    int style = 0;
    int set = 1;
};

template <class T>
class cListPage : public cDialog {
public:
    cListPage(cWindowManager* manager, cSafeVector<T>* bound, std::string T::*name, const cListSetup& setup)
        : cDialog(600, nullptr, 0, manager), m_pName(name), m_Setup(setup) {
        cDialogTemplate t;
        t.title = "リスト";
        const unsigned listStyle = setup.multi ? static_cast<unsigned>(kStyleExtendedSel) : 0u;
        t.ctrls = {
            {kCtrlList, kList, "", 0, 0, 0, 0, setup.listHeight, listStyle},
            {kCtrlEditStr, kName, "名前", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, kInsertAndEdit, "挿入して編集", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, kEditCurrent, "編集", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, win::IDCANCEL, "キャンセル", 0, 0, 0, 0, 0, 0},
        };
        SetTemplate(t);
        m_List.Param.Set(kList, bound, &m_Working, &m_Edit, setup.multi, &cListPage::RowName, setup.numbered,
                         setup.minRows, setup.maxRows, setup.hidden, setup.appendRow, setup.noSelection);
        m_NameEdit.resize(1);
        m_NameEdit[0].Param.Set(kName, &(m_Edit.*name), 64, 0);
        s_Name = name;
    }

    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_List);
        AttachCtrls(m_NameEdit);
        if (m_Setup.accelTable || m_Setup.popupMenu)
            List().SetAccelAndPopup(m_Setup.accelTable, m_Setup.popupMenu, m_Setup.style, m_Setup.set);
        List().SetCurSel(0, 1);
        DataToControls();
        m_bReady = 1;
    }

    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        commands.emplace_back(id, code);
        if (id == kList && code == kNotifySelChange) {
            lastRead = List().ReadSelection();
            DataToControlsExcept(&List());
        } else if (m_bReady && FindBinding(id, code)) {
            for (cCtrl* control : m_Ctrls)
                if (control->m_nKind != kCtrlList) control->Store();
            List().ApplyEdit();
        }
        if (List().OnAccelCommand(id) || List().OnMenuCommand(id)) DataToControlsExcept(&List());
        if constexpr (std::is_same<T, cRow>::value) {
            if (id == kInsertAndEdit)
                rowResult = List().InsertAndEdit(m_pRowDialog, kRowDialog, m_pWindowManager, hideMode, 1);
            if (id == kEditCurrent)
                rowResult = List().EditCurrent(m_pRowDialog, kRowDialog, m_pWindowManager, hideMode, 1);
            if (id == kInsertAndEdit || id == kEditCurrent) DataToControlsExcept(&List());
        }
        if (id == win::IDOK) {
            ControlsToData();
            Close(win::IDOK);
        } else if (id == win::IDCANCEL) {
            Close(win::IDCANCEL);
        }
        RedrawList();
    }

    cCtrlList<T>& List() { return m_List.m_Ctrl; }
    QListWidget* Widget() const { return qobject_cast<QListWidget*>(ToWidget(GetDlgItem(kList))); }
    // The rows as the widget shows them (CP932).
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < Widget()->count(); ++i) rows.push_back(FromQString(Widget()->item(i)->text()));
        return rows;
    }
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < Widget()->count(); ++i)
            if (Widget()->item(i)->isSelected()) rows.push_back(i);
        return rows;
    }
    // The names of the working table's data rows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = m_Setup.hidden; i < m_Working.Size(); ++i) names.push_back(m_Working[i].*m_pName);
        return names;
    }
    std::string NameShown() const { return GetWidgetText(GetDlgItem(kName)); }

    cSafeVector<T> m_Working;
    T m_Edit;
    cCtrlEntry<cCtrlList<T>> m_List;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_NameEdit;
    std::string T::*m_pName;
    cListSetup m_Setup;
    std::vector<std::pair<int, int>> commands;
    int lastRead = -1;
    int rowResult = -1;
    int hideMode = 0;
    cRowDialog* m_pRowDialog = nullptr;

private:
    static void RowName(std::string& out, int, const T* element) { out = element->*s_Name; }
    static inline std::string T::*s_Name = nullptr;
};

// The row dialog: an edit bound straight to the name of the element of the
// current row of the page's list; OK stores it, Cancel leaves it. A test
// script runs once the dialog is up.
class cRowDialog : public cDialog {
public:
    cRowDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* owner, int value)
        : cDialog(resourceId, parent, kind, manager, owner, value) {
        cDialogTemplate t;
        t.title = "行";
        t.ctrls = {
            {kCtrlEditStr, kRowName, "名前", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, win::IDCANCEL, "キャンセル", 0, 0, 0, 0, 0, 0},
        };
        SetTemplate(t);
        auto* page = static_cast<cListPage<cRow>*>(parent);
        m_pRow = &page->m_Working.At(page->List().GetCurIndex());
        m_Name.resize(1);
        m_Name[0].Param.Set(kRowName, &m_pRow->name, 64, 0);
        ++made;
        owned = owner != nullptr && value == 1;
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Name);
        DataToControls();
        m_bReady = 1;
        if (script) QTimer::singleShot(0, [this] { script(*this); });
    }
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        if (id == win::IDOK && code == kNotifyClick) {
            ControlsToData();
            Close(1);
        } else if (id == win::IDCANCEL) {
            Close(0);
        }
    }
    void Answer(const std::string& name, bool confirm) {
        SetWidgetText(GetDlgItem(kRowName), name);
        SendCommand(confirm ? win::IDOK : win::IDCANCEL, kNotifyClick);
    }

    cRow* m_pRow;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Name;
    static inline std::function<void(cRowDialog&)> script;
    static inline int made = 0;
    static inline bool owned = false;
};

}  // namespace edtest
