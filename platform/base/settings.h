// Platform settings: "plataforma.ini" in the program folder. Every entry has a
// default, so a missing file is no error. Tests override entries in memory.
#pragma once

#include <string>

namespace platform {

// The native folder of the running executable, with no trailing slash.
std::string ProgramFolderNative();
// Points the program folder somewhere else (tests); also re-reads plataforma.ini from there.
void SetProgramFolderNative(const std::string& folder);

// The entry `key` of plataforma.ini, or `fallback` when it is not set.
std::string GetSetting(const std::string& key, const std::string& fallback);
// Sets an entry in memory only (tests, and the settings that a start-up decides).
void SetSetting(const std::string& key, const std::string& value);
// Sets an entry and keeps it in plataforma.ini (the file replaced atomically: its other
// lines stay as they are, the entry's line changed or added at the end). 1 on success; 0
// when the file cannot be written, the entry then unchanged in memory as in the file. An
// in-memory override of the same key still wins until the settings are reloaded.
int SaveSetting(const std::string& key, const std::string& value);
// Forgets in-memory overrides and reads plataforma.ini again.
void ReloadSettings();

// The native folder that stands for the device root "\" (setting DeviceRoot;
// by default the folder OrvZQ in the user's home folder, created when missing).
std::string DeviceRootNative();
// The native folder of the storage card "\Storage Card" (setting StorageCard;
// by default the sub-folder "Storage Card" of the device root).
std::string StorageCardNative();

}  // namespace platform
