// The WMS screen and its service editor, driven as a surveyor would, against a server of
// the test's own on the loopback interface: the start-up load of the stored service
// (busy until it ends), the choice stored on OK, the checks of OK, services added,
// edited and deleted, the server's exception texts, the preview in memory and the
// Cancel of a slow load.
#include "cartography/ventanas/DlgWMS.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/VisorMapa.h"
#include "cartography/ventanas/DlgEditarServicioWMS.h"
#include "cartography/wms/EleccionWMS.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/EditarServicioWMS.h"
#include "resources/dialogos/WMS.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"
#include "tests/support/http_server.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ReadFixture;

using testsupport::RespuestaHttp;
using testsupport::ScriptedUser;

// Runs the modal WMS screen from a script that works while DoModal holds the test, then checks
// what the screen showed and what it wrote. SetUp lays down a normal, a failing and a slow service
// and a stored choice, and VisorPrueba takes the viewer's place to record what the preview passes.
// Scripts copy what they see into locals, which are compared after Finish. Selecting a service can
// start a load, so Esperar is the barrier before a step that needs an idle screen.
constexpr const char* kServicios = "\\msl\\wms.xml";
constexpr const char* kConfiguracion = "\\msl\\config.ini";
// The first service's path: its address is longer than the configuration record's
// 32 characters, so the stored choice must come back whole from elsewhere.
constexpr const char* kRuta = "/servicios/ortofotos/wms";

// What the preview's runner was given.
RegEleccionWMS g_vista{};
int g_vistas = 0;
// The configuration file as it stood while the preview ran, so that a choice written for the
// viewer and put back afterwards would still be noticed.
std::string g_configuracionEnVista;
// The count goes up first because ASSERT_NE leaves only this function, not the test: a call
// without a choice still counts as a view and is recorded as a failure.
void VisorPrueba(const RegPeticionVisorMapa& p) {
  ++g_vistas;
  EXPECT_STREQ(p.titulo, "WMS");
  EXPECT_EQ(p.elementoDibujo, ELEMENTO_DIBUJO_WMS);
  ASSERT_NE(p.eleccionWMS, nullptr);
  g_vista = *p.eleccionWMS;
  platform::ReadFileContents(kConfiguracion, &g_configuracionEnVista);
}

class DlgWMSTest : public testsupport::ScreenTest {
 protected:
  // The order matters: the base device first, the folders and the configuration path before the
  // default configuration is written, and the stored choice after it, so that the defaults do not
  // replace it.
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMsl, "\\msl\\");
    CreateDirectory("\\prog");
    CreateDirectory("\\msl");
    platform::SetRegistryFile("\\registro.ini");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%s", kConfiguracion);
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = 0;  // the scripted user types into the fields
    g_Configuracion.Fijar(configuracion);
    servidor.Responder(
        kRuta, {200, "application/vnd.ogc.wms_xml", ReadFixture("wms/capacidades_111.xml")});
    servidor.Responder("/exc",
                       {200, "application/vnd.ogc.se_xml", ReadFixture("wms/excepcion.xml")});
    RespuestaHttp lenta(200, "application/vnd.ogc.wms_xml", ReadFixture("wms/capacidades_111.xml"));
    // Long enough to tell a load cut short by Cancel from one that ran to its end: the cancel test
    // allows 3000 ms.
    lenta.esperaMs = 5000;
    servidor.Responder("/lento", lenta);
    // The order fixes the positions the scripts tap: entry 0 of the drop-down is the text for no
    // service, then 1 Prueba, 2 Excepciones and 3 Lento, four entries in all.
    WriteDeviceFile(kServicios, "<?xml version=\"1.0\" ?>\n<ServiciosWMS>" +
                                    Servicio("Prueba", kRuta) + Servicio("Excepciones", "/exc") +
                                    Servicio("Lento", "/lento") + "</ServiciosWMS>\n");
    // The stored choice: the first service, the layer CARRETERAS (not CARRETERAS_RIOS).
    RegEleccionWMS e{};
    std::snprintf(e.direccion, sizeof e.direccion, "%s", servidor.Url(kRuta).c_str());
    // Lower case here and upper case in the format, while the server writes EPSG:25830 and
    // image/jpeg: the screen must find both without regard to case.
    std::snprintf(e.srs, sizeof e.srs, "epsg:25830");
    std::snprintf(e.capas, sizeof e.capas, "CARRETERAS");
    std::snprintf(e.formato, sizeof e.formato, "IMAGE/JPEG");
    // Unlike the server's box, so 1 and 4 found after OK mean that the box was left alone, and
    // 400000 that it came from the server.
    e.minx = 1;
    e.miny = 2;
    e.maxx = 3;
    e.maxy = 4;
    ASSERT_EQ(GuardarEleccionWMS(e), 1);
    g_vistas = 0;
    FijarVisorMapa(&VisorPrueba);
  }
  void TearDown() override {
    FijarVisorMapa(nullptr);
    platform::SetRegistryFile(nullptr);
    ScreenTest::TearDown();
  }
  std::string Servicio(const std::string& nombre, const std::string& ruta) const {
    return "<Servicios><Nombre>" + nombre + "</Nombre><Direccion>" + servidor.Url(ruta) +
           "</Direccion></Servicios>";
  }

  // Waits for the screen and for its load to end.
  static HWND Esperar(ScriptedUser& u, CDlgWMS& pantalla) {
    HWND ventana = u.WaitForTemplate(IDD_WMS);
    // The screen belongs to the UI thread, so Ocupado is asked there; ocupada starts as true so
    // that only a real answer ends the wait. The limit of 10000 leaves room for the /lento reply,
    // which the editor test waits for in full.
    u.Eventually(
        [&] {
          bool ocupada = true;
          u.OnUi([&] { ocupada = pantalla.Ocupado(); });
          return !ocupada;
        },
        10000);
    u.Settle();
    return ventana;
  }
  // combo picks between the combo box and the list box messages, which are not interchangeable.
  // Each text must fit in 512 characters with its end, because neither message takes a buffer
  // size.
  static std::vector<std::string> Entradas(ScriptedUser& u, int id, bool combo = true) {
    std::vector<std::string> textos;
    HWND control = u.Control(id);
    u.OnUi([&] {
      const int n =
          static_cast<int>(::SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[512] = "";
        ::SendMessage(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                      reinterpret_cast<LPARAM>(texto));
        textos.push_back(texto);
      }
    });
    return textos;
  }
  // -1 is both the starting value and CB_ERR, so it means that no entry is chosen.
  static int Eleccion(ScriptedUser& u, int id) {
    int i = -1;
    HWND control = u.Control(id);
    u.OnUi([&] { i = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0)); });
    return i;
  }
  // LB_GETSEL gives a positive value for a chosen entry, 0 for an unchosen one and a negative
  // LB_ERR on failure, so the test for > 0 keeps errors out. Positions come back in ascending
  // order.
  static std::vector<int> CapasElegidas(ScriptedUser& u) {
    std::vector<int> elegidas;
    HWND control = u.Control(IDC_CAPAS);
    u.OnUi([&] {
      const int n = static_cast<int>(::SendMessage(control, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i)
        if (::SendMessage(control, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) elegidas.push_back(i);
    });
    return elegidas;
  }
  // Chooses entry k of the n of a drop-down list with the pen.
  static void ElegirEnLista(ScriptedUser& u, int id, int k, int n) {
    // Opens the list and splits its popup into n equal rows, so n must be the exact number of
    // entries, all in view. With k = 2 and n = 4 the tap falls two and a half rows below the top,
    // in the middle of the third entry; a wrong n would hit another row.
    u.Tap(u.Control(id));
    const RECT lista = u.PopupRect();
    const int alto = (lista.bottom - lista.top) / n;
    u.TapAt((lista.left + lista.right) / 2, lista.top + k * alto + alto / 2);
    u.Settle();
  }
  // Selects or deselects a layer as a tap on it would.
  static void ElegirCapa(ScriptedUser& u, int i, bool elegir) {
    // LB_SETSEL takes -1 as the position to mean all entries, which is how the refusal test clears
    // every layer with ElegirCapa(u, -1, false).
    HWND control = u.Control(IDC_CAPAS);
    u.OnUi([&] { ::SendMessage(control, LB_SETSEL, elegir, i); });
  }
  // OK lies 18 pixels in from the right edge of a screen 240 wide, Cancel as far in from the left;
  // the service editor answers to the same OK tap.
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(ScriptedUser& u) { u.TapAt(18, 10); }
  // Reads the file again rather than g_Configuracion, so a choice changed only in memory would not
  // pass. ASSERT_EQ cannot stand in a function that returns a value, hence EXPECT_EQ.
  static RegConfiguracion Guardada() {
    RegConfiguracion c;
    EXPECT_EQ(CargarConfiguracion(&c), 1);
    return c;
  }

  // gtest builds a new fixture object for every TEST_F, so each test has its own server and its
  // list of requests starts empty.
  testsupport::ServidorHttp servidor;
};

TEST_F(DlgWMSTest, TemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_WMS, {IDC_ETIQUETA_SERVIDOR, IDC_SERVIDOR, IDC_DIRECCION, IDC_NUEVO, IDC_EDITAR,
                IDC_BORRAR, IDC_ETIQUETA_CAPAS, IDC_CAPAS, IDC_ETIQUETA_SRS, IDC_SRS, IDC_INFO_SRS,
                IDC_ETIQUETA_FORMATO, IDC_FORMATO, IDC_VER_MAPA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDITAR_SERVICIO_WMS,
      {IDC_ETIQUETA_NOMBRE_SERVICIO, IDC_NOMBRE_SERVICIO, IDC_ETIQUETA_URL, IDC_URL}));
}

TEST_F(DlgWMSTest, TheStoredServiceIsLoadedAndOkStoresTheNewChoice) {
  CDlgWMS pantalla;
  ScriptedUser user;
  bool ocupadaAlPrincipio = false, abiertaTrasAceptar = false;
  std::vector<std::string> servicios, capas, srs, formatos;
  std::vector<int> elegidas, elegidasTrasToque;
  int servicio = -1, caja = -1, formato = -1;
  std::string direccion, info;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_WMS);
    // Asked as soon as the template appears, before anything waits, to catch the start-up load
    // still running.
    u.OnUi([&] { ocupadaAlPrincipio = pantalla.Ocupado(); });
    Aceptar(u);  // refused while the screen loads
    Esperar(u, pantalla);
    u.OnUi([&] { abiertaTrasAceptar = IsWindowVisible(ventana) != FALSE; });
    servicios = Entradas(u, IDC_SERVIDOR);
    capas = Entradas(u, IDC_CAPAS, false);
    srs = Entradas(u, IDC_SRS);
    formatos = Entradas(u, IDC_FORMATO);
    servicio = Eleccion(u, IDC_SERVIDOR);
    caja = Eleccion(u, IDC_SRS);
    formato = Eleccion(u, IDC_FORMATO);
    elegidas = CapasElegidas(u);
    direccion = u.Text(IDC_DIRECCION);
    u.SavePng("DlgWMS_cargada.png");
    u.TapControl(IDC_INFO_SRS);
    info = u.AnswerBox(IDOK);
    // A tap on the first layer chooses it as well, the stored one staying chosen.
    RECT r{};
    GetWindowRect(u.Control(IDC_CAPAS), &r);
    u.TapAt(r.left + 20, r.top + 6);
    u.Settle();
    elegidasTrasToque = CapasElegidas(u);
    Aceptar(u);
  });
  // DoModal blocks until the script closes the screen, which is why Start comes first. The locals
  // are read only after Finish, when the script no longer writes to them.
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(ocupadaAlPrincipio);
  EXPECT_TRUE(abiertaTrasAceptar);
  EXPECT_EQ(servicios, (std::vector<std::string>{ObtenerMensaje(0, 6, 144), "Prueba", "Excepciones",
                                                 "Lento"}));
  EXPECT_EQ(servicio, 1);
  EXPECT_EQ(direccion, servidor.Url(kRuta));
  EXPECT_EQ(capas, (std::vector<std::string>{"CARRETERAS_RIOS", "ORTOFOTO", "TEMPERATURA",
                                             "CARRETERAS", "RIOS"}));
  // The stored layer by its whole name: CARRETERAS_RIOS, which holds it, stays unchosen.
  EXPECT_EQ(elegidas, std::vector<int>{3});
  // EPSG:25830 appears twice because the list has one entry for each box, not for each system, so
  // only the position tells which box is meant.
  EXPECT_EQ(srs, (std::vector<std::string>{"EPSG:4326", "EPSG:25830", "EPSG:25830"}));
  EXPECT_EQ(caja, 2);  // the last box of the stored SRS
  EXPECT_EQ(formatos, (std::vector<std::string>{"image/gif", "image/png", "image/jpeg"}));
  EXPECT_EQ(formato, 2);
  EXPECT_EQ(info, "EPSG:25830\n\nminX:\t400000\nmaxX:\t450000\nminY:\t4420000\nmaxY:\t4480000");
  RegEleccionWMS e{};
  ASSERT_EQ(LeerEleccionWMS(e), 1);
  EXPECT_EQ(std::string(e.direccion), servidor.Url(kRuta));
  EXPECT_EQ(std::string(Guardada().wmsServidor), servidor.Url(kRuta).substr(0, 32));
  EXPECT_EQ(elegidasTrasToque, (std::vector<int>{0, 3}));
  // Joined with commas in the order of the list, not of the choosing: CARRETERAS was chosen first
  // but stands at position 3, after the tapped layer at 0.
  EXPECT_STREQ(e.capas, "CARRETERAS_RIOS,CARRETERAS");
  // The server's spelling replaces the stored epsg:25830, and its box replaces 1, 2, 3, 4.
  EXPECT_STREQ(e.srs, "EPSG:25830");
  EXPECT_STREQ(e.formato, "image/jpeg");
  EXPECT_EQ(e.minx, 400000);
  EXPECT_EQ(e.miny, 4420000);
  EXPECT_EQ(e.maxx, 450000);
  EXPECT_EQ(e.maxy, 4480000);
  // The server was asked once, for its capabilities.
  ASSERT_EQ(servidor.Peticiones().size(), 1u);
  EXPECT_NE(servidor.Peticiones()[0].find("REQUEST=GetCapabilities"), std::string::npos);
}

TEST_F(DlgWMSTest, OkRefusesAChoiceWithoutLayerOrJpegAndNoServiceClearsTheChoice) {
  // formato is a position in the list of three formats: 1 is image/png, which OK turns down
  // although the server offers it. The first case keeps the loaded image/jpeg, so only the missing
  // layer can cause its refusal.
  const struct {
    const char* caso;
    bool quitarCapas;
    int formato;  // -1: as loaded
    std::string caja;
  } casos[] = {
      {"no layer", true, -1, ObtenerMensaje(1, 9, 228)},
      {"PNG", false, 1, ObtenerMensaje(0, 10, 82)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    std::string antes;
    ASSERT_TRUE(platform::ReadFileContents(kConfiguracion, &antes));
    CDlgWMS pantalla;
    ScriptedUser user;
    std::string caja;
    bool abierta = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = Esperar(u, pantalla);
      if (caso.quitarCapas) ElegirCapa(u, -1, false);
      if (caso.formato >= 0) ElegirEnLista(u, IDC_FORMATO, caso.formato, 3);
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
      // The same refusal for the preview, which then shows nothing.
      u.TapControl(IDC_VER_MAPA);
      u.AnswerBox(IDOK);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(g_vistas, 0);
    std::string despues;
    ASSERT_TRUE(platform::ReadFileContents(kConfiguracion, &despues));
    EXPECT_EQ(despues, antes);
  }
  // No service: the four texts cleared, the box kept.
  CDlgWMS pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u, pantalla);
    ElegirEnLista(u, IDC_SERVIDOR, 0, 4);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  const RegConfiguracion c = Guardada();
  EXPECT_STREQ(c.wmsServidor, "");
  EXPECT_STREQ(c.wmsCapas, "");
  EXPECT_STREQ(c.wmsSrs, "");
  EXPECT_STREQ(c.wmsFormato, "");
  // Positions 0 and 3 hold minx and maxy; 1 and 4 are the values from SetUp, not those of the box
  // loaded from the server.
  EXPECT_EQ(c.wmsExtension[0], 1);
  EXPECT_EQ(c.wmsExtension[3], 4);
}

// A choice that cannot be written is told and the screen stays, the stored one as it was;
// OK again once the card takes it closes.
TEST_F(DlgWMSTest, OkTellsAChoiceItCannotWriteAndStays) {
  std::string antes;
  ASSERT_TRUE(platform::ReadFileContents(kConfiguracion, &antes));
  CDlgWMS pantalla;
  ScriptedUser user;
  std::string caja, trasFallo;
  bool abierta = false;
  {
    testsupport::FaultyFiles fallos;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = Esperar(u, pantalla);
      ElegirEnLista(u, IDC_SERVIDOR, 0, 4);
      // Set only after the load and the selection, so that the faults meet the store made by OK.
      // With 0 the very first byte fails, and renames fail as well, so neither way of writing can
      // replace the file.
      fallos.FailWritesAfter(0);
      fallos.FailRenames();
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      u.OnUi([&] { abierta = IsWindowVisible(ventana) != FALSE; });
      platform::ReadFileContents(kConfiguracion, &trasFallo);
      fallos.Reset();
      Aceptar(u);
    });
    // Finish stays inside the braces because the script refers to fallos, which must outlive it.
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(caja, ObtenerMensaje(2, 6, 30));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(trasFallo, antes);
  EXPECT_STREQ(Guardada().wmsServidor, "");
}

TEST_F(DlgWMSTest, ThePreviewGetsTheChoiceInMemoryAndTheStoredChoiceStaysByteForByte) {
  std::string antes;
  ASSERT_TRUE(platform::ReadFileContents(kConfiguracion, &antes));
  CDlgWMS pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u, pantalla);
    ElegirCapa(u, 4, true);  // RIOS as well
    u.TapControl(IDC_VER_MAPA);
    u.Settle();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(g_vistas, 1);
  // The stored CARRETERAS was loaded as chosen and RIOS added from position 4; the box is the
  // server's, with maxy 4480000 and not the stored 4.
  EXPECT_STREQ(g_vista.capas, "CARRETERAS,RIOS");
  EXPECT_EQ(std::string(g_vista.direccion), servidor.Url(kRuta));
  EXPECT_EQ(g_vista.maxy, 4480000);
  EXPECT_EQ(g_configuracionEnVista, antes);
  std::string despues;
  ASSERT_TRUE(platform::ReadFileContents(kConfiguracion, &despues));
  EXPECT_EQ(despues, antes);
}

TEST_F(DlgWMSTest, TheServersExceptionTextsOneBoxEachInOrder) {
  CDlgWMS pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  std::vector<std::string> capas;
  user.Start([&](ScriptedUser& u) {
    Esperar(u, pantalla);
    ElegirEnLista(u, IDC_SERVIDOR, 2, 4);
    for (int i = 0; i < 3; ++i) cajas.push_back(u.AnswerBox(IDOK));
    Esperar(u, pantalla);
    capas = Entradas(u, IDC_CAPAS, false);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas,
            (std::vector<std::string>{"SRS EPSG:9999 no admitido.", "La capa NOEXISTE no existe.",
                                      "Petición no válida."}));
  // The layers of Prueba are gone: after a failed load the list is empty rather than showing
  // another service's layers.
  EXPECT_TRUE(capas.empty());
}

// A report of more exceptions than a few: the first five, each in its own box, then one
// box with the count of the rest.
TEST_F(DlgWMSTest, AReportOfManyExceptionsShowsTheFirstAndTheCountOfTheRest) {
  std::string informe = "<?xml version=\"1.0\"?>\n<ServiceExceptionReport version=\"1.1.1\">\n";
  for (int i = 1; i <= 8; ++i)
    informe += "<ServiceException>Error " + std::to_string(i) + "</ServiceException>\n";
  servidor.Responder("/exc",
                     {200, "application/vnd.ogc.se_xml", informe + "</ServiceExceptionReport>\n"});
  // 8 exceptions less the 5 shown leave 3. The text also ends the script's loop; the limit of 8
  // ends it if the screen shows a box for each exception, so that the comparison fails instead of
  // the script waiting for a ninth box.
  const std::string resto = "El servidor envió 3 excepciones más.";
  CDlgWMS pantalla;
  ScriptedUser user;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    Esperar(u, pantalla);
    ElegirEnLista(u, IDC_SERVIDOR, 2, 4);
    // As many boxes as the screen shows, up to one for each exception.
    while (cajas.size() < 8 && (cajas.empty() || cajas.back() != resto))
      cajas.push_back(u.AnswerBox(IDOK));
    Esperar(u, pantalla);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{"Error 1", "Error 2", "Error 3", "Error 4", "Error 5",
                                             resto}));
}

TEST_F(DlgWMSTest, CancelStopsASlowLoadAndKeepsTheScreen) {
  CDlgWMS pantalla;
  ScriptedUser user;
  // Each flag starts at the opposite of what is expected, so a script that stops early cannot pass
  // by default.
  bool ocupada = false, abierta = false, esperaMostrada = false, esperaTrasCancelar = true;
  std::chrono::steady_clock::duration espera{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = Esperar(u, pantalla);
    ElegirEnLista(u, IDC_SERVIDOR, 3, 4);
    u.OnUi([&] {
      ocupada = pantalla.Ocupado();
      esperaMostrada = platform::ui::WaitCursorShown();
    });
    // Measured from the tap to the end of the load. The first Cancel only stops the load; the
    // screen has to be idle again before the second one closes it.
    const auto inicio = std::chrono::steady_clock::now();
    Cancelar(u);
    Esperar(u, pantalla);
    espera = std::chrono::steady_clock::now() - inicio;
    u.OnUi([&] {
      abierta = IsWindowVisible(ventana) != FALSE;
      esperaTrasCancelar = platform::ui::WaitCursorShown();
    });
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(ocupada);
  EXPECT_TRUE(esperaMostrada);
  EXPECT_FALSE(esperaTrasCancelar);
  EXPECT_TRUE(abierta);
  // Below the 5000 ms for which the server holds the reply, so the load was cut off and did not
  // just run out.
  EXPECT_LT(espera, std::chrono::milliseconds(3000));
}

TEST_F(DlgWMSTest, ServicesAddedEditedAndDeletedThroughTheEditor) {
  CDlgWMS pantalla;
  ScriptedUser user;
  std::string refusal, tituloNuevo, tituloEditar;
  std::vector<std::string> trasNuevo, trasEditar, trasBorrar;
  int elegidoTrasNuevo = -1;
  // Empties the field, taps it for the focus and types, so the text goes in through the keys;
  // without the emptying it would join what is there. It acts on the active window, so the editor
  // must be up first.
  auto escribir = [](ScriptedUser& u, int id, const std::string& texto) {
    SetDlgItemText(u.ActiveWindow(), id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  };
  user.Start([&](ScriptedUser& u) {
    Esperar(u, pantalla);
    // New: a name with a blank is refused, the editor stays; then a proper one.
    u.TapControl(IDC_NUEVO);
    u.WaitForTemplate(IDD_EDITAR_SERVICIO_WMS);
    tituloNuevo = u.Text(u.ActiveWindow());
    escribir(u, IDC_NOMBRE_SERVICIO, "Mi servicio");
    escribir(u, IDC_URL, servidor.Url(kRuta));
    Aceptar(u);
    refusal = u.AnswerBox(IDOK);
    escribir(u, IDC_NOMBRE_SERVICIO, "Catastro");
    Aceptar(u);
    Esperar(u, pantalla);
    trasNuevo = Entradas(u, IDC_SERVIDOR);
    elegidoTrasNuevo = Eleccion(u, IDC_SERVIDOR);
    // Edit the first service: renamed, it moves to the end.
    ElegirEnLista(u, IDC_SERVIDOR, 1, 5);
    Esperar(u, pantalla);
    u.TapControl(IDC_EDITAR);
    u.WaitForTemplate(IDD_EDITAR_SERVICIO_WMS);
    escribir(u, IDC_NOMBRE_SERVICIO, "PruebaBis");
    Aceptar(u);
    Esperar(u, pantalla);
    trasEditar = Entradas(u, IDC_SERVIDOR);
    // Delete "Lento" after the question.
    ElegirEnLista(u, IDC_SERVIDOR, 2, 5);
    // Choosing the service starts its load, here the slow one, which is waited out before the
    // delete button is tapped. Lento is at position 2 because the renamed service has left
    // position 1.
    Esperar(u, pantalla);
    u.TapControl(IDC_BORRAR);
    u.AnswerBox(IDYES);
    Esperar(u, pantalla);
    trasBorrar = Entradas(u, IDC_SERVIDOR);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(refusal, ObtenerMensaje(1, 1, 127));
  const std::string ninguno = ObtenerMensaje(0, 6, 144);
  EXPECT_EQ(trasNuevo,
            (std::vector<std::string>{ninguno, "Prueba", "Excepciones", "Lento", "Catastro"}));
  EXPECT_EQ(elegidoTrasNuevo, 4);
  EXPECT_EQ(trasEditar,
            (std::vector<std::string>{ninguno, "Excepciones", "Lento", "Catastro", "PruebaBis"}));
  EXPECT_EQ(trasBorrar,
            (std::vector<std::string>{ninguno, "Excepciones", "Catastro", "PruebaBis"}));
  // The screen was left with Cancel, yet the file has the changes: Cancel gives up the choice of
  // service, not the edits of the list.
  std::string xml;
  ASSERT_TRUE(platform::ReadFileContents(kServicios, &xml));
  EXPECT_NE(xml.find("<Nombre>PruebaBis</Nombre>"), std::string::npos);
  EXPECT_EQ(xml.find("<Nombre>Lento</Nombre>"), std::string::npos);
}

}  // namespace
