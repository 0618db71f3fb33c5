// The file viewer's decoders of the five .dat files. The input is decoded as a
// names file first (filling the owner table, as viewing snames.dat does) and then
// as the kind its first byte picks; every record the file holds is listed, up to
// what the header promises (or the 256 of a names file), and every line is valid UTF-8.

#include <algorithm>

#include "core/Text.h"
#include "patches/DatDecoders.h"
#include "support/MemoryGame.h"

namespace {

std::size_t recordsInFile(std::size_t bytes, std::size_t first, std::size_t size) {
  return bytes <= first ? 0 : (bytes - first + size - 1) / size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using bv::DataFileKind;
  if (size == 0) return 0;
  static const DataFileKind kKinds[] = {DataFileKind::FileList, DataFileKind::Except, DataFileKind::PlaneSq,
                                        DataFileKind::SNames, DataFileKind::PNames};
  const DataFileKind kind = kKinds[data[0] % 5];
  const bv::Bytes bytes(data + 1, data + size);

  bv::OwnerTable owners;
  auto names = bv::decodeDataFile(DataFileKind::SNames, bytes, owners);
  BVFUZZ_REQUIRE(names.size() == owners.size());
  auto lines = bv::decodeDataFile(kind, bytes, owners);

  std::size_t limit = 0;
  if (kind == DataFileKind::SNames || kind == DataFileKind::PNames) {
    limit = std::min(bv::kNameRecordCount, recordsInFile(bytes.size(), bv::kNameRecords, bv::kNameRecordSize));
  } else {
    std::size_t record = kind == DataFileKind::FileList ? 4 : kind == DataFileKind::Except ? 8 : 5;
    std::size_t promised = bytes.size() > bv::kIndexCount + 1
                               ? static_cast<std::size_t>(bytes[bv::kIndexCount] | bytes[bv::kIndexCount + 1] << 8)
                               : 0;
    limit = std::min(promised, recordsInFile(bytes.size(), bv::kIndexRecords, record));
  }
  BVFUZZ_REQUIRE(lines.size() == limit);
  for (const auto& l : lines) BVFUZZ_REQUIRE(bv::isValidUtf8(l));

  // A skin bitmap named by the input's first bytes, described with that owner table.
  std::string name(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 12)));
  if (bv::isAircraftBitmapName(name)) static_cast<void>(bv::describeAircraftBitmap(name, owners));
  return 0;
}
