// A test fixture that gives each test its own device: a temporary device root (with its
// storage card), a temporary program folder, an empty message-box recorder and a sound
// observer that keeps what was played.
//
// The program folder of a test ("\Program Files\OrvZQ\", where the program finds its
// catalogues, config.ini and modules) joins what the program ships, the build's program
// folder (testsupport::BinDir()), with the test-only modules (testsupport::TestModulesDir():
// ZQ_Prueba*, PruebaDriver, PlantillasModulo). Modules, executables and sub-folders are linked,
// other files copied, so what a test writes there (config.ini, confeq.dat, a driver's settings
// file) never reaches the build. A driver test therefore loads a real driver module by
// its plain name, LoadLibrary("ZQ_Nikon.dll"), and a test driver module the same way;
// a driver module added to the build appears in every test's program folder by itself.
// Tests that need a program folder without the fixture call CrearCarpetaPrograma.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/messagebox.h"
#include "platform/base/types.h"
#include "tests/support/build_paths.h"

namespace testsupport {

// Fills the folder (created when missing) as the fixture's program folder: links to the
// modules, executables and sub-folders of the build's program folder and of the test
// modules folder, copies of every other file. false when a link or copy fails.
bool CrearCarpetaPrograma(const std::string& carpeta);

// The bytes of a file under tests/fixtures ("wms/excepcion.xml"); a missing file fails
// the test.
std::string ReadFixture(const std::string& relativePath);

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
  // Native path of the test's program folder (see above).
  const std::string& ProgramFolder() const { return programFolder_; }
  // Writes a file at a device path (its folders created); contents are bytes.
  void WriteDeviceFile(const std::string& devicePath, const std::string& contents);
  std::string ReadDeviceFile(const std::string& devicePath);
  // The boxes shown since the last call.
  std::vector<platform::ShownMessageBox> TakeBoxes() { return platform::MessageBoxRecorder::Take(); }
  static std::vector<PlayedSound> TakeSounds();

 private:
  std::string root_;
  std::string programFolder_;
};

}  // namespace testsupport
