#pragma once
// Each file of the asset generator registers the makers of its pictures and sounds;
// main() runs them all into the program folder image and checks that what they
// wrote is exactly what the build declares.

#include <filesystem>
#include <vector>

namespace bvtools {

using AssetMaker = void (*)(const std::filesystem::path& outDir);
int registerAssets(const char* name, AssetMaker maker);

// Every writer of a file calls this with the file it wrote (whether or not it succeeded).
void noteWritten(const std::filesystem::path& file, bool ok);
// Writes a synthesised sound (see Wave.h) and notes it.
void saveSound(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace bvtools

#define BV_ASSETS(id, fn) static const int bvAssetsRegistered_##id = ::bvtools::registerAssets(#id, fn)
