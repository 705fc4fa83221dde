// Device paths, the shared line reader, atomic replacement and file search.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

class DevicePaths : public testsupport::DeviceTest {};

TEST_F(DevicePaths, BackslashPathsStartAtTheDeviceRoot) {
  EXPECT_EQ(platform::NativePath("\\obra1\\obra1.prj"), Root() + "/obra1/obra1.prj");
  EXPECT_EQ(platform::NativePath("obra1/datos.pun"), Root() + "/obra1/datos.pun");
  EXPECT_EQ(platform::NativePath("\\"), Root());
}

TEST_F(DevicePaths, ProgramFolderAndStorageCardAreMounted) {
  EXPECT_EQ(platform::NativePath("\\Program Files\\OrvZQ\\EST.MSG"),
            platform::ProgramFolderNative() + "/EST.MSG");
  EXPECT_EQ(platform::NativePath("\\storage card\\obra"), Root() + "/Storage Card/obra");
  std::string card = Root() + "/tarjeta";
  std::filesystem::create_directories(card);
  platform::SetSetting("StorageCard", card);
  EXPECT_EQ(platform::NativePath("\\Storage Card\\obra\\a.pun"), card + "/obra/a.pun");
}

TEST_F(DevicePaths, NamesMatchWithoutCaseFolderByFolder) {
  WriteDeviceFile("\\Obra1\\Datos\\Puntos.PUN", "P1 1.000 2.000 3.000\n");
  EXPECT_EQ(platform::NativePath("\\OBRA1\\datos\\puntos.pun"), Root() + "/Obra1/Datos/Puntos.PUN");
  EXPECT_TRUE(platform::FileExists("\\obra1\\DATOS\\puntos.pun"));
  EXPECT_TRUE(platform::FolderExists("\\obra1\\datos"));
  EXPECT_FALSE(platform::FileExists("\\obra1\\datos"));
  // A name that does not exist keeps its spelling, so it can be created.
  EXPECT_EQ(platform::NativePath("\\obra1\\Nuevo.txt"), Root() + "/Obra1/Nuevo.txt");
}

// "." and ".." resolve inside the device path, the storage card's ".." leading to the device
// root; a path that would lead above the root names nothing, and no operation on it reaches
// the file system: the folder above the device root keeps no file of the test's.
TEST_F(DevicePaths, DotsResolveInsideTheDeviceAndNeverAboveItsRoot) {
  const struct {
    const char* ruta;
    std::string nativa;  // empty: refused
  } casos[] = {
      {"\\obra\\.\\a.pun", Root() + "/obra/a.pun"},
      {"\\obra\\..\\b\\a.pun", Root() + "/b/a.pun"},
      {"obra/sub/../../a.pun", Root() + "/a.pun"},
      {"\\Storage Card\\..\\a.pun", Root() + "/a.pun"},
      {"\\Storage Card\\obra\\..\\a.pun", Root() + "/Storage Card/a.pun"},
      {"\\obra\\..", Root()},
      {"\\..\\a.pun", ""},
      {"..\\a.pun", ""},
      {"\\obra\\..\\..\\a.pun", ""},
      {"\\Storage Card\\..\\..\\a.pun", ""},
      {"\\Program Files\\OrvZQ\\..\\..\\..\\a.pun", ""},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(platform::NativePath(caso.ruta), caso.nativa) << caso.ruta;
    EXPECT_EQ(platform::IsInsideDeviceRoot(caso.ruta), !caso.nativa.empty()) << caso.ruta;
  }

  const std::filesystem::path raiz(Root());
  const std::string nombre = raiz.filename().string() + "-fuera";
  const std::string fuera = "\\..\\" + nombre;
  EXPECT_EQ(platform::OpenFile((fuera + ".a").c_str(), "w"), nullptr);
  EXPECT_EQ(platform::AppendToFile((fuera + ".b").c_str(), "P1 1 2 3\n", true), 0);
  EXPECT_EQ(platform::ReplaceFileContents((fuera + ".c").c_str(), "x"), 0);
  EXPECT_FALSE(CreateDirectory((fuera + ".d").c_str()));
  EXPECT_FALSE(platform::FileExists((fuera + ".a").c_str()));
  std::vector<std::filesystem::path> escritos;
  for (const auto& entrada : std::filesystem::directory_iterator(raiz.parent_path()))
    if (entrada.path().filename().string().rfind(nombre, 0) == 0)
      escritos.push_back(entrada.path());
  EXPECT_TRUE(escritos.empty()) << escritos.front();
  for (const auto& escrito : escritos) std::filesystem::remove_all(escrito);
}

TEST_F(DevicePaths, OpenFileRefusesFoldersAndEmptyPaths) {
  WriteDeviceFile("\\obra\\a.txt", "x");
  EXPECT_EQ(platform::OpenFile("\\obra", "r"), nullptr);
  EXPECT_EQ(platform::OpenFile("", "r"), nullptr);
  FILE* f = platform::OpenFile("\\OBRA\\A.TXT", "rt");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

struct LineCase {
  const char* contents;
  std::vector<std::string> lines;  // as fgets would deliver them with a 256-byte buffer
};

class LineReaderCases : public testsupport::DeviceTest,
                        public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineReaderCases, DeliversLinesLikeTheHandheld) {
  WriteDeviceFile("\\t.txt", GetParam().contents);
  FILE* f = platform::OpenFile("\\t.txt", "r");
  ASSERT_NE(f, nullptr);
  platform::LineReader reader(f);
  std::vector<std::string> lines;
  char buffer[256];
  while (reader.ReadLine(buffer, sizeof buffer)) lines.push_back(buffer);
  std::fclose(f);
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineReaderCases,
    ::testing::Values(LineCase{"a\r\nb\r\n", {"a\n", "b\n"}},
                      LineCase{"a\nb", {"a\n", "b"}},             // unterminated last line
                      // A lone CR ends a line too (a file saved by an old desktop editor).
                      LineCase{"a\r\r\nb\rc\n", {"a\n", "\n", "b\n", "c\n"}},
                      // A byte-order mark before the first line is passed over.
                      LineCase{"\xEF\xBB\xBF" "a\nb", {"a\n", "b"}},
                      LineCase{"\xEF\xBB" "a\n", {"\xEF\xBB" "a\n"}},  // not a whole mark
                      LineCase{"", {}},
                      LineCase{"\r\n\r\n", {"\n", "\n"}},
                      LineCase{"x", {"x"}}));

TEST_F(DevicePaths, LongLinesComeInPiecesOfTheBufferSize) {
  std::string line(300, 'x');
  WriteDeviceFile("\\largo.txt", line + "\r\nfin");
  FILE* f = platform::OpenFile("\\largo.txt", "r");
  platform::LineReader reader(f);
  char buffer[256];
  ASSERT_TRUE(reader.ReadLine(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
  ASSERT_TRUE(reader.ReadLine(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), std::string(45, 'x') + "\n");
  std::string whole;
  bool ended = true;
  ASSERT_TRUE(reader.ReadLine(&whole, &ended));
  EXPECT_EQ(whole, "fin");
  EXPECT_FALSE(ended);
  EXPECT_FALSE(reader.ReadLine(&whole, &ended));
  std::fclose(f);
}

TEST_F(DevicePaths, AtomicReplaceCommitsWholeOrLeavesTheOriginal) {
  WriteDeviceFile("\\obra\\puntos.pun", "original\n");
  {
    platform::AtomicFile file;
    FILE* out = file.Open("\\obra\\puntos.pun");
    ASSERT_NE(out, nullptr);
    std::fputs("a medias", out);
    // Dropped before Commit: as if the program died before the rename.
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), "original\n");
  EXPECT_EQ(platform::FindFiles("\\obra\\*").size(), 1u) << "no temporary file left behind";

  EXPECT_EQ(platform::ReplaceFileContents("\\obra\\puntos.pun", "nuevo\n"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), "nuevo\n");
  // A folder that does not exist cannot take the file: 0, nothing written.
  EXPECT_EQ(platform::ReplaceFileContents("\\no\\existe.txt", "x"), 0);
}

// An append cut at every byte of what it adds, on a file whose last line has no line end
// and on a file the append creates: afterwards the file is exactly as it was or holds the
// whole append, never part of it; and the next append is sound.
TEST_F(DevicePaths, AnAppendIsWholeOrLeavesTheFileAsItWas) {
  struct Caso {
    const char* nombre;
    bool existe;
    std::string antes;
    std::string completo;
  } casos[] = {
      {"sin fin", true, "S A 1.500 0.0000", "S A 1.500 0.0000\nP 7 1.0000 100.0000 5.000 1.600 C\n"},
      {"nuevo", false, "", "P 7 1.0000 100.0000 5.000 1.600 C\n"},
  };
  const std::string linea = "P 7 1.0000 100.0000 5.000 1.600 C\n";
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto preparar = [&] {
      DeleteFile("\\l.lea");
      if (caso.existe) WriteDeviceFile("\\l.lea", caso.antes);
    };
    auto comoAntes = [&] {
      if (caso.existe) return ReadDeviceFile("\\l.lea") == caso.antes;
      return !platform::FileExists("\\l.lea");
    };
    const size_t agregado = caso.completo.size() - caso.antes.size();
    for (size_t corte = 0; corte <= agregado; ++corte) {
      SCOPED_TRACE(corte);
      preparar();
      testsupport::FaultyFiles fallos;
      fallos.FailWritesAfter(corte);
      const int resultado = platform::AppendToFile("\\l.lea", linea, true);
      if (corte < agregado) {
        EXPECT_EQ(resultado, 0);
        EXPECT_TRUE(comoAntes());
        fallos.Reset();
        EXPECT_EQ(platform::AppendToFile("\\l.lea", linea, true), 1) << "the next append";
      } else {
        EXPECT_EQ(resultado, 1);
      }
      EXPECT_EQ(ReadDeviceFile("\\l.lea"), caso.completo);
    }
    // A sync that fails: not stored, the file as it was.
    preparar();
    {
      testsupport::FaultyFiles fallos;
      fallos.FailSyncs();
      EXPECT_EQ(platform::AppendToFile("\\l.lea", linea, true), 0);
      EXPECT_TRUE(comoAntes());
      fallos.Reset();
      EXPECT_EQ(platform::AppendToFile("\\l.lea", linea, true), 1);
      // The file, and for a new file its folder, are synced before success.
      EXPECT_EQ(fallos.Syncs(), caso.existe ? 1 : 2);
    }
    EXPECT_EQ(ReadDeviceFile("\\l.lea"), caso.completo);
  }
  // Bytes as they are, without a line end first: a binary record.
  WriteDeviceFile("\\c.bin", std::string("ab", 2));
  EXPECT_EQ(platform::AppendToFile("\\c.bin", std::string("\0x", 2), false), 1);
  EXPECT_EQ(ReadDeviceFile("\\c.bin"), std::string("ab\0x", 4));
  EXPECT_EQ(platform::AppendToFile("\\no\\existe.lea", linea, true), 0);
  EXPECT_EQ(platform::AppendToFile("\\", linea, true), 0) << "a folder";
}

// Replacing a file: a write cut at any byte, a failing sync or a failing rename leaves the
// original byte for byte and no temporary; success syncs the file and then its folder.
TEST_F(DevicePaths, AtomicReplaceFailsWholeAtEveryStep) {
  const std::string original = "original\n";
  const std::string nuevo(600, 'n');
  WriteDeviceFile("\\obra\\puntos.pun", original);
  auto sinTemporales = [] { return platform::FindFiles("\\obra\\*").size() == 1u; };
  for (size_t corte : {size_t{0}, size_t{1}, size_t{599}}) {
    SCOPED_TRACE(corte);
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(corte);
    EXPECT_EQ(platform::ReplaceFileContents("\\obra\\puntos.pun", nuevo), 0);
    EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), original);
    EXPECT_TRUE(sinTemporales());
  }
  {
    testsupport::FaultyFiles fallos;
    fallos.FailSyncs();
    EXPECT_EQ(platform::ReplaceFileContents("\\obra\\puntos.pun", nuevo), 0);
    EXPECT_EQ(fallos.Renames(), 0) << "nothing is renamed before the data are synced";
    fallos.Reset();
    fallos.FailRenames();
    EXPECT_EQ(platform::ReplaceFileContents("\\obra\\puntos.pun", nuevo), 0);
    EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), original);
    EXPECT_TRUE(sinTemporales());
    fallos.Reset();
    EXPECT_EQ(platform::ReplaceFileContents("\\obra\\puntos.pun", nuevo), 1);
    EXPECT_EQ(fallos.Syncs(), 2) << "the file, then its folder after the rename";
    EXPECT_EQ(fallos.Renames(), 1);
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\puntos.pun"), nuevo);
}

// A program killed between writing the temporary and its rename leaves it behind; the
// next replacement of that file removes it, and nothing else.
TEST_F(DevicePaths, StaleTemporariesGoWithTheNextReplace) {
  WriteDeviceFile("\\obra\\p.pun", "a\n");
  for (const char* nombre : {"p.pun.tmp-Ab3dE9", "p.pun.tmp-000000", "p.pun.tmp-abc", "p.pun.tmp-abcdefg",
                             "q.pun.tmp-Ab3dE9", "p.pun.bak"})
    WriteDeviceFile(std::string("\\obra\\") + nombre, "resto");
  ASSERT_EQ(platform::ReplaceFileContents("\\obra\\p.pun", "b\n"), 1);
  std::vector<std::string> quedan;
  for (const auto& f : platform::FindFiles("\\obra\\*")) quedan.push_back(f.name);
  EXPECT_EQ(quedan, (std::vector<std::string>{"p.pun", "p.pun.bak", "p.pun.tmp-abc",
                                              "p.pun.tmp-abcdefg", "q.pun.tmp-Ab3dE9"}));
}

TEST_F(DevicePaths, AtomicReplaceKeepsTheOriginalPermissions) {
  WriteDeviceFile("\\p.txt", "x");
  ::chmod(platform::NativePath("\\p.txt").c_str(), 0600);
  ASSERT_EQ(platform::ReplaceFileContents("\\p.txt", "y"), 1);
  struct stat info;
  ASSERT_EQ(::stat(platform::NativePath("\\p.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DevicePaths, FindFilesMatchesWildcardsWithoutCase) {
  WriteDeviceFile("\\obra\\a.PUN", "");
  WriteDeviceFile("\\obra\\b.pun", "");
  WriteDeviceFile("\\obra\\b.pun.bak", "");
  WriteDeviceFile("\\obra\\c1.bse", "");
  WriteDeviceFile("\\obra\\sub\\d.pun", "");
  auto names = [](const std::vector<platform::FoundFile>& found) {
    std::vector<std::string> result;
    for (const auto& f : found) result.push_back(f.name + (f.folder ? "/" : ""));
    return result;
  };
  EXPECT_EQ(names(platform::FindFiles("\\OBRA\\*.pun")), (std::vector<std::string>{"a.PUN", "b.pun"}));
  EXPECT_EQ(names(platform::FindFiles("\\obra\\c?.*")), (std::vector<std::string>{"c1.bse"}));
  EXPECT_EQ(names(platform::FindFiles("\\obra\\*")),
            (std::vector<std::string>{"a.PUN", "b.pun", "b.pun.bak", "c1.bse", "sub/"}));
  EXPECT_TRUE(platform::FindFiles("\\nada\\*").empty());
}

TEST_F(DevicePaths, FolderAndFileOperations) {
  EXPECT_TRUE(CreateDirectory("\\obra"));
  EXPECT_FALSE(CreateDirectory("\\obra"));
  WriteDeviceFile("\\obra\\a.txt", "uno");
  WriteDeviceFile("\\obra\\b.txt", "dos");
  EXPECT_FALSE(MoveFile("\\obra\\a.txt", "\\obra\\B.TXT")) << "a move never replaces a file";
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.txt"), "dos");
  EXPECT_TRUE(MoveFile("\\obra\\a.txt", "\\obra\\c.txt"));
  EXPECT_FALSE(platform::FileExists("\\obra\\a.txt"));
  EXPECT_TRUE(CopyFile("\\obra\\c.txt", "\\obra\\d.txt", TRUE));
  EXPECT_FALSE(CopyFile("\\obra\\c.txt", "\\obra\\d.txt", TRUE));
  EXPECT_EQ(ReadDeviceFile("\\obra\\d.txt"), "uno");
  EXPECT_FALSE(RemoveDirectory("\\obra")) << "not empty";
  EXPECT_TRUE(DeleteFile("\\obra\\b.txt"));
  EXPECT_TRUE(DeleteFile("\\obra\\c.txt"));
  EXPECT_TRUE(DeleteFile("\\obra\\D.TXT"));
  EXPECT_FALSE(DeleteFile("\\obra\\d.txt"));
  EXPECT_TRUE(RemoveDirectory("\\obra"));
  std::uint64_t free = 0;
  EXPECT_TRUE(platform::GetFreeSpace("\\", &free));
  EXPECT_GT(free, 0u);
}

TEST_F(DevicePaths, SettingsFileGivesDefaultsAndEntries) {
  // A program folder of its own with a plataforma.ini.
  std::string folder = Root() + "/programa";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/plataforma.ini") << "; ajustes\r\n[Plataforma]\r\nDeviceRoot = " << Root()
                                            << "/dispositivo\r\nCOM1=/dev/ttyUSB0\r\n";
  platform::SetProgramFolderNative(folder);
  platform::ReloadSettings();
  EXPECT_EQ(platform::DeviceRootNative(), Root() + "/dispositivo");
  EXPECT_TRUE(std::filesystem::is_directory(Root() + "/dispositivo")) << "created on first use";
  EXPECT_EQ(platform::StorageCardNative(), Root() + "/dispositivo/Storage Card");
  EXPECT_EQ(platform::GetSetting("com1", ""), "/dev/ttyUSB0");
  EXPECT_EQ(platform::GetSetting("COM2", "/dev/ttyS1"), "/dev/ttyS1");
  // Without the file every entry has its default.
  std::filesystem::remove(folder + "/plataforma.ini");
  platform::ReloadSettings();
  EXPECT_EQ(platform::GetSetting("DeviceRoot", "defecto"), "defecto");
}

}  // namespace
