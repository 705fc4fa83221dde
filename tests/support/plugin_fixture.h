// The harness of the import and export plug-ins: each test gets its own device (see
// DeviceTest) and calls a plug-in entry exactly as the program's binding does: the
// library is loaded by its ".dll" name from the program folder (LoadLibrary("Perfex.dll")
// finds build/bin/Perfex.so), the entry is looked up by its exact name, called once with
// the two device paths, and the library is freed again.
//
// A typical test of a converter:
//
//   class Perfex : public testsupport::PluginTest {};
//   TEST_F(Perfex, ...) {
//     int resultado = 0;
//     std::string eje = Convert("Perfex", "ImportarEjeDePerfexAli", texto_ali, &resultado);
//     EXPECT_EQ(resultado, 1);
//     EXPECT_EQ(eje, lineas_esperadas);
//     EXPECT_TRUE(Refuses("Perfex", "ImportarEjeDePerfexAli", "\\obra\\vacio.ali",
//     "\\obra\\eje.eje"));
//   }
//
// Refuses checks the plug-ins' promise on failure: result 0, and the folders of source
// and target byte for byte as they were (no file added, changed or removed, no temporary
// left behind). Fixture files live under tests/fixtures/plugins (FixtureText).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/device_fixture.h"

namespace testsupport {

// One entry of the plug-in contract.
struct PluginEntry {
  const char* library;  // the file name without ".dll"
  const char* entry;
};
// Every entry of the five plug-in libraries (Inroads, Mapex, Clip, Perfex, Txt).
const std::vector<PluginEntry>& PluginEntries();
// The entries of one library.
std::vector<std::string> EntriesOf(const std::string& library);

// Calls the entry as the program's binding does: the library loaded by its ".dll" name,
// the entry looked up, called once, the library freed. A library that does not load or
// an entry it lacks fails the test, and the result is then -1.
int CallPluginEntry(const char* library, const char* entry, const std::string& source,
                    const std::string& target);

// The files below a native folder: relative name → bytes ("name/" for a sub-folder).
using FolderSnapshot = std::map<std::string, std::string>;

// The same text with CR LF line ends and without its last line end: a source saved on a
// desktop and cut short of its final line end must convert as the original does.
std::string WindowsWithoutFinalEnd(const std::string& text);
// The same text with every decimal point between two digits written as a comma.
std::string WithDecimalComma(const std::string& text);

// The contents of a file under tests/fixtures/plugins ("perfex/eje.ali"); a missing
// file fails the test.
std::string FixtureText(const std::string& relativePath);

class PluginTest : public DeviceTest {
 protected:
  // Creates the folder "\obra" of the default paths.
  void SetUp() override;

  // The default device paths of Convert.
  static constexpr const char* kSource = "\\obra\\origen.txt";
  static constexpr const char* kTarget = "\\obra\\destino.txt";

  // CallPluginEntry.
  int Call(const char* library, const char* entry, const std::string& source,
           const std::string& target);
  // Writes the source file, removes any target, calls the entry and returns what it
  // wrote at the target ("" when nothing is there); the entry's result in *result.
  std::string Convert(const char* library, const char* entry, const std::string& sourceContents,
                      int* result, const std::string& source = kSource,
                      const std::string& target = kTarget);
  // The entry gives 0 and leaves the folders of source and target exactly as they were.
  ::testing::AssertionResult Refuses(const char* library, const char* entry,
                                     const std::string& source, const std::string& target);
  // The files of the folder that holds the device path (empty when there is none).
  FolderSnapshot SnapshotFolderOf(const std::string& devicePath);
  bool DeviceFileExists(const std::string& devicePath);
};

}  // namespace testsupport
