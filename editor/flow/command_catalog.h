#pragma once
// Where the command kinds' dialogs and one-line descriptions are found.
//
// Each family of kinds registers them from its own source file with one
// object at namespace scope:
//
//     const cCommandFamily kWaitAndStraightMove(
//         {{207, MakeCommandDlg<cCmdWaitDlg>}, {208, MakeCommandDlg<cCmdStraightMoveDlg>}},
//         {{kCommandSetChara, cmd::Wait, DescribeCmdWait},
//          {kCommandSetChara, cmd::StraightMove, DescribeCmdStraightMove}});
//
// Dialogs are registered by their dialog id (the selection dialogs' slots
// name the id of every kind). Descriptions are registered by numbering and
// kind; item kinds 2 to 21 use the character kinds 17 to 36 and need no
// registration of their own. A kind whose family has not registered yet
// has no dialog (its selection button is disabled) and is described by the
// common head alone.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>

#include "editor/flow/command_dialog.h"

class cEdCommand;

using CommandDlgFactory = std::unique_ptr<cCommandDlg> (*)(const cCommandDlgArgs& args);
// Writes the description of a command into the text (the lists pass it empty).
using CommandFormatter = void (*)(std::string& text, const cEdCommand& command);

// The factory of a dialog class built from the arguments; null when the
// dialog cannot be allocated.
template <class Dlg>
std::unique_ptr<cCommandDlg> MakeCommandDlg(const cCommandDlgArgs& args) {
    return std::unique_ptr<cCommandDlg>(new (std::nothrow) Dlg(args));
}

struct cCommandDlgEntry {
    uint16_t dialogId;
    CommandDlgFactory factory;
};
struct cCommandFormatterEntry {
    int set;  // kCommandSetChara or kCommandSetItem
    int kind;
    CommandFormatter formatter;
};

// Registers its dialogs and formatters when it is constructed.
class cCommandFamily {
public:
    cCommandFamily(std::initializer_list<cCommandDlgEntry> dialogs,
                   std::initializer_list<cCommandFormatterEntry> formatters);
};

// The factory registered for a dialog id, null when none.
CommandDlgFactory FindCommandDlgFactory(uint16_t dialogId);

// The formatter tables of the two numberings: 37 character entries and 22
// item entries, each entry 0 empty (null). Entries of kinds without a
// registered formatter write the common head.
constexpr int kCharaFormatterCount = 37;
constexpr int kItemFormatterCount = 22;
struct cFormatterTable {
    const CommandFormatter* entries;
    int count;
};
cFormatterTable CommandFormatters(int set);

// The description of a command through the table of its numbering: empty
// for entry 0, for a kind outside the table and for an unknown numbering.
std::string DescribeCommand(const cEdCommand& command);
