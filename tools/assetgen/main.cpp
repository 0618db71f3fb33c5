// assetgen <program folder>: draws and synthesises every shipped picture and sound.

#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "assetgen/Registry.h"

namespace bvtools {

namespace {
struct Entry {
  const char* name;
  AssetMaker maker;
};
std::vector<Entry>& registry() {
  static std::vector<Entry> r;
  return r;
}
}  // namespace

int registerAssets(const char* name, AssetMaker maker) {
  registry().push_back({name, maker});
  return static_cast<int>(registry().size());
}

}  // namespace bvtools

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <program folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  for (const auto& e : bvtools::registry()) e.maker(out);
  return 0;
}
