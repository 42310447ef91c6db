#pragma once
// A drop-down combo (without sorting, so a row is the position of its text)
// bound to an integral field. Row r stands for the value r + minimum, or,
// with a conversion table, for entry r of the table. The rows come from a
// text array (ended by its first empty text) or a text vector (every element
// a row). "No row" is -1; selecting rows from the program raises nothing.
#include <cstdint>
#include <string>
#include <type_traits>

#include "lib/safe_container.h"
#include "lib/ui/ctrl.h"

// What a combo does to its widget; the typed rules are cCtrlCombo's.
class cCtrlComboBase : public cCtrl {
protected:
    // The selected row, -1 when none (or without a widget).
    int CurrentRow() const;
    // Selects the row quietly; a row outside the list selects none.
    void SelectRow(int row);
    void ClearRows();
    void AddRow(const std::string& text);
    // Reports a conversion or adjustment the combo cannot make (a debug box, silent in the programs).
    static void ReportComboError(const char* text);
};

// Rows of a text array: its texts before the first empty one.
int CountTextArray(const char* const* texts);

template <class T>
class cCtrlCombo : public cCtrlComboBase {
    static_assert(std::is_same<T, int8_t>::value || std::is_same<T, int16_t>::value ||
                      std::is_same<T, int32_t>::value,
                  "combos bind int8_t, int16_t or int32_t fields");

public:
    using TextArray = const char* const*;
    using TextVector = cSafeVector<std::string>;
    using Table = cSafeVector<T>;

    struct Param {
        uint32_t id = 0;
        T* value = nullptr;
        TextArray texts = nullptr;
        const TextVector* textVector = nullptr;
        int32_t min = 0;
        const Table* table = nullptr;
        Param& Set(uint16_t controlId, T* field, TextArray rows, int32_t minimum) {
            return Fill(controlId, field, rows, nullptr, minimum, nullptr);
        }
        Param& Set(uint16_t controlId, T* field, const TextVector* rows, int32_t minimum) {
            return Fill(controlId, field, nullptr, rows, minimum, nullptr);
        }
        Param& Set(uint16_t controlId, T* field, TextArray rows, int32_t minimum, const Table* conversion) {
            return Fill(controlId, field, rows, nullptr, minimum, conversion);
        }

    private:
        Param& Fill(uint16_t controlId, T* field, TextArray rows, const TextVector* rowVector, int32_t minimum,
                    const Table* conversion) {
            id = controlId;
            value = field;
            texts = rows;
            textVector = rowVector;
            min = minimum;
            table = conversion;
            return *this;
        }
    };
    cCtrlCombo() { m_nKind = kCtrlCombo; }

    void Attach(cDialog* dialog, const Param& param);
    // Selects the bound value's row (none when it has no row).
    void Update() override;
    // Writes the selected row's value; with no row selected, or a row
    // without a table entry, the bound value stays as it was.
    void Store() override;

    // The row of a value, -1 for none.
    int DataToPos(T value) const;
    // The value of a row; -1 for a row without a table entry.
    T PosToData(int row) const;
    T GetCurData() const { return PosToData(CurrentRow()); }
    void SetCurSel(T value) { SelectRow(DataToPos(value)); }
    // Replace the rows, keeping the selection where the new rows allow.
    void SetList(TextArray texts);
    void SetList(const TextVector* texts);
    // Fills the rows again from the list the combo has.
    void RefreshList();
    // Makes sure a row inside the list is selected.
    void Adjust();
    // A new value for row 0; a bound value below it is raised to it.
    void SetMin(int32_t minimum);

    T* m_pValue = nullptr;
    TextArray m_pTexts = nullptr;
    const TextVector* m_pTextVector = nullptr;
    int32_t m_nMin = 0;
    const Table* m_pTable = nullptr;

private:
    // Rows of the list in force.
    int ListCount() const;
};

template <class T>
void cCtrlCombo<T>::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    m_pValue = param.value;
    m_pTexts = param.texts;
    m_pTextVector = param.textVector;
    // The rows are filled before the minimum and table are taken; the
    // dialog's first Update replaces whatever selection this fill leaves.
    if (m_pTexts)
        SetList(m_pTexts);
    else if (m_pTextVector)
        SetList(m_pTextVector);
    m_nMin = param.min;
    m_pTable = param.table;
}

template <class T>
void cCtrlCombo<T>::Update() {
    if (m_pValue) SelectRow(DataToPos(*m_pValue));
}

template <class T>
void cCtrlCombo<T>::Store() {
    if (!m_pValue) return;
    int row = CurrentRow();
    if (row < 0) return;
    row = static_cast<T>(row);  // an 8-bit combo reaches 128 rows, a 16-bit one 32768
    if (m_pTable && !m_pTable->InRange(row)) return;
    *m_pValue = PosToData(row);
}

template <class T>
int cCtrlCombo<T>::DataToPos(T value) const {
    if (!m_pTable) {
        // Wide, since a value read from a file may lie anywhere.
        const int64_t row = static_cast<int64_t>(value) - m_nMin;
        return row >= 0 && row <= INT32_MAX ? static_cast<int>(row) : -1;
    }
    for (int i = 0; i < m_pTable->Size(); ++i)
        if ((*m_pTable)[i] == value) return i;
    return -1;
}

template <class T>
T cCtrlCombo<T>::PosToData(int row) const {
    if (!m_pTable || row == -1) return static_cast<T>(static_cast<int64_t>(row) + m_nMin);
    if (m_pTable->InRange(row)) return (*m_pTable)[row];
    ReportComboError("コンボボックスのPosToDataに失敗！");
    return static_cast<T>(-1);
}

template <class T>
void cCtrlCombo<T>::SetList(TextArray texts) {
    m_pTexts = texts;
    m_pTextVector = nullptr;
    const T old = GetCurData();
    ClearRows();
    for (int i = 0; i < CountTextArray(texts); ++i) AddRow(texts[i]);
    SetCurSel(old);
    Adjust();
}

template <class T>
void cCtrlCombo<T>::SetList(const TextVector* texts) {
    m_pTextVector = texts;
    m_pTexts = nullptr;
    const T old = GetCurData();
    ClearRows();
    for (const std::string& text : *texts) AddRow(text);
    SetCurSel(old);
    Adjust();
}

template <class T>
void cCtrlCombo<T>::RefreshList() {
    if (m_pTexts)
        SetList(m_pTexts);
    else if (m_pTextVector)
        SetList(m_pTextVector);
}

template <class T>
void cCtrlCombo<T>::Adjust() {
    if (m_pTable) {
        ReportComboError("Adjust Err 変換テーブルポインタには未対応です");
        return;
    }
    const T lowest = static_cast<T>(m_nMin);
    const T highest = static_cast<T>(static_cast<int64_t>(m_nMin) + ListCount() - 1);
    const T current = GetCurData();
    if (current < lowest)
        SetCurSel(lowest);
    else if (current > highest)
        SetCurSel(highest);
}

template <class T>
void cCtrlCombo<T>::SetMin(int32_t minimum) {
    if (m_pTable) {
        ReportComboError("SetMin Err 変換テーブルポインタには未対応です");
        return;
    }
    m_nMin = minimum;
    if (m_pValue && *m_pValue < minimum) *m_pValue = static_cast<T>(minimum);
    RefreshList();
}

template <class T>
int cCtrlCombo<T>::ListCount() const {
    if (m_pTexts) return CountTextArray(m_pTexts);
    if (m_pTextVector) return m_pTextVector->Size();
    return 0;
}

// The instances the dialogs bind; built once, in ctrl_combo.cpp.
extern template class cCtrlCombo<int8_t>;
extern template class cCtrlCombo<int16_t>;
extern template class cCtrlCombo<int32_t>;
