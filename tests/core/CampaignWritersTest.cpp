/*
 * Runs the functions that change a campaign file in place through good and failing file states.
 * Each table row holds a writer as a callable on a Session, plus the offset and bytes it must
 * leave; the parameterized tests apply the rows to slot 3 of a new game folder. Success is judged
 * on the whole file, so a stray byte elsewhere shows up. Failure is judged on the result, the file
 * and the messages the prompter noted. The medal tests work on slot 0 and follow the 16-byte shift
 * an insertion causes.
 */
#include "core/CampaignWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CampaignFixtures.h"
#include "core/CampaignLayout.h"
#include "core/Session.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::GameFolder;

// The slot number 3 is fixed inside each row's callable, so a test that wants the write to succeed
// must first put a file in slot 3.
struct FieldCase {
  const char* what;
  // Takes the session as an argument so that a test can pass one built over a failing file layer.
  std::function<FsResult(Session&)> write;
  std::size_t offset;
  Bytes bytes;
  // GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw
  // bytes of the struct.
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.what; }
};

// The medal case stays out of this suite: it makes the file longer, which laying bytes over an
// offset cannot express.
class CoreWritersField : public ::testing::TestWithParam<FieldCase> {};
// The same failures for every writer, the medal insertion included.
class CoreWritersFailure : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CoreWritersField, WritesOnlyItsOwnBytes) {
  GameFolder g;
  auto c = GetParam();
  test::writeSlot(g, 3, CampaignFileBuilder().victory(5, 8, 1916, 36));
  // The expectation is the file before the call with the row's bytes laid over it. For the date
  // 0x1234, bytes 0xc80 and 0xc81 become 0x34 and 0x12 and the rest must match as it was.
  Bytes expected = g.read(test::campaignFile(3));
  for (std::size_t i = 0; i < c.bytes.size(); ++i) expected[c.offset + i] = c.bytes[i];
  EXPECT_TRUE(c.write(g.session).ok());
  EXPECT_EQ(g.read(test::campaignFile(3)), expected);
  EXPECT_TRUE(g.prompter.events().empty());
}

TEST_P(CoreWritersFailure, ReadOnlyFileIsRefusedAndReported) {
  GameFolder g;
  auto c = GetParam();
  test::writeSlot(g, 3, CampaignFileBuilder());
  Bytes before = g.read(test::campaignFile(3));
  // Only the write bit goes; the file stays readable for the comparison below.
  std::filesystem::permissions(g.real(test::campaignFile(3)), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(c.write(g.session).ok());
  EXPECT_EQ(g.read(test::campaignFile(3)), before);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("could not be written to"), std::string::npos);
  EXPECT_NE(g.prompter.informs()[0].find("read-only"), std::string::npos);
}

TEST_P(CoreWritersFailure, MissingFileIsNotCreated) {
  GameFolder g;
  auto c = GetParam();
  EXPECT_FALSE(c.write(g.session).ok());
  EXPECT_FALSE(g.exists(test::campaignFile(3)));
  EXPECT_EQ(g.prompter.informs().size(), 1u);
}

TEST_P(CoreWritersFailure, LockedFileIsReported) {
  GameFolder g;
  auto c = GetParam();
  test::writeSlot(g, 3, CampaignFileBuilder());
  test::FaultyFs locked(g.programDir());
  test::lockWrites(locked);
  // This session has its own file layer but shares the folder's prompter, so its messages are
  // still found in g.prompter.
  Session s(locked, g.prompter, g.launcher);
  EXPECT_FALSE(c.write(s).ok());
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("locked"), std::string::npos);
}

// Numbers are stored low byte first: 61500 is 0xF03C and gives 3C F0. The slot digits are text,
// and their writer takes a file path instead of a slot.
const FieldCase kFieldWriters[] = {
        FieldCase{"date", [](Session& s) { return writeCampaignDate(s, 3, 0x1234); }, 0xc80, {0x34, 0x12}},
        FieldCase{"time", [](Session& s) { return writeCampaignTime(s, 3, 0x01020304); }, 0xc84,
                  {4, 3, 2, 1}},
        FieldCase{"enlistment", [](Session& s) { return writeEnlistmentDate(s, 3, 61500); }, 0xcdb,
                  {0x3c, 0xf0}},
        FieldCase{"slotDigits",
                  [](Session& s) { return writeSlotDigits(s, test::campaignFile(3), 42); }, 62,
                  {'4', '2'}}};
// Offset and bytes are placeholders here, since the failure tests don't read them.
const FieldCase kMedal{"medal", [](Session& s) { return insertMedal(s, 3, 1, 9, 1917, 14); }, 0, {}};

// GoogleTest builds test names from this, so the labels must be unique and free of spaces and
// punctuation.
std::string caseName(const ::testing::TestParamInfo<FieldCase>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(CoreWriters, CoreWritersField, ::testing::ValuesIn(kFieldWriters), caseName);
// A row added to kFieldWriters joins the suite above by itself, but has to be listed here by
// index.
INSTANTIATE_TEST_SUITE_P(CoreWriters, CoreWritersFailure,
                         ::testing::Values(kFieldWriters[0], kFieldWriters[1], kFieldWriters[2],
                                           kFieldWriters[3], kMedal),
                         caseName);

TEST(CoreWritersMedal, InsertsAfterTheLastMedalAndRaisesTheCount) {
  GameFolder g;
  CampaignFileBuilder c;
  c.victory(5, 8, 1916, 36).victory(6, 8, 1916, 36).medal(1, 9, 1916, 14);
  test::writeSlot(g, 0, c);
  Bytes before = g.read(test::campaignFile(0));
  // Two victories and one medal lie before the new record, 16 bytes each: 0xd17 + 48 = 0xd47.
  const std::size_t q = 0xd17 + 16 * (2 + 1);
  ASSERT_TRUE(insertMedal(g.session, 0, 10, 3, 1917, 13).ok());
  Bytes after = g.read(test::campaignFile(0));
  ASSERT_EQ(after.size(), before.size() + 16);
  // Count byte at 0xd13 + 16 V; then the record: month, day, year 0x077D, medal.
  EXPECT_EQ(after[0xd13 + 16 * 2], 2);
  Bytes record(after.begin() + q, after.begin() + q + 16);
  // The call passes the day before the month (10, 3), while the record holds the month first. Each
  // value takes four bytes, low byte first.
  EXPECT_EQ(record, (Bytes{3, 0, 0, 0, 10, 0, 0, 0, 0x7D, 0x07, 0, 0, 13, 0, 0, 0}));
  EXPECT_TRUE(std::equal(before.begin() + q, before.end(), after.begin() + q + 16));
  // With the count raised in the old image too, everything before the insertion point must be
  // identical.
  before[0xd13 + 16 * 2] = 2;
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + q, after.begin()));
  // The file layer's listings hide temporary names, so the folder is read directly.
  for (const auto& e : std::filesystem::directory_iterator(g.gameDir() / "campaign"))
    EXPECT_EQ(e.path().string().find(kTempSuffix), std::string::npos) << e.path();
}

TEST(CoreWritersMedal, DamagedFileIsRefused) {
  GameFolder g;
  CampaignFileBuilder c;
  c.player.victoryCount = 65535;  // its medal list would lie a megabyte past the end
  test::writeSlot(g, 0, c);
  Bytes before = g.read(test::campaignFile(0));
  EXPECT_FALSE(insertMedal(g.session, 0, 1, 1, 1917, 13).ok());
  EXPECT_EQ(g.read(test::campaignFile(0)), before);
  EXPECT_EQ(g.prompter.informs().size(), 1u);
}

TEST(CoreWritersMedal, NoSlotWritesNothing) {
  GameFolder g;
  // Slot 50 is a bystander whose file must come through unchanged.
  test::writeSlot(g, 50, CampaignFileBuilder());
  Bytes before = g.read(test::campaignFile(50));
  EXPECT_FALSE(writeCampaignDate(g.session, kNoSlot, 1).ok());
  EXPECT_EQ(g.read(test::campaignFile(50)), before);
}

}  // namespace
}  // namespace bv
