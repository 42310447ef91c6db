#pragma once
// The row texts of the flow page's lists (the list's row-text callbacks;
// the index is not used). Conditions are written by DescribeCondition
// (condition_text.h).
//
// - A flow: «×3 c B», the number of its commands, its group letter and its
//   ID letter ("-" for none); the list puts the row number in front.
// - A key condition: «1～5 ： ← ･ Z», the press range (or "1～∞"), then the
//   short names of the keys it wants pressed, joined by its judge type's
//   joiner ("+" all, "･" one or more, "/" exactly one).
// - A command: its kind's description in its numbering (command_catalog.h).
//
// Values from a damaged file never end the Editor: a letter or judge type
// outside its list writes nothing for that part, and key states past the end
// of a short list count as not tested.
#include <string>

class cEdCommand;
class cEdFlow;
class cEdKeyCondition;

void FlowRowText(std::string& text, int index, const cEdFlow* flow);
void KeyCondRowText(std::string& text, int index, const cEdKeyCondition* keyCondition);
void CommandRowText(std::string& text, int index, const cEdCommand* command);
