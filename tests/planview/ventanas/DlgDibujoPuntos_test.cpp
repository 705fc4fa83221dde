// "Dibujo de Puntos" driven with the stylus, offscreen: the project's points with their
// labels and code lines, every tool button, window and pan drags, a point picked for its
// information or for stake-out (yes and no), the drawing options cancelled and confirmed,
// a missing points file, an empty code database and an empty point list; pictures of both
// modes.
#include "planview/ventanas/DlgDibujoPuntos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "instrument/DlgBase.h"
#include "planview/plano/EscalaPlano.h"
#include "planview/ventanas/DlgCoordenadasPunto.h"
#include "planview/ventanas/DlgOpcionesDibujo.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/DibujoPuntos.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Two of the names read as 7 and two as 12, one point is hidden ("NO"): every vertex of a
// code line must still be its own point's.
const char* const kPuntos =
    "1 100.000 200.000 10.000 MURO I\n"
    "2 140.000 200.000 11.000 MURO\n"
    "7 140.000 240.000 12.000 MURO F,BORDE\n"
    "7A 180.000 240.000 13.000 BORDE\n"
    "12A 180.000 200.000 14.000 BORDE\tNO\n"
    "12 120.000 220.000 15.000 ARQUETA\n";
// Rows of the code database, tab-separated. ARQUETA is the one P row and the others are L, yet the
// plain mode test still expects a line with one vertex for it: a P code yields lines too.
const char* const kCodigos =
    "ARQUETA\t  2\tP\tSERVICIOS\t  5\tARQUETA\t0.000\n"
    "BORDE\t  3\tL\tVIALES\t  1\tLINEA\t0.000\n"
    "MURO\t  4\tL\tEDIFICACION\t  6\tLINEA\t0.000\n";

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kFicheroPuntos = "\\obra\\puntos.pun";
// SetUp does not create this file. A stake-out test that needs results writes them first, and the
// test of the unreadable file depends on its absence.
constexpr const char* kResultados = "\\obra\\obra.res";

// What the elements of a plan are, by kind, copied out of it.
struct Simbolo {
  // Inventariar fills this struct by position, so the order of these ints must stay that of its
  // braces; swapping two of them would still compile and mix up the values.
  int forma, tamano, grosor, etiqueta, numero;
  double x, y;
};
using Vertices = std::vector<std::pair<double, double>>;
struct Inventario {
  std::vector<Simbolo> simbolos;
  // Runs parallel to grosoresLineas: entry i of both describes the same polyline, and a polyline
  // with no vertices still takes an entry in each.
  std::vector<Vertices> lineas;
  std::vector<int> grosoresLineas;
  int rectangulos = 0;
  int segmentos = 0;
};

// Copies plain values out of the plan, so that a test can check them after the dialog has rebuilt
// its elements or closed. It reads the live element list and so must run on the UI thread, which
// Elementos takes care of. Elements of other kinds are skipped without notice.
Inventario Inventariar(const CVistaPlano& plano) {
  Inventario inv;
  for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
    CElementoDibujo* e = *plano.elementos.ConsultarElementoExistente(i);
    if (e->tipo == ELEMENTO_SIMBOLO) {
      const auto* s = static_cast<const CSimboloDibujo*>(e);
      inv.simbolos.push_back({s->forma, s->tamano, s->grosorPluma, s->etiqueta, s->opciones.numero,
                              s->posicion.X, s->posicion.Y});
    } else if (e->tipo == ELEMENTO_POLILINEA) {
      const auto* l = dynamic_cast<const CPolilinea*>(e);
      Vertices v;
      for (int k = 0; k < l->ObtenerNumElementos(); ++k)
        v.push_back({l->ConsultarElementoExistente(k)->X, l->ConsultarElementoExistente(k)->Y});
      inv.lineas.push_back(v);
      inv.grosoresLineas.push_back(l->grosor);
    } else if (e->tipo == ELEMENTO_RECTANGULO) {
      ++inv.rectangulos;
    } else if (e->tipo == ELEMENTO_LINEA) {
      ++inv.segmentos;
    }
  }
  return inv;
}

// The sizes of the marks of one shape at (x, y).
std::vector<int> Marcas(const Inventario& inv, int forma, double x, double y) {
  // Compares coordinates exactly, which works because the expected values are the same literals
  // the points were given. Marks lying on top of each other each add an entry, so two crosses of
  // size 4 on one point give {4, 4}.
  std::vector<int> tamanos;
  for (const Simbolo& s : inv.simbolos) {
    if (s.forma == forma && s.x == x && s.y == y) tamanos.push_back(s.tamano);
  }
  return tamanos;
}

class DlgDibujoPuntosTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The dialogs take their folders, paths and options from globals, so these must be set before
    // a test constructs or opens one.
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaMslIdioma, "\\codigos\\");
    WriteDeviceFile("\\codigos\\lrm.bdc", kCodigos);
    WriteDeviceFile(kFicheroPuntos, kPuntos);
    std::strcpy(g_RutaProyecto, kProyecto);
    ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
    // This call names no project, so it has to follow the creation of the project it applies to.
    ASSERT_EQ(AsignarComponenteProyecto(kFicheroPuntos, COMPONENTE_PUNTOS), 1);
    std::strcpy(g_RutaResultados, kResultados);
    // With these values the tests expect point numbers shown, heights off and square marks; the
    // options test starts from that state and changes the last two.
    g_OpcionesDibujo = RegOpcionesDibujo{1, 0, 0, 1, 0, 1};
    g_TamanoPuntoDibujo = 3;
    g_TecladoAlFocoSimple = 0;  // the scripted user types into the size field
    ReiniciarMemoriaEscalas();
  }
  void TearDown() override {
    // The options are process-wide and the options test leaves its confirmed values in them, so
    // they are put back here for whatever test runs next.
    g_OpcionesDibujo = RegOpcionesDibujo{0, 0, 0, 0, 0, 1};
    g_TamanoPuntoDibujo = 1;
    g_TecladoAlFocoSimple = 1;
    ScreenTest::TearDown();
  }

  // The display pixel of a world point of the screen's plan.
  static POINT Pixel(ScriptedUser& u, CDlgDibujoPuntos& p, double x, double y) {
    // MundoAPantalla gives pixels relative to the drawing area, while the pen works in display
    // pixels, so the corner of the area is added: with the area's left edge at 5, a px of 100
    // becomes 105. The result holds for the current view alone and must be asked for again after a
    // zoom or a pan.
    POINT punto{0, 0};
    u.OnUi([&] {
      RECT area{};
      GetWindowRect(GetDlgItem(p.m_hWnd, IDC_AREA_DIBUJO), &area);
      int px = 0, py = 0;
      p.Plano().MundoAPantalla(&px, &py, x, y);
      punto = POINT{area.left + px, area.top + py};
    });
    return punto;
  }
  static void TocarPunto(ScriptedUser& u, CDlgDibujoPuntos& p, double x, double y) {
    const POINT q = Pixel(u, p, x, y);
    u.TapAt(q.x, q.y);
  }
  static Inventario Elementos(ScriptedUser& u, CDlgDibujoPuntos& p) {
    Inventario inv;
    // The lambda fills a local that is returned on the next line, so this relies on OnUi coming
    // back after the work is done. Escala and Pixel rely on the same.
    u.OnUi([&] { inv = Inventariar(p.Plano()); });
    return inv;
  }
  static double Escala(ScriptedUser& u, CDlgDibujoPuntos& p) {
    double e = 0;
    u.OnUi([&] { e = p.Plano().escala; });
    return e;
  }
  static void Pulsar(ScriptedUser& u, int id) { u.Tap(u.Control(id)); }
  // Expected texts are looked up in the message catalogue rather than written out, so these checks
  // follow the catalogue when its wording changes.
  static std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

  // The stake-out results file: one result per name.
  void EscribirResultados(const std::vector<std::string>& nombres) {
    // Must run before EstablecerReplanteo, since the number of results is already expected right
    // after that call. A name given twice makes two lines, and a name that belongs to no point is
    // written like the rest.
    std::string contenido;
    for (const std::string& nombre : nombres) {
      // Zeroed for each name, so the fields not set below do not carry over from the previous
      // line.
      RegResultado r{};
      std::strcpy(r.hora, "10:00:00");
      std::strcpy(r.fecha, "17/12/2024");
      std::snprintf(r.nombre, sizeof r.nombre, "%s", nombre.c_str());
      std::strcpy(r.comentario, "Punto");
      contenido += FormatearLineaResultado(&r);
    }
    WriteDeviceFile(kResultados, contenido);
  }
  // The points of the stake-out caller: 1, 2 and 12 of the file.
  static std::vector<RegPunto> PuntosReplanteo() {
    // The elements start zeroed, so height and code stay empty. The coordinates repeat those of
    // the points file.
    std::vector<RegPunto> v(3);
    const struct {
      const char* nombre;
      double x, y;
    } datos[] = {{"1", 100, 200}, {"2", 140, 200}, {"12", 120, 220}};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(v[i].nombre, datos[i].nombre);
      v[i].x = datos[i].x;
      v[i].y = datos[i].y;
    }
    return v;
  }
  static RegPunto Diseno() {
    // Lies at (130, 210), where none of the test points is, so a mark found there can belong to
    // the design point alone.
    RegPunto p{};
    p.x = 130;
    p.y = 210;
    return p;
  }
};

TEST_F(DlgDibujoPuntosTest, TheTemplatesHaveTheControlsTheScreensBind) {
  // Looks at the templates without opening a dialog, so a control lost from a resource is reported
  // by its template instead of as a script that cannot find something to tap.
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_PUNTOS,
      {IDC_AREA_DIBUJO, IDC_AMPLIAR, IDC_REDUCIR, IDC_VENTANA, IDC_ENCUADRAR, IDC_VISTA_ANTERIOR,
       IDC_DESPLAZAR, IDC_ELEGIR_PUNTO, IDC_OPCIONES, IDOK, IDCANCEL}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_OPCIONES_DIBUJO, {IDC_VISIONAR, IDC_NUMERO, IDC_COTA, IDC_CODIGOS, IDC_LINEAS_ROTURA,
                            IDC_TIPO_PUNTO, IDC_CUADRADO, IDC_ASPA, IDC_IMAGEN_CUADRADO,
                            IDC_IMAGEN_ASPA, IDC_ETIQUETA_TAMANO, IDC_TAMANO, IDOK, IDCANCEL}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COORDENADAS_PUNTO, {IDC_ETIQUETA_NUMERO, IDC_ETIQUETA_COORD_X, IDC_ETIQUETA_COORD_Y,
                              IDC_ETIQUETA_COORD_Z, IDC_ETIQUETA_CODIGO, IDC_VALOR_NOMBRE,
                              IDC_VALOR_X, IDC_VALOR_Y, IDC_VALOR_Z, IDC_VALOR_CODIGO}));
}

TEST_F(DlgDibujoPuntosTest, PlainModeDrawsTheProjectsPointsAndShowsAPickedOne) {
  CDlgDibujoPuntos pantalla;
  ScriptedUser user;
  Inventario inv;
  int lineasCodigo = 0;
  std::string titulo, nombre, x, codigo, etiquetaCodigo;
  // Starts with the value the test does not expect, so that a script which stops early cannot pass
  // the check by default.
  bool ajustaTrasInformacion = true;
  // The script plays the user while DoModal, further down, blocks the test. It writes its findings
  // into locals captured by reference, which is why the checks come after Finish has returned.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    inv = Elementos(u, pantalla);
    u.OnUi([&] { lineasCodigo = pantalla.NumLineasCodigo(); });
    u.SavePng("dibujo_puntos_plano.png");
    // The hidden point is not drawn, but it is picked.
    Pulsar(u, IDC_ELEGIR_PUNTO);
    TocarPunto(u, pantalla, 180, 200);
    u.WaitForTemplate(IDD_COORDENADAS_PUNTO);
    u.OnUi([&] {
      // The window may have no permanent object, or one of another class. The title then stays
      // empty and the comparison below fails, instead of the script crashing.
      auto* informacion = dynamic_cast<CDlgBase*>(CWnd::FromHandlePermanent(u.ActiveWindow()));
      if (informacion) titulo = informacion->Titulo();
    });
    nombre = u.Text(IDC_VALOR_NOMBRE);
    x = u.Text(IDC_VALOR_X);
    codigo = u.Text(IDC_VALOR_CODIGO);
    etiquetaCodigo = u.Text(IDC_ETIQUETA_CODIGO);
    u.TapAt(18, 10);  // its only title button, Cancel
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    u.OnUi([&] { ajustaTrasInformacion = pantalla.Ajustar(); });
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(pantalla.Elegido());

  // Five points drawn as filled squares of the options' size with their labels.
  ASSERT_EQ(inv.simbolos.size(), 5u);
  for (const Simbolo& s : inv.simbolos) {
    EXPECT_EQ(s.forma, SIMBOLO_CUADRADO);
    EXPECT_EQ(s.tamano, 3);
    EXPECT_EQ(s.etiqueta, 1);
    EXPECT_EQ(s.numero, 1);
  }
  EXPECT_TRUE(Marcas(inv, SIMBOLO_CUADRADO, 180, 200).empty());  // hidden
  // The code lines: MURO gives the empty line before its start, 1-2-7 and the empty one
  // after its finish; BORDE 7-7A-12A, each vertex its own point; ARQUETA the single 12. In
  // the order of the code database, sorted: ARQUETA, BORDE, MURO.
  EXPECT_EQ(lineasCodigo, 5);
  EXPECT_EQ(inv.lineas, (std::vector<Vertices>{
                            Vertices{{120, 220}}, Vertices{{140, 240}, {180, 240}, {180, 200}},
                            Vertices{}, Vertices{{100, 200}, {140, 200}, {140, 240}}, Vertices{}}));
  // Parentheses, not braces: five elements of value 1, one for each line, the two empty ones
  // included.
  EXPECT_EQ(inv.grosoresLineas, std::vector<int>(5, 1));

  EXPECT_EQ(titulo, "Información del Punto");
  // The whole name is expected, not the number 12 it begins with, which point 12 of the same file
  // also reads as.
  EXPECT_EQ(nombre, "12A");
  EXPECT_EQ(x, "180.000");
  // The row ends in "BORDE", a tab and "NO"; the mark that hides the point is not part of the code
  // shown.
  EXPECT_EQ(codigo, "BORDE");
  EXPECT_EQ(etiquetaCodigo, M(0, 1, 71));
  EXPECT_FALSE(ajustaTrasInformacion);
}

TEST_F(DlgDibujoPuntosTest, StakeOutModeMarksTheDesignAndStakedPointsAndOffersAPick) {
  // "12" names point 12 only (not 1 and 2 inside it); 2 was staked out twice.
  EscribirResultados({"12", "2", "2", "ninguno"});
  const std::vector<RegPunto> puntos = PuntosReplanteo();
  // Both answers run against the same results and points but with a new dialog, so nothing of the
  // first round reaches the second.
  for (int respuesta : {IDNO, IDYES}) {
    SCOPED_TRACE(respuesta == IDYES ? "yes" : "no");
    CDlgDibujoPuntos pantalla;
    pantalla.EstablecerReplanteo(puntos.data(), 3, Diseno());
    // Counts the lines of the file, not the marks drawn: "ninguno" matches no point and is still
    // one of the four.
    EXPECT_EQ(pantalla.NumResultados(), 4);
    ScriptedUser user;
    Inventario inv;
    std::string pregunta;
    bool abiertaTrasNo = false;
    user.Start([&](ScriptedUser& u) {
      // Kept so that, after a No, the active window can be compared with it: the same dialog must
      // still be open, not another one.
      HWND ventana = u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
      u.Settle();
      inv = Elementos(u, pantalla);
      if (respuesta == IDNO) u.SavePng("dibujo_puntos_replanteo.png");
      Pulsar(u, IDC_ELEGIR_PUNTO);
      // This tap is about 1.4 units from point 2, 15.6 from the design point and 29.7 from point
      // 12, so the pick has to find the nearest point without an exact hit.
      TocarPunto(u, pantalla, 141, 199);  // beside point 2
      pregunta = u.AnswerBox(respuesta);
      // After a Yes the dialog closes by itself with IDOK and the script must touch nothing more.
      // After a No it stays open, and DoModal would not return without this Cancel.
      if (respuesta == IDNO) {
        u.Settle();
        abiertaTrasNo = u.ActiveWindow() == ventana;
        Pulsar(u, IDCANCEL);
      }
    });
    EXPECT_EQ(pantalla.DoModal(), respuesta == IDYES ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pregunta, "¿Replantear el punto: 2?");
    EXPECT_EQ(pantalla.Elegido(), respuesta == IDYES);
    if (respuesta == IDYES) {
      EXPECT_STREQ(pantalla.PuntoElegido().nombre, "2");
    } else {
      EXPECT_TRUE(abiertaTrasNo);
    }
    EXPECT_EQ(Marcas(inv, SIMBOLO_ASPA, 130, 210), std::vector<int>{4});  // the design point
    EXPECT_EQ(Marcas(inv, SIMBOLO_CRUZ, 120, 220), std::vector<int>{4});
    EXPECT_EQ(Marcas(inv, SIMBOLO_CRUZ, 140, 200), (std::vector<int>{4, 4}));
    EXPECT_TRUE(Marcas(inv, SIMBOLO_CRUZ, 100, 200).empty());
    // The caller's points are drawn (squares) and stay the caller's.
    EXPECT_EQ(Marcas(inv, SIMBOLO_CUADRADO, 100, 200), std::vector<int>{3});
    EXPECT_STREQ(puntos[0].nombre, "1");
  }
}

TEST_F(DlgDibujoPuntosTest, AResultsFileThatCannotBeReadIsToldAndMarksNothing) {
  const std::vector<RegPunto> puntos = PuntosReplanteo();
  CDlgDibujoPuntos pantalla;
  ScriptedUser user;
  std::string aviso;
  Inventario inv;
  // The script has to be running before EstablecerReplanteo is called: it expects the message box
  // ahead of the drawing dialog, and a box with nobody to answer it would block the test.
  user.Start([&](ScriptedUser& u) {
    aviso = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    inv = Elementos(u, pantalla);
    Pulsar(u, IDOK);
  });
  pantalla.EstablecerReplanteo(puntos.data(), 3, Diseno());  // no results file yet
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, M(0, 8, 83));
  EXPECT_EQ(pantalla.NumResultados(), 0);
  // The design point comes from the caller, not from the results file, so it is marked even when
  // that file cannot be read.
  EXPECT_EQ(Marcas(inv, SIMBOLO_ASPA, 130, 210), std::vector<int>{4});
  int cruces = 0;
  // Counts crosses over the whole plan, because looking at chosen coordinates would miss one drawn
  // somewhere unexpected.
  for (const Simbolo& s : inv.simbolos) cruces += s.forma == SIMBOLO_CRUZ ? 1 : 0;
  EXPECT_EQ(cruces, 0);
}

TEST_F(DlgDibujoPuntosTest, EveryToolButtonAndDragChangesTheViewAsItsModeSays) {
  EscribirResultados({"2"});
  const std::vector<RegPunto> puntos = PuntosReplanteo();
  CDlgDibujoPuntos pantalla;
  pantalla.EstablecerReplanteo(puntos.data(), 3, Diseno());
  ScriptedUser user;
  double ajustada = 0, ampliada = 0, dosToques = 0, unToque = 0, reducida = 0, anterior = 0,
         encuadrada = 0, ventana = 0;
  RegPunto3D centroAntes{}, centroTrasDesplazar{}, centroVentana{}, a{}, b{};
  int rectangulosArrastrando = 0, rectangulosTrasMover = 0, segmentosArrastrando = 0;
  std::vector<int> marcasTrasVentana, marcasTrasEncuadrar;
  bool ajustarTrasVentana = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    // In multiples of this fitted scale the steps below give: enlarge 2, first tap 2, second tap
    // 4, reduce 2, previous view 4, fit 1. Each step starts from the view the one before it left,
    // so they cannot be reordered without changing the expected values.
    ajustada = Escala(u, pantalla);
    Pulsar(u, IDC_AMPLIAR);  // at once
    ampliada = Escala(u, pantalla);
    TocarPunto(u, pantalla, 120, 210);
    unToque = Escala(u, pantalla);
    TocarPunto(u, pantalla, 120, 210);  // the second tap repeats it
    dosToques = Escala(u, pantalla);
    Pulsar(u, IDC_REDUCIR);
    reducida = Escala(u, pantalla);
    // Goes back one step, to the view before the reduction (4 times the fitted scale), not to the
    // fitted one.
    Pulsar(u, IDC_VISTA_ANTERIOR);
    anterior = Escala(u, pantalla);
    Pulsar(u, IDC_ENCUADRAR);
    encuadrada = Escala(u, pantalla);
    // A window dragged from (110, 215) to (130, 205): the rubber band follows the pen.
    Pulsar(u, IDC_VENTANA);
    const POINT p1 = Pixel(u, pantalla, 110, 215);
    const POINT p2 = Pixel(u, pantalla, 130, 205);
    // Pixels are whole numbers, so the pen does not land exactly on (110, 215) and (130, 205). The
    // world points it really touches are computed here, and their midpoint is the expected centre.
    // This must happen before the pen is lifted, since the zoom then changes the conversion.
    u.OnUi([&] {
      RECT area{};
      GetWindowRect(GetDlgItem(pantalla.m_hWnd, IDC_AREA_DIBUJO), &area);
      pantalla.Plano().PantallaAMundo(p1.x - area.left, p1.y - area.top, &a);
      pantalla.Plano().PantallaAMundo(p2.x - area.left, p2.y - area.top, &b);
    });
    u.PenDown(p1.x, p1.y);
    u.PenMove((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    rectangulosArrastrando = Elementos(u, pantalla).rectangulos;
    u.PenMove(p2.x, p2.y);
    rectangulosTrasMover = Elementos(u, pantalla).rectangulos;
    u.PenUp(p2.x, p2.y);
    ventana = Escala(u, pantalla);
    // Both coordinates are read in a single visit to the UI thread, so they belong to the same
    // view.
    u.OnUi([&] {
      centroVentana = RegPunto3D{pantalla.Plano().centroX, pantalla.Plano().centroY, 0};
    });
    marcasTrasVentana = Marcas(Elementos(u, pantalla), SIMBOLO_CRUZ, 140, 200);
    u.OnUi([&] { ajustarTrasVentana = pantalla.Ajustar(); });
    // A pan dragged by 20 pixels to the left moves the centre 20 pixels' worth east.
    Pulsar(u, IDC_DESPLAZAR);
    u.OnUi([&] {
      centroAntes = RegPunto3D{pantalla.Plano().centroX, pantalla.Plano().centroY, 0};
    });
    // Asked for after the zoom: a pixel computed earlier would belong to the old view.
    const POINT q = Pixel(u, pantalla, 130, 210);
    u.PenDown(q.x, q.y);
    u.PenMove(q.x - 20, q.y);
    segmentosArrastrando = Elementos(u, pantalla).segmentos;
    u.PenUp(q.x - 20, q.y);
    u.OnUi([&] {
      centroTrasDesplazar = RegPunto3D{pantalla.Plano().centroX, pantalla.Plano().centroY, 0};
    });
    Pulsar(u, IDC_ENCUADRAR);
    marcasTrasEncuadrar = Marcas(Elementos(u, pantalla), SIMBOLO_CRUZ, 140, 200);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(ampliada, 2 * ajustada);
  EXPECT_DOUBLE_EQ(unToque, ampliada);  // a first tap only takes the point
  EXPECT_DOUBLE_EQ(dosToques, 4 * ajustada);
  EXPECT_DOUBLE_EQ(reducida, 2 * ajustada);
  EXPECT_DOUBLE_EQ(anterior, 4 * ajustada);
  EXPECT_DOUBLE_EQ(encuadrada, ajustada);
  EXPECT_EQ(rectangulosArrastrando, 1);  // the first band
  EXPECT_EQ(rectangulosTrasMover, 2);    // the last one painted over, the new one
  // The points span 40 by 20 units and the window 20 by 10, half in both directions, so the scale
  // should come near twice the fitted one. The factor 1.5 leaves room for margins and for the
  // proportions of the drawing area.
  EXPECT_GT(ventana, 1.5 * ajustada);
  EXPECT_EQ(marcasTrasVentana, std::vector<int>{8});  // rebuilt before the zoom
  EXPECT_TRUE(ajustarTrasVentana);
  EXPECT_EQ(segmentosArrastrando, 1);
  // The scale is in pixels per world unit. At 10, for example, 20 pixels are 2 units and the
  // tolerance of one pixel is 0.1.
  EXPECT_NEAR(centroTrasDesplazar.X - centroAntes.X, 20.0 / ventana, 1.0 / ventana);
  EXPECT_NEAR(centroTrasDesplazar.Y, centroAntes.Y, 1.0 / ventana);
  EXPECT_EQ(marcasTrasEncuadrar, std::vector<int>{4});
  // The window is the one between the world points of the press and the release.
  EXPECT_NEAR(centroVentana.X, (a.X + b.X) / 2, 1.0 / ventana);
  EXPECT_NEAR(centroVentana.Y, (a.Y + b.Y) / 2, 1.0 / ventana);
}

TEST_F(DlgDibujoPuntosTest, TheOptionsTakeEffectConfirmedOrCancelled) {
  CDlgDibujoPuntos pantalla;
  ScriptedUser user;
  std::string tamanoMostrado, titulo, etiquetaLineas;
  // No check state is -1, so the comparison with BST_CHECKED shows that the script did read the
  // box.
  int numeroMarcado = -1;
  RegOpcionesDibujo trasCancelar{}, trasAceptar{};
  bool ajustarTrasCancelar = true;
  Inventario inv;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    Pulsar(u, IDC_OPCIONES);
    HWND opciones = u.WaitForTemplate(IDD_OPCIONES_DIBUJO);
    tamanoMostrado = u.Text(IDC_TAMANO);
    numeroMarcado = static_cast<int>(u.Check(IDC_NUMERO));
    etiquetaLineas = u.Text(IDC_LINEAS_ROTURA);
    titulo = u.Text(opciones);
    // A height box ticked and the cross picked, then cancelled.
    Pulsar(u, IDC_COTA);
    Pulsar(u, IDC_ASPA);
    Pulsar(u, IDCANCEL);
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    u.OnUi([&] {
      // Read once the options dialog is gone and before it is opened again, because the second
      // round overwrites the same values.
      trasCancelar = pantalla.Opciones();
      ajustarTrasCancelar = pantalla.Ajustar();
    });
    // Confirmed: the height box and a size typed that the list does not offer.
    Pulsar(u, IDC_OPCIONES);
    u.WaitForTemplate(IDD_OPCIONES_DIBUJO);
    // One tap both ticks the box and tests the cancel: had the earlier tick been kept, this tap
    // would clear it and cota would end as 0.
    Pulsar(u, IDC_COTA);
    // Sets the text directly instead of typing it, and the dialog must read what the field holds
    // when OK is tapped.
    SetDlgItemText(u.ActiveWindow(), IDC_TAMANO, "12");
    Pulsar(u, IDOK);
    u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    u.OnUi([&] { trasAceptar = pantalla.Opciones(); });
    inv = Elementos(u, pantalla);
    // Closes the drawing with Cancel on purpose: the options confirmed before it must still reach
    // the globals checked below.
    Pulsar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tamanoMostrado, "3");
  EXPECT_EQ(numeroMarcado, BST_CHECKED);
  EXPECT_EQ(etiquetaLineas, M(0, 2, 2));
  EXPECT_EQ(titulo, M(0, 2, 1));
  EXPECT_EQ(trasCancelar.cota, 0);       // the tick was cancelled
  EXPECT_EQ(trasCancelar.tipoPunto, 1);  // the point type was taken when clicked
  EXPECT_FALSE(ajustarTrasCancelar);
  EXPECT_EQ(trasAceptar.cota, 1);
  EXPECT_EQ(trasAceptar.tamano, 12);
  EXPECT_EQ(trasAceptar.numero, 1);
  EXPECT_EQ(g_OpcionesDibujo.cota, 1);
  EXPECT_EQ(g_OpcionesDibujo.tipoPunto, 1);
  EXPECT_EQ(g_TamanoPuntoDibujo, 12);
  ASSERT_EQ(inv.simbolos.size(), 5u);
  // The cross was not picked again in the second round, so its use here shows that the type taken
  // in the cancelled round lasted.
  EXPECT_EQ(inv.simbolos[0].forma, SIMBOLO_ASPA);
  EXPECT_EQ(inv.simbolos[0].tamano, 12);
}

TEST_F(DlgDibujoPuntosTest, TheOptionsDialogShowsSizeOneForZeroAndReadsAnyText) {
  // A size of 0 is shown as "1", yet text without digits is read back as 0, so what is shown and
  // what is returned are checked separately.
  struct Caso {
    int tamano;
    const char* mostrado;
    const char* escrito;
    int leido;
  } casos[] = {{0, "1", "abc", 0}, {4, "4", "7", 7}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito);
    CDlgOpcionesDibujo dialogo;
    // Called before DoModal, as the controls are filled from these values when the dialog opens.
    // The size alone differs between the cases; the rest leave the height box ticked.
    dialogo.FijarValores(0, 1, 0, 1, 0, c.tamano);
    dialogo.FijarModoBases(1);
    ScriptedUser user;
    std::string mostrado;
    bool lineasActivas = true;
    UINT cota = 0;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_OPCIONES_DIBUJO);
      mostrado = u.Text(IDC_TAMANO);
      cota = u.Check(IDC_COTA);
      u.OnUi([&] {
        lineasActivas = IsWindowEnabled(GetDlgItem(ventana, IDC_LINEAS_ROTURA)) != FALSE;
      });
      SetDlgItemText(ventana, IDC_TAMANO, c.escrito);
      Pulsar(u, IDOK);
    });
    EXPECT_EQ(dialogo.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(mostrado, c.mostrado);
    EXPECT_EQ(cota, static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(lineasActivas);  // a drawing of bases has no code lines
    EXPECT_EQ(dialogo.Valores().tamano, c.leido);
  }
}

TEST_F(DlgDibujoPuntosTest, AMissingPointsFileOpensAnEmptyMapWithItsButtons) {
  // Replaces the points file that SetUp assigned with a path where nothing was written; the
  // project itself remains valid.
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\no_existe.pun", COMPONENTE_PUNTOS), 1);
  CDlgDibujoPuntos pantalla;
  ScriptedUser user;
  std::string imagen;
  RECT boton{};
  bool sinCuadro = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    // Taken while the dialog is open, because the control no longer exists when the picture is
    // examined after DoModal.
    GetWindowRect(u.Control(IDC_ELEGIR_PUNTO), &boton);
    imagen = u.SavePng("dibujo_puntos_sin_fichero.png");
    // No point to pick: a tap opens nothing.
    Pulsar(u, IDC_ELEGIR_PUNTO);
    RECT area{};
    GetWindowRect(u.Control(IDC_AREA_DIBUJO), &area);
    u.TapAt((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    u.Settle();
    sinCuadro = u.ActiveWindow() == ventana;
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pantalla.NumPuntos(), 0);
  // Zero although SetUp wrote three codes: without points the code database is not expected to be
  // loaded.
  EXPECT_EQ(pantalla.NumCodigos(), 0);
  EXPECT_TRUE(sinCuadro);
  // The pick button shows its picture's frame.
  EXPECT_EQ(testsupport::PixelInPicture(imagen, boton.left, boton.top + 12), RGB(64, 64, 64));
}

TEST_F(DlgDibujoPuntosTest, AnEmptyCodeDatabaseIsToldOncePerOpening) {
  WriteDeviceFile("\\codigos\\lrm.bdc", "");
  CDlgDibujoPuntos pantalla;
  ScriptedUser user;
  std::string aviso;
  bool sinSegundo = false;
  // Zero is the expected answer, so the variable starts at -1 to tell a real reading from none.
  int lineas = -1;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    // This box comes up over the drawing, so the script waits for the dialog first; the warning
    // about the results file comes in the opposite order.
    aviso = u.AnswerBox(IDOK);
    Pulsar(u, IDC_ENCUADRAR);  // a repaint rebuilds the elements
    Pulsar(u, IDC_AMPLIAR);
    u.Settle();
    sinSegundo = u.ActiveWindow() == ventana;
    u.OnUi([&] { lineas = pantalla.NumLineasCodigo(); });
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, M(0, 3, 28));
  EXPECT_TRUE(sinSegundo);
  EXPECT_EQ(lineas, 0);
}

TEST_F(DlgDibujoPuntosTest, AnEmptyPointListDrawsNoLinesAndPicksNothing) {
  EscribirResultados({"2"});
  CDlgDibujoPuntos pantalla;
  pantalla.EstablecerReplanteo(nullptr, 0, Diseno());
  ScriptedUser user;
  bool sinCuadro = false;
  Inventario inv;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DIBUJO_PUNTOS);
    u.Settle();
    inv = Elementos(u, pantalla);
    Pulsar(u, IDC_ELEGIR_PUNTO);
    // Taps right on the design point, which is drawn but does not belong to the list of points
    // that can be picked.
    TocarPunto(u, pantalla, 130, 210);
    u.Settle();
    sinCuadro = u.ActiveWindow() == ventana;
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(sinCuadro);
  EXPECT_FALSE(pantalla.Elegido());
  EXPECT_EQ(pantalla.NumLineasCodigo(), 0);
  EXPECT_TRUE(inv.lineas.empty());
  ASSERT_EQ(inv.simbolos.size(), 1u);  // the design point alone
  EXPECT_EQ(inv.simbolos[0].forma, SIMBOLO_ASPA);
}

TEST_F(DlgDibujoPuntosTest, TheInformationShowsAPointOrABaseAndNothingWithoutAName) {
  // Has a coordinate and a code but no name, and all five fields are still expected empty: the
  // name decides whether anything is shown.
  RegPunto sinNombre{};
  sinNombre.x = 5;
  std::strcpy(sinNombre.codigo, "MURO");
  RegBase base{};
  std::strcpy(base.nombre, "B-3");
  std::strcpy(base.descripcion, "clavo en acera");
  base.x = 1234.5;
  base.y = 2000.25;
  base.z = -3.0;
  struct Caso {
    const char* nombre;
    bool esBase;
    const char* titulo;
    // Compared as a whole vector, so this order must match the list of control identifiers in the
    // script. For a base the last field holds its description.
    std::vector<std::string> textos;  // name, X, Y, Z, code
  } casos[] = {
      {"point without a name", false, "Información del Punto", {"", "", "", "", ""}},
      {"base",
       true,
       "Información de la Base",
       {"B-3", "1234.500", "2000.250", "-3.000", "clavo en acera"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CDlgCoordenadasPunto dialogo;
    if (c.esBase) {
      dialogo.FijarBase(base);
    } else {
      dialogo.FijarPunto(sinNombre);
    }
    ScriptedUser user;
    std::vector<std::string> textos;
    std::string etiquetaX;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_COORDENADAS_PUNTO);
      for (int id : {IDC_VALOR_NOMBRE, IDC_VALOR_X, IDC_VALOR_Y, IDC_VALOR_Z, IDC_VALOR_CODIGO})
        textos.push_back(u.Text(id));
      etiquetaX = u.Text(IDC_ETIQUETA_COORD_X);
      u.TapAt(18, 10);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(dialogo.Titulo(), c.titulo);
    EXPECT_EQ(textos, c.textos);
    // The labels do not depend on the data: this one is expected for the point without a name as
    // well.
    EXPECT_EQ(etiquetaX, M(0, 2, 7));
  }
}

}  // namespace
