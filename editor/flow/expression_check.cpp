#include "editor/flow/expression_check.h"

#include <limits>

#include "lib/message_box.h"
#include "lib/str_util.h"
#include "model/random.h"

namespace {

const char* const kUnknownWordMessage = "定数 \"%s\" が認識できません！";

// What every scratch value holds when its word is read.
constexpr int32_t kScratchStart = 1;
constexpr int32_t kVariableLimit = 999999;

}  // namespace

cRandom& ExprCheckRandom() {
    static cRandom random;
    return random;
}

void cExprCheck::ShowError(const std::string& message) { ErrorBoxF("%s", message.c_str()); }

void cExprCheck::ShowDebugError(const std::string& message) { DebugErrorBoxF("%s", message.c_str()); }

bool cExprCheck::Bind(cExprToken& token, const std::string& word) {
    if (token.kind == expr::Number) {
        if (ExprReadNumber(word, token.value)) return true;
        ShowError(StrPrintf(kUnknownWordMessage, word.c_str()));
        return false;
    }
    m_Scratch.push_back(kScratchStart);
    token.storage = &m_Scratch.back();
    token.width = 4;
    token.value = kScratchStart;
    if (token.kind == expr::Variable) {
        token.lower = -kVariableLimit;
        token.upper = kVariableLimit;
    } else {
        token.lower = 0;
        token.upper = std::numeric_limits<int32_t>::max();
    }
    return true;
}

void cExprCheck::Store(const cExprToken& target, int32_t value) { ExprWriteStorage(target, value); }

// An operator without a value on one side or an assignment without storage:
// the Game fails on these silently, the author is told.
void cExprCheck::Malformed(int) { ShowError(g_ExprOperatorError); }

int CheckExpression(const std::string& text) {
    cExprCheck check;
    check.ReduceParentheses(text);
    return check.Failed() ? 0 : 1;
}
