// The fixture of the drawing-job tests: the project of tests/fixtures/dibujo/obra copied
// to the device as \obra\ (its surface written from its text form), the program's
// catalogues and a default configuration; a map view without a window to draw into, and
// helpers that read the layers and entities back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "cartography/TextoMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/ui/automation.h"
#include "roadmodel/Superficie.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/device_fixture.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebadibujo {

constexpr const char* kPrj = "\\obra\\obra.prj";

// One line of tests/fixtures/dibujo/dibujo_ref.txt: its key and numbers.
struct LineaReferencia {
  std::string clave;
  std::vector<double> valores;
};

inline std::vector<LineaReferencia> LeerReferencia() {
  std::vector<LineaReferencia> lineas;
  std::istringstream entrada(testsupport::ReadFixture("dibujo/dibujo_ref.txt"));
  std::string linea;
  while (std::getline(entrada, linea)) {
    std::istringstream campos(linea);
    LineaReferencia r;
    campos >> r.clave;
    for (double v; campos >> v;) r.valores.push_back(v);
    if (!r.clave.empty()) lineas.push_back(r);
  }
  return lineas;
}

inline std::vector<std::vector<double>> Referencias(const std::string& clave) {
  std::vector<std::vector<double>> valores;
  for (const LineaReferencia& r : LeerReferencia())
    if (r.clave == clave) valores.push_back(r.valores);
  return valores;
}

inline CVectorBloques<int> Lista(std::initializer_list<int> codigos) {
  CVectorBloques<int> lista(128);
  for (int c : codigos) lista.Anadir(c);
  return lista;
}

class DibujoTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    pruebas_teclado::PrepararCatalogos();
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMsl, "\\msl\\");
    CreateDirectory("\\prog");
    CreateDirectory("\\msl");
    platform::SetRegistryFile("\\registro.ini");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\msl\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    CopiarObra();
    std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", kPrj);
    g_NombreEstacion[0] = '\0';
    g_FicheroTransversalActual[0] = '\0';
  }
  void TearDown() override {
    g_RutaProyecto[0] = '\0';
    g_NombreEstacion[0] = '\0';
    g_FicheroTransversalActual[0] = '\0';
    platform::SetRegistryFile(nullptr);
    ScreenTest::TearDown();
  }

  // The fixture project on the device, as committed (what a test changed is undone).
  void CopiarObra() {
    for (const char* f : {"obra.prj", "obra.pun", "obra.bse", "obra.bdc", "obra.smb", "obra.eje",
                          "secciones.tra", "perfil.lon", "obra.per", "obra.ras", "superficie.txt"})
      WriteDeviceFile(std::string("\\obra\\") + f,
                      testsupport::ReadFixture(std::string("dibujo/obra/") + f));
    CSuperficie superficie;
    ASSERT_EQ(superficie.ImportarTexto("\\obra\\superficie.txt"), 1);
    ASSERT_GT(superficie.Grabar("\\obra\\obra.sup"), 0);
  }

  // Draws the items into the view on this thread, without a window; the job stays for
  // its results.
  CDlgProgresoDibujo& Dibujar(std::initializer_list<int> codigos) {
    trabajo = std::make_unique<CDlgProgresoDibujo>();
    trabajo->Preparar(&vista, Lista(codigos), "");
    trabajo->DibujarProyecto();
    return *trabajo;
  }

  // The same while a scripted user answers every message box with OK; the boxes' texts.
  std::vector<std::string> DibujarRespondiendo(std::initializer_list<int> codigos) {
    std::vector<std::string> cajas;
    std::atomic<bool> hecho{false};
    testsupport::ScriptedUser user;
    user.Start([&](testsupport::ScriptedUser& u) {
      while (!hecho.load()) {
        const bool caja = u.Eventually(
            [] {
              HWND modal = platform::ui::InnermostModalWindow();
              return modal && platform::ui::IsMessageBoxWindow(modal) && IsWindowVisible(modal);
            },
            100);
        if (caja) cajas.push_back(u.AnswerBox(IDOK));
      }
    });
    Dibujar(codigos);
    hecho = true;
    EXPECT_TRUE(user.Finish());
    return cajas;
  }

  RegCapaMapa* Capa(const std::string& nombre) {
    const int i = vista.ObtenerCapas().BuscarCapa(nombre.c_str());
    return i < 0 ? nullptr : vista.ObtenerCapas().ObtenerCapa(i);
  }
  RegCapaMapa* Capa(CAPA_DIBUJO capa) { return Capa(NombreCapaDibujo(capa)); }
  // Entities of a layer; -1 when the layer does not exist.
  int Cuenta(const std::string& nombre) {
    RegCapaMapa* c = Capa(nombre);
    return c ? c->NumeroEntidades() : -1;
  }
  int Cuenta(CAPA_DIBUJO capa) { return Cuenta(NombreCapaDibujo(capa)); }
  // The entities of a layer of one kind.
  template <typename T>
  std::vector<T*> De(const std::string& nombre) {
    std::vector<T*> resultado;
    RegCapaMapa* c = Capa(nombre);
    for (int i = 0; c && i < c->NumeroEntidades(); ++i)
      if (auto* e = dynamic_cast<T*>(c->ObtenerEntidad(i))) resultado.push_back(e);
    return resultado;
  }
  template <typename T>
  std::vector<T*> De(CAPA_DIBUJO capa) {
    return De<T>(NombreCapaDibujo(capa));
  }
  // Replaces a file of the project on the device.
  void Reemplazar(const char* fichero, const std::string& contenido) {
    WriteDeviceFile(std::string("\\obra\\") + fichero, contenido);
  }
  // Sets a component of the project file (a rewrite of its line).
  void Componente(const char* clave, const char* valor) {
    std::string prj = ReadDeviceFile(kPrj);
    const std::string inicio = std::string("\n") + clave + "=";
    const size_t i = prj.find(inicio);
    ASSERT_NE(i, std::string::npos) << clave;
    const size_t fin = prj.find('\n', i + 1);
    std::string linea = inicio + valor;
    if (prj[fin - 1] == '\r') linea += "\r";
    prj.replace(i, fin - i, linea);
    WriteDeviceFile(kPrj, prj);
  }

  CVistaMapa vista;
  std::unique_ptr<CDlgProgresoDibujo> trabajo;
};

}  // namespace pruebadibujo
