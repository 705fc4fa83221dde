#pragma once
// The program's own sources, for the tests that check what the sources ask for (the
// catalogue slots of the screens, the classes built on a base).
#include <string>
#include <vector>

namespace testsupport {

// The top of the source tree.
std::string SourceRoot();

// A source file of the program: its path from the top of the tree (with slashes) and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// Every .cpp and .h file of the program's folders (those LAYERS lists), read once.
const std::vector<SourceFile>& ProgramSources();

}  // namespace testsupport
