#include "platform/base/modules.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/errors.h"
#include "platform/base/settings.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

namespace fs = std::filesystem;

// A program folder of its own holding a copy of the test module PruebaDriver.so (built
// into the test modules folder).
class Modules : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "orvzq-modules-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::copy_file(fs::path(testsupport::TestModulesDir()) / "PruebaDriver.so",
                  folder_ / "PruebaDriver.so");
    platform::SetProgramFolderNative(folder_.string());
  }
  void TearDown() override {
    platform::SetProgramFolderNative(testsupport::BinDir());
    std::error_code error;
    fs::remove_all(folder_, error);
    DeviceTest::TearDown();
  }
  fs::path folder_;
};

using FuncionEntero = std::int32_t (*)(std::int32_t);

TEST_F(Modules, APlainNameInTheProgramFolderLoadsWithoutCaseAndDllMeansSo) {
  for (const char* name :
       {"PruebaDriver.so", "PruebaDriver.dll", "pruebadriver.DLL", "PRUEBADRIVER.SO"}) {
    HMODULE module = LoadLibrary(name);
    ASSERT_NE(module, nullptr) << name;
    auto entry = reinterpret_cast<FuncionEntero>(GetProcAddress(module, "ConexionBluetooth"));
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry(1), 1);
    EXPECT_TRUE(FreeLibrary(module)) << name;
  }
}

TEST_F(Modules, NamesWithAFolderPartOrOutsideTheProgramFolderAreNotLoaded) {
  std::string elsewhere = (fs::path(Root()) / "Otro.so").string();
  fs::copy_file(folder_ / "PruebaDriver.so", elsewhere);
  fs::create_directories(folder_ / "sub");
  fs::copy_file(folder_ / "PruebaDriver.so", folder_ / "sub" / "Sub.so");
  struct Case {
    std::string name;
    DWORD error;
  } cases[] = {
      {"", ERROR_INVALID_NAME},
      {"./PruebaDriver.so", ERROR_INVALID_NAME},
      {"sub/Sub.so", ERROR_INVALID_NAME},
      {"sub\\Sub.dll", ERROR_INVALID_NAME},
      {"..\\PruebaDriver.dll", ERROR_INVALID_NAME},
      {(folder_ / "PruebaDriver.so").string(), ERROR_INVALID_NAME},
      {elsewhere, ERROR_INVALID_NAME},
      {"Otro.so", ERROR_MOD_NOT_FOUND},  // it lies in another folder
      {"Sub.so", ERROR_MOD_NOT_FOUND},
      {"Falta.dll", ERROR_MOD_NOT_FOUND},
      {"PruebaDriver", ERROR_MOD_NOT_FOUND},
      {"sub", ERROR_MOD_NOT_FOUND},  // a folder is no module
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibrary(c.name.c_str()), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST_F(Modules, AFileThatIsNoModuleFailsToLoad) {
  std::ofstream(folder_ / "Roto.so") << "not a shared object";
  EXPECT_EQ(LoadLibrary("Roto.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST_F(Modules, OnlyTheModulesOwnPlainNamesAreFound) {
  HMODULE module = LoadLibrary("PruebaDriver.dll");
  ASSERT_NE(module, nullptr);
  for (const char* name : {"AbreCom", "CierraCom", "LecturaAngular", "ConexionBluetooth"})
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  // Exported only under a decorated name, absent, in another case, or exported by a
  // library the module uses: none counts as the module's entry.
  for (const char* name : {"SoloDecorada", "LeerRespuesta", "Posicionar", "abrecom", "ABRECOM",
                           "strlen", "malloc", "dlopen", ""}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
  }
  EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetProcAddress(nullptr, "AbreCom"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(Modules, AModuleLoadedTwiceStaysUntilBothLoadsAreFreed) {
  HMODULE first = LoadLibrary("PruebaDriver.dll");
  HMODULE second = LoadLibrary("pruebadriver.so");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  ASSERT_TRUE(FreeLibrary(first));
  auto entry = reinterpret_cast<FuncionEntero>(GetProcAddress(second, "ConexionBluetooth"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(0), 1);
  EXPECT_TRUE(FreeLibrary(second));
}

}  // namespace
