// The top and toe of slope stake-out screen driven as a surveyor would against the test
// driver, on the road of the road stake-out tests (a straight due east from the station,
// the sections of tests/fixtures/transversales): the catch point of a cut with the
// section's slope and of a fill with the optional slope, their three lines against
// tests/fixtures/carretera_replanteo/cabezas_pies_ref.txt (numpy), the drawn section, the
// results lines of "Grabar" (the reading spent, also at the last section), the steps
// between sections, the tracking reader (no box on its path, six unusable cycles clear the
// measured point) and the remote-control reader.
#include "resources/dialogos/ReplanteoCabezasPies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "resources/dialogos/IntroducirValor.h"
#include "roadstakeout/DlgReplanteoCabezasPies.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/build_paths.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

// One case of the reference file.
struct CasoCabezaPie {
  double pk = 0, desplazamiento = 0, bordeO = 0, bordeZ = 0, talud = 0;
  int opcional = 0;
  std::string corte;
  int tipoAvance = 0;
  double avance = 0;
  int tipoDesplazamiento = 0;
  double e = 0, dz = 0;
  std::vector<double> perfil;  // offset, elevation pairs of the drawn section
};

// The design points in plan of the reference, by chainage.
std::map<double, RegPunto3D>& Disenos() {
  static std::map<double, RegPunto3D> disenos;
  return disenos;
}

std::map<std::string, CasoCabezaPie> LeerReferencia() {
  std::map<std::string, CasoCabezaPie> casos;
  std::ifstream f(std::string(testsupport::FixturesDir()) +
                  "/carretera_replanteo/cabezas_pies_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream s(linea);
    std::string clase, nombre;
    s >> clase;
    if (clase == "DISENO") {
      double pk = 0, o = 0;
      RegPunto3D p{};
      s >> pk >> o >> p.X >> p.Y;
      Disenos()[pk] = p;
      continue;
    }
    s >> nombre;
    CasoCabezaPie& c = casos[nombre];
    if (clase == "CASO") {
      s >> c.pk >> c.desplazamiento >> c.bordeO >> c.bordeZ >> c.talud >> c.opcional >> c.corte >>
          c.tipoAvance >> c.avance >> c.tipoDesplazamiento >> c.e >> c.dz;
    } else {
      for (double v; s >> v;) c.perfil.push_back(v);
    }
  }
  return casos;
}

std::string Formato(const char* formato, double v) {
  char texto[600];
  std::snprintf(texto, sizeof texto, formato, v);
  return texto;
}

// The guidance line the reference case asks for, in the catalogue's words.
std::string GuiaEsperada(const CasoCabezaPie& c) {
  if (c.corte == "*") return ObtenerMensaje(2, 9, 156);
  const std::string avance =
      c.tipoAvance == 0 ? std::string(ObtenerMensaje(2, 9, 224))
                        : std::string(ObtenerMensaje(2, 9, c.tipoAvance == 1 ? 222 : 223)) +
                              Formato(" %0.3lf", c.avance);
  const std::string desplazamiento =
      std::string(ObtenerMensaje(2, 9, 227 - (3 - c.tipoDesplazamiento))) + Formato(" %0.3lf", c.e);
  return std::string(ObtenerMensaje(2, 9, 228)) + "  " + avance + "  " + desplazamiento;
}

class ReplanteoCabezasPiesTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    // Reflectorless: the reading is the ground itself, whatever the target height.
    Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
    CDlgReplanteoCabezasPies::ReiniciarCiclos();
    referencia_ = LeerReferencia();
  }
  // The test driver's reading of the point at chainage pk and offset o (the straight runs
  // due east from the station), elevation z.
  static LecturaPrueba LecturaEn(double pk, double o, double z) {
    double d = 0, hz = 0, v = 0;
    CalcularReplanteo(&d, &hz, &v, RegPunto3D{1000.0 + pk, 2000.0 - o, z}, g_CoordenadasEstacion,
                      1.0);
    return LecturaPrueba{1, hz, v, d};
  }
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RCP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  // The chainage, guidance and height lines.
  static void LeerLineas(ScriptedUser& u, std::string* lineas) {
    lineas[0] = u.Text(IDC_RCP_LINEA_PK);
    lineas[1] = u.Text(IDC_RCP_LINEA_GUIA);
    lineas[2] = u.Text(IDC_RCP_LINEA_COTA);
  }
  static void PulsarGrabar(ScriptedUser& u) {
    // Posted as the button's click: it also reaches the screen while the button is off.
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_RCP_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_RCP_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
  }
  std::string LineaEsperadaPk(const CasoCabezaPie& c) {
    char texto[600];
    std::snprintf(texto, sizeof texto, ObtenerMensaje(2, 9, 124), c.pk, c.desplazamiento);
    return texto;
  }
  std::map<std::string, CasoCabezaPie> referencia_;
};

TEST_F(ReplanteoCabezasPiesTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_REPLANTEO_CABEZAS_PIES,
      {IDC_RCP_ESTACION, IDC_RCP_ETIQUETA_PK, IDC_RCP_PK, IDC_RCP_PK_ANTERIOR,
       IDC_RCP_PK_SIGUIENTE, IDC_RCP_MEDIR, IDC_RCP_GRABAR, IDC_RCP_ETIQUETA_AZ_IZQUIERDO,
       IDC_RCP_AZ_IZQUIERDO, IDC_RCP_ETIQUETA_D_IZQUIERDO, IDC_RCP_D_IZQUIERDO,
       IDC_RCP_ETIQUETA_Z_IZQUIERDO, IDC_RCP_Z_IZQUIERDO, IDC_RCP_ETIQUETA_AZ_DERECHO,
       IDC_RCP_AZ_DERECHO, IDC_RCP_ETIQUETA_D_DERECHO, IDC_RCP_D_DERECHO,
       IDC_RCP_ETIQUETA_Z_DERECHO, IDC_RCP_Z_DERECHO, IDC_RCP_SECCION, IDC_RCP_LINEA_PK,
       IDC_RCP_LINEA_GUIA, IDC_RCP_LINEA_COTA, IDC_RCP_LECTURA}));
}

// Design section 120, a cut measured on the left of section 100 (case A): the design
// points of both sides, the three lines, the section's slope used; "<" at 120 goes to 100
// and back with ">"; "Grabar" stores the measured point with the left design point of
// section 120 and steps to 140 with the reading spent, so a second "Grabar" warns.
TEST_F(ReplanteoCabezasPiesTest, ACutIsGuidedStoredAndSpent) {
  const CasoCabezaPie& a = referencia_.at("A");
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaEn(a.pk, a.desplazamiento, 11.0);
  RegEntradasCabezasPies e;
  e.pk = 120.0;
  e.taludTerraplen = -1.0 / 1.5;
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(e);
  ScriptedUser user;
  std::string lineas[3], izquierdo[3], aviso;
  double pkTrasGrabar = 0, pkAnterior = 0, pkVuelta = 0;
  bool medidoTrasGrabar = true;
  RegPunto3D medido{}, diseno{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CABEZAS_PIES);
    izquierdo[0] = u.Text(IDC_RCP_AZ_IZQUIERDO);
    izquierdo[1] = u.Text(IDC_RCP_D_IZQUIERDO);
    izquierdo[2] = u.Text(IDC_RCP_Z_IZQUIERDO);
    Medir(u);
    u.WaitFor([&] { return pantalla.Calculos() > 0; }, "catch point");
    u.Settle();
    LeerLineas(u, lineas);
    medido = pantalla.PuntoMedido();
    diseno = pantalla.PuntoDiseno();
    u.SavePng("cabezas_pies_corte.png");
    u.TapControl(IDC_RCP_PK_ANTERIOR);
    u.Settle();
    pkAnterior = pantalla.PkDiseno();
    u.TapControl(IDC_RCP_PK_SIGUIENTE);
    u.Settle();
    pkVuelta = pantalla.PkDiseno();
    // The reading again, then "Grabar".
    Medir(u);
    u.WaitFor([&] { return pantalla.Calculos() > 1; }, "second catch point");
    PulsarGrabar(u);
    u.Eventually([&] { return pantalla.PkDiseno() != 120.0; }, 8000);
    pkTrasGrabar = pantalla.PkDiseno();
    medidoTrasGrabar = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    PulsarGrabar(u);
    aviso = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  // Left outermost vertex of section 120: offset -12, elevation 13.
  EXPECT_EQ(izquierdo[1], "120.599");
  EXPECT_EQ(izquierdo[2], "13.000");
  EXPECT_NEAR(medido.X, 1000.0 + a.pk, 1e-6);
  EXPECT_NEAR(medido.Y, 2000.0 - a.desplazamiento, 1e-6);
  EXPECT_NEAR(medido.Z, 11.0, 1e-6);
  EXPECT_EQ(lineas[0], LineaEsperadaPk(a));
  EXPECT_EQ(lineas[1], GuiaEsperada(a));
  EXPECT_EQ(lineas[2], Formato("Z 11.00  dZ(A.) %0.2lf", a.dz));
  EXPECT_NEAR(pantalla.TaludUsado(), a.talud, 1e-6);
  EXPECT_EQ(pantalla.TaludOpcional(), a.opcional);
  EXPECT_NEAR(diseno.X, Disenos().at(120.0).X, 1e-6);
  EXPECT_NEAR(diseno.Y, Disenos().at(120.0).Y, 1e-6);
  EXPECT_EQ(pkAnterior, 100.0);
  EXPECT_EQ(pkVuelta, 120.0);
  EXPECT_EQ(pkTrasGrabar, 140.0);
  EXPECT_FALSE(medidoTrasGrabar);
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 29));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t2008.000\t11.000\t-\tCabeza/Pie P.K. 120.000\t1120.000\t2012.000"
            "\t13.000\t20.000\t4.000\t2.000\t\n");
  // The program's target height is left as the surveyor set it.
  EXPECT_EQ(g_AlturaPrisma, 1.5);
}

// A fill on the right of section 100 where the section's slope rises (case B): the
// optional fill slope is used and drawn, the height compared with the code "eje" (looked
// for on either side). At the last section "Grabar" asks the name, stores, cannot step
// and still spends the reading: a second "Grabar" warns instead of storing it again.
TEST_F(ReplanteoCabezasPiesTest, AFillTakesTheOptionalSlopeAndTheLastSectionSpendsTheReading) {
  const CasoCabezaPie& b = referencia_.at("B");
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaEn(b.pk, b.desplazamiento, 9.0);
  RegEntradasCabezasPies e;
  e.pk = 100.0;
  e.pedirNombre = 1;
  e.taludTerraplen = -1.0 / 1.5;
  e.modoReferencia = REFERENCIA_CODIGO;
  std::snprintf(e.codigo, sizeof e.codigo, "%s", "eje");
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(e);
  ScriptedUser user;
  std::string lineas[3], ultima, siguiente, segundo;
  std::vector<RegPunto3D> perfil;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CABEZAS_PIES);
    Medir(u);
    u.WaitFor([&] { return pantalla.Calculos() > 0; }, "catch point");
    u.Settle();
    LeerLineas(u, lineas);
    perfil = pantalla.PerfilDibujado();
    u.SavePng("cabezas_pies_terraplen.png");
    // Section 180, then ">" to 200, the last one, whose one vertex lies on the right.
    HWND campo = u.Control(IDC_RCP_PK);
    u.OnUi([&] { SetWindowText(campo, "190"); });
    u.TapControl(IDC_RCP_PK_SIGUIENTE);
    ultima = u.AnswerBox(IDOK);  // no left outermost vertex at 200
    u.Settle();
    Medir(u);
    u.WaitFor([&] { return pantalla.Calculos() > 1; }, "second catch point");
    PulsarGrabar(u);
    pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "CP1");
    siguiente = u.AnswerBox(IDOK);
    PulsarGrabar(u);
    segundo = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(lineas[0], LineaEsperadaPk(b));
  EXPECT_EQ(lineas[1], GuiaEsperada(b));
  EXPECT_EQ(lineas[2], Formato("Z 9.00  dZ(eje) %0.2lf", b.dz));
  EXPECT_NEAR(pantalla.TaludUsado(), b.talud, 1e-9);
  ASSERT_EQ(perfil.size() * 2, b.perfil.size());
  for (size_t i = 0; i < perfil.size(); ++i) {
    EXPECT_NEAR(perfil[i].X, b.perfil[2 * i], 1e-6) << i;
    EXPECT_NEAR(perfil[i].Y, b.perfil[2 * i + 1], 1e-6) << i;
  }
  EXPECT_EQ(ultima, ObtenerMensaje(2, 7, 54));
  EXPECT_EQ(siguiente, ObtenerMensaje(2, 9, 233));
  EXPECT_EQ(segundo, ObtenerMensaje(2, 8, 29));
  EXPECT_EQ(pantalla.PkDiseno(), 200.0);
  // One line only; the design point of the right side at 200 (offset 5, elevation 12, on
  // the arc).
  const std::string resultados = ReadDeviceFile(kResultados);
  ASSERT_EQ(std::count(resultados.begin(), resultados.end(), '\n'), 1) << resultados;
  const size_t tab = resultados.find('\t');
  const RegPunto3D d = Disenos().at(200.0);
  char esperada[300];
  std::snprintf(esperada, sizeof esperada,
                "\t1100.000\t1994.000\t9.000\tCP1\tCabeza/Pie P.K. 200.000\t%0.3lf\t%0.3lf"
                "\t12.000\t%0.3lf\t%0.3lf\t3.000\t\n",
                d.X, d.Y, d.X - 1100.0, d.Y - 1994.0);
  EXPECT_EQ(resultados.substr(tab), esperada);
}

// Tracking: each reading is computed with no box on its path. A reading on the axis puts
// (2,8,1) into the guidance line; a cut far above the edge (case C) finds no catch point
// and still shows the height; then failing readings: five keep the measured point, the
// sixth clears it.
TEST_F(ReplanteoCabezasPiesTest, TrackingReadingsShowTextsAndBadCyclesClearThePoint) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  const CasoCabezaPie& c = referencia_.at("C");
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaEn(100.0, 0.0, 10.0);
  RegEntradasCabezasPies e;
  e.pk = 100.0;
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(e);
  ScriptedUser user;
  std::string ejeGuia, lineas[3];
  bool medidoAntes = false, medidoDespues = true;
  int ciclosAntes = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CABEZAS_PIES);
    u.WaitFor([&] { return u.Text(IDC_RCP_LINEA_GUIA) == ObtenerMensaje(2, 8, 1); },
              "the axis text", 10000);
    ejeGuia = u.Text(IDC_RCP_LINEA_GUIA);
    // The simulated instrument's answers change only while the reader is paused.
    u.OnUi([&] {
      pantalla.PausarLectura();
      driver->fija = LecturaEn(100.0, -8.0, 100.0);
      pantalla.ReanudarLectura();
    });
    u.WaitFor([&] { return u.Text(IDC_RCP_LINEA_GUIA) == ObtenerMensaje(2, 9, 156); },
              "no catch point", 10000);
    lineas[0] = u.Text(IDC_RCP_LINEA_PK);
    lineas[2] = u.Text(IDC_RCP_LINEA_COTA);
    u.OnUi([&] {
      pantalla.PausarLectura();
      driver->resultado[kEntradaLecturaTracking] = 0;
      pantalla.ReanudarLectura();
    });
    u.WaitFor([&] { return CDlgReplanteoCabezasPies::CiclosSinLectura() >= 4; }, "bad cycles",
              15000);
    medidoAntes = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    u.OnUi([&] { ciclosAntes = CDlgReplanteoCabezasPies::CiclosSinLectura(); });
    u.WaitFor([&] { return !PuntoReplanteoDefinido(pantalla.PuntoMedido()); }, "cleared", 15000);
    medidoDespues = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    u.SavePng("cabezas_pies_tracking.png");
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ejeGuia, ObtenerMensaje(2, 8, 1));
  EXPECT_EQ(lineas[0], LineaEsperadaPk(c));
  EXPECT_EQ(lineas[2], Formato("Z 100.00  dZ(A.) %0.2lf", c.dz));
  EXPECT_TRUE(medidoAntes);
  EXPECT_LE(ciclosAntes, CICLOS_SIN_LECTURA_TOLERADOS);
  EXPECT_FALSE(medidoDespues);
  EXPECT_EQ(CDlgReplanteoCabezasPies::CiclosSinLectura(), CICLOS_SIN_LECTURA_TOLERADOS);
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
}

// A measured point on the axis after "Medir": the error box (2,7,34), the chainage line
// only, no measured side; "Grabar" then has no design point to store it with: (2,8,46)
// and no results line.
TEST_F(ReplanteoCabezasPiesTest, AReadingOnTheAxisIsRefusedWithItsBox) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaEn(100.0, 0.00005, 10.0);
  RegEntradasCabezasPies e;
  e.pk = 100.0;
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(e);
  ScriptedUser user;
  std::string caja, lineas[3], grabar;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CABEZAS_PIES);
    Medir(u);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    LeerLineas(u, lineas);
    PulsarGrabar(u);
    grabar = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(2, 7, 34));
  EXPECT_FALSE(lineas[0].empty());
  EXPECT_EQ(lineas[1], "");
  EXPECT_EQ(lineas[2], "");
  EXPECT_EQ(grabar, ObtenerMensaje(2, 8, 29));
  EXPECT_EQ(ReadDeviceFile(kResultados), "");
}

// Remote control (an instrument without tracking): the readings of the remote reader are
// computed on the screen, case A's lines with no box.
TEST_F(ReplanteoCabezasPiesTest, RemoteControlReadingsAreComputedOnTheScreen) {
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 1; });
  const CasoCabezaPie& a = referencia_.at("A");
  g_ModoManual = 0;
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaSoloRC");
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaEn(a.pk, a.desplazamiento, 11.0);
  RegEntradasCabezasPies e;
  e.pk = 120.0;
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(e);
  ScriptedUser user;
  std::string lineas[3];
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_CABEZAS_PIES);
    u.WaitFor([&] { return u.Text(IDC_RCP_LINEA_COTA) != "---" && u.Text(IDC_RCP_LINEA_COTA) != ""; },
              "a remote reading computed", 10000);
    LeerLineas(u, lineas);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(lineas[0], LineaEsperadaPk(a));
  EXPECT_EQ(lineas[1], GuiaEsperada(a));
  EXPECT_EQ(lineas[2], Formato("Z 11.00  dZ(A.) %0.2lf", a.dz));
}

}  // namespace
