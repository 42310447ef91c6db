/*
 * Evaluates integer expressions written as blank-separated words, in two stages. Reduce scans the
 * text and replaces each parenthesised group and each rand call with its value as decimal text,
 * recursing into their contents. EvalFlat then turns the remaining words into tokens, has the
 * policy bind each one to a value, and folds the operators one precedence level at a time. Any
 * error sets m_bError through Fail, after which Reduce and EvalFlat return 0 at once. m_Policy
 * supplies error messages, random numbers, the binding of words and the storing of assigned
 * values.
 */
#include "model/expression.h"

#include <algorithm>
#include <limits>

#include "lib/str_util.h"
#include "model/random.h"

const char* const g_ExprFunctions[] = {"rand", ""};
const char* const g_ExprOperators[] = {"=", "+", "-", "*", "/", "%", ""};
const char* const g_ExprObjects[] = {"my", "tg", "pl", "sys", ""};
const char* const g_ExprVarPrefixes[] = {"C", "S", ""};
const char* const g_ExprCharaMembers[] = {"v1",  "v2",    "v3",    "v4",   "v5",  "v6",  "v7",  "v8",
                                          "hp",  "sp",    "mhp",   "msp",  "cid", "z",   "mark", "sight",
                                          "power", "imp", "def",   "impd", "stop", "getsc", ""};
const char* const g_ExprSystemMembers[] = {"time", "scrlx", "scrly", "score", "life", ""};
// Indexed by an operator's position in g_ExprOperators. Level 0 is folded first, so in "a = 2 + 3
// * 4" the product is applied, then the sum, then the assignment.
const int g_ExprPrecedence[] = {2, 1, 1, 0, 0, 0};
const char* const g_ExprOperatorError = "演算子のエラー（未定義？）";

namespace {

constexpr char kBlank = ' ';
constexpr int kLevels = 3;

const char* const kNoCloseMessage = "\")\"が見つかりません！";
const char* const kCallNoCloseMessage = "関数 %s で\")\"が見つかりません！";
const char* const kBadArgumentsMessage = "関数 %s の引数が不正です！";
const char* const kUnknownObjectMessage = "オブジェクト \"%s.\" が認識できません！";
const char* const kDivideByZeroMessage = "0除算が行われました！(%s)";

// The position of the ")" that closes the "(" at open, counting nesting;
// npos when the text ends first.
std::size_t MatchingClose(const std::string& text, std::size_t open) {
    // Depth counts from the "(" at open itself, so open must point at one: for "(a(b)c)" with open
    // 0 the result is 6.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

bool IsVariableWord(const std::string& word) {
    // This is checked before the member names, so every word starting with uppercase C or S is a
    // variable.
    return !word.empty() && (word[0] == g_ExprVarPrefixes[0][0] || word[0] == g_ExprVarPrefixes[1][0]);
}

}  // namespace

int ExprWordIndex(const char* const* table, const std::string& word) {
    for (int i = 0; table[i][0] != '\0'; ++i)
        if (word == table[i]) return i;
    return -1;
}

// Reads an optional sign and the digits up to the first non-digit. The magnitude is held at 2^32
// so the 64-bit value cannot overflow, and the result is clamped: "123abc" gives 123, "abc" gives
// 0, and "-99999999999" gives the int32 minimum.
int32_t ExprLeadingInt(const std::string& word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    int64_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        value = value * 10 + (word[i] - '0');
        if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // saturated from here on
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

// The whole word must be digits after an optional sign, and a lone sign fails. A magnitude of
// exactly 2^31 passes the loop, so "-2147483648" is read, while "2147483648" fails at the signed
// check.
bool ExprReadNumber(const std::string& word, int32_t& value) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    if (i == word.size()) return false;
    int64_t magnitude = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        magnitude = magnitude * 10 + (word[i] - '0');
        if (magnitude > int64_t{1} << 31) return false;  // past 32 bits whatever the sign
    }
    const int64_t signedValue = word[0] == '-' ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// Widths 1 and 2 keep only the low bits of value through the narrowing cast. Any other width
// writes 32 bits, so storage must point at an object of that width.
void ExprWriteStorage(const cExprToken& token, int32_t value) {
    switch (token.width) {
        case 1: *static_cast<int8_t*>(token.storage) = static_cast<int8_t>(value); break;
        case 2: *static_cast<int16_t*>(token.storage) = static_cast<int16_t>(value); break;
        default: *static_cast<int32_t*>(token.storage) = value; break;
    }
}

// Keeps the low 32 bits: 2147483647 + 1 gives -2147483648.
int32_t WrapInt32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Returns 0 so that callers can end with return Fail().
int32_t cExprEngine::Fail() {
    m_bError = true;
    return 0;
}

// ---- the textual stage ----

int32_t cExprEngine::Reduce(const std::string& text) {
    // The text is scanned word by word. A "(" that opens a word is a group, a "(" after a function
    // name is a call, and any other "(" is left for the flat stage, so "-(3)" is not reduced here.
    if (m_bError) return 0;
    std::string work = text;
    std::size_t wordStart = 0;  // where the current word begins
    std::size_t i = 0;
    while (i < work.size()) {
        const char c = work[i];
        if (c == kBlank) {
            wordStart = ++i;
            continue;
        }
        if (c != '(') {
            ++i;
            continue;
        }
        if (i == wordStart) {
            // A group: its value takes its place and the word is scanned again.
            const std::size_t close = MatchingClose(work, i);
            if (close == std::string::npos) {
                m_Policy.ShowError(kNoCloseMessage);
                return Fail();
            }
            const int32_t value = Reduce(work.substr(i + 1, close - i - 1));
            if (m_bError) return 0;
            work.replace(wordStart, close - wordStart + 1, StrPrintf("%d", value));
            // Scanning resumes at the word's start so the inserted number joins the rest of the
            // word: "(1 + 2) * 4" becomes "3 * 4".
            i = wordStart;
            continue;
        }
        if (ExprWordIndex(g_ExprFunctions, work.substr(wordStart, i - wordStart)) < 0) {
            // Not a function: the word reads as whatever the flat stage makes of it.
            ++i;
            continue;
        }
        if (!ReduceCall(work, wordStart, i)) return 0;
        i = wordStart;
    }
    return EvalFlat(work);
}

// The call of rand whose name begins at wordStart and whose "(" is at open:
// replaced by its value, a + r mod (b - a + 1) for its arguments a <= b.
bool cExprEngine::ReduceCall(std::string& work, std::size_t wordStart, std::size_t open) {
    const std::string name = work.substr(wordStart, open - wordStart);
    const std::size_t close = MatchingClose(work, open);
    if (close == std::string::npos) {
        m_Policy.ShowError(StrPrintf(kCallNoCloseMessage, name.c_str()));
        Fail();
        return false;
    }
    // Arguments end at the commas of nesting depth 0; empty ones are left out.
    std::vector<int32_t> args;
    std::string arg;
    int depth = 0;
    // The loop runs through close itself, so the last argument is flushed there before that ")"
    // could change the depth. Empty pieces are skipped, so "rand(1,,5)" still has two arguments,
    // while "rand(1)" is rejected.
    for (std::size_t i = open + 1; i <= close; ++i) {
        const char c = work[i];
        if (depth == 0 && (c == ',' || i == close)) {
            if (!arg.empty()) {
                args.push_back(Reduce(arg));
                if (m_bError) return false;
            }
            arg.clear();
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        arg += c;
    }
    if (args.size() != 2) {
        m_Policy.ShowError(StrPrintf(kBadArgumentsMessage, name.c_str()));
        Fail();
        return false;
    }
    // The arguments are ordered first, so rand(5, 1) asks for the same range as rand(1, 5).
    const int32_t value = m_Policy.Random().Range(std::min(args[0], args[1]), std::max(args[0], args[1]));
    work.replace(wordStart, close - wordStart + 1, StrPrintf("%d", value));
    return true;
}

// ---- the flat stage ----

int32_t cExprEngine::EvalFlat(const std::string& text) {
    if (m_bError) return 0;
    std::vector<cExprToken> tokens;
    std::string word;
    int object = expr::My;
    bool tokenSinceMark = false;  // a word completed since the start or the last "."
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : kBlank;  // the end also ends a word
        if (c == kBlank) {
            if (word.empty()) continue;
            if (!CompleteWord(word, object, tokens)) return Fail();
            word.clear();
            // The object applies to the next word only, then falls back to my.
            object = expr::My;
            tokenSinceMark = true;
        } else if (c == '.') {
            // The word before a "." names the object, so "tg.hp" binds hp of tg. An unknown name
            // is left to the policy, which is told whether a word was completed since the last
            // mark.
            const int named = ExprWordIndex(g_ExprObjects, word);
            if (named >= 0) {
                object = named;
            } else if (!m_Policy.IgnoreUnknownObject(word, tokenSinceMark)) {
                m_Policy.ShowError(StrPrintf(kUnknownObjectMessage, word.c_str()));
                return Fail();
            }
            word.clear();
            tokenSinceMark = false;
        } else {
            word += c;
        }
    }

    // Without operators the value is the last token's, so a lone word gives its bound value and
    // empty text gives 0.
    int32_t result = tokens.empty() ? 0 : tokens.back().value;
    for (int level = 0; level < kLevels; ++level) {
        for (;;) {
            // The leftmost operator of the level is taken each time, so same-level operators fold
            // left to right: "10 - 3 - 2" gives 5.
            auto it = std::find_if(tokens.begin(), tokens.end(), [level](const cExprToken& t) {
                return t.kind == expr::Operator && g_ExprPrecedence[t.op] == level;
            });
            if (it == tokens.end()) break;
            // Each operator needs a non-operator token on both sides, so "3 +", "+ 3" and "3 + *
            // 4" all fail.
            if (it == tokens.begin() || it + 1 == tokens.end() || (it - 1)->kind == expr::Operator ||
                (it + 1)->kind == expr::Operator) {
                m_Policy.Malformed(expr::MissingOperand);
                return Fail();
            }
            if (!Apply(*(it - 1), it->op, *(it + 1), text, result)) return Fail();
            cExprToken number;
            number.value = result;
            // The operator and its two operands are replaced, in the same place, by one token
            // holding the result.
            it = tokens.erase(it - 1, it + 2);
            tokens.insert(it, number);
        }
    }
    return result;
}

// Classifies a completed word: an operator, or (with its object) a
// variable, a character member, a system member or a number, in this order.
bool cExprEngine::CompleteWord(const std::string& word, int object, std::vector<cExprToken>& tokens) {
    cExprToken token;
    const int op = ExprWordIndex(g_ExprOperators, word);
    if (op >= 0) {
        token.kind = expr::Operator;
        token.op = op;
        tokens.push_back(token);
        return true;
    }
    token.object = object;
    int index;
    if (IsVariableWord(word)) {
        token.kind = expr::Variable;
        // Prefix C gives variable kind 0, and S gives kind 1.
        token.variableKind = word[0] == g_ExprVarPrefixes[0][0] ? 0 : 1;
    } else if ((index = ExprWordIndex(g_ExprCharaMembers, word)) >= 0) {
        token.kind = expr::CharaMember;
        token.member = index;
    } else if ((index = ExprWordIndex(g_ExprSystemMembers, word)) >= 0) {
        token.kind = expr::SystemMember;
        token.systemMember = index;
    } else {
        // Any other word, numeric or not, becomes a Number, and Bind decides whether it is
        // accepted.
        token.kind = expr::Number;
    }
    if (!m_Policy.Bind(token, word)) return false;
    tokens.push_back(token);
    return true;
}

bool cExprEngine::Apply(const cExprToken& left, int op, const cExprToken& right, const std::string& text,
                        int32_t& result) {
    // Widened to 64 bits so that sums and products are exact before WrapInt32. The int32 minimum
    // divided by -1 gives 2147483648, which wraps back to the minimum.
    const int64_t a = left.value;
    const int64_t b = right.value;
    switch (op) {
        case expr::Add: result = WrapInt32(a + b); return true;
        case expr::Subtract: result = WrapInt32(a - b); return true;
        case expr::Multiply: result = WrapInt32(a * b); return true;
        case expr::Divide:
        case expr::Remainder:
            if (b == 0) {
                m_Policy.ShowError(StrPrintf(kDivideByZeroMessage, text.c_str()));
                return false;
            }
            // C++ division truncates toward zero: -7 / 2 is -3, and -7 % 2 is -1.
            result = WrapInt32(op == expr::Divide ? a / b : a % b);
            return true;
        case expr::Assign:
            if (!left.storage) {
                m_Policy.Malformed(expr::NoStorage);
                return false;
            }
            // The lower bound is the smaller of lower and upper, which keeps std::clamp's
            // precondition. With limits 0 and 100, a value of 250 stores 100, and the stored value
            // is also the expression's result.
            result = std::clamp(right.value, std::min(left.lower, left.upper), left.upper);
            m_Policy.Store(left, result);
            return true;
        default: m_Policy.ShowDebugError(g_ExprOperatorError); return false;
    }
}
