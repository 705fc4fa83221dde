/*
 * Holds the program's settings in one lazily loaded, mutex-guarded state and answers look-ups from
 * two maps: in-memory overrides first, then the entries parsed from the ini file. A public
 * function takes the lock itself and then calls LoadLocked, which reads the file only while the
 * state is marked as not loaded. Saving rewrites the file before memory changes. The folder
 * functions at the end build on GetSetting and take no lock of their own.
 */
#include "platform/base/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/base/files.h"

namespace platform {
namespace {

struct Settings {
  std::mutex mutex;
  std::string programFolder;
  std::map<std::string, std::string> fromFile;
  std::map<std::string, std::string> overrides;
  bool loaded = false;
};

// Built on first use, so code that runs during static initialisation elsewhere can already read
// settings.
Settings& State() {
  static Settings settings;
  return settings;
}

std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without the link the program folder becomes the working directory.
  if (error) return ".";
  return exe.parent_path().string();
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Keys compare without case, as the registry's do.
std::string Key(const std::string& key) {
  std::string lower = key;
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which
  // accented bytes would give where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The caller must hold s.mutex, which is not recursive. A folder already set is kept, so a reload
// reads from the same place. A file that does not open gives no lines and leaves the map empty,
// and still counts as loaded.
void LoadLocked(Settings& s) {
  if (s.loaded) return;
  if (s.programFolder.empty()) s.programFolder = ExecutableFolder();
  s.fromFile.clear();
  std::ifstream in(s.programFolder + "/plataforma.ini");
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Splits at the first equals sign, so " Path = /a=b" is stored as "path" with the value
    // "/a=b". A later line with the same key overwrites the earlier one.
    s.fromFile[Key(Trim(line.substr(0, equals)))] = Trim(line.substr(equals + 1));
  }
  s.loaded = true;
}

}  // namespace

std::string ProgramFolderNative() {
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  LoadLocked(s);
  return s.programFolder;
}

void SetProgramFolderNative(const std::string& folder) {
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.programFolder = folder;
  while (s.programFolder.size() > 1 && s.programFolder.back() == '/') s.programFolder.pop_back();
  // Forces the re-read from the new folder. Overrides survive this, unlike in ReloadSettings; an
  // empty folder falls back to the executable's.
  s.loaded = false;
  LoadLocked(s);
}

std::string GetSetting(const std::string& key, const std::string& fallback) {
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  LoadLocked(s);
  auto over = s.overrides.find(Key(key));
  // An override wins even when its value is empty, whereas an empty value in the file counts as
  // not set and gives the fallback.
  if (over != s.overrides.end()) return over->second;
  auto found = s.fromFile.find(Key(key));
  if (found != s.fromFile.end() && !found->second.empty()) return found->second;
  return fallback;
}

void SetSetting(const std::string& key, const std::string& value) {
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overrides[Key(key)] = value;
}

int SaveSetting(const std::string& key, const std::string& value) {
  // The file's path goes through the program folder's setting: the lock is taken only to
  // change the entry in memory once the file holds it.
  const std::string path = std::string(kProgramFolderDevicePath) + "plataforma.ini";
  std::string old;
  ReadFileContents(path.c_str(), &old);
  // Line by line as read, CR LF or LF; the entry's first line takes the new value.
  std::string text;
  bool written = false;
  std::istringstream in(old);
  std::string line;
  while (std::getline(in, line)) {
    const std::string trimmed = Trim(line);
    const size_t equals = trimmed.find('=');
    const bool isEntry = !trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#' &&
                         trimmed[0] != '[' && equals != std::string::npos &&
                         Key(Trim(trimmed.substr(0, equals))) == Key(key);
    // On reading the last line of a key counts: later lines of it go.
    if (isEntry && written) continue;
    if (isEntry) {
      const bool crlf = !line.empty() && line.back() == '\r';
      line = key + "=" + value + (crlf ? "\r" : "");
      written = true;
    }
    text += line + "\n";
  }
  if (!written) text += key + "=" + value + "\n";
  if (!ReplaceFileContents(path.c_str(), text)) return 0;
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Loading must come before the store: a first load afterwards would clear the map and read it
  // anew.
  LoadLocked(s);
  s.fromFile[Key(key)] = value;
  return 1;
}

void ReloadSettings() {
  Settings& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overrides.clear();
  s.loaded = false;
  LoadLocked(s);
}

std::string DeviceRootNative() {
  std::string root = GetSetting("DeviceRoot", "");
  if (root.empty()) {
    const char* home = std::getenv("HOME");
    root = std::string(home && *home ? home : ".") + "/OrvZQ";
  }
  std::error_code error;
  // The error code overload keeps a failure from throwing; the path is returned whether or not the
  // folder could be made.
  std::filesystem::create_directories(root, error);
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

std::string StorageCardNative() {
  std::string card = GetSetting("StorageCard", "");
  if (card.empty()) card = DeviceRootNative() + "/Storage Card";
  while (card.size() > 1 && card.back() == '/') card.pop_back();
  return card;
}

}  // namespace platform
