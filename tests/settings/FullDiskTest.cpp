// Saves of the settings files on a real file system that is full: a 64 KB tmpfs
// mounted for the test (skipped where mounting is not allowed).

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/GameFs.h"
#include "settings/SimSettings.h"
#include "settings/SoundList.h"
#include "settings/SoundMute.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

// Gives each test a small file system of its own holding a game folder with known files, so that
// filling it cannot touch the real disk.
struct FullDiskTest : ::testing::Test {
  void SetUp() override {
    std::random_device rd;
    // Two random numbers keep test runs at the same time from sharing a mount point.
    mountPoint = fs::temp_directory_path() / ("bv11full-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
      fs::remove(mountPoint);
      GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // Set straight after the mount, before any file is made, because TearDown also runs after a
    // skipped or failed SetUp and must unmount only what was mounted.
    mounted = true;
    fs::create_directories(mountPoint / "game" / "bv11");
    fs::create_directories(mountPoint / "game" / "data" / "simpatch");
    put("game/rb2sim.ini", "; mine\r\n[Baron]\r\ngroundGunnerBase=950\r\n");
    put("game/bv11/sounds.txt", "wind0001xWind\r\n");
    put("game/bv11/blank.wav", "RIFF silence");
    put("game/data/simpatch/wind0001.wav", "a patch's wind sound");
  }
  void TearDown() override {
    if (!mounted) return;
    ::umount2(mountPoint.c_str(), MNT_DETACH);
    // The lazy unmount detaches the folder even if something in it is still open. With the error
    // code, a failed removal does not throw out of the clean-up.
    std::error_code ec;
    fs::remove_all(mountPoint, ec);
  }
  void put(const char* rel, const std::string& text) { std::ofstream(mountPoint / rel, std::ios::binary) << text; }
  std::string get(const char* rel) {
    std::ifstream in(mountPoint / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Takes every free byte.
  void fillUp() {
    std::ofstream out(mountPoint / "filler", std::ios::binary);
    std::string block(512, 'f');
    // Up to 512000 bytes are offered to a 65536-byte file system. Flushing each block brings the
    // write error out at once, and the stream's failed state then ends the loop.
    for (int i = 0; i < 1000 && out; ++i) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      out.flush();
    }
  }

  fs::path mountPoint;
  bool mounted = false;
};

TEST_F(FullDiskTest, SavesFailAndLeaveEveryFileWhole) {
  GameFs game(mountPoint / "game" / "bv11");
  SimSettings sim = readSimIni(game);
  sim[Gunnery::TailBase] = {1200, true};
  auto boxes = readSoundList(game);
  // The settings are changed in memory before the disk is full, so each save has something new to
  // write.
  boxes[0].muted = false;
  fillUp();

  EXPECT_FALSE(writeSimIni(game, sim));
  EXPECT_FALSE(writeCampaignIni(game, "250"));
  EXPECT_FALSE(writeSoundList(game, boxes));
  // A save that emptied or shortened the file before failing would show here.
  EXPECT_EQ(get("game/rb2sim.ini"), "; mine\r\n[Baron]\r\ngroundGunnerBase=950\r\n");
  EXPECT_EQ(get("game/bv11/sounds.txt"), "wind0001xWind\r\n");

  // No room to keep the patch's sound aside: it is not muted.
  EXPECT_EQ(muteSound(game, "wind0001").outcome, MuteResult::Outcome::NotKeptAside);
  EXPECT_EQ(get("game/data/simpatch/wind0001.wav"), "a patch's wind sound");
  // The patch's file must be the only one, so a partial copy left in the folder fails the test
  // too.
  EXPECT_EQ(game.listFiles("..\\data\\simpatch"), std::vector<std::string>{"wind0001.wav"});
}

}  // namespace
}  // namespace bv
