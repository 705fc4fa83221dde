// The slope control screens driven as a surveyor would against the test driver, on the
// road project of PruebasCarretera (a straight due east from the station, the cross
// sections of tests/fixtures/transversales): the set-up's source list and manual entries,
// its refused numbers, its runs one after another with config.ini left as it was; the
// measuring screen's check of a reading on a cut slope (lines, drawing, the results line
// with its design point), a reading spent by "Grabar", failed checks that cannot be stored,
// the tracking path without boxes until six unusable readings drop the point, and the
// manual section.
#include "roadstakeout/DlgControlTalud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "resources/dialogos/ControlTalud.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/ReplanteoControlTalud.h"
#include "roadstakeout/DlgReplanteoControlTalud.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/InicioEquipo.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/protocol_nikon.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

// The horizontal angle (gons) from the station (1000, 2000) to (x, y).
double Hz(double x, double y) {
  double a = std::atan2(x - 1000.0, y - 2000.0) * 200.0 / M_PI;
  return a < 0 ? a + 400.0 : a;
}
double Distancia(double x, double y) { return std::hypot(x - 1000.0, y - 2000.0); }

class PantallasControlTalud : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    // Level readings land at the station's height (instrument and target heights equal).
    g_CoordenadasEstacion.Z = 11.5;
  }
  void TearDown() override {
    g_AbrirVistaSeccionReplanteo = nullptr;
    ReplanteoCarreteraTest::TearDown();
  }
  // The test driver reading level at (x, y).
  EstadoPruebaDriver* Apuntar(double x, double y) { return Driver(Hz(x, y), Distancia(x, y)); }
  static void Apuntar(EstadoPruebaDriver* e, double x, double y) {
    e->fija = LecturaPrueba{1, Hz(x, y), 100.0, Distancia(x, y)};
  }
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RCT_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static std::string Guia(double m, int mover, double e) {
    char t[600];
    std::snprintf(t, sizeof t, "%s  %s %0.3lf  %s %0.3lf", M(2, 9, 228).c_str(),
                  M(2, 9, 225).c_str(), m, M(2, 9, mover).c_str(), e);
    return t;
  }
  static std::string Pk(double pk) {
    char t[64];
    std::snprintf(t, sizeof t, "%s %0.3lf", M(1, 4, 50).c_str(), pk);
    return t;
  }
  // The lines of the reading 8 m right of chainage 100 at 11.5 m: 0.5 m away from the axis
  // to where the slope reaches that height, 0.17 m below the section there.
  static void LineasDelCorte(const std::string& pk, const std::string& guia,
                             const std::string& cota) {
    EXPECT_EQ(pk, Pk(100.0));
    EXPECT_EQ(guia, Guia(8.0, 226, 0.5));
    EXPECT_EQ(cota, M(1, 4, 41) + " 11.50  dZ(A.) -0.17");
  }
  // The fields of the results file after the time and date.
  std::string Resultados() {
    const std::string r = ReadDeviceFile(kResultados);
    const size_t tab = r.find('\t');
    return tab == std::string::npos ? r : r.substr(tab);
  }
};

TEST_F(PantallasControlTalud, TemplatesHaveTheirControls) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_CONTROL_TALUD, {IDC_CT_ETIQUETA_TRANSVERSAL, IDC_CT_TRANSVERSAL, IDC_CT_GRUPO_MANUAL,
                       IDC_CT_ETIQUETA_COTA_EJE, IDC_CT_COTA_EJE, IDC_CT_COTA_AUTO,
                       IDC_CT_ETIQUETA_ANCHO, IDC_CT_ANCHO, IDC_CT_ETIQUETA_TALUD, IDC_CT_TALUD,
                       IDC_CT_GRUPO_REFERENCIA, IDC_CT_REFERENCIA_AUTOMATICA,
                       IDC_CT_REFERENCIA_CODIGO, IDC_CT_CODIGO, IDC_CT_ELEGIR_CODIGO,
                       IDC_CT_CANCELAR}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_REPLANTEO_CONTROL_TALUD, {IDC_RCT_ESTACION, IDC_RCT_MEDIR, IDC_RCT_GRABAR, IDC_RCT_SECCION,
                       IDC_RCT_LINEA_PK, IDC_RCT_LINEA_GUIA, IDC_RCT_LINEA_COTA,
                       IDC_RCT_LECTURA}));
}

// ---- The set-up --------------------------------------------------------------------------

// A current file of another project preselects "Manual" (manual entries on, code "0", ">"
// off); a file entry turns the manual entries off and makes it the current file, keeping
// the code text; "Manual" again sets "0". A code picked in the section view fills the code
// but does not select "Código".
TEST_F(PantallasControlTalud, TheSourceListSwitchesTheManualEntries) {
  FijarRutaTransversalActual("\\otra\\otra.tra");
  int llamadasVista = 0;
  g_AbrirVistaSeccionReplanteo = [&](double pk, bool cambiar, RegSeleccionSeccion* s) {
    ++llamadasVista;
    EXPECT_EQ(pk, 1e8);
    EXPECT_FALSE(cambiar);
    std::snprintf(s->codigo, sizeof s->codigo, "%s", "BDR");
    return 1;
  };
  CDlgControlTalud pantalla;
  ScriptedUser user;
  struct Estado {
    int sel;
    bool ancho, codigo, elegir;
    std::string textoCodigo;
  };
  auto Leer = [&](ScriptedUser& u) {
    Estado e{};
    HWND combo = u.Control(IDC_CT_TRANSVERSAL);
    u.OnUi([&] {
      e.sel = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
      e.ancho = IsWindowEnabled(GetDlgItem(GetParent(combo), IDC_CT_ANCHO)) != FALSE;
      e.codigo = IsWindowEnabled(GetDlgItem(GetParent(combo), IDC_CT_CODIGO)) != FALSE;
      e.elegir = IsWindowEnabled(GetDlgItem(GetParent(combo), IDC_CT_ELEGIR_CODIGO)) != FALSE;
    });
    e.textoCodigo = u.Text(IDC_CT_CODIGO);
    return e;
  };
  Estado inicio{}, fichero{}, manual{}, elegido{};
  std::string valores, lista, ruta;
  UINT radioCodigo = 1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONTROL_TALUD);
    u.Settle();
    inicio = Leer(u);
    valores = u.Text(IDC_CT_COTA_EJE) + " " + u.Text(IDC_CT_ANCHO) + " " + u.Text(IDC_CT_TALUD);
    u.SavePng("control_talud_manual.png");
    u.ChooseItem(IDC_CT_TRANSVERSAL, 1);
    fichero = Leer(u);
    ruta = g_RutaTransversalActual;
    u.TapControl(IDC_CT_ELEGIR_CODIGO);
    u.Settle();
    elegido = Leer(u);
    radioCodigo = u.Check(IDC_CT_REFERENCIA_CODIGO);
    u.ChooseItem(IDC_CT_TRANSVERSAL, 0);
    manual = Leer(u);
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pantalla.NumFicheros(), 1);
  EXPECT_EQ(inicio.sel, 0);
  EXPECT_TRUE(inicio.ancho);
  EXPECT_FALSE(inicio.codigo);
  EXPECT_FALSE(inicio.elegir);
  EXPECT_EQ(inicio.textoCodigo, "0");
  EXPECT_EQ(valores, "0.000 1.000 0.667");
  EXPECT_EQ(fichero.sel, 1);
  EXPECT_FALSE(fichero.ancho);
  EXPECT_TRUE(fichero.codigo);
  EXPECT_TRUE(fichero.elegir);
  EXPECT_EQ(fichero.textoCodigo, "0");
  EXPECT_EQ(ruta, kTransversales);
  EXPECT_EQ(llamadasVista, 1);
  EXPECT_EQ(elegido.textoCodigo, "BDR");
  EXPECT_EQ(radioCodigo, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(manual.sel, 0);
  EXPECT_TRUE(manual.ancho);
  EXPECT_EQ(manual.textoCodigo, "0");
  EXPECT_EQ(std::string(g_RutaTransversalActual), kTransversales);  // "Manual" keeps the file
  EXPECT_EQ(pantalla.PantallasAbiertas(), 0);
}

// A project without cross-section files cannot use slope control, not even the manual
// section: the warning, and the set-up closes.
TEST_F(PantallasControlTalud, WithoutCrossSectionFilesTheSetUpCloses) {
  ASSERT_EQ(QuitarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
  CDlgControlTalud pantalla;
  ScriptedUser user;
  std::string aviso;
  user.Start([&](ScriptedUser& u) { aviso = u.AnswerBox(IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, M(1, 7, 164));
}

// Manual mode: a platform width of letters (or below 0) is refused with the focus on it and
// nothing runs; good numbers run the stake-out screen, which comes back to the set-up, and a
// second OK runs it again. config.ini is written back byte for byte as it was (its two
// slope-control codes kept).
TEST_F(PantallasControlTalud, OkRefusesBadNumbersAndRunsOneScreenAfterAnother) {
  ASSERT_NE(Apuntar(1100.0, 1992.0), nullptr);
  Configurar([](RegConfiguracion& c) {
    std::strcpy(c.codigoTalud1, "BIL");
    std::strcpy(c.codigoTalud2, "TDR");
  });
  const std::string configuracion = ReadDeviceFile(g_RutaConfiguracion);
  FijarRutaTransversalActual("");
  CDlgControlTalud pantalla;
  ScriptedUser user;
  std::string avisoLetras, avisoNegativo, rutaInicial;
  int abiertasTrasAviso = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONTROL_TALUD);
    u.Settle();
    rutaInicial = g_RutaTransversalActual;
    u.ChooseItem(IDC_CT_TRANSVERSAL, 0);
    for (auto [texto, aviso] : {std::pair{"abc", &avisoLetras}, std::pair{"-1", &avisoNegativo}}) {
      HWND ancho = u.Control(IDC_CT_ANCHO);
      u.OnUi([&] { SetWindowText(ancho, texto); });
      Aceptar(u);
      *aviso = u.AnswerBox(IDOK);
      u.Settle();
    }
    abiertasTrasAviso = pantalla.PantallasAbiertas();
    HWND ancho = u.Control(IDC_CT_ANCHO);
    u.OnUi([&] { SetWindowText(ancho, "6"); });
    for (int vez = 0; vez < 2; ++vez) {
      Aceptar(u);
      HWND medicion = u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD, 10000);
      u.Settle();
      Aceptar(u);
      u.WaitFor([&] { return IsWindow(medicion) == FALSE; }, "the stake-out screen closed",
                10000);
      u.Settle();
    }
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(rutaInicial, kTransversales);  // the first file when none was current
  EXPECT_EQ(avisoLetras, M(2, 9, 20));
  EXPECT_EQ(avisoNegativo, M(2, 9, 16) + "0.000");
  EXPECT_EQ(abiertasTrasAviso, 0);
  EXPECT_EQ(pantalla.PantallasAbiertas(), 2);
  EXPECT_EQ(ReadDeviceFile(g_RutaConfiguracion), configuracion);
}

// ---- The measuring screen ----------------------------------------------------------------

// A reading on the right cut slope at chainage 100, 8 m out and 11.5 high: the slope reaches
// that height at 8.5 m, so the surveyor moves 0.5 m away; the height is 0.17 below the
// section at that offset. "Grabar" asks for a name (cancelled: "-"), stores the line with the
// design point on the slope and spends the reading; "Grabar" again is refused.
TEST_F(PantallasControlTalud, ACutSlopeReadingIsGuidedStoredAndSpent) {
  ASSERT_NE(Apuntar(1100.0, 1992.0), nullptr);
  CDlgReplanteoControlTalud pantalla;
  pantalla.EstablecerDatos(0, 0, 0.0, 1.0, 0.667, "");
  ScriptedUser user;
  std::string pk, guia, cota, pregunta, aviso, lineasTrasGrabar;
  bool grabable = false, medidoTrasGrabar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD);
    Medir(u);
    u.WaitFor([&] { return pantalla.Comprobaciones() == 1; }, "the check");
    u.Settle();
    pk = u.Text(IDC_RCT_LINEA_PK);
    guia = u.Text(IDC_RCT_LINEA_GUIA);
    cota = u.Text(IDC_RCT_LINEA_COTA);
    grabable = pantalla.PuntoGrabable();
    u.SavePng("control_talud_medido.png");
    u.TapControl(IDC_RCT_GRABAR);
    HWND nombre = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.OnUi([&] { PostMessage(nombre, WM_COMMAND, IDCANCEL, 0); });
    u.WaitFor([&] { return !PuntoReplanteoDefinido(pantalla.PuntoMedido()); }, "stored");
    u.Settle();
    lineasTrasGrabar = u.Text(IDC_RCT_LINEA_PK) + u.Text(IDC_RCT_LINEA_GUIA) +
                       u.Text(IDC_RCT_LINEA_COTA);
    medidoTrasGrabar = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    u.TapControl(IDC_RCT_GRABAR);
    aviso = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  LineasDelCorte(pk, guia, cota);
  EXPECT_TRUE(grabable);
  EXPECT_NEAR(pantalla.DesplazamientoActual(), 8.0, 1e-6);
  EXPECT_NEAR(pantalla.UltimaComprobacion().desplazamientoDiseno, 8.5, 1e-4);
  EXPECT_EQ(lineasTrasGrabar, "");
  EXPECT_FALSE(medidoTrasGrabar);
  EXPECT_EQ(aviso, M(2, 8, 43));
  EXPECT_EQ(Resultados(),
            "\t1100.000\t1992.000\t11.500\t-\tTalud P.K. 100.000\t1100.000\t1991.500\t11.500"
            "\t0.000\t-0.500\t0.000\t\n");
}

// Failed checks, each with "Medir": on the axis (box (2,7,34), the chainage line), below
// every vertex of the side (no box, the short text in the guidance line), before the
// alignment (box (2,7,33)). Each brings the drawing back to the first section and leaves
// nothing to store; a typed name is kept for a good reading.
TEST_F(PantallasControlTalud, FailedChecksCannotBeStored) {
  EstadoPruebaDriver* driver = Apuntar(1100.0, 2000.0);
  ASSERT_NE(driver, nullptr);
  CDlgReplanteoControlTalud pantalla;
  pantalla.EstablecerDatos(0, 0, 0.0, 1.0, 0.667, "BDR");
  ScriptedUser user;
  std::string cajaEje, pkEje, guiaTramo, cajaFuera, avisoGrabar, cota;
  double pkTrasFallo = -1;
  bool grabableTramo = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD);
    Medir(u);
    cajaEje = u.AnswerBox(IDOK);
    u.Settle();
    pkEje = u.Text(IDC_RCT_LINEA_PK);
    u.OnUi([&] { g_CoordenadasEstacion.Z = 9.0; });
    Apuntar(driver, 1120.0, 1997.0);
    Medir(u);
    u.WaitFor([&] { return pantalla.Comprobaciones() == 2; }, "second check");
    u.Settle();
    guiaTramo = u.Text(IDC_RCT_LINEA_GUIA);
    grabableTramo = pantalla.PuntoGrabable();
    pkTrasFallo = pantalla.PkActual();
    u.TapControl(IDC_RCT_GRABAR);
    avisoGrabar = u.AnswerBox(IDOK);
    Apuntar(driver, 990.0, 1995.0);
    Medir(u);
    cajaFuera = u.AnswerBox(IDOK);
    u.Settle();
    // A good reading with the reference at code BDR, stored under a typed name.
    u.OnUi([&] { g_CoordenadasEstacion.Z = 11.0; });
    Apuntar(driver, 1100.0, 1994.0);
    Medir(u);
    u.WaitFor([&] { return pantalla.Comprobaciones() == 4; }, "fourth check");
    u.Settle();
    cota = u.Text(IDC_RCT_LINEA_COTA);
    u.TapControl(IDC_RCT_GRABAR);
    pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "T1");
    u.WaitFor([&] { return !PuntoReplanteoDefinido(pantalla.PuntoMedido()); }, "stored");
    u.Settle();
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajaEje, M(2, 7, 34));
  EXPECT_EQ(pkEje, Pk(100.0));
  EXPECT_EQ(guiaTramo, M(2, 9, 156));
  EXPECT_FALSE(grabableTramo);
  EXPECT_DOUBLE_EQ(pkTrasFallo, pantalla.PrimerPk());
  EXPECT_EQ(avisoGrabar, M(2, 8, 43));
  EXPECT_EQ(cajaFuera, M(2, 7, 33));
  EXPECT_EQ(cota, M(1, 4, 41) + " 11.00  dZ(BDR) -1.00");
  EXPECT_EQ(Resultados(),
            "\t1100.000\t1994.000\t11.000\tT1\tTalud P.K. 100.000\t1100.000\t1993.000\t11.000"
            "\t0.000\t-1.000\t0.000\t\n");
}

// Tracking: every reading is checked on the user-interface thread; a reading on the axis
// puts its error into the guidance line without a box; a good reading becomes storable;
// once the instrument stops giving readings, the sixth unusable cycle drops the point.
TEST_F(PantallasControlTalud, TrackingChecksWithoutBoxesUntilUnusableReadingsDropThePoint) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  EstadoPruebaDriver* driver = Apuntar(1100.0, 2000.0);
  ASSERT_NE(driver, nullptr);
  CDlgReplanteoControlTalud pantalla;
  pantalla.EstablecerDatos(0, 0, 0.0, 1.0, 0.667, "");
  ScriptedUser user;
  std::string guiaEje, guiaBuena;
  bool grabable = false, perdido = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD);
    u.WaitFor([&] { return pantalla.Comprobaciones() >= 2; }, "tracking checks", 10000);
    u.Settle();
    guiaEje = u.Text(IDC_RCT_LINEA_GUIA);
    Apuntar(driver, 1100.0, 1992.0);
    u.WaitFor([&] { return pantalla.PuntoGrabable(); }, "a good reading", 10000);
    u.Settle();
    grabable = pantalla.PuntoGrabable();
    guiaBuena = u.Text(IDC_RCT_LINEA_GUIA);
    driver->resultado[kEntradaLecturaTracking] = 0;
    perdido = u.Eventually([&] { return !PuntoReplanteoDefinido(pantalla.PuntoMedido()); }, 10000);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(guiaEje, M(2, 7, 34));
  EXPECT_TRUE(grabable);
  EXPECT_EQ(guiaBuena, Guia(8.0, 226, 0.5));
  EXPECT_TRUE(perdido);
  EXPECT_FALSE(pantalla.PuntoGrabable());
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

// Manual sections every 5 m over the whole alignment (0 to 300: 61 sections of 5 vertices):
// a fill slope of -1.5 and a platform of 6 m about 48.5 m; a reading left between two built
// sections, 8 m out and 47.0 high, lies 1.5 m below the edge: the slope reaches it at 8.25 m.
// With the automatic axis elevation and no vertical alignment there are no sections: (2,7,28)
// and the screen closes.
TEST_F(PantallasControlTalud, TheManualSectionRunsAlongTheAlignment) {
  ASSERT_NE(Apuntar(1102.5, 2008.0), nullptr);
  g_CoordenadasEstacion.Z = 47.0;
  {
    CDlgReplanteoControlTalud pantalla;
    pantalla.EstablecerDatos(1, 0, 48.5, 6.0, -1.5, "40");
    ScriptedUser user;
    std::string guia, cota;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD);
      Medir(u);
      u.WaitFor([&] { return pantalla.Comprobaciones() == 1; }, "the check");
      u.Settle();
      guia = u.Text(IDC_RCT_LINEA_GUIA);
      cota = u.Text(IDC_RCT_LINEA_COTA);
      u.SavePng("control_talud_manual_medido.png");
      Aceptar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.NumVerticesDiseno(), 61 * 5);
    EXPECT_EQ(guia, Guia(-8.0, 226, 0.25));
    EXPECT_EQ(cota, M(1, 4, 41) + " 47.00  dZ(40) 1.50");
  }
  {
    CDlgReplanteoControlTalud pantalla;
    pantalla.EstablecerDatos(1, 1, 0.0, 6.0, -1.5, "");
    ScriptedUser user;
    std::string error;
    user.Start([&](ScriptedUser& u) { error = u.AnswerBox(IDOK); });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(error, M(2, 7, 28));
  }
}

// The same cut-slope reading through the Nikon driver against the instrument simulator: the
// station at (1000, 2000, 11.5) with the circle reading 0 to the north, the prism 8 m right
// of chainage 100 at the target height above 11.5.
class ControlTaludSimulador : public PantallasControlTalud {
 protected:
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    PantallasControlTalud::TearDown();
  }
  testsupport::InstrumentSimulator simulador_;
};

TEST_F(ControlTaludSimulador, AReadingThroughTheDriverIsChecked) {
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
  instrumento.SetStation({1000.0, 2000.0, 11.5}, 1.5);
  instrumento.SetCircleOrientation(0.0);
  instrumento.SetPrism({1100.0, 1992.0, 11.5 + 1.5});
  instrumento.AimAtPrism();
  g_ModoManual = 0;
  Configurar([](RegConfiguracion& c) { EnElSimulador(c, "ZQ_Nikon.dll"); });
  ASSERT_EQ(ArrancarEquipo(), 1);
  CDlgReplanteoControlTalud pantalla;
  pantalla.EstablecerDatos(0, 0, 0.0, 1.0, 0.667, "");
  ScriptedUser user;
  std::string pk, guia, cota;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CONTROL_TALUD);
    Medir(u);
    u.WaitFor([&] { return pantalla.Comprobaciones() == 1; }, "the check", 10000);
    u.Settle();
    pk = u.Text(IDC_RCT_LINEA_PK);
    guia = u.Text(IDC_RCT_LINEA_GUIA);
    cota = u.Text(IDC_RCT_LINEA_COTA);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  LineasDelCorte(pk, guia, cota);
  EXPECT_TRUE(pantalla.PuntoGrabable());
}

}  // namespace
