/*
 * Checks how the game's binary index files and bitmap names are turned into readable text, and how
 * the viewer picks a kind and a caption for a file. The index files are built in memory with a
 * 100-byte header and fixed-size records. Decoding a names file also fills an OwnerTable that the
 * caller passes on, so what a bitmap or a PlaneSq record is called depends on which names file was
 * decoded before it.
 */
#include <gtest/gtest.h>

#include "patches/DatDecoders.h"
#include "patches/FileViewer.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// A names file: 100-byte header, 256 records of 41 bytes (+0 id, +4 name of 36).
Bytes namesFile(std::vector<std::pair<int, std::string>> records, bool wideIds = false) {
  // Zero filling ends each name and leaves the unused records with id 0 and no text. Record 1
  // starts at 100 + 41 = 141, so its name starts at 145; names must fit in 36 characters.
  Bytes b(100 + 256 * 41, 0);
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::size_t at = 100 + r * 41;
    if (wideIds)
      putU16(b, at, static_cast<std::uint16_t>(records[r].first));
    else
      putU8(b, at, static_cast<std::uint8_t>(records[r].first));
    putText(b, at + 4, records[r].second);
  }
  return b;
}

struct BitmapCase {
  const char* name;
  bool withNames;
  const char* description;
  friend void PrintTo(const BitmapCase& c, std::ostream* os) {
    *os << c.name << (c.withNames ? " with owner names" : " without owner names");
  }
};

class PatchesBitmapName : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(PatchesBitmapName, DescribesTypePartAndOwner) {
  OwnerTable owners;
  // Without this step the table stays empty and the owner appears as the two digits from the file
  // name.
  if (GetParam().withNames) decodeDataFile(DataFileKind::SNames, namesFile({{1, "Jasta 1"}, {2, "Jasta 2"}}), owners);
  EXPECT_EQ(describeAircraftBitmap(GetParam().name, owners), GetParam().description);
}

// The name is read in pairs after the leading 03: plane, part, owner. In 03010202 these are 01, 02
// and 02. Part 12 keeps the text of part 02 but turns owner 02 into Default British, even with
// Jasta 2 loaded. A name that is too short gives empty fields with their separating spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, PatchesBitmapName,
    ::testing::Values(BitmapCase{"03010202.bmp", false, "Aviatik CI Upper Wing, bottom 02"},
                      BitmapCase{"03010202.bmp", true, "Aviatik CI Upper Wing, bottom Jasta 2"},
                      BitmapCase{"03011202.bmp", true, "Aviatik CI Upper Wing, bottom Default British"},
                      BitmapCase{"031B0E14.BMP", false, "SPAD XIII Upper Wing, bottom (damaged, from cockpit) 14"},
                      BitmapCase{"032A0001.bmp", true, "Bristol Fighter Fuselage   Jasta 1"},
                      BitmapCase{"03", false, "  "}));

TEST(PatchesNames, PlaneNamesReplaceALoadedOwnerTable) {
  OwnerTable owners;
  auto snames = decodeDataFile(DataFileKind::SNames, namesFile({{2, "Jasta 2"}}), owners);
  // All 256 records are listed, although only one was filled in.
  EXPECT_EQ(snames.size(), 256u);
  EXPECT_EQ(snames[0], "02 Jasta 2");
  EXPECT_EQ(describeAircraftBitmap("03010202.bmp", owners), "Aviatik CI Upper Wing, bottom Jasta 2");

  // 0x0102 does not fit in one byte, so it shows that these ids are read as 16 bits, while those
  // of SNames are read as one.
  auto pnames = decodeDataFile(DataFileKind::PNames, namesFile({{0x1B, "SPAD XIII"}, {0x0102, "Odd"}}, true), owners);
  EXPECT_EQ(pnames[0], "001B SPAD XIII");
  EXPECT_EQ(pnames[1], "0102 Odd");
  // Jasta 2 is no longer found after the second decode, so the owner falls back to its digits.
  EXPECT_EQ(describeAircraftBitmap("03010202.bmp", owners), "Aviatik CI Upper Wing, bottom 02");
}

TEST(PatchesIndexFiles, DecodesEachRecordLayout) {
  Bytes fileList(100, 0), except(100, 0), planeSq(100, 0);
  // The record count is a 16-bit value at offset 20 of the header.
  putU16(fileList, 20, 2);
  // Each record is a little-endian 32-bit number: 05 02 1B 03 reads as 031B0205.
  fileList.insert(fileList.end(), {0x05, 0x02, 0x1B, 0x03, 0x06, 0x00, 0x0A, 0x03});
  putU16(except, 20, 1);
  // The same eight bytes form a single record here: the file replaced, then its replacement.
  except.insert(except.end(), {0x05, 0x02, 0x1B, 0x03, 0x06, 0x00, 0x0A, 0x03});
  putU16(planeSq, 20, 2);
  // Five bytes a record, plane first and owner last, printed the other way round: 1B and 02 give
  // 021B. 63 and C0 have no known names, so only the spaces follow.
  planeSq.insert(planeSq.end(), {0x1B, 0, 0, 0, 0x02, 0x63, 0, 0, 0, 0xC0});
  OwnerTable owners;
  decodeDataFile(DataFileKind::SNames, namesFile({{2, "Jasta 2"}}), owners);

  EXPECT_EQ(decodeDataFile(DataFileKind::FileList, fileList, owners),
            (std::vector<std::string>{"031B0205", "030A0006"}));
  EXPECT_EQ(decodeDataFile(DataFileKind::Except, except, owners),
            std::vector<std::string>{"030A0006 replaces 031B0205"});
  EXPECT_EQ(decodeDataFile(DataFileKind::PlaneSq, planeSq, owners),
            (std::vector<std::string>{"021B Jasta 2 SPAD XIII", "C063  "}));
}

TEST(PatchesIndexFiles, CountBeyondTheFileListsOnlyWhatIsThere) {
  Bytes b(100, 0);
  // The count promises 65535 records but five bytes follow. The first four make one record, and
  // the last is filled up with zeros to 00000005.
  putU16(b, 20, 0xFFFF);
  b.insert(b.end(), {1, 2, 3, 4, 5});
  OwnerTable owners;
  EXPECT_EQ(decodeDataFile(DataFileKind::FileList, b, owners), (std::vector<std::string>{"04030201", "00000005"}));
  // Seven bytes do not even hold the header, so nothing is listed.
  EXPECT_TRUE(decodeDataFile(DataFileKind::PNames, Bytes(7, 1), owners).empty());
}

TEST(PatchesViewer, KindsByTheLastThreeCharacters) {
  struct Row {
    const char* name;
    ViewerKind kind;
  };
  // Case does not matter, and a name shorter than three characters has no kind.
  for (const Row& r : {Row{"a.bmp", ViewerKind::Picture}, Row{"A.ICO", ViewerKind::Picture},
                       Row{"x.dml", ViewerKind::Picture}, Row{"x.dts", ViewerKind::Picture},
                       Row{"x.aph", ViewerKind::Picture}, Row{"read.txt", ViewerKind::Text},
                       Row{"rb2sim.ini", ViewerKind::Text}, Row{"rb2sight.inf", ViewerKind::Text},
                       Row{"gun.WAV", ViewerKind::Sound}, Row{"squadron.dat", ViewerKind::None},
                       Row{"xt", ViewerKind::None}})
    EXPECT_EQ(viewerKind(r.name), r.kind) << r.name;
  EXPECT_EQ(dataFileKind("SNAMES.DAT"), DataFileKind::SNames);
  // Unlike the viewer's kind, this one depends on the whole name.
  EXPECT_EQ(dataFileKind("snames.dat.bak"), std::nullopt);
}

TEST(PatchesViewer, SoundDescriptionFromTheSoundList) {
  GameFolder g;
  // The first eight characters are the sound's name, the ninth is skipped whatever it is, and the
  // rest is the description. Names match without regard to case, and a line too short for a
  // description gives an empty result, without the path.
  g.write("sounds.txt", "engine01-Engine, idle\r\nGUNFIRE1xMachine gun\r\nshort\r\nlast");
  EXPECT_EQ(soundDescription(g.fs, "/g/gunfire1.wav", "gunfire1.wav"), "/g/gunfire1.wav: Machine gun");
  EXPECT_EQ(soundDescription(g.fs, "/g/engine01.wav", "engine01.wav"), "/g/engine01.wav: Engine, idle");
  EXPECT_EQ(soundDescription(g.fs, "/g/last.wav", "last.wav"), "");
}

}  // namespace
}  // namespace bv::test
