#include <gtest/gtest.h>

#include <cstdint>

#include "console/console.h"
#include "console/scripted/scripted_console.h"

namespace quarvel::console {
namespace {

class PortBusTest : public ::testing::Test {
 protected:
  ScriptedConsole scripted_{ScriptedSetup{}};
  Console& console_ = scripted_.console();
};

TEST_F(PortBusTest, RetraceStatusBitsChangeOnEveryRead) {
  for (uint16_t port : {uint16_t{0x3DA}, uint16_t{0x3BA}}) {
    const uint8_t first = console_.InPort(port);
    const uint8_t second = console_.InPort(port);
    EXPECT_EQ((first ^ second) & 0x09, 0x09) << port;
  }
}

// A port that nothing answers reads as all ones, and a write to one reaches no other port.
TEST_F(PortBusTest, PortsThatNothingAnswersReadAllOnesAndIgnoreWrites) {
  for (uint16_t port : {uint16_t{0x40}, uint16_t{0x60}, uint16_t{0x3D9}, uint16_t{0x3BB}}) {
    console_.OutPort(port, 0x33);
    EXPECT_EQ(console_.InPort(port), 0xFF) << port;
  }
  EXPECT_EQ(console_.InPort(0x61), 0x30);
}

}  // namespace
}  // namespace quarvel::console
