#include "platform/base/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/files.h"

extern char** environ;

namespace {

// The words of a command line: blanks separate them, double quotes group blanks into one.
std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char* p = line ? line : ""; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*p == ' ' || *p == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *p;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

DWORD ErrorOfSpawn(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    default:
      return ERROR_GEN_FAILURE;
  }
}

}  // namespace

namespace {

// Checks the program file and spawns it with the argument vector; the child or 0.
pid_t SpawnProgram(const char* programDevicePath, std::vector<std::string> words) {
  if (!programDevicePath || !*programDevicePath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string program = platform::NativePath(programDevicePath);
  struct stat info {};
  if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (words.empty()) words.push_back(programDevicePath);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    SetLastError(ErrorOfSpawn(error));
    return 0;
  }
  return child;
}

// Collects the program's end in the background, so that it leaves no zombie behind.
void ReapInBackground(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

BOOL CreateProcess(const char* programDevicePath, const char* commandLine) {
  const pid_t child = SpawnProgram(programDevicePath, SplitCommandLine(commandLine));
  if (child == 0) return FALSE;
  ReapInBackground(child);
  return TRUE;
}

BOOL CreateProcessWithArguments(const char* programDevicePath, const char* const* arguments,
                                int count, PROCESS_INFORMATION* info) {
  if (!info || count < 0 || (count > 0 && !arguments)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.emplace_back(arguments[i] ? arguments[i] : "");
  const pid_t child = SpawnProgram(programDevicePath, std::move(words));
  if (child == 0) return FALSE;
  *info = PROCESS_INFORMATION{};
  info->processId = static_cast<int>(child);
  return TRUE;
}

BOOL GetExitCodeProcess(PROCESS_INFORMATION* info, DWORD* exitCode) {
  if (!info || info->processId <= 0) return FALSE;
  if (!info->ended) {
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(static_cast<pid_t>(info->processId), &status, WNOHANG)) < 0 &&
           errno == EINTR) {
    }
    if (r < 0) return FALSE;
    if (r > 0) {
      info->ended = true;
      info->exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                         : static_cast<DWORD>(128 + WTERMSIG(status));
    }
  }
  if (exitCode) *exitCode = info->ended ? info->exitCode : STILL_ACTIVE;
  return TRUE;
}

void ReleaseProcess(PROCESS_INFORMATION* info) {
  if (!info) return;
  if (info->processId > 0 && !info->ended) ReapInBackground(static_cast<pid_t>(info->processId));
  *info = PROCESS_INFORMATION{};
}
