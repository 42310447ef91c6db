#pragma once
// Comparisons of CP932 texts (what the system holds: message boxes, record
// names, logs in memory) whose failures show the texts as UTF-8, readable in
// a terminal, instead of escaped bytes.
#include <gmock/gmock.h>

#include <string>

namespace t4test {

// The text equals the expected one. A failure shows both in UTF-8 and the
// first byte at which they differ.
::testing::Matcher<const std::string&> SjisEq(const std::string& expected);
// The text contains the part.
::testing::Matcher<const std::string&> SjisHasSubstr(const std::string& part);
// A CP932 text as UTF-8 (for the messages of other expectations).
std::string Utf8(const std::string& cp932);

}  // namespace t4test
