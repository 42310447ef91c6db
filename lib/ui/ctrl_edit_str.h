#pragma once
// An edit bound to a string. Every change is checked against a line limit
// and a per-line limit (a Shift-JIS pair counts once in double-byte mode,
// bytes otherwise, always on the CP932 form of the text): an over-long line
// is wrapped by pushing its tail to the next line, a Backspace that would
// join onto a full line is refused, too many lines are refused, and a
// character CP932 cannot hold is refused as it is typed.
#include <string>

#include "lib/ui/ctrl.h"

class cCtrlEditStr : public cCtrlValue {
public:
    struct Param {
        uint32_t id = 0;
        std::string* value = nullptr;
        int maximum = 0;   // read limit in bytes (the text holds one less); 0: 4096
        int perLine = 0;   // longest line; 0: 1024
        int lines = 0;     // most lines; 0: 32
        int dbcs = 0;
        void Set(uint16_t controlId, std::string* field, int maxChars, int doubleByte) {
            id = controlId;
            value = field;
            maximum = maxChars + 1;
            perLine = doubleByte ? maxChars : 0;
            lines = 1;
            dbcs = doubleByte;
        }
    };
    cCtrlEditStr() { m_nKind = kCtrlEditStr; }

    void Attach(cDialog* dialog, const Param& param);
    void Update() override;
    void Store() override;
    void OnChange() override;
    // Writes the text into the edit, which checks it like any other change:
    // wrapped as typing would be, refused (the previous text stays) when it
    // has more lines than the edit allows.
    void SetText(const std::string& text);
    void GetText(std::string& text) const;
    int ReadLimit() const { return m_bDbcs ? 2 * m_nMaximum - 1 : m_nMaximum; }

    std::string* m_pValue = nullptr;
    int m_nMaximum = 4096;
    int m_bDbcs = 0;
    int m_nPerLine = 1024;
    int m_nLines = 32;
    int m_bAttaching = 0;
    std::string m_Previous;
    int m_nSelStart = 0, m_nSelEnd = 0;

private:
    int Length(const std::string& text) const;
    int ByteBound() const { return m_bDbcs ? 2 * m_nPerLine : m_nPerLine; }
    std::string Fit(const std::string& line) const;
    bool RefuseBackspaceJoin(const std::string& text) const;
    void Wrap(std::string& text);
};

// Characters up to the first NUL: a Shift-JIS pair counts once, LF not at
// all, every other byte (CR included) once.
int CountTextChars(const std::string& text);
// True when the first two bytes form a Shift-JIS double-byte character.
bool IsDbcsPair(const char* text);
// Lines of a text: LF count + 1, 0 for an empty text.
int CountLines(const std::string& text);

// The text of a dialog's item (CP932, CR LF between lines), at most limit - 1
// bytes, never ending inside a double-byte character.
void GetDlgItemString(win::HWND dialog, uint16_t id, std::string& text, int limit);
void SetDlgItemString(win::HWND dialog, uint16_t id, const std::string& text);
