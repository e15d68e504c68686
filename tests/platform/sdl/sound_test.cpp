#include "platform/sdl/sdl_host.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace plix {
namespace {

// The win sound needs no window: the audio device opens at the first win, on SDL's silent driver
// here.
class WinSound : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(WinSound, AMissingFileIsReportedOnceAndTheGameGoesOn) {
    SdlHost host;
    host.setSoundFile("no/such/plix.wav");
    ::testing::internal::CaptureStderr();
    host.playSound();
    host.playSound();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("plix: no sound: cannot load no/such/plix.wav"), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST_F(WinSound, OpensAtTheFirstWinWithoutAWord) {
    SdlHost host;
    host.setSoundFile(PLIX_SOURCE_DIR "/wav/plix.wav");
    ::testing::internal::CaptureStderr();
    host.playSound();
    host.playSound();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace plix
