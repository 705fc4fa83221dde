#pragma once
// The folders of this build, fixed when it was configured. One generated source holds them
// (build_paths.cpp.in), not a macro on every test's command line, so that the compiler
// cache serves the tests of a checkout in any folder.
namespace testsupport {

const char* BinDir();           // the program folder: the program, its modules and resources
const char* FixturesDir();      // the test fixtures of the source tree
const char* TestModulesDir();   // the test-only modules
const char* TestProgramsDir();  // the test programs and the helper programs they start
const char* ScreensDir();       // where the screens the tests open are saved as PNG files

}  // namespace testsupport
