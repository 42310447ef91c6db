#pragma once
// The one-line language of the code-execution command ("hp = hp + 10",
// "sys.time = tg.v3", "C5 = rand(0,5)"): its words, its precedence and the
// engine that evaluates a text. The Game runs the text against the play
// (game/actors/code_exec.h); the Editor's checker runs it against scratch
// values. Both share this engine and differ only in their policy
// (cExprPolicy): what a word refers to, where a value is stored, where the
// random numbers come from and how an error is shown.
//
// Evaluation has two stages. The textual stage replaces every parenthesised
// group and every function call by its value written in decimal, then the
// flat stage splits the rest into words at blanks and applies the operators
// by precedence, leftmost first. Words are separated by ASCII blanks only:
// "v1 = v1 + 1" is an assignment, "v1=v1+1" one word. The text is bytes
// (CP932: no trail byte is a blank, a parenthesis, a comma or a dot).
//
// Arithmetic is done in 64 bits and wrapped to 32 explicitly, so no value a
// text can hold overflows: INT_MIN / -1 gives INT_MIN, INT_MIN % -1 gives 0.
#include <cstdint>
#include <string>
#include <vector>

#include "model/condition_tables.h"

class cRandom;

// Word tables; each list ends with an empty text, the position is the index.
extern const char* const g_ExprFunctions[];      // "rand"
extern const char* const g_ExprOperators[];      // "=", "+", "-", "*", "/", "%"
extern const char* const g_ExprObjects[];        // "my", "tg", "pl", "sys"
extern const char* const g_ExprVarPrefixes[];    // "C" common, "S" stage (first letter only)
extern const char* const g_ExprCharaMembers[];   // "v1".."v8", "hp", "sp", ... "getsc"
extern const char* const g_ExprSystemMembers[];  // "time", "scrlx", "scrly", "score", "life"
// "演算子のエラー（未定義？）": an operator that cannot be applied.
extern const char* const g_ExprOperatorError;
// By operator index: level 0 is applied first ("*", "/", "%"), then 1 ("+",
// "-"), then 2 ("=", left to right).
extern const int g_ExprPrecedence[];

namespace expr {
enum eKind : int32_t { Number = 0, Variable, CharaMember, SystemMember, Operator };
enum eOperator : int32_t { Assign = 0, Add, Subtract, Multiply, Divide, Remainder };
enum eObject : int32_t { My = 0, Target, Hero, System };
// Character members: v1..v8 are 0..7, then the character statuses from HP
// on, in the order of their list (cstat). System members are the system
// statuses in order (sstat).
constexpr int kFirstStatusMember = 8;
constexpr int MemberOfStatus(int statusType) { return statusType - cstat::Hp + kFirstStatusMember; }
// What cannot be evaluated without a message of the language: an operator
// without a value on one side (at an end of the text, or next to another
// operator), and an assignment to a number or a computed value.
enum eFault : int32_t { MissingOperand = 0, NoStorage };
}  // namespace expr

// One word of the flat stage.
struct cExprToken {
    int32_t kind = expr::Number;
    int32_t value = 0;            // the number, or the current value of the storage
    void* storage = nullptr;      // where an assignment writes; none for numbers and results
    int32_t width = 4;            // bytes written by an assignment: 1, 2 or 4
    int32_t op = 0;               // operator index (kind Operator)
    int32_t lower = -999999;      // an assigned value is clamped to [lower, upper]
    int32_t upper = 999999;
    int32_t member = 0;           // character member index (kind CharaMember)
    int32_t systemMember = 0;     // system member index (kind SystemMember)
    int32_t object = expr::My;    // the object named before the word
    int32_t variableKind = 0;     // 0 common ("C"), 1 stage ("S")
    void* subject = nullptr;      // the policy's own: whose member it is
};

// What a user of the engine decides.
class cExprPolicy {
public:
    virtual ~cExprPolicy() = default;
    // Shows an error of the language (an error box captioned "エラー").
    virtual void ShowError(const std::string& message) = 0;
    // An internal check that cannot fail with the tables above.
    virtual void ShowDebugError(const std::string& message) = 0;
    // The generator rand draws from.
    virtual cRandom& Random() = 0;
    // A word before "." that is not an object name. tokenSinceMark: a word
    // was completed since the start of the text or the previous ".". True
    // drops the word and goes on; false shows the object message and fails.
    virtual bool IgnoreUnknownObject(const std::string& word, bool tokenSinceMark) = 0;
    // Gives a word that is no operator its value, storage, width and bounds
    // (kind, member, object and variable kind are set). False ends the
    // evaluation; the policy has shown whatever it wants to show.
    virtual bool Bind(cExprToken& token, const std::string& word) = 0;
    // Stores an assigned value, already clamped to the token's bounds, and
    // does whatever follows the store.
    virtual void Store(const cExprToken& target, int32_t value) = 0;
    // A text the language cannot evaluate (expr::eFault): the evaluation
    // ends; the policy may show something.
    virtual void Malformed(int fault) { (void)fault; }
};

class cExprEngine {
public:
    explicit cExprEngine(cExprPolicy& policy) : m_Policy(policy) {}

    // The textual stage, then the flat stage: the value of the text. 0 once
    // an error occurred, at every level of the recursion.
    int32_t Reduce(const std::string& text);
    // The flat stage alone, on a text without parentheses.
    int32_t EvalFlat(const std::string& text);

    bool Failed() const { return m_bError; }
    void ClearError() { m_bError = false; }

private:
    bool ReduceCall(std::string& work, std::size_t wordStart, std::size_t open);
    bool CompleteWord(const std::string& word, int object, std::vector<cExprToken>& tokens);
    bool Apply(const cExprToken& left, int op, const cExprToken& right, const std::string& text, int32_t& result);
    int32_t Fail();

    cExprPolicy& m_Policy;
    bool m_bError = false;
};

// The index of a word in a word table, -1 when it is not there.
int ExprWordIndex(const char* const* table, const std::string& word);
// The word's leading decimal integer with an optional sign, saturated to the
// int32 range; 0 when it has none. How the Game reads a word outside the tables.
int32_t ExprLeadingInt(const std::string& word);
// A whole word as a number: decimal digits, the first of which may follow a
// "-" or "+". False for any other word and for a value outside 32 bits.
bool ExprReadNumber(const std::string& word, int32_t& value);
// Writes a value into a token's storage at the token's width.
void ExprWriteStorage(const cExprToken& token, int32_t value);
// The value wrapped to 32 bits, two's complement.
int32_t WrapInt32(int64_t value);
