// The fixture of the cartography tests: a 240 x 288 window of the display watched by a
// drawing recorder, a test view on it (world (x, y) at pixel (x, 268 - y) until a test
// moves the window), the program's catalogues, and helpers to read what was drawn.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cartography/VistaMapaBase.h"
#include "core/Rutas.h"
#include "platform/ui/drawing_log.h"
#include "tests/cartography/VistaMapaPrueba.h"
#include "tests/support/ui/DrawingLog.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebamapa {

using Lineas = std::vector<std::string>;

class MapaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaPrograma, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    hwnd = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kAncho, kAltoCliente,
                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    grabador = std::make_unique<platform::ui::DrawingRecorder>(hwnd);
    vista = std::make_unique<CVistaMapaPrueba>(hwnd);
  }
  void TearDown() override {
    vista.reset();
    grabador.reset();
    if (hwnd) DestroyWindow(hwnd);
    ScreenTest::TearDown();
  }

  // A white picture and an empty log.
  void Limpiar() {
    vista->ObtenerDCDibujo()->FillSolidRect(0, 0, kAncho, kAltoCliente, RGB(255, 255, 255));
    grabador->Clear();
  }
  // Draws the entity alone on a white picture and returns the calls.
  Lineas Dibujado(CEntidadMapa& entidad) {
    Limpiar();
    entidad.Dibujar(*vista);
    return grabador->Calls();
  }
  // The calls that start with the prefix, from the log as it stands.
  Lineas Llamadas(const std::string& prefijo) const {
    return testsupport::CallsStartingWith(*grabador, prefijo);
  }

  HWND hwnd = nullptr;
  std::unique_ptr<platform::ui::DrawingRecorder> grabador;
  std::unique_ptr<CVistaMapaPrueba> vista;
};

// An entity of the tests: it draws nothing, offers its point as the nearest point when it
// has one, describes itself by its name, and counts the entities alive and the deletions.
class EntidadContada : public CEntidadMapa {
 public:
  explicit EntidadContada(const RegExtension& extension, const char* nombre = "") {
    FijarExtension(extension);
    FijarNombre(nombre);
    ++vivas;
  }
  ~EntidadContada() override {
    --vivas;
    ++borradas;
  }
  void CalcularExtension() override {}
  int ObtenerTipo() const override { return 99; }
  void Dibujar(CVistaMapaBase&) override { ++dibujos; }
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D&, CVistaMapaBase&) override {
    if (!tienePunto) return 0;
    cercano = punto;
    return 1;
  }
  int Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) override {
    info.Vaciar();
    info.FijarTexto(ObtenerNombre());
    return 0;
  }

  bool tienePunto = false;
  RegPunto3D punto{};
  int dibujos = 0;
  static inline int vivas = 0;
  static inline int borradas = 0;
};

inline RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

// "LineTo (x1,y1)-(x2,y2) pen=<pluma>", as the recorder logs a line.
inline std::string L(int x1, int y1, int x2, int y2, const std::string& pluma = "solid/1/#000000") {
  return "LineTo (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) +
         "," + std::to_string(y2) + ") pen=" + pluma;
}

}  // namespace pruebamapa
