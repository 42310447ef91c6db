/*
 * Reads and writes edit text as CP932 and enforces cCtrlEditStr's limits. OnChange is the one
 * checking path. It reads the text cut to ReadLimit and the selection, then refuses non-CP932 text
 * or a Backspace join onto a full line. Otherwise it wraps long lines and refuses too many lines.
 * Finally it writes back the text and selection and keeps the text as m_Previous. Writing to the
 * widget raises another change notice, so m_bBusy is set around every write to keep OnChange from
 * re-entering. Attach and SetText write with m_bBusy set and then run OnChange once themselves.
 */
#include "lib/ui/ctrl_edit_str.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "lib/str_util.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"
#include "platform/text/cp932.h"

namespace {

win::HWND ItemOf(win::HWND dialog, uint16_t id) {
    cDialog* owner = DialogOfWidget(ToWidget(dialog));
    return owner ? owner->GetDlgItem(id) : nullptr;
}

// The length of the longest prefix of at most maxBytes bytes that does not end
// inside a double-byte character.
std::size_t PairSafeCut(const std::string& text, std::size_t maxBytes) {
    // Steps one character at a time, with a Shift-JIS pair as one step. For example, "a" followed
    // by a pair with maxBytes 2 answers 1, because taking the pair would need 3 bytes.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t step = IsDbcsPair(text.c_str() + pos) ? 2 : 1;
        if (pos + step > maxBytes) break;
        pos += step;
    }
    return pos;
}

bool WidgetHoldsOnlyCp932(win::HWND widget) {
    QWidget* w = ToWidget(widget);
    // Any other widget kind counts as holding only CP932.
    if (auto* line = qobject_cast<QLineEdit*>(w)) return FitsCp932(line->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return FitsCp932(multi->toPlainText());
    return true;
}

}  // namespace

int CountTextChars(const std::string& text) { return platform::CountTextChars(text.c_str()); }

bool IsDbcsPair(const char* text) {
    return text[0] && platform::IsSjisLeadByte(static_cast<unsigned char>(text[0])) &&
           platform::IsSjisTrailByte(static_cast<unsigned char>(text[1]));
}

int CountLines(const std::string& text) {
    if (text.empty()) return 0;
    // "a\nb" and "a\n" both count 2 lines.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void GetDlgItemString(win::HWND dialog, uint16_t id, std::string& text, int limit) {
    std::string read = GetWidgetText(ItemOf(dialog, id));
    TruncateAtNul(read);
    // A limit of zero or less leaves no room even for the terminator, so the result is empty.
    if (limit <= 0) {
        text.clear();
        return;
    }
    // At most limit - 1 bytes are kept: a limit of 5 reads "abcdef" as "abcd".
    read.resize(PairSafeCut(read, static_cast<std::size_t>(limit - 1)));
    text = read;
}

void SetDlgItemString(win::HWND dialog, uint16_t id, const std::string& text) {
    SetWidgetText(ItemOf(dialog, id), text);
}

void cCtrlEditStr::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    m_pValue = param.value;
    // A zero in any of these parameters takes the default named in Param.
    m_nMaximum = param.maximum ? param.maximum : 4096;
    m_nPerLine = param.perLine ? param.perLine : 1024;
    m_nLines = param.lines ? param.lines : 32;
    m_bDbcs = param.dbcs;
    // While attaching, OnChange cuts a stored value that has too many lines instead of refusing
    // it, and it leaves the selection alone.
    m_bAttaching = 1;
    m_bBusy = 1;  // the write below raises a change of its own; the run below covers it
    Update();
    m_bBusy = 0;
    // m_Previous holds the field's value before the first check, so a refusal falls back to that
    // value.
    m_Previous = m_pValue ? *m_pValue : std::string();
    OnChange();
    m_bAttaching = 0;
}

void cCtrlEditStr::Update() {
    if (m_pValue) SetWidgetText(m_hWnd, *m_pValue);
}

void cCtrlEditStr::Store() {
    if (m_pValue && m_hWnd) GetDlgItemString(m_hDlg, m_nId, *m_pValue, ReadLimit());
}

void cCtrlEditStr::SetText(const std::string& text) {
    // The edit's own change notice is held back (it is dropped anyway while
    // the dialog runs a command); the check runs once, here, as for typing:
    // a text the edit cannot hold gives way to the last accepted one.
    m_bBusy = 1;
    SetDlgItemString(m_hDlg, m_nId, text);
    m_bBusy = 0;
    OnChange();
}

void cCtrlEditStr::GetText(std::string& text) const { GetDlgItemString(m_hDlg, m_nId, text, ReadLimit()); }

int cCtrlEditStr::Length(const std::string& text) const {
    // Double-byte mode counts characters; otherwise the length is the number of bytes.
    return m_bDbcs ? CountTextChars(text) : static_cast<int>(text.size());
}

// The longest start of the line that fits the per-line limit, never ending
// inside a double-byte character.
std::string cCtrlEditStr::Fit(const std::string& line) const {
    // The line is first cut to the byte bound, which is two bytes per character in double-byte
    // mode. Whole characters are then dropped from the end until Length fits. With perLine 3 in
    // byte mode, "abcdef" becomes "abc".
    std::string keep = line.substr(0, PairSafeCut(line, static_cast<std::size_t>(ByteBound())));
    while (!keep.empty() && Length(keep) > m_nPerLine) keep.resize(PairSafeCut(keep, keep.size() - 1));
    return keep;
}

bool cCtrlEditStr::RefuseBackspaceJoin(const std::string& text) const {
    // The selection here was read after the edit. Only a plain Backspace with no selection can be
    // a join.
    if (!KeyIsDown(win::VK_BACK) || m_nSelStart != m_nSelEnd) return false;
    // A join removes exactly the CR LF pair: the text is two bytes shorter and has fewer lines.
    if (m_Previous.size() != text.size() + 2 || CountLines(text) >= CountLines(m_Previous)) return false;
    // The line above the joint, as it stood before the Backspace.
    const std::string before = m_Previous.substr(0, std::min<std::size_t>(m_nSelStart, m_Previous.size()));
    const std::size_t lf = before.rfind('\n');
    const std::string upper = lf == std::string::npos ? before : before.substr(lf + 1);
    return Length(upper) >= m_nPerLine;
}

void cCtrlEditStr::Wrap(std::string& text) {
    std::size_t pos = 0;
    // At most m_nLines lines are examined. With perLine 3, "abcde\r\nx" drops its break to become
    // "abcdex" and is then split to "abc\r\ndex". The next pass starts at "dex" and checks that
    // line in turn.
    for (int line = 0; line < m_nLines && pos <= text.size(); ++line) {
        std::size_t end = text.find("\r\n", pos);
        const bool hasBreak = end != std::string::npos;
        if (!hasBreak) end = text.size();
        const std::string current = text.substr(pos, end - pos);
        if (Length(current) > m_nPerLine) {
            const std::string keep = Fit(current);
            const std::size_t cut = pos + keep.size();
            // The tail starts the next line; the break that ended the long line goes.
            if (hasBreak) text.erase(end, 2);
            text.insert(cut, "\r\n");
            // A caret at or beyond the cut moves over the two inserted bytes.
            if (m_nSelStart >= static_cast<int>(cut)) m_nSelStart += 2;
            if (m_nSelEnd >= static_cast<int>(cut)) m_nSelEnd += 2;
            end = cut;
        } else if (!hasBreak) {
            break;
        }
        pos = end + 2;
    }
}

void cCtrlEditStr::OnChange() {
    if (m_bBusy || !m_hWnd) return;
    m_bBusy = 1;
    std::string text;
    GetDlgItemString(m_hDlg, m_nId, text, ReadLimit());
    GetEditSelection(m_hWnd, &m_nSelStart, &m_nSelEnd);
    const int readStart = m_nSelStart, readEnd = m_nSelEnd;
    // Text holding a character that CP932 cannot represent is refused outright.
    bool refused = !WidgetHoldsOnlyCp932(m_hWnd);
    if (!refused && (m_nLines > 0 || m_nPerLine > 0)) {
        if (RefuseBackspaceJoin(text)) {
            text = m_Previous;
        } else {
            Wrap(text);
            if (CountLines(text) > m_nLines) {
                // During Attach, a value that ends up with too many lines is replaced by the
                // fitted first line of m_Previous.
                if (m_bAttaching)
                    text = Fit(m_Previous);
                else
                    refused = true;
            }
        }
    }
    // A refusal brings back the last accepted text but keeps the caret where it was read; it is
    // clamped just below.
    if (refused) {
        text = m_Previous;
        m_nSelStart = readStart;
        m_nSelEnd = readEnd;
    }
    const int size = static_cast<int>(text.size());
    // A caret between CR and LF moves past the LF, and each end of the selection is then clamped
    // to 0..size.
    for (int* sel : {&m_nSelStart, &m_nSelEnd}) {
        if (*sel < size && *sel > 0 && text[*sel] == '\n' && text[*sel - 1] == '\r') ++*sel;
        *sel = std::min(std::max(*sel, 0), size);
    }
    // A refusal always rewrites the widget, even when the widget text already matches.
    if (GetWidgetText(m_hWnd) != text || refused) SetWidgetText(m_hWnd, text);
    if (!m_bAttaching) SetEditSelection(m_hWnd, m_nSelStart, m_nSelEnd);
    m_Previous = text;
    m_bBusy = 0;
}
