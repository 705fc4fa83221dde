// The settings of ZQ_Trimble5600: its waits, kept in a text file beside the library.
#pragma once

#include <atomic>

extern std::atomic<int> g_Timeout1;  // ms after a command before its reply is read
extern std::atomic<int> g_Timeout2;  // ms after the orientation command
extern std::atomic<int> g_Timeout3;  // ms; kept in the file, no operation uses it
extern std::atomic<int> g_PH;        // 0..99; kept in the file, no operation uses it
extern std::atomic<int> g_PV;        // 0..99; kept in the file, no operation uses it

// Reads the settings file (device path): five lines "Timeout1=", "Timeout2=",
// "Timeout3=", "PH=", "PV=" taken by position; a value out of its range takes its
// default. A file that cannot be opened is created with the current values.
void LeerFicheroConfiguracion(const char* fichero);
