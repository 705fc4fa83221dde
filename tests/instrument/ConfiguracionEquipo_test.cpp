// The instrument settings against test drivers of different abilities: what the screen
// offers for each, what OK sends to the instrument and stores, tracking, the turn
// precision kept within its range, a refused command, and Cancel after "Sin Prisma".
#include "instrument/ajustes/DlgConfiguracionEquipo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "instrument/InicioEquipo.h"
#include "instrument/ajustes/PantallasEquipo.h"
#include "resources/dialogos/ConfiguracionEquipo.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

// What the screen offers: each control's check and whether it can be changed.
struct Oferta {
  // The members are filled by position in the table of cases, so their order is part of the test:
  // {2, true, true, true, ...} means type 2 with the next three controls enabled, and the last
  // three numbers are check marks.
  int tipo;  // the checked reading type, -1 none
  bool sinPrisma, largoAlcance, laser, servo, giros, tracking, busqueda;
  UINT laserMarcado, servoMarcado, trackingMarcado;
};

// Fixture that puts a test driver behind the instrument screen, runs the screen with a scripted
// user and reads back two things: what the screen offered and which commands reached the driver.
// The driver's log links the two halves, so it has to be empty when the screen opens.
class ConfiguracionEquipoTest : public AjustesTest {
 protected:
  // The test driver bound and opened, config.ini as given.
  EstadoPruebaDriver* Preparar(const char* modulo, const RegConfiguracion& c) {
    EstadoPruebaDriver* estado = AbrirPrueba(modulo);
    // Returned to the caller because a gtest ASSERT cannot be used in a function that returns a
    // value; each test asserts on the pointer.
    if (!estado) return nullptr;
    RegConfiguracion registro = c;
    std::snprintf(registro.libreriaEquipo, sizeof registro.libreriaEquipo, "%s.dll", modulo);
    Guardar(registro);
    // Comes last, so that calls made while opening the driver are not counted among the commands
    // of the screen.
    VaciarRegistroPrueba(estado);
    return estado;
  }
  // The steps run only once the screen's window exists, and they must close it with OK or Cancel,
  // since DoModal holds the test until then.
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgConfiguracionEquipo pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_CONFIGURACION_EQUIPO)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  Oferta LeerOferta(ScriptedUser& u) {
    Oferta o{};
    // The three reading types are exclusive, so the first one found checked gives the number; -1
    // shows that none is checked.
    o.tipo = u.Check(IDC_CEQ_CON_PRISMA) ? 0
             : u.Check(IDC_CEQ_SIN_PRISMA) ? 1
             : u.Check(IDC_CEQ_SIN_PRISMA_LARGO) ? 2
                                                 : -1;
    o.sinPrisma = Habilitado(u, IDC_CEQ_SIN_PRISMA);
    o.largoAlcance = Habilitado(u, IDC_CEQ_SIN_PRISMA_LARGO);
    o.laser = Habilitado(u, IDC_CEQ_LASER);
    o.servo = Habilitado(u, IDC_CEQ_SERVO);
    // True only when both turns can be changed; false does not tell which one is disabled.
    o.giros = Habilitado(u, IDC_CEQ_GIRO_HORIZONTAL) && Habilitado(u, IDC_CEQ_GIRO_VERTICAL);
    o.tracking = Habilitado(u, IDC_CEQ_TRACKING);
    o.busqueda = Habilitado(u, IDC_CEQ_BUSQUEDA);
    o.laserMarcado = u.Check(IDC_CEQ_LASER);
    o.servoMarcado = u.Check(IDC_CEQ_SERVO);
    o.trackingMarcado = u.Check(IDC_CEQ_TRACKING);
    return o;
  }
  // The commands of the screen in the driver's log, in order.
  static std::string Ordenes(const EstadoPruebaDriver* e) {
    // Cuts the log at each ';' and keeps the calls that begin with one of four names:
    // "Otra();DirectReflect(1);" gives "DirectReflect(1);". The bracket in each name stops a
    // longer name with the same beginning from matching. It relies on every call ending in ';',
    // which is what carries inicio past the end and stops the loop.
    std::string ordenes;
    const std::string registro = RegistroPrueba(e);
    std::size_t inicio = 0;
    while (inicio < registro.size()) {
      const std::size_t fin = registro.find(';', inicio);
      const std::string llamada = registro.substr(inicio, fin - inicio);
      for (const char* nombre : {"DirectReflect(", "PunteroLaser(", "BusquedaAutomatica(", "PrecisionGiro("})
        if (llamada.rfind(nombre, 0) == 0) ordenes += llamada + ";";
      inicio = fin + 1;
    }
    return ordenes;
  }
};

// The fields that OK is allowed to change. CambiosFuera looks for differences outside them, so a
// field newly stored by the screen has to be added here.
const std::vector<pruebas::CampoRegistro> kCamposEquipo = {
    CAMPO_CONFIGURACION(modoTracking),       CAMPO_CONFIGURACION(conPrisma),
    CAMPO_CONFIGURACION(largoAlcance),       CAMPO_CONFIGURACION(punteroLaser),
    CAMPO_CONFIGURACION(lecturaContinua),    CAMPO_CONFIGURACION(servoasistida),
    CAMPO_CONFIGURACION(giroHorizontal),     CAMPO_CONFIGURACION(giroVertical),
    CAMPO_CONFIGURACION(busquedaAutomatica), CAMPO_CONFIGURACION(tiempoMaximoBusqueda),
    CAMPO_CONFIGURACION(precisionGiro)};

// Looks at the resource only; no driver is needed and no screen is opened.
TEST_F(ConfiguracionEquipoTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CONFIGURACION_EQUIPO,
      {IDC_CEQ_GRUPO_LECTURA, IDC_CEQ_CON_PRISMA, IDC_CEQ_SIN_PRISMA, IDC_CEQ_SIN_PRISMA_LARGO,
       IDC_CEQ_GRUPO_OPCIONES, IDC_CEQ_LASER, IDC_CEQ_SERVO, IDC_CEQ_GRUPO_REPLANTEO,
       IDC_CEQ_GIRO_HORIZONTAL, IDC_CEQ_GIRO_VERTICAL, IDC_CEQ_TRACKING, IDC_CEQ_GRUPO_BUSQUEDA,
       IDC_CEQ_BUSQUEDA, IDC_CEQ_TIEMPO, IDC_CEQ_ETIQUETA_TIEMPO, IDC_CEQ_UNIDAD_TIEMPO,
       IDC_CEQ_PRECISION, IDC_CEQ_ETIQUETA_PRECISION, IDC_CEQ_UNIDAD_PRECISION, IDOK, IDCANCEL}));
}

TEST_F(ConfiguracionEquipoTest, EachDriverIsOfferedWhatItCanDo) {
  // Stored: long range without prism, laser on, servo on, tracking on.
  const RegConfiguracion guardada = pruebas::ConfiguracionNoDefecto();
  struct Caso {
    const char* modulo;
    int robotizada;   // what EsRobotizada answers
    int modoPrisma;   // what ConsultaModoPrisma answers
    Oferta esperada;
  } casos[] = {
      // Every ability; the instrument says it measures without prism.
      {"ZQ_PruebaNormal", 1, 0, {2, true, true, true, true, true, true, true, 1, 1, 1}},
      // The instrument's own answer wins over the stored reading type.
      {"ZQ_PruebaNormal", 1, 1, {0, true, true, false, true, true, true, true, 0, 1, 1}},
      // Not motorised: no servo, no stake-out turns, no automatic search.
      {"ZQ_PruebaNormal", 0, 0, {2, true, true, true, false, false, true, false, 1, 0, 1}},
      // No reading type: with prism only.
      {"ZQ_PruebaSinReflexion", 1, 0, {0, false, false, false, true, true, true, true, 0, 1, 1}},
      // No laser, no long range (a stored long range shows "Con Prisma"), no tracking.
      {"ZQ_PruebaSinLaser", 1, 0, {0, true, false, false, true, true, false, false, 0, 1, 1}},
  };
  // In the table the laser is disabled wherever the expected type is 0: it goes with measuring
  // without prism, so a driver's answer of "with prism" takes away the stored laser mark too.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.modulo) + " robotizada " + std::to_string(caso.robotizada) +
                 " prisma " + std::to_string(caso.modoPrisma));
    EstadoPruebaDriver* e = Preparar(caso.modulo, guardada);
    ASSERT_TRUE(e);
    // The answers must be in place before Ejecutar, because the screen shows what it can offer as
    // soon as it opens, and after Preparar, which supplies the driver state they are written to.
    e->resultado[kEntradaEsRobotizada] = caso.robotizada;
    e->resultado[kEntradaConsultaModoPrisma] = caso.modoPrisma;
    Oferta vista{};
    std::string titulo;
    const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
      vista = LeerOferta(u);
      titulo = u.Text(ventana);
      u.TapControl(IDCANCEL);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(titulo, Mensaje(1, 40));
    const Oferta& o = caso.esperada;
    EXPECT_EQ(vista.tipo, o.tipo);
    EXPECT_EQ(vista.sinPrisma, o.sinPrisma);
    EXPECT_EQ(vista.largoAlcance, o.largoAlcance);
    EXPECT_EQ(vista.laser, o.laser);
    EXPECT_EQ(vista.servo, o.servo);
    EXPECT_EQ(vista.giros, o.giros);
    EXPECT_EQ(vista.tracking, o.tracking);
    EXPECT_EQ(vista.busqueda, o.busqueda);
    EXPECT_EQ(vista.laserMarcado, o.laserMarcado);
    EXPECT_EQ(vista.servoMarcado, o.servoMarcado);
    EXPECT_EQ(vista.trackingMarcado, o.trackingMarcado);  // the stored tracking mode
    EXPECT_EQ(Ordenes(e), "");  // opening and Cancel send nothing
    // The controller lets go of the driver before the test frees its own handle, and modulo_ is
    // cleared so that the freed handle is not used again. The next case can then open a different
    // driver.
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

// Each case starts from the default configuration, makes its changes and taps OK. The commands are
// compared as one string, so their order counts as well as their arguments: reading type, laser,
// search, turn precision.
TEST_F(ConfiguracionEquipoTest, OkSendsWhatTheInstrumentMustKnowAndStoresOnlyTheScreensFields) {
  struct Caso {
    const char* nombre;
    const char* modulo;
    int robotizada;
    std::function<void(ScriptedUser&)> pasos;
    const char* ordenes;
    std::function<void(const RegConfiguracion&)> comprobar;
  } casos[] = {
      {"without prism, laser on", "ZQ_PruebaNormal", 1,
       [](ScriptedUser& u) {
         // The laser is offered only without prism and the defaults measure with prism, so the
         // reading type has to be marked before the laser.
         Marcar(u, IDC_CEQ_SIN_PRISMA);
         Marcar(u, IDC_CEQ_LASER);
         Escribir(u, IDC_CEQ_PRECISION, "41");
       },
       "DirectReflect(1);PunteroLaser(1);BusquedaAutomatica(0);PrecisionGiro(1);",
       [](const RegConfiguracion& c) {
         EXPECT_EQ(c.conPrisma, 0);
         EXPECT_EQ(c.largoAlcance, 0);
         EXPECT_EQ(c.punteroLaser, 1);
         // The out of range 41 becomes 1, not the nearest limit and not the previous 10, and the
         // same 1 is what PrecisionGiro sends.
         EXPECT_EQ(c.precisionGiro, 1);  // 41 is out of range
         EXPECT_EQ(c.servoasistida, 1);
         EXPECT_EQ(c.modoTracking, 0);
       }},
      {"tracking", "ZQ_PruebaNormal", 1,
       [](ScriptedUser& u) {
         // Tracking leaves out the search and the turn precision commands. The 0 typed below is
         // therefore neither corrected nor stored, unlike the 41 of the first case.
         Marcar(u, IDC_CEQ_TRACKING);
         Escribir(u, IDC_CEQ_PRECISION, "0");
       },
       "DirectReflect(0);PunteroLaser(0);",
       [](const RegConfiguracion& c) {
         // One mark changes three fields: tracking brings continuous reading with it and switches
         // the servo off.
         EXPECT_EQ(c.modoTracking, 1);
         EXPECT_EQ(c.lecturaContinua, 1);
         EXPECT_EQ(c.servoasistida, 0);
         EXPECT_EQ(c.precisionGiro, 10);  // kept as stored, not sent
         EXPECT_EQ(c.tiempoMaximoBusqueda, 10);
       }},
      {"no reading type", "ZQ_PruebaSinReflexion", 1, [](ScriptedUser&) {},
       "BusquedaAutomatica(0);PrecisionGiro(10);",
       [](const RegConfiguracion& c) {
         // A driver without reading types gets no DirectReflect or PunteroLaser, yet the fields
         // are still stored, as with prism and without laser.
         EXPECT_EQ(c.conPrisma, 1);
         EXPECT_EQ(c.largoAlcance, 0);
         EXPECT_EQ(c.punteroLaser, 0);
       }},
      {"not motorised", "ZQ_PruebaNormal", 0, [](ScriptedUser&) {},
       "DirectReflect(0);PunteroLaser(0);BusquedaAutomatica(0);PrecisionGiro(10);",
       [](const RegConfiguracion& c) { EXPECT_EQ(c.servoasistida, 0); }},
      {"no laser nor search", "ZQ_PruebaSinLaser", 1,
       [](ScriptedUser& u) { Marcar(u, IDC_CEQ_SIN_PRISMA); },
       "DirectReflect(1);",
       [](const RegConfiguracion& c) {
         // The reading type is sent and stored even though the driver has no laser; only the laser
         // command is missing, and so are the search commands this driver does not take.
         EXPECT_EQ(c.conPrisma, 0);
         EXPECT_EQ(c.punteroLaser, 0);
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RegConfiguracion defecto;
    IniciarConfiguracionDefecto(&defecto);
    EstadoPruebaDriver* e = Preparar(caso.modulo, defecto);
    ASSERT_TRUE(e);
    e->resultado[kEntradaEsRobotizada] = caso.robotizada;
    // A height other than 0, so that the reset to 0.0 without prism can be told from a height that
    // was left alone.
    g_AlturaPrisma = 1.8;
    // Taken after Preparar has written the driver's name, so that this write is not counted as a
    // change made by the screen.
    const std::string antes = Fichero();
    const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
      caso.pasos(u);
      u.TapControl(IDOK);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(Ordenes(e), caso.ordenes);
    caso.comprobar(Leida());
    EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(), kCamposEquipo), std::vector<std::size_t>{});
    // The copy in memory must match the file byte for byte, or the rest of the program would go on
    // with the old settings.
    EXPECT_EQ(Memoria(), Fichero());
    // Without prism there is no target height, once it is stored.
    EXPECT_EQ(g_AlturaPrisma, Leida().conPrisma ? 1.8 : 0.0);
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

TEST_F(ConfiguracionEquipoTest, CancelAfterSinPrismaKeepsTheTargetHeightAndSendsNothing) {
  RegConfiguracion defecto;
  IniciarConfiguracionDefecto(&defecto);
  EstadoPruebaDriver* e = Preparar("ZQ_PruebaNormal", defecto);
  ASSERT_TRUE(e);
  // Marking a type without prism must not clear the height at once: the reset belongs to OK, and
  // Cancel has to leave 1.5.
  g_AlturaPrisma = 1.5;
  const std::string antes = Fichero();
  const std::string memoria = Memoria();
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    Marcar(u, IDC_CEQ_SIN_PRISMA_LARGO);
    u.SavePng("configuracion_equipo.png");
    u.TapControl(IDCANCEL);
  });
  EXPECT_EQ(resultado, IDCANCEL);
  EXPECT_EQ(g_AlturaPrisma, 1.5);
  EXPECT_EQ(Ordenes(e), "");
  EXPECT_EQ(Fichero(), antes);
  EXPECT_EQ(Memoria(), memoria);
}

// A driver that refuses does not undo the user's choice: the box is shown, the screen still closes
// with OK and the field is stored.
TEST_F(ConfiguracionEquipoTest, ARefusedReadingTypeIsReportedWithTheDriversCodeAndStoredAnyway) {
  RegConfiguracion defecto;
  IniciarConfiguracionDefecto(&defecto);
  EstadoPruebaDriver* e = Preparar("ZQ_PruebaNormal", defecto);
  ASSERT_TRUE(e);
  // An answer of 0 is the refusal. The driver's error code is set apart from it and appears in
  // brackets after the message, here " (7)".
  e->resultado[kEntradaDirectReflect] = 0;
  e->codigoError = 7;
  std::string caja;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    Marcar(u, IDC_CEQ_SIN_PRISMA);
    u.TapControl(IDOK);
    caja = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(caja, Mensaje(8, 85) + " (7)");
  EXPECT_EQ(Leida().conPrisma, 0);
}

TEST_F(ConfiguracionEquipoTest, TheStartUpOpensItForThePentaxW825) {
  // Connects the screens with the start-up, which reaches them through registered functions.
  // IniciarEquipo would have no screen to open without it.
  RegistrarPantallasEquipo();
  // A test driver under the Pentax W825's name, so that the start-up's rule fires.
  std::filesystem::create_symlink(programa_ + "/ZQ_PruebaNormal.so", programa_ + "/ZQ_PentaxW825.so");
  // The configuration names a .dll while the link made above ends in .so; the loader finds one
  // from the other, as it does for the rest of the test drivers.
  Configurar([](RegConfiguracion& c) { std::strcpy(c.libreriaEquipo, "ZQ_PentaxW825.dll"); });
  ScriptedUser user;
  // The script is started by hand because here IniciarEquipo opens the screen and returns only
  // after it has closed.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CONFIGURACION_EQUIPO);
    Marcar(u, IDC_CEQ_SIN_PRISMA);
    u.TapControl(IDOK);
  });
  EXPECT_EQ(IniciarEquipo(), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(Leida().conPrisma, 0);
  // The start-up goes on with the configuration in memory, so the choice must have reached it and
  // not just the file.
  EXPECT_EQ(g_Configuracion->conPrisma, 0);
  // The registered screens are global; left in place, a start-up in a later test could open one
  // with no script to answer it.
  FijarPantallaEleccionEquipo(nullptr);
  FijarPantallaConfiguracionEquipo(nullptr);
}

}  // namespace
