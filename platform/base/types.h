// Basic types of the handheld's platform interface.
#pragma once

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;

struct HWND__;
using HWND = HWND__*;  // a window handle; null stands for no owner

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
