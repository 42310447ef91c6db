#pragma once
// The base of every command kind's modal dialog. A kind dialog is opened by
// a selection dialog on one command of a list (new or being edited), binds
// its controls straight to the command record and the records it holds, and
// on OK stores them and closes with 1; Cancel, Escape and the close box close
// with 0 and store nothing. Its control states follow every change of a
// bound control (UpdateControlStates), reading the controls as they stand.
//
// A kind dialog binds its controls in its constructor (cRecordDlg's Bind*)
// and gives its control table (cCommandTable); the base attaches the
// bindings, shows the record and marks the dialog initialised.
#include <cstdint>
#include <string>

#include "editor/flow/record_dialog.h"

class cEdCommand;

// What the list that holds a command hands to the selection dialog and from
// there to the kind dialog.
struct cCommandEditRequest {
    cEdCommand* command = nullptr;
    int isNew = 0;  // 1: the record was just inserted as a default record
};

// What a kind dialog is built with.
struct cCommandDlgArgs {
    uint16_t dialogId = 0;
    cWindow* owner = nullptr;  // the selection dialog that opens it
    cWindowManager* manager = nullptr;
    cCommandEditRequest request;
    cCtrl* list = nullptr;  // the list control that shows the command, null when none
};

// Control ids every command dialog shares.
namespace cmdctl {
constexpr uint16_t kOk = 1000;
constexpr uint16_t kCancel = 1001;
constexpr uint16_t kTime = 1113;  // "実行時間(1/10s)", 1..9999
constexpr uint16_t kTimeSpin = 1114;
constexpr uint16_t kTimeClone = 1115;  // "＋分身値×", -500..500
constexpr uint16_t kTimeCloneSpin = 1116;
constexpr uint16_t kParallel = 1117;  // "並列実行"
constexpr uint16_t kSurface = 1006;   // the drawing surface, hidden
constexpr uint16_t kLabel = 0xFFFF;   // captions that no code reaches
}  // namespace cmdctl

class cCommandDlg : public cRecordDlg {
public:
    // Sizes the command's parameter list to its kind's count (missing
    // parameters are 0, surplus ones are dropped) and opens at the top-left
    // corner of the page that hosts the command lists.
    explicit cCommandDlg(const cCommandDlgArgs& args);

    cEdCommand& Command() { return *m_Request.command; }
    bool IsNewCommand() const { return m_Request.isNew != 0; }
    cCtrl* List() const { return m_pList; }

protected:
    // The common controls: the time 1113 (1114), its clone factor 1115 (1116)
    // and the parallel flag 1117 of the command.
    void BindCommonTime();
    // The kinds that show no time: a new command gets time 0 and runs in
    // parallel (before its controls are bound).
    void RunNewCommandAtOnce();

private:
    cCommandEditRequest m_Request;
    cCtrl* m_pList;
};

// Builds a kind dialog's control table row by row; the window layer lays it
// out (docs/architecture/ui-framework.md). Rows go into the current group
// box, or outside any after Loose().
class cCommandTable {
public:
    explicit cCommandTable(const char* caption);
    cCommandTable& Group(const char* title);
    cCommandTable& Loose();
    // A captioned numeric edit with its arrows (spin 0: none).
    cCommandTable& Value(uint16_t id, uint16_t spin, const char* label, int width = 6);
    // A further edit on the row of the previous control, its caption (if
    // any) before it.
    cCommandTable& ValueBeside(uint16_t id, uint16_t spin, const char* label, int width = 6);
    // "＋分身値×" and its edit on the row of the previous control.
    cCommandTable& Clone(uint16_t id, uint16_t spin);
    cCommandTable& Check(uint16_t id, const char* label);
    cCommandTable& CheckBeside(uint16_t id, const char* label);
    cCommandTable& Combo(uint16_t id, const char* label, int width = 0);
    cCommandTable& ComboBeside(uint16_t id, int width = 0);
    cCommandTable& Text(uint16_t id, const char* text);
    // A text on the row of the previous control, after it.
    cCommandTable& TextBeside(uint16_t id, const char* text);
    // A captioned one-line text edit, width in characters.
    cCommandTable& TextEdit(uint16_t id, const char* label, int width);
    // A multi-line text edit without a caption, width in characters, height in lines.
    cCommandTable& TextBox(uint16_t id, int width, int lines);
    // A picture of a fixed size in dots.
    cCommandTable& Picture(uint16_t id, int width, int height);
    // A captioned slider over min..max.
    cCommandTable& Slider(uint16_t id, const char* label, int min, int max);
    // A read-only edit on the row of the previous control (a slider's companion).
    cCommandTable& ShownBeside(uint16_t id, int width = 4);
    cCommandTable& Button(uint16_t id, const char* text);
    cCommandTable& ButtonBeside(uint16_t id, const char* text);
    // A multi-selection list showing that many rows.
    cCommandTable& List(uint16_t id, int rows);
    // The time, its clone factor and the parallel flag of every command.
    cCommandTable& CommonTime();
    cCommandTable& OkCancel();
    // OK as a plain button, so that Enter in a multi-line text starts a new line.
    cCommandTable& PlainOkCancel();
    const cDialogTemplate& Table() const { return m_Table; }

private:
    cCommandTable& Add(int kind, uint16_t id, const char* label, int width, unsigned style);
    cDialogTemplate m_Table;
    int m_nGroup = 0;
    int m_nGroups = 0;
};
