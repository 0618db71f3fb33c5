#pragma once
// The demo game is built in steps; each area registers its own, run in order.

#include <filesystem>
#include <string_view>

#include "core/Bytes.h"

namespace bvtools {

struct DemoGame {
  std::filesystem::path game;     // the game folder
  std::filesystem::path program;  // the program folder inside it (<game>/bv11)

  // Writes a file below the game folder, creating its folders ("data/squadron.dat").
  void write(std::string_view relative, const bv::Bytes& bytes) const;
  void write(std::string_view relative, std::string_view text) const;
};

using DemoStep = void (*)(const DemoGame&);
int registerDemoStep(int order, const char* name, DemoStep step);

}  // namespace bvtools

#define BV_DEMO_STEP(order, id, fn) \
  static const int bvDemoRegistered_##id = ::bvtools::registerDemoStep(order, #id, fn)
