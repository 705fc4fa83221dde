// Conversions between the system's 8-bit texts (UTF-8) and the 16-bit texts
// that the platform's wide-character interfaces take.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// UTF-8 to UTF-16. A byte that does not start a valid UTF-8 sequence is taken
// as a Windows-1252 character, so texts of older files keep their accents.
std::u16string Utf8ToUtf16(const char* text);
std::u16string Utf8ToUtf16(const std::string& text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const char16_t* text, std::size_t length);
std::string Utf16ToUtf8(const std::u16string& text);

// Length of a zero-terminated UTF-16 text (0 for null).
std::size_t Utf16Length(const char16_t* text);

}  // namespace platform
