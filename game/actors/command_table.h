#pragma once
// The command kinds of character flows and what runs them: one handler per
// kind (0 to 36), called once per step while the command runs, and one
// set-up per kind, called when the character's flows are built. A kind
// outside the tables (a damaged stage, save slot or replay) does nothing and
// is reported once in the report log.
//
// Each handler (and set-up, if it has one) lives in the file of its command
// family; the tables in command_table.cpp only name them.
class cChara;
class cCommandRun;

// Runs one step of a command for the character whose flow runs it.
using tCommandHandler = void (*)(cChara& chara, cCommandRun& run);
// Turns a command's parameters into its run's numbers; `facing` is the
// facing the flows are built with (1 when placed facing right).
using tCommandSetUp = void (*)(cCommandRun& run, cChara& chara, int facing);

constexpr int kCommandKindSlots = 37;

extern const tCommandHandler kCommandHandlers[kCommandKindSlots];
extern const tCommandSetUp kCommandSetUps[kCommandKindSlots];  // null: nothing to set up

// The handler table DispatchCommand uses: kCommandHandlers, or a table a
// test puts in its place.
extern const tCommandHandler* g_pCommandHandlers;

// Calls the handler of the run's command kind.
void DispatchCommand(cChara& chara, cCommandRun& run);
// Calls the set-up of the run's command kind.
void SetUpCommandRun(cCommandRun& run, cChara& chara, int facing);

// Kinds outside the tables are reported once each per run of the program;
// this forgets which were reported (for tests).
void ForgetReportedCommandKinds();
