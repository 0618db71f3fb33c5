// The operation journal: records written before an operation starts (or the
// operation refused), read bounded and checked, and never acted on without the
// user's answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/OperationJournal.h"
#include "core/Session.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

using test::FaultyFs;
using test::FsOp;
using test::GameFolder;

// The tests, the resumer in Rig and the sample record share this name, which is how the journal
// connects a record on disk with its resumer.
constexpr const char* kFile = "testop.txt";

// Covers the forms a record has to carry: a number, a text containing the separator "=", a slot
// with a file identity, one with a default identity, and a file outside the slots. The title
// reappears in the prompts the tests expect.
OperationRecord sample() {
  OperationRecord r(kFile, "copy", "Copying the test files");
  r.set("count", 3L).set("name", "a=b");
  r.changesSlot(4, FileIdentity{true, 120, 0x0123456789abcdefull}).changesSlot(7, FileIdentity{});
  r.expectFile("..\\data\\x.dat", FileIdentity{true, 5, 42});
  return r;
}

// A journal with one resumer that notes what it was asked to do.
struct Rig {
  GameFolder g;
  std::vector<std::string> done;
  std::string refusal;  // what the check says ("" accepts)
  // The callbacks read these when they are called, so a test can set them after the Rig is built.
  bool finishable = true, undoable = true;

  Rig() {
    OperationJournal::Resumer r;
    r.file = kFile;
    // The callbacks hold this pointer, so a Rig must stay where it was built: the callbacks of a
    // copy would still use the first one's fields.
    r.check = [this](Session&, const OperationRecord&) { return refusal; };
    r.canFinish = [this](Session&, const OperationRecord&) { return finishable; };
    r.canUndo = [this](Session&, const OperationRecord&) { return undoable; };
    r.resume = [this](Session& s, const OperationRecord& rec, OperationJournal::Choice c) {
      done.push_back(c == OperationJournal::Choice::Finish ? "finish" : "undo");
      // The resumer itself ends the operation, and that is what removes the record file.
      s.journal.end(s, rec);
    };
    g.session.journal.registerResumer(std::move(r));
  }
};

TEST(OperationRecords, AnEncodedRecordDecodesToTheSameRecord) {
  OperationRecord r = sample();
  std::string why;
  auto back = OperationRecord::decode(kFile, r.encode(), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->operation(), "copy");
  EXPECT_EQ(back->title(), "Copying the test files");
  EXPECT_FALSE(back->undoPending());
  EXPECT_EQ(back->number("count"), 3);
  EXPECT_EQ(back->text("name"), "a=b");
  // Slots and files are compared as whole collections, so a lost identity or a changed path would
  // show up.
  EXPECT_EQ(back->changedSlots(), r.changedSlots());
  EXPECT_EQ(back->files(), r.files());
  EXPECT_EQ(back->encode(), r.encode());
}

TEST(OperationRecords, RecordsThatDoNotParseAreRefused) {
  // The smallest record the decoder accepts. Rows that start with it add one faulty line, so the
  // refusal is due to that line; the last check of the test proves that this part decodes alone.
  // The NUL row builds its byte with std::string(1, '\0') because a plain literal would end there.
  const std::string good = "operation=copy\r\ntitle=T\r\nstate=running\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no state", "operation=copy\r\ntitle=T\r\n"},
      {"unknown state", "operation=copy\r\ntitle=T\r\nstate=done\r\n"},
      {"a line without =", good + "garbage\r\n"},
      {"a key twice", good + "slot=1\r\nslot=2\r\n"},
      {"an upper-case key", good + "Slot=1\r\n"},
      {"a NUL", good + "x=a" + std::string(1, '\0') + "b\r\n"},
      {"a slot out of range", good + "slot.100=-\r\n"},
      {"a slot without identity", good + "slot.5=1234\r\n"},
      {"a bad hash", good + "slot.5=12:0123456789abcdeg\r\n"},
      {"a file without path", good + "file.1=12:0123456789abcdef\r\n"},
      {"longer than a record", good + "x=" + std::string(kRecordLimit, 'a') + "\r\n"},
      // The record of earlier versions: no title and no state.
      {"old slot record", "moving=5\r\noperation=delete\r\nphase=remove\r\nslot=0\r\n"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(OperationRecord::decode(kFile, c.bytes, &why)) << c.what;
    // A refusal must give its reason.
    EXPECT_FALSE(why.empty()) << c.what;
  }
  EXPECT_TRUE(OperationRecord::decode(kFile, good));
}

// A file layer that fails the test when a record is read whole.
class NoWholeReads : public GameFs {
 public:
  using GameFs::GameFs;
  // Fails the test from inside the call, so reading the whole file is caught even if the result
  // comes out right.
  Bytes readAll(std::string_view path) const override {
    ADD_FAILURE() << "read whole: " << path;
    return {};
  }
};

TEST(OperationRecords, AHugeRecordIsRefusedWithoutBeingRead) {
  GameFolder g;
  {
    // The stream is closed at the end of this block, so its bytes are on disk before the file is
    // stretched.
    std::ofstream(g.real(kFile)) << "operation=copy\r\n";
  }
  std::filesystem::resize_file(g.real(kFile), 1ull << 30);  // sparse: 1 GB without the disk space
  NoWholeReads fs(g.programDir());
  std::string why;
  EXPECT_FALSE(readOperationRecord(fs, kFile, &why));
  // The length named is the 1 << 30 set above, so the refusal comes from the file's size and not
  // from its content.
  EXPECT_EQ(why, "it is 1073741824 bytes long, far more than a record can be");
}

TEST(OperationJournal, BeginWritesTheRecordAndEndRemovesIt) {
  GameFolder g;
  OperationRecord r = sample();
  // begin must succeed before an operation changes anything; the record then lies on disk for as
  // long as the operation is unfinished.
  ASSERT_TRUE(g.session.journal.begin(g.session, r, "The test could not start"));
  auto found = readOperationRecord(g.fs, kFile);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->encode(), r.encode());
  // fail keeps the record and marks it for undoing, so a later start can still offer that. Only
  // end removes it.
  ASSERT_TRUE(g.session.journal.fail(g.session, r));
  EXPECT_TRUE(readOperationRecord(g.fs, kFile)->undoPending());
  g.session.journal.end(g.session, r);
  EXPECT_FALSE(g.exists(kFile));
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST(OperationJournal, AnOperationWhoseRecordCannotBeWrittenDoesNotStart) {
  GameFolder g;
  FaultyFs fs(g.programDir());
  // Only the writing of the record fails, which is enough to refuse the operation.
  fs.fail(FsOp::WriteWhole, kFile, "no space left on device");
  Session s(fs, g.prompter, g.launcher);
  OperationRecord r = sample();
  EXPECT_FALSE(s.journal.begin(s, r, "The test could not start"));
  // The message joins the caller's opening words, the native path and the reason from the file
  // layer, then assures the user that nothing was touched.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"The test could not start: " + fs.nativePath(kFile) +
                                                           " could not be written (no space left on device). "
                                                           "Nothing has been changed."});
}

TEST(OperationJournal, TheHookRunsBeforeTheRecordIsWrittenAndCanStopTheOperation) {
  GameFolder g;
  std::vector<int> seen;
  bool allow = false;
  // Returning false makes begin fail without leaving a record. The record is passed in, so the
  // hook knows the slots about to change while their files are still as they were.
  g.session.journal.beforeBegin = [&](Session& s, const OperationRecord& r) {
    EXPECT_FALSE(s.fs.isFile(r.file()));
    for (const auto& [slot, id] : r.changedSlots()) seen.push_back(slot);
    return allow;
  };
  OperationRecord r = sample();
  EXPECT_FALSE(g.session.journal.begin(g.session, r, "The test could not start"));
  EXPECT_FALSE(g.exists(kFile));
  allow = true;
  EXPECT_TRUE(g.session.journal.begin(g.session, r, "The test could not start"));
  // The hook ran in the refused attempt and in the accepted one, each time with slots 4 and 7.
  EXPECT_EQ(seen, (std::vector<int>{4, 7, 4, 7}));
}

TEST(OperationJournal, ARecordLeftAloneKeepsItsKindFromStarting) {
  Rig t;
  OperationRecord r = sample();
  ASSERT_TRUE(t.g.session.journal.begin(t.g.session, r, "The test could not start"));
  // Sets the title, the buttons and the answer for the coming prompt, so it has to stand before
  // resumeAll.
  t.g.prompter.expectChoice("Copying the test files was interrupted", {"Finish", "Undo", "Leave It"}, "Leave It");
  t.g.session.journal.resumeAll(t.g.session);
  EXPECT_TRUE(t.done.empty());
  EXPECT_TRUE(t.g.exists(kFile));

  OperationRecord again = sample();
  // The record still on disk blocks another operation with the same record file; starting would
  // overwrite what is needed to finish or undo the first.
  EXPECT_FALSE(t.g.session.journal.begin(t.g.session, again, "The test could not start"));
  ASSERT_EQ(t.g.prompter.informs().size(), 1u);
  // rfind with position 0 gives 0 only when the text starts with these words, so the rest of the
  // message may vary.
  EXPECT_EQ(t.g.prompter.informs()[0].rfind("The test could not start: an earlier operation (Copying the test "
                                            "files) was interrupted",
                                            0),
            0u);
  // Asked again at the next start.
  t.g.prompter.expectChoice("Copying the test files was interrupted", {"Finish", "Undo", "Leave It"}, "Undo");
  t.g.session.journal.resumeAll(t.g.session);
  // Only the second answer reached the resumer; "Leave It" had called nothing.
  EXPECT_EQ(t.done, std::vector<std::string>{"undo"});
  EXPECT_FALSE(t.g.exists(kFile));
}

// "Finish" needs canFinish and a record not marked for undoing, "Undo" needs canUndo, and "Leave
// It" is offered in each row. With neither way open, deleting the record takes their place.
TEST(OperationJournal, TheChoicesAreThoseTheRecordAllows) {
  const struct {
    bool finishable, undoable, undoPending;
    std::vector<std::string> buttons;
  } cases[] = {
      {true, true, false, {"Finish", "Undo", "Leave It"}},
      {true, false, false, {"Finish", "Leave It"}},
      {false, true, false, {"Undo", "Leave It"}},
      // An operation that failed is undone, never finished.
      {true, true, true, {"Undo", "Leave It"}},
      {false, false, false, {"Delete Record", "Leave It"}},
  };
  for (const auto& c : cases) {
    Rig t;
    t.finishable = c.finishable;
    t.undoable = c.undoable;
    OperationRecord r = sample();
    ASSERT_TRUE(t.g.session.journal.begin(t.g.session, r, "x"));
    // Marks the record on disk; canFinish still says yes in that row, yet "Finish" must be
    // missing.
    if (c.undoPending) t.g.session.journal.fail(t.g.session, r);
    t.g.prompter.expectChoice("Copying the test files was interrupted", c.buttons, "Leave It");
    // The answer is "Leave It" throughout, so a row tests the buttons alone and the record must
    // survive.
    EXPECT_TRUE(t.g.session.journal.resume(t.g.session, kFile));
    EXPECT_TRUE(t.done.empty());
    EXPECT_TRUE(t.g.exists(kFile));
  }
}

// The first two rows don't decode. The third does, but the resumer's check refuses it. In all
// three the user may only delete the record or leave it.
TEST(OperationJournal, ARecordThatFailsItsCheckIsNeverActedOn) {
  const struct {
    const char* what;
    std::string bytes;
    std::string refusal;
  } cases[] = {
      {"garbage", "\x01\x02 not a record", ""},
      {"unparsable", "operation=copy\r\n", ""},
      {"not matching", sample().encode(), "campaign 04 is not the one the record names"},
  };
  for (const auto& c : cases) {
    for (const char* answer : {"Leave It", "Delete Record"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + answer);
      Rig t;
      t.refusal = c.refusal;
      // Written directly, since begin would store only a well-formed record.
      t.g.write(kFile, c.bytes);
      // The title is a general one, without the title stored in the record, even for the row that
      // decodes.
      t.g.prompter.expectChoice("An unfinished operation", {"Delete Record", "Leave It"}, answer);
      t.g.session.journal.resumeAll(t.g.session);
      EXPECT_TRUE(t.done.empty());
      // The file goes only on "Delete Record"; neither answer runs the resumer.
      EXPECT_EQ(t.g.exists(kFile), std::string(answer) == "Leave It");
      if (!c.refusal.empty()) {
        // The reason given by the check must reach the user in the prompt.
        EXPECT_NE(t.g.prompter.events().back().find(c.refusal), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace bv
