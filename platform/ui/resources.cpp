// The resource-script parser and the registry of resource sets and bitmaps.
#include "platform/ui/resources.h"

#include <dlfcn.h>

#include <QImage>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>

#include "platform/ui/internal_qt.h"

namespace platform::ui {
namespace {

// ---- Tokens ------------------------------------------------------------------
enum class Token { End, Name, Number, String, Comma, Bar, Open, Close, Brace, CloseBrace };

// Names given a value by #define, in the script or the headers it includes.
using Defines = std::map<std::string, long>;

// Reads a header's #define and #include lines into the defines; an error names the line.
bool ReadDirectives(const char* text, const IncludeResolver& includes, Defines* defines,
                    int depth, std::string* error);

// One preprocessor line: #define NAME value and #include "file" count, the rest
// (#pragma, #ifndef, #endif, #undef ...) is passed over. An error names what is wrong.
bool Directive(const std::string& line, const IncludeResolver& includes, Defines* defines,
               int depth, std::string* error) {
  // Blanks and the # are skipped together, so "  #  define" and "#define" give the same word. The
  // word also ends at a quote or <, which lets #include"file" work without a space. A lone # gives
  // an empty word and is passed over.
  std::size_t p = line.find_first_not_of(" \t#");
  const std::size_t end = line.find_first_of(" \t\"<", p);
  const std::string word = p == std::string::npos ? "" : line.substr(p, end - p);
  auto skip = [&](std::size_t from) { return line.find_first_not_of(" \t", from); };
  if (word == "define") {
    // skip() passes npos through, so a #define with nothing after it ends here without an error.
    // In this function only an #include can fail.
    std::size_t n = skip(end);
    if (n == std::string::npos) return true;
    std::size_t nameEnd = n;
    // The name stops at the first character that cannot be in an identifier. In a macro with
    // parameters the parameter list therefore lands in the value, which then does not read as a
    // number.
    while (nameEnd < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[nameEnd])) || line[nameEnd] == '_'))
      ++nameEnd;
    const std::string name = line.substr(n, nameEnd - n);
    std::size_t v = skip(nameEnd);
    if (name.empty() || v == std::string::npos) return true;  // a guard: no value
    // The value is trimmed in steps: "(200) // first id" loses its comment, then the trailing
    // blank, then the parentheses, and leaves "200". Blanks have to go before the parentheses are
    // tested, because that test looks at the last character.
    std::string value = line.substr(v);
    if (std::size_t comment = value.find("//"); comment != std::string::npos)
      value.erase(comment);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    // (n) is n; a name already defined gives its value; other values are no ids.
    if (value.size() > 2 && value.front() == '(' && value.back() == ')')
      value = value.substr(1, value.size() - 2);
    // Base 0 reads 0x10 as 16 and 010 as 8. The number counts if it runs to the end of the value
    // or stops at a suffix letter, as in 100L. A value such as 100+5 stops at the plus, is looked
    // up as a name, and normally leaves the name undefined, which shows up later when the script
    // uses it.
    char* stop = nullptr;
    const long number = std::strtol(value.c_str(), &stop, 0);
    if (stop != value.c_str() && (*stop == '\0' || std::strchr("LlUu", *stop))) {
      (*defines)[name] = number;
    } else if (auto known = defines->find(value); known != defines->end()) {
      (*defines)[name] = known->second;
    }
    return true;
  }
  if (word == "include") {
    // With no text after the word, end is npos and so are both searches, which leads to the
    // missing file name error below.
    const std::size_t open = line.find_first_of("\"<", end);
    const std::size_t close = open == std::string::npos
                                  ? std::string::npos
                                  : line.find_first_of("\">", open + 1);
    if (close == std::string::npos) {
      *error = "an #include without a file name";
      return false;
    }
    // <file>: a system header (windows.h, afxres.h); the names it gives are known here.
    if (line[open] == '<') return true;
    const std::string name = line.substr(open + 1, close - open - 1);
    // An empty resolver is treated like one that does not know the file: a quoted include then
    // fails.
    const char* text = includes ? includes(name) : nullptr;
    if (!text) {
      *error = "cannot include \"" + name + "\"";
      return false;
    }
    // Lines of the script itself have depth 0 and each header adds one, so headers may nest eight
    // deep. Since #ifndef is passed over, an include guard does not stop a header that includes
    // itself; this limit does.
    if (depth >= 8) {
      *error = "#include nested too deep at \"" + name + "\"";
      return false;
    }
    std::string inner;
    if (!ReadDirectives(text, includes, defines, depth + 1, &inner)) {
      *error = name + ": " + inner;
      return false;
    }
  }
  return true;
}

bool ReadDirectives(const char* text, const IncludeResolver& includes, Defines* defines,
                    int depth, std::string* error) {
  // Header text is not tokenised: lines whose first non-blank character is # go to Directive() and
  // the others are ignored. A null text counts as empty, and a last line without a newline is
  // still read.
  int lineNumber = 1;
  for (const char* p = text ? text : ""; *p; ++lineNumber) {
    const char* end = std::strchr(p, '\n');
    const std::string line(p, end ? end : p + std::strlen(p));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') {
      std::string why;
      if (!Directive(line, includes, defines, depth, &why)) {
        *error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
      }
    }
    if (!end) break;
    p = end + 1;
  }
  return true;
}

// Splits the script into tokens, holding one current token that Next() replaces. Preprocessor
// lines never become tokens: they are carried out while blanks are skipped, so a #define is in the
// defines before the token after it is seen.
class Lexer {
 public:
  // The first token is read here, which may already run #define and #include lines. The defines
  // must therefore be constructed before the lexer, and the resolver, held by reference, must
  // outlive it.
  Lexer(const char* text, const IncludeResolver& includes, Defines* defines)
      : p_(text ? text : ""), includes_(includes), defines_(defines) {
    Next();
  }
  // A preprocessor line that could not be taken, with its line number.
  const std::string& directiveError() const { return directiveError_; }

  Token kind() const { return kind_; }
  const std::string& text() const { return text_; }
  long number() const { return number_; }
  int line() const { return line_; }
  // The token is upper-cased before the comparison, so keywords match in any case, but the name
  // passed in must itself be upper case.
  bool IsName(const char* name) const { return kind_ == Token::Name && Upper(text_) == name; }

  void Next() {
    SkipBlanks();
    // Text is filled for names and strings; for numbers and punctuation it stays empty, so callers
    // have to look at kind() first.
    text_.clear();
    const char c = *p_;
    if (!c) {
      kind_ = Token::End;
      return;
    }
    if (c == ',' || c == '|' || c == '(' || c == ')' || c == '{' || c == '}') {
      ++p_;
      kind_ = c == ','   ? Token::Comma
              : c == '|' ? Token::Bar
              : c == '(' ? Token::Open
              : c == ')' ? Token::Close
              : c == '{' ? Token::Brace
                         : Token::CloseBrace;
      return;
    }
    if (c == '"') {
      ReadString();
      return;
    }
    // A sign belongs to the number only when a digit follows directly. Looking at p_[1] stays
    // within the text because p_[0] is not the terminator here.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '+') && std::isdigit(static_cast<unsigned char>(p_[1])))) {
      char* end = nullptr;
      // Base 0 takes decimal, 0x and octal forms. The suffix letters are then stepped over, so
      // 0x10L is the number 16 and does not leave a name L behind.
      number_ = std::strtol(p_, &end, 0);
      p_ = end;
      while (*p_ == 'L' || *p_ == 'l' || *p_ == 'U' || *p_ == 'u') ++p_;
      kind_ = Token::Number;
      return;
    }
    // A # gets here only when something else came before it on the line; at a line start
    // SkipBlanks() has already taken it as a directive.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#') {
      while (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '_' || *p_ == '#')
        text_ += *p_++;
      kind_ = Token::Name;
      return;
    }
    // Stepping over the character guarantees that Next() moves forward, so a caller that loops
    // until End does finish.
    text_ = std::string(1, c);
    ++p_;
    kind_ = Token::Name;  // an unknown character: the parser reports it
  }

  static std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }

 private:
  void SkipBlanks() {
    // Blanks, comments and directives can follow one another in any order, so the loop starts
    // again after each of them and returns when none is left.
    for (;;) {
      while (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n') {
        if (*p_ == '\n') {
          ++line_;
          atLineStart_ = true;
        }
        ++p_;
      }
      // The newline is left in place, so that the blank loop above counts the line and marks the
      // start of the next one.
      if (p_[0] == '/' && p_[1] == '/') {
        while (*p_ && *p_ != '\n') ++p_;
        continue;
      }
      if (p_[0] == '/' && p_[1] == '*') {
        p_ += 2;
        // An unclosed comment runs to the end of the text. The test after the loop keeps p_ from
        // jumping past the terminator in that case.
        while (*p_ && !(p_[0] == '*' && p_[1] == '/')) {
          if (*p_ == '\n') ++line_;
          ++p_;
        }
        if (*p_) p_ += 2;
        continue;
      }
      // Preprocessor lines: the ids of #define and of the headers of #include.
      if (*p_ == '#' && atLineStart_) {
        // The newline is not consumed yet, so line_ is still the directive's own line when an
        // error is recorded. The first error is kept, and later directives are then skipped unread
        // because the test stops at directiveError_. Lexing goes on; the parser checks for the
        // error.
        const char* start = p_;
        while (*p_ && *p_ != '\n') ++p_;
        std::string why;
        if (directiveError_.empty() &&
            !Directive(std::string(start, p_), includes_, defines_, 0, &why)) {
          directiveError_ = "line " + std::to_string(line_) + ": " + why;
        }
        continue;
      }
      // A token begins here, so a # further along the same line is not a directive. Leading blanks
      // and comments do not clear the flag.
      atLineStart_ = false;
      return;
    }
  }

  // Starts on the opening quote and stores the text without quotes. For example, "say ""hi"""
  // gives say "hi", since a doubled quote does not close the string.
  void ReadString() {
    ++p_;
    kind_ = Token::String;
    for (;;) {
      const char c = *p_;
      // The newline stays unread for SkipBlanks(), which keeps the line count right.
      if (!c || c == '\n') return;  // an open string ends the line
      ++p_;
      if (c == '"') {
        if (*p_ == '"') {  // "" stands for one quote
          text_ += '"';
          ++p_;
          continue;
        }
        return;
      }
      if (c == '\\' && *p_) {
        const char e = *p_++;
        text_ += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        continue;
      }
      text_ += c;
    }
  }

  const char* p_;
  const IncludeResolver& includes_;
  Defines* defines_;
  std::string directiveError_;
  Token kind_ = Token::End;
  std::string text_;
  long number_ = 0;
  int line_ = 1;
  // True while nothing but blanks, comments and directives has been met since the last newline; it
  // starts true so that a directive can open the script.
  bool atLineStart_ = true;
};

// ---- Names -------------------------------------------------------------------
const std::map<std::string, long>& Names() {
  // Built on the first call and shared afterwards. Keys must be upper case, because
  // Parser::Value() upper-cases the script's name before looking here. A name missing from this
  // table and from the script's defines is a parse error.
  static const std::map<std::string, long> names = {
      {"IDOK", IDOK},
      {"IDCANCEL", IDCANCEL},
      {"IDABORT", IDABORT},
      {"IDRETRY", IDRETRY},
      {"IDIGNORE", IDIGNORE},
      {"IDYES", IDYES},
      {"IDNO", IDNO},
      {"IDC_STATIC", IDC_STATIC},
      {"WS_OVERLAPPED", WS_OVERLAPPED},
      {"WS_POPUP", static_cast<long>(WS_POPUP)},
      {"WS_CHILD", WS_CHILD},
      {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED},
      {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
      {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
      {"WS_CAPTION", WS_CAPTION},
      {"WS_BORDER", WS_BORDER},
      {"WS_DLGFRAME", WS_DLGFRAME},
      {"WS_VSCROLL", WS_VSCROLL},
      {"WS_HSCROLL", WS_HSCROLL},
      {"WS_SYSMENU", WS_SYSMENU},
      {"WS_THICKFRAME", WS_THICKFRAME},
      {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP},
      {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
      {"WS_EX_TOPMOST", WS_EX_TOPMOST},
      {"WS_EX_WINDOWEDGE", WS_EX_WINDOWEDGE},
      {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
      {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
      {"DS_ABSALIGN", DS_ABSALIGN},
      {"DS_SYSMODAL", DS_SYSMODAL},
      {"DS_3DLOOK", DS_3DLOOK},
      {"DS_FIXEDSYS", DS_FIXEDSYS},
      {"DS_SETFONT", DS_SETFONT},
      {"DS_MODALFRAME", DS_MODALFRAME},
      {"DS_SETFOREGROUND", DS_SETFOREGROUND},
      {"DS_CONTROL", DS_CONTROL},
      {"DS_CENTER", DS_CENTER},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON},
      {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_CHECKBOX", BS_CHECKBOX},
      {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"BS_RADIOBUTTON", BS_RADIOBUTTON},
      {"BS_3STATE", BS_3STATE},
      {"BS_AUTO3STATE", BS_AUTO3STATE},
      {"BS_GROUPBOX", BS_GROUPBOX},
      {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
      {"BS_OWNERDRAW", BS_OWNERDRAW},
      {"BS_LEFTTEXT", BS_LEFTTEXT},
      {"BS_BITMAP", BS_BITMAP},
      {"BS_LEFT", BS_LEFT},
      {"BS_RIGHT", BS_RIGHT},
      {"BS_CENTER", BS_CENTER},
      {"BS_TOP", BS_TOP},
      {"BS_BOTTOM", BS_BOTTOM},
      {"BS_VCENTER", BS_VCENTER},
      {"BS_PUSHLIKE", BS_PUSHLIKE},
      {"BS_MULTILINE", BS_MULTILINE},
      {"BS_NOTIFY", BS_NOTIFY},
      {"BS_FLAT", BS_FLAT},
      {"SS_LEFT", SS_LEFT},
      {"SS_CENTER", SS_CENTER},
      {"SS_RIGHT", SS_RIGHT},
      {"SS_BLACKRECT", SS_BLACKRECT},
      {"SS_WHITERECT", SS_WHITERECT},
      {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
      {"SS_BITMAP", SS_BITMAP},
      {"SS_NOPREFIX", SS_NOPREFIX},
      {"SS_NOTIFY", SS_NOTIFY},
      {"SS_CENTERIMAGE", SS_CENTERIMAGE},
      {"SS_SUNKEN", SS_SUNKEN},
      {"ES_LEFT", ES_LEFT},
      {"ES_CENTER", ES_CENTER},
      {"ES_RIGHT", ES_RIGHT},
      {"ES_MULTILINE", ES_MULTILINE},
      {"ES_UPPERCASE", ES_UPPERCASE},
      {"ES_LOWERCASE", ES_LOWERCASE},
      {"ES_PASSWORD", ES_PASSWORD},
      {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
      {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
      {"ES_NOHIDESEL", ES_NOHIDESEL},
      {"ES_READONLY", ES_READONLY},
      {"ES_WANTRETURN", ES_WANTRETURN},
      {"ES_NUMBER", ES_NUMBER},
      {"CBS_SIMPLE", CBS_SIMPLE},
      {"CBS_DROPDOWN", CBS_DROPDOWN},
      {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
      {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
      {"CBS_SORT", CBS_SORT},
      {"CBS_HASSTRINGS", CBS_HASSTRINGS},
      {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT},
      {"CBS_UPPERCASE", CBS_UPPERCASE},
      {"CBS_LOWERCASE", CBS_LOWERCASE},
      {"LBS_NOTIFY", LBS_NOTIFY},
      {"LBS_SORT", LBS_SORT},
      {"LBS_NOREDRAW", LBS_NOREDRAW},
      {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
      {"LBS_HASSTRINGS", LBS_HASSTRINGS},
      {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
      {"LBS_STANDARD", LBS_STANDARD},
      {"LVS_ICON", LVS_ICON},
      {"LVS_REPORT", LVS_REPORT},
      {"LVS_SMALLICON", LVS_SMALLICON},
      {"LVS_LIST", LVS_LIST},
      {"LVS_SINGLESEL", LVS_SINGLESEL},
      {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
      {"LVS_NOCOLUMNHEADER", LVS_NOCOLUMNHEADER},
      {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
      {"TVS_HASBUTTONS", TVS_HASBUTTONS},
      {"TVS_HASLINES", TVS_HASLINES},
      {"TVS_LINESATROOT", TVS_LINESATROOT},
      {"TVS_SHOWSELALWAYS", TVS_SHOWSELALWAYS},
      {"PBS_SMOOTH", PBS_SMOOTH},
      {"CB_ADDSTRING", CB_ADDSTRING},
      {"LB_ADDSTRING", LB_ADDSTRING},
  };
  return names;
}

// A recursive descent parser with one token of lookahead. A parsing method starts on its first
// unread token and, on success, leaves the lexer on the token after its own part. On failure it
// has written *error_ and returns false, which callers pass straight up. Run() comes first, then
// Finish().
class Parser {
 public:
  Parser(const char* text, ResourceScript* out, std::string* error,
         const IncludeResolver& includes)
      : lex_(text, includes, &defines_), out_(out), error_(error) {}

  bool Run() {
    while (lex_.kind() != Token::End) {
      // Directives are carried out while tokens are read, so their errors are picked up here,
      // between statements, and in Fail().
      if (!lex_.directiveError().empty()) {
        *error_ = lex_.directiveError();
        return false;
      }
      if (lex_.IsName("LANGUAGE")) {  // LANGUAGE lang, sublang
        lex_.Next();
        long ignored;
        if (!Value(&ignored) || !Expect(Token::Comma, "a comma") || !Value(&ignored)) return false;
        continue;
      }
      // Other statements begin with the id, followed by the keyword that tells the kind of
      // resource. The id may be a name from the defines.
      long id = 0;
      if (!Value(&id)) return false;
      if (lex_.IsName("DIALOG") || lex_.IsName("DIALOGEX")) {
        lex_.Next();
        if (!Dialog(static_cast<int>(id))) return false;
      } else if (lex_.IsName("DLGINIT")) {
        lex_.Next();
        if (!DialogInit(static_cast<int>(id))) return false;
      } else if (lex_.IsName("BITMAP") || lex_.IsName("ICON")) {
        // The keyword has to be remembered before Next() replaces the token.
        const bool icon = lex_.IsName("ICON");
        lex_.Next();
        SkipMemoryOptions();
        if (lex_.kind() != Token::String) return Fail("a file name");
        (icon ? out_->icons : out_->bitmaps).push_back({static_cast<int>(id), lex_.text()});
        lex_.Next();
      } else {
        return Fail("DIALOG, DIALOGEX, DLGINIT, BITMAP or ICON");
      }
    }
    return true;
  }

 private:
  bool Fail(const char* expected) {
    // A failed #include leaves its names undefined, which soon makes some name unknown. The
    // directive error is reported first because it is the cause. The return value is false
    // throughout, so callers can write return Fail(...).
    if (!lex_.directiveError().empty()) {
      *error_ = lex_.directiveError();
      return false;
    }
    // snprintf cuts the message to fit, so a long string token cannot overrun the buffer.
    char message[200];
    std::snprintf(message, sizeof message, "line %d: %s expected, found \"%s\"", lex_.line(),
                  expected, lex_.kind() == Token::End ? "end of file" : lex_.text().c_str());
    *error_ = message;
    return false;
  }

  bool Expect(Token kind, const char* what) {
    // A token that does not match is left in place, so the message can show it.
    if (lex_.kind() != kind) return Fail(what);
    lex_.Next();
    return true;
  }

  void SkipMemoryOptions() {
    // The options may appear in any number and order, or not at all; they have no effect on the
    // result.
    while (lex_.IsName("DISCARDABLE") || lex_.IsName("MOVEABLE") || lex_.IsName("PURE") ||
           lex_.IsName("PRELOAD") || lex_.IsName("LOADONCALL") || lex_.IsName("FIXED") ||
           lex_.IsName("IMPURE")) {
      lex_.Next();
    }
  }

  // A number or a known name, possibly in parentheses.
  bool Value(long* value) {
    if (lex_.kind() == Token::Number) {
      *value = lex_.number();
      lex_.Next();
      return true;
    }
    if (lex_.kind() == Token::Name) {
      // The script's own defines come first and match by exact case, so a script can give a
      // built-in name another value. The built-in names are tried next, in any case.
      if (auto defined = defines_.find(lex_.text()); defined != defines_.end()) {
        *value = defined->second;
        lex_.Next();
        return true;
      }
      auto found = Names().find(Lexer::Upper(lex_.text()));
      if (found == Names().end()) return Fail("a number or a known name");
      *value = found->second;
      lex_.Next();
      return true;
    }
    // Parentheses hold a whole expression, so (1 | 2) gives 3, and nested ones recurse through
    // Expression(). A NOT inside them acts inside only: (A | NOT B) | B still contains B.
    if (lex_.kind() == Token::Open) {
      lex_.Next();
      DWORD add = 0, remove = 0;
      if (!Expression(&add, &remove)) return false;
      *value = static_cast<long>(add & ~remove);
      return Expect(Token::Close, "a closing parenthesis");
    }
    return Fail("a number or a known name");
  }

  // term { | term }, where a term may be NOT name (a style to take away).
  bool Expression(DWORD* add, DWORD* remove) {
    // Bits to set and bits to take away are gathered apart, and the caller applies the removal
    // last, so the order of terms does not matter. For 1 | 2 | NOT 1, add is 3 and remove is 1,
    // which gives 2. Both must be zero on entry, because bits are only added to them.
    for (;;) {
      bool negate = false;
      if (lex_.IsName("NOT")) {
        negate = true;
        lex_.Next();
      }
      long value = 0;
      if (!Value(&value)) return false;
      (negate ? *remove : *add) |= static_cast<DWORD>(value);
      if (lex_.kind() != Token::Bar) return true;
      lex_.Next();
    }
  }

  bool Coordinates(int* x, int* y, int* cx, int* cy) {
    // The outputs are written after the fourth value has been read, so a failure leaves them
    // unchanged.
    long v[4];
    for (int i = 0; i < 4; ++i) {
      if (i > 0 && !Expect(Token::Comma, "a comma")) return false;
      if (!Value(&v[i])) return false;
    }
    *x = static_cast<int>(v[0]);
    *y = static_cast<int>(v[1]);
    *cx = static_cast<int>(v[2]);
    *cy = static_cast<int>(v[3]);
    return true;
  }

  bool Begin() {
    if (lex_.IsName("BEGIN") || lex_.kind() == Token::Brace) {
      lex_.Next();
      return true;
    }
    return Fail("BEGIN");
  }

  bool AtEnd() const { return lex_.IsName("END") || lex_.kind() == Token::CloseBrace; }

  bool Dialog(int id) {
    DialogTemplate t;
    t.id = id;
    // The style of a dialog without a STYLE statement. A STYLE statement replaces it entirely
    // instead of adding to it.
    t.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    SkipMemoryOptions();
    if (!Coordinates(&t.x, &t.y, &t.cx, &t.cy)) return false;
    if (lex_.kind() == Token::Comma) {  // the help id of DIALOGEX
      // The value is read to move past it and is not stored.
      lex_.Next();
      long help;
      if (!Value(&help)) return false;
    }
    // These statements may come in any order before BEGIN. If one is repeated, the last takes
    // effect. The first token that is none of them ends the loop.
    for (;;) {
      if (lex_.IsName("STYLE")) {
        lex_.Next();
        DWORD add = 0, remove = 0;
        if (!Expression(&add, &remove)) return false;
        t.style = add & ~remove;
      } else if (lex_.IsName("EXSTYLE")) {
        lex_.Next();
        DWORD add = 0, remove = 0;
        if (!Expression(&add, &remove)) return false;
        t.exStyle = add & ~remove;
      } else if (lex_.IsName("CAPTION")) {
        lex_.Next();
        if (lex_.kind() != Token::String) return Fail("the caption text");
        t.caption = lex_.text();
        lex_.Next();
      } else if (lex_.IsName("FONT")) {
        lex_.Next();
        long size;
        if (!Value(&size) || !Expect(Token::Comma, "a comma")) return false;
        if (lex_.kind() != Token::String) return Fail("the font name");
        t.fontSize = static_cast<int>(size);
        t.fontName = lex_.text();
        lex_.Next();
        while (lex_.kind() == Token::Comma) {  // weight, italic, charset of DIALOGEX
          lex_.Next();
          long ignored;
          if (!Value(&ignored)) return false;
        }
      } else if (lex_.IsName("MENU") || lex_.IsName("CLASS")) {
        // One step for the keyword and one for its operand, which is taken to be a single token
        // and is not checked.
        lex_.Next();
        lex_.Next();
      } else {
        break;
      }
    }
    if (!Begin()) return false;
    while (!AtEnd()) {
      // Without this test a script that breaks off here would be reported as lacking a control
      // statement, not END.
      if (lex_.kind() == Token::End) return Fail("END");
      DialogItemTemplate item;
      if (!Control(&item)) return false;
      t.items.push_back(item);
    }
    lex_.Next();
    // The dialog is added once its END has been read, so a dialog that fails halfway does not
    // reach the output.
    out_->dialogs.push_back(std::move(t));
    return true;
  }

  // Describes one short control statement: the window class it stands for, the styles it brings by
  // itself, and whether a text comes before the id.
  struct Statement {
    const char* name;
    const char* className;
    DWORD style;
    DWORD typeMask;  // the bits that choose the control's type
    bool hasText;
  };

  bool Control(DialogItemTemplate* item) {
    static const Statement kStatements[] = {
        {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, SS_TYPEMASK, true},
        {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, SS_TYPEMASK, true},
        {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, SS_TYPEMASK, true},
        {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, BS_TYPEMASK, true},
        {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, BS_TYPEMASK, true},
        {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, BS_TYPEMASK, true},
        {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, BS_TYPEMASK, true},
        {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON, BS_TYPEMASK, true},
        {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON, BS_TYPEMASK, true},
        {"STATE3", "BUTTON", BS_3STATE | WS_TABSTOP, BS_TYPEMASK, true},
        {"AUTO3STATE", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, BS_TYPEMASK, true},
        {"GROUPBOX", "BUTTON", BS_GROUPBOX, BS_TYPEMASK, true},
        {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, 0, false},
        {"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, 0x3, false},
        {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, 0, false},
    };
    // CONTROL names its class and gives the style before the coordinates: text, id, class, style,
    // x, y, cx, cy and an optional extended style. The short statements below put the optional
    // styles after the coordinates.
    if (lex_.IsName("CONTROL")) {
      lex_.Next();
      if (lex_.kind() != Token::String) return Fail("the control text");
      item->text = lex_.text();
      lex_.Next();
      long id;
      if (!Expect(Token::Comma, "a comma") || !Value(&id) || !Expect(Token::Comma, "a comma"))
        return false;
      item->id = static_cast<int>(id);
      // The class may be quoted or bare and is kept in the case it was written in.
      if (lex_.kind() != Token::String && lex_.kind() != Token::Name) return Fail("the class name");
      item->className = lex_.text();
      lex_.Next();
      DWORD add = 0, remove = 0;
      if (!Expect(Token::Comma, "a comma") || !Expression(&add, &remove) ||
          !Expect(Token::Comma, "a comma"))
        return false;
      // Child and visible are given by default, and removal comes last, so NOT WS_VISIBLE makes a
      // control that starts hidden.
      item->style = ((WS_CHILD | WS_VISIBLE) | add) & ~remove;
      if (!Coordinates(&item->x, &item->y, &item->cx, &item->cy)) return false;
      if (lex_.kind() == Token::Comma) {
        lex_.Next();
        DWORD exAdd = 0, exRemove = 0;
        if (!Expression(&exAdd, &exRemove)) return false;
        item->exStyle = exAdd & ~exRemove;
      }
      return true;
    }
    const Statement* statement = nullptr;
    for (const Statement& s : kStatements) {
      // The names in the table differ from one another, so at most one entry matches and the loop
      // needs no break.
      if (lex_.IsName(s.name)) statement = &s;
    }
    if (!statement) return Fail("a control statement");
    lex_.Next();
    item->className = statement->className;
    if (statement->hasText) {
      if (lex_.kind() != Token::String) return Fail("the control text");
      item->text = lex_.text();
      lex_.Next();
      if (!Expect(Token::Comma, "a comma")) return false;
    }
    long id;
    if (!Value(&id) || !Expect(Token::Comma, "a comma")) return false;
    item->id = static_cast<int>(id);
    if (!Coordinates(&item->x, &item->y, &item->cx, &item->cy)) return false;
    // With no style in the statement these stay zero and the control gets the statement's own
    // style plus child and visible.
    DWORD add = 0, remove = 0, exStyle = 0;
    if (lex_.kind() == Token::Comma) {
      lex_.Next();
      if (!Expression(&add, &remove)) return false;
      if (lex_.kind() == Token::Comma) {
        lex_.Next();
        DWORD exRemove = 0;
        if (!Expression(&exStyle, &exRemove)) return false;
        exStyle &= ~exRemove;
      }
    }
    // With the Win32 values, COMBOBOX starts as CBS_SIMPLE, 1, and its mask is 3. Merely adding
    // CBS_DROPDOWN, 2, would give 3, which is CBS_DROPDOWNLIST, so the 1 is cleared first. A type
    // whose value is 0 looks the same as no type, and the statement's own then stays. With a mask
    // of 0 nothing is cleared.
    DWORD base = statement->style;
    // A type given in the statement replaces the statement's own (COMBOBOX with CBS_DROPDOWN).
    if (add & statement->typeMask) base &= ~statement->typeMask;
    item->style = ((WS_CHILD | WS_VISIBLE) | base | add) & ~remove;
    item->exStyle = exStyle;
    return true;
  }

  // The initial items of combo and list boxes: control id, message, text.
  bool DialogInit(int id) {
    if (!Begin()) return false;
    while (!AtEnd()) {
      if (lex_.kind() == Token::End) return Fail("END");
      long control, message;
      if (!Value(&control) || !Expect(Token::Comma, "a comma") || !Value(&message) ||
          !Expect(Token::Comma, "a comma")) {
        return false;
      }
      if (lex_.kind() != Token::String) return Fail("the item text");
      // The resource compiler writes the 16-bit message numbers.
      UINT msg = static_cast<UINT>(message);
      // Both numbers are turned into the message constants used elsewhere, so readers of the items
      // need to know one form only. Any other message is an error.
      if (msg == 0x0403) msg = CB_ADDSTRING;
      if (msg == 0x0401) msg = LB_ADDSTRING;
      if (msg != CB_ADDSTRING && msg != LB_ADDSTRING) return Fail("CB_ADDSTRING or LB_ADDSTRING");
      // The item waits with its dialog's id, because the DIALOG may stand later in the script than
      // its DLGINIT.
      pending_.push_back({id, DialogInitItem{static_cast<int>(control), msg, lex_.text()}});
      lex_.Next();
      // The comma after an entry is optional, including after the last one.
      if (lex_.kind() == Token::Comma) lex_.Next();
    }
    lex_.Next();
    return Attach();
  }

  // Items are attached to their dialog once the whole script is read.
  bool Attach() {
    // Called after each DLGINIT and again from Finish(). Items whose dialog has been read are
    // copied to it; the rest stay pending in their order, so a box receives its items in the order
    // of the script.
    std::vector<std::pair<int, DialogInitItem>> left;
    for (auto& [dialogId, item] : pending_) {
      bool done = false;
      for (DialogTemplate& t : out_->dialogs) {
        if (t.id == dialogId) {
          t.initItems.push_back(item);
          done = true;
        }
      }
      // An item is kept only if no dialog took it, otherwise the next call would add it a second
      // time.
      if (!done) left.push_back({dialogId, item});
    }
    pending_.swap(left);
    return true;
  }

 public:
  bool Finish() {
    // A bad directive after the last statement is met while reading the End token. That ends the
    // loop in Run() before its own check, so the error has to be tested again here.
    if (!lex_.directiveError().empty()) {
      *error_ = lex_.directiveError();
      return false;
    }
    Attach();
    // What is left after the last Attach() names a dialog the script does not contain; the first
    // such id is reported.
    if (!pending_.empty()) {
      *error_ = "DLGINIT " + std::to_string(pending_.front().first) + " has no DIALOG";
      return false;
    }
    return true;
  }

 private:
  // Must stay declared before lex_: members are constructed in this order, and the lexer's
  // constructor may already write defines.
  Defines defines_;
  Lexer lex_;
  ResourceScript* out_;
  std::string* error_;
  // Items not yet attached, with the id of the dialog they belong to.
  std::vector<std::pair<int, DialogInitItem>> pending_;
};

// ---- Registry ----------------------------------------------------------------
struct ResourceSet {
  std::string name;
  const EmbeddedScript* scripts = nullptr;
  int scriptCount = 0;
  const EmbeddedBitmap* bitmaps = nullptr;
  int bitmapCount = 0;
  const EmbeddedScript* headers = nullptr;
  int headerCount = 0;
  bool parsed = false;
  std::vector<DialogTemplate> dialogs;
  const void* deliverable = nullptr;  // load address of the program or module that registered it
};

// The load address of the program or module that holds the address.
const void* DeliverableOf(const void* address) {
  // dladdr finds the loaded program or library containing the address, and dli_fbase is where it
  // was loaded. Null, or an address in no loaded module, gives null.
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return info.dli_fbase;
}

// Guards the sets and the picture maps below. It is recursive because FindDialogTemplateFor()
// calls FindDialogTemplate() while holding it.
std::recursive_mutex g_mutex;
// List nodes do not move when other sets are added or removed. Searches run in order of
// registration, so the earlier set wins when an id occurs twice.
std::list<ResourceSet> g_sets;
std::map<int, QImage> g_bitmaps;  // decoded, and the ones registered at run time
// Marks the ids in g_bitmaps that were registered at run time; the presence of the key is what
// counts. UnregisterResourceSet() keeps these and drops the others.
std::map<int, bool> g_runtimeBitmaps;
// Decoded bitmaps of one deliverable's set, by load address and id.
std::map<std::pair<const void*, int>, QImage> g_moduleBitmaps;
// One value per thread, so a thread that changes it does not affect which pictures another one
// finds. Null means no preference.
thread_local HINSTANCE t_resourceHandle = nullptr;

// Bitmaps are opaque; icons keep their transparency.
QImage DecodeBitmap(const EmbeddedBitmap& bitmap) {
  QImage image;
  // The data must be PNG. On failure the caller gets a null image, and the message names the id.
  if (!image.loadFromData(bitmap.data, static_cast<int>(bitmap.size), "PNG")) {
    std::fprintf(stderr, "%s %d: not a PNG file\n", bitmap.icon ? "icon" : "bitmap", bitmap.id);
    return QImage();
  }
  return image.convertToFormat(bitmap.icon ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// The caller must hold g_mutex, since this fills the set.
void ParseSet(ResourceSet& set) {
  if (set.parsed) return;
  // Set before the work starts, so a script with an error is reported once and not parsed again at
  // each search.
  set.parsed = true;
  const IncludeResolver includes = [&set](const std::string& name) -> const char* {
    // Headers are looked up by exact name and within the same set, so two sets may have different
    // headers of one name.
    for (int i = 0; i < set.headerCount; ++i) {
      if (name == set.headers[i].name) return set.headers[i].text;
    }
    return nullptr;
  };
  for (int i = 0; i < set.scriptCount; ++i) {
    ResourceScript script;
    std::string error;
    if (!ParseResourceScript(set.scripts[i].text, &script, &error, includes)) {
      std::fprintf(stderr, "%s: %s\n", set.scripts[i].name, error.c_str());
      // A script that fails is left out as a whole, including dialogs read before the error; the
      // other scripts of the set still count.
      continue;
    }
    // Only the dialogs are taken over. The BITMAP and ICON lines of the script are not used here;
    // pictures come from the set's embedded table.
    for (DialogTemplate& t : script.dialogs) set.dialogs.push_back(std::move(t));
  }
}

}  // namespace

const DialogItemTemplate* DialogTemplate::FindItem(int controlId) const {
  // If several items share an id, the first is returned. The pointer goes into items and is valid
  // as long as that vector is not changed.
  for (const DialogItemTemplate& item : items) {
    if (item.id == controlId) return &item;
  }
  return nullptr;
}

bool ParseResourceScript(const char* text, ResourceScript* script, std::string* error,
                         const IncludeResolver& includes) {
  // The parser writes through the error pointer without testing it, so a caller that passes null
  // gets this throwaway string.
  std::string ignored;
  if (!error) error = &ignored;
  *script = ResourceScript();
  Parser parser(text, script, error, includes);
  // On failure the script may still hold statements read before the error, so callers should go by
  // the return value.
  return parser.Run() && parser.Finish();
}

void RegisterResourceSet(const char* setName, const EmbeddedScript* scripts, int scriptCount,
                         const EmbeddedBitmap* bitmaps, int bitmapCount,
                         const EmbeddedScript* headers, int headerCount) {
  // Nothing is parsed or decoded yet, so script errors appear at the first search. A name that is
  // already registered is accepted and gives a second set.
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  ResourceSet set;
  set.name = setName ? setName : "";
  set.scripts = scripts;
  set.scriptCount = scriptCount;
  set.bitmaps = bitmaps;
  set.bitmapCount = bitmapCount;
  set.headers = headers;
  set.headerCount = headerCount;
  // The address of the script array tells which program or module the set belongs to. With null
  // scripts this is null, and the set is then found only by searches over all sets.
  set.deliverable = DeliverableOf(scripts);
  g_sets.push_back(std::move(set));
}

void UnregisterResourceSet(const char* setName) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  const std::string name = setName ? setName : "";
  for (auto it = g_sets.begin(); it != g_sets.end();) {
    // Removes each set of that name. Template pointers handed out from those sets are invalid
    // afterwards.
    it = it->name == name ? g_sets.erase(it) : std::next(it);
  }
  // A decoded picture does not record which set it came from, so everything not registered at run
  // time is dropped and decoded again from the remaining sets when next asked for.
  for (auto it = g_bitmaps.begin(); it != g_bitmaps.end();) {
    it = g_runtimeBitmaps.count(it->first) ? std::next(it) : g_bitmaps.erase(it);
  }
  g_moduleBitmaps.clear();
}

HINSTANCE ResourceHandleOf(const void* addressInDeliverable) {
  // The load address serves as the handle, which is why LoadBitmapResource() can compare it
  // directly with a set's deliverable.
  return static_cast<HINSTANCE>(const_cast<void*>(DeliverableOf(addressInDeliverable)));
}

HINSTANCE SetResourceHandle(HINSTANCE instance) {
  // The previous handle is returned so that a caller can switch for a while and then put it back.
  const HINSTANCE previous = t_resourceHandle;
  t_resourceHandle = instance;
  return previous;
}

HINSTANCE GetResourceHandle() {
  return t_resourceHandle;
}

const DialogTemplate* FindDialogTemplate(int templateId) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  for (ResourceSet& set : g_sets) {
    // Sets are parsed as the search reaches them, so those after the first match stay unparsed.
    // The returned pointer lasts until its set is unregistered.
    ParseSet(set);
    for (const DialogTemplate& t : set.dialogs) {
      if (t.id == templateId) return &t;
    }
  }
  return nullptr;
}

const DialogTemplate* FindDialogTemplateFor(int templateId, const void* addressInDeliverable) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Looks first in the sets of the module holding the address, so modules may use the same dialog
  // id for different dialogs. An unknown address or an id the module lacks leads to the search
  // over all sets.
  if (const void* deliverable = DeliverableOf(addressInDeliverable)) {
    for (ResourceSet& set : g_sets) {
      if (set.deliverable != deliverable) continue;
      ParseSet(set);
      for (const DialogTemplate& t : set.dialogs) {
        if (t.id == templateId) return &t;
      }
    }
  }
  return FindDialogTemplate(templateId);
}

std::vector<int> DialogTemplateIds() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Ids come in order of registration and then of the scripts; an id defined twice appears twice.
  std::vector<int> ids;
  for (ResourceSet& set : g_sets) {
    ParseSet(set);
    for (const DialogTemplate& t : set.dialogs) ids.push_back(t.id);
  }
  return ids;
}

bool HasBitmapResource(int bitmapId) {
  // The picture is actually loaded, so an entry whose data cannot be decoded counts as absent. The
  // answer also depends on the calling thread's resource handle.
  return !internal::LoadBitmapResource(bitmapId).isNull();
}

bool HasIconResource(int iconId) {
  return !internal::LoadIconResource(iconId).isNull();
}

bool RegisterBitmap(int bitmapId, HBITMAP bitmap) {
  // A handle without an image behind it is refused, and the registry stays as it was.
  const QImage* image = internal::BitmapImage(bitmap);
  if (!image) return false;
  return internal::StoreBitmapResource(bitmapId, *image);
}

namespace internal {

QImage LoadBitmapResource(int id) {
  // The search goes from pictures registered at run time, to the set of this thread's resource
  // handle, to all sets in order of registration.
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // A picture a test registered stands for the id everywhere.
  if (g_runtimeBitmaps.count(id)) return g_bitmaps[id];
  // The set of the deliverable whose code runs, first.
  if (const void* preferred = t_resourceHandle) {
    const auto key = std::make_pair(preferred, id);
    auto cached = g_moduleBitmaps.find(key);
    // This may be a null image: a failed decode is cached below too, so for this module the id
    // stays empty and does not fall back to another set.
    if (cached != g_moduleBitmaps.end()) return cached->second;
    for (const ResourceSet& set : g_sets) {
      if (set.deliverable != preferred) continue;
      for (int i = 0; i < set.bitmapCount; ++i) {
        // Bitmaps and icons share one table and may have the same id, so the icon flag has to be
        // compared as well.
        if (set.bitmaps[i].id != id || set.bitmaps[i].icon) continue;
        QImage image = DecodeBitmap(set.bitmaps[i]);
        g_moduleBitmaps[key] = image;
        return image;
      }
    }
  }
  auto found = g_bitmaps.find(id);
  if (found != g_bitmaps.end()) return found->second;
  for (const ResourceSet& set : g_sets) {
    for (int i = 0; i < set.bitmapCount; ++i) {
      if (set.bitmaps[i].id != id || set.bitmaps[i].icon) continue;
      QImage image = DecodeBitmap(set.bitmaps[i]);
      // Unlike in the module cache, a failed decode is not stored here, so it is tried again on
      // the next call.
      if (!image.isNull()) g_bitmaps[id] = image;
      return image;
    }
  }
  return QImage();
}

QImage LoadIconResource(int id) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Icons are searched in order of registration, without regard to the thread's resource handle,
  // and are decoded anew at each call.
  for (const ResourceSet& set : g_sets) {
    for (int i = 0; i < set.bitmapCount; ++i) {
      if (set.bitmaps[i].id != id || !set.bitmaps[i].icon) continue;
      return DecodeBitmap(set.bitmaps[i]);
    }
  }
  return QImage();
}

bool StoreBitmapResource(int id, const QImage& image) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Replaces any picture stored under the id. Both maps change under one lock, since the mark in
  // g_runtimeBitmaps is what makes LoadBitmapResource() prefer this entry and
  // UnregisterResourceSet() keep it.
  g_bitmaps[id] = image.convertToFormat(QImage::Format_RGB32);
  g_runtimeBitmaps[id] = true;
  return true;
}

}  // namespace internal
}  // namespace platform::ui
