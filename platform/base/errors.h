// The calling thread's last error code, as the platform calls that fail leave it,
// with the values of the codes the system tells apart. The codes the registry also
// returns are defined with it.
#pragma once

#include "platform/base/registry.h"
#include "platform/base/types.h"

// ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (no such device or file), ERROR_ACCESS_DENIED
// (a serial port in use, or not permitted), ERROR_INVALID_HANDLE and
// ERROR_INVALID_PARAMETER come from registry.h.
constexpr DWORD ERROR_GEN_FAILURE = 31;  // the device stopped working (a cut line)
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;

// The code left by the last platform call of this thread that failed.
DWORD GetLastError();
void SetLastError(DWORD error);
