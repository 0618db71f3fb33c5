// assetgen <program folder> [file...]: draws and synthesises every shipped picture and
// sound. With files named (relative to the program folder), it fails unless it wrote
// exactly those, so the build's list of outputs cannot drift from what is drawn.

#include <QGuiApplication>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assetgen/Registry.h"
#include "assetgen/Wave.h"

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
struct Written {
  std::set<std::string> files;
  std::vector<std::string> failed;
};
Written& written() {
  static Written w;
  return w;
}
std::filesystem::path outRoot;
}  // namespace

int registerAssets(const char* name, AssetMaker maker) {
  registry().push_back({name, maker});
  return static_cast<int>(registry().size());
}

void noteWritten(const std::filesystem::path& file, bool ok) {
  std::string rel = file.lexically_relative(outRoot).generic_string();
  written().files.insert(rel);
  if (!ok) written().failed.push_back(rel);
}

void saveSound(const std::filesystem::path& file, const std::vector<float>& samples) {
  noteWritten(file, writeWave8(file, samples));
}

}  // namespace bvtools

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen <program folder> [expected file...]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  bvtools::outRoot = out;
  for (const auto& e : bvtools::registry()) e.maker(out);

  int status = 0;
  const auto& w = bvtools::written();
  for (const auto& f : w.failed) {
    std::fprintf(stderr, "assetgen: could not write %s\n", f.c_str());
    status = 1;
  }
  if (argc > 2) {
    std::set<std::string> expected(argv + 2, argv + argc);
    for (const auto& f : expected) {
      if (w.files.count(f)) continue;
      std::fprintf(stderr, "assetgen: declared but not drawn: %s\n", f.c_str());
      status = 1;
    }
    for (const auto& f : w.files) {
      if (expected.count(f)) continue;
      std::fprintf(stderr, "assetgen: drawn but not declared: %s\n", f.c_str());
      status = 1;
    }
  }
  return status;
}
