// Device paths and files.
//
// The system's own paths are device paths in the handheld's form: a backslash
// separates folders and a path that starts with a backslash starts at the device
// root. Paths read from files may use either separator. File names compare without
// case: where the exact name does not exist, the first entry that matches without
// case is used, folder by folder.
//
// Two folders are mounted apart from the device root: the program folder (the
// build's bin folder) appears as "\Program Files\OrvZQ", and the storage card,
// when the platform settings place it elsewhere, as "\Storage Card".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace platform {

// The device path under which the program folder appears (ends with a backslash).
extern const char* const kProgramFolderDevicePath;
// The device path of the storage card (no trailing backslash).
extern const char* const kStorageCardDevicePath;

// The native path of a device path, at the point of opening.
std::string NativePath(const char* devicePath);

// Opens a file by device path with a stdio mode ("r", "rb", "w", "a+", ...; a "t" is
// dropped). Text files are read through LineReader, which takes CR LF and LF alike.
FILE* OpenFile(const char* devicePath, const char* mode);

bool FileExists(const char* devicePath);    // a file (not a folder) exists
bool FolderExists(const char* devicePath);  // a folder exists

// Free space of the file system that holds the folder, in bytes; false when unknown.
bool GetFreeSpace(const char* deviceFolder, std::uint64_t* bytes);

// One entry found by FindFiles.
struct FoundFile {
  std::string name;  // the entry's name, without folder
  bool folder = false;
  std::uint64_t size = 0;
};

// The entries of a folder that match the wildcard pattern of the path's last part
// ("*" any run, "?" one character, compared without case), sorted by name; "." and
// ".." are never listed. "\obra\*.pun" lists the points files of the folder "obra".
std::vector<FoundFile> FindFiles(const char* devicePattern);

// Reads text lines the way the system's readers expect, like fgets on the handheld:
// CR LF and LF both end a line and are delivered as one "\n"; a line longer than the
// buffer comes in pieces; a last line without a line end is a line (without "\n").
class LineReader {
 public:
  explicit LineReader(FILE* file) : file_(file) {}
  // Reads up to size - 1 bytes, ending after "\n"; false at end of file (buffer emptied).
  bool ReadLine(char* buffer, int size);
  // The whole line without its line end; `ended` tells whether it had one.
  bool ReadLine(std::string* line, bool* ended = nullptr);

 private:
  int Next();
  FILE* file_;
};

// Replaces a file atomically: the new contents go to a temporary file beside it,
// which is flushed and renamed over the original only by Commit. Destroying the
// object without a successful Commit leaves the original as it was.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Opens the temporary file for writing ("w" or "wb"); null on failure.
  FILE* Open(const char* devicePath, const char* mode = "w");
  // Flushes, syncs and renames; 1 on success, 0 on any failure (the original stays).
  int Commit();
  void Abort();

 private:
  FILE* file_ = nullptr;
  std::string target_;
  std::string temporary_;
};

// Writes the whole contents into the file atomically; 1 on success, 0 on failure.
int ReplaceFileContents(const char* devicePath, const std::string& contents);

// Reads a whole file; false when it cannot be opened.
bool ReadFileContents(const char* devicePath, std::string* contents);

}  // namespace platform

// Win32-style file operations on device paths; non-zero on success.
BOOL DeleteFile(const char* devicePath);
BOOL MoveFile(const char* fromDevicePath, const char* toDevicePath);  // fails when the target exists
BOOL CopyFile(const char* fromDevicePath, const char* toDevicePath, BOOL failIfExists);
BOOL CreateDirectory(const char* devicePath);
BOOL RemoveDirectory(const char* devicePath);  // only an empty folder
