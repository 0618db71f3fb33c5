/*
 * Builds the three index files from the squadrons' aircraft, and loads and saves the read list.
 * createIndexFiles gives buildIndexFiles the squadron table and a name lookup; that fills three
 * buffers and a text log in one pass, and only then are the buffers written. The record layouts
 * must agree with decodeIndex, which reads these kinds of file.
 */
#include "patches/FileCreator.h"

#include <algorithm>
#include <cstdio>

#include "core/Bytes.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Squadron.h"
#include "core/SquadronFile.h"
#include "core/Text.h"
#include "patches/DatDecoders.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

// Record layouts, bytes in file order.
constexpr std::uint8_t kPictureKind = 3;  // last byte of a picture id (0x03TTPPOO)
constexpr std::uint8_t kPlaneSqSize = 5;   // type, 0, 0, 0, owner
constexpr std::uint8_t kFileListSize = 4;  // owner, part, type, 3
constexpr std::uint8_t kExceptSize = 8;    // a filelist record twice

// The record count stays 0 until setCount fills it in.
Bytes header(std::uint8_t recordSize, std::uint8_t version) {
  Bytes b(kIndexHeaderSize, 0);
  putU8(b, kIndexRecordSize, recordSize);
  putU8(b, kIndexVersion, version);
  return b;
}

// Derives the count from the buffer's length, so it must run after the last record is added and
// with that buffer's own record size: 24 bytes after the header are 6 filelist records but 3
// except records.
void setCount(Bytes& b, std::size_t recordSize) {
  putU16(b, kIndexCount, static_cast<std::uint16_t>((b.size() - kIndexHeaderSize) / recordSize));
}

std::string hexNoPad(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// Keeps the low four bits, so the result is one digit; the highest part code, 12, gives C.
std::string hex1(int v) { return hexNoPad(v & 0xF); }

}  // namespace

// The parts that get records for an aircraft type: 8 for type 0, 11 for types 10 and 11, and 9 for
// the others.
std::vector<int> partCodes(int type) {
  switch (type) {
    case 0: return {0, 1, 3, 4, 7, 8, 9, 10};
    case 10: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    case 11: return {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
    default: return {0, 1, 2, 5, 6, 7, 8, 9, 10};
  }
}

IndexFiles buildIndexFiles(const SquadronInfo& info, const AircraftNameSource& nameOf) {
  IndexFiles out{header(kPlaneSqSize, 1), header(kFileListSize, 1), header(kExceptSize, 2), {}};
  std::string typeName;  // an unnamed code keeps the previous name, as every name lookup does
  for (int s = 0; s <= kLastOwnerSquadron; ++s) {
    const SquadronEntry& sq = info.squadrons[static_cast<std::size_t>(s)];
    // Starts empty for each squadron: several planes of one type share one set of records, while
    // another squadron flying that type gets its own.
    std::vector<int> handled;
    for (const auto& plane : sq.aircraft) {
      // A record has one byte for the type, so codes are compared by their low byte: 0x121 and
      // 0x21 count as the same type.
      int t = plane.code & 0xFF;
      if (std::find(handled.begin(), handled.end(), t) != handled.end()) continue;
      handled.push_back(t);
      auto owner = static_cast<std::uint8_t>(s), type = static_cast<std::uint8_t>(t);
      out.planeSq.insert(out.planeSq.end(), {type, 0, 0, 0, owner});
      if (auto n = nameOf(t)) typeName = n->name;
      out.log.push_back(hexNoPad(t) + "000" + hexNoPad(s) + "    " + sq.name + " " + typeName);
      for (int p : partCodes(t)) {
        auto part = static_cast<std::uint8_t>(p);
        // Squadron 5, part 2 and type 0x21 give 05 02 21 03, which read from the last byte is the
        // picture id 03210205.
        out.fileList.insert(out.fileList.end(), {owner, part, type, kPictureKind});
        out.except.insert(out.except.end(), {owner, part, type, kPictureKind, owner, part, type, kPictureKind});
        // The log shows the filelist record in file order, here 05022103.
        out.log.push_back(hex2(s) + "0" + hex1(p) + hex2(t) + "0" + "3");
      }
    }
  }
  setCount(out.planeSq, kPlaneSqSize);
  setCount(out.fileList, kFileListSize);
  setCount(out.except, kExceptSize);
  return out;
}

std::vector<std::string> createIndexFiles(Session& s, CampaignState state) {
  BusyScope busy(s.prompter);
  AircraftNamer namer(s, state);
  IndexFiles files = buildIndexFiles(s.squadrons, [&](int code) { return namer.name(code); });
  struct Out {
    const char* name;
    const Bytes& bytes;
  };
  for (const Out& o : {Out{kPlaneSqFile, files.planeSq}, Out{kFileListFile, files.fileList},
                       Out{kExceptFile, files.except}}) {
    auto r = s.fs.writeWhole(o.name, o.bytes);
    // A failed write is reported and the next file is still tried; the log is returned either way.
    if (!r) s.prompter.inform("Could not write " + s.fs.nativePath(o.name) + ": " + r.message);
  }
  return files.log;
}

std::vector<std::string> readReadList(GameFs& fs) {
  std::vector<std::string> lines;
  for (const auto& raw : readLines(fs, kReadListFile)) lines.push_back(decodeTextFile(raw));
  return lines;
}

FsResult saveReadList(GameFs& fs, const std::vector<std::string>& lines) {
  // The lines are joined with CRLF line ends and replace the whole file.
  return fs.writeWhole(kReadListSaveFile, toBytes(crlfLines(lines)));
}

std::string readListSavedMessage(const GameFs& fs) {
  return "Text displayed in the list has been saved to " + shownPath(fs, kReadListSaveFile);
}

}  // namespace bv
