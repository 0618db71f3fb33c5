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

// "From its 10th character": an accented letter among the first nine is one
// character whether the list is UTF-8 (two bytes) or Windows-1252 (one byte).
TEST(FileViewerText, SoundDescriptionsCountCharactersNotBytes) {
  for (const Bytes& list : {toBytes("caf\xc3\xa9" "0001-Bruit \xc3\xa0 vide\r\n"),
                            Bytes{'c', 'a', 'f', 0xe9, '0', '0', '0', '1', '-', 'B', 'r', 'u', 'i', 't', ' ', 0xe0, ' ',
                                  'v', 'i', 'd', 'e', '\r', '\n'}}) {
    GameFolder g;
    g.write("sounds.txt", list);
    EXPECT_EQ(soundDescription(g.fs, "/g/café0001.wav", "café0001.wav"), "/g/café0001.wav: Bruit à vide");
    EXPECT_EQ(soundDescription(g.fs, "/g/cafe0001.wav", "cafe0001.wav"), "");
  }
}

}  // namespace
}  // namespace bv::test
