#pragma once
// The file viewer's decoders: the three index files of the file creator, the
// game's squadron and plane name files (which fill the owner name table), and the
// description of an aircraft skin bitmap by its name.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

namespace bv {

// Index files (planesq.dat, filelist.dat, except.dat): a 100-byte header, then records.
constexpr std::size_t kIndexCount = 20;        // u16 number of records
constexpr std::size_t kIndexRecordSize = 22;   // u8 bytes per record
constexpr std::size_t kIndexVersion = 24;      // u8 1 (planesq, filelist) or 2 (except)
constexpr std::size_t kIndexRecords = 100;     // first record
constexpr std::size_t kPlaneSqType = 0;        // u8 aircraft type code of a planesq.dat record
constexpr std::size_t kPlaneSqOwner = 4;       // u8 owner (squadron) of a planesq.dat record

// Name files (snames.dat, pnames.dat): 256 records of 41 bytes after a 100-byte header.
constexpr std::size_t kNameRecords = 100;
constexpr std::size_t kNameRecordSize = 41;
constexpr std::size_t kNameRecordCount = 256;
constexpr std::size_t kNameId = 0;     // u8 id (snames) or u16 id (pnames)
constexpr std::size_t kNameText = 4;   // 36 bytes, NUL padded
constexpr std::size_t kNameWidth = 36;

// The owner name table: id (hexadecimal text) and name, in file order.
struct OwnerEntry {
  std::string id;
  std::string name;
};
using OwnerTable = std::vector<OwnerEntry>;

enum class DataFileKind { FileList, Except, PlaneSq, SNames, PNames };

// The kind of a file the viewer decodes on a double click, by its exact name.
std::optional<DataFileKind> dataFileKind(std::string_view fileName);

// The lines of the decoded-data list. A names file replaces the owner table; the
// squadron index uses it for names. Records past the end of the file are not
// listed, whatever the header's count says.
std::vector<std::string> decodeDataFile(DataFileKind kind, const Bytes& bytes, OwnerTable& owners);

// "03AAFPOO.bmp": aircraft type AA, default-skin flag F, part P, owner OO.
bool isAircraftBitmapName(std::string_view fileName);
std::string describeAircraftBitmap(std::string_view fileName, const OwnerTable& owners);

}  // namespace bv
