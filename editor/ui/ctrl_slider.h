#pragma once
// A slider bound to an int field, with an optional companion value edit that
// shows the slider's position as a number. The slider leads: each of its
// moves rewrites the companion's text, Update moves both and Store reads only
// the slider. The companion is a member of the slider, not in the dialog's
// registry, and the dialogs make it read-only, so nothing flows from it back.
#include <cstdint>

#include "editor/ui/ctrl_edit_val.h"

class cCtrlSlider : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        int32_t* value = nullptr;
        int32_t min = 0;
        int32_t max = 0;
        int32_t page = 0;    // a click beside the handle, Page Up and Page Down
        int32_t line = 0;    // an arrow key
        uint32_t editId = 0;  // 0: no companion
        void Set(uint16_t controlId, int32_t* field, int32_t minimum, int32_t maximum, int32_t pageSize,
                 int32_t lineSize, uint16_t editControlId) {
            id = controlId;
            value = field;
            min = minimum;
            max = maximum;
            page = pageSize;
            line = lineSize;
            editId = editControlId;
        }
    };
    cCtrlSlider() { m_nKind = kCtrlSlider; }

    void Attach(cDialog* dialog, const Param& param);
    // Shows a value on the slider (quietly) and in the companion.
    void SetPos(int32_t value);
    // The slider and its companion together.
    void Enable(bool enable) override;
    void Update() override;
    // Writes the slider's position.
    void Store() override;
    // A move of this slider: the companion shows the new position. Answers 0,
    // so the other controls still see the scroll.
    int OnScroll(int code, int position, win::HWND bar) override;
    void Detach() override;
    // The slider's position (during a move, the position the move reached).
    int32_t Position() const;

    int32_t* m_pValue = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPage = 0;
    int32_t m_nLine = 0;
    cCtrlEditVal<int32_t> m_Edit;
};
