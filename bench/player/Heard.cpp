// What a recording of a sound server's monitor holds: 16-bit little-endian mono samples.
//   player_heard <recording> <rate> [from-sample]
// prints "first <ms> last <ms> gap <ms>": the first and last sample louder than the
// silence threshold at or after from-sample, in milliseconds from from-sample, and the
// longest run of silence between them. The real-time benchmark reads it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "HeardSound.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RECORDING RATE [FROM_SAMPLE]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const double rate = std::atof(argv[2]);
  const long from = argc > 3 ? std::atol(argv[3]) : 0;
  const tunvox::HeardSpan span = tunvox::heardSpan(raw, static_cast<std::size_t>(from < 0 ? 0 : from));
  if (!span.heard) {
    std::printf("first - last - gap -\n");
    return 1;
  }
  const auto ms = [&](std::size_t samples) { return 1000.0 * static_cast<double>(samples) / rate; };
  std::printf("first %.1f last %.1f gap %.1f\n", ms(span.first), ms(span.last), ms(span.longestGap));
  return 0;
}
