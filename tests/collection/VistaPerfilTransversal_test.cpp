// The cross-section survey screen against the instrument simulator (Nikon protocol, the
// driver library loaded from the program folder): station B1 at (1000, 2000, 100), the
// instrument 1.55 above it, target height 1.5, circle 0 to the north; the alignment runs
// north along x = 1010 from chainage 0 at y = 2000 to chainage 200. A point (x, y) so lies
// at chainage y - 2000 with offset x - 1010 (right positive), and its distance from the
// section at chainage k is y - 2000 - k: the expected offsets, codes and files follow by
// hand from the prism positions, and the field book's angles and distances are the
// simulator's own readings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collection/DlgVistaPerfilTransversal.h"
#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/InicioEquipo.h"
#include "platform/ui/display.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/VistaTomaPerfil.h"
#include "tests/collection/PruebasPerfilTransversal.h"
#include "tests/support/build_paths.h"
#include "tests/support/faulty_files.h"
#include "tests/support/instrument_simulator.h"
#include "tests/support/permisos_lectura.h"
#include "tests/support/protocol_nikon.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

// What the user does in the grid tables: every row of the section table deleted, the
// points table left with Cancel.
struct UsuarioRejilla {
  int tablasSeccion = 0;
  int tablasPuntos = 0;
  int filasBorradas = 0;
};
UsuarioRejilla g_UsuarioRejilla;

}  // namespace

// Found by the recording grid library in this program (its symbols are exported).
extern "C" __attribute__((visibility("default"))) void PruebaCeldexMostrarGrid(CTablaRejilla* tabla,
                                                                               int) {
  if (auto* seccion = dynamic_cast<CTablaTransversales*>(tabla)) {
    ++g_UsuarioRejilla.tablasSeccion;
    while (seccion->conjunto.vertices.ObtenerNumElementos() > 0) {
      seccion->BorrarFila(0);
      ++g_UsuarioRejilla.filasBorradas;
    }
    tabla->aceptada = 1;
  } else {
    ++g_UsuarioRejilla.tablasPuntos;
    tabla->aceptada = 0;
  }
}

namespace {

using testsupport::ScriptedUser;

using pruebas_perfil::kEje;
using pruebas_perfil::kTransversales;
constexpr int kMedir = 589, kAnterior = 669, kSiguiente = 667;
constexpr double kTolerancia = 0.0015;  // metres: the protocol's angle and distance rounding

struct Vertice {
  double pk, desplazamiento, cota;
  std::string codigo;
};

std::vector<Vertice> LeerVertices(const std::string& texto) {
  std::vector<Vertice> vertices;
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea)) {
    std::istringstream campos(linea);
    Vertice v{};
    campos >> v.pk >> v.desplazamiento >> v.cota;
    campos >> v.codigo;
    vertices.push_back(v);
  }
  return vertices;
}

struct PuntoFichero {
  std::string nombre;
  double x, y, z;
  std::string codigo;
};

std::vector<PuntoFichero> LeerPuntosTexto(const std::string& texto) {
  std::vector<PuntoFichero> puntos;
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea)) {
    if (linea.empty()) continue;
    std::istringstream campos(linea);
    PuntoFichero p{};
    campos >> p.nombre >> p.x >> p.y >> p.z;
    std::getline(campos, p.codigo);
    const size_t a = p.codigo.find_first_not_of(' ');
    const size_t b = p.codigo.find_last_not_of(" \t\r");
    p.codigo = a == std::string::npos ? "" : p.codigo.substr(a, b - a + 1);
    puntos.push_back(p);
  }
  return puntos;
}

class VistaPerfilTransversal : public pruebas_perfil::PerfilTransversalTest {
 protected:
  void SetUp() override {
    PerfilTransversalTest::SetUp();
    ConTransversales();
    ASSERT_TRUE(simulador_.Start(std::make_unique<testsupport::NikonProtocol>(), 7));
    testsupport::VirtualInstrument& instrumento = simulador_.Instrument();
    instrumento.SetStation({1000.0, 2000.0, 100.0}, 1.55);
    instrumento.SetCircleOrientation(0.0);
    Configurar([](RegConfiguracion& c) {
      EnElSimulador(c, "ZQ_Nikon.dll");
      std::snprintf(c.codigoTransversal, sizeof c.codigoTransversal, "TRANSV");
      c.teclaCaptura = 193;
    });
    ASSERT_EQ(ArrancarEquipo(), 1);
    for (double pk : {100.0, 110.0, 120.0}) secciones_.Anadir(RegPkSeccion{pk, -20.0, 20.0});
  }
  void TearDown() override {
    CerrarEquipo();
    simulador_.Stop();
    PerfilTransversalTest::TearDown();
  }
  // The prism on the ground point, the telescope on it; the reading the driver will get.
  testsupport::InstrumentReading Apuntar(double x, double y, double z) {
    simulador_.Instrument().SetPrism({x, y, z + 1.5});
    simulador_.Instrument().AimAtPrism();
    return simulador_.Instrument().PrismReading();
  }
  int Iniciar(CDlgVistaPerfilTransversal& pantalla, double tolerancia = 0.5, int pedir = 0) {
    return pantalla.Iniciar(kEje, kTransversales, pruebas_estacion::kPuntos, &secciones_,
                            tolerancia, pedir, "", 10.0, 10.0);
  }
  // The screen up and drawn.
  static HWND Esperar(ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_TOMA_PERFIL, 10000);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the survey drawn", 10000);
    u.Settle();
    return ventana;
  }
  // A bar button of the map, pressed from the message loop (its boxes then run there).
  static void Pulsar(ScriptedUser& u, CDlgVistaPerfilTransversal& pantalla, int boton) {
    (void)u;
    platform::ui::PostToUiThread([&pantalla, boton] { pantalla.Mapa().PulsarBotonBarra(boton); });
  }
  static void EsperarNumero(ScriptedUser& u, CDlgVistaPerfilTransversal& pantalla, int numero) {
    u.WaitFor([&] { return pantalla.SiguienteNumero() == numero; }, "the point stored", 10000);
  }
  // The title bar's OK of the active window, wherever it stands.
  static void AceptarVentana(ScriptedUser& u) {
    RECT cliente{};
    HWND ventana = u.ActiveWindow();
    POINT ok{};
    u.OnUi([&] {
      GetClientRect(ventana, &cliente);
      ok = POINT{cliente.right - 18, 10};
      ClientToScreen(ventana, &ok);
    });
    u.TapAt(ok.x, ok.y);
  }
  static std::string LineaLibro(const testsupport::InstrumentReading& r, int numero,
                                const char* codigo) {
    char linea[256];
    std::snprintf(linea, sizeof linea, "P %d %0.4f %0.4f %0.3f 1.500 %s\n", numero, r.hz, r.v,
                  r.horizontalDistance, codigo);
    return linea;
  }
  testsupport::InstrumentSimulator simulador_;
  CVectorBloques<RegPkSeccion> secciones_{128};
};

TEST_F(VistaPerfilTransversal, PointsAreStoredThreeTimesAndLeavingASectionWritesIt) {
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  EXPECT_EQ(pantalla.SiguienteNumero(), 1);
  std::string estadoInicial, estadoMedido, preguntaTolerancia, preguntaAncho;
  const std::string libroAntes = Libro();
  std::string puntosTrasNo, libroTrasNo;
  testsupport::InstrumentReading r1{}, r2{}, r3{};
  int indiceTrasSiguiente = -1;
  std::string transversalesTrasSiguiente;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    estadoInicial = u.Text(IDC_VTP_ESTADO);
    // 0.3 m past the section, 3.2 m left: within the tolerance of 0.5.
    r1 = Apuntar(1006.8, 2100.3, 98.0);
    Pulsar(u, pantalla, kMedir);
    EsperarNumero(u, pantalla, 2);
    estadoMedido = u.Text(IDC_VTP_ESTADO);
    // 0.2 m before it, 3 m right.
    r2 = Apuntar(1013.0, 2099.8, 98.4);
    Pulsar(u, pantalla, kMedir);
    EsperarNumero(u, pantalla, 3);
    u.SavePng("vista_perfil_transversal_medida.png");
    // 0.6 m away: the question; No stores nothing.
    Apuntar(1010.0, 2100.6, 98.2);
    Pulsar(u, pantalla, kMedir);
    preguntaTolerancia = u.AnswerBox(IDNO, 10000);
    u.Settle();
    puntosTrasNo = ReadDeviceFile(pruebas_estacion::kPuntos);
    libroTrasNo = Libro();
    // 25 m left of a section 20 m wide: the width question; Yes stores it.
    r3 = Apuntar(985.0, 2100.0, 97.0);
    Pulsar(u, pantalla, kMedir);
    preguntaAncho = u.AnswerBox(IDYES, 10000);
    EsperarNumero(u, pantalla, 4);
    // On to chainage 110: the last point closes the line and the section is written.
    Pulsar(u, pantalla, kSiguiente);
    u.WaitFor([&] { return pantalla.IndiceSeccion() == 1; }, "the next section", 10000);
    u.Settle();
    indiceTrasSiguiente = pantalla.IndiceSeccion();
    // The section left is in the file already: a survey cut short keeps it.
    transversalesTrasSiguiente = ReadDeviceFile(kTransversales);
    // Left unmeasured: OK writes nothing for it.
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estadoInicial.rfind("P.K. 100.000\n", 0), 0u) << estadoInicial;
  EXPECT_NE(estadoInicial.find(Msg(1, 8, 86)), std::string::npos) << estadoInicial;
  EXPECT_NE(estadoMedido.find("Desp: -3.20"), std::string::npos) << estadoMedido;
  EXPECT_NE(estadoMedido.find("Ptos: 1"), std::string::npos) << estadoMedido;
  EXPECT_EQ(preguntaTolerancia, Msg(1, 8, 92) + "\n" + Msg(1, 8, 94));
  EXPECT_EQ(preguntaAncho, Msg(1, 8, 93) + "\n" + Msg(1, 8, 94));
  EXPECT_EQ(indiceTrasSiguiente, 1);
  EXPECT_EQ(LeerVertices(transversalesTrasSiguiente).size(), 3u) << transversalesTrasSiguiente;
  EXPECT_EQ(transversalesTrasSiguiente, ReadDeviceFile(kTransversales));
  // The refused point left every file as it was.
  EXPECT_EQ(LeerPuntosTexto(puntosTrasNo).size(), 2u);
  EXPECT_EQ(libroTrasNo, libroAntes + LineaLibro(r1, 1, "TRANSV I,obra,PK 100") +
                             LineaLibro(r2, 2, "TRANSV"));
  // The points file: the start code, a later vertex, and the last one closed on leaving.
  const std::vector<PuntoFichero> puntos = LeerPuntosTexto(ReadDeviceFile(pruebas_estacion::kPuntos));
  const std::vector<PuntoFichero> esperados = {
      {"1", 1006.8, 2100.3, 98.0, "TRANSV I,obra,PK 100"},
      {"2", 1013.0, 2099.8, 98.4, "TRANSV"},
      {"3", 985.0, 2100.0, 97.0, "TRANSV F"},
  };
  ASSERT_EQ(puntos.size(), esperados.size());
  for (size_t i = 0; i < esperados.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(puntos[i].nombre, esperados[i].nombre);
    EXPECT_NEAR(puntos[i].x, esperados[i].x, kTolerancia);
    EXPECT_NEAR(puntos[i].y, esperados[i].y, kTolerancia);
    EXPECT_NEAR(puntos[i].z, esperados[i].z, kTolerancia);
    EXPECT_EQ(puntos[i].codigo, esperados[i].codigo);
  }
  // The field book: one "P" line a stored point, with the code it was stored with.
  EXPECT_EQ(Libro(), libroAntes + LineaLibro(r1, 1, "TRANSV I,obra,PK 100") +
                         LineaLibro(r2, 2, "TRANSV") + LineaLibro(r3, 3, "TRANSV"));
  // The cross-section file: section 100 only, sorted by offset.
  const std::vector<Vertice> vertices = LeerVertices(ReadDeviceFile(kTransversales));
  const std::vector<Vertice> esperadas = {
      {100.0, -25.0, 97.0, ""}, {100.0, -3.2, 98.0, ""}, {100.0, 3.0, 98.4, ""}};
  ASSERT_EQ(vertices.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vertices[i].pk, 100.0);
    EXPECT_NEAR(vertices[i].desplazamiento, esperadas[i].desplazamiento, kTolerancia);
    EXPECT_NEAR(vertices[i].cota, esperadas[i].cota, kTolerancia);
  }
}

TEST_F(VistaPerfilTransversal, AClosedSectionMeasuresNothingAndAnOpenOneInTheFileGetsNoStartCode) {
  // Section 100 surveyed and closed; section 110 in the file without a start point.
  WriteDeviceFile(pruebas_estacion::kPuntos,
                  "7 1005.000 2100.000 98.000 TRANSV I,obra,PK 100\n"
                  "8 1015.000 2100.000 98.000 TRANSV F\n");
  WriteDeviceFile(kTransversales,
                  " 100.000   -5.000   98.000 \n 100.000    5.000   98.000 \n"
                  " 110.000   -4.000   98.500 \n 110.000    4.000   98.500 \n");
  const std::string puntosAntes = ReadDeviceFile(pruebas_estacion::kPuntos);
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  EXPECT_EQ(pantalla.SiguienteNumero(), 9);
  std::string caja, puntosTrasCerrada;
  int verticesEn100 = -1, verticesEn110 = -1, medido = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    u.OnUi([&] { verticesEn100 = pantalla.VerticesSeccion().ObtenerNumElementos(); });
    Apuntar(1008.0, 2100.1, 98.1);
    Pulsar(u, pantalla, kMedir);
    caja = u.AnswerBox(IDOK, 10000);
    u.Settle();
    puntosTrasCerrada = ReadDeviceFile(pruebas_estacion::kPuntos);
    Pulsar(u, pantalla, kSiguiente);
    u.WaitFor([&] { return pantalla.IndiceSeccion() == 1; }, "the next section", 10000);
    u.Settle();
    u.OnUi([&] { verticesEn110 = pantalla.VerticesSeccion().ObtenerNumElementos(); });
    // The capture key measures as well (without adding to the map).
    Apuntar(1011.0, 2110.1, 98.6);
    u.PressKey(193);
    EsperarNumero(u, pantalla, 10);
    u.OnUi([&] { medido = pantalla.VerticesSeccion().ObtenerNumElementos(); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(verticesEn100, 2);
  EXPECT_EQ(caja, Msg(0, 10, 41));
  EXPECT_EQ(puntosTrasCerrada, puntosAntes);
  EXPECT_EQ(verticesEn110, 2);
  EXPECT_EQ(medido, 3);
  const std::vector<PuntoFichero> puntos = LeerPuntosTexto(ReadDeviceFile(pruebas_estacion::kPuntos));
  ASSERT_EQ(puntos.size(), 3u);
  EXPECT_EQ(puntos[2].nombre, "9");
  // Closed on OK: "TRANSV" became the end marker.
  EXPECT_EQ(puntos[2].codigo, "TRANSV F");
  const std::vector<Vertice> vertices = LeerVertices(ReadDeviceFile(kTransversales));
  ASSERT_EQ(vertices.size(), 5u);
  EXPECT_NEAR(vertices[3].desplazamiento, 1.0, kTolerancia);
  EXPECT_EQ(vertices[3].pk, 110.0);
}

TEST_F(VistaPerfilTransversal, ClosingASectionChangesOnlyTheLastPointsLine) {
  // A comment, a header row and a point of four decimals before the section's open end;
  // the file's own CRLF line ends.
  const std::string antes =
      "* secciones de la obra\r\n"
      "Nombre X Y Z Codigo\r\n"
      "7 1005.0004 2100.000 98.000 TRANSV I,obra,PK 100\r\n";
  WriteDeviceFile(pruebas_estacion::kPuntos, antes + "8 1015.000 2100.000 98.000 TRANSV\r\n");
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  std::string puntosAlSalir;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    Pulsar(u, pantalla, kSiguiente);
    u.WaitFor([&] { return pantalla.IndiceSeccion() == 1; }, "the next section", 10000);
    u.Settle();
    puntosAlSalir = ReadDeviceFile(pruebas_estacion::kPuntos);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  const std::string esperado = antes + "8 1015.000 2100.000 98.000 TRANSV F \r\n";
  EXPECT_EQ(puntosAlSalir, esperado);
  // OK finds the line closed already and leaves the file alone.
  EXPECT_EQ(ReadDeviceFile(pruebas_estacion::kPuntos), esperado);
}

TEST_F(VistaPerfilTransversal, TheGoToChainagePicksTheSectionAtOrBeforeIt) {
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  struct Caso {
    double pk;
    int indice;
  } casos[] = {{110.0, 1}, {110.0005, 1}, {115.0, 1}, {99.0, 0}, {250.0, 2}, {119.99, 1}, {119.9995, 2}};
  for (const Caso& caso : casos) EXPECT_EQ(pantalla.BuscarSeccion(caso.pk), caso.indice) << caso.pk;
  // Through the title-bar menu, as the surveyor does.
  std::vector<std::string> entradas;
  int indice = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    u.TapAt(39 + 18, 10);
    entradas = u.MenuEntries();
    u.SavePng("vista_perfil_transversal_menu.png");
    u.ChooseMenuEntry(Msg(1, 9, 10));
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    Escribir(u, IDC_VALOR, "117.5");
    AceptarVentana(u);
    u.WaitFor([&] { return pantalla.IndiceSeccion() == 1; }, "the section at 110", 10000);
    u.Settle();
    indice = pantalla.IndiceSeccion();
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(indice, 1);
  ASSERT_GE(entradas.size(), 5u);
  EXPECT_EQ(entradas[0], Msg(1, 9, 10));
  // Nothing measured: the cross-section file is as it was.
  EXPECT_EQ(ReadDeviceFile(kTransversales), "");
}

TEST_F(VistaPerfilTransversal, FailedWritesStoreNothingAndKeepTheSection) {
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  const std::string libroAntes = Libro();
  std::string cajaPuntos, cajaSeccion;
  int numeroTrasFallo = -1, verticesTrasFallo = -1, indiceTrasFallo = -1, ocupada = -1;
  int verticesTrasSeccion = -1;
  std::string puntosTrasFallo, libroTrasFallo, transversalesTrasFallo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    Apuntar(1006.8, 2100.1, 98.0);
    {
      testsupport::FaultyFiles fallos;
      fallos.FailWritesAfter(0);
      Pulsar(u, pantalla, kMedir);
      cajaPuntos = u.AnswerBox(IDOK, 10000);
      u.Settle();
    }
    u.OnUi([&] {
      numeroTrasFallo = pantalla.SiguienteNumero();
      verticesTrasFallo = pantalla.VerticesSeccion().ObtenerNumElementos();
    });
    puntosTrasFallo = ReadDeviceFile(pruebas_estacion::kPuntos);
    libroTrasFallo = Libro();
    // Stored now; while a question is up a second request measures nothing.
    Pulsar(u, pantalla, kMedir);
    EsperarNumero(u, pantalla, 2);
    Apuntar(1010.0, 2101.0, 98.0);
    Pulsar(u, pantalla, kMedir);
    u.WaitForMessageBox(10000);
    u.OnUi([&] { ocupada = pantalla.MedirPunto(); });
    u.AnswerBox(IDNO);
    u.Settle();
    // The section cannot be written: the screen stays on it with its vertex.
    {
      testsupport::FaultyFiles fallos;
      fallos.FailRenames(true);
      fallos.FailWritesAfter(0);
      Pulsar(u, pantalla, kSiguiente);
      cajaSeccion = u.AnswerBox(IDOK, 10000);
      u.Settle();
    }
    u.OnUi([&] {
      indiceTrasFallo = pantalla.IndiceSeccion();
      verticesTrasSeccion = pantalla.VerticesSeccion().ObtenerNumElementos();
    });
    transversalesTrasFallo = ReadDeviceFile(kTransversales);
    // With the card back the move writes it.
    Pulsar(u, pantalla, kSiguiente);
    u.WaitFor([&] { return pantalla.IndiceSeccion() == 1; }, "the next section", 10000);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajaPuntos, Msg(1, 8, 51));
  EXPECT_EQ(numeroTrasFallo, 1);
  EXPECT_EQ(puntosTrasFallo, "");
  EXPECT_EQ(libroTrasFallo, libroAntes);
  EXPECT_EQ(ocupada, 0);
  EXPECT_EQ(verticesTrasFallo, 0);
  EXPECT_EQ(cajaSeccion, Msg(1, 8, 114));
  EXPECT_EQ(indiceTrasFallo, 0);
  EXPECT_EQ(verticesTrasSeccion, 1);
  EXPECT_EQ(transversalesTrasFallo, "");
  const std::vector<Vertice> vertices = LeerVertices(ReadDeviceFile(kTransversales));
  ASSERT_EQ(vertices.size(), 1u);
  EXPECT_NEAR(vertices[0].desplazamiento, -3.2, kTolerancia);
}

TEST_F(VistaPerfilTransversal, AnOkThatCannotWriteTheSectionReportsItAndStaysOnIt) {
  const std::string transversalesAntes =
      " 110.000   -4.000   98.500 C\n 110.000    4.000   98.500 D\n";
  WriteDeviceFile(kTransversales, transversalesAntes);
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  std::string caja, transversalesTrasFallo, puntosTrasFallo;
  bool abierta = false;
  int indiceTrasFallo = -1, verticesTrasFallo = -1, renombrados = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = Esperar(u);
    Apuntar(1006.8, 2100.1, 98.0);
    Pulsar(u, pantalla, kMedir);
    EsperarNumero(u, pantalla, 2);
    Apuntar(1013.0, 2099.8, 98.4);
    Pulsar(u, pantalla, kMedir);
    EsperarNumero(u, pantalla, 3);
    // The points file takes its end marker; the cross-section file cannot be replaced.
    {
      testsupport::FaultyFiles fallos;
      fallos.FailRenamesAfter(1);
      Aceptar(u);
      caja = u.AnswerBox(IDOK, 10000);
      u.Settle();
      renombrados = fallos.Renames();
    }
    u.OnUi([&] {
      abierta = u.ActiveWindow() == ventana && IsWindowVisible(ventana);
      indiceTrasFallo = pantalla.IndiceSeccion();
      verticesTrasFallo = pantalla.VerticesSeccion().ObtenerNumElementos();
    });
    transversalesTrasFallo = ReadDeviceFile(kTransversales);
    puntosTrasFallo = ReadDeviceFile(pruebas_estacion::kPuntos);
    // With the card back OK writes the section and closes.
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(1, 8, 114));
  EXPECT_EQ(renombrados, 2);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(indiceTrasFallo, 0);
  EXPECT_EQ(verticesTrasFallo, 2);
  EXPECT_EQ(transversalesTrasFallo, transversalesAntes);
  const std::vector<PuntoFichero> puntos = LeerPuntosTexto(puntosTrasFallo);
  ASSERT_EQ(puntos.size(), 2u);
  EXPECT_EQ(puntos[1].codigo, "TRANSV F");
  const std::vector<Vertice> vertices = LeerVertices(ReadDeviceFile(kTransversales));
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[0].pk, 100.0);
  EXPECT_NEAR(vertices[0].desplazamiento, -3.2, kTolerancia);
  EXPECT_EQ(vertices[1].pk, 100.0);
  EXPECT_NEAR(vertices[1].desplazamiento, 3.0, kTolerancia);
  EXPECT_EQ(vertices[2].codigo, "C");
  EXPECT_EQ(vertices[3].codigo, "D");
}

TEST_F(VistaPerfilTransversal, AnUnreadablePointsFileIsRefusedRatherThanNumberedFromOne) {
  WriteDeviceFile(pruebas_estacion::kPuntos, "5 1000.000 2000.000 100.000 X\n");
  ASSERT_EQ(chmod(platform::NativePath(pruebas_estacion::kPuntos).c_str(), 0), 0);
  testsupport::SinLecturaDeAdministrador sinLectura;
  ASSERT_TRUE(sinLectura.Activo());
  CDlgVistaPerfilTransversal pantalla;
  std::string caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(Iniciar(pantalla), 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, Msg(1, 7, 4));
  chmod(platform::NativePath(pruebas_estacion::kPuntos).c_str(), 0644);
  // A points file not written yet holds no point: numbering starts at 1.
  std::remove(platform::NativePath(pruebas_estacion::kPuntos).c_str());
  CDlgVistaPerfilTransversal nueva;
  EXPECT_EQ(Iniciar(nueva), 1);
  EXPECT_EQ(nueva.SiguienteNumero(), 1);
  EXPECT_EQ(nueva.SeccionCerrada(), 0);
}

TEST_F(VistaPerfilTransversal, TheCodeAskedForEachPointIsRefusedWithACommaAndCancelWritesTheSection) {
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla, 0.5, 1), 1);
  std::string etiqueta, previo, aviso, puntosTrasAviso;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    Apuntar(1004.0, 2100.0, 98.0);
    Pulsar(u, pantalla, kMedir);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR, 10000);
    etiqueta = u.Text(IDC_ETIQUETA_VALOR);
    Escribir(u, IDC_VALOR, "BORDE");
    AceptarVentana(u);
    EsperarNumero(u, pantalla, 2);
    // The last code is offered again; a comma would split the point's code.
    Apuntar(1014.0, 2100.0, 98.0);
    Pulsar(u, pantalla, kMedir);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR, 10000);
    previo = u.Text(IDC_VALOR);
    Escribir(u, IDC_VALOR, "A,B");
    AceptarVentana(u);
    aviso = u.AnswerBox(IDOK, 10000);
    u.Settle();
    puntosTrasAviso = ReadDeviceFile(pruebas_estacion::kPuntos);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(etiqueta, Msg(1, 8, 95));
  EXPECT_EQ(previo, "BORDE");
  EXPECT_EQ(aviso, Msg(1, 8, 96));
  EXPECT_EQ(LeerPuntosTexto(puntosTrasAviso).size(), 1u);
  const std::vector<PuntoFichero> puntos = LeerPuntosTexto(ReadDeviceFile(pruebas_estacion::kPuntos));
  ASSERT_EQ(puntos.size(), 1u);
  EXPECT_EQ(puntos[0].codigo, "TRANSV I,obra,PK 100,BORDE");
  // Cancel wrote the section with the user's code on its vertex.
  const std::vector<Vertice> vertices = LeerVertices(ReadDeviceFile(kTransversales));
  ASSERT_EQ(vertices.size(), 1u);
  EXPECT_EQ(vertices[0].codigo, "BORDE");
  EXPECT_NEAR(vertices[0].desplazamiento, -6.0, kTolerancia);
}

TEST_F(VistaPerfilTransversal, EveryVertexDeletedInTheTableRemovesThatSectionOnly) {
  const std::filesystem::path celdex = std::filesystem::path(ProgramFolder()) / "Celdex.so";
  std::filesystem::remove(celdex);
  std::filesystem::create_symlink(
      std::string(testsupport::TestModulesDir()) + "/CeldexGrabadora.so", celdex);
  g_UsuarioRejilla = UsuarioRejilla{};
  WriteDeviceFile(kTransversales,
                  " 100.000   -5.000   98.000 A\n 100.000    5.000   98.000 B\n"
                  " 110.000   -4.000   98.500 C\n 110.000    4.000   98.500 D\n");
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  int vertices = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = Esperar(u);
    u.TapAt(39 + 18, 10);
    u.ChooseMenuEntry(std::string() + Msg(0, 1, 20));
    u.WaitFor([&] { return g_UsuarioRejilla.tablasSeccion == 1; }, "the section table", 10000);
    u.WaitFor([&] { return g_UsuarioRejilla.tablasPuntos == 1; }, "the points table", 10000);
    u.Eventually([] { return false; }, 300);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the survey drawn again", 10000);
    u.Settle();
    u.OnUi([&] { vertices = pantalla.VerticesSeccion().ObtenerNumElementos(); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(g_UsuarioRejilla.filasBorradas, 2);
  // The number of vertices changed: the points table was offered too.
  EXPECT_EQ(g_UsuarioRejilla.tablasPuntos, 1);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(ReadDeviceFile(kTransversales),
            " 110.000   -4.000   98.500 C\n 110.000    4.000   98.500 D\n");
}

// On the arc the section line stands square to the tangent: points placed off the alignment
// point along the normal and the tangent (tests/fixtures/coleccion/
// perfil_transversal_curva_ref.py) come back with their offsets along the normal.
TEST_F(VistaPerfilTransversal, OnACurveTheOffsetIsMeasuredAlongTheSectionLine) {
  std::ifstream ref(std::string(testsupport::FixturesDir()) +
                    "/coleccion/perfil_transversal_curva_ref.txt");
  ASSERT_TRUE(ref.good());
  std::string linea;
  std::getline(ref, linea);  // the comment
  std::getline(ref, linea);
  WriteDeviceFile(kEje, "0.000 1010.000 2000.000 0.0000 0.000 0.000\n"
                        "100.000 1010.000 2100.000 0.0000 0.000 200.000\n" +
                            linea + " 0.000 0.000\n");
  double pk = 0.0;
  ref >> pk;
  struct Esperado {
    double o, d, x, y;
  };
  std::vector<Esperado> esperados;
  Esperado e{};
  while (ref >> e.o >> e.d >> e.x >> e.y) esperados.push_back(e);
  ASSERT_EQ(esperados.size(), 3u);
  secciones_.Vaciar();
  secciones_.Anadir(RegPkSeccion{pk, -20.0, 20.0});
  CDlgVistaPerfilTransversal pantalla;
  ASSERT_EQ(Iniciar(pantalla), 1);
  std::vector<double> obtenidos;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    Esperar(u);
    for (size_t i = 0; i < esperados.size(); ++i) {
      Apuntar(esperados[i].x, esperados[i].y, 100.0);
      Pulsar(u, pantalla, kMedir);
      EsperarNumero(u, pantalla, static_cast<int>(i) + 2);
    }
    u.OnUi([&] {
      for (int i = 0; i < pantalla.VerticesSeccion().ObtenerNumElementos(); ++i) {
        obtenidos.push_back(pantalla.VerticesSeccion().ConsultarElementoExistente(i)->desplazamiento);
      }
    });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The vertices sorted by offset, as the fixture lists them.
  ASSERT_EQ(obtenidos.size(), esperados.size());
  for (size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_NEAR(obtenidos[i], esperados[i].o, kTolerancia) << i;
  }
}

}  // namespace
