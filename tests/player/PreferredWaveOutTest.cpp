// Which device plays: the sound server's own output while it can be reached and SDL is
// not told otherwise, SDL's drivers when it cannot.

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "player/PreferredWaveOut.h"

namespace tunvox::test {
namespace {

WaveFormat stereo22050() {
  WaveFormat f;
  f.channels = 2;
  f.samplesPerSec = 22050;
  f.avgBytesPerSec = 44100;
  f.blockAlign = 2;
  return f;
}

// A kWaveBadDevice answer from the server moves the open to SDL within the same call, so the
// caller sees only kWaveOk.
TEST(PlayerPreferredDevice, AServerThatIsNotThereHandsOverForGood) {
  EventQueue queue;
  FakeWaveOut server(queue), sdl(queue);
  server.refuseAll = true;  // no device: kWaveBadDevice
  PreferredWaveOut device(&server, sdl);
  ASSERT_EQ(device.open(stereo22050(), false), kWaveOk);
  EXPECT_EQ(&device.active(), &sdl);
  EXPECT_TRUE(device.isOpen());
  ASSERT_EQ(sdl.opens.size(), 1u);
  EXPECT_EQ(sdl.opens[0].format.channels, 2);
  EXPECT_EQ(device.close(), kWaveOk);
  EXPECT_EQ(sdl.closes, 1);
  // Later opens go to SDL at once.
  ASSERT_EQ(device.open(stereo22050(), false), kWaveOk);
  // The refused attempt was counted, so a count still at 1 after two opens shows that the server
  // was not asked again.
  EXPECT_EQ(server.opens.size(), 1u);
  EXPECT_EQ(sdl.opens.size(), 2u);
}

// Only a missing device causes the handover. A refused format comes back to the caller unchanged,
// and the server stays the active device for the mono retry.
TEST(PlayerPreferredDevice, AServerThatIsThereKeepsItsOwnAnswers) {
  EventQueue queue;
  FakeWaveOut server(queue), sdl(queue);
  server.refuseStereo = true;  // kWaveBadFormat: the caller tries mono next
  PreferredWaveOut device(&server, sdl);
  EXPECT_EQ(device.open(stereo22050(), false), kWaveBadFormat);
  EXPECT_EQ(device.errorText(kWaveBadFormat), "fake error 32");
  WaveFormat mono = stereo22050();
  mono.channels = 1;
  EXPECT_EQ(device.open(mono, false), kWaveOk);
  EXPECT_EQ(&device.active(), &server);
  EXPECT_TRUE(sdl.opens.empty());
  EXPECT_EQ(device.reset(), kWaveOk);
  EXPECT_EQ(server.resets, 1);
}

// A null server is allowed: SDL is asked once, and its own refusal is the answer because there is
// no other device to turn to.
TEST(PlayerPreferredDevice, WithoutAServerDeviceSdlPlaysAlone) {
  EventQueue queue;
  FakeWaveOut sdl(queue);
  sdl.refuseAll = true;
  PreferredWaveOut device(nullptr, sdl);
  EXPECT_EQ(device.open(stereo22050(), false), kWaveBadDevice);
  EXPECT_EQ(sdl.opens.size(), 1u);
  EXPECT_EQ(&device.active(), &sdl);
}

TEST(PlayerPreferredDevice, SdlAudioDriverDecides) {
  struct Row {
    const char* value;
    bool server;
  };
  // Unset, empty and blank values leave the server chosen. Otherwise the first name in the
  // comma-separated list decides, with spaces trimmed and case ignored: " pulseaudio ,alsa"
  // passes, "alsa,pulseaudio" does not. The last two rows rule out matching by prefix in either
  // direction.
  const Row rows[] = {
      {nullptr, true},         {"", true},          {"  ", true},          {"pulseaudio", true},
      {"PulseAudio", true},    {"pulse", true},     {" pulseaudio ,alsa", true},
      {"disk", false},         {"alsa", false},     {"alsa,pulseaudio", false},
      {"dummy", false},        {"pipewire", false}, {"pulseaudio2", false}, {"pulseaud", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(serverOutputWanted(r.value), r.server) << (r.value ? r.value : "(unset)");
}

}  // namespace
}  // namespace tunvox::test
