// The registry: keys and typed values kept in the text file "registro.ini" of
// the program folder. The file is read again whenever it changed on disk and
// rewritten atomically on every change, so a failed write leaves it as it was.
//
// File format (UTF-8, one value a line, in the style of a registry export):
//   [HKEY_LOCAL_MACHINE\Software\Maker\Program\Section]
//   "Count"=dword:00000100
//   "Tolerance"="0.001"
//   "Raw"=hex:01,02,03
//   "Other"=hex(7):41,00,00,00
// Key and value names compare without case. A REG_SZ value is UTF-16 data in
// memory and is written as quoted text (escapes \\ \" \n \r) when it is a proper
// zero-terminated text, otherwise as hex(1).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000u});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002u});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003u});

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Results.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016;  // registro.ini could not be written
constexpr LONG ERROR_KEY_DELETED = 1018;

// Opens an existing key below an open key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, const char16_t* subKey, DWORD options, REGSAM access, HKEY* result);
// Opens a key, creating it and its missing parents first. `disposition` (may be
// null) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass,
                    DWORD options, REGSAM access, void* security, HKEY* result, DWORD* disposition);
// Reads a value (null or empty name: the key's default value). `type`, `data` and
// `dataSize` may be null; with data, *dataSize is the buffer size in and the value's
// size out; a buffer too small gives ERROR_MORE_DATA with the size needed.
LONG RegQueryValueEx(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* dataSize);
// Stores a value of any type as the bytes given.
LONG RegSetValueEx(HKEY key, const char16_t* valueName, DWORD reserved, DWORD type,
                   const BYTE* data, DWORD dataSize);
LONG RegCloseKey(HKEY key);

namespace platform {

// The device path of the registry file: "registro.ini" in the program folder.
std::string RegistryFile();
// Points the registry at another file (tests); null or empty restores the default.
void SetRegistryFile(const char* devicePath);

}  // namespace platform
