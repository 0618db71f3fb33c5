#pragma once
// Each file of the asset generator registers the makers of its pictures and sounds;
// main() runs them all into the program folder image.

#include <filesystem>

namespace bvtools {

using AssetMaker = void (*)(const std::filesystem::path& outDir);
int registerAssets(const char* name, AssetMaker maker);

}  // namespace bvtools

#define BV_ASSETS(id, fn) static const int bvAssetsRegistered_##id = ::bvtools::registerAssets(#id, fn)
