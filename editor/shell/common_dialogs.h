#pragma once
// The three small dialogs the whole Editor shares: a modal one that asks for
// one whole number within a range, a modal one that asks for one line of
// text, and a modeless wait box that shows a message, with every other
// registered window disabled, while a long operation runs. Callers use the
// functions at the end, which make, run and delete the dialog objects.
//
// Each dialog opens at a screen point, or over a window or a bound control
// (at its top-left corner, or centred on it); a window that would stick out
// of the work area is moved inside it.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_edit_val.h"
#include "lib/message_box.h"
#include "lib/str_util.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cCtrl;
class cWindowManager;

// Runs the modal dialog made into the slot and deletes it again; 0 (after the
// out-of-memory box) when it could not be made.
template <class Dlg>
int RunModal(Dlg*& slot) {
    if (!slot) {
        OutOfMemory();
        return 0;
    }
    const int result = slot->DoModal(0);
    SafeDelete(slot);
    return result;
}

// What the two input dialogs share: the caller's caption; at initialisation
// the bound value in edit 1003, wholly selected; OK 1000 stores the controls
// and ends with IDOK; "ｷｬﾝｾﾙ" 1001, Escape and the close box end with 0.
class cInputDlg : public cDialog {
public:
    static constexpr uint16_t kOkId = 1000;
    static constexpr uint16_t kCancelId = 1001;
    static constexpr uint16_t kEditId = 1003;
    static constexpr uint16_t kPictureId = 1075;

    void OnCommand(int id, int code) override;

    std::string m_Caption;

protected:
    cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption, int x,
              int y);
    cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption,
              cWindow* placeOver, int centre);
    cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption,
              cCtrl* placeOver, int centre);
    // Runs once the edit is attached.
    void ShowForEditing();
};

// Asks for a whole number; OK stores it, clamped to the range.
class cValueInputDlg : public cInputDlg {
public:
    static constexpr uint16_t kResourceId = 101;
    static constexpr uint16_t kSpinId = 1011;

    cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                   const std::string& caption, int x, int y);
    cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                   const std::string& caption, cWindow* placeOver, int centre);
    cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                   const std::string& caption, cCtrl* placeOver, int centre);

    void OnInitDialog() override;

    int* m_pValue;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;

private:
    void Bind(int minimum, int maximum);
};

// Asks for one line of text; the limit counts characters with the
// double-byte flag (a Shift-JIS pair once), bytes without it.
class cStringInputDlg : public cInputDlg {
public:
    static constexpr uint16_t kResourceId = 102;

    cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars, int doubleByte,
                    const std::string& caption, int x, int y);
    cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars, int doubleByte,
                    const std::string& caption, cWindow* placeOver, int centre);
    cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars, int doubleByte,
                    const std::string& caption, cCtrl* placeOver, int centre);

    void OnInitDialog() override;

    std::string* m_pText;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;

private:
    void Bind(int maxChars, int doubleByte);
};

// A message in a box without buttons; it goes only by CloseWaitBox (Escape
// and the close box leave it open).
class cWaitBox : public cDialog {
public:
    static constexpr uint16_t kResourceId = 132;
    static constexpr uint16_t kMessageId = 1017;

    cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption, int x,
             int y);
    cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
             cWindow* placeOver, int centre);
    cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
             cCtrl* placeOver, int centre);

    void OnInitDialog() override;

    std::string m_Message;
    std::string m_Caption;
    cSafeVector<cCtrlEntry<cCtrlStatic>> m_Statics;

private:
    void Bind();
};

// The caption and message of a wait box.
struct cWaitText {
    const char* caption;
    const char* message;
};
inline const cWaitText kWaitNewStage = {"ステージの新規作成", "ステージを作成しています..."};
inline const cWaitText kWaitStageResize = {"ステージサイズの変更", "サイズを変更しています..."};
inline const cWaitText kWaitStageLoad = {"ステージの読み込み", "ステージを読み込んでいます..."};
inline const cWaitText kWaitStageSave = {"ステージの保存", "ステージを保存しています..."};

// Asks for a number between minimum and maximum over the control (callers
// pass the button that opened the dialog, centred). IDOK with the new value
// in *value, or 0 with *value unchanged.
int DoValueInputDialog(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                       const std::string& caption, cCtrl* placeOver, int centre);
// The same, opened at a screen point.
int DoValueInputDialogAt(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                         const std::string& caption, int x, int y);
// Asks for a line of text of at most maxChars (see cStringInputDlg). IDOK
// with the new text in *text, or 0 with *text unchanged.
int DoStringInputDialog(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars, int doubleByte,
                        const std::string& caption, cCtrl* placeOver, int centre);
// Replaces any wait box by a new one over the parent window; every other
// window of the manager stays disabled until CloseWaitBox. With waitCursor
// set, the wait cursor shows.
void ShowWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
                 cWindow* parent, int centre, int waitCursor);
// Deletes the wait box (the other windows are enabled again) and shows the arrow cursor.
void CloseWaitBox();

// The live dialog of each function, null when none.
cValueInputDlg* LiveValueInputDlg();
cStringInputDlg* LiveStringInputDlg();
cWaitBox* LiveWaitBox();
