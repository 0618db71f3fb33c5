// The text viewer's text of a file: decoded as the program's own text files are,
// and cut after kViewerTextLimit bytes at a whole character.

#include <gtest/gtest.h>

#include "core/Text.h"
#include "patches/FileViewer.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

TEST(FileViewerText, SmallFilesAreShownWholeInTheirEncoding) {
  GameFolder g;
  g.write("a.txt", "Médaille\r\n");
  g.write("b.txt", Bytes{'M', 0xe9, 'd', '\r', '\n'});  // Windows-1252
  g.write("empty.txt", "");
  EXPECT_EQ(viewerText(g.fs, "a.txt"), "Médaille\r\n");
  EXPECT_EQ(viewerText(g.fs, "b.txt"), "Méd\r\n");
  EXPECT_EQ(viewerText(g.fs, "empty.txt"), "");
  EXPECT_EQ(viewerText(g.fs, "missing.txt"), "");
}

// A long UTF-8 file whose limit falls inside a two-byte "é" at every offset: the
// text stays UTF-8 (not read as Windows-1252), ends before the split character and
// says how long the file is.
TEST(FileViewerText, ALongFileIsCutAtAWholeCharacter) {
  for (std::size_t shift : {0u, 1u}) {
    GameFolder g;
    std::string body(kViewerTextLimit - 1 - shift, 'a');
    for (int i = 0; i < 100; ++i) body += "é";
    g.write("long.txt", body);
    const std::string text = viewerText(g.fs, "long.txt");
    ASSERT_TRUE(isValidUtf8(text));
    const std::size_t kept = shift == 0 ? kViewerTextLimit - 1 : kViewerTextLimit;
    EXPECT_EQ(text.substr(0, kept), body.substr(0, kept)) << shift;
    EXPECT_EQ(text.substr(kept), "\n\n[Only the first 1024 KB of this file are shown; it is " +
                                     std::to_string(body.size()) + " bytes long.]")
        << shift;
  }
}

}  // namespace
}  // namespace bv::test
