// Writes the benchmark's stereo ADPCM WAVE file: make_adpcm_wave <file> <seconds>.

#include <cstdio>
#include <cstdlib>

#include "AdpcmFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <file> <seconds>\n", argv[0]);
    return 2;
  }
  const auto bytes = tunvox::bench::makeAdpcmWave(std::atof(argv[2]));
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return 1;
  return std::fclose(f) == 0 ? 0 : 1;
}
