/*
 * Builds gmock matchers over CP932 strings. One matcher class serves both whole-text equality and
 * substring containment, chosen by a flag. On a failed match it writes the actual text as UTF-8
 * and, for equality, the offset of the first differing byte. Utf8 is the one conversion that both
 * the descriptions and outside callers use.
 */
#include "tests/support/sjis_text.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace t4test {
namespace {

std::string Quoted(const std::string& cp932) { return "\"" + Utf8(cp932) + "\""; }

class SjisTextMatcher : public ::testing::MatcherInterface<const std::string&> {
public:
    SjisTextMatcher(std::string expected, bool whole) : m_Expected(std::move(expected)), m_Whole(whole) {}

    bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener* listener) const override {
        const bool matches = m_Whole ? text == m_Expected : text.find(m_Expected) != std::string::npos;
        if (matches) return true;
        *listener << "which reads " << Quoted(text);
        if (m_Whole) {
            // Given both ranges, std::mismatch stops at the shorter text, so when one text is a
            // prefix of the other the offset is the shorter length: "abc" against "abcd" reports
            // byte 3.
            const auto differ = std::mismatch(text.begin(), text.end(), m_Expected.begin(), m_Expected.end());
            *listener << ", differing from byte " << (differ.first - text.begin());
        }
        return false;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << (m_Whole ? "is the text " : "contains the text ") << Quoted(m_Expected);
    }
    void DescribeNegationTo(std::ostream* os) const override {
        *os << (m_Whole ? "is not the text " : "does not contain the text ") << Quoted(m_Expected);
    }

private:
    std::string m_Expected;
    bool m_Whole;
};

}  // namespace

::testing::Matcher<const std::string&> SjisEq(const std::string& expected) {
    // MakeMatcher takes ownership of the new matcher, so it is not deleted here.
    return ::testing::MakeMatcher(new SjisTextMatcher(expected, true));
}

::testing::Matcher<const std::string&> SjisHasSubstr(const std::string& part) {
    return ::testing::MakeMatcher(new SjisTextMatcher(part, false));
}

std::string Utf8(const std::string& cp932) { return platform::Cp932ToUtf8(cp932); }

}  // namespace t4test
