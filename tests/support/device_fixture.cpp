/*
 * Gives each test a device of its own, made of two temporary folders: one is the root of the
 * device's file system, the other a program folder filled from the build. SetUp creates them and
 * points the platform layer at them, and TearDown puts the build's program folder back and deletes
 * both. The file helpers translate device paths through the platform, so they belong between those
 * two calls. Sounds are collected in a list shared by the whole process, which SetUp empties.
 */
#include "tests/support/device_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "tests/support/build_paths.h"

namespace testsupport {
namespace {

// Guards g_sounds, which RecordSound fills and TakeSounds empties, possibly from different
// threads.
std::mutex g_soundMutex;
std::vector<PlayedSound> g_sounds;

void RecordSound(const char* devicePath, UINT beepType) {
  std::lock_guard<std::mutex> lock(g_soundMutex);
  g_sounds.push_back({devicePath ? devicePath : "", beepType});
}

std::string TemporaryFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp replaces the six X in place, so it needs a writable buffer with its own terminator. On
  // failure the result is an empty string, which SetUp checks.
  name.push_back('\0');
  return ::mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

// Files the program writes into its folder as it runs (scripts/run leaves them in the
// build's program folder): a test starts without them, as on a new device.
bool EscritoAlUsar(const std::filesystem::path& fichero) {
  // Matched by exact name. A further file the program saves in its folder has to be added here, or
  // one left by an earlier run would reach the tests.
  static const char* const kNombres[] = {"config.ini", "config.ini.bad", "dlg.ini", "registro.ini",
                                         "confeq.dat", "jalon.dat", "plataforma.ini"};
  for (const char* nombre : kNombres)
    if (fichero.filename() == nombre) return true;
  return false;
}

// Links the modules, executables and folders of `from` into `to` and copies the rest.
bool JoinFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::exists(from, error)) return true;  // nothing of that kind was built
  for (const auto& entry : fs::directory_iterator(from, error)) {
    if (entry.is_regular_file() && EscritoAlUsar(entry.path())) continue;
    const fs::path target = to / entry.path().filename();
    const bool module = entry.path().extension() == ".so";
    const bool executable =
        (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    // Links lead to the build's own files, while a copied data file can be changed by the test
    // alone. An existing name makes the link fail but is overwritten by a copy, so a module
    // present in both source folders ends the join with false.
    if (entry.is_directory() || module || executable)
      fs::create_symlink(entry.path(), target, error);
    else
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  // Also catches a folder that could not be opened, for which the loop runs zero times.
  return !error;
}

}  // namespace

std::string ReadFixture(const std::string& relativePath) {
  const std::filesystem::path path =
      std::filesystem::path(testsupport::FixturesDir()) / relativePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing fixture " << path;
    return {};
  }
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool CrearCarpetaPrograma(const std::string& carpeta) {
  std::error_code error;
  std::filesystem::create_directories(carpeta, error);
  return !error && JoinFolder(testsupport::BinDir(), carpeta) &&
         JoinFolder(testsupport::TestModulesDir(), carpeta);
}

void DeviceTest::SetUp() {
  root_ = TemporaryFolder("orvzq-test-");
  ASSERT_FALSE(root_.empty());
  programFolder_ = TemporaryFolder("orvzq-program-");
  ASSERT_FALSE(programFolder_.empty());
  ASSERT_TRUE(CrearCarpetaPrograma(programFolder_));
  platform::SetProgramFolderNative(programFolder_);
  platform::ReloadSettings();
  platform::SetSetting("DeviceRoot", root_);
  platform::SetSetting("StorageCard", "");
  std::filesystem::create_directories(root_ + "/Storage Card");
  platform::MessageBoxRecorder::Clear();
  platform::SetMessageBoxHandler(nullptr);
  platform::SetSoundObserver(&RecordSound);
  // The result is dropped on purpose: this discards sounds left over from an earlier test.
  TakeSounds();
}

void DeviceTest::TearDown() {
  platform::SetSoundObserver(nullptr);
  platform::MessageBoxRecorder::Clear();
  // Later tests without the fixture find the build's program folder, as before.
  platform::SetProgramFolderNative(testsupport::BinDir());
  std::error_code error;
  std::filesystem::remove_all(root_, error);
  // remove_all deletes symbolic links without following them, so the build's modules stay in
  // place.
  std::filesystem::remove_all(programFolder_, error);
}

void DeviceTest::WriteDeviceFile(const std::string& devicePath, const std::string& contents) {
  std::filesystem::path native = platform::NativePath(devicePath.c_str());
  std::filesystem::create_directories(native.parent_path());
  std::ofstream out(native, std::ios::binary);
  out << contents;
}

std::string DeviceTest::ReadDeviceFile(const std::string& devicePath) {
  // A file that does not exist reads as an empty string, the same as an empty file.
  std::ifstream in(platform::NativePath(devicePath.c_str()), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<PlayedSound> DeviceTest::TakeSounds() {
  std::lock_guard<std::mutex> lock(g_soundMutex);
  std::vector<PlayedSound> sounds;
  // The swap leaves the shared list empty, so each sound is handed out once.
  sounds.swap(g_sounds);
  return sounds;
}

}  // namespace testsupport
