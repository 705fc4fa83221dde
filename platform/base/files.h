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

#include <sys/types.h>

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

// The native path of a device path, at the point of opening. "." and ".." resolve inside
// the device path ("\obra\..\a.pun" is "\a.pun"); a path that would lead above the device
// root is refused with an empty text, which no file operation opens.
std::string NativePath(const char* devicePath);
// False for a device path that NativePath refuses: a ".." that would lead above the root.
bool IsInsideDeviceRoot(const char* devicePath);

// Opens a file by device path with a stdio mode ("r", "rb", "w", "a+", ...; a "t" is
// dropped). Text files are read through LineReader, which takes CR LF and LF alike.
FILE* OpenFile(const char* devicePath, const char* mode);

bool FileExists(const char* devicePath);    // a file (not a folder) exists
bool FolderExists(const char* devicePath);  // a folder exists
// The time of the file's last change in nanoseconds since 1970; false when it is no file.
bool FileModificationTime(const char* devicePath, std::int64_t* nanoseconds);
// What tells one version of a file from the next: the time of its last change, its size
// and its file number (a file replaced by a rename is another file). Two states are equal
// only when every field is.
struct FileState {
  std::int64_t modified = 0;  // nanoseconds since 1970
  std::uint64_t size = 0;     // bytes
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileState&) const = default;
};
// The file's state now; false when it is no file.
bool GetFileState(const char* devicePath, FileState* state);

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
// CR LF, LF and a CR alone each end a line and are delivered as one "\n"; a line longer than the
// buffer comes in pieces; a last line without a line end is a line (without "\n").
// A UTF-8 byte-order mark at the very start of the file (as desktop editors write it)
// is passed over, so the first line reads as the line it is.
class LineReader {
 public:
  explicit LineReader(FILE* file) : file_(file) {}
  // Reads up to size - 1 bytes, ending after "\n"; false at end of file (buffer emptied).
  bool ReadLine(char* buffer, int size);
  // The whole line without its line end; `ended` tells whether it had one.
  bool ReadLine(std::string* line, bool* ended = nullptr);
  // True once a byte-order mark was passed over: a writer that copies the file's lines
  // through puts it back, so the copy differs only where it was changed.
  bool SkippedByteOrderMark() const { return byteOrderMark_; }

 private:
  int Next();
  void SkipByteOrderMark();
  FILE* file_;
  bool started_ = false;
  bool byteOrderMark_ = false;
};

// The UTF-8 byte-order mark.
extern const char* const kByteOrderMark;

// The calls through which every stored file is written, synced, cut back and renamed.
// Tests put a layer in their place that makes them fail on demand (a full card, a sync
// that fails, a rename that fails); the program always uses the system's own.
struct FileSystemCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*ftruncate)(int fd, off_t size);
  int (*rename)(const char* from, const char* to);
};
// The system's own calls.
const FileSystemCalls& SystemFileCalls();
// Puts other calls in place (null: the system's own again).
void SetFileSystemCalls(const FileSystemCalls* calls);

// Appends bytes to a file so that it either holds them whole or is exactly as it was:
// they are written at the end, checked and synced before success is reported; a write
// or sync that fails cuts the file back to its old length (a file that the call created
// is removed again). With startOnNewLine, a last line without a line end is ended first
// (the line end is part of what is appended). 1 on success, 0 on failure.
int AppendToFile(const char* devicePath, const std::string& data, bool startOnNewLine);

// Replaces a file atomically: the new contents go to a temporary file beside it
// ("<name>.tmp-XXXXXX"), which is flushed, synced and renamed over the original only by
// Commit; the folder is synced after the rename, so that a power cut after success
// cannot bring the old file back. Destroying the object without a successful Commit
// leaves the original as it was. Temporaries of this pattern that a killed program left
// beside the file are removed when the file is next replaced.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Opens the temporary file for writing ("w" or "wb"); null on failure.
  FILE* Open(const char* devicePath, const char* mode = "w");
  // Flushes, syncs, renames and syncs the folder; 1 on success, 0 on any failure (the
  // original stays, unless only the folder's sync failed after the rename).
  int Commit();
  void Abort();

 private:
  FILE* file_ = nullptr;
  int fd_ = -1;
  std::string target_;
  std::string temporary_;
};

// Removes what a replacement killed before its rename left behind: the regular files
// "<name>.tmp-" plus six letters or digits (the temporaries of AtomicFile) of any file in
// the folder, or of the one file named. A temporary that a replacement of this program is
// still writing is kept. The number removed.
int RemoveLeftoverTemporaries(const char* deviceFolder);
int RemoveLeftoverTemporariesOf(const char* devicePath);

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
