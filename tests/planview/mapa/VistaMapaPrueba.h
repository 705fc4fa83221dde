// The fixture of the map view tests: a screen-sized parent window with a map view control
// as its child (created with the view's own window class and attached as a dialog's data
// exchange attaches it, optionally under a drawing recorder that watches the view from
// before its attachment), the program's catalogues, and helpers to put entities in, to
// set a known window and to tap with the stylus.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cartography/MensajesMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/ui/drawing_log.h"
#include "tests/support/ui/DrawingLog.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebavistamapa {

constexpr int kAncho = 240;
constexpr int kAlto = 300;
constexpr int kIdVista = 1199;

// An entity of the tests: drawn as nothing but counted, with a point it offers as its
// nearest point and that it describes (name as text, the point as its one named point).
class EntidadContada : public CEntidadMapa {
 public:
  explicit EntidadContada(const RegPunto3D& punto, const char* nombre = "E") : punto_(punto) {
    FijarNombre(nombre);
    CalcularExtension();
  }
  void CalcularExtension() override { FijarExtension(RegExtension(punto_, punto_)); }
  int ObtenerTipo() const override { return 99; }
  void Dibujar(CVistaMapaBase&) override { ++dibujos; }
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D&, CVistaMapaBase&) override {
    cercano = punto_;
    return 1;
  }
  int Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) override {
    info.Vaciar();
    info.FijarTexto(ObtenerNombre());
    info.indice = info.AnadirPunto(ObtenerNombre(), punto_.X, punto_.Y, punto_.Z, "COD");
    info.x = punto_.X;
    info.y = punto_.Y;
    return 0;
  }
  const RegPunto3D& Punto() const { return punto_; }
  int dibujos = 0;

 private:
  RegPunto3D punto_;
};

inline RegPunto3D P(double x, double y, double z = 0.0) {
  return RegPunto3D{x, y, z};
}

class VistaMapaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaPrograma, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    padre = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kAncho, kAlto, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(padre, nullptr);
  }
  void TearDown() override {
    vista.reset();
    grabador.reset();
    if (padre) DestroyWindow(padre);
    CVistaMapa::OlvidarVisibilidadCapas();
    ScreenTest::TearDown();
  }

  // A view of ancho x alto client pixels at (0, 0) of the parent, attached; with
  // `grabar`, a drawing recorder watches it from before its attachment.
  CVistaMapa& Crear(int ancho = kAncho, int alto = kAlto, bool grabar = false) {
    vista = std::make_unique<CVistaMapa>();
    ventana = CreateWindowEx(0, "VistaMapa", "", WS_CHILD | WS_VISIBLE, 0, 0, ancho, alto, padre,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdVista)),
                             nullptr, nullptr);
    EXPECT_NE(ventana, nullptr);
    if (grabar) grabador = std::make_unique<platform::ui::DrawingRecorder>(ventana);
    EXPECT_TRUE(vista->SubclassWindow(ventana));
    return *vista;
  }
  // The view made ready to draw: the scale-bar layer as asked, bar laid out, surfaces.
  void Preparar(bool franja = false, bool barra = false) {
    vista->FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), franja);
    if (barra) vista->CrearBotonesBarra();
    vista->SinBarraMedicion();
    vista->MostrarBarra();
    vista->PrepararVista();
  }
  // A window whose minimum corner is (xmin, ymin) at `escala` pixels a metre over the
  // drawing area, so that world (x, y) is drawing pixel ((x - xmin) s, H - (y - ymin) s).
  void Ventana(double xmin, double ymin, double escala) {
    int ancho = 0, alto = 0;
    vista->ObtenerTamanoDibujo(ancho, alto);
    vista->FijarEscala(escala);
    vista->FijarVentana(RegExtension(xmin, ymin, xmin + ancho / escala, ymin + alto / escala));
  }
  EntidadContada* Anadir(const char* capa, double x, double y, const char* nombre = "E") {
    auto* e = new EntidadContada(P(x, y), nombre);
    vista->AnadirEntidad(capa, e);
    return e;
  }

  // The stylus on the view, client pixels.
  void Abajo(int x, int y) { SendMessage(ventana, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Mover(int x, int y) { SendMessage(ventana, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Arriba(int x, int y) { SendMessage(ventana, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void Tocar(int x, int y) {
    Abajo(x, y);
    Arriba(x, y);
  }
  void Arrastrar(int x0, int y0, int x1, int y1) {
    Abajo(x0, y0);
    Mover((x0 + x1) / 2, (y0 + y1) / 2);
    Mover(x1, y1);
    Arriba(x1, y1);
  }

  // The logged calls that start with the prefix.
  std::vector<std::string> Llamadas(const std::string& prefijo) const {
    return testsupport::CallsStartingWith(*grabador, prefijo);
  }

  HWND padre = nullptr;
  HWND ventana = nullptr;
  std::unique_ptr<CVistaMapa> vista;
  std::unique_ptr<platform::ui::DrawingRecorder> grabador;
};

}  // namespace pruebavistamapa
