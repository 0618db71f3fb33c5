// listCampaigns over 100 slots of campaign files of about 20 KB (player and roster),
// beside a plain read of the same files: the cost the list adds to reading its bytes.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchGame.h"
#include "core/CampaignFile.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/SquadronFileBuilder.h"

namespace {

using bv::test::CampaignFileBuilder;
using bv::test::PilotRecord;

// The content depends on the slot only through the file's own name, so every slot costs about the
// same to parse.
bv::Bytes campaignFile(int slot) {
  CampaignFileBuilder c;
  c.ownName("campgn" + bv::slotDigits(slot) + ".dat").squadronName("Jasta 11").hour(10, 15);
  c.player.photo = "pilot.bmp";
  for (int v = 0; v < 25; ++v) c.victory(1 + v % 28, 1 + v % 12, 1917, v % 43);
  for (int m = 0; m < 4; ++m) c.medal(1, 2 + m, 1917, 11 + m);
  std::vector<PilotRecord> roster;
  for (int i = 0; i < 76; ++i) {
    PilotRecord p;
    p.firstName = "Pilot*";
    p.lastName = "Number" + std::to_string(i) + "*";
    // Victories cycle through 0 to 4 by index and medals alternate between 0 and 1, so the 76
    // pilots carry 150 victories and 38 medals in all.
    for (int v = 0; v < i % 5; ++v) p.victory(3, 4, 1917, 30);
    for (int m = 0; m < i % 2; ++m) p.medal(5, 6, 1917, 14);
    roster.push_back(p);
  }
  c.roster(roster);
  return c.build();
}

// Writes the squadron file and one campaign file for each slot; `bytes` sums the built campaign
// files alone, which is what one pass over the slots reads.
struct ListGame : bvbench::BenchGame {
  std::size_t bytes = 0;
  ListGame() {
    write("data/squadron.dat",
          bv::test::SquadronFileBuilder().add(bv::test::SquadronRecord{"Jasta 11*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1916)).build());
    for (int slot = 0; slot < bv::kSlotCount; ++slot) {
      bv::Bytes b = campaignFile(slot);
      bytes += b.size();
      write("campaign/campgn" + bv::slotDigits(slot) + ".dat", b);
    }
  }
};

// Built on the first call and shared by the benchmarks below, which call it before their timed
// loops so that writing the files is not measured. They must leave the folder unchanged, or later
// runs would measure other data.
ListGame& game() {
  static ListGame g;
  return g;
}

void BM_PlainRead100Slots(benchmark::State& state) {
  ListGame& g = game();
  // One buffer serves every file, so no allocation is timed. A single fread takes a whole file
  // only while it fits in these 65,536 bytes.
  std::vector<char> buf(64 * 1024);
  for (auto _ : state) {
    for (int slot = 0; slot < bv::kSlotCount; ++slot) {
      auto p = g.real("campaign/campgn" + bv::slotDigits(slot) + ".dat");
      std::FILE* f = std::fopen(p.c_str(), "rb");
      std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
      std::fclose(f);
      benchmark::DoNotOptimize(n);
    }
  }
  // One iteration covers every slot, so the byte rate counts the whole sum each time: at 20 KB a
  // file, about 2 MB.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}
BENCHMARK(BM_PlainRead100Slots)->Unit(benchmark::kMicrosecond);

// The same files read through the program's file layer (case-blind path resolution).
void BM_FileLayerRead100Slots(benchmark::State& state) {
  ListGame& g = game();
  for (auto _ : state) {
    for (int slot = 0; slot < bv::kSlotCount; ++slot) {
      // The slot's names are built inside the loop, so their cost is part of the time.
      bv::Bytes b = g.fs.readAll(bv::slotNames(slot).campaignFile);
      benchmark::DoNotOptimize(b);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
}
BENCHMARK(BM_FileLayerRead100Slots)->Unit(benchmark::kMicrosecond);

// One case-blind path resolution per slot (a length query): the floor of any work the
// file layer does per file.
void BM_FileLayerLength100Slots(benchmark::State& state) {
  ListGame& g = game();
  for (auto _ : state) {
    for (int slot = 0; slot < bv::kSlotCount; ++slot)
      benchmark::DoNotOptimize(g.fs.length(bv::slotNames(slot).campaignFile));
  }
}
BENCHMARK(BM_FileLayerLength100Slots)->Unit(benchmark::kMicrosecond);

void BM_ListCampaigns100Slots(benchmark::State& state) {
  ListGame& g = game();
  for (auto _ : state) {
    auto lines = bv::listCampaigns(g.session);
    // The literal 100 has to match kSlotCount; a shorter list would make the timing meaningless,
    // so the run is reported as an error.
    if (lines.size() != 100) state.SkipWithError("not all slots listed");
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g.bytes));
  // The average size of one campaign file, not a rate.
  state.counters["fileBytes"] = static_cast<double>(g.bytes) / bv::kSlotCount;
}
BENCHMARK(BM_ListCampaigns100Slots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
