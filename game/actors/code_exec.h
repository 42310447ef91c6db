#pragma once
// The code-execution command (kind 36): a one-line text of the expression
// language (model/expression.h) run against the play for a character. Words
// read and assign its statuses and variables, its target's ("tg."), the
// hero's ("pl.") and the stage's ("sys."). Item effects run the same code.
//
// An error shows its message in an error box and ends the evaluation; what
// was already assigned stays. A word naming something that is not there (the
// target of a character without one, a character status on "sys", an
// assignment to a number or a result, an operator without a value on one
// side) ends the evaluation silently.
#include <string>

class cChara;
class cCommandRun;
class cEdCommand;

// Evaluates the text for the character and shows the HP and SP gauges of
// what it changed; 0 when an error ended it.
int EvaluateCode(const std::string& text, cChara& chara);
// The textual stage (groups and function calls replaced by their values),
// then EvalExpression; 0 after an error.
int ParseExpression(const std::string& text, cChara& chara);
// The flat stage: the words of a text without parentheses, by precedence.
int EvalExpression(const std::string& text, cChara& chara);
// Whether an error occurred since EvaluateCode last cleared the flag.
bool CodeErrorOccurred();

// The code of a command run for a character.
void DoRunCode(cChara& chara, const cEdCommand& command);
void CmdRunCode(cChara& chara, cCommandRun& run);
