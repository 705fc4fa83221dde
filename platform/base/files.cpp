#include "platform/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/base/settings.h"

namespace platform {

const char* const kProgramFolderDevicePath = "\\Program Files\\OrvZQ\\";
const char* const kStorageCardDevicePath = "\\Storage Card";

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

bool Exists(const std::string& native) {
  struct stat info;
  return ::lstat(native.c_str(), &info) == 0;
}

// The name of the entry of `folder` that matches `name` without case, or `name` itself.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  if (Exists(folder + "/" + name)) return name;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return name;
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(dir)) {
    if (EqualNoCase(entry->d_name, name)) matches.push_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return name;
  std::sort(matches.begin(), matches.end());  // "the first entry" in a stable order
  return matches.front();
}

// Resolves the components below a native base folder without case.
std::string Resolve(std::string base, const std::vector<std::string>& parts, size_t first) {
  for (size_t i = first; i < parts.size(); ++i) {
    base += "/" + MatchEntry(base, parts[i]);
  }
  return base;
}

// Number of leading components of `parts` that spell the mount `mount` without case.
size_t MountLength(const std::vector<std::string>& parts, const char* mount) {
  std::vector<std::string> mountParts = SplitComponents(mount);
  if (parts.size() < mountParts.size()) return 0;
  for (size_t i = 0; i < mountParts.size(); ++i)
    if (!EqualNoCase(parts[i], mountParts[i])) return 0;
  return mountParts.size();
}

bool WildcardMatch(const char* pattern, const char* text) {
  // Iterative match with one back-tracking point for the last "*".
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*text) {
    if (*pattern == '*') {
      star = pattern++;
      resume = text;
    } else if (*pattern == '?' || (*pattern && Lower(*pattern) == Lower(*text))) {
      ++pattern;
      ++text;
    } else if (star) {
      pattern = star + 1;
      text = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

std::string NativeMode(const char* mode) {
  std::string result;
  for (const char* c = mode; c && *c; ++c)
    if (*c != 't') result += *c;
  return result;
}

// Resolves "." and ".." among the components, on the device path itself (before the
// mounts are placed, so that ".." from the storage card leads to the device root as on the
// handheld); false when a ".." would lead above the device root.
bool ResolveDots(std::vector<std::string>* parts) {
  std::vector<std::string> resolved;
  for (std::string& part : *parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (resolved.empty()) return false;
      resolved.pop_back();
      continue;
    }
    resolved.push_back(std::move(part));
  }
  *parts = std::move(resolved);
  return true;
}

}  // namespace

bool IsInsideDeviceRoot(const char* devicePath) {
  std::vector<std::string> parts = SplitComponents(devicePath ? devicePath : "");
  return ResolveDots(&parts);
}

std::string NativePath(const char* devicePath) {
  std::string path = devicePath ? devicePath : "";
  std::vector<std::string> parts = SplitComponents(path);
  if (!ResolveDots(&parts)) return std::string();
  if (size_t n = MountLength(parts, kProgramFolderDevicePath))
    return Resolve(ProgramFolderNative(), parts, n);
  if (size_t n = MountLength(parts, kStorageCardDevicePath))
    return Resolve(StorageCardNative(), parts, n);
  return Resolve(DeviceRootNative(), parts, 0);
}

FILE* OpenFile(const char* devicePath, const char* mode) {
  if (!devicePath || !*devicePath) return nullptr;
  std::string native = NativePath(devicePath);
  struct stat info;
  if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
  return std::fopen(native.c_str(), NativeMode(mode).c_str());
}

bool FileExists(const char* devicePath) {
  if (!devicePath || !*devicePath) return false;
  struct stat info;
  return ::stat(NativePath(devicePath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const char* devicePath) {
  if (!devicePath || !*devicePath) return false;
  struct stat info;
  return ::stat(NativePath(devicePath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileModificationTime(const char* devicePath, std::int64_t* nanoseconds) {
  if (!devicePath || !*devicePath || !nanoseconds) return false;
  struct stat info;
  if (::stat(NativePath(devicePath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

bool GetFileState(const char* devicePath, FileState* state) {
  if (!devicePath || !*devicePath || !state) return false;
  struct stat info;
  if (::stat(NativePath(devicePath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  state->modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  state->size = static_cast<std::uint64_t>(info.st_size);
  state->device = static_cast<std::uint64_t>(info.st_dev);
  state->inode = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

bool GetFreeSpace(const char* deviceFolder, std::uint64_t* bytes) {
  struct statvfs info;
  if (::statvfs(NativePath(deviceFolder).c_str(), &info) != 0) return false;
  *bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  return true;
}

std::vector<FoundFile> FindFiles(const char* devicePattern) {
  std::vector<FoundFile> found;
  std::string path = devicePattern ? devicePattern : "";
  size_t cut = path.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  std::string pattern = cut == std::string::npos ? path : path.substr(cut + 1);
  if (pattern.empty()) return found;
  std::string nativeFolder = NativePath(folder.empty() ? "\\" : folder.c_str());
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!WildcardMatch(pattern.c_str(), name.c_str())) continue;
    struct stat info;
    if (::stat((nativeFolder + "/" + name).c_str(), &info) != 0) continue;
    found.push_back({name, S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size)});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

const char* const kByteOrderMark = "\xEF\xBB\xBF";

namespace {

std::atomic<const FileSystemCalls*> g_fileCalls{nullptr};

const FileSystemCalls& Calls() {
  const FileSystemCalls* calls = g_fileCalls.load();
  return calls ? *calls : SystemFileCalls();
}

// Writes every byte through the current calls; false on the first failure.
bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = Calls().write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& native) {
  size_t cut = native.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : native.substr(0, cut);
}

// Syncs a folder, so that the entries created or renamed in it survive a power cut. A
// file system that cannot sync folders (EINVAL) has nothing to make lasting.
bool SyncFolder(const std::string& native) {
  int fd = ::open(FolderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = Calls().fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

// The temporary files of AtomicFile: "<name>.tmp-" and the six characters of mkstemp.
constexpr char kTemporarySuffix[] = ".tmp-XXXXXX";

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const size_t stem = name.size() + std::strlen(".tmp-");
  if (entry.size() != stem + 6 || entry.compare(0, name.size(), name) != 0 ||
      entry.compare(name.size(), 5, ".tmp-") != 0)
    return false;
  for (size_t i = stem; i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

// A temporary of any file: a name of at least one character before the suffix.
bool IsTemporary(const std::string& entry) {
  const size_t suffix = std::strlen(kTemporarySuffix);
  return entry.size() > suffix && IsTemporaryOf(entry, entry.substr(0, entry.size() - suffix));
}

// The temporaries that replacements of this program are writing now (native paths). A
// temporary is created and recorded under the lock, and the clean-up of a folder looks at
// them under it, so that it never takes one that is still being written.
std::mutex g_liveTemporariesMutex;
std::set<std::string>& LiveTemporaries() {
  static std::set<std::string> live;
  return live;
}

void ForgetTemporary(const std::string& temporary) {
  std::lock_guard<std::mutex> lock(g_liveTemporariesMutex);
  LiveTemporaries().erase(temporary);
}

// Removes the regular files of the folder that `matches` names and no replacement of this
// program is writing; the number removed.
template <class Matches>
int RemoveLeftovers(const std::string& folder, Matches matches) {
  std::lock_guard<std::mutex> lock(g_liveTemporariesMutex);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(dir))
    if (matches(std::string(entry->d_name))) stale.push_back(folder + "/" + entry->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : stale) {
    struct stat info;
    if (LiveTemporaries().count(path) || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

// Removes the temporaries that an earlier replacement of the file left behind when the
// program was killed between writing them and the rename.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string name = target.substr(target.find_last_of('/') + 1);
  RemoveLeftovers(FolderOf(target),
                  [&](const std::string& entry) { return IsTemporaryOf(entry, name); });
}

// The stdio stream of a temporary file writes through the current calls.
ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
  return WriteAll(*static_cast<int*>(cookie), data, size) ? static_cast<ssize_t>(size) : -1;
}

int CookieClose(void* cookie) {
  int* fd = static_cast<int*>(cookie);
  int result = ::close(*fd);
  delete fd;
  return result;
}

}  // namespace

const FileSystemCalls& SystemFileCalls() {
  static const FileSystemCalls calls = {
      [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd, off_t size) { return ::ftruncate(fd, size); },
      [](const char* from, const char* to) { return ::rename(from, to); },
  };
  return calls;
}

void SetFileSystemCalls(const FileSystemCalls* calls) { g_fileCalls.store(calls); }

void LineReader::SkipByteOrderMark() {
  started_ = true;
  if (std::ftell(file_) != 0) return;
  unsigned char start[3];
  if (std::fread(start, 1, sizeof start, file_) == sizeof start &&
      std::memcmp(start, kByteOrderMark, sizeof start) == 0) {
    byteOrderMark_ = true;
    return;
  }
  std::clearerr(file_);
  std::fseek(file_, 0, SEEK_SET);
}

int LineReader::Next() {
  if (!started_) SkipByteOrderMark();
  int c = std::fgetc(file_);
  if (c == '\r') {
    // CR LF is one line end; a CR alone (a file saved by an old desktop editor) ends a
    // line too, so its records do not run together into one.
    int following = std::fgetc(file_);
    if (following != '\n' && following != EOF) std::ungetc(following, file_);
    return '\n';
  }
  return c;
}

bool LineReader::ReadLine(char* buffer, int size) {
  if (!file_ || !buffer || size < 2) return false;
  int length = 0;
  while (length < size - 1) {
    int c = Next();
    if (c == EOF) break;
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  return length > 0;
}

bool LineReader::ReadLine(std::string* line, bool* ended) {
  line->clear();
  if (ended) *ended = false;
  if (!file_) return false;
  int c;
  bool any = false;
  while ((c = Next()) != EOF) {
    any = true;
    if (c == '\n') {
      if (ended) *ended = true;
      return true;
    }
    *line += static_cast<char>(c);
  }
  return any;
}

int AppendToFile(const char* devicePath, const std::string& data, bool startOnNewLine) {
  if (!devicePath || !*devicePath) return 0;
  const std::string native = NativePath(devicePath);
  bool created = false;
  int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return 0;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return 0;
  }
  const off_t size = info.st_size;
  std::string text;
  if (startOnNewLine && size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, size - 1) != 1) {
      ::close(fd);
      return 0;
    }
    if (last != '\n') text = "\n";
  }
  text += data;
  bool ok = ::lseek(fd, size, SEEK_SET) == size && WriteAll(fd, text.data(), text.size());
  ok = ok && Calls().fsync(fd) == 0;
  if (ok && created) ok = SyncFolder(native);
  if (!ok) {
    // Whatever part of the bytes reached the file is taken off again: no half record
    // stays for the next append to complete into a wrong one.
    if (created) {
      ::unlink(native.c_str());
    } else if (Calls().ftruncate(fd, size) == 0) {
      Calls().fsync(fd);
    }
  }
  ::close(fd);
  return ok ? 1 : 0;
}

AtomicFile::~AtomicFile() { Abort(); }

FILE* AtomicFile::Open(const char* devicePath, const char* mode) {
  Abort();
  if (!devicePath || !*devicePath) return nullptr;
  (void)mode;  // text and binary are one on this system
  target_ = NativePath(devicePath);
  if (target_.empty()) return nullptr;  // a path above the device root
  RemoveStaleTemporaries(target_);
  temporary_ = target_ + kTemporarySuffix;
  std::vector<char> name(temporary_.begin(), temporary_.end());
  name.push_back('\0');
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(g_liveTemporariesMutex);
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) LiveTemporaries().insert(name.data());
  }
  if (fd < 0) {
    temporary_.clear();
    return nullptr;
  }
  temporary_ = name.data();
  // Keep the original's permissions where there is one.
  struct stat info;
  ::fchmod(fd, ::stat(target_.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644);
  cookie_io_functions_t functions = {nullptr, CookieWrite, nullptr, CookieClose};
  int* cookie = new int(fd);
  file_ = ::fopencookie(cookie, "w", functions);
  if (!file_) {
    delete cookie;
    ::close(fd);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return nullptr;
  }
  fd_ = fd;
  return file_;
}

int AtomicFile::Commit() {
  if (!file_) return 0;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && Calls().fsync(fd_) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  fd_ = -1;
  if (ok) ok = Calls().rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temporary_.c_str());
  ForgetTemporary(temporary_);
  temporary_.clear();
  if (!ok) return 0;
  return SyncFolder(target_) ? 1 : 0;
}

void AtomicFile::Abort() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    ForgetTemporary(temporary_);
    temporary_.clear();
  }
}

int RemoveLeftoverTemporaries(const char* deviceFolder) {
  if (!deviceFolder || !*deviceFolder) return 0;
  std::string folder = NativePath(deviceFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return RemoveLeftovers(folder, IsTemporary);
}

int RemoveLeftoverTemporariesOf(const char* devicePath) {
  if (!devicePath || !*devicePath) return 0;
  const std::string target = NativePath(devicePath);
  const std::string name = target.substr(target.find_last_of('/') + 1);
  if (name.empty()) return 0;
  return RemoveLeftovers(FolderOf(target),
                         [&](const std::string& entry) { return IsTemporaryOf(entry, name); });
}

int ReplaceFileContents(const char* devicePath, const std::string& contents) {
  AtomicFile file;
  FILE* out = file.Open(devicePath, "wb");
  if (!out) return 0;
  if (!contents.empty() && std::fwrite(contents.data(), 1, contents.size(), out) != contents.size())
    return 0;
  return file.Commit();
}

bool ReadFileContents(const char* devicePath, std::string* contents) {
  FILE* in = OpenFile(devicePath, "rb");
  if (!in) return false;
  contents->clear();
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) contents->append(chunk, n);
  std::fclose(in);
  return true;
}

}  // namespace platform

BOOL DeleteFile(const char* devicePath) {
  if (!devicePath || !*devicePath) return FALSE;
  return ::unlink(platform::NativePath(devicePath).c_str()) == 0;
}

BOOL MoveFile(const char* fromDevicePath, const char* toDevicePath) {
  if (!fromDevicePath || !toDevicePath) return FALSE;
  std::string from = platform::NativePath(fromDevicePath);
  std::string to = platform::NativePath(toDevicePath);
  // As on the handheld, a move never replaces an existing file; link then unlink
  // keeps that check and the move atomic on one file system.
  if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
  if (platform::FileExists(toDevicePath) || platform::FolderExists(toDevicePath)) return FALSE;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

BOOL CopyFile(const char* fromDevicePath, const char* toDevicePath, BOOL failIfExists) {
  if (failIfExists && platform::FileExists(toDevicePath)) return FALSE;
  std::string contents;
  if (!platform::ReadFileContents(fromDevicePath, &contents)) return FALSE;
  return platform::ReplaceFileContents(toDevicePath, contents);
}

BOOL CreateDirectory(const char* devicePath) {
  if (!devicePath || !*devicePath) return FALSE;
  return ::mkdir(platform::NativePath(devicePath).c_str(), 0755) == 0;
}

BOOL RemoveDirectory(const char* devicePath) {
  if (!devicePath || !*devicePath) return FALSE;
  return ::rmdir(platform::NativePath(devicePath).c_str()) == 0;
}
