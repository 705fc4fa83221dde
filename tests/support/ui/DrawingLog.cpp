#include "tests/support/ui/DrawingLog.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/build_paths.h"

namespace testsupport {

bool LineMatches(const std::string& line, const std::string& pattern) {
  // Glob matching with "*" only, by the usual backtracking over the last star.
  size_t l = 0, p = 0, star = std::string::npos, mark = 0;
  while (l < line.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = l;
    } else if (p < pattern.size() && pattern[p] == line[l]) {
      ++p;
      ++l;
    } else if (star != std::string::npos) {
      p = star + 1;
      l = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

::testing::AssertionResult LinesMatch(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& expected) {
  size_t first = std::string::npos;
  const size_t n = std::max(lines.size(), expected.size());
  for (size_t i = 0; i < n && first == std::string::npos; ++i) {
    if (i >= lines.size() || i >= expected.size() || !LineMatches(lines[i], expected[i])) first = i;
  }
  if (first == std::string::npos) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "drawing differs at line " << first + 1 << " (" << lines.size() << " logged, "
      << expected.size() << " expected)\n-- logged:\n";
  for (size_t i = 0; i < lines.size(); ++i) out << (i == first ? "> " : "  ") << lines[i] << "\n";
  out << "-- expected:\n";
  for (size_t i = 0; i < expected.size(); ++i)
    out << (i == first ? "> " : "  ") << expected[i] << "\n";
  return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult DrawingMatches(const platform::ui::DrawingRecorder& recorder,
                                          const std::vector<std::string>& expected,
                                          const std::string& pngName) {
  const std::string path = SaveDrawing(recorder, pngName);
  ::testing::AssertionResult result = LinesMatch(recorder.Calls(), expected);
  if (path.empty()) {
    return ::testing::AssertionFailure() << "could not save the picture " << pngName << "\n"
                                         << result.message();
  }
  return result;
}

std::vector<std::string> CallsStartingWith(const platform::ui::DrawingRecorder& recorder,
                                           const std::string& prefix) {
  std::vector<std::string> selected;
  for (const std::string& line : recorder.Calls()) {
    if (line.compare(0, prefix.size(), prefix) == 0) selected.push_back(line);
  }
  return selected;
}

std::string SaveDrawing(const platform::ui::DrawingRecorder& recorder, const std::string& name) {
  const std::string path = ScreensFolder() + "/" + name + ".png";
  return recorder.SavePng(path) ? path : std::string();
}

std::string ScreensFolder() {
  std::error_code error;
  std::filesystem::create_directories(testsupport::ScreensDir(), error);
  return testsupport::ScreensDir();
}

}  // namespace testsupport
