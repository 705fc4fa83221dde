// CString: the growable text of the MFC-flavoured classes, holding UTF-8.
// Lengths and positions count bytes, as the handheld's narrow strings did.
#pragma once

#include <cstdarg>
#include <string>

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit as in MFC
  CString(const char* text, int length);
  CString(char c, int repeat = 1) : text_(repeat > 0 ? repeat : 0, c) {}
  CString(const std::string& text) : text_(text) {}  // NOLINT

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  operator const char*() const { return text_.c_str(); }  // NOLINT
  const char* GetString() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  char GetAt(int index) const;
  void SetAt(int index, char c);
  char operator[](int index) const { return GetAt(index); }

  CString& operator=(const char* text);
  CString& operator+=(const char* text);
  CString& operator+=(const CString& text);
  CString& operator+=(char c);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
  friend bool operator!=(const CString& a, const CString& b) { return a.text_ != b.text_; }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;  // ASCII letters without case

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(char c, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char c) const;
  int Replace(const char* from, const char* to);  // number of replacements
  int Remove(char c);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim();
  CString& MakeUpper();  // ASCII letters
  CString& MakeLower();

  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Room for at least minLength bytes to be written in place; ReleaseBuffer
  // then takes the text up to its NUL (or `length` bytes).
  char* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int length = -1);

 private:
  std::string text_;
};
