#include "tests/support/device_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"

namespace testsupport {
namespace {

std::mutex g_soundMutex;
std::vector<PlayedSound> g_sounds;

void RecordSound(const char* devicePath, UINT beepType) {
  std::lock_guard<std::mutex> lock(g_soundMutex);
  g_sounds.push_back({devicePath ? devicePath : "", beepType});
}

}  // namespace

void DeviceTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvzq-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  root_ = name.data();
  platform::SetProgramFolderNative(ORVZQ_BIN_DIR);
  platform::ReloadSettings();
  platform::SetSetting("DeviceRoot", root_);
  platform::SetSetting("StorageCard", "");
  std::filesystem::create_directories(root_ + "/Storage Card");
  platform::MessageBoxRecorder::Clear();
  platform::SetMessageBoxHandler(nullptr);
  platform::SetSoundObserver(&RecordSound);
  TakeSounds();
}

void DeviceTest::TearDown() {
  platform::SetSoundObserver(nullptr);
  platform::MessageBoxRecorder::Clear();
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

void DeviceTest::WriteDeviceFile(const std::string& devicePath, const std::string& contents) {
  std::filesystem::path native = platform::NativePath(devicePath.c_str());
  std::filesystem::create_directories(native.parent_path());
  std::ofstream out(native, std::ios::binary);
  out << contents;
}

std::string DeviceTest::ReadDeviceFile(const std::string& devicePath) {
  std::ifstream in(platform::NativePath(devicePath.c_str()), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<PlayedSound> DeviceTest::TakeSounds() {
  std::lock_guard<std::mutex> lock(g_soundMutex);
  std::vector<PlayedSound> sounds;
  sounds.swap(g_sounds);
  return sounds;
}

}  // namespace testsupport
