/*
 * Checks how the player's argument words become a CommandLine, and how normaliseFileName shortens
 * file names. Words are taken left to right: a later file name or encoding replaces an earlier
 * one, and -r uses up the word after it. Name limits count bytes and apply to each part of a path
 * separately.
 */
#include <gtest/gtest.h>

#include "player/CommandLine.h"

namespace tunvox {
namespace {

TEST(PlayerCommandLine, OptionsAndFile) {
  const CommandLine cl = parseCommandLine({"-verbose", "a.wav", "-S", "-r", "22050", "b.au"});
  EXPECT_EQ(cl.fileName, "b.au");  // the last file name counts
  EXPECT_TRUE(cl.verbose);
  EXPECT_EQ(cl.style, Encoding::Signed);
  EXPECT_EQ(cl.speed, 22050);
  EXPECT_EQ(cl.error, UsageRequest::None);
}

TEST(PlayerCommandLine, LastEncodingWins) {
  EXPECT_EQ(parseCommandLine({"-s", "-U", "x"}).style, Encoding::MuLaw);
  EXPECT_EQ(parseCommandLine({"-u", "-s", "x"}).style, Encoding::Signed);
}

TEST(PlayerCommandLine, RateWord) {
  // 70000 - 65536 = 4464. By the same cut, -1 below becomes 0xFFFF.
  EXPECT_EQ(parseCommandLine({"x", "-r", "70000"}).speed, 4464);  // low 16 bits
  EXPECT_EQ(parseCommandLine({"x", "-R", "8000hz"}).speed, 8000);
  EXPECT_EQ(parseCommandLine({"x", "-r"}).speed, 0);              // last word: not set
  EXPECT_EQ(parseCommandLine({"x", "-r", "fast"}).speed, 0);
  EXPECT_EQ(parseCommandLine({"x", "-r", "-1"}).speed, 0xFFFF);
  EXPECT_EQ(parseCommandLine({"x", "-r", "+11025"}).speed, 11025);
  // The word after -r is taken even when it looks like an option or a file.
  const CommandLine cl = parseCommandLine({"x", "-r", "-v"});
  EXPECT_FALSE(cl.verbose);
  EXPECT_EQ(cl.fileName, "x");
  // Here x is used up as the rate, which leaves no file name.
  EXPECT_EQ(parseCommandLine({"-r", "x"}).fileName, std::nullopt);
}

TEST(PlayerCommandLine, ErrorsAndUsage) {
  EXPECT_EQ(parseCommandLine({"-x", "file.wav"}).error, UsageRequest::BadOption);
  EXPECT_EQ(parseCommandLine({"-?", "file.wav"}).error, UsageRequest::Usage);
  // A lone dash counts as an option without a letter, not as a file name.
  EXPECT_EQ(parseCommandLine({"-", "file.wav"}).error, UsageRequest::BadOption);
  EXPECT_EQ(parseCommandLine({}).fileName, std::nullopt);
}

TEST(PlayerCommandLine, WordsWithBlanksAreOneName) {
  EXPECT_EQ(parseCommandLine({"my sounds/ring 1.wav"}).fileName, "my sounds/ring 1.wav");
}

TEST(PlayerFileName, LongNamesKeepWorkingWithinTheSystemLimits) {
  EXPECT_EQ(normaliseFileName("verylongname.wave"), "verylongname.wave");
  EXPECT_EQ(normaliseFileName("../patches/Some Folder/ring1.wav"), "../patches/Some Folder/ring1.wav");
  const std::string longPart(300, 'a');
  // Only the part that is too long is cut, to 255 bytes; the folders and the name around it stay.
  EXPECT_EQ(normaliseFileName("/tmp/" + longPart + "/x.wav"), "/tmp/" + std::string(255, 'a') + "/x.wav");
  // A cut never splits a character: 200 two-byte letters make 400 bytes, cut to 254.
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
  // Byte 255 would be the first half of the 128th letter, so the cut falls back to 127 whole
  // letters.
  EXPECT_EQ(normaliseFileName(accents).size(), 254u);
  EXPECT_EQ(normaliseFileName(std::string(5000, 'b')).size(), 255u);
}

}  // namespace
}  // namespace tunvox
