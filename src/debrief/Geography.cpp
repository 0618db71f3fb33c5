/*
 * Finds the town nearest to a position and words the distance and direction from it. lookup
 * measures the position against each town of a region and stores the results; phrase then formats
 * the nearest one, so it speaks for the last successful lookup. compassWord reduces an offset to a
 * quadrant and an angle, and sectorWord turns those into one of eight words.
 */
#include "debrief/Geography.h"

#include <cmath>
#include <cstdlib>

namespace bv {

namespace {

// Coordinates belong to this region's own map: Nancy and Toul appear again under Verdun with other
// values. Row order matters in each table, as the index of a town decides ties.
constexpr Town kAlsace[] = {
    {"St Die", 2498345, 2334220},       {"Selestat", 3556039, 2270394},
    {"Reguisheim", 3273379, 1331235},   {"Colmar", 3373678, 1768901},
    {"Neuf Brisach", 3829581, 1732429}, {"Strasbourg", 4066650, 3337206},
    {"Sarreborg", 2771887, 3638101},    {"Luneville", 1559186, 3163963},
    {"Nancy", 939159, 3446622},         {"Toul", 291777, 3428386},
    {"Mirecourt", 820624, 2334220},     {"Epinal", 1477124, 1978616},
    {"Steinenstadt", 3820462, 984749},  {"Basel", 4066650, 200597},
    {"Mulhouse", 3328088, 729444},      {"Thann", 3100137, 948277},
    {"Belfort", 2407165, 437666},
};

constexpr Town kFlanders[] = {
    {"Calais", 273541, 3428386},       {"Gravelines", 756798, 3528685},
    {"Dunkerque", 1230936, 3647220},   {"Nieuport", 2015089, 3984587},
    {"Roulers", 2644234, 3464859},     {"Ypres", 2160977, 3173081},
    {"Courtai", 3027192, 3127491},     {"St Omer", 1112402, 2826595},
    {"Aire", 1312999, 2534817},        {"Armentieres", 2215686, 2662470},
    {"Lille", 2507463, 2543935},       {"Roubaix", 2762769, 2698942},
    {"Tournai", 3136609, 2571290},     {"St Pol", 1048575, 1823610},
    {"Bethune", 1768901, 2270394},     {"Lens", 2151859, 1860082},
    {"Hesdin", 720325, 1659485},       {"Douai", 2580408, 1641248},
    {"Valenciennes", 3419268, 1659485}, {"Abbeville", 191479, 930041},
    {"Doullens", 1358589, 948277},     {"Albert", 1778019, 702089},
    {"Cambrai", 2917776, 1176228},     {"Amiens", 1194464, 273541},
    {"St Quentin", 3154845, 155006},   {"Arras", 2060679, 1495360},
};

constexpr Town kMarne[] = {
    {"St Quentin", 1331235, 4048414},       {"Montidier", 173242, 3510449},
    {"Noyon", 847978, 3255143},             {"Laon", 2042443, 3209553},
    {"Rethel", 3610747, 3063664},           {"Compiegne", 446784, 2644234},
    {"Soissons", 1431533, 2680706},         {"Fismes", 2279512, 2261276},
    {"Reims", 2799241, 2279512},            {"Senlis", 227951, 2024207},
    {"Chateau Thierry", 1723311, 1695957},  {"Epernay", 2726296, 1623012},
    {"Chalons Sur-Marne", 3628983, 1395061}, {"Meaux", 692971, 1340353},
    {"Vertus", 2890421, 1094166},           {"Coulommiers", 829742, 957395},
    {"Sezanne", 2553054, 483256},
};

// The first two rows are the same town; the first always wins.
constexpr Town kVerdun[] = {
    {"Montmedy", 1641249, 3902525},        {"Montmedy", 1641249, 3902525},
    {"Thionville", 3318970, 3346324},      {"Brier", 3072782, 3163963},
    {"Verdun", 1841846, 2790123},          {"St Menehould", 820624, 2534817},
    {"Metz", 3346324, 2580408},            {"St Mihiel", 2252158, 2015089},
    {"Toul", 2808359, 1331235},            {"Nancy", 3455740, 1285645},
    {"Vitry Le Francois", 282659, 1075929}, {"St Dizier", 1002985, 1212700},
};

}  // namespace

// The match is exact and case-sensitive; the spans point at constant tables, so they stay valid
// for the whole program.
std::span<const Town> regionTowns(std::string_view region) {
  if (region == "Alsace") return kAlsace;
  if (region == "Flanders") return kFlanders;
  if (region == "Marne") return kMarne;
  if (region == "Verdun") return kVerdun;
  return {};
}

std::string compassWord(std::int64_t dx, std::int64_t dy) {
  // Avoids dividing by zero in the angle below. A position exactly on the town has offset 0, 0 and
  // comes out as quadrant 0, angle 0, "E"; due south by 5 units gives atan(5), about 78.7 degrees,
  // and so "S".
  if (dx == 0) dx = 1;
  // Quadrants in order, first match wins: NE-ish, SE-ish, SW-ish, NW-ish.
  int quadrant = dx >= 0 && dy >= 0 ? 0 : dx >= 0 && dy < 0 ? 1 : dx <= 0 && dy <= 0 ? 2 : 3;
  // The angle is computed as the original did, in floating point. The sector
  // boundaries have irrational tangents, so no whole-unit dx, dy lies on one.
  const double pi = 4 * std::atan(1.0);
  // Signs are dropped because the quadrant already holds them, leaving 0 to 90 degrees from the
  // east-west line. An offset of 3, -4 gives quadrant 1 and about 53.1 degrees, which is "SE".
  double a = std::atan(std::fabs(static_cast<double>(dy)) / std::fabs(static_cast<double>(dx))) * 180 / pi;
  return sectorWord(quadrant, a);
}

std::string sectorWord(int quadrant, double a) {
  if (quadrant < 0 || quadrant > 3) return {};
  static const char* const kSteep[] = {"N", "S", "S", "N"};
  static const char* const kDiagonal[] = {"NE", "SE", "SW", "NW"};
  static const char* const kFlat[] = {"E", "E", "W", "W"};
  // Tested from steepest to flattest, so the second test only sees angles up to 67.5.
  if (a > 67.5) return kSteep[quadrant];
  if (a > 22.5) return kDiagonal[quadrant];
  return kFlat[quadrant];
}

bool Geography::lookup(std::string_view region, std::int64_t x, std::int64_t y) {
  auto towns = regionTowns(region);
  // Leaves before any member changes, which keeps the earlier result whole.
  if (towns.empty()) return false;
  towns_ = towns;
  miles_.assign(towns.size(), 0);
  compass_.assign(towns.size(), {});
  // Reset before the loop because the old index may not exist in the new table: 25 is valid for
  // Flanders, but Alsace has 17 towns.
  nearest_ = 0;
  for (std::size_t i = 0; i < towns.size(); ++i) {
    double dx = static_cast<double>(x - towns[i].x), dy = static_cast<double>(y - towns[i].y);
    // Exact in doubles: the squares stay below 2^53, the square root is correctly
    // rounded (exact for a perfect square, otherwise too far from any whole number
    // to round onto one), and so is the quotient.
    miles_[i] = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) / kUnitsPerMile));
    compass_[i] = compassWord(x - towns[i].x, y - towns[i].y);
    // Compares whole miles, so towns 2.1 and 2.9 miles away tie at 2 and the one listed first
    // stays, even if it is the farther. The strict comparison is what keeps the lower index.
    if (miles_[i] < miles_[static_cast<std::size_t>(nearest_)]) nearest_ = static_cast<int>(i);
  }
  return true;
}

std::string Geography::phrase(PhraseForm form) const {
  if (nearest_ < 0) return {};
  const auto n = static_cast<std::size_t>(nearest_);
  const std::string town = towns_[n].name;
  int d = miles_[n];
  // Within the first mile the compass word is left out. The report's form starts in lower case
  // because it continues a sentence.
  if (d == 0) return (form == PhraseForm::Report ? " at " : " At ") + town;
  // For a position 60000 units east and 60000 north of Ypres the distance is about 84853 / 41943 =
  // 2.02, cut to 2, and the angle is 45 degrees: "2 miles NE of Ypres".
  return std::to_string(d) + (d == 1 ? " mile " : " miles ") + compass_[n] + " of " + town;
}

}  // namespace bv
