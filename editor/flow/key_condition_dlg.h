#pragma once
// The key condition dialog "キー条件" (204), which the flow page's key
// condition list opens on its current row: the state of each of the 19 keys
// ("--", "押", "離"), the press time range in frames, "1～∞" and how the
// tested keys combine.
#include <cstdint>

#include "editor/flow/record_dialog.h"
#include "model/condition_tables.h"

class cEdKeyCondition;

namespace keycondctl {
constexpr uint16_t kForwardBack = 1108;
constexpr uint16_t kPressMin = 1038;  // 1..999
constexpr uint16_t kPressMinSpin = 1039;
constexpr uint16_t kPressMax = 1109;  // from the shortest press to 999
constexpr uint16_t kPressMaxSpin = 1110;
constexpr uint16_t kUnlimited = 1111;  // "1～∞"
constexpr uint16_t kMode = 1112;
// The combo of each key position, in the order of the key states.
extern const uint16_t kKeyCombos[kKeyCount];
}  // namespace keycondctl

class cKeyConditionDlg : public cRecordDlg {
public:
    static constexpr uint16_t kDialogId = 204;
    // The owner page holds the key condition list.
    cKeyConditionDlg(cWindow* ownerPage, cWindowManager* manager, cEdKeyCondition* keyCondition);
    // The longest press never lies below the shortest; "1～∞" disables both.
    void UpdateControlStates() override;

protected:
    // Writes the 19 states shown; states past the 19th (a list read from a
    // file) are kept.
    void StoreControls() override;

private:
    cEdKeyCondition* m_pKeyCondition;
    // The states the combos edit: the record's, "--" past the end of a short list.
    int8_t m_ShownKeys[kKeyCount] = {};
};

// What the key condition list calls on its current row: 0 when there is
// none (a null record), else the dialog's result (1 after OK).
int OpenKeyConditionDlg(cWindow* ownerPage, cEdKeyCondition* keyCondition);
