#pragma once
// The Editor's checker of the code-execution command's language. OK of the
// command's dialog passes the code here; the checker runs the shared engine
// (model/expression.h) over the whole text as a dry run in which every
// variable and member word is a scratch value of its own, so nothing of the
// project changes. It finds unbalanced parentheses, unknown words and
// objects, malformed numbers, wrong arguments of rand and divisions by zero,
// and shows the first one in an error box.
//
// Where the Game reads a word outside the tables as its leading integer
// ("1+2" is 1), the checker refuses it, and it refuses a number beyond 32
// bits. Every scratch value starts at 1, so only a literal divisor 0 (or a
// group that comes to 0) is reported. A text whose operators cannot be
// applied («= 5», «1 + * 2», «1 = 2») shows "演算子のエラー（未定義？）".
#include <cstdint>
#include <deque>
#include <string>

#include "model/expression.h"

class cRandom;

// The generator the checker's rand draws from: the Editor's own, never the
// Game's. Tests seed it.
cRandom& ExprCheckRandom();

// One check: the Editor's policy over scratch values, with its own engine
// and error flag.
class cExprCheck : public cExprPolicy {
public:
    cExprCheck() : m_Engine(*this) {}

    // Groups and calls of rand replaced by their values, then the flat text
    // evaluated: the value of the text, 0 after an error.
    int32_t ReduceParentheses(const std::string& text) { return m_Engine.Reduce(text); }
    // The value of a text without parentheses, 0 after an error.
    int32_t EvalFlatExpression(const std::string& text) { return m_Engine.EvalFlat(text); }
    bool Failed() const { return m_Engine.Failed(); }

private:
    void ShowError(const std::string& message) override;
    void ShowDebugError(const std::string& message) override;
    cRandom& Random() override { return ExprCheckRandom(); }
    bool IgnoreUnknownObject(const std::string&, bool) override { return false; }
    bool Bind(cExprToken& token, const std::string& word) override;
    void Store(const cExprToken& target, int32_t value) override;
    void Malformed(int fault) override;

    cExprEngine m_Engine;
    std::deque<int32_t> m_Scratch;  // a deque: the tokens keep pointers into it
};

// 1 when the text passes; 0 after an error box told the user what is wrong.
int CheckExpression(const std::string& text);
