/*
 * Checks how three index files, planesq.dat, filelist.dat and except.dat, are built from the
 * aircraft that squadrons fly, first in memory and then on disk. Each pair of squadron and type
 * gives one record in the first file and one per picture part of the type in the other two, after
 * a 100-byte header with the record count. The last test covers a text list and its copy.
 */
#include <gtest/gtest.h>

#include "core/Squadron.h"
#include "patches/DatDecoders.h"
#include "patches/FileCreator.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// Appends to what the squadron already flies and lets a code occur twice.
void flies(SquadronInfo& info, int squadron, std::vector<int> codes, std::string name = "Sq") {
  auto& e = info.squadrons[static_cast<std::size_t>(squadron)];
  e.name = std::move(name);
  for (int c : codes) e.aircraft.push_back({c, 1, 1, 1916});
}

std::optional<AircraftName> builtIn(int code) { return builtInAircraftName(code); }

struct TypeCase {
  int type;
  std::size_t parts;
  // GoogleTest finds this function through the argument's type and uses it to print the case.
  friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << "type " << c.type; }
};

class FileCreatorParts : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FileCreatorParts, RecordsPerType) {
  SquadronInfo info;
  flies(info, 3, {GetParam().type});
  // Type 27 has 9 parts, so its file list takes 100 + 4 * 9 = 136 bytes and its except file 100 +
  // 8 * 9 = 172. The first file has one record whatever the parts.
  auto files = buildIndexFiles(info, builtIn);
  EXPECT_EQ(u16At(files.fileList, 20), GetParam().parts);
  EXPECT_EQ(files.fileList.size(), 100 + 4 * GetParam().parts);
  EXPECT_EQ(files.except.size(), 100 + 8 * GetParam().parts);
  EXPECT_EQ(u16At(files.planeSq, 20), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, FileCreatorParts,
                         ::testing::Values(TypeCase{0, 8}, TypeCase{10, 11}, TypeCase{11, 11}, TypeCase{27, 9}));

TEST(FileCreator, RepeatedTypeOnceSameTypeInEachSquadron) {
  SquadronInfo info;
  flies(info, 1, {27, 27, 6});
  flies(info, 2, {27});
  flies(info, 192, {27});  // beyond the owners: not written
  auto files = buildIndexFiles(info, builtIn);
  // Three pairs remain: 27 and 6 for squadron 1, and 27 for squadron 2. With nine parts each they
  // give 27 part records.
  EXPECT_EQ(u16At(files.planeSq, 20), 3);
  EXPECT_EQ(u16At(files.fileList, 20), 27);
  EXPECT_EQ(u16At(files.except, 20), 27);
}

TEST(FileCreator, HeaderRecordsAndLogOfOneSquadron) {
  SquadronInfo info;
  flies(info, 5, {27}, "Escadrille 5");
  auto files = buildIndexFiles(info, builtIn);

  // Header: count at 20, record size at 22, 1 or 2 at 24; zeros elsewhere.
  for (auto [file, size, version] : {std::tuple{&files.planeSq, 5, 1}, std::tuple{&files.fileList, 4, 1},
                                     std::tuple{&files.except, 8, 2}}) {
    EXPECT_EQ(u8At(*file, 22), size);
    EXPECT_EQ(u8At(*file, 23), 0);
    EXPECT_EQ(u8At(*file, 24), version);
    for (std::size_t i : {0u, 19u, 25u, 99u}) EXPECT_EQ(u8At(*file, i), 0) << i;
  }
  EXPECT_EQ(Bytes(files.planeSq.begin() + 100, files.planeSq.end()), (Bytes{27, 0, 0, 0, 5}));
  // Picture part code 2 is the third of type 27 (codes 0, 1, 2, ...).
  EXPECT_EQ(Bytes(files.fileList.begin() + 108, files.fileList.begin() + 112), (Bytes{5, 2, 27, 3}));
  // Offset 116 is the third 8-byte record, which holds the file list's four bytes twice.
  EXPECT_EQ(Bytes(files.except.begin() + 116, files.except.begin() + 124), (Bytes{5, 2, 27, 3, 5, 2, 27, 3}));
  // One line for the squadron and type, then one for each of the nine parts, so index 3 is the
  // third part.
  ASSERT_EQ(files.log.size(), 10u);
  EXPECT_EQ(files.log[0], "1B0005    Escadrille 5 SPAD XIII");
  EXPECT_EQ(files.log[3], "05021B03");
  OwnerTable owners;
  // The log shows the bytes in file order, 05 02 1B 03, and the decoder shows them reversed.
  EXPECT_EQ(decodeDataFile(DataFileKind::FileList, files.fileList, owners)[2], "031B0205");
}

TEST(FileCreator, TwoRunsWriteIdenticalFilesAndNoSquadronsGiveHeadersOnly) {
  GameFolder g;
  g.write("planesq.dat", std::string(500, 'x'));
  createIndexFiles(g.session, CampaignState::Closed);
  // The 500 old bytes are gone: the file is replaced, not overwritten in part.
  for (const char* f : {"planesq.dat", "filelist.dat", "except.dat"}) EXPECT_EQ(g.read(f).size(), 100u) << f;

  flies(g.session.squadrons, 7, {10, 0});
  flies(g.session.squadrons, 191, {42});
  auto log = createIndexFiles(g.session, CampaignState::Closed);
  Bytes first[] = {g.read("planesq.dat"), g.read("filelist.dat"), g.read("except.dat")};
  EXPECT_EQ(createIndexFiles(g.session, CampaignState::Closed), log);
  EXPECT_EQ(g.read("planesq.dat"), first[0]);
  EXPECT_EQ(g.read("filelist.dat"), first[1]);
  EXPECT_EQ(g.read("except.dat"), first[2]);
  // Types 10, 0 and 42 have 11, 8 and 9 parts. Squadron 191 is still written, unlike 192 above.
  EXPECT_EQ(u16At(first[1], 20), 11 + 8 + 9);
}

TEST(FileCreator, ReadListAndItsTextCopy) {
  GameFolder g;
  EXPECT_TRUE(readReadList(g.fs).empty());
  EXPECT_TRUE(g.exists("rbaero.txt"));  // created for next time
  g.write("rbaero.txt", "SPAD\r\nCamel\r\nunfinished");
  auto lines = readReadList(g.fs);
  // A last line without a line break is dropped.
  EXPECT_EQ(lines, (std::vector<std::string>{"SPAD", "Camel"}));
  ASSERT_TRUE(saveReadList(g.fs, lines).ok());
  EXPECT_EQ(g.readText("datfiles.txt"), "SPAD\r\nCamel\r\n");
}

}  // namespace
}  // namespace bv::test
