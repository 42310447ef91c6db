#pragma once
// A single-line edit bound to a numeric field, with its up-down arrows.
// The edit lets through only what can make a number (a key and input-method
// filter installed once per widget), reformats its text on every change
// without moving the caret, shows the value clamped to its range and steps
// it by the arrows. Integral types show whole numbers; floating types show
// the decimals of the step. Numbers are read and written in the C locale.
#include <cstdint>
#include <string>

#include "editor/ui/value_text.h"
#include "lib/ui/ctrl.h"

// The up-down arrows of a value edit; the edit handles their presses. The
// widget has no position of its own (only the delta of a press counts), so
// the range is only kept.
template <class T>
class cCtrlSpin : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        T step{};
        T min{};
        T max{};
        void Set(uint16_t controlId, T stepSize, T minimum, T maximum) {
            id = controlId;
            step = stepSize;
            min = minimum;
            max = maximum;
        }
    };
    cCtrlSpin() { m_nKind = kCtrlSpin; }
    void Attach(cDialog* dialog, const Param& param) {
        cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
        m_Step = param.step;
        m_Min = param.min;
        m_Max = param.max;
    }
    void SetRange(T minimum, T maximum) {
        m_Min = minimum;
        m_Max = maximum;
    }
    T m_Step{};
    T m_Min{};
    T m_Max{};
};

// What a value edit does to its widget; the typed rules are cCtrlEditVal's.
class cCtrlEditValBase : public cCtrlValue {
protected:
    // The edit's text (CP932), at most 1023 bytes.
    std::string ReadText() const;
    // Writes the text; like typing, it raises kNotifyChange.
    void WriteText(const std::string& text);
    // The selection in bytes of the CP932 text.
    void GetSelection(int* start, int* end) const;
    void SetSelection(int start, int end);
    // Installs the key and input-method filter, once per widget.
    void InstallKeyFilter();
};

// The digits, points and a leading minus sign of a text; double-byte
// characters and every other byte are dropped.
std::string CleanNumberText(const std::string& text);

template <class T>
class cCtrlEditVal : public cCtrlEditValBase {
    static_assert(GetTypeCode<T>() >= 0, "value edits bind int8_t, uint8_t, int16_t, uint16_t, int32_t, "
                                         "uint32_t, float or double fields");

public:
    struct Param {
        uint32_t id = 0;
        T* value = nullptr;
        T min{};
        T max{};
        uint32_t spinId = 0;  // 0: no up-down arrows
        T step{};
        void Set(uint16_t controlId, T* field, T minimum, T maximum, uint16_t spinControlId, T stepSize) {
            id = controlId;
            value = field;
            min = minimum;
            max = maximum;
            spinId = spinControlId;
            step = stepSize;
        }
    };
    cCtrlEditVal() { m_nKind = kCtrlEditVal; }

    void Attach(cDialog* dialog, const Param& param);
    // The edit and its arrows together.
    void Enable(bool enable) override;
    void Update() override;
    // Writes the value the text stands for, clamped to the range.
    void Store() override;
    void OnChange() override;
    int OnNotify(win::HWND from, int code, int value) override;
    void OnKillFocus() override;
    void Detach() override;

    // Shows a value clamped to the range.
    void SetValue(T value);
    // The value the text stands for now (limited to the type, not to the range).
    T ParseText();
    void Format(T value, bool forced);
    // New limits for the edit and its arrows; the text stays until the next change.
    void SetRange(T minimum, T maximum);
    static int CountDecimals(T step) { return CountStepDecimals(static_cast<double>(step)); }

    T* m_pValue = nullptr;
    cCtrlSpin<T> m_Spin;
    T m_Min{};
    T m_Max{};
    T m_Step{};
    int m_nTypeCode = GetTypeCode<T>();
    int m_bFloat = 0;
    int m_nDecimals = 0;
    int m_bEmpty = 0;      // the text holds nothing that reads as a number
    std::string m_Pending;  // shown instead of the value while typing ("-", "-0", a typed fraction)

private:
    T ClampToRange(T value, bool* clamped) const;
    // The value an empty text stands for.
    T EmptyValue() const { return m_Min > T(0) ? m_Min : T(0); }
    T ReadIntegral(const std::string& clean);
    // value + step * delta; integral sums are taken wide and clamped before
    // they are narrowed, so a press never wraps round.
    T Stepped(T value, int delta) const;
};

template <class T>
void cCtrlEditVal<T>::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    m_pValue = param.value;
    m_Min = param.min;
    m_Max = param.max;
    m_Step = param.step;
    m_nDecimals = CountDecimals(m_Step);
    if (param.spinId != 0) {
        typename cCtrlSpin<T>::Param spin;
        spin.Set(static_cast<uint16_t>(param.spinId), m_Step, m_Min, m_Max);
        m_Spin.Attach(m_pDialog, spin);
    }
    m_nTypeCode = GetTypeCode<T>();
    m_bFloat = (m_nTypeCode == 6 || m_nTypeCode == 7) ? 1 : 0;
    InstallKeyFilter();
    if (m_pValue) SetValue(*m_pValue);
}

template <class T>
void cCtrlEditVal<T>::Enable(bool enable) {
    cCtrl::Enable(enable);
    m_Spin.Enable(enable);
}

template <class T>
void cCtrlEditVal<T>::Update() {
    if (m_pValue) SetValue(*m_pValue);
}

template <class T>
void cCtrlEditVal<T>::Store() {
    if (m_pValue && m_hWnd) *m_pValue = ClampToRange(ParseText(), nullptr);
}

template <class T>
void cCtrlEditVal<T>::OnChange() {
    ParseText();  // keeps the pending text and the empty flag current, even while busy
    if (m_bBusy) return;
    m_bBusy = 1;
    int start = 0, end = 0;
    GetSelection(&start, &end);
    const T value = ParseText();
    if (!m_bEmpty) Format(value, false);
    SetSelection(start, end);
    m_bBusy = 0;
}

template <class T>
int cCtrlEditVal<T>::OnNotify(win::HWND from, int code, int value) {
    if (!m_Spin.m_hWnd || from != m_Spin.m_hWnd || code != kNotifyDeltaPos) return 0;
    const T stepped = Stepped(ParseText(), value);
    m_bEmpty = 0;
    m_Pending.clear();
    SetValue(stepped);
    return 1;
}

template <class T>
void cCtrlEditVal<T>::OnKillFocus() {
    if (m_bBusy) return;
    m_bBusy = 1;
    const T value = ParseText();
    if (m_bEmpty) {
        m_bEmpty = 0;
        m_Pending.clear();
        SetValue(EmptyValue());
    } else {
        SetValue(value);
    }
    m_bBusy = 0;
}

template <class T>
void cCtrlEditVal<T>::Detach() {
    m_Spin.Detach();
    cCtrl::Detach();
}

template <class T>
void cCtrlEditVal<T>::SetValue(T value) {
    m_bEmpty = 0;
    Format(value, true);
}

template <class T>
T cCtrlEditVal<T>::ParseText() {
    const std::string text = ReadText();
    if (text.empty()) {
        m_Pending.clear();
        m_bEmpty = 1;
        return EmptyValue();
    }
    const std::string clean = CleanNumberText(text);
    T value;
    if (m_bFloat) {
        // Rounded to the shown decimals by writing and reading it again.
        const double read = ReadDecimalReal(clean);
        value = static_cast<T>(ReadDecimalReal(WriteFixedReal(read, m_nDecimals)));
        m_Pending = clean;
    } else {
        value = ReadIntegral(clean);
    }
    if (clean.empty()) {
        m_bEmpty = 1;
        return EmptyValue();
    }
    m_bEmpty = 0;
    return value;
}

template <class T>
T cCtrlEditVal<T>::ReadIntegral(const std::string& clean) {
    const int32_t read = ReadDecimalInt(clean);
    m_Pending.clear();
    if (clean == "-") {
        m_Pending = "-";
    } else if (!clean.empty() && clean[0] == '-' && ReadDecimalInt(clean.substr(1)) == read) {
        m_Pending = "-" + std::to_string(read);  // only 0 reads the same with and without its sign: "-0"
    }
    int64_t value = read;
    const int64_t high = static_cast<int64_t>(TypeMax<T>(m_nTypeCode));
    const int64_t low = static_cast<int64_t>(TypeMin<T>(m_nTypeCode));
    if (value > high) {
        value = high;
        m_Pending.clear();
    } else if (value < low) {
        value = low;
        m_Pending.clear();
    }
    return static_cast<T>(value);
}

template <class T>
void cCtrlEditVal<T>::Format(T value, bool forced) {
    bool clamped = false;
    value = ClampToRange(value, &clamped);
    if (m_bEmpty) return;
    if (m_bFloat) {
        if (forced || clamped)
            WriteText(WriteFixedReal(static_cast<double>(value), m_nDecimals));
        else if (!m_Pending.empty())
            WriteText(m_Pending);
    } else {
        if (!forced && !clamped && !m_Pending.empty())
            WriteText(m_Pending);
        else
            WriteText(std::to_string(static_cast<long long>(value)));
    }
}

template <class T>
void cCtrlEditVal<T>::SetRange(T minimum, T maximum) {
    m_Min = minimum;
    m_Max = maximum;
    if (m_Spin.m_hWnd) m_Spin.SetRange(minimum, maximum);
}

template <class T>
T cCtrlEditVal<T>::ClampToRange(T value, bool* clamped) const {
    bool out = true;
    if (value < m_Min)
        value = m_Min;
    else if (value > m_Max)
        value = m_Max;
    else
        out = false;
    if (clamped) *clamped = out;
    return value;
}

template <class T>
T cCtrlEditVal<T>::Stepped(T value, int delta) const {
    if (m_bFloat) return static_cast<T>(value + m_Step * delta);  // Format clamps what it shows
    int64_t sum = static_cast<int64_t>(value) + static_cast<int64_t>(m_Step) * delta;
    if (sum < static_cast<int64_t>(m_Min))
        sum = m_Min;
    else if (sum > static_cast<int64_t>(m_Max))
        sum = m_Max;
    return static_cast<T>(sum);
}

// The instances the dialogs bind; built once, in ctrl_edit_val.cpp.
extern template class cCtrlEditVal<int8_t>;
extern template class cCtrlEditVal<uint8_t>;
extern template class cCtrlEditVal<int16_t>;
extern template class cCtrlEditVal<int32_t>;
extern template class cCtrlEditVal<double>;
