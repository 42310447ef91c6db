#pragma once
// The item commands: what an item does when the hero takes it. Item command
// kinds 0 to 21 are numbered apart from the flow commands (their names and
// parameter counts are the model's kItemCommandKinds); kinds 2 to 21 are the
// flow commands 17 to 36 and run the same routines as their handlers, with
// the hero as the character. Kind 1, the flow change, exists only for items.
class cEdCommand;
class cHero;

// Runs one item command for the taker: 0 go on, 1 the stage is cleared.
using tItemCommand = int (*)(cHero& taker, const cEdCommand& command);

constexpr int kItemCommandSlots = 22;
extern const tItemCommand kItemCommands[kItemCommandSlots];

// Runs the routine of the command's kind. A kind outside the table (a
// damaged stage, palette or save slot) is skipped (0) and reported once per
// kind in the report log.
int RunItemCommand(cHero& taker, const cEdCommand& command);
// Forgets which unknown kinds were reported (for tests).
void ForgetReportedItemCommandKinds();

// The flow change. Parameter 0: 0 appends the command's flows, 1 puts them in
// place of the flows of the ID in parameter 1 (appended when there are none),
// 2 removes the flows of that ID (0: every flow). Unless direct, while the
// hero's own flows are being stepped, a copy of the command is queued on the
// hero instead, and the hero runs it after its flow pass.
void ItemChangeFlow(cHero& taker, const cEdCommand& command, int direct);
