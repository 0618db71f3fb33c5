// The combat report over arbitrary backup mission files (the mission's start time),
// with a campaign and its backup around it.

#include "campaign/CombatReport.h"
#include "support/CampaignFileBuilder.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  static const bv::Bytes campaign =
      bv::test::CampaignFileBuilder().date(3, 4, 1917).victory(1, 4, 1917, 4).victory(2, 4, 1917, 36).build();
  static const bv::Bytes backup = bv::test::CampaignFileBuilder().date(1, 4, 1917).build();
  bv::Session& s = g.reset();
  g.fs.put("..\\campaign\\campgn00.dat", campaign);
  g.fs.put("..\\campaign\\backup00.dat", backup);
  g.fs.put("..\\campaign\\backup00.mis", data, size);
  s.currentSlot = 0;

  auto report = bv::appendReport(s, bv::CampaignState::Open);
  BVFUZZ_REQUIRE(report.has_value());
  // The time line shows hours and minutes that add up to the start, whatever it is.
  if (size >= 45) {
    std::uint32_t ms = static_cast<std::uint32_t>(data[41] | data[42] << 8 | data[43] << 16) |
                       static_cast<std::uint32_t>(data[44]) << 24;
    bv::MissionStart start = bv::missionStart(ms);
    BVFUZZ_REQUIRE(start.minutes >= 0 && start.minutes < 60 && start.hours >= 0);
    BVFUZZ_REQUIRE(static_cast<std::uint64_t>(start.hours) * 60 + static_cast<std::uint64_t>(start.minutes) ==
                    ms / 60000);
  }
  return 0;
}
