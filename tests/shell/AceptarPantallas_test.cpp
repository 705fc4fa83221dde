// Every popup screen can be accepted with a tap. A screen built on the simple base (or on the
// reading base, which derives from it) has a caption bar whose OK sends IDOK, or, when it is
// as tall as the display, that OK in its top right corner. Each such screen of the program is
// built here as its own class, as its callers build it, opened, and its OK tapped: the screen
// ends with IDOK, or its OK does what the screen's OK does (asks its question, opens what it
// opens) and the screen then ends with IDOK. A screen moved to a base without that OK (the
// platform's plain dialog, or the full-screen base without an OK in its title bar) is not
// accepted. Every class of the program on the simple base has its row: a new screen is not
// left out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "collection/DlgEscanearPuntos.h"
#include "collection/DlgLecturaIterativa.h"
#include "collection/DlgNivelElectronico.h"
#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "instrument/DlgBaseSimple.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgConfiguracionRC.h"
#include "instrument/ajustes/DlgTeclaRapida.h"
#include "instrument/pantallas/DlgCoordenadas.h"
#include "instrument/pantallas/DlgRobotizadoGiro.h"
#include "legacy/screens/DlgAnguloEnviar.h"
#include "legacy/screens/DlgCabezasPiesAnterior.h"
#include "legacy/screens/DlgCartografia.h"
#include "legacy/screens/DlgControlTaludAnterior.h"
#include "legacy/screens/DlgCoordenadasBase.h"
#include "legacy/screens/DlgCrearBases.h"
#include "legacy/screens/DlgDibujoBases.h"
#include "legacy/screens/DlgDibujoEje.h"
#include "legacy/screens/DlgDibujoLineas.h"
#include "legacy/screens/DlgDibujoSuperficie.h"
#include "legacy/screens/DlgDispositivo.h"
#include "legacy/screens/DlgFicheroBases.h"
#include "legacy/screens/DlgFicheroCartografia.h"
#include "legacy/screens/DlgFicheroEjes.h"
#include "legacy/screens/DlgFicheroPuntos.h"
#include "legacy/screens/DlgFicheroResultados.h"
#include "legacy/screens/DlgFicherosRegistros.h"
#include "legacy/screens/DlgInterseccionInversaAntigua.h"
#include "legacy/screens/DlgMenuLevantamiento.h"
#include "legacy/screens/DlgMenuObservaciones.h"
#include "legacy/screens/DlgMenuOrientacion.h"
#include "legacy/screens/DlgMenuTomaDatos.h"
#include "legacy/screens/DlgObservaciones.h"
#include "legacy/screens/DlgOrientacionAngular.h"
#include "legacy/screens/DlgOrientacionCoordenadas.h"
#include "legacy/screens/DlgOrientacionManual.h"
#include "legacy/screens/DlgPerfilRapido.h"
#include "legacy/screens/DlgPosicionamiento.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/DlgPuntosEnLinea.h"
#include "legacy/screens/DlgPuntosEnLineas.h"
#include "legacy/screens/DlgPuntosSobreSeccionAnterior.h"
#include "legacy/screens/DlgSeccionSencillaAnterior.h"
#include "legacy/screens/DlgTomaPerfiles.h"
#include "legacy/screens/DlgUtilidades.h"
#include "planview/ventanas/DlgDibujoPuntos.h"
#include "planview/ventanas/DlgOpcionesDibujo.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "roadmodel/ConjuntoPuntos3D.h"
#include "roadstakeout/AlturaSeccion.h"
#include "roadstakeout/DlgCabezasPies.h"
#include "roadstakeout/DlgPkReplanteo.h"
#include "roadstakeout/DlgSeccionSencilla.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgNombreBase.h"
#include "setup/pantallas/DlgOrientacionCoordenadas.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "shell/DlgConexionRC.h"
#include "shell/DlgMensaje.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/EntradasPrograma.h"
#include "stakeout/DlgPuntosNormales.h"
#include "stakeout/DlgSeleccionReplanteoPuntos.h"
#include "tests/instrument/AceptarBaseSimple.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/shell/QuitarEntradasPrograma.h"
#include "tests/support/build_paths.h"
#include "tests/support/program_sources.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/DlgBiseccionInversa.h"
#include "tools/DlgOrientacionEnviada.h"

namespace {

using testsupport::ScriptedUser;

// What the surveyor does on a screen: its window is given (null while it opens).
using Guion = std::function<void(ScriptedUser&, HWND)>;

// A screen of the simple base: the file that declares its class and the class, how its
// callers build it, and what the surveyor and the screen do around the tap on its OK.
struct PantallaSimple {
  const char* cabecera;
  const char* clase;
  std::function<std::unique_ptr<CDialog>()> crear;
  // Answers what the screen asks while it opens (null: it asks nothing).
  Guion alAbrir = nullptr;
  // Fills in what OK needs (null: the screen as it opens is accepted).
  Guion rellenar = nullptr;
  // What OK shows before the screen ends: boxes with these texts, in turn (each answered with
  // its OK), or the screen of this template (left with its Cancel); none when empty and 0.
  std::vector<std::string> cajas{};
  int abre = 0;
  // What OK showed leaves the screen running (it shows itself again, as its description
  // says): the surveyor leaves it with Cancel afterwards.
  bool sigue = false;
};

// Sets a control's text as the surveyor types it (the keyboard on focus is off).
void Escribir(ScriptedUser& u, HWND ventana, int id, const char* texto) {
  u.OnUi([&] { SetDlgItemText(ventana, id, texto); });
}

// A screen built with its parent window alone (none).
template <class T>
std::unique_ptr<CDialog> Crear() {
  return std::make_unique<T>(nullptr);
}
// The same, then given what its caller gives it before running it.
template <class T>
std::function<std::unique_ptr<CDialog>()> CrearCon(std::function<void(T&)> preparar) {
  return [preparar] {
    auto pantalla = std::make_unique<T>(nullptr);
    preparar(*pantalla);
    return std::unique_ptr<CDialog>(std::move(pantalla));
  };
}

// The station set up by hand: its name (the demo's base B1), the instrument height and the
// orientation correction typed into the screen's fields of those ids.
Guion EstacionTecleada(int estacion, int altura, int correccion) {
  return [=](ScriptedUser& u, HWND v) {
    Escribir(u, v, estacion, "B1");
    Escribir(u, v, altura, "1.550");
    Escribir(u, v, correccion, "0");
  };
}

// clang-format off
const std::vector<PantallaSimple> kPantallas = {
    {"collection/DlgEscanearPuntos.h", "CDlgEscanearPuntos", Crear<CDlgEscanearPuntos>},
    {"collection/DlgLecturaIterativa.h", "CDlgLecturaIterativa", Crear<CDlgLecturaIterativa>},
    {"collection/DlgNivelElectronico.h", "CDlgNivelElectronico", Crear<CDlgNivelElectronico>},
    {"instrument/ajustes/DlgConfiguracion.h", "CDlgComunicacion", Crear<CDlgComunicacion>},
    {"instrument/ajustes/DlgConfiguracion.h", "CDlgConfiguracion", Crear<CDlgConfiguracion>},
    {"instrument/ajustes/DlgConfiguracion.h", "CDlgGeodesia", Crear<CDlgGeodesia>},
    {"instrument/ajustes/DlgConfiguracion.h", "CDlgRobotizada", Crear<CDlgRobotizada>},
    {"instrument/ajustes/DlgConfiguracionEquipo.h", "CDlgConfiguracionEquipo", Crear<CDlgConfiguracionEquipo>},
    {"instrument/ajustes/DlgConfiguracionRC.h", "CDlgConfiguracionRC", Crear<CDlgConfiguracionRC>},
    {"instrument/ajustes/DlgTeclaRapida.h", "CDlgTeclaRapida", Crear<CDlgTeclaRapida>},
    {"instrument/pantallas/DlgCoordenadas.h", "CDlgCoordenadas", Crear<CDlgCoordenadas>},
    {"instrument/pantallas/DlgRobotizadoGiro.h", "CDlgRobotizadoGiro", Crear<CDlgRobotizadoGiro>},
    {"legacy/screens/DlgAnguloEnviar.h", "CDlgAnguloEnviar", Crear<CDlgAnguloEnviar>},
    {"legacy/screens/DlgCabezasPiesAnterior.h", "CDlgCabezasPiesAnterior",
     CrearCon<CDlgCabezasPiesAnterior>([](CDlgCabezasPiesAnterior& p) {
       p.pkActual = 40;  // the first section
     })},
    {"legacy/screens/DlgCartografia.h", "CDlgCartografia", Crear<CDlgCartografia>},
    {"legacy/screens/DlgControlTaludAnterior.h", "CDlgControlTaludAnterior", Crear<CDlgControlTaludAnterior>},
    // A new base's coordinates: OK stores it.
    {"legacy/screens/DlgCoordenadasBase.h", "CDlgCoordenadasBase",
     CrearCon<CDlgCoordenadasBase>([](CDlgCoordenadasBase& p) {
       p.FijarNombre("B9");
     })},
    {"legacy/screens/DlgCrearBases.h", "CDlgCrearBases", Crear<CDlgCrearBases>},
    {"legacy/screens/DlgDibujoBases.h", "CDlgDibujoBases", Crear<CDlgDibujoBases>},
    {"legacy/screens/DlgDibujoEje.h", "CDlgDibujoEje",
     CrearCon<CDlgDibujoEje>([](CDlgDibujoEje& p) {
       p.FijarRuta("\\obra\\demo.eje");
     })},
    {"legacy/screens/DlgDibujoLineas.h", "CDlgDibujoLineas",
     CrearCon<CDlgDibujoLineas>([](CDlgDibujoLineas& p) {
       p.FijarRuta("\\obra\\sencilla.tra");
     })},
    {"legacy/screens/DlgDibujoSuperficie.h", "CDlgDibujoSuperficie",
     [] { return std::make_unique<CDlgDibujoSuperficie>("\\obra\\demo.sup"); }},
    {"legacy/screens/DlgDispositivo.h", "CDlgDispositivo", Crear<CDlgDispositivo>},
    {"legacy/screens/DlgFicheroBases.h", "CDlgFicheroBases", Crear<CDlgFicheroBases>},
    {"legacy/screens/DlgFicheroCartografia.h", "CDlgFicheroCartografia", Crear<CDlgFicheroCartografia>},
    {"legacy/screens/DlgFicheroEjes.h", "CDlgFicheroEjes", Crear<CDlgFicheroEjes>},
    {"legacy/screens/DlgFicheroPuntos.h", "CDlgFicheroPuntos", Crear<CDlgFicheroPuntos>},
    {"legacy/screens/DlgFicheroResultados.h", "CDlgFicheroResultados", Crear<CDlgFicheroResultados>},
    {"legacy/screens/DlgFicherosRegistros.h", "CDlgFicheroLongitudinal", Crear<CDlgFicheroLongitudinal>},
    {"legacy/screens/DlgFicherosRegistros.h", "CDlgFicheroPeraltes", Crear<CDlgFicheroPeraltes>},
    {"legacy/screens/DlgFicherosRegistros.h", "CDlgFicheroRasantes", Crear<CDlgFicheroRasantes>},
    {"legacy/screens/DlgFicherosRegistros.h", "CDlgFicheroSuperficies", Crear<CDlgFicheroSuperficies>},
    // OK stores the station computed as a base and orients the instrument on it.
    {"legacy/screens/DlgInterseccionInversaAntigua.h", "CDlgResultadoInterseccionInversa",
     Crear<CDlgResultadoInterseccionInversa>, nullptr, nullptr,
     {"Base grabada", "Se ha establecido una corrección horizontal de 300.000"}},
    {"legacy/screens/DlgMenuLevantamiento.h", "CDlgMenuLevantamiento", Crear<CDlgMenuLevantamiento>},
    {"legacy/screens/DlgMenuObservaciones.h", "CDlgMenuObservaciones", Crear<CDlgMenuObservaciones>},
    {"legacy/screens/DlgMenuOrientacion.h", "CDlgMenuOrientacion", Crear<CDlgMenuOrientacion>},
    // It asks whether to go on with the station set up.
    {"legacy/screens/DlgMenuTomaDatos.h", "CDlgMenuTomaDatos", Crear<CDlgMenuTomaDatos>,
     [](ScriptedUser& u, HWND) { u.AnswerBox(IDYES); }},
    {"legacy/screens/DlgObservaciones.h", "CDlgObservaciones", Crear<CDlgObservaciones>},
    {"legacy/screens/DlgOrientacionAngular.h", "CDlgOrientacionAngular", Crear<CDlgOrientacionAngular>},
    // OK orients the instrument once both bases are known: without them it says so.
    {"legacy/screens/DlgOrientacionCoordenadas.h", "CDlgOrientacionCoordenadas",
     Crear<antiguas::CDlgOrientacionCoordenadas>, nullptr, nullptr,
     {"Mida la base de orientación o elija las dos bases"}, 0, true},
    {"legacy/screens/DlgOrientacionManual.h", "CDlgOrientacionManual", Crear<CDlgOrientacionManual>,
     nullptr, EstacionTecleada(1416, 1417, 1415)},
    // A surface's profile across three points.
    {"legacy/screens/DlgPerfilRapido.h", "CDlgPerfilRapido",
     CrearCon<CDlgPerfilRapido>([](CDlgPerfilRapido& p) {
       CConjuntoPuntos3D perfil(3);
       perfil.Anadir({0.0, 0.0, 100.0});
       perfil.Anadir({10.0, 0.0, 101.5});
       perfil.Anadir({20.0, 0.0, 100.8});
       p.FijarPuntos(perfil);
     })},
    // OK writes the station into the field book.
    {"legacy/screens/DlgPosicionamiento.h", "CDlgPosicionamiento",
     CrearCon<antiguas::CDlgPosicionamiento>([](antiguas::CDlgPosicionamiento& p) {
       p.FijarRutaLecturas("\\obra\\demo.lea");
     }),
     nullptr, EstacionTecleada(1376, 1337, 1338)},
    // Staking out a point typed in (its manual mode), or a point of a line.
    {"legacy/screens/DlgPuntos.h", "CDlgPuntos",
     CrearCon<CDlgPuntos>([](CDlgPuntos& p) {
       p.EstablecerPunto(0, 500130.000, 4400250.000, 101.000);
     })},
    {"legacy/screens/DlgPuntosEnLinea.h", "CDlgPuntosEnLinea", Crear<CDlgPuntosEnLinea>},
    {"legacy/screens/DlgPuntosEnLineas.h", "CDlgPuntosEnLineas",
     CrearCon<CDlgPuntosEnLineas>([](CDlgPuntosEnLineas& p) {
       const RegPunto3D inicio{500130.000, 4400250.000, 101.000}, fin{500140.000, 4400230.000, 100.500};
       p.EstablecerPuntoTeorico(RegPunto3D{500135.000, 4400240.000, 100.750});
       p.EstablecerLinea(inicio, fin, std::hypot(fin.X - inicio.X, fin.Y - inicio.Y));
     })},
    {"legacy/screens/DlgPuntosSobreSeccionAnterior.h", "CDlgPuntosSobreSeccionAnterior", Crear<CDlgPuntosSobreSeccionAnterior>},
    {"legacy/screens/DlgSeccionSencillaAnterior.h", "CDlgSeccionSencillaAnterior", Crear<CDlgSeccionSencillaAnterior>},
    // OK runs the profiles' measuring screen from the chainage and interval typed; the set-up
    // shows again when it closes.
    {"legacy/screens/DlgTomaPerfiles.h", "CDlgTomaPerfiles", Crear<CDlgTomaPerfiles>, nullptr,
     [](ScriptedUser& u, HWND v) {
       Escribir(u, v, 1042, "40");  // chainage
       Escribir(u, v, 1043, "20");  // interval
     },
     {}, 170, true},
    {"legacy/screens/DlgUtilidades.h", "CDlgUtilidades", Crear<CDlgUtilidades>},
    {"planview/ventanas/DlgDibujoPuntos.h", "CDlgDibujoPuntos", Crear<CDlgDibujoPuntos>},
    {"planview/ventanas/DlgOpcionesDibujo.h", "CDlgOpcionesDibujo", Crear<CDlgOpcionesDibujo>},
    // Asked for the offset of the road stake-out's point.
    {"roadstakeout/AlturaSeccion.h", "CDlgAlturaSeccion",
     CrearCon<CDlgAlturaSeccion>([](CDlgAlturaSeccion& p) {
       std::snprintf(p.Titulo, sizeof p.Titulo, "%s", "Desplazamiento");
       std::snprintf(p.Etiqueta, sizeof p.Etiqueta, "%s", "Desplazamiento (m)");
       std::snprintf(p.Valor, sizeof p.Valor, "%s", "3.500");
       p.Modo = MODO_ENTRADA_DESPLAZAMIENTO;
     })},
    // OK runs the tops and toes' measuring screen from the chainage typed; the set-up shows
    // again when it closes.
    {"roadstakeout/DlgCabezasPies.h", "CDlgCabezasPies", Crear<CDlgCabezasPies>, nullptr,
     [](ScriptedUser& u, HWND v) { Escribir(u, v, 1294, "40"); }, {}, 554, true},
    // OK runs the measuring screen for the code typed; the set-up shows again when it closes.
    {"roadstakeout/DlgPkReplanteo.h", "CDlgPkCodigo", Crear<CDlgPkCodigo>, nullptr,
     [](ScriptedUser& u, HWND v) {
       Escribir(u, v, 1083, "40");  // start chainage
       Escribir(u, v, 1482, "40");  // code of the edges
     },
     {}, 558, true},
    // OK runs the measuring screen; the set-up shows again when it closes.
    {"roadstakeout/DlgPkReplanteo.h", "CDlgPkDesplazamiento", Crear<CDlgPkDesplazamiento>,
     nullptr, nullptr, {}, 558, true},
    // OK runs the simple section's measuring screen; the set-up shows again when it closes.
    {"roadstakeout/DlgSeccionSencilla.h", "CDlgSeccionSencilla", Crear<CDlgSeccionSencilla>,
     nullptr, nullptr, {}, 556, true},
    {"setup/pantallas/DlgAlturaJalon.h", "CDlgAlturaJalon", Crear<CDlgAlturaJalon>},
    {"setup/pantallas/DlgNombreBase.h", "CDlgNombreBase", Crear<CDlgNombreBase>, nullptr,
     [](ScriptedUser& u, HWND v) { Escribir(u, v, 1355, "B9"); }},
    {"setup/pantallas/DlgOrientacionCoordenadas.h", "CDlgOrientacionCoordenadas", Crear<CDlgOrientacionCoordenadas>},
    {"setup/pantallas/DlgPrecisionLectura.h", "CDlgPrecisionLectura", Crear<CDlgPrecisionLectura>},
    {"shell/DlgConexionRC.h", "CDlgConexionRC", Crear<CDlgConexionRC>},
    {"shell/DlgMensaje.h", "CDlgMensaje",
     CrearCon<CDlgMensaje>([](CDlgMensaje& p) {
       p.FijarMensaje("Fin del replanteo");
     })},
    // OK runs the stake-out once both points are chosen: without them it says so.
    {"stakeout/DlgPuntosNormales.h", "CDlgPuntosNormales", Crear<CDlgPuntosNormales>, nullptr,
     nullptr, {"No ha seleccionado el punto 1"}, 0, true},
    // OK runs the chosen stake-out; the choice shows again when it closes.
    {"stakeout/DlgSeleccionReplanteoPuntos.h", "CDlgSeleccionReplanteoPuntos",
     Crear<CDlgSeleccionReplanteoPuntos>, nullptr, nullptr, {}, 375, true},
    {"tools/DlgBiseccionInversa.h", "CDlgBiseccionInversa", Crear<CDlgBiseccionInversa>},
    {"tools/DlgOrientacionEnviada.h", "CDlgOrientacionEnviada",
     CrearCon<CDlgOrientacionEnviada>([](CDlgOrientacionEnviada& p) {
       p.FijarAnguloEnviado(76.5731);
     })},
};
// clang-format on

// Every class of the program built on the simple base, directly or through other classes, as
// (the file that declares it, its name); the classes other classes are built on are left out.
// Two classes of one name are told apart by their files.
std::set<std::pair<std::string, std::string>> ClasesBaseSimple() {
  struct Declaracion {
    std::string fichero, clase, base;
  };
  std::vector<Declaracion> declaraciones;
  const std::regex declaracion("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)");
  for (const testsupport::SourceFile& f : testsupport::ProgramSources()) {
    for (auto m = std::sregex_iterator(f.text.begin(), f.text.end(), declaracion);
         m != std::sregex_iterator(); ++m)
      declaraciones.push_back({f.path, (*m)[1], (*m)[2]});
  }
  // Whether a class of that name is built on the simple base.
  std::function<bool(const std::string&, int)> sobreBaseSimple = [&](const std::string& nombre,
                                                                     int profundidad) {
    if (nombre == "CDlgBaseSimple") return true;
    if (profundidad > 10) return false;
    for (const Declaracion& d : declaraciones)
      if (d.clase == nombre && sobreBaseSimple(d.base, profundidad + 1)) return true;
    return false;
  };
  std::set<std::string> bases;
  for (const Declaracion& d : declaraciones) bases.insert(d.base);
  std::set<std::pair<std::string, std::string>> clases;
  for (const Declaracion& d : declaraciones)
    if (!bases.count(d.clase) && sobreBaseSimple(d.base, 0)) clases.insert({d.fichero, d.clase});
  return clases;
}

TEST(AceptarPantallasTabla, EveryClassOnTheSimpleBaseHasItsRow) {
  const auto clases = ClasesBaseSimple();
  ASSERT_GT(clases.size(), 50u);
  std::set<std::pair<std::string, std::string>> filas;
  for (const PantallaSimple& p : kPantallas) filas.insert({p.cabecera, p.clase});
  for (const auto& c : clases)
    EXPECT_TRUE(filas.count(c)) << c.second << " (" << c.first << ") has no row";
}

// The demo's simple cross section (as the road job's generator makes it): chainages 40 to 100
// on the demo's alignment.
const char* const kSeccionSencilla =
    "  40.000   -5.250  102.480 99\n  40.000   -3.500  100.730 40\n  40.000    0.000  100.800 0\n"
    "  40.000    3.500  100.730 40\n  40.000    5.250  102.480 99\n  60.000   -5.250  102.880 99\n"
    "  60.000   -3.500  101.130 40\n  60.000    0.000  101.200 0\n  60.000    3.500  101.130 40\n"
    "  60.000    5.250  102.880 99\n";

std::string g_FicheroElegido;
int NavegadorGuionizado(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "%s", g_FicheroElegido.c_str());
  std::snprintf(nombre, 256, "%s", "perfiles");
  return 1;
}

class AceptarPantallasTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    // The program's own screens behind the entries, as at its start.
    InstalarEntradasPrograma();
    // The demo project is the current one, with a cross section. A file chosen in the
    // browser is a new one beside the project.
    std::error_code error;
    const std::filesystem::path obra = std::filesystem::path(Root()) / "obra";
    std::filesystem::create_directories(obra, error);
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(testsupport::BinDir()) / "demo"))
      std::filesystem::copy_file(e.path(), obra / e.path().filename(), error);
    ASSERT_FALSE(error) << error.message();
    std::strcpy(g_RutaProyecto, "\\obra\\demo.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    std::strcpy(g_CarpetaMslIdioma, platform::kProgramFolderDevicePath);  // the code database
    WriteDeviceFile("\\obra\\sencilla.tra", kSeccionSencilla);
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\sencilla.tra", COMPONENTE_TRANSVERSALES), 1);
    g_FicheroElegido = "\\obra\\perfiles.tra";
    FijarNavegadorFicheros(&NavegadorGuionizado);
    Configurar([](RegConfiguracion& c) {
      c.tecladoAlFoco = 0;
      c.lecturaContinua = 0;
    });
    ASSERT_NE(AbrirPrueba("ZQ_PruebaNormal"), nullptr);
    tecladoAntes_ = g_TecladoAlFocoSimple;
    g_TecladoAlFocoSimple = 0;
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = tecladoAntes_;
    // The program's entries taken out again: the tests after this one in the process (the
    // menus' greyed rows among them) find none installed.
    pruebas_shell::QuitarEntradasPrograma();
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu)
      FijarConstructorMenuPrincipal(menu, nullptr);
    ReiniciarEstacion();
    g_RutaProyecto[0] = '\0';
    EquipoTestSobre::TearDown();
  }
  int tecladoAntes_ = 1;
};

// The instrument on the demo's base B1, oriented, as every screen finds it (a screen's OK may
// have set up another station).
void EstacionEnB1() {
  ReiniciarEstacion();
  std::strcpy(g_NombreEstacion, "B1");
  g_CoordenadasEstacion = RegPunto3D{500110.607, 4400245.962, 101.250};
  g_AlturaInstrumento = 1.550;
  g_EstacionOrientada = 1;
  // The field book's copy, which the older measuring screens read.
  std::strcpy(g_NombreEstacionLecturas, "B1");
  g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
  g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
  g_CorreccionOrientacionLecturas = 0.0;
  g_EstacionLecturasValida = 1;
  g_EstacionEstablecida = 1;
}

// What is shown on top now: a box and its text, or a screen and its template.
std::string Encima(HWND pantalla) {
  std::string encima;
  platform::ui::RunOnUiThread([&] {
    HWND arriba = platform::ui::InnermostModalWindow();
    char texto[256] = "";
    if (arriba && platform::ui::IsMessageBoxWindow(arriba)) {
      for (HWND h = GetWindow(arriba, GW_CHILD); h && !texto[0]; h = GetWindow(h, GW_HWNDNEXT))
        if (GetDlgCtrlID(h) == IDC_STATIC) GetWindowText(h, texto, sizeof texto);
      encima = std::string("a box \"") + texto + "\"";
    } else if (arriba && arriba != pantalla) {
      encima = "the screen of template " + std::to_string(platform::ui::WindowTemplateId(arriba));
    } else {
      encima = "the screen as it was";
    }
  });
  return encima;
}

// Leaves a screen with Cancel and waits until it has gone.
bool Cancelar(ScriptedUser& u, HWND ventana) {
  u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
  return u.Eventually([&] { return !IsWindow(ventana); }, 5000);
}

TEST_F(AceptarPantallasTest, EachScreenOnTheSimpleBaseIsAcceptedByATapOnItsOk) {
  for (const PantallaSimple& p : kPantallas) {
    SCOPED_TRACE(p.clase);
    EstacionEnB1();
    std::unique_ptr<CDialog> pantalla = p.crear();
    ScriptedUser user;
    POINT ok{-1, -1};
    bool aceptada = false;
    std::string encima;
    user.Start([&](ScriptedUser& u) {
      if (p.alAbrir) p.alAbrir(u, nullptr);
      HWND ventana = nullptr;
      if (!u.Eventually(
              [&] {
                ventana = platform::ui::InnermostModalWindow();
                return ventana && IsWindowVisible(ventana);
              },
              5000)) {
        u.Fail("the screen did not open");
        return;
      }
      if (platform::ui::IsMessageBoxWindow(ventana)) {
        u.Fail("a box opened instead of the screen: \"" + u.AnswerBox(IDOK) + "\"");
        return;
      }
      u.WaitForTemplate(platform::ui::WindowTemplateId(ventana));
      if (p.rellenar) p.rellenar(u, ventana);
      u.OnUi([&] { ok = PuntoAceptarBaseSimple(ventana); });
      u.TapAt(ok.x, ok.y);
      // What OK shows is its own work: the screen has taken the tap.
      for (const std::string& caja : p.cajas) EXPECT_EQ(u.AnswerBox(IDOK), caja);
      if (p.abre) {
        HWND otra = u.WaitForTemplate(p.abre);
        if (otra) {
          EXPECT_TRUE(Cancelar(u, otra)) << "the screen OK opened stays";
        }
      }
      if (p.sigue) {
        aceptada = u.Eventually([&] { return IsWindowVisible(ventana) != FALSE; }, 3000) &&
                   platform::ui::InnermostModalWindow() == ventana;
        if (!aceptada) encima = Encima(ventana);
        if (IsWindow(ventana)) Cancelar(u, ventana);
      } else {
        aceptada = u.Eventually([&] { return !IsWindow(ventana); }, 3000);
        if (!aceptada) encima = Encima(ventana);
      }
      if (IsWindow(ventana)) platform::ui::EndAllModalLoops(IDCANCEL);
    });
    const intptr_t resultado = pantalla->DoModal();
    EXPECT_TRUE(user.Finish());
    EXPECT_TRUE(aceptada) << "a tap on its OK does not end it as its OK does; shown after it: "
                          << encima;
    // Left with Cancel, a screen ends with its own result for it (an older screen's
    // "abandoned").
    if (p.sigue) {
      EXPECT_NE(resultado, IDOK);
    } else {
      EXPECT_EQ(resultado, IDOK);
    }
    EXPECT_TRUE(ok.x >= 0 && ok.y >= 0 && ok.x < GetSystemMetrics(SM_CXSCREEN) &&
                ok.y < GetSystemMetrics(SM_CYSCREEN))
        << "its OK lies outside the display: " << ok.x << "," << ok.y;
  }
}

}  // namespace
