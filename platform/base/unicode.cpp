/*
 * Converts between UTF-8 and UTF-16 by way of whole code points. Towards UTF-16, DecodeUtf8 checks
 * one sequence at a time and AppendCodePoint writes it as one or two units; a byte it rejects goes
 * through the Windows-1252 table instead. Towards UTF-8, surrogate pairs are joined first and the
 * code point is then written in one to four bytes. Neither direction reports an error: bad input
 * is replaced and conversion goes on.
 */
#include "platform/base/unicode.h"

namespace platform {
namespace {

// Windows-1252 characters 0x80 to 0x9F; the other bytes above 0x7F are Latin-1.
// 0xFFFD marks the five bytes that the code page leaves undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char16_t FromCp1252(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kCp1252High[c - 0x80];
  return static_cast<char16_t>(c);
}

void AppendCodePoint(std::u16string* out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    // For U+1F600 the remainder is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower
    // ten, 0x200, give 0xDE00.
    out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out->push_back(static_cast<char16_t>(cp));
  }
}

// Decodes one UTF-8 sequence at text[i..length); the number of bytes it takes,
// 0 when it is not a valid (shortest-form) sequence.
std::size_t DecodeUtf8(const unsigned char* text, std::size_t i, std::size_t length, char32_t* cp) {
  unsigned char lead = text[i];
  std::size_t extra;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    *cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // i + extra is the index of the last byte needed, so it must stay below length.
  if (i + extra >= length) return 0;  // the sequence is cut off by the end
  for (std::size_t k = 1; k <= extra; ++k) {
    unsigned char c = text[i + k];
    if ((c & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (c & 0x3F);
  }
  // The minimum refuses overlong forms, such as C0 80 for zero; surrogates and values above
  // U+10FFFF are refused too.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *cp = value;
  return extra + 1;
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  // Enough for the whole result: a sequence of one to three bytes gives one unit, and one of four
  // bytes gives two.
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp;
    std::size_t used = DecodeUtf8(bytes, i, text.size(), &cp);
    if (used == 0) {
      // Only this one byte is consumed, and decoding starts again at the next. A final E9 becomes
      // U+00E9, while a cut-off E2 82 becomes U+00E2 and U+201A.
      out.push_back(FromCp1252(bytes[i]));
      ++i;
    } else {
      AppendCodePoint(&out, cp);
      i += used;
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(const char* text) {
  // Null gives an empty text. This overload stops at the first zero byte, while the std::string
  // one converts embedded zeros as well.
  return Utf8ToUtf16(std::string(text ? text : ""));
}

std::string Utf16ToUtf8(const char16_t* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i then skips the low
      // half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Reached by a high half without its partner, also at the end of the text, and by a low half
      // on its own.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+20AC comes out as E2 82 AC, the reverse of the decoding above.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  return Utf16ToUtf8(text.data(), text.size());
}

std::size_t Utf16Length(const char16_t* text) {
  std::size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

}  // namespace platform
