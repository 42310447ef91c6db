/*
 * Turns a condition record into the text of its list row. DescribeCondition checks the kind,
 * writes the kind's name, builds the target names for the open entry sheet and appends a tail of
 * the kind's own. Stored indexes reach names through NameAt, Text, StatusInfo and similar lookups,
 * which give empty or null outside their lists. DescribeVariable and DescribeStatusSide are also
 * used by the status operation command's description.
 */
#include "editor/flow/condition_text.h"

#include "editor/flow/condition_dialog.h"
#include "editor/shell/variable_names.h"
#include "lib/str_util.h"
#include "model/condition.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"

namespace {

std::string Number3(int value) {
    std::string text;
    // Width 3 pads to at least three digits: 7 gives "007", while 1234 stays "1234".
    FormatNumber(text, value, 3);
    return text;
}

std::string Number(int value) { return std::to_string(value); }

const std::string& Text(const cTextList& texts, int index) {
    // A static empty string lets a reference be returned for an index outside the list without
    // binding to a temporary.
    static const std::string kEmpty;
    return texts.InRange(index) ? texts[static_cast<std::size_t>(index)] : kEmpty;
}

std::string StatusSide(const cTextList& targets, int subject, int index, int charaVar) {
    return DescribeStatusSide(Text(targets, subject), subject, index, charaVar);
}

void DescribeStatus(std::string& text, const cEdCondition& c, const cTextList& targets) {
    text += " ：";
    // Left kind 0 names a status of a character or of the system. Left kind 1 names a variable,
    // written only for the common or stage scope. Any other left kind writes no left side.
    if (c.m_LeftKind == 0) {
        const std::string side = StatusSide(targets, c.m_Subject, c.m_Index, c.m_VarNumber);
        if (!side.empty()) text += side + " が";
    } else if (c.m_LeftKind == 1 && (c.m_LeftVarKind == kCommonVarScope || c.m_LeftVarKind == kStageVarScope)) {
        text += " 「" + DescribeVariable(c.m_LeftVarKind, c.m_VarNumber) + "」が";
    }
    // Right kind 0 is a constant, 1 a random range, 2 another status and 3 a common or stage
    // variable; RandomMin 1 and RandomMax 6 write " 1～6".
    switch (c.m_RightKind) {
        case 0: text += " " + Number(c.m_Value); break;
        case 1: text += " " + Number(c.m_RandomMin) + "～" + Number(c.m_RandomMax); break;
        case 2: text += StatusSide(targets, c.m_RightSubject, c.m_RightIndex, c.m_RightVarNumber); break;
        case 3:
            if (c.m_RightVarKind == kCommonVarScope || c.m_RightVarKind == kStageVarScope)
                text += " 「" + DescribeVariable(c.m_RightVarKind, c.m_RightVarNumber) + "」";
            break;
        default: break;
    }
    if (c.m_Percent) text += "%";
    text += std::string(" ") + NameAt(kCompareNames, c.m_Compare);
}

void DescribeStatusFlag(std::string& text, const cEdCondition& c, const cTextList& targets) {
    text += " ：";
    const cStatusFlagInfo* flag = StatusFlagInfo(c.m_Subject, c.m_Index);
    const std::string flagName = flag ? flag->label : "";
    // Settings are stored counting from the flag's min, so the option index is the stored value
    // minus min: with min 1, a value of 3 reads option 2.
    const std::string setting = flag ? NameAt(flag->options, c.m_VarNumber - flag->min) : "";
    // A subject other than self, target or system writes neither subject nor flag, only the
    // comparison.
    if (c.m_Subject == kSubjectSelf || c.m_Subject == kSubjectTarget)
        text += " " + Text(targets, c.m_Subject) + " の " + flagName + " が " + setting;
    else if (c.m_Subject == kSubjectSystem)
        text += " " + flagName + " が " + setting;
    text += std::string(" ") + NameAt(kCompareNames, c.m_Compare);
}

}  // namespace

std::string DescribeVariable(int scope, int number) {
    const cSafeVector<cEdGValInfo>* names = VariableNames(scope);
    std::string name;
    if (names && names->InRange(number)) name = (*names)[static_cast<std::size_t>(number)].m_strName;
    // The number is written even without a name: number 12 past the list gives "012 ".
    return Number3(number) + " " + name;
}

// Character variables are stored from 1, so number 1 reads entry 0 of kCharaVarNames.
std::string DescribeCharaVariable(int number) { return NameAt(kCharaVarNames, number - 1); }

std::string DescribeStatusSide(const std::string& subjectName, int subject, int index, int charaVar) {
    if (subject == kSubjectSelf || subject == kSubjectTarget) {
        // The character-variable status shows the variable's name in place of a status label.
        if (index == kCharaStatusVariable) return " " + subjectName + " の 「" + DescribeCharaVariable(charaVar) + "」";
        const cStatusInfo* info = StatusInfo(subject, index);
        return " " + subjectName + " の " + (info ? info->label : "");
    }
    const cStatusInfo* info = StatusInfo(subject, index);
    if (subject == kSubjectSystem) return std::string(" ") + (info ? info->label : "");
    return "";
}

void DescribeCondition(std::string& text, int, const cEdCondition* condition) {
    text.clear();
    if (!condition) return;
    const cEdCondition& c = *condition;
    // The kind is checked before it indexes kConditionKindNames.
    if (c.m_Kind < cond::CommonVar || c.m_Kind > cond::Distance) return;
    text = kConditionKindNames[c.m_Kind];
    cTextList targets;
    // The system entry is included, so the third target position has a name too.
    MakeTargetNameList(targets, true);
    switch (c.m_Kind) {
        case cond::CommonVar:
        case cond::StageVar:
            text += " ： 「" + DescribeVariable(c.m_Kind == cond::CommonVar ? kCommonVarScope : kStageVarScope, c.m_VarNumber) +
                    "」 が " + Number(c.m_Value) + " " + NameAt(kCompareNames, c.m_Compare);
            break;
        case cond::CharaVar:
            text += " ： キャラ変数 「" + DescribeCharaVariable(c.m_VarNumber) + "」が " + Number(c.m_Value) + " " +
                    NameAt(kCompareNames, c.m_Compare);
            break;
        case cond::Status: DescribeStatus(text, c, targets); break;
        case cond::StatusFlag: DescribeStatusFlag(text, c, targets); break;
        case cond::State:
            text += " ： " + Text(targets, c.m_Subject) + " が " + NameAt(kStateNames, c.m_Index) + " " +
                    NameAt(kStateSenseNames, c.m_Compare);
            break;
        case cond::Distance:
            text += std::string(" ： ") + NameAt(kDistanceKindNames, c.m_DistanceKind) + " " + Number(c.m_Value) + " " +
                    NameAt(kDistanceSenseNames, c.m_Compare);
            break;
        default: break;
    }
}
