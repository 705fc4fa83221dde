#include "tests/support/plugin_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/files.h"
#include "platform/base/modules.h"

namespace testsupport {
namespace {

using EntryFunction = int (*)(const char*, const char*);

std::string ReadNative(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The entries and what they say when a snapshot differs.
std::string Describe(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::string text;
  for (const auto& [name, bytes] : after) {
    auto it = before.find(name);
    if (it == before.end())
      text += " added " + name + ";";
    else if (it->second != bytes)
      text += " changed " + name + ";";
  }
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) text += " removed " + name + ";";
  return text;
}

}  // namespace

const std::vector<PluginEntry>& PluginEntries() {
  static const std::vector<PluginEntry> entries = {
      {"Inroads", "ImportarEjeDeInroads"},
      {"Inroads", "ImportarRasDeInroads"},
      {"Inroads", "ImportarTraDeInroads"},
      {"Mapex", "ImportarPuntosDeMapex"},
      {"Mapex", "ExportarPuntosToMapex"},
      {"Mapex", "ObtenerFalloMapex"},
      {"Clip", "ImportarEjeDeClipPLT"},
      {"Clip", "ImportarRasDeClipALZ"},
      {"Clip", "ImportarTraDeClipTRV"},
      {"Clip", "ImportarTraDeClipPRNPlataforma"},
      {"Clip", "ImportarTraDeClipPRNSubrasante"},
      {"Clip", "ImportarPerDeClip"},
      {"Perfex", "ImportarEjeDePerfexAli"},
      {"Perfex", "ImportarRasDePerfexLsr"},
      {"Perfex", "ImportarPerDePerfex"},
      {"Txt", "ExportaPuntosConComas"},
      {"Txt", "ExportaPuntosConTabulador"},
      {"Txt", "ExportaPuntosConEspacios"},
      {"Txt", "ImportarPuntos"},
  };
  return entries;
}

std::vector<std::string> EntriesOf(const std::string& library) {
  std::vector<std::string> names;
  for (const PluginEntry& e : PluginEntries())
    if (library == e.library) names.push_back(e.entry);
  return names;
}

std::string WindowsWithoutFinalEnd(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}

std::string WithDecimalComma(const std::string& text) {
  std::string result = text;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 1; i + 1 < result.size(); ++i)
    if (result[i] == '.' && digit(result[i - 1]) && digit(result[i + 1])) result[i] = ',';
  return result;
}

std::string FixtureText(const std::string& relativePath) {
  return ReadFixture("plugins/" + relativePath);
}

void PluginTest::SetUp() {
  DeviceTest::SetUp();
  std::filesystem::create_directories(platform::NativePath("\\obra"));
}

int CallPluginEntry(const char* library, const char* entry, const std::string& source,
                    const std::string& target) {
  HMODULE module = LoadLibrary((std::string(library) + ".dll").c_str());
  if (!module) {
    ADD_FAILURE() << library << ".dll does not load";
    return -1;
  }
  auto function = reinterpret_cast<EntryFunction>(GetProcAddress(module, entry));
  if (!function) {
    ADD_FAILURE() << library << " has no entry " << entry;
    FreeLibrary(module);
    return -1;
  }
  const int result = function(source.c_str(), target.c_str());
  FreeLibrary(module);
  return result;
}

int PluginTest::Call(const char* library, const char* entry, const std::string& source,
                     const std::string& target) {
  return CallPluginEntry(library, entry, source, target);
}

std::string PluginTest::Convert(const char* library, const char* entry,
                                const std::string& sourceContents, int* result,
                                const std::string& source, const std::string& target) {
  WriteDeviceFile(source, sourceContents);
  std::error_code error;
  std::filesystem::remove(platform::NativePath(target.c_str()), error);
  *result = Call(library, entry, source, target);
  return DeviceFileExists(target) ? ReadDeviceFile(target) : std::string();
}

::testing::AssertionResult PluginTest::Refuses(const char* library, const char* entry,
                                               const std::string& source,
                                               const std::string& target) {
  const FolderSnapshot sourceBefore = SnapshotFolderOf(source);
  const FolderSnapshot targetBefore = SnapshotFolderOf(target);
  const int result = Call(library, entry, source, target);
  const std::string sourceChanges = Describe(sourceBefore, SnapshotFolderOf(source));
  const std::string targetChanges = Describe(targetBefore, SnapshotFolderOf(target));
  if (result == 0 && sourceChanges.empty() && targetChanges.empty())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << entry << " gave " << result << ";" << sourceChanges << targetChanges;
}

FolderSnapshot PluginTest::SnapshotFolderOf(const std::string& devicePath) {
  namespace fs = std::filesystem;
  FolderSnapshot snapshot;
  if (devicePath.empty()) return snapshot;  // no path names no folder
  const fs::path folder = fs::path(platform::NativePath(devicePath.c_str())).parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) return snapshot;
  const fs::recursive_directory_iterator end;
  for (fs::recursive_directory_iterator it(folder, error); !error && it != end;
       it.increment(error)) {
    const std::string name = fs::relative(it->path(), folder, error).string();
    if (it->is_directory(error))
      snapshot[name + "/"] = "";
    else
      snapshot[name] = ReadNative(it->path());
  }
  return snapshot;
}

bool PluginTest::DeviceFileExists(const std::string& devicePath) {
  return platform::FileExists(devicePath.c_str());
}

}  // namespace testsupport
