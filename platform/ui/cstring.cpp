#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/ui/afxstr.h"

namespace {

bool InRange(int index, const std::string& text) {
  return index >= 0 && index < static_cast<int>(text.size());
}

}  // namespace

CString::CString(const char* text, int length) {
  if (text && length > 0) text_.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

char CString::GetAt(int index) const {
  return InRange(index, text_) ? text_[index] : '\0';
}

void CString::SetAt(int index, char c) {
  if (InRange(index, text_)) text_[index] = c;
}

CString& CString::operator=(const char* text) {
  text_ = text ? text : "";
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) text_ += text;
  return *this;
}

CString& CString::operator+=(const CString& text) {
  text_ += text.text_;
  return *this;
}

CString& CString::operator+=(char c) {
  text_ += c;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  return CString(a.text_ + b.text_);
}
CString operator+(const CString& a, const char* b) {
  return CString(a.text_ + (b ? b : ""));
}
CString operator+(const char* a, const CString& b) {
  return CString((a ? a : "") + b.text_);
}

int CString::Compare(const char* text) const {
  return std::strcmp(text_.c_str(), text ? text : "");
}

int CString::CompareNoCase(const char* text) const {
  const char* a = text_.c_str();
  const char* b = text ? text : "";
  for (;; ++a, ++b) {
    const int ca = std::tolower(static_cast<unsigned char>(*a));
    const int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || !ca) return ca < cb ? -1 : ca > cb ? 1 : 0;
  }
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(text_.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
  return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(char c, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const std::size_t at = text_.find(c, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const {
  if (!text || start < 0 || start > GetLength()) return -1;
  const std::size_t at = text_.find(text, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
  const std::size_t at = text_.rfind(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string replacement = to ? to : "";
  const std::size_t length = std::strlen(from);
  int count = 0;
  for (std::size_t at = text_.find(from); at != std::string::npos; at = text_.find(from, at)) {
    text_.replace(at, length, replacement);
    at += replacement.size();
    ++count;
  }
  return count;
}

int CString::Remove(char c) {
  const std::size_t before = text_.size();
  text_.erase(std::remove(text_.begin(), text_.end(), c), text_.end());
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  if (text) text_.insert(static_cast<std::size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0) {
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  }
  return GetLength();
}

CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.back()))) text_.pop_back();
  return *this;
}

CString& CString::Trim() {
  return TrimRight().TrimLeft();
}

CString& CString::MakeUpper() {
  for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

void CString::FormatV(const char* format, va_list args) {
  if (!format) {
    text_.clear();
    return;
  }
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    text_.clear();
    return;
  }
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(length));
  text_ = std::move(out);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  CString more;
  va_list args;
  va_start(args, format);
  more.FormatV(format, args);
  va_end(args);
  text_ += more.text_;
}

char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) text_.resize(static_cast<std::size_t>(minLength));
  // One byte more than the text is writable: the terminator's place.
  return text_.data();
}

void CString::ReleaseBuffer(int length) {
  if (length < 0) {
    text_.resize(std::strlen(text_.c_str()));
  } else {
    text_.resize(std::min(static_cast<std::size_t>(length), text_.size()));
  }
}
