// The new base reading screen on the test driver module: the base chosen in the bases
// table, the measuring modes (the instrument asked for fine or normal measuring as the
// combo says, angles only written with "-"), the readings shown in the display unit, the
// refusals that take no reading, the pole height without a prism, and a field book that
// cannot take the observation (missing, a card that fails part-way, a really full card),
// which keeps no part of it, and one whose last line has no end. Then, from the resection, a base
// measured again replaces its reading and the station is computed anew.
#include "setup/pantallas/DlgNuevaBase.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "platform/base/files.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "resources/dialogos/NuevaBase.h"
#include "setup/pantallas/DlgInterseccionInversa.h"
#include "tests/setup/pantallas/InterseccionPrueba.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/faulty_files.h"
#include "tests/support/small_card.h"

namespace {

using namespace pruebas_interseccion;
using testsupport::ScriptedUser;

constexpr const char* kFicheroBases =
    "B1 1150.000 2230.000 112.000 1.00000000 Torre\n"
    "B2 1260.000 1880.000 95.500 1.00000000 \n"
    "NUEVA 1000.000 2000.000 100.000 1.00000000 \n";

class NuevaBaseTest : public InterseccionTest {
 protected:
  void SetUp() override {
    InterseccionTest::SetUp();
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_NE(estado_, nullptr);
    estado_->fija = LecturaPrueba{1, 123.4567, 98.7654, 150.25};
    WriteDeviceFile(kBases, kFicheroBases);
    WriteDeviceFile(kLecturas, "\nS NUEVA 1.480 0.0000\n");
  }
  // Chooses an entry of the measuring-mode combo as the user does.
  static void ElegirModo(ScriptedUser& u, int entrada) { u.ChooseItem(IDC_NB_MODO, entrada); }
  // Chooses the base (the one the bases table answers) and measures it.
  static void MedirBase(ScriptedUser& u, const std::string& base) {
    u.TapControl(IDC_NB_ELEGIR_BASE);
    u.WaitFor([&] { return u.Text(IDC_NB_BASE) == base; }, "the base chosen");
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return !u.Text(IDC_NB_HZ).empty(); }, "the reading shown");
  }
  // The driver's calls since the last look.
  std::string Llamadas() {
    std::string registro = RegistroPrueba(estado_);
    VaciarRegistroPrueba(estado_);
    return registro;
  }
  EstadoPruebaDriver* estado_ = nullptr;
};

TEST_F(NuevaBaseTest, EachModeMeasuresAsItSaysAndOkWritesTheLastReading) {
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  g_BaseElegida = "b1";
  CDlgNuevaBase pantalla;
  pantalla.FijarEstacion(kEstacion);
  ScriptedUser user;
  std::string base, x, jalon, hzFino, registroFino, registroNormal, registroAngular, distancia;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    jalon = u.Text(IDC_NB_JALON);
    u.TapControl(IDC_NB_ELEGIR_BASE);
    u.WaitFor([&] { return u.Text(IDC_NB_BASE) == "B1"; }, "the base chosen");
    base = u.Text(IDC_NB_BASE);
    x = u.Text(IDC_NB_X);
    Escribir(u, IDC_NB_JALON, "1.65");
    Llamadas();
    ElegirModo(u, MODO_MEDIDA_FINO);
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return !u.Text(IDC_NB_HZ).empty(); }, "the reading shown");
    hzFino = u.Text(IDC_NB_HZ);
    registroFino = Llamadas();
    ElegirModo(u, MODO_MEDIDA_NORMAL);
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return estado_->llamadas[kEntradaLecturaCompleta] == 2; }, "the reading");
    EsperarPantalla(u, IDD_NUEVA_BASE);
    registroNormal = Llamadas();
    ElegirModo(u, MODO_MEDIDA_ANGULAR);
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return u.Text(IDC_NB_DISTANCIA) == Msg(2, 2, 92) + ":  0.000"; },
              "the angles-only reading");
    registroAngular = Llamadas();
    distancia = u.Text(IDC_NB_DISTANCIA);
    u.SavePng("nueva_base_medida.png");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(jalon, "1.500");
  EXPECT_EQ(base, "B1");
  EXPECT_EQ(x, "X:     1150.000");
  // 123.4567 gon is 111°06'39.7" (111.0640 in DD.MMSS).
  EXPECT_EQ(hzFino, Msg(2, 2, 82) + ": 111.064");
  // "Fino" asks the instrument for fine measuring before the reading, "Normal" for normal.
  EXPECT_NE(registroFino.find("AltaPrecision(1);LecturaCompleta;"), std::string::npos)
      << registroFino;
  EXPECT_NE(registroNormal.find("AltaPrecision(0);LecturaCompleta;"), std::string::npos)
      << registroNormal;
  EXPECT_EQ(registroAngular.find("LecturaCompleta"), std::string::npos) << registroAngular;
  EXPECT_EQ(g_FicheroEleccion, kBases);
  EXPECT_STREQ(pantalla.Base().descripcion, "Torre");
  EXPECT_DOUBLE_EQ(pantalla.Medida().alturaPrisma, 1.65);
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.65);
  EXPECT_EQ(ReadDeviceFile(kLecturas), "\nS NUEVA 1.480 0.0000\nE B1 123.4567 98.7654 - 1.650\n");
  // The measuring setting chosen here is written back to config.ini.
  EXPECT_EQ(Leida().modoFino, 0);
}

TEST_F(NuevaBaseTest, RefusalsTakeNoReadingAndOkWithoutOneEndsAsCancel) {
  struct Caso {
    const char* nombre;
    const char* base;   // chosen in the table
    const char* jalon;  // typed before measuring
    std::string caja;
  } casos[] = {
      {"the station itself", "nueva", "1.5", Msg(2, 6, 54)},
      {"no pole height", "B2", "", Msg(2, 6, 55)},
      {"a pole height that is no number", "B2", "1,5", Msg(2, 9, 20)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    g_BaseElegida = c.base;
    CDlgNuevaBase pantalla;
    pantalla.FijarEstacion(kEstacion);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_NUEVA_BASE);
      Escribir(u, IDC_NB_JALON, c.jalon);
      u.TapControl(IDC_NB_ELEGIR_BASE);
      if (c.caja == Msg(2, 6, 54)) {
        caja = Responder(u, IDOK);
      } else {
        u.WaitFor([&] { return u.Text(IDC_NB_BASE) == "B2"; }, "the base chosen");
        u.TapControl(IDC_NB_MEDIR);
        caja = Responder(u, IDOK);
      }
      EsperarPantalla(u, IDD_NUEVA_BASE);
      (void)ventana;
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_NE(caja.find(c.caja), std::string::npos) << caja;
    EXPECT_FALSE(pantalla.MedidaTomada());
    EXPECT_EQ(estado_->llamadas[kEntradaLecturaCompleta], 0);
    EXPECT_EQ(ReadDeviceFile(kLecturas), "\nS NUEVA 1.480 0.0000\n");
  }
}

TEST_F(NuevaBaseTest, WithoutAPrismThePoleHeightIsZeroAndCannotBeChanged) {
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  CDlgNuevaBase pantalla;
  ScriptedUser user;
  std::string jalon;
  bool activo = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    jalon = u.Text(IDC_NB_JALON);
    u.OnUi([&] { activo = IsWindowEnabled(u.Control(IDC_NB_JALON)) != FALSE; });
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(jalon, "0.000");
  EXPECT_FALSE(activo);
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 0.0);
}

// The pole height is a number: a tap on its field (not on its arrow) opens the keyboard's
// numeric keys.
TEST_F(NuevaBaseTest, ThePoleHeightOpensTheNumericKeys) {
  Configurar([](RegConfiguracion& c) { c.tecladoAlFoco = 1; });
  pruebas_teclado::PrepararCatalogos();
  CDlgNuevaBase pantalla;
  ScriptedUser user;
  std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> vistos;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_NUEVA_BASE);
    u.EndStartGuards();
    vistos = pruebas_teclado::TecladosAlTocar(u, v, {IDC_NB_JALON});
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  const std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> esperados = {
      {IDC_NB_JALON, pruebas_teclado::TECLAS_NUMERICAS}};
  EXPECT_EQ(vistos, esperados);
}

TEST_F(NuevaBaseTest, AFieldBookThatCannotTakeTheObservationIsReportedAndTheScreenStays) {
  RegProyecto reg;
  ASSERT_EQ(QuitarComponenteRegProyecto(&reg, "", COMPONENTE_LECTURAS, kProyecto), 1);
  g_BaseElegida = "B2";
  CDlgNuevaBase pantalla;
  pantalla.FijarEstacion(kEstacion);
  ScriptedUser user;
  std::string caja;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_NUEVA_BASE);
    MedirBase(u, "B2");
    Aceptar(u);
    caja = Responder(u, IDOK);
    abierta = Abierta(u, ventana);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 6, 52));
  EXPECT_TRUE(abierta);
}

// The observation goes into the field book whole or not at all, and on a line of its own
// after a last line left without its end (as a desktop editor leaves it). In one screen, OK
// with the card failing part-way through the append (config.ini, written first on OK,
// passes whole): after the line end that ends the editor's line, in the middle of the
// observation (a cut "E B2 123.4567 98.76" would read back as another zenith angle) and
// before its own line end; each is reported and leaves the book as it was. Then it has room
// for the whole line and the screen ends. (Every OK pauses the live reading for a second,
// so the screen takes these cuts; the appends' own test cuts at every byte.)
TEST_F(NuevaBaseTest, TheObservationGoesInWholeOrNotAtAllOnALineOfItsOwn) {
  const std::string libro = "\nS NUEVA 1.480 0.0000\nP 1 10.0000 100.0000 20.000 1.500 EJE";
  WriteDeviceFile(kLecturas, libro);
  const std::string anotado = "\nE B2 123.4567 98.7654 150.2500 1.500\n";
  const std::vector<std::size_t> cortes = {1, 20, anotado.size() - 1};
  const std::size_t ajustes = std::filesystem::file_size(platform::NativePath(g_RutaConfiguracion));
  g_BaseElegida = "B2";
  CDlgNuevaBase pantalla;
  pantalla.FijarEstacion(kEstacion);
  testsupport::FaultyFiles fallos;
  ScriptedUser user;
  std::vector<std::string> cajas, libros;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    MedirBase(u, "B2");
    for (std::size_t corte : cortes) {
      fallos.Reset();
      fallos.FailWritesAfter(ajustes + corte);
      Aceptar(u);
      cajas.push_back(Responder(u, IDOK));
      EsperarPantalla(u, IDD_NUEVA_BASE);
      libros.push_back(ReadDeviceFile(kLecturas));
    }
    fallos.Reset();
    fallos.FailWritesAfter(ajustes + anotado.size());
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, std::vector<std::string>(cortes.size(), Msg(2, 6, 53)));
  EXPECT_EQ(libros, std::vector<std::string>(cortes.size(), libro));
  EXPECT_EQ(ReadDeviceFile(kLecturas), libro + anotado);
}

// On a really full card (a 64 KiB file system filled up) the line that finds room for its
// first bytes only is taken back off: the book is as it was, and the surveyor is told.
TEST_F(NuevaBaseTest, OnAFullCardTheBookKeepsNoPartOfTheObservation) {
  // Ten bytes short of a whole block: the line's first ten bytes fit, the rest cannot.
  std::string libro = "\nS NUEVA 1.480 0.0000\n";
  while (libro.size() < 4096 - 10) libro += "* " + std::string(60, 'x') + "\n";
  libro.resize(4096 - 11);
  libro += "\n";
  WriteDeviceFile(kLecturas, libro);
  testsupport::SmallCard tarjeta(platform::NativePath("\\obra"), 64 * 1024);
  if (!tarjeta.Mounted()) GTEST_SKIP() << tarjeta.Why();
  ASSERT_TRUE(tarjeta.FillUp());
  g_BaseElegida = "B2";
  CDlgNuevaBase pantalla;
  pantalla.FijarEstacion(kEstacion);
  ScriptedUser user;
  std::string caja;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    MedirBase(u, "B2");
    Aceptar(u);
    caja = Responder(u, IDOK);
    EsperarPantalla(u, IDD_NUEVA_BASE);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(2, 6, 53));
  EXPECT_EQ(ReadDeviceFile(kLecturas), libro);
}

TEST_F(NuevaBaseTest, ABaseMeasuredAgainReplacesItsReadingAndTheStationIsComputedAnew) {
  const referencia::Caso& caso = referencia::BuscarCaso("tres_metodo2");
  EscribirCaso(caso);
  const referencia::Observacion& b3 = caso.observaciones[2];
  // B3 read again 0.01 gon further round.
  estado_->fija = LecturaPrueba{1, b3.hz + 0.01, b3.v, b3.distancia};
  g_BaseElegida = "B3";
  CDlgInterseccionInversa pantalla;
  pantalla.FijarEstacion(kEstacion, caso.alturaInstrumento);
  ScriptedUser user;
  std::string pregunta;
  RegResultadoInterseccion antes{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
    Responder(u, IDYES);
    EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.Settle();
    u.OnUi([&] { antes = pantalla.Resultado(); });
    u.TapControl(IDC_II_LECTURA);
    u.WaitForTemplate(IDD_NUEVA_BASE);
    u.TapControl(IDC_NB_ELEGIR_BASE);
    u.WaitFor([&] { return u.Text(IDC_NB_BASE) == "B3"; }, "the base chosen");
    Escribir(u, IDC_NB_JALON, "1.7");
    u.TapControl(IDC_NB_MEDIR);
    u.WaitFor([&] { return !u.Text(IDC_NB_HZ).empty(); }, "the reading shown");
    Aceptar(u);
    pregunta = Responder(u, IDYES);
    EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, Msg(2, 9, 59));
  ASSERT_EQ(pantalla.Conjunto().ObtenerNumObservaciones(), 3);
  EXPECT_NEAR(pantalla.Conjunto().ObtenerLectura(2)->hz, b3.hz + 0.01, 1e-9);
  EXPECT_TRUE(pantalla.HayResultado());
  EXPECT_GT(std::fabs(pantalla.Resultado().orientacion - antes.orientacion), 1e-4);
  char linea[128];
  std::snprintf(linea, sizeof linea, "E B3 %0.4lf %0.4lf %0.4lf 1.700\n", b3.hz + 0.01, b3.v,
                b3.distancia);
  const std::string libro = ReadDeviceFile(kLecturas);
  EXPECT_EQ(libro.substr(libro.size() - std::strlen(linea)), linea);
}

TEST_F(NuevaBaseTest, TheTitleMenuTakesAnAveragedReading) {
  Configurar([](RegConfiguracion& c) { c.numLecturasPromedio = 3; });
  g_BaseElegida = "B2";
  CDlgNuevaBase pantalla;
  pantalla.FijarEstacion(kEstacion);
  ScriptedUser user;
  std::vector<std::string> entradas;
  std::string pregunta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    u.TapControl(IDC_NB_ELEGIR_BASE);
    u.WaitFor([&] { return u.Text(IDC_NB_BASE) == "B2"; }, "the base chosen");
    u.TapAt(39 + 18, 10);  // the title bar's menu button
    entradas = u.MenuEntries();
    u.SavePng("nueva_base_menu.png");
    u.ChooseMenuEntry(Msg(2, 10, 64));
    pregunta = Responder(u, IDYES);
    u.WaitFor([&] { return !u.Text(IDC_NB_HZ).empty(); }, "the reading shown");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(entradas, (std::vector<std::string>{Msg(2, 10, 63), Msg(2, 10, 64)}));
  EXPECT_NE(pregunta.find("Desviaciones"), std::string::npos) << pregunta;
  EXPECT_EQ(estado_->llamadas[kEntradaLecturaCompleta], 3);
  EXPECT_EQ(ReadDeviceFile(kLecturas),
            "\nS NUEVA 1.480 0.0000\nE B2 123.4567 98.7654 150.2500 1.500\n");
}

// The instrument settings screen of the program (the driver has none of its own) sets the
// target height; accepted, the pole-height box shows it.
int g_AjustesVistos = 0;
double g_AlturaAlAbrirAjustes = -1.0;
int AjustesGuionizados() {
  ++g_AjustesVistos;
  g_AlturaAlAbrirAjustes = g_AlturaPrisma;
  g_AlturaPrisma = 2.125;
  return 1;
}

TEST_F(NuevaBaseTest, TheInstrumentSettingsTakeThePoleHeightTypedAndGiveItBack) {
  FijarPantallaAjustesEquipo(&AjustesGuionizados);
  g_AjustesVistos = 0;
  CDlgNuevaBase pantalla;
  ScriptedUser user;
  std::string jalon;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_NUEVA_BASE);
    Escribir(u, IDC_NB_JALON, "1.8");
    u.TapControl(IDC_NB_CONFIGURACION);
    u.WaitFor([&] { return u.Text(IDC_NB_JALON) == "2.125"; }, "the height given back");
    jalon = u.Text(IDC_NB_JALON);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(g_AjustesVistos, 1);
  EXPECT_DOUBLE_EQ(g_AlturaAlAbrirAjustes, 1.8);
  EXPECT_EQ(jalon, "2.125");
}

}  // namespace
