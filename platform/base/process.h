// Starting another program of the device (the outside CAD program), without waiting
// for it.
#pragma once

#include "platform/base/types.h"

// Starts the program file (device path) with the command line: the words of the line,
// split at blanks (a part in double quotes may hold blanks), become the program's
// arguments, the first word its own name; no shell reads the line. The call does not
// wait for the program, and nothing is left behind when it ends. TRUE when the program
// was started; FALSE with GetLastError: ERROR_INVALID_PARAMETER (no program path),
// ERROR_FILE_NOT_FOUND (no such file), ERROR_ACCESS_DENIED (the file may not be run),
// ERROR_BAD_EXE_FORMAT (the file is no program), ERROR_GEN_FAILURE (anything else).
BOOL CreateProcess(const char* programDevicePath, const char* commandLine);

// A started program that its starter waits for (the CAD program of the older link).
struct PROCESS_INFORMATION {
  int processId = 0;  // 0: none started
  DWORD exitCode = 0;
  bool ended = false;  // its end has been collected
};

// GetExitCodeProcess's code of a program that still runs.
constexpr DWORD STILL_ACTIVE = 259;

// Starts the program file (device path) with exactly these arguments (each one word,
// whatever it holds; the program's own name first), without a shell and without
// waiting. TRUE with the process in `info`; FALSE with GetLastError as CreateProcess.
BOOL CreateProcessWithArguments(const char* programDevicePath,
                                const char* const* arguments, int count,
                                PROCESS_INFORMATION* info);
// The program's exit status, or STILL_ACTIVE while it runs; FALSE when `info` names no
// process started here. Its end is collected (waitpid) by the first query that sees it.
BOOL GetExitCodeProcess(PROCESS_INFORMATION* info, DWORD* exitCode);
// Gives up waiting for a program: a program that still runs is collected in the
// background when it ends; `info` names no process afterwards.
void ReleaseProcess(PROCESS_INFORMATION* info);
