#pragma once
// What the command tests share: a small builder of command records, the
// description-table pattern (rows {case, command, expected CP932 text},
// described through the formatter table of the command's numbering), and a
// fixture with the editor-context double and a chara sheet's flow page as
// the host page. Each command family's test adds its rows in its own file:
//
//     ExpectDescriptions({
//         {"a wait", Chara(cmd::Wait).Time(10), "10 ◆ ウエイト ◆"},
//     });
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/flow/command_dialog.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/host_page.h"
#include "tests/editor/support/modal_script.h"

namespace flowtest {

class CommandBuilder {
public:
    CommandBuilder(int set, int kind) {
        m_Command.m_Set = static_cast<int8_t>(set);
        m_Command.m_Kind = static_cast<int8_t>(kind);
    }
    CommandBuilder& Time(int time) {
        m_Command.m_Time = static_cast<int16_t>(time);
        return *this;
    }
    CommandBuilder& Parallel() {
        m_Command.m_Parallel = 1;
        return *this;
    }
    CommandBuilder& Params(std::vector<int32_t> params) {
        m_Command.m_Params.assign(params.begin(), params.end());
        return *this;
    }
    // Gives the command default movement parameters, then lets the case change them.
    CommandBuilder& Move(const std::function<void(cEdMove&)>& change = nullptr) {
        cEdMove& move = m_Command.NewMove();
        if (change) change(move);
        return *this;
    }
    // Gives the command default shot parameters, then lets the case change them.
    CommandBuilder& Shot(const std::function<void(cEdShot&)>& change = nullptr) {
        cEdShot& shot = m_Command.NewShot();
        if (change) change(shot);
        return *this;
    }
    operator cEdCommand() const { return m_Command; }
    cEdCommand Build() const { return m_Command; }

private:
    cEdCommand m_Command;
};

inline CommandBuilder Chara(int kind) { return CommandBuilder(kCommandSetChara, kind); }
inline CommandBuilder Item(int kind) { return CommandBuilder(kCommandSetItem, kind); }

struct DescriptionRow {
    const char* name;
    cEdCommand command;
    const char* expected;  // CP932 (a literal)
};
void ExpectDescriptions(const std::vector<DescriptionRow>& rows);

// The editor-context double with a chara sheet open whose flow page hosts
// the command lists at (200, 150).
class CommandDialogTest : public ::testing::Test {
protected:
    CommandDialogTest();
    // Runs the selection dialog of the numbering on the command, as a list does.
    int Edit(cEdCommand& command, bool isNew, int set = kCommandSetChara);

    // Cancel after a change leaves each command as it was.
    struct CancelCase {
        uint16_t dialog;
        cEdCommand command;
        t4test::ModalAction change;
    };
    void ExpectCancelKeeps(const std::vector<CancelCase>& cases);

    t4test::EditorContextDouble editor;
    t4test::HostPage page{200, 150};
};

// The running kind dialog of a step.
inline cCommandDlg& KindDialog(cDialog& dialog) { return dynamic_cast<cCommandDlg&>(dialog); }

}  // namespace flowtest
