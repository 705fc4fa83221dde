// The plug-in bindings on the real plug-in libraries: each binding loads its library from
// the formats folder, its wrappers reach the right entries with the paths in order, a
// missing library or entry gives 0, and the library is freed with the binding.
#include "tools/tablas/PluginsDll.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/Rutas.h"
#include "tests/support/build_paths.h"
#include "tests/tools/tablas/PruebaTablas.h"

namespace {

using namespace pruebas_tablas;
using V = std::vector<std::string>;

class PluginsDll : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    // The program folder doubles as the formats folder, so the links made below are where the
    // bindings look. This must follow the base SetUp, which fills g_CarpetaPrograma, and it also
    // undoes the overlong folder that one of the tests leaves in this global.
    std::strcpy(g_CarpetaFormatos, g_CarpetaPrograma);
    // LandXML is left out of the list on purpose: MissingLibraryOrEntryGivesZero needs a binding
    // whose library is not there.
    for (const char* modulo : {"Mapex", "Clip", "Inroads", "Perfex", "Txt"}) Enlazar(modulo, modulo);
  }
  // The plug-in built as `real` found in the program folder as `como`.
  void Enlazar(const char* real, const char* como) {
    const auto destino = std::filesystem::path(ProgramFolder()) / (std::string(como) + ".so");
    // create_symlink throws if the name already exists, so an old link goes first. remove takes
    // away the link itself, not the built library it points to, and does nothing harmful when
    // there is no link.
    std::filesystem::remove(destino);
    std::filesystem::create_symlink(std::string(testsupport::BinDir()) + "/" + real + ".so",
                                    destino);
  }
  static std::string Fichero(const std::string& nombre) {
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/plugins/" + nombre,
                    std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    // A fixture that cannot be opened reads as an empty string. Without this check an empty source
    // and an empty expected text could agree and hide the missing file.
    EXPECT_FALSE(s.str().empty()) << nombre;
    return s.str();
  }
  bool Residente(const char* modulo) {
    const std::string ruta = ProgramFolder() + "/" + modulo;
    // With RTLD_NOLOAD dlopen loads nothing: it gives a handle if the library is already in the
    // process and null otherwise. A handle obtained this way still adds a reference, so it must be
    // closed or the probe itself would keep the library resident.
    void* h = dlopen(ruta.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
  }
};

TEST_F(PluginsDll, EachWrapperRunsItsOwnEntry) {
  using Llamada = std::function<int(const char*, const char*)>;
  struct Caso {
    const char* fuente;     // fixture read
    const char* esperado;   // fixture the entry writes
    // The lambdas build their binding as a temporary, which lasts until the wrapper has returned.
    // Each case therefore loads its library afresh and frees it before the output is read.
    Llamada llamada;
  } casos[] = {
      {"perfex/eje_arco.ali", "perfex/eje_arco.esperado",
       [](const char* o, const char* d) { return CPerfexDll().ImportarEjeDePerfexAli(o, d); }},
      {"perfex/rasante_campos.lsr", "perfex/rasante_campos.esperado",
       [](const char* o, const char* d) { return CPerfexDll().ImportarRasDePerfexLsr(o, d); }},
      {"clip/eje.plt", "clip/eje.esperado",
       [](const char* o, const char* d) { return CClipDll().ImportarEjeDeClipPLT(o, d); }},
      {"clip/rasante.alz", "clip/rasante.esperado",
       [](const char* o, const char* d) { return CClipDll().ImportarRasDeClipALZ(o, d); }},
      {"clip/secciones.trv", "clip/secciones.esperado",
       [](const char* o, const char* d) { return CClipDll().ImportarTraDeClipTRV(o, d); }},
      {"clip/listado.prn", "clip/listado_plataforma.esperado",
       [](const char* o, const char* d) { return CClipDll().ImportarTraDeClipPRNPlataforma(o, d); }},
      {"clip/listado.prn", "clip/listado_subrasante.esperado",
       [](const char* o, const char* d) { return CClipDll().ImportarTraDeClipPRNSubrasante(o, d); }},
      {"inroads/eje_gon.txt", "inroads/eje_gon.esperado",
       [](const char* o, const char* d) { return CInroadsDll().ImportarEjeDeInroads(o, d); }},
      {"inroads/rasante_parabolas.txt", "inroads/rasante_parabolas.esperado",
       [](const char* o, const char* d) { return CInroadsDll().ImportarRasDeInroads(o, d); }},
      {"inroads/secciones.txt", "inroads/secciones.esperado",
       [](const char* o, const char* d) { return CInroadsDll().ImportarTraDeInroads(o, d); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fuente);
    // The cases share the same two device paths whatever the format, so swapped arguments or a
    // wrong entry show up as a wrong result or text, not as a difference in file names.
    WriteDeviceFile("\\obra\\origen.txt", Fichero(c.fuente));
    // Takes away the previous case's output, so a wrapper that returns 1 without writing cannot
    // pass on an old file. On the first case there is nothing to remove and the result is ignored.
    std::remove((Root() + "/obra/destino.txt").c_str());
    EXPECT_EQ(c.llamada("\\obra\\origen.txt", "\\obra\\destino.txt"), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\destino.txt"), Fichero(c.esperado));
    EXPECT_EQ(Cajas(), V{});
  }
}

TEST_F(PluginsDll, TextExportsAndTheTextImport) {
  const char* punto = "P1 10 20 30 ARB\n";
  struct Caso {
    int (CTxtDll::*exportar)(const char*, const char*);
    // The exports rewrite 10 as 10.000, with three decimals. The space and tab forms end the line
    // with one more separator after ARB; the comma form does not.
    const char* linea;
  } casos[] = {{&CTxtDll::ExportaPuntosConComas, "P1,10.000,20.000,30.000,ARB\n"},
               {&CTxtDll::ExportaPuntosConEspacios, "P1 10.000 20.000 30.000 ARB \n"},
               {&CTxtDll::ExportaPuntosConTabulador, "P1\t10.000\t20.000\t30.000\tARB\t\n"}};
  for (const Caso& c : casos) {
    WriteDeviceFile("\\obra\\p.pun", punto);
    std::remove((Root() + "/obra/s.txt").c_str());
    CTxtDll txt;
    // The parentheses are needed because a call binds tighter than .*, so the member must be
    // selected before it is called.
    EXPECT_EQ((txt.*c.exportar)("\\obra\\p.pun", "\\obra\\s.txt"), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\s.txt"), c.linea);
  }
  WriteDeviceFile("\\obra\\lista.txt", punto);
  EXPECT_EQ(CTxtDll().ImportarPuntos("\\obra\\lista.txt", "\\obra\\lista.pun"), 1);
  // The import keeps the line as it came: 10 stays 10 and does not become 10.000 as in the
  // exports.
  EXPECT_EQ(ReadDeviceFile("\\obra\\lista.pun"), punto);
}

TEST_F(PluginsDll, MissingLibraryOrEntryGivesZero) {
  WriteDeviceFile("\\obra\\origen.ali", Fichero("perfex/eje_arco.ali"));
  // No LandXML library among the plug-ins: the box, then every wrapper gives 0.
  {
    // The constructor tries the load and shows the box. The two wrapper calls add none, which is
    // why a single message is expected after the block.
    CLandXMLDll landxml;
    EXPECT_FALSE(landxml.EstaCargada());
    EXPECT_EQ(landxml.ImportarEjeDeLandXML("\\obra\\origen.ali", "\\obra\\eje.eje"), 0);
    EXPECT_EQ(landxml.ImportarSupDeLandXML("\\obra\\origen.ali", "\\obra\\eje.eje"), 0);
  }
  EXPECT_EQ(Cajas(), V{Mensaje(0, 8, 94)});
  // A Clip library that is really Perfex: its own entry is found, Clip's are not.
  Enlazar("Perfex", "Clip");
  {
    CClipDll clip;
    // The file named Clip loads well, so the binding counts as loaded and no box appears. The
    // failure comes later, when the entry's name is looked up, and the wrappers turn it into 0
    // without creating the output.
    EXPECT_TRUE(clip.EstaCargada());
    EXPECT_EQ(clip.ImportarEjeDeClipPLT("\\obra\\origen.ali", "\\obra\\eje.eje"), 0);
    EXPECT_EQ(clip.ImportarPerDeClip("\\obra\\origen.ali", "\\obra\\eje.eje"), 0);
    EXPECT_FALSE(std::filesystem::exists(Root() + "/obra/eje.eje"));
  }
  EXPECT_EQ(Cajas(), V{});
  // A formats folder that would not leave room for the file name loads nothing.
  std::string largo(250, 'c');
  // The folder comes to 252 characters, 250 letters and two backslashes, before any file name is
  // added. snprintf keeps the write within TAM_RUTA.
  std::snprintf(g_CarpetaFormatos, TAM_RUTA, "\\%s\\", largo.c_str());
  EXPECT_FALSE(CPerfexDll().EstaCargada());
  EXPECT_EQ(Cajas(), V{Mensaje(0, 8, 94)});
}

TEST_F(PluginsDll, TheLibraryLivesAsLongAsTheBinding) {
  {
    // The inner block matters: its closing brace runs the destructor, and the check after it must
    // find the library gone.
    CInroadsDll inroads;
    EXPECT_TRUE(Residente("Inroads.so"));
  }
  EXPECT_FALSE(Residente("Inroads.so"));
}

}  // namespace
