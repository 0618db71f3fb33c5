#pragma once
// The regions' town tables and the nearest-town lookup that turns a position in
// world units into "2 miles NE of Ypres". X grows eastwards, Y northwards; a
// region map spans kWorldSpan units, 100 miles.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

inline constexpr std::int64_t kWorldSpan = 4194303;  // 2^22 - 1 units across a map
inline constexpr std::int64_t kUnitsPerMile = 41943;

struct Town {
  const char* name;
  std::int64_t x, y;
};

inline constexpr const char* kRegionNames[] = {"Alsace", "Flanders", "Marne", "Verdun"};

// The region's towns in index order (the order breaks ties); empty for an unknown name.
std::span<const Town> regionTowns(std::string_view region);

enum class PhraseForm { Report, ReadOut };  // " at Reims" / " At Reims"

// The result of the last lookup: per town its whole-mile distance and compass word,
// and the nearest town (lowest index among equals).
class Geography {
 public:
  // A region other than the four leaves the previous result in place.
  bool lookup(std::string_view region, std::int64_t x, std::int64_t y);
  // Empty before any lookup.
  std::string phrase(PhraseForm form) const;

  const std::vector<int>& miles() const { return miles_; }
  const std::vector<std::string>& compass() const { return compass_; }
  int nearest() const { return nearest_; }  // 0-based; -1 before any lookup

 private:
  std::span<const Town> towns_;
  std::vector<int> miles_;
  std::vector<std::string> compass_;
  int nearest_ = -1;
};

// The eight-sector compass word of the offset from a town (dx = 0 counts as 1).
std::string compassWord(std::int64_t dx, std::int64_t dy);
// The word for an angle of 0 to 90 degrees from the east-west line in a quadrant
// (0: dx >= 0, dy >= 0; 1: dx >= 0, dy < 0; 2: dx <= 0, dy <= 0; 3: dx <= 0, dy > 0).
// The boundaries 22.5 and 67.5 belong to the sector nearer the east-west axis.
std::string sectorWord(int quadrant, double degrees);

}  // namespace bv
