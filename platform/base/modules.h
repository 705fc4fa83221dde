// Modules: the program's shared libraries (driver libraries, plug-ins), loaded at run
// time from the program folder by file name, their entries looked up by plain name.
//
// Only a plain file name is loaded (no folder part), and only from the program folder:
// a stored setting can never make the program load code from elsewhere. The handheld's
// "X.dll" stands for the file "X.so"; the name compares without case.
#pragma once

#include "platform/base/types.h"

struct HMODULE__;
using HMODULE = HMODULE__*;  // a loaded module; null is none
using FARPROC = void (*)();  // an entry, to be cast to its own type

// Loads the module; null on failure with GetLastError: ERROR_INVALID_NAME (empty, or a
// folder part), ERROR_MOD_NOT_FOUND (no such file in the program folder),
// ERROR_BAD_EXE_FORMAT (the file is no loadable module). Loading a module twice gives
// the same module, which stays until each load has been freed.
HMODULE LoadLibrary(const char* fileName);
// The entry exported under exactly this (unmangled) name by the module itself, not by
// the libraries it uses; null with ERROR_PROC_NOT_FOUND when there is none.
FARPROC GetProcAddress(HMODULE module, const char* name);
// TRUE when the program folder holds the module's file, by the same name rules as
// LoadLibrary ("X.dll" is the file "X.so", without case); nothing is loaded.
BOOL ModuleFileExists(const char* fileName);
// Frees one load of the module; FALSE for a null handle or when it cannot be freed.
// When the last load made here is freed, the module's unload hooks run first.
BOOL FreeLibrary(HMODULE module);

namespace platform {

// A module's hook, run by FreeLibrary when the last of the module's loads is freed and
// before the module is closed: the module forgets what its use left behind, so that the
// next load starts afresh even when the system keeps the module in memory (another handle
// to it, or a part of it that cannot be unloaded). The module registers it from its own
// code (the hook is looked for in the module that holds it) and unregisters it when its
// static objects are destroyed.
void RegisterModuleUnloadHook(void (*hook)());
void UnregisterModuleUnloadHook(void (*hook)());

}  // namespace platform
