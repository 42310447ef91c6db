#include "editor/ui/ctrl_edit_val.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>

#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/qt_text.h"

template class cCtrlEditVal<int8_t>;
template class cCtrlEditVal<uint8_t>;
template class cCtrlEditVal<int16_t>;
template class cCtrlEditVal<int32_t>;
template class cCtrlEditVal<double>;

namespace {

// Characters a value edit takes from the keyboard: the minus sign, the
// point, the digits and the codes 1 to 39 (control characters, the blank
// and the marks up to the apostrophe; what does not belong in a number is
// removed again by the reformat that its change raises).
bool IsValueChar(unsigned code) {
    return code == '-' || code == '.' || (code >= '0' && code <= '9') || (code >= 1 && code <= 39);
}

// Keys that carry no text, shortcuts (Ctrl or Ctrl+Shift, which the edit
// never inserts) and control characters pass; printable text passes only
// when every character of it is a value character.
bool KeyPasses(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return true;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) return true;
    for (const QChar c : text) {
        const unsigned code = c.unicode();
        if (code < 0x20 || code == 0x7F) continue;
        if (!IsValueChar(code)) return false;
    }
    return true;
}

// Full-width characters of an input method's result and the characters they
// stand for, looked up by their CP932 codes.
struct cWideChar {
    const char* wide;
    char ascii;
};
const cWideChar kWideChars[] = {
    {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
    {"７", '7'}, {"８", '8'}, {"９", '9'}, {"０", '0'}, {"－", '-'}, {"．", '.'},
};

char AsciiOfWide(const char* pair) {
    for (const cWideChar& entry : kWideChars)
        if (std::memcmp(entry.wide, pair, 2) == 0) return entry.ascii;
    return 0;
}

const QString kValueKeyFilterName = QStringLiteral("t4ValueKeyFilter");

// Stands in for the subclassed window procedure: filters the keys and turns
// an input method's result into the characters of the table.
class cValueKeyFilter : public QObject {
public:
    explicit cValueKeyFilter(QObject* edit) : QObject(edit) { setObjectName(kValueKeyFilterName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) return !KeyPasses(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::InputMethod) return TakeResult(watched, *static_cast<QInputMethodEvent*>(event));
        return false;
    }

private:
    // Composing goes on as usual; a result never reaches the edit itself.
    static bool TakeResult(QObject* edit, const QInputMethodEvent& event) {
        if (event.commitString().isEmpty()) return false;
        // The edit still ends (or goes on with) its composition, without the result.
        QInputMethodEvent rest(event.preeditString(), event.attributes());
        QCoreApplication::sendEvent(edit, &rest);
        std::string bytes;
        FromQString(event.commitString(), bytes);  // what CP932 cannot hold is dropped here
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!IsDbcsPair(bytes.c_str() + i)) continue;  // single bytes are dropped
            if (const char ascii = AsciiOfWide(bytes.c_str() + i)) TypeChar(edit, ascii);
            ++i;
        }
        return true;
    }

    // Types one character into the edit through the same key filter.
    static void TypeChar(QObject* edit, char ascii) {
        const QString text(QChar::fromLatin1(ascii));
        QKeyEvent press(QEvent::KeyPress, ascii, Qt::NoModifier, text);
        if (!KeyPasses(press)) return;
        edit->event(&press);
        QKeyEvent release(QEvent::KeyRelease, ascii, Qt::NoModifier, text);
        edit->event(&release);
    }
};

}  // namespace

std::string CleanNumberText(const std::string& text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDbcsPair(text.c_str() + i)) {
            ++i;
            continue;
        }
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && clean.empty())) clean += c;
    }
    return clean;
}

std::string cCtrlEditValBase::ReadText() const {
    std::string text = GetWidgetText(m_hWnd);
    if (text.size() > 1023) text.resize(1023);
    return text;
}

void cCtrlEditValBase::WriteText(const std::string& text) { SetWidgetText(m_hWnd, text); }

void cCtrlEditValBase::GetSelection(int* start, int* end) const { GetEditSelection(m_hWnd, start, end); }

void cCtrlEditValBase::SetSelection(int start, int end) { SetEditSelection(m_hWnd, start, end); }

void cCtrlEditValBase::InstallKeyFilter() {
    QWidget* edit = ToWidget(m_hWnd);
    if (!edit || edit->findChild<QObject*>(kValueKeyFilterName, Qt::FindDirectChildrenOnly)) return;
    edit->installEventFilter(new cValueKeyFilter(edit));
}
