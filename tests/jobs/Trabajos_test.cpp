// A surveyor's jobs end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include <algorithm>

#include "cartography/CapasMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/ui/gridctrl.h"
#include "resources/celdex/Rejilla.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

// Station on B1 with the backsight B2, then two points measured with codes.
TEST_F(TrabajoTest, StationOnAKnownBaseThenTwoPointsWithCodes) {
  EstacionYDosPuntosConCodigos("jobs/");
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// The same job with a Topcon GTS-820M, whose driver sends the instrument height as plain
// station lines ("%", "/De 1.600,,,", "Xg") among its framed commands: the coordinate check
// measures B2 right after them. The instrument sends the readings by hand of TrabajoPrueba.h
// rounded to 0.0001 gon and to the millimetre of horizontal distance (86.930974 -> 86.9310,
// 100.160690 -> 100.1607, 19.80893 -> 19.809; 131.671425 -> 131.6714, 101.046744 ->
// 101.0467, 33.44748 -> 33.447), the field book's own figures; worked back from them each
// point lies within 0.5 mm of its ground point.
class TrabajoTopconTest : public TrabajoTest {
 protected:
  TrabajoTopconTest() : TrabajoTest(Instrumento::kTopcon) {}
};

TEST_F(TrabajoTopconTest, StationWithTheCoordinateCheckThenTwoPointsWithCodes) {
  EstacionYDosPuntosConCodigos("jobs/topcon_");
  // The instrument took the height the set-up sent.
  EXPECT_EQ(topcon_->LastStationFrame(), std::vector<std::string>{"/De 1.600,,,"});
  EXPECT_DOUBLE_EQ(topcon_->InstrumentHeight(), kAlturaAparato);
}

// Quit and start again: the last station, the settings and every stored point are there, and
// the station works without a new set-up.
TEST_F(TrabajoTest, QuitAndRestartKeepTheStationTheSettingsAndThePoints) {
  PrimeraJornada();
  if (HasFatalFailure()) return;
  const std::string libroAlSalir = ReadDeviceFile(kLibro);
  const std::string puntosAlSalir = ReadDeviceFile(kPuntos);
  const std::string configuracionAlSalir = ReadDeviceFile(kConfig);
  ASSERT_EQ(puntosAlSalir, puntosDemo_ + kPuntoArqueta + kPuntoFarola);
  // Nothing of the first day stays in memory: the restart reads it all back.
  g_NombreEstacion[0] = g_NombreEstacionLecturas[0] = '\0';
  g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 0.0;
  g_CoordenadasEstacion = g_CoordenadasEstacionLecturas = RegPunto3D{0.0, 0.0, 0.0};
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 99.0;

  ScriptedUser user;
  std::string ultimo, titulo, tituloTrasMedir, estacion;
  RegPunto3D coordenadas{};
  double altura = 0, correccion = -1;
  std::string libreria;
  int puerto = 0, baudios = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROYECTO, 15000);
    ultimo = u.Text(IDC_RUTA_ULTIMO);
    HWND principal = AbrirUltimoProyecto(u);
    u.OnUi([&] {
      titulo = Principal()->Titulo();
      estacion = g_NombreEstacion;
      coordenadas = g_CoordenadasEstacion;
      altura = g_AlturaInstrumento;
      correccion = g_CorreccionOrientacion;
      libreria = g_Configuracion->libreriaEquipo;
      puerto = g_Configuracion->puerto;
      baudios = g_Configuracion->baudios;
    });
    u.SavePng("jobs/reinicio_principal.png");
    // The station needs no new set-up: the point readings open on it at once.
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kMuro});
    u.SavePng("jobs/reinicio_punto_medido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    u.OnUi([&] { tituloTrasMedir = Principal()->Titulo(); });
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(ultimo, kDemo);
  char tituloEsperado[256];
  std::snprintf(tituloEsperado, sizeof tituloEsperado, ObtenerMensaje(2, 10, 55), "demo", "B1");
  // The start-up title names the project; after a command it names the station too.
  EXPECT_EQ(titulo, "OrvZQ demo");
  EXPECT_EQ(tituloTrasMedir, tituloEsperado);
  EXPECT_EQ(estacion, "B1");
  EXPECT_DOUBLE_EQ(coordenadas.X, kB1.x);
  EXPECT_DOUBLE_EQ(coordenadas.Y, kB1.y);
  EXPECT_DOUBLE_EQ(coordenadas.Z, kB1.z);
  EXPECT_DOUBLE_EQ(altura, 1.6);
  EXPECT_DOUBLE_EQ(correccion, 0.0);
  EXPECT_EQ(libreria, "ZQ_Nikon.dll");
  EXPECT_EQ(puerto, 7);
  EXPECT_EQ(baudios, 9600);
  // The settings file as the first day left it; no station record added on the second day.
  EXPECT_EQ(ReadDeviceFile(kConfig), configuracionAlSalir);
  EXPECT_EQ(ReadDeviceFile(kLibro), libroAlSalir + kLecturaMuro);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosAlSalir + kPuntoMuro);
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), kUltimaEstacionEsperada);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// The instrument vanishes in the middle of the job (the simulator is stopped: its end of the
// line hangs up): the measurement tells it, nothing is stored, the screen keeps the point's
// number and closes as usual, and the program quits normally. Started again with the
// instrument back, the same point is measured and stored as usual.
TEST_F(TrabajoTest, TheInstrumentVanishingMidMeasurementStoresNothing) {
  ScriptedUser user;
  std::string aviso, libroTrasFallo, puntosTrasFallo, numeroTrasFallo, pregunta;
  std::string libroAntes, puntosAntes;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kArqueta});
    libroAntes = ReadDeviceFile(kLibro);
    puntosAntes = ReadDeviceFile(kPuntos);
    // The instrument is gone; the surveyor measures the next point.
    u.OnUi([&] { Prisma(kFarola.suelo); });
    simulador_.Stop();
    MedirPunto(u, kFarola);
    aviso = u.AnswerBox(IDOK, 30000);
    u.Settle();
    libroTrasFallo = ReadDeviceFile(kLibro);
    puntosTrasFallo = ReadDeviceFile(kPuntos);
    numeroTrasFallo = u.Text(IDC_LP_NUMERO);
    u.SavePng("jobs/equipo_perdido.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Aceptar(u);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 71));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 5, 1));
  EXPECT_EQ(libroTrasFallo, libroAntes);
  EXPECT_EQ(puntosTrasFallo, puntosAntes);
  EXPECT_EQ(puntosAntes, puntosDemo_ + kPuntoArqueta);
  EXPECT_EQ(numeroTrasFallo, kFarola.nombre) << "the number is kept for the next try";

  // The next start with the instrument back as it was (its circle still oriented): the same
  // point, stored once.
  ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
  ScriptedUser otra;
  otra.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kFarola});
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(otra.Finish(120000));
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
}

TEST_F(TrabajoTest, TheInstrumentBackOnItsPortMeasuresAgainWithoutARestart) {
  ScriptedUser user;
  std::string aviso, puntosTrasFallo, libroTrasFallo;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    MedirPuntos(u, {kArqueta});
    // The cable is pulled (the line hangs up): the measure fails and says what to check.
    u.OnUi([&] { Prisma(kFarola.suelo); });
    simulador_.Stop();
    MedirPunto(u, kFarola);
    aviso = u.AnswerBox(IDOK, 30000);
    u.Settle();
    libroTrasFallo = ReadDeviceFile(kLibro);
    puntosTrasFallo = ReadDeviceFile(kPuntos);
    // Plugged back on the same port (a new line, its circle as it was): the next measure
    // opens the port again and stores the point.
    if (!simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7))
      return u.Fail("the simulator did not start again");
    u.OnUi([&] { Prisma(kFarola.suelo); });
    MedirPunto(u, kFarola);
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) != kFarola.nombre; }, "101 stored", 15000);
    u.SavePng("jobs/equipo_recuperado.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 71));
  EXPECT_NE(aviso.find("cable"), std::string::npos) << aviso;
  EXPECT_EQ(libroTrasFallo, libroDemo_ + kRegistroEstacion + kLecturaArqueta);
  EXPECT_EQ(puntosTrasFallo, puntosDemo_ + kPuntoArqueta);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturaFarola);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntoFarola);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// The kerb measured after the manhole, a line of three points, by hand as in TrabajoPrueba.h
// (from B1; the circle reads every azimuth 0.000097 gon less; the Nikon sends Hz and V to
// 0.00001 gon and the slope distance to 0.1 mm; the field book keeps the horizontal distance
// worked out from what it sent, slope x sin V):
//   101 (500120.000, 4400240.000, 100.900): azimuth 136.004933, Hz 136.00484, V 100.85828,
//       slope 11.1264, horizontal 11.125389
//   102 (500130.000, 4400235.000, 100.850): azimuth 132.752827, Hz 132.75273, V 100.57154,
//       slope 22.2777, horizontal 22.276802
//   103 (500140.000, 4400232.000, 100.800): azimuth 128.231372, Hz 128.23127, V 100.48909,
//       slope 32.5415, horizontal 32.540540
// Each point worked out back from its reading lies within 0.1 mm of its ground point.
const PuntoObra kBordillo[] = {{"101", "BORDILLO I", {500120.000, 4400240.000, 100.900}},
                               {"102", "BORDILLO", {500130.000, 4400235.000, 100.850}},
                               {"103", "BORDILLO", {500140.000, 4400232.000, 100.800}}};
constexpr const char* kLecturasBordillo =
    "P 101 136.0048 100.8583 11.125 1.800 BORDILLO I\n"
    "P 102 132.7527 100.5715 22.277 1.800 BORDILLO\n"
    "P 103 128.2313 100.4891 32.541 1.800 BORDILLO\n";
constexpr const char* kPuntosBordillo =
    "101 500120.000 4400240.000 100.900 BORDILLO I \n"
    "102 500130.000 4400235.000 100.850 BORDILLO \n"
    "103 500140.000 4400232.000 100.800 BORDILLO \n";
// The project's code database is the program's own (ARQUETA a point code of colour 5,
// BORDILLO a line code of colour 1); its symbology gives the manhole "Q" and the kerb "K",
// both in Arial.
constexpr const char* kSimbologia = "ARQUETA, Q, Arial\nBORDILLO, K, Arial\n";

// What the plan view shows of the points and lines measured from it: every layer and every
// entity a measurement added, one text each, the coordinates to the millimetre.
std::vector<std::string> EntidadesNuevas(CVistaMapa& vista, const std::vector<int>& antes) {
  std::vector<std::string> textos;
  CListaCapasMapa& capas = vista.ObtenerCapas();
  auto xyz = [](const RegPunto3D& p) {
    char texto[96];
    std::snprintf(texto, sizeof texto, "%.3f %.3f %.3f", p.X, p.Y, p.Z);
    return std::string(texto);
  };
  for (int i = 0; i < capas.NumeroCapas(); ++i) {
    RegCapaMapa* capa = capas.ObtenerCapa(i);
    const int desde = i < static_cast<int>(antes.size()) ? antes[i] : 0;
    if (i >= static_cast<int>(antes.size()))
      textos.push_back(std::string("new layer ") + capa->ObtenerNombre() +
                       (capa->EsVisible() ? "" : " (hidden)"));
    for (int j = desde; j < capa->NumeroEntidades(); ++j) {
      CEntidadMapa* entidad = capa->ObtenerEntidad(j);
      std::string texto = std::string(capa->ObtenerNombre()) + ": ";
      if (auto* punto = dynamic_cast<CPuntoTopograficoMapa*>(entidad)) {
        texto += std::string(punto->ObtenerNombre()) + " " + xyz(punto->ObtenerPunto()) + " [" +
                 punto->ObtenerCodigo() + "] " + punto->ObtenerTextoSimbolo() + "/" +
                 punto->ObtenerFuenteSimbolo() + " in " + punto->ObtenerCapaSimbolo();
      } else if (auto* segmento = dynamic_cast<CSegmentoMapa*>(entidad)) {
        RegPunto3D inicio{}, fin{};
        segmento->ObtenerExtremos(inicio, fin);
        const COLORREF color = segmento->ObtenerColor();
        char rgb[32];
        std::snprintf(rgb, sizeof rgb, " rgb %d,%d,%d", GetRValue(color), GetGValue(color),
                      GetBValue(color));
        texto += "segment " + xyz(inicio) + " - " + xyz(fin) + rgb;
      } else {
        texto += "other";
      }
      textos.push_back(texto);
    }
  }
  return textos;
}
std::vector<int> EntidadesPorCapa(CVistaMapa& vista) {
  std::vector<int> cuentas;
  CListaCapasMapa& capas = vista.ObtenerCapas();
  for (int i = 0; i < capas.NumeroCapas(); ++i)
    cuentas.push_back(capas.ObtenerCapa(i)->NumeroEntidades());
  return cuentas;
}

// Station on B1; on the point readings the manhole is measured from the plan view, then the
// kerb, a line code, three points measured from the plan view one after another. Each point
// appears on the plan with the symbol of its code, the kerb's line grows with each of its
// points, and the points file and the field book hold every point.
TEST_F(TrabajoTest, PointsWithALineCodeMeasuredFromThePlanShowTheirSymbolsAndTheirLine) {
  ASSERT_FALSE(BaseCodigosEnProyecto(kSimbologia).empty());

  ScriptedUser user;
  std::vector<std::string> arqueta, bordillo;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    EstacionarEnB1(u, principal);
    Menu(u, MENU_LEVANTAMIENTO, ObtenerMensaje(2, 0, 42));
    HWND lectura = u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    // The plan view on the code typed, each point measured with the bar's measure button.
    auto medirEnPlano = [&](const std::vector<PuntoObra>& puntos, const std::string& png) {
      Poner(u, IDC_LP_NUMERO, puntos.front().nombre);
      Poner(u, ID_COMBO_CODIGOS, puntos.front().codigo);
      u.TapControl(IDC_LP_GRAFICO);
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA, 15000);
      auto* vista = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      if (!vista) return std::vector<std::string>{};
      u.WaitFor([&] { return !vista->Ocupada(); }, "the plan drawn", 15000);
      u.Settle();
      std::vector<int> antes;
      u.OnUi([&] { antes = EntidadesPorCapa(vista->Vista()); });
      const std::string capaPuntos = ObtenerMensaje(0, 4, 134);
      for (const PuntoObra& punto : puntos) {
        u.OnUi([&] { Prisma(punto.suelo); });
        const std::string entidad = capaPuntos + ": " + punto.nombre + " ";
        platform::ui::PostToUiThread([vista] { vista->Vista().PulsarBotonBarra(589); });
        u.WaitFor(
            [&] {
              bool anadido = false;
              u.OnUi([&] {
                for (const std::string& e : EntidadesNuevas(vista->Vista(), antes))
                  anadido = anadido || e.rfind(entidad, 0) == 0;
              });
              return anadido;
            },
            std::string(punto.nombre) + " on the plan", 15000);
        u.Settle();
      }
      std::vector<std::string> nuevas;
      u.OnUi([&] { nuevas = EntidadesNuevas(vista->Vista(), antes); });
      u.SavePng(png);
      Aceptar(u);
      u.WaitFor([&] { return u.ActiveWindow() == lectura; }, "the point readings again", 15000);
      return nuevas;
    };
    arqueta = medirEnPlano({kArqueta}, "jobs/plano_arqueta.png");
    bordillo =
        medirEnPlano({std::begin(kBordillo), std::end(kBordillo)}, "jobs/plano_bordillo.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  const std::string puntos = ObtenerMensaje(0, 4, 134);
  // The manhole with its symbol, which shows on the layer of its code, made for it.
  EXPECT_EQ(arqueta,
            (std::vector<std::string>{
                puntos + ": 100 500130.000 4400250.000 101.000 [ARQUETA] Q/Arial in ARQUETA",
                "new layer ARQUETA",
            }));
  // The kerb: its first point carries the start keyword, which is no code of the symbology
  // (the code text is compared whole); the others show the kerb's symbol on the code's layer,
  // which also takes the line's segments in the code's colour (index 1, red).
  EXPECT_EQ(bordillo,
            (std::vector<std::string>{
                puntos + ": 101 500120.000 4400240.000 100.900 [BORDILLO I] / in ",
                puntos + ": 102 500130.000 4400235.000 100.850 [BORDILLO] K/Arial in BORDILLO",
                puntos + ": 103 500140.000 4400232.000 100.800 [BORDILLO] K/Arial in BORDILLO",
                "new layer BORDILLO",
                "BORDILLO: segment 500120.000 4400240.000 100.900 - 500130.000 4400235.000 "
                "100.850 rgb 255,0,0",
                "BORDILLO: segment 500130.000 4400235.000 100.850 - 500140.000 4400232.000 "
                "100.800 rgb 255,0,0",
            }));
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntosDemo_ + kPuntoArqueta + kPuntosBordillo);
  EXPECT_EQ(ReadDeviceFile(kLibro),
            libroDemo_ + kRegistroEstacion + kLecturaArqueta + kLecturasBordillo);
}

}  // namespace

namespace {

using namespace pruebas_trabajos;

// Configuration > code database > edit: the codes table opens on the project's code database
// with every code in its columns and no box in the way, and one tap on OK leaves it, the
// database holding the same codes.
TEST_F(TrabajoTest, TheCodesTableOpensWithoutABoxAndOneTapLeavesIt) {
  const std::string codigos = BaseCodigosEnProyecto(kSimbologia);
  ASSERT_FALSE(codigos.empty());
  std::vector<std::string> cajas;
  std::vector<std::string> titulos, primeraFila;
  int filas = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    Menu(u, MENU_CONFIGURACION, ObtenerMensaje(2, 0, 106));
    u.ChooseMenuEntry(ObtenerMensaje(0, 1, 20));
    // Every box that stands in the way is answered and kept, until the window sought is up.
    auto hasta = [&](const std::function<bool()>& hecho, const std::string& que) {
      for (int veces = 0; veces < 200; ++veces) {
        HWND arriba = nullptr;
        if (!u.WaitFor(
                [&] {
                  arriba = u.ActiveWindow();
                  return hecho() || platform::ui::IsMessageBoxWindow(arriba);
                },
                que, 15000) ||
            hecho())
          return;
        cajas.push_back(u.AnswerBox(IDOK));
      }
    };
    hasta([&] { return platform::ui::WindowTemplateId(u.ActiveWindow()) == IDD_REJILLA; },
          "the codes table");
    HWND tabla = u.ActiveWindow();
    u.Settle();
    u.OnUi([&] {
      CGridCtrl* grid = GridFromHandle(GetDlgItem(tabla, IDC_REJILLA));
      if (!grid) return;
      filas = grid->GetRowCount();
      for (int columna = 0; columna < grid->GetColumnCount(); ++columna) {
        titulos.push_back(std::string(grid->GetItemText(0, columna)));
        primeraFila.push_back(std::string(grid->GetItemText(1, columna)));
      }
    });
    u.SavePng("jobs/tabla_codigos.png");
    RECT r{};
    GetWindowRect(tabla, &r);
    u.TapAt(r.right - 18, r.top + 10);
    hasta([&] { return u.ActiveWindow() == principal; }, "the main window again");
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(120000));

  EXPECT_EQ(cajas.size(), 0u) << "boxes on the way in or out, the first: "
                              << (cajas.empty() ? "" : cajas.front());
  EXPECT_EQ(titulos, (std::vector<std::string>{ObtenerMensaje(0, 1, 63), ObtenerMensaje(0, 1, 72),
                                               ObtenerMensaje(0, 1, 75), ObtenerMensaje(0, 1, 73),
                                               ObtenerMensaje(0, 10, 18)}));
  // The program's database: 14 codes, ARBOL the first, a point code on its layer in colour 3
  // (its colour cell shows the colour, not the number).
  EXPECT_EQ(filas, 15) << "a header row and one row a code";
  EXPECT_EQ(primeraFila,
            (std::vector<std::string>{"ARBOL", ObtenerMensaje(0, 10, 19), "VEGETACION", "", ""}));
  // OK writes the database again, in its writer's own line ends: the same codes.
  auto sinRetornos = [](std::string texto) {
    texto.erase(std::remove(texto.begin(), texto.end(), '\r'), texto.end());
    return texto;
  };
  EXPECT_EQ(sinRetornos(ReadDeviceFile(kBaseCodigos)), sinRetornos(codigos));
}

}  // namespace
