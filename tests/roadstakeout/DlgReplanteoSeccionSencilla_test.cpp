// The simple section stake-out driven as a surveyor would against the test driver, on the
// road fixture (station E1 at (1000, 2000, 100) on chainage 0 of an alignment due east):
// a target on the axis refused, a target right of the axis in cut with its chainage,
// guidance and elevation lines and the results line (design point the catch point),
// "Grabar" twice; readings off the alignment and on the axis refused at "Grabar"; method P on the left in fill, on the slope and on the platform; the
// axis elevation typed with ">" so that the slope no longer reaches the target; "Cota"
// with no increment; tracking work with a refused reading in the line and the measured
// point cleared after six bad cycles; the automatic axis elevation from a vertical
// alignment, "Auto." off and "Cota"; a missing superelevation file at the start.
//
// Hand-worked values: platform 4 m each side with cross falls -2 % below an axis at 98
// puts the right edge at (4, 97.92); a target at 100 lies above it, so the cut gradient 1
// meets 100 at offset 4 + 2.08 = 6.08 and dZ (method A) is 2.08.
#include "roadstakeout/DlgReplanteoSeccionSencilla.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cartography/CapasMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "planview/mapa/VistaMapa.h"
#include "roadstakeout/DibujoSeccion.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoSeccionSencilla.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::LecturaHacia;
using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

RegDatosSeccionSencilla SeccionEnDesmonte() {
  RegDatosSeccionSencilla d;
  d.cotaEje = 98.0;
  d.anchoIzquierdo = d.anchoDerecho = 4.0;
  d.peralteIzquierdo = d.peralteDerecho = -0.02;
  d.taludDesmonte = 1.0;
  d.taludTerraplen = -1.0;
  return d;
}

// The drawing's layer "TRA" as text: "S x1 y1 x2 y2 colour width" a segment, "P x y name
// symbol size" a point, one a line, three decimals.
std::string DibujoSeccion(const CVistaMapa& vista) {
  const CListaCapasMapa& capas = vista.ObtenerCapas();
  const int i = capas.BuscarCapa(CAPA_SECCION_REPLANTEO);
  if (i < 0) return "no layer";
  RegCapaMapa* capa = const_cast<RegCapaMapa*>(capas.ObtenerCapa(i));
  std::string texto;
  char linea[160];
  for (int k = 0; k < capa->NumeroEntidades(); ++k) {
    CEntidadMapa* e = capa->ObtenerEntidad(k);
    if (auto* s = dynamic_cast<CSegmentoMapa*>(e)) {
      RegPunto3D a{}, b{};
      s->ObtenerExtremos(a, b);
      std::snprintf(linea, sizeof linea, "S %.3f %.3f %.3f %.3f %06lx %d\n", a.X, a.Y, b.X, b.Y,
                    static_cast<unsigned long>(s->ObtenerColor()), s->ObtenerGrosor());
    } else if (auto* p = dynamic_cast<CPuntoTopograficoMapa*>(e)) {
      const RegPunto3D q = p->ObtenerPunto();
      std::snprintf(linea, sizeof linea, "P %.3f %.3f %s %d %d\n", q.X, q.Y, p->ObtenerNombre(),
                    p->ObtenerTipoSimbolo(), p->ObtenerTamano());
    } else {
      std::snprintf(linea, sizeof linea, "? %d\n", e->ObtenerTipo());
    }
    texto += linea;
  }
  return texto;
}

class DlgReplanteoSeccionSencillaTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    CDlgReplanteoSeccionSencilla::ReiniciarCiclos();
  }
  static void MedirSS(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RSS_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void PostGrabar(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_RSS_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_RSS_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
  }
  // The three lines once the elevation line is not `antes`.
  struct Lineas {
    std::string pk, guia, cotas;
  };
  static Lineas LeerLineas(ScriptedUser& u, const std::string& antes) {
    u.WaitFor([&] { return !u.Text(IDC_RSS_COTAS).empty() && u.Text(IDC_RSS_COTAS) != antes; },
              "elevation line");
    return Lineas{u.Text(IDC_RSS_PK), u.Text(IDC_RSS_GUIA), u.Text(IDC_RSS_COTAS)};
  }
};

TEST_F(DlgReplanteoSeccionSencillaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_REPLANTEO_SECCION_SENCILLA,
      {IDC_RSS_ESTACION, IDC_RSS_GRABAR, IDC_RSS_MEDIR, IDC_RSS_ETIQUETA_COTA, IDC_RSS_COTA,
       IDC_RSS_ETIQUETA_INCREMENTO, IDC_RSS_INCREMENTO, IDC_RSS_APLICAR_COTA, IDC_RSS_AUTO,
       IDC_RSS_MEDIR_COTA, IDC_RSS_MAPA, IDC_RSS_PK, IDC_RSS_GUIA, IDC_RSS_COTAS,
       IDC_RSS_LECTURA}));
}

// Method A on the right, in cut. The project has no vertical alignment: "Auto." is
// cleared and disabled whatever the set-up chose.
TEST_F(DlgReplanteoSeccionSencillaTest, ACutTargetIsGuidedToItsCatchPointAndStoredOnce) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  RegDatosSeccionSencilla datos = SeccionEnDesmonte();
  datos.cotaAutomatica = 1;
  CDlgReplanteoSeccionSencilla pantalla;
  pantalla.EstablecerSeccion(datos);
  ASSERT_EQ(pantalla.CargarDatos(), 1);
  ScriptedUser user;
  std::string eje, pkEje, aviso, dibujo;
  Lineas lineas, trasGrabar;
  bool autoHabilitado = true;
  UINT autoMarcado = 1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_SECCION_SENCILLA);
    u.Settle();
    autoHabilitado = pruebas::ControlHabilitado(u, IDC_RSS_AUTO);
    autoMarcado = u.Check(IDC_RSS_AUTO);
    driver->fija = LecturaHacia(1050.0, 2000.00005, 100.0);  // 0.05 mm left of the axis
    MedirSS(u);
    eje = u.AnswerBox(IDOK);
    pkEje = u.Text(IDC_RSS_PK);
    driver->fija = LecturaHacia(1050.0, 1994.0, 100.0);
    MedirSS(u);
    lineas = LeerLineas(u, "");
    u.OnUi([&] { dibujo = DibujoSeccion(pantalla.VistaSeccion()); });
    u.SavePng("replanteo_seccion_sencilla.png");
    u.TapControl(IDC_RSS_GRABAR);
    u.WaitFor([&] { return u.Text(IDC_RSS_COTAS).empty(); }, "lines emptied");
    trasGrabar = Lineas{u.Text(IDC_RSS_PK), u.Text(IDC_RSS_GUIA), u.Text(IDC_RSS_COTAS)};
    PostGrabar(u);
    aviso = u.AnswerBox(IDOK);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(autoHabilitado);
  EXPECT_EQ(autoMarcado, 0u);
  EXPECT_EQ(pantalla.Seccion().cotaAutomatica, 0);
  EXPECT_EQ(eje, M(2, 8, 1));
  EXPECT_EQ(pkEje, M(1, 4, 50) + " 50.000");
  EXPECT_EQ(lineas.pk, M(1, 4, 50) + " 50.000");
  EXPECT_EQ(lineas.guia, M(2, 9, 228) + "  " + M(2, 9, 225) + " 6.000  " + M(2, 9, 226) + " 0.080");
  EXPECT_EQ(lineas.cotas, "Z 100.000  dZ 2.080" + M(2, 9, 174));
  // The five vertices (-3L, EL + 2L g) (-L, EL) (0, Z0) (R, ER) (3R, ER + 2R g) with the cut
  // gradient 1, the axis mark at the mean elevation 101.136 +- (12 + 12) / 4, the point.
  EXPECT_EQ(dibujo,
            "S -12.000 105.920 -4.000 97.920 ff0000 2\n"
            "S -4.000 97.920 0.000 98.000 ff0000 2\n"
            "S 0.000 98.000 4.000 97.920 ff0000 2\n"
            "S 4.000 97.920 12.000 105.920 ff0000 2\n"
            "S 0.000 95.136 0.000 107.136 000000 2\n"
            "P 6.000 100.000 Medido 3 8\n");
  EXPECT_EQ(trasGrabar.pk + trasGrabar.guia + trasGrabar.cotas, "");
  EXPECT_EQ(aviso, M(2, 8, 43));
  EXPECT_FALSE(PuntoReplanteoDefinido(pantalla.PuntoMedido()));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  // One line only; its design point is the catch point at the measured chainage.
  EXPECT_EQ(resultados.find('\n'), resultados.size() - 1) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1050.000\t1994.000\t100.000\t-\tSección P.K. 50.000\t1050.000\t1993.920\t100.000"
            "\t0.000\t-0.080\t0.000\t\n");
}

// A reading with no design point is not stored: after a cut reading (its design point
// computed, "Grabar" enabled) a reading behind the alignment's start and then one on the
// axis each keep their measured point, but "Grabar" warns and writes nothing.
TEST_F(DlgReplanteoSeccionSencillaTest, AReadingWithoutADesignPointIsNotStored) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  CDlgReplanteoSeccionSencilla pantalla;
  pantalla.EstablecerSeccion(SeccionEnDesmonte());
  ASSERT_EQ(pantalla.CargarDatos(), 1);
  ScriptedUser user;
  std::string fuera, avisoFuera, eje, avisoEje;
  bool medidoFuera = false, disenoFuera = true, medidoEje = false, disenoEje = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_SECCION_SENCILLA);
    driver->fija = LecturaHacia(1050.0, 1994.0, 100.0);
    MedirSS(u);
    LeerLineas(u, "");
    driver->fija = LecturaHacia(950.0, 2000.0, 100.0);
    MedirSS(u);
    fuera = u.AnswerBox(IDOK);
    u.OnUi([&] {
      medidoFuera = PuntoReplanteoDefinido(pantalla.PuntoMedido());
      disenoFuera = PuntoReplanteoDefinido(pantalla.PuntoDiseno());
    });
    u.TapControl(IDC_RSS_GRABAR);
    avisoFuera = u.AnswerBox(IDOK);
    driver->fija = LecturaHacia(1050.0, 2000.00005, 100.0);
    MedirSS(u);
    eje = u.AnswerBox(IDOK);
    u.OnUi([&] {
      medidoEje = PuntoReplanteoDefinido(pantalla.PuntoMedido());
      disenoEje = PuntoReplanteoDefinido(pantalla.PuntoDiseno());
    });
    PostGrabar(u);
    avisoEje = u.AnswerBox(IDOK);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(fuera, M(2, 7, 99));
  EXPECT_TRUE(medidoFuera);
  EXPECT_FALSE(disenoFuera);
  EXPECT_EQ(avisoFuera, M(2, 8, 46));
  EXPECT_EQ(eje, M(2, 8, 1));
  EXPECT_TRUE(medidoEje);
  EXPECT_FALSE(disenoEje);
  EXPECT_EQ(avisoEje, M(2, 8, 46));
  EXPECT_EQ(ReadDeviceFile(kResultados), "");
}

// Method P on the left, in fill below an axis at 101 (level platform): on the slope the
// difference is taken to the slope above the target, on the platform to the platform.
// ">" with an axis at 300 puts the target 200 m below the edge: no catch point within
// 100 m. "Cota" with no increment warns and measures nothing.
TEST_F(DlgReplanteoSeccionSencillaTest, MethodPOnTheSlopeThePlatformAndOutOfReach) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  RegDatosSeccionSencilla datos = SeccionEnDesmonte();
  datos.cotaEje = 101.0;
  datos.peralteIzquierdo = datos.peralteDerecho = 0.0;
  datos.metodo = METODO_PERPENDICULAR;
  CDlgReplanteoSeccionSencilla pantalla;
  pantalla.EstablecerSeccion(datos);
  ASSERT_EQ(pantalla.CargarDatos(), 1);
  ScriptedUser user;
  Lineas talud, plataforma, lejos;
  std::string sinIncremento;
  int lecturasAntes = 0, lecturasDespues = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_SECCION_SENCILLA);
    driver->fija = LecturaHacia(1050.0, 2006.0, 100.0);
    MedirSS(u);
    talud = LeerLineas(u, "");
    driver->fija = LecturaHacia(1050.0, 2002.0, 100.0);
    MedirSS(u);
    plataforma = LeerLineas(u, talud.cotas);
    HWND cota = u.Control(IDC_RSS_COTA);
    u.OnUi([&] { SetWindowText(cota, "300"); });
    u.TapControl(IDC_RSS_APLICAR_COTA);
    u.Eventually([&] { return pantalla.Seccion().cotaEje == 300.0; }, 5000);
    MedirSS(u);
    lejos = LeerLineas(u, plataforma.cotas);
    u.SavePng("replanteo_seccion_sencilla_p.png");
    HWND incremento = u.Control(IDC_RSS_INCREMENTO);
    // No on-screen keyboard over the screen when the refused field takes the focus back.
    u.OnUi([&] {
      g_TecladoAlFoco = 0;
      SetWindowText(incremento, "");
    });
    lecturasAntes = LlamadasPrueba(driver, kEntradaLecturaCompleta);
    u.TapControl(IDC_RSS_MEDIR_COTA);
    sinIncremento = u.AnswerBox(IDOK);
    u.Settle();
    lecturasDespues = LlamadasPrueba(driver, kEntradaLecturaCompleta);
    u.OnUi([&] { SetWindowText(incremento, "0"); });
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  // Edge (-4, 101), fill gradient -1: the slope reaches 100 at -5; at -6 it lies at 99.
  EXPECT_EQ(talud.guia, M(2, 9, 228) + "  " + M(2, 9, 225) + " -6.000  " + M(2, 9, 227) + " 1.000");
  EXPECT_EQ(talud.cotas, "Z 100.000  dZ 1.000" + M(2, 9, 175));
  EXPECT_EQ(plataforma.guia,
            M(2, 9, 228) + "  " + M(2, 9, 225) + " -2.000  " + M(2, 9, 226) + " 3.000");
  EXPECT_EQ(plataforma.cotas, "Z 100.000  dZ -1.000" + M(2, 9, 175));
  EXPECT_EQ(lejos.guia, M(2, 9, 156));
  EXPECT_EQ(lejos.cotas, "Z 100.000    " + M(2, 9, 47) + " *" + M(2, 9, 175));
  EXPECT_FALSE(sinIncremento.empty());
  EXPECT_EQ(lecturasDespues, lecturasAntes);
}

// With a vertical alignment (98.5 at 0 rising to 101.5 at 300: 99.0 at chainage 50) and an
// increment of -1 the automatic axis lies at 98, as in the cut case: the same lines, the
// alignment's height shown in the elevation field. "Auto." off keeps that height as the
// fixed axis elevation and enables ">" and "Cota"; "Cota" measures the axis elevation.
TEST_F(DlgReplanteoSeccionSencillaTest, TheAutomaticElevationFollowsTheVerticalAlignment) {
  const RegVerticeRasante rasante[2] = {{0.0, 98.5, 0, 0, 0}, {300.0, 101.5, 0, 0, 0}};
  ASSERT_EQ(GrabarTablaRasante("\\obra\\obra.ras", rasante, 2), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  RegDatosSeccionSencilla datos = SeccionEnDesmonte();
  datos.cotaEje = 0.0;
  datos.incremento = -1.0;
  datos.cotaAutomatica = 1;
  CDlgReplanteoSeccionSencilla pantalla;
  pantalla.EstablecerSeccion(datos);
  ASSERT_EQ(pantalla.CargarDatos(), 1);
  ScriptedUser user;
  Lineas lineas;
  std::string cotaAuto, cotaMedida;
  bool aplicarAntes = true, aplicarDespues = false;
  double ejeFijo = 0.0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_SECCION_SENCILLA);
    aplicarAntes = pruebas::ControlHabilitado(u, IDC_RSS_APLICAR_COTA);
    driver->fija = LecturaHacia(1050.0, 1994.0, 100.0);
    MedirSS(u);
    lineas = LeerLineas(u, "");
    cotaAuto = u.Text(IDC_RSS_COTA);
    u.TapControl(IDC_RSS_AUTO);
    u.Eventually([&] { return pantalla.Seccion().cotaAutomatica == 0; }, 5000);
    ejeFijo = pantalla.Seccion().cotaEje;
    aplicarDespues = pruebas::ControlHabilitado(u, IDC_RSS_APLICAR_COTA);
    u.TapControl(IDC_RSS_MEDIR_COTA);
    u.Eventually([&] { return pantalla.Seccion().cotaEje == 100.0; }, 5000);
    cotaMedida = u.Text(IDC_RSS_COTA);
    pruebas::AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(aplicarAntes);
  EXPECT_EQ(cotaAuto, "99.000");
  EXPECT_EQ(lineas.cotas, "Z 100.000  dZ 2.080" + M(2, 9, 174));
  EXPECT_DOUBLE_EQ(ejeFijo, 99.0);
  EXPECT_TRUE(aplicarDespues);
  EXPECT_EQ(cotaMedida, "100.000");
  EXPECT_DOUBLE_EQ(pantalla.Seccion().incremento, -1.0);
}

// Tracking: a reading on the axis shows its refusal in the guidance line (no box); then
// the reader's cycles fail, and the sixth in a row clears the measured point, after which
// "Grabar" warns.
TEST_F(DlgReplanteoSeccionSencillaTest, TrackingShowsRefusalsInTheLineAndBadCyclesClearThePoint) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaHacia(1050.0, 2000.0, 100.0);
  CDlgReplanteoSeccionSencilla pantalla;
  pantalla.EstablecerSeccion(SeccionEnDesmonte());
  ASSERT_EQ(pantalla.CargarDatos(), 1);
  const pruebas::RegCiclosSeccion r = pruebas::CiclosSinLecturaEnSeccion(
      pantalla, driver, IDD_REPLANTEO_SECCION_SENCILLA, IDC_RSS_GUIA, IDC_RSS_GRABAR);
  EXPECT_EQ(r.linea, M(2, 8, 1));
  EXPECT_TRUE(r.sinCaja);
  EXPECT_EQ(CDlgReplanteoSeccionSencilla::CiclosSinLectura(), 5);
  EXPECT_EQ(r.aviso, M(2, 8, 43));
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
}

// Automatic superelevation in a project without a superelevation file: the set-up's entry
// shows the project's message and opens nothing.
TEST_F(DlgReplanteoSeccionSencillaTest, AMissingSuperelevationFileKeepsTheScreenClosed) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  RegDatosSeccionSencilla datos = SeccionEnDesmonte();
  datos.peralteAutomatico = 1;
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(EjecutarReplanteoSeccionSencillaPantalla(datos), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, M(0, 5, 43));
}

}  // namespace
