#include <gtest/gtest.h>

#include <string>

#include "core/GamePath.h"

namespace bv {
namespace {

using namespace std::string_literals;

// A CR or LF in a name would split its line in ptchlist.txt; no control character
// may pass either check, wherever it sits in the name.
TEST(GamePathControlChars, RefusedInNamesAndPaths) {
  const std::string cases[] = {"a\rb"s, "a\nb"s, "\tx.dat"s, "x.dat\x1b"s, "x\x7f"s, "\x01"s, "a\0b"s, "x\r"s};
  for (const auto& c : cases) {
    EXPECT_TRUE(hasControlChar(c)) << printableName(c);
    EXPECT_FALSE(isPlainName(c)) << printableName(c);
    EXPECT_FALSE(isContainedPath(c)) << printableName(c);
    EXPECT_FALSE(isContainedPath("sub\\" + c)) << printableName(c);
  }
  // Bytes above DEL are letters of other code pages (é in Windows-1252 or UTF-8).
  for (const std::string ok : {"caf\xe9.dat", "caf\xc3\xa9.dat", "a b~.txt"}) {
    EXPECT_FALSE(hasControlChar(ok)) << ok;
    EXPECT_TRUE(isPlainName(ok)) << ok;
  }
}

TEST(GamePathControlChars, PrintableNameSpellsEachOneOut) {
  struct Case {
    std::string raw, shown;
  };
  const Case cases[] = {
      {"plain.dat", "plain.dat"},
      {"a\rb", "a<CR>b"},
      {"a\r\nb", "a<CR><LF>b"},
      {"\tx", "<TAB>x"},
      {"x\x1b", "x<0x1B>"},
      {"\x7f", "<0x7F>"},
      {"a\0b"s, "a<0x00>b"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printableName(c.raw), c.shown);
    EXPECT_FALSE(hasControlChar(printableName(c.raw))) << c.shown;
  }
}

}  // namespace
}  // namespace bv
