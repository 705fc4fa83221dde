#include "tests/support/program_sources.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/build_paths.h"

namespace testsupport {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::string SourceRoot() {
  return std::string(FixturesDir()) + "/../..";
}

const std::vector<SourceFile>& ProgramSources() {
  static const std::vector<SourceFile> sources = [] {
    std::vector<SourceFile> files;
    // LAYERS: a folder's name at the start of each line that is not a comment.
    std::istringstream layers(ReadWhole(SourceRoot() + "/LAYERS"));
    std::string line;
    while (std::getline(layers, line)) {
      if (line.empty() || line[0] == '#' || std::isspace(static_cast<unsigned char>(line[0])))
        continue;
      const std::string folder = line.substr(0, line.find(' '));
      for (const auto& entry :
           std::filesystem::recursive_directory_iterator(SourceRoot() + "/" + folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        files.push_back({std::filesystem::relative(entry.path(), SourceRoot()).generic_string(),
                         ReadWhole(entry.path())});
      }
    }
    return files;
  }();
  return sources;
}

}  // namespace testsupport
