// The WMS map as a map entity on the test view, against a server of the test's own on
// the loopback interface: the request made of the view's window, the image placed on
// that window and stretched onto the drawing area (pixels against Pillow's decoding,
// imagenes_ref.py), the count of failed requests and its box, images that cannot be
// decoded, and a drawing on a worker thread.
#include "cartography/CapaWMSMapa.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "cartography/wms/EleccionWMS.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "platform/base/registry.h"
#include "platform/base/settings.h"
#include "tests/cartography/MapaPrueba.h"
#include "tests/support/device_fixture.h"
#include "tests/support/http_server.h"

namespace {

using testsupport::ReadFixture;

using namespace pruebamapa;
using testsupport::RespuestaHttp;

constexpr const char* kFichero = "\\Program Files\\OrvZQ\\wms.jpg";

class CapaWMSMapa : public MapaTest {
 protected:
  void SetUp() override {
    MapaTest::SetUp();
    platform::SetMessageBoxHandler(nullptr);
    platform::MessageBoxRecorder::Clear();
    CreateDirectory("\\Program Files");
    CreateDirectory("\\Program Files\\OrvZQ");
  }
  // A WMS entity of the stored choice, handed to the view's layer "WMS".
  CCapaWMSMapa* Crear(const std::string& ruta = "/wms") {
    auto* capa = new CCapaWMSMapa();
    capa->FijarParametros(*vista, kFichero, servidor.Url(ruta).c_str(), "EPSG:25830",
                          "PNOA,Catastro", 452000, 4477000, 452500, 4477500);
    EXPECT_GE(vista->AnadirEntidad(kCapaWMS, capa), 0);
    return capa;
  }
  bool CapaVisible() const {
    const auto& capas = vista->ObtenerCapas();
    return capas.ObtenerCapa(capas.BuscarCapa(kCapaWMS))->EsVisible();
  }
  // A drawing never waits for the server: the layer's worker downloads what the drawing
  // asked for. Waits until it is done, processing messages meanwhile.
  void EsperarDescarga(CCapaWMSMapa& capa) {
    while (capa.DescargaPendiente()) Pump(5);
  }
  // Draws, waits for the download it asked for and draws again on a white picture: the
  // calls of that second drawing, which shows the map that came or counts the failure.
  Lineas DibujadoTrasDescarga(CCapaWMSMapa& capa) {
    capa.Dibujar(*vista);
    EsperarDescarga(capa);
    return Dibujado(capa);
  }
  static long long Ms(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 desde)
        .count();
  }
  // Waits (processing messages) until the condition holds; false after 10 s.
  template <class Condicion>
  bool EsperarHasta(Condicion condicion) {
    const auto inicio = std::chrono::steady_clock::now();
    while (!condicion()) {
      if (Ms(inicio) > 10000) return false;
      Pump(5);
    }
    return true;
  }
  static std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& c : platform::MessageBoxRecorder::Take()) textos.push_back(c.text);
    return textos;
  }

  testsupport::ServidorHttp servidor;
};

TEST_F(CapaWMSMapa, MapOfTheWindowPlacedOnTheWindowAndStretchedOntoTheDrawingArea) {
  servidor.Responder("/wms", {200, "image/jpeg", ReadFixture("images/progresiva.jpg")});
  CCapaWMSMapa* capa = Crear();
  EXPECT_EQ(capa->ObtenerTipo(), 17);
  // The stored box until the first request; the image size is the view's client area.
  EXPECT_DOUBLE_EQ(capa->ObtenerExtension().ObtenerXMin(), 452000);
  EXPECT_DOUBLE_EQ(capa->ObtenerExtension().ObtenerYMax(), 4477500);
  EXPECT_EQ(capa->ObtenerAnchoImagen(), kAncho);
  EXPECT_EQ(capa->ObtenerAltoImagen(), kAltoCliente);
  // Two pixels a metre: the window is (1000, 2000) to (1120, 2134).
  vista->Ventana(1000, 2000, 2);
  DibujadoTrasDescarga(*capa);
  EXPECT_EQ(servidor.Peticiones(),
            std::vector<std::string>{
                "/wms?REQUEST=GetMap&VERSION=1.1.1&SERVICE=WMS&SRS=EPSG:25830&BBOX=1000.0000000,"
                "2000.0000000,1120.0000000,2134.0000000&WIDTH=240&HEIGHT=268&LAYERS=PNOA,Catastro"
                "&STYLES=default&FORMAT=image/jpeg&TRANSPARENT=TRUE"});
  EXPECT_EQ(ReadDeviceFile(kFichero), ReadFixture("images/progresiva.jpg"));
  // The corners moved to the window of the request.
  EXPECT_DOUBLE_EQ(capa->ObtenerPrimeraEsquina().X, 1000);
  EXPECT_DOUBLE_EQ(capa->ObtenerPrimeraEsquina().Y, 2134);
  EXPECT_DOUBLE_EQ(capa->ObtenerSegundaEsquina().X, 1120);
  EXPECT_DOUBLE_EQ(capa->ObtenerSegundaEsquina().Y, 2000);
  EXPECT_DOUBLE_EQ(capa->ObtenerAnchoPixel(), 0.5);
  // The image is as high as the window at its width (268 px for 134 m), not the client's
  // 288 px that include the bar: a pixel covers as much ground either way.
  EXPECT_DOUBLE_EQ(capa->ObtenerAltoPixel(), 0.5);
  RegPunto3D cercano;
  ASSERT_EQ(capa->PuntoMasCercano(cercano, P(1119, 2001), *vista), 1);
  EXPECT_EQ(cercano.X, 1120);
  EXPECT_EQ(cercano.Y, 2000);
  // The server sent 33 x 17 pixels for 240 x 268: the image lies at the top-left of a
  // bitmap of the requested size, and the whole bitmap covers the window pixel for pixel.
  EXPECT_TRUE(testsupport::LinesMatch(
      Llamadas("StretchBlt"), {"StretchBlt (0,0,240,268) from=mem* (0,0,240,268) rop=SRCCOPY"}));
  const std::string pixeles = ReadFixture("images/progresiva.rgb");
  for (const int x : {0, 7, 32}) {
    const size_t i = static_cast<size_t>(x);
    EXPECT_EQ(grabador->Pixel(x, 0), RGB(static_cast<unsigned char>(pixeles[3 * i]),
                                         static_cast<unsigned char>(pixeles[3 * i + 1]),
                                         static_cast<unsigned char>(pixeles[3 * i + 2])))
        << x;
  }
  testsupport::SaveDrawing(*grabador, "CapaWMSMapa");
  RegInfoEntidad info;
  ASSERT_EQ(capa->Describir(info, P(1001, 2133), *vista), 1);
  EXPECT_STREQ(info.puntos.ConsultarElementoExistente(0)->nombre, "wms.jpg");
  EXPECT_EQ(info.x, 1000);
  EXPECT_EQ(info.y, 2134);
  EXPECT_TRUE(Cuadros().empty());
  // Drawing the same window again asks nothing: its map is there.
  Dibujado(*capa);
  EXPECT_EQ(Llamadas("StretchBlt").size(), 1u);
  EXPECT_FALSE(capa->DescargaPendiente());
  EXPECT_EQ(servidor.Peticiones().size(), 1u);
  // Another window is asked for, once.
  vista->Ventana(1010, 2000, 1);
  servidor.OlvidarPeticiones();
  DibujadoTrasDescarga(*capa);
  ASSERT_EQ(servidor.Peticiones().size(), 1u);
  EXPECT_NE(servidor.Peticiones()[0].find("BBOX=1010.0000000,2000.0000000,1250.0000000,"
                                          "2268.0000000&WIDTH=240&HEIGHT=268"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(capa->ObtenerSegundaEsquina().X, 1250);
}

TEST_F(CapaWMSMapa, EveryThirdFailedRequestIsReportedAndHidesTheLayer) {
  const std::string informe = ReadFixture("wms/excepcion.xml");
  const struct {
    const char* caso;
    RespuestaHttp respuesta;
    std::string texto;
  } casos[] = {
      {"404", {404, "text/html", "<html>no</html>"}, "WMS Error : 16"},
      {"exception report", {200, "application/vnd.ogc.se_xml", informe}, "Petición no válida."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    servidor.Responder("/wms", caso.respuesta);
    vista->EliminarCapas();
    CCapaWMSMapa* capa = Crear();
    // Every drawing after a failure asks again. Waiting for that request after each drawing
    // makes each drawing count exactly one failed request, whether or not the server answers
    // before the test draws again.
    capa->Dibujar(*vista);
    EsperarDescarga(*capa);
    const auto falla = [&] {
      const Lineas lineas = Dibujado(*capa);
      EsperarDescarga(*capa);
      return lineas;
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      EXPECT_TRUE(falla().empty());
      EXPECT_TRUE(falla().empty());
      EXPECT_TRUE(Cuadros().empty());
      EXPECT_TRUE(CapaVisible());
      EXPECT_TRUE(falla().empty());
      EXPECT_EQ(Cuadros(), std::vector<std::string>{caso.texto});
      EXPECT_FALSE(CapaVisible());
      EXPECT_EQ(capa->ObtenerFallos(), 0);
      vista->ObtenerCapas().ObtenerCapa(0)->FijarVisible(true);
    }
    // A failed request leaves the corners on the stored box.
    EXPECT_DOUBLE_EQ(capa->ObtenerPrimeraEsquina().X, 452000);
    EXPECT_TRUE(capa->EsActiva());
  }
  // A server that does not answer in time is a failed request like any other.
  RespuestaHttp lenta(200, "image/jpeg", ReadFixture("images/progresiva.jpg"));
  lenta.esperaMs = 5000;
  servidor.Responder("/lento", lenta);
  platform::SetSetting("DownloadTimeoutMs", "300");
  CCapaWMSMapa* capa = Crear("/lento");
  EXPECT_TRUE(DibujadoTrasDescarga(*capa).empty());
  platform::SetSetting("DownloadTimeoutMs", "");
  EXPECT_EQ(capa->ObtenerFallos(), 1);
  EXPECT_DOUBLE_EQ(capa->ObtenerPrimeraEsquina().X, 452000);
}

TEST_F(CapaWMSMapa, AnImageThatCannotBeLoadedEndsTheRequests) {
  // An answer that is neither a JPEG nor an exception report.
  servidor.Responder("/wms", {200, "image/png", ReadFixture("images/no_jpeg.jpg")});
  CCapaWMSMapa* capa = Crear();
  EXPECT_TRUE(DibujadoTrasDescarga(*capa).empty());
  const auto cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_NE(cuadros[0].find(kFichero), std::string::npos) << cuadros[0];
  EXPECT_FALSE(capa->EsActiva());
  servidor.Responder("/wms", {200, "image/jpeg", ReadFixture("images/progresiva.jpg")});
  servidor.OlvidarPeticiones();
  EXPECT_TRUE(Dibujado(*capa).empty());
  EXPECT_TRUE(servidor.Peticiones().empty());
  EXPECT_TRUE(Cuadros().empty());
}

// A view whose window has no client area.
class VistaSinArea : public CVistaMapaPrueba {
 public:
  using CVistaMapaPrueba::CVistaMapaPrueba;
  void ObtenerTamanoVentana(int& ancho, int& alto) const override { ancho = alto = 0; }
};

TEST_F(CapaWMSMapa, NothingIsAskedForAWindowOrAViewWithoutArea) {
  servidor.Responder("/wms", {200, "image/jpeg", ReadFixture("images/progresiva.jpg")});
  CCapaWMSMapa* capa = Crear();
  vista->ventana.Fijar(1000, 2000, 1000, 2100);  // no width
  EXPECT_TRUE(Dibujado(*capa).empty());
  EXPECT_TRUE(servidor.Peticiones().empty());
  EXPECT_TRUE(capa->EsActiva());
  EXPECT_EQ(capa->ObtenerFallos(), 0);
  // A view created without client area: the entity gives up silently.
  VistaSinArea sinArea(hwnd);
  CCapaWMSMapa otra;
  otra.FijarParametros(sinArea, kFichero, servidor.Url("/wms").c_str(), "EPSG:25830", "A", 0, 0, 1,
                       1);
  otra.Dibujar(sinArea);
  EXPECT_FALSE(otra.EsActiva());
  EXPECT_TRUE(servidor.Peticiones().empty());
  EXPECT_TRUE(Cuadros().empty());
}

TEST_F(CapaWMSMapa, ABoxOfADrawingOnAWorkerIsShownByTheUserInterfaceThread) {
  servidor.Responder("/wms", {500, "text/html", "<html>Error</html>"});
  CCapaWMSMapa* capa = Crear();
  DibujadoTrasDescarga(*capa);
  DibujadoTrasDescarga(*capa);
  EsperarDescarga(*capa);  // the third failure, found by the drawing on the worker
  std::atomic<bool> hecho = false;
  std::thread trabajador([&] {
    capa->Dibujar(*vista);
    hecho = true;
  });
  while (!hecho) Pump(5);
  trabajador.join();
  EXPECT_EQ(Cuadros(), std::vector<std::string>{"WMS Error : 16"});
  EXPECT_FALSE(CapaVisible());
}

// A server that accepts and never answers holds no drawing: each zoom or pan returns at
// once and cancels the download under way, and deleting the layer cancels it too. A map
// that comes later has the view draw again, and that drawing shows it.
TEST_F(CapaWMSMapa, ASilentServerNeverHoldsTheDrawingAndALateMapIsDrawnWhenItComes) {
  RespuestaHttp muda(200, "image/jpeg", ReadFixture("images/progresiva.jpg"));
  muda.esperaMs = 600000;
  servidor.Responder("/muda", muda);
  CCapaWMSMapa* silenciosa = Crear("/muda");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    vista->Ventana(1000 + 10 * i, 2000, 2);
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_TRUE(Dibujado(*silenciosa).empty());
    EXPECT_LT(Ms(inicio), 250);
    // The server takes one connection at a time: the request of this window reaches it
    // only once the one before was given up.
    EXPECT_TRUE(EsperarHasta([&] { return servidor.Peticiones().size() == i + 1u; }));
  }
  EXPECT_NE(servidor.Peticiones()[2].find("BBOX=1020.0000000,"), std::string::npos);
  EXPECT_TRUE(silenciosa->DescargaPendiente());
  const auto borrado = std::chrono::steady_clock::now();
  vista->EliminarCapa(kCapaWMS);
  EXPECT_LT(Ms(borrado), 3000);
  // A map that takes 300 ms.
  RespuestaHttp tardia(200, "image/jpeg", ReadFixture("images/progresiva.jpg"));
  tardia.esperaMs = 300;
  servidor.Responder("/wms", tardia);
  CCapaWMSMapa* capa = Crear();
  vista->Ventana(1000, 2000, 2);
  vista->redibujosPedidos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_TRUE(Dibujado(*capa).empty());
  EXPECT_LT(Ms(inicio), 250);
  EXPECT_TRUE(EsperarHasta([&] { return vista->redibujosPedidos.load() > 0; }));
  EXPECT_TRUE(capa->ResultadoPendiente());
  Dibujado(*capa);
  EXPECT_TRUE(testsupport::LinesMatch(
      Llamadas("StretchBlt"), {"StretchBlt (0,0,240,268) from=mem* (0,0,240,268) rop=SRCCOPY"}));
  EXPECT_EQ(vista->redibujosPedidos.load(), 1);
  EXPECT_TRUE(Cuadros().empty());
}

// The stored choice: whole texts through the registry settings, the record keeping what
// fits; and the WMS layer made of it.
class EleccionWMS : public CapaWMSMapa {
 protected:
  void SetUp() override {
    CapaWMSMapa::SetUp();
    platform::SetRegistryFile("\\registro.ini");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion,
                  "\\Program Files\\OrvZQ\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
  void TearDown() override {
    platform::SetRegistryFile(nullptr);
    CapaWMSMapa::TearDown();
  }
  static RegConfiguracion Registro() {
    RegConfiguracion c;
    EXPECT_EQ(CargarConfiguracion(&c), 1);
    return c;
  }
};

TEST_F(EleccionWMS, LongTextsComeBackWholeAndTheRecordKeepsWhatFits) {
  const std::string largo =
      "https://www.ign.es/wms-inspire/pnoa-ma?map=/srv/ortofotos/2024.map";  // 66 characters
  RegEleccionWMS e{};
  std::snprintf(e.direccion, sizeof e.direccion, "%s", largo.c_str());
  std::snprintf(e.srs, sizeof e.srs, "EPSG:25830");
  std::snprintf(e.capas, sizeof e.capas, "OI.OrthoimageCoverage,CP.CadastralParcel,AU.Municipio");
  std::snprintf(e.formato, sizeof e.formato, "image/jpeg");
  e.minx = 452000.5;
  e.miny = 4477000.25;
  e.maxx = 453000;
  e.maxy = 4478000;
  ASSERT_EQ(GuardarEleccionWMS(e), 1);
  RegConfiguracion c = Registro();
  EXPECT_EQ(std::string(c.wmsServidor), largo.substr(0, 32));
  EXPECT_STREQ(c.wmsSrs, "EPSG:25830");
  EXPECT_EQ(c.wmsExtension[1], 4477000.25);
  RegEleccionWMS leida{};
  ASSERT_EQ(LeerEleccionWMS(leida), 1);
  EXPECT_EQ(std::string(leida.direccion), largo);
  EXPECT_STREQ(leida.capas, e.capas);
  EXPECT_STREQ(leida.formato, "image/jpeg");
  EXPECT_EQ(leida.minx, 452000.5);
  EXPECT_EQ(leida.maxy, 4478000);
  // The record changed by other means: its own texts hold, not an older registry text.
  std::snprintf(c.wmsServidor, sizeof c.wmsServidor, "http://otro/wms");
  std::snprintf(c.wmsCapas, sizeof c.wmsCapas, "%s", std::string(32, 'x').c_str());
  ASSERT_EQ(GuardarConfiguracion(c), 1);
  ASSERT_EQ(LeerEleccionWMS(leida), 1);
  EXPECT_STREQ(leida.direccion, "http://otro/wms");
  EXPECT_EQ(std::string(leida.capas), std::string(32, 'x'));
}

TEST_F(EleccionWMS, TheLayerOfTheStoredChoice) {
  RegEleccionWMS e{};
  ASSERT_EQ(GuardarEleccionWMS(e), 1);
  // No address stored: the project drawing makes no WMS layer.
  EXPECT_EQ(AnadirCapaWMSGuardada(*vista, false), 0);
  EXPECT_FALSE(vista->ObtenerCapas().ExisteCapa(kCapaWMS));
  e.minx = 10;
  e.miny = 20;
  e.maxx = 30;
  e.maxy = 40;
  std::snprintf(e.direccion, sizeof e.direccion, "%s", servidor.Url("/wms").c_str());
  std::snprintf(e.srs, sizeof e.srs, "EPSG:25830");
  std::snprintf(e.capas, sizeof e.capas, "PNOA");
  ASSERT_EQ(GuardarEleccionWMS(e), 1);
  ASSERT_EQ(AnadirCapaWMSGuardada(*vista, false), 1);
  ASSERT_EQ(AnadirCapaWMSGuardada(*vista, false), 1);
  const auto& capas = vista->ObtenerCapas();
  EXPECT_EQ(capas.ObtenerCapa(capas.BuscarCapa(kCapaWMS))->NumeroEntidades(), 2);
  // The viewer's button replaces what the layer held.
  ASSERT_EQ(AnadirCapaWMSGuardada(*vista, true), 1);
  RegCapaMapa* capa = vista->ObtenerCapas().ObtenerCapa(vista->ObtenerCapas().BuscarCapa(kCapaWMS));
  ASSERT_EQ(capa->NumeroEntidades(), 1);
  auto* wms = dynamic_cast<CCapaWMSMapa*>(capa->ObtenerEntidad(0));
  ASSERT_NE(wms, nullptr);
  EXPECT_STREQ(wms->ObtenerFichero(), kFichero);
  EXPECT_EQ(wms->ObtenerDireccion(), servidor.Url("/wms"));
  EXPECT_STREQ(wms->ObtenerSRS(), "EPSG:25830");
  EXPECT_STREQ(wms->ObtenerCapasWMS(), "PNOA");
  EXPECT_EQ(wms->ObtenerExtension().ObtenerXMin(), 10);
  EXPECT_EQ(wms->ObtenerExtension().ObtenerYMax(), 40);
}

}  // namespace
