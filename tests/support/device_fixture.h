// A test fixture that gives each test its own device: a temporary device root
// (with its storage card) and the build's program folder, an empty message-box
// recorder and a sound observer that keeps what was played.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/messagebox.h"
#include "platform/base/types.h"

namespace testsupport {

struct PlayedSound {
  std::string devicePath;  // empty for a beep
  UINT beepType = 0;
};

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Native path of the temporary device root.
  const std::string& Root() const { return root_; }
  // Writes a file at a device path (its folders created); contents are bytes.
  void WriteDeviceFile(const std::string& devicePath, const std::string& contents);
  std::string ReadDeviceFile(const std::string& devicePath);
  // The boxes shown since the last call.
  std::vector<platform::ShownMessageBox> TakeBoxes() { return platform::MessageBoxRecorder::Take(); }
  static std::vector<PlayedSound> TakeSounds();

 private:
  std::string root_;
};

}  // namespace testsupport
