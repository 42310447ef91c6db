#pragma once
// The one-line text of a condition in the condition lists (the flow page
// and the first page of each entry sheet): the kind's name and its operands,
// «コモン変数条件 ： 「007 ABC」 が -5 以上». Variable numbers are written
// with at least three digits. Targets are named for the open entry sheet
// ("自分" or "主人公"), variables from the project's common and the current
// stage's lists. A variable past its list is written with an empty name; a
// status, flag, setting, state, measure, comparison or target outside its
// list writes nothing for that part.
#include <string>

class cEdCondition;

// The row text callback of the condition lists (the index is not used);
// kind 0 and kinds outside 1..7 give the empty text.
void DescribeCondition(std::string& text, int index, const cEdCondition* condition);

// Pieces the status operation command's description shares.
// "012 ABC": a variable's number in at least three digits and its name in
// the scope's list (empty past the list or for another scope).
std::string DescribeVariable(int scope, int number);
// "1 キャラ変数-1" for 1; empty outside 1..8.
std::string DescribeCharaVariable(int number);
// One side naming a status: « 自分 の HP», « 自分 の 「1 キャラ変数-1」» for a
// character (the subject named as given), « 時間» for the system; an empty
// name for a status outside its table, nothing for another subject.
std::string DescribeStatusSide(const std::string& subjectName, int subject, int index, int charaVar);
