// demogame <game folder>: writes the demo game's files. Existing files are replaced;
// run.sh calls it only when the demo folder does not exist yet.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "demogame/Demo.h"

namespace bvtools {

namespace {
// Collects the steps that static initialisers register before main starts, then sorts them by
// order and runs each against one game folder, where they write their files.
struct Step {
  int order;
  const char* name;
  DemoStep step;
};
std::vector<Step>& steps() {
  // Built on the first call, so a registration from another file's initialiser finds a live vector
  // whichever file is initialised first.
  static std::vector<Step> s;
  return s;
}
}  // namespace

int registerDemoStep(int order, const char* name, DemoStep step) {
  steps().push_back({order, name, step});
  // The value only gives BV_DEMO_STEP's static something to be initialised with, which makes the
  // call run.
  return static_cast<int>(steps().size());
}

void DemoGame::write(std::string_view relative, const bv::Bytes& bytes) const {
  std::filesystem::path p = game / std::filesystem::path(std::string(relative));
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void DemoGame::write(std::string_view relative, std::string_view text) const { write(relative, bv::toBytes(text)); }

}  // namespace bvtools

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demogame <game folder>\n");
    return 2;
  }
  bvtools::DemoGame demo{argv[1], std::filesystem::path(argv[1]) / "bv11"};
  std::filesystem::create_directories(demo.program);
  auto steps = bvtools::steps();
  // Initialisation order across files is unspecified, so the numbers decide: 40 modify, 50
  // patches, 70 settings.
  std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (const auto& s : steps) s.step(demo);
  return 0;
}
