// The cross-section view driven as a surveyor would, on the road fixture's cross sections
// (consultas.tra, sections 100 to 200) with a second file (dos.tra) and a third: the
// section it opens on, the drawing and its figures, stepping with the bar and the arrow
// keys (and the keys ignored under another tool), the first and last sections' boxes, a
// typed chainage within 1e-4 or without a section, the next file with its wrap and an
// empty file, the picks of the nearest vertex on each side with their ties, the section
// editor (unchanged, cancelled, changed, emptied, a write that fails), the entry the
// road screens open it through, a code on the axis picked in it and staked out, and the
// offset set-up's pick.
#include "roadstakeout/DlgVistaSeccionReplanteo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/PkCodigo.h"
#include "resources/dialogos/PkDesplazamiento.h"
#include "roadstakeout/AlturaSeccion.h"
#include "roadstakeout/DlgPkReplanteo.h"
#include "roadstakeout/DlgReplanteoPk.h"
#include "resources/dialogos/VistaSeccionReplanteo.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/faulty_files.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

constexpr const char* kDos = "\\obra\\dos.tra";
constexpr const char* kTres = "\\obra\\tres.tra";
constexpr const char* kIndiceConsultas = "\\obra\\obra.bin";

// Section 100 without an axis vertex (its middle vertex, C, stands for it), section 120
// with one.
const char* const kFicheroDos =
    " 100.000   -6.000   10.000 A\n"
    " 100.000   -3.000   10.200 B\n"
    " 100.000   -0.500   10.300 C\n"
    " 100.000    2.000   10.250 D\n"
    " 100.000    5.000   10.100 E\n"
    " 120.000   -5.000   11.000 F\n"
    " 120.000    0.000   11.200 EJE\n"
    " 120.000    5.000   11.000 G\n";

// The editor of the tests: what it does to the section, and whether it accepts.
std::function<void(CVectorBloques<RegPuntoTransversal>*)> g_edicion;
int g_acepta = 1;
int g_ediciones = 0;
int EditorPrueba(CVectorBloques<RegPuntoTransversal>* seccion) {
  ++g_ediciones;
  if (g_edicion) g_edicion(seccion);
  return g_acepta;
}

class VistaSeccionTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    g_edicion = nullptr;
    g_acepta = 1;
    g_ediciones = 0;
    FijarEditorSeccionTransversal(&EditorPrueba);
  }
  void TearDown() override {
    FijarEditorSeccionTransversal(nullptr);
    ReplanteoCarreteraTest::TearDown();
  }
  void AnadirFichero(const char* ruta, const char* contenido) {
    WriteDeviceFile(ruta, contenido);
    ASSERT_EQ(AsignarComponenteProyecto(ruta, COMPONENTE_TRANSVERSALES), 1);
  }
  // The view once prepared.
  static CDlgVistaSeccionReplanteo* Vista(ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_SECCION_REPLANTEO);
    auto* vista = dynamic_cast<CDlgVistaSeccionReplanteo*>(CWnd::FromHandlePermanent(ventana));
    if (!vista) {
      u.Fail("not the cross-section view");
      return nullptr;
    }
    u.WaitFor([vista] { return !vista->Ocupado(); }, "the view prepared");
    return vista;
  }
  static double Pk(ScriptedUser& u, CDlgVistaSeccionReplanteo* vista) {
    double pk = 0;
    u.OnUi([&] { pk = vista->PkActual(); });
    return pk;
  }
  static void Menu(ScriptedUser& u, const char* entrada) {
    u.TapAt(39 + 18, 10);
    u.ChooseMenuEntry(entrada);
  }
  // The display pixel of a point of the section plane.
  static POINT Pixel(CDlgVistaSeccionReplanteo* vista, double x, double y) {
    CVistaMapa& v = vista->Vista();
    RegPunto3D pixel{};
    v.MundoAPantalla(pixel, RegPunto3D{x, y, 0.0});
    POINT p{static_cast<LONG>(pixel.X + 0.5), static_cast<LONG>(pixel.Y + 0.5) + v.ObtenerAltoBarra()};
    ClientToScreen(v.GetSafeHwnd(), &p);
    return p;
  }
  // Entities of a layer of the view, -1 without the layer.
  static int Entidades(CDlgVistaSeccionReplanteo* vista, const char* capa) {
    CListaCapasMapa& capas = vista->Vista().ObtenerCapas();
    const int i = capas.BuscarCapa(capa);
    return i < 0 ? -1 : capas.ObtenerCapa(i)->NumeroEntidades();
  }
  // Opens the view at pk, runs the menu's section editing, then `despues` on the view (on
  // the script's thread), then Cancel.
  static void EditarEnVista(
      double pk,
      const std::function<void(ScriptedUser&, CDlgVistaSeccionReplanteo*)>& despues = nullptr) {
    CDlgVistaSeccionReplanteo vista;
    vista.FijarPkPedido(pk);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      CDlgVistaSeccionReplanteo* v = Vista(u);
      if (!v) return;
      Menu(u, ObtenerMensaje(0, 9, 124));
      u.Settle();
      if (despues) despues(u, v);
      Cancel(u);
    });
    EXPECT_EQ(vista.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
  }
  // The select tool of the view's bar, then a tap at (offset, elevation) of the section.
  static void TocarConSeleccion(ScriptedUser& u, CDlgVistaSeccionReplanteo* v, double x,
                                double z) {
    POINT toque{};
    u.OnUi([&] {
      v->Vista().PulsarBotonBarra(BMP_SELECCIONAR_PUNTO);
      toque = Pixel(v, x, z);
    });
    u.TapAt(toque.x, toque.y);
    u.Settle();
  }
  static void Ok(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancel(ScriptedUser& u) { u.TapAt(18, 10); }
};

TEST_F(VistaSeccionTest, TheTemplateHasTheControlsTheViewBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_VISTA_SECCION_REPLANTEO,
                                               {IDC_VSR_VISTA, IDC_VSR_INFORMACION}));
}

// Opened at 130 (no section has it) the view shows the first section, with its figures and
// the other file's section at that chainage; the keys and the bar step through the
// sections, the ends answer with their boxes, a typed chainage finds its section within
// 1e-4 or warns.
TEST_F(VistaSeccionTest, StepsJumpsAndTheEndsOfTheFile) {
  AnadirFichero(kDos, kFicheroDos);
  std::string informacion, anterior, siguiente, aviso;
  std::vector<double> pks;
  int vertices = 0, tramos = 0, eje = 0, otros = 0;
  COLORREF colorOtro = 0;
  RegPunto3D ejeInicio{}, ejeFin{};
  CDlgVistaSeccionReplanteo vista;
  vista.FijarPkPedido(130);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    u.OnUi([&] {
      informacion = std::string(v->TextoInformacion());
      vertices = Entidades(v, ObtenerMensaje(0, 9, 117));
      tramos = Entidades(v, ObtenerMensaje(0, 9, 118));
      eje = Entidades(v, ObtenerMensaje(0, 9, 119));
      otros = Entidades(v, "dos.tra");
      CListaCapasMapa& capas = v->Vista().ObtenerCapas();
      auto* s = dynamic_cast<CSegmentoMapa*>(
          capas.ObtenerCapa(capas.BuscarCapa(ObtenerMensaje(0, 9, 119)))->ObtenerEntidad(0));
      if (s) s->ObtenerExtremos(ejeInicio, ejeFin);
      auto* o = dynamic_cast<CSegmentoMapa*>(capas.ObtenerCapa(capas.BuscarCapa("dos.tra"))->ObtenerEntidad(0));
      if (o) colorOtro = o->ObtenerColor();
    });
    u.SavePng("vista_seccion_100.png");
    pks.push_back(Pk(u, v));
    u.PressKey(VK_LEFT);  // at the first section
    anterior = u.AnswerBox(IDOK);
    pks.push_back(Pk(u, v));
    u.PressKey(VK_RIGHT);
    u.Settle();
    pks.push_back(Pk(u, v));
    u.OnUi([&] { v->Vista().PulsarBotonBarra(BMP_SECCION_SIGUIENTE); });
    pks.push_back(Pk(u, v));
    // Under the zoom window tool the keys do nothing.
    u.OnUi([&] { v->Vista().PulsarBotonBarra(BMP_ZOOM_VENTANA); });
    u.PressKey(VK_RIGHT);
    u.Settle();
    pks.push_back(Pk(u, v));
    u.OnUi([&] { v->Vista().FijarModo(MODO_DESPLAZAMIENTO); });
    Menu(u, ObtenerMensaje(1, 9, 10));
    HWND valor = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.OnUi([&] { SetDlgItemText(valor, IDC_VALOR, "199.99995"); });
    u.OnUi([&] { PostMessage(valor, WM_COMMAND, IDOK, 0); });
    u.Settle();
    pks.push_back(Pk(u, v));
    u.PressKey(VK_RIGHT);  // at the last section
    siguiente = u.AnswerBox(IDOK);
    Menu(u, ObtenerMensaje(1, 9, 10));
    valor = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.OnUi([&] { SetDlgItemText(valor, IDC_VALOR, "150"); });
    u.OnUi([&] { PostMessage(valor, WM_COMMAND, IDOK, 0); });
    aviso = u.AnswerBox(IDOK);
    pks.push_back(Pk(u, v));
    Cancel(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pks, (std::vector<double>{100, 100, 120, 140, 140, 200, 200}));
  char cifras[256];
  std::snprintf(cifras, sizeof cifras, ObtenerMensaje(0, 9, 125), 100.0, 12.0, 10.0, 10.0, -10.0);
  EXPECT_EQ(informacion, std::string("obra    ") + cifras);
  EXPECT_EQ(vertices, 5);
  EXPECT_EQ(tramos, 4);
  EXPECT_EQ(eje, 1);
  // The axis mark: 10 m (the last vertex's offset) centred on the mean elevation 10.82.
  EXPECT_NEAR(ejeInicio.Y, 10.82 - 5, 1e-9);
  EXPECT_NEAR(ejeFin.Y, 10.82 + 5, 1e-9);
  EXPECT_EQ(ejeInicio.X, 0.0);
  EXPECT_EQ(otros, 4);  // the second file's section at 100, in the second file's colour
  EXPECT_EQ(colorOtro, RGB(129, 96, 0));
  EXPECT_EQ(anterior, ObtenerMensaje(2, 9, 231));
  EXPECT_EQ(siguiente, ObtenerMensaje(2, 9, 233));
  EXPECT_EQ(aviso, ObtenerMensaje(1, 7, 147));
}

// A pick takes the nearest vertex of the side tapped (the absolute offsets on the left,
// the vertices from the axis vertex out on the right), the first on a tie, the axis vertex
// (or the middle one) at 0; OK hands its code, offset and chainage back, and without a
// pick three empty texts.
TEST_F(VistaSeccionTest, APickTakesTheNearestVertexOfItsSide) {
  AnadirFichero(kDos, kFicheroDos);
  FijarRutaTransversalActual(kDos);
  struct Caso {
    double x;
    const char* codigo;
  } const casos[] = {{-3.1, "B"}, {-4.5, "A"}, {-0.4, "B"}, {0.0, "C"}, {2.4, "D"}, {9.0, "E"},
                     {0.2, "C"}};
  std::vector<std::string> encontrados;
  std::string seleccion, codigo, desplazamiento, pk;
  CDlgVistaSeccionReplanteo vista;
  vista.PermitirCambioFichero(false);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    u.OnUi([&] {
      for (const Caso& c : casos) {
        const int i = v->BuscarVerticeCercano(c.x);
        encontrados.push_back(i < 0 ? "-" : v->Vertices().ConsultarElementoExistente(i)->codigo);
      }
    });
    TocarConSeleccion(u, v, -3.1, 10.2);
    u.OnUi([&] { seleccion = v->Vista().Seleccion().texto; });
    u.SavePng("vista_seccion_seleccion.png");
    Ok(u);
  });
  EXPECT_EQ(vista.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  std::vector<std::string> esperados;
  for (const Caso& c : casos) esperados.push_back(c.codigo);
  EXPECT_EQ(encontrados, esperados);
  EXPECT_EQ(std::string(vista.CodigoSeleccionado()), "B");
  EXPECT_EQ(std::string(vista.DesplazamientoSeleccionado()), "-3.000");
  EXPECT_EQ(std::string(vista.PkSeleccionado()), "100.000");
  char texto[256];
  std::snprintf(texto, sizeof texto, ObtenerMensaje(0, 9, 123), -3.0, 10.2, "B");
  EXPECT_EQ(seleccion, texto);

  // The road screens' entry: at 120, no pick, OK.
  RegSeleccionSeccion s;
  std::strcpy(s.codigo, "antes");
  bool sinFichero = false;
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    u.OnUi([&] {
      CBarraComandosMapa& barra = v->Vista().BarraPrincipal();
      sinFichero = true;
      for (int i = 0; i < barra.NumeroBotones(); ++i)
        if (barra.ObtenerBoton(i)->ObtenerIdNormal() == BMP_FICHERO_SIGUIENTE) sinFichero = false;
    });
    Ok(u);
  });
  EXPECT_EQ(AbrirVistaSeccionReplanteo(120, false, &s), 1);
  ASSERT_TRUE(otro.Finish());
  EXPECT_TRUE(sinFichero);
  EXPECT_STREQ(s.codigo, "");
  EXPECT_STREQ(s.desplazamiento, "");
  EXPECT_STREQ(s.pk, "");
}

// The next file follows the project's list and wraps to the first; the chainage stays where
// the new file has that section. A file without vertices leaves the shown one current.
TEST_F(VistaSeccionTest, TheNextFileWrapsAndAnEmptyOneIsPassedOver) {
  AnadirFichero(kDos, kFicheroDos);
  AnadirFichero(kTres, " 120.000   -1.000   20.000 Q\n 120.000    1.000   20.000 R\n");
  FijarRutaTransversalActual(kTres);
  std::vector<std::string> rutas;
  std::vector<double> pks;
  CDlgVistaSeccionReplanteo vista;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    for (int i = 0; i < 3; ++i) {
      pks.push_back(Pk(u, v));
      rutas.push_back(g_RutaTransversalActual);
      u.OnUi([&] { v->Vista().PulsarBotonBarra(BMP_FICHERO_SIGUIENTE); });
      u.Settle();
    }
    // obra.tra, next after tres.tra, is emptied behind the view's back: it is passed over.
    WriteDeviceFile(kTransversales, "");
    u.OnUi([&] { v->Vista().PulsarBotonBarra(BMP_FICHERO_SIGUIENTE); });
    u.Settle();
    rutas.push_back(g_RutaTransversalActual);
    pks.push_back(Pk(u, v));
    Cancel(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(rutas, (std::vector<std::string>{kTres, kTransversales, kDos, kTres}));
  // 120 kept through consultas.tra (which has it) and dos.tra (which has it too).
  EXPECT_EQ(pks, (std::vector<double>{120, 120, 120, 120}));
}

// Without any cross-section file, or with an empty current one, the view says so and
// closes (the project menu's "Transversales" drawing opens this view as it is).
TEST_F(VistaSeccionTest, NothingToShowIsToldAndClosesTheView) {
  struct Caso {
    const char* nombre;
    bool conFichero;
    std::string mensaje;
  } casos[] = {
      {"empty current file", true, ObtenerMensaje(2, 7, 81)},
      {"no cross-section file", false, ObtenerMensaje(1, 7, 164)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    WriteDeviceFile(kTransversales, "");
    if (!c.conFichero) {
      ASSERT_EQ(QuitarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
      FijarRutaTransversalActual("");
    }
    CDlgVistaSeccionReplanteo vista;
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    EXPECT_EQ(vista.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, c.mensaje);
  }
}

// The editor: accepted unchanged or cancelled after changes, the file keeps its bytes (a
// file in another layout included); accepted with changes, only the section's changed and
// new vertices are written (sorted; a changed vertex's line keeps every number not edited as
// it was written, a new vertex in the file's layout), every other line
// keeps its bytes, and the index is rebuilt; emptied, the section leaves the file and the
// view shows the nearer neighbour with picking and editing off.
TEST_F(VistaSeccionTest, TheSectionEditorWritesOnlyAChange) {
  const std::string original =
      "100 -10 12 TIL\n100 0 10.1 EJE\n100 10 12 TDR\n"
      "120.000   -5.0000   10.5000 BIL\n120.000 0.000 10.6 EJE\n120.000    5.1234   10.400 BDR\n"
      "140.000 0.000 11.000 EJE\n";
  WriteDeviceFile(kTransversales, original);
  struct Paso {
    const char* nombre;
    double pk;
    int acepta;
    std::function<void(CVectorBloques<RegPuntoTransversal>*)> edicion;
  };
  const std::vector<Paso> pasos = {
      {"unchanged", 120, 1, nullptr},
      {"cancelled", 120, 0,
       [](CVectorBloques<RegPuntoTransversal>* s) { s->ObtenerElemento(0)->cota = 99; }},
  };
  for (const Paso& paso : pasos) {
    SCOPED_TRACE(paso.nombre);
    g_acepta = paso.acepta;
    g_edicion = paso.edicion;
    EditarEnVista(paso.pk);
    EXPECT_EQ(ReadDeviceFile(kTransversales), original);
  }
  EXPECT_EQ(g_ediciones, 2);

  // A changed vertex and a new one in section 120, appended at the end by the editor.
  g_acepta = 1;
  g_edicion = [](CVectorBloques<RegPuntoTransversal>* s) {
    s->ObtenerElemento(0)->cota = 10.45;
    RegPuntoTransversal nuevo{};
    nuevo.pk = 120;
    nuevo.desplazamiento = -2.25;
    nuevo.cota = 10.55;
    std::strcpy(nuevo.codigo, "CUNETA");
    s->Anadir(nuevo);
  };
  int vertices120 = 0;
  EditarEnVista(120, [&](ScriptedUser& u, CDlgVistaSeccionReplanteo* v) {
    u.OnUi([&] { vertices120 = Entidades(v, ObtenerMensaje(0, 9, 117)); });
  });
  EXPECT_EQ(vertices120, 4);
  EXPECT_EQ(ReadDeviceFile(kTransversales),
            "100 -10 12 TIL\n100 0 10.1 EJE\n100 10 12 TDR\n"
            "120.000   -5.0000   10.450 BIL\n 120.000   -2.250   10.550 CUNETA\n"
            "120.000 0.000 10.6 EJE\n120.000    5.1234   10.400 BDR\n140.000 0.000 11.000 EJE\n");
  // The index is the file's own again: three sections, 120 read through it.
  CConjuntoTransversales indice;
  ASSERT_EQ(indice.LeerIndice(kTransversales), 1);
  EXPECT_EQ(indice.NumSecciones(), 3);
  CVectorBloques<RegPuntoTransversal> leida(128);
  ASSERT_EQ(indice.LeerSeccion(leida, kTransversales, 120.0), 1);
  EXPECT_EQ(leida.ObtenerNumElementos(), 4);

  // Every vertex of section 120 deleted: the section leaves the file; the view shows 100
  // (the previous on a tie), picking and editing do nothing at 120.
  g_edicion = [](CVectorBloques<RegPuntoTransversal>* s) { s->FijarNumElementos(0); };
  bool presente = true;
  std::string codigoPick = "x";
  int verticesVista = 0, edicionesAntes = 0;
  EditarEnVista(120, [&](ScriptedUser& u, CDlgVistaSeccionReplanteo* v) {
    u.OnUi([&] {
      presente = v->SeccionPresente();
      verticesVista = Entidades(v, ObtenerMensaje(0, 9, 117));
      codigoPick = v->BuscarVerticeCercano(-5) < 0 ? "" : "found";
    });
    edicionesAntes = g_ediciones;
    Menu(u, ObtenerMensaje(0, 9, 124));
    u.Settle();
    u.SavePng("vista_seccion_sin_seccion.png");
  });
  EXPECT_FALSE(presente);
  EXPECT_EQ(verticesVista, 3);  // section 100's
  EXPECT_EQ(codigoPick, "");
  EXPECT_EQ(g_ediciones, edicionesAntes);
  EXPECT_EQ(ReadDeviceFile(kTransversales),
            "100 -10 12 TIL\n100 0 10.1 EJE\n100 10 12 TDR\n140.000 0.000 11.000 EJE\n");
}

// A write that fails is reported with the file's name; the file, its index and the view
// stay as they were.
TEST_F(VistaSeccionTest, AFailedWriteLeavesTheFileTheIndexAndTheView) {
  const std::string fichero = ReadDeviceFile(kTransversales);
  g_edicion = [](CVectorBloques<RegPuntoTransversal>* s) { s->ObtenerElemento(0)->cota = 50; };
  std::string caja, indiceAntes;
  double cota = 0;
  CDlgVistaSeccionReplanteo vista;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    indiceAntes = ReadDeviceFile(kIndiceConsultas);
    testsupport::FaultyFiles fallos;
    fallos.FailRenames();
    Menu(u, ObtenerMensaje(0, 9, 124));
    caja = u.AnswerBox(IDOK);
    u.Settle();
    u.OnUi([&] { cota = v->Vertices().ConsultarElementoExistente(0)->cota; });
    Cancel(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, std::string(ObtenerMensaje(0, 5, 108)) + " : obra.tra");
  EXPECT_EQ(ReadDeviceFile(kTransversales), fichero);
  EXPECT_FALSE(indiceAntes.empty());
  EXPECT_EQ(ReadDeviceFile(kIndiceConsultas), indiceAntes);
  EXPECT_EQ(cota, 12.0);
}

}  // namespace

namespace {

// The section value dialog's ">>" opens this view at its chainage: a picked vertex gives
// its code and side, or its offset; a view left with OK and no pick empties the field (and
// OK of the dialog then hands back the caller's value); a cancelled view keeps the typed
// text; a chainage within 1e-4 of a section offers ">>", one between sections does not.
TEST_F(VistaSeccionTest, TheSectionValueDialogPicksThroughTheView) {
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  g_TecladoAlFocoSimple = 0;
  CConjuntoTransversales secciones;
  ASSERT_GT(secciones.Leer(kTransversales), 0);
  // x: the offset picked (nan: OK without pick; inf: the view cancelled).
  const double sinPick = std::nan(""), cancelar = INFINITY;
  struct Caso {
    const char* nombre;
    int modo;
    double pk;
    const char* tecleado;
    double x;
    bool ofrecida;
    std::string campo;  // the field after the view
    const char* valor;  // after OK of the dialog
    int lado;
    double pkDespues;
  } const casos[] = {
      {"code left", MODO_ENTRADA_CODIGO, 120.00005, nullptr, -4.6, true, "BIL", "BIL", 0, 100},
      {"code on the axis", MODO_ENTRADA_CODIGO, 120, nullptr, 0.4, true, "EJE", "EJE", 2, 120},
      {"offset", MODO_ENTRADA_DESPLAZAMIENTO, 120, nullptr, 4.7, true, "5.000", "5.000", 0, 120},
      {"no pick", MODO_ENTRADA_CODIGO, 120, nullptr, sinPick, true, "", "antes", 1, 0},
      {"view cancelled", MODO_ENTRADA_CODIGO, 120, "TECLEADO", cancelar, true, "TECLEADO",
       "TECLEADO", 0, 120},
      {"between sections", MODO_ENTRADA_CODIGO, 130, nullptr, cancelar, false, "antes", "antes", 0,
       130},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDlgAlturaSeccion dialogo;
    dialogo.Modo = caso.modo;
    dialogo.Pk = caso.pk;
    dialogo.Transversales = secciones;
    std::strcpy(dialogo.Valor, "antes");
    bool ofrecida = false;
    std::string campo;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_ALTURA_SECCION);
      HWND boton = u.Control(IDC_AS_SECCION);
      u.OnUi([&] { ofrecida = IsWindowEnabled(boton) != FALSE; });
      if (caso.tecleado) u.OnUi([&] { SetDlgItemText(ventana, IDC_AS_VALOR, caso.tecleado); });
      if (ofrecida) {
        u.Tap(boton);
        CDlgVistaSeccionReplanteo* v = Vista(u);
        if (!v) return;
        if (std::isinf(caso.x)) {
          Cancel(u);
        } else {
          if (!std::isnan(caso.x)) {
            TocarConSeleccion(u, v, caso.x, 11.0);
          }
          Ok(u);
        }
        u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "back");
      }
      campo = u.Text(IDC_AS_VALOR);
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(dialogo.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(ofrecida, caso.ofrecida);
    EXPECT_EQ(campo, caso.campo);
    EXPECT_STREQ(dialogo.Valor, caso.valor);
    EXPECT_EQ(dialogo.Lado, caso.lado);
    EXPECT_DOUBLE_EQ(dialogo.Pk, caso.pkDespues);
  }
  g_AbrirVistaSeccionReplanteo = nullptr;
}

}  // namespace

namespace {

// The chainage-and-code set-up's ">" opens the view on its chainage: the vertex picked
// gives the set-up its chainage, its code and the side of its offset.
TEST_F(VistaSeccionTest, TheCodeSetUpTakesThePickedVertex) {
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  g_TecladoAlFocoSimple = 0;
  std::string pk, codigo;
  UINT derecho = 0;
  CDlgPkCodigo setup;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PK_CODIGO);
    u.OnUi([&] { SetDlgItemText(ventana, IDC_PKC_INICIAL, "140"); });
    u.TapControl(IDC_PKC_SECCION);
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    TocarConSeleccion(u, v, 3.4, 11.0);
    Ok(u);
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "back");
    pk = u.Text(IDC_PKC_INICIAL);
    codigo = u.Text(IDC_PKC_CODIGO);
    derecho = u.Check(IDC_PKC_DERECHO);
    u.TapControl(IDC_PKC_CANCELAR);
  });
  setup.DoModal();
  ASSERT_TRUE(user.Finish());
  // Section 140's vertex at 3.0 has no code: the code field is emptied.
  EXPECT_EQ(pk, "140.000");
  EXPECT_EQ(codigo, "");
  EXPECT_EQ(derecho, static_cast<UINT>(BST_CHECKED));
  g_AbrirVistaSeccionReplanteo = nullptr;
}

// The chainage-and-offset set-up's ">" opens the view on its chainage, 140: the vertex
// picked on the left (at -3.000, the nearer of -8 and -3 to the tap at -3.4) gives the
// set-up its chainage and offset, and OK stakes that point out: 3 m left of the eastward
// straight, (1140, 2003), at the section's 10.800.
TEST_F(VistaSeccionTest, TheOffsetSetUpTakesThePickedVertex) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgPkDesplazamiento::OlvidarValores();
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  g_TecladoAlFocoSimple = 0;
  std::string pk, desplazamiento;
  double pkMedicion = -1, desplMedicion = 0;
  RegPunto3D diseno{};
  CDlgPkDesplazamiento setup;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
    u.OnUi([&] { SetDlgItemText(ventana, IDC_PKD_INICIAL, "140"); });
    u.TapControl(IDC_PKD_SECCION);
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    TocarConSeleccion(u, v, -3.4, 10.8);
    Ok(u);
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "back");
    pk = u.Text(IDC_PKD_INICIAL);
    desplazamiento = u.Text(IDC_PKD_DESPLAZAMIENTO);
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
    HWND medicion = u.WaitForTemplate(IDD_REPLANTEO_PK);
    auto* pantalla = static_cast<CDlgReplanteoPkDesplazamiento*>(CWnd::FromHandle(medicion));
    u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
    u.OnUi([&] {
      pkMedicion = pantalla->PkActual();
      desplMedicion = pantalla->Desplazamiento();
      diseno = pantalla->PuntoDiseno();
    });
    u.WaitFor([&] { return !pantalla->EstaOcupado(); }, "view ready");
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return IsWindow(medicion) == FALSE; }, "measuring screen closed");
    u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
    u.TapControl(IDC_PKD_CANCELAR);
  });
  setup.DoModal();
  ASSERT_TRUE(user.Finish());
  g_AbrirVistaSeccionReplanteo = nullptr;
  CDlgPkDesplazamiento::OlvidarValores();
  EXPECT_EQ(pk, "140.000");
  EXPECT_EQ(desplazamiento, "-3.000");
  EXPECT_EQ(pkMedicion, 140.0);
  EXPECT_DOUBLE_EQ(desplMedicion, -3.0);
  EXPECT_NEAR(diseno.X, 1140.0, 1e-9);
  EXPECT_NEAR(diseno.Y, 2003.0, 1e-9);
  EXPECT_NEAR(diseno.Z, 10.8, 1e-9);
}

}  // namespace

namespace {

// What a road screen by code shows of its design point.
struct DisenoCodigo {
  double pk = -1, x = 0, y = 0, z = 0, desplazamiento = -1;
  int lado = -1;
  UINT izquierdo = 1, derecho = 1;  // the side buttons
};
DisenoCodigo LeerDiseno(ScriptedUser& u, CDlgReplanteoPkCodigo* pantalla) {
  DisenoCodigo d;
  u.OnUi([&] {
    const RegPunto3D& p = pantalla->PuntoDiseno();
    d = {pantalla->PkActual(), p.X, p.Y, p.Z, pantalla->Desplazamiento(), pantalla->Lado()};
  });
  d.izquierdo = u.Check(IDC_RPK_LADO_IZQUIERDO);
  d.derecho = u.Check(IDC_RPK_LADO_DERECHO);
  return d;
}

// The code EJE lies only on the axis. Picked on the axis in the code set-up's section view,
// it takes the set-up's axis choice (neither side button shown checked), and OK runs the
// measuring screen on the axis, where the code is found: at chainage 100 on the eastward
// straight, the axis point (1100, 2000) at the section's 10.100.
TEST_F(VistaSeccionTest, AnAxisCodePickedInTheCodeSetUpIsStakedOut) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  g_TecladoAlFocoSimple = 0;
  std::string codigo;
  UINT izquierdo = 1, derecho = 1;
  DisenoCodigo diseno;
  CDlgPkCodigo setup;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PK_CODIGO);
    u.OnUi([&] { SetDlgItemText(ventana, IDC_PKC_INICIAL, "100"); });
    u.TapControl(IDC_PKC_SECCION);
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    TocarConSeleccion(u, v, 0.4, 11.0);
    Ok(u);
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "back");
    codigo = u.Text(IDC_PKC_CODIGO);
    izquierdo = u.Check(IDC_PKC_IZQUIERDO);
    derecho = u.Check(IDC_PKC_DERECHO);
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
    HWND medicion = u.WaitForTemplate(IDD_REPLANTEO_PK);
    auto* pantalla = static_cast<CDlgReplanteoPkCodigo*>(CWnd::FromHandle(medicion));
    u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "the axis code found");
    diseno = LeerDiseno(u, pantalla);
    u.WaitFor([&] { return !pantalla->EstaOcupado(); }, "view ready");
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return IsWindow(medicion) == FALSE; }, "measuring screen closed");
    u.WaitForTemplate(IDD_PK_CODIGO);
    u.TapControl(IDC_PKC_CANCELAR);
  });
  setup.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(codigo, "EJE");
  EXPECT_EQ(izquierdo, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(derecho, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(diseno.pk, 100.0);
  EXPECT_EQ(diseno.lado, 2);
  EXPECT_EQ(diseno.desplazamiento, 0.0);
  EXPECT_NEAR(diseno.x, 1100.0, 1e-9);
  EXPECT_NEAR(diseno.y, 2000.0, 1e-9);
  EXPECT_NEAR(diseno.z, 10.1, 1e-9);
  EXPECT_EQ(diseno.izquierdo, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(diseno.derecho, static_cast<UINT>(BST_UNCHECKED));
  g_AbrirVistaSeccionReplanteo = nullptr;
}

// The code screen on BDR (right) at chainage 100, interval 10: "C" and ">>" with the axis
// vertex picked give the code EJE on the axis, found there (the axis point at 10.100,
// neither side button checked); the next chainage, 110, stays on the axis, the offset 0
// and the elevation interpolated between the sections at 100 and 120 (10.350); a tap on
// the left button then looks for EJE on the left, fails, and leaves the axis point.
TEST_F(VistaSeccionTest, AnAxisCodePickedOnTheCodeScreenIsStakedOut) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  g_AbrirVistaSeccionReplanteo = &AbrirVistaSeccionReplanteo;
  g_TecladoAlFocoSimple = 0;
  CDlgReplanteoPkCodigo pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, "BDR", 1, 0.0, 0, 0);
  DisenoCodigo inicio, eje, siguiente, izquierda;
  std::string error;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    u.WaitFor([&] { return !pantalla.EstaOcupado(); }, "view ready");
    inicio = LeerDiseno(u, &pantalla);
    u.TapControl(IDC_RPK_CODIGO);
    HWND dialogo = u.WaitForTemplate(IDD_ALTURA_SECCION);
    u.TapControl(IDC_AS_SECCION);
    CDlgVistaSeccionReplanteo* v = Vista(u);
    if (!v) return;
    TocarConSeleccion(u, v, 0.4, 11.0);
    Ok(u);
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == dialogo; }, "back");
    u.OnUi([&] { PostMessage(dialogo, WM_COMMAND, IDOK, 0); });
    u.WaitFor([&] { return pantalla.Lado() == 2; }, "the axis code found");
    u.Settle();
    eje = LeerDiseno(u, &pantalla);
    u.OnUi([&] { pantalla.AlPulsarPkSiguiente(); });
    siguiente = LeerDiseno(u, &pantalla);
    u.TapControl(IDC_RPK_LADO_IZQUIERDO);
    error = u.AnswerBox(IDOK);
    u.Settle();
    izquierda = LeerDiseno(u, &pantalla);
    u.TapAt(240 - 18, 10);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_NEAR(inicio.y, 1996.0, 1e-9);  // BDR, 4 m right
  EXPECT_EQ(inicio.lado, 1);
  EXPECT_STREQ(pantalla.Codigo(), "EJE");
  EXPECT_EQ(eje.pk, 100.0);
  EXPECT_EQ(eje.desplazamiento, 0.0);
  EXPECT_NEAR(eje.x, 1100.0, 1e-9);
  EXPECT_NEAR(eje.y, 2000.0, 1e-9);
  EXPECT_NEAR(eje.z, 10.1, 1e-9);
  EXPECT_EQ(eje.izquierdo, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(eje.derecho, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(siguiente.pk, 110.0);
  EXPECT_EQ(siguiente.lado, 2);
  EXPECT_EQ(siguiente.desplazamiento, 0.0);
  EXPECT_NEAR(siguiente.x, 1110.0, 1e-9);
  EXPECT_NEAR(siguiente.y, 2000.0, 1e-9);
  EXPECT_NEAR(siguiente.z, 10.35, 1e-9);
  EXPECT_EQ(error, ObtenerMensaje(2, 7, 74));
  EXPECT_EQ(izquierda.pk, 110.0);
  EXPECT_EQ(izquierda.lado, 2);
  EXPECT_NEAR(izquierda.y, 2000.0, 1e-9);
  EXPECT_EQ(izquierda.izquierdo, static_cast<UINT>(BST_UNCHECKED));
  g_AbrirVistaSeccionReplanteo = nullptr;
}

}  // namespace

namespace {

// The offset screen on the axis at chainage 100 (design elevation 10.100): "D" and ">>"
// open the section view, which changes the file under the screen, and the view is left
// without a pick (the dialog hands the same offset back). The screen stakes out the file
// as it now stands: after the section is edited 2 m higher, 12.100; after the view moved
// to the project's second file, that file's 10.290 (its section 100 has no axis vertex:
// 10.300 at -0.5 to 10.250 at 2). The stake-out screen's view never offers the next file
// itself; the second case opens it with switching allowed.
TEST_F(VistaSeccionTest, TheStakeOutScreenReadsItsFileAgainAfterTheView) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  AnadirFichero(kDos, kFicheroDos);
  g_TecladoAlFocoSimple = 0;
  const struct {
    const char* nombre;
    bool editar;
    double cota;
    const char* fichero;
  } casos[] = {{"edited", true, 12.1, kTransversales}, {"next file", false, 10.29, kDos}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kTransversales, pruebas::Fixture("transversales/consultas.tra"));
    FijarRutaTransversalActual(kTransversales);
    g_AbrirVistaSeccionReplanteo = [&](double pk, bool, RegSeleccionSeccion* s) {
      return AbrirVistaSeccionReplanteo(pk, !caso.editar, s);
    };
    g_edicion = [](CVectorBloques<RegPuntoTransversal>* s) {
      for (int i = 0; i < s->ObtenerNumElementos(); ++i) s->ObtenerElemento(i)->cota += 2.0;
    };
    CDlgReplanteoPkDesplazamiento pantalla;
    pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 0, 0, 1);
    double antes = 0, despues = 0, desplazamiento = -1;
    std::string texto;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_REPLANTEO_PK);
      u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
      u.WaitFor([&] { return !pantalla.EstaOcupado(); }, "view ready");
      u.OnUi([&] { antes = pantalla.PuntoDiseno().Z; });
      u.TapControl(IDC_RPK_CODIGO);
      HWND dialogo = u.WaitForTemplate(IDD_ALTURA_SECCION);
      u.TapControl(IDC_AS_SECCION);
      CDlgVistaSeccionReplanteo* v = Vista(u);
      if (!v) return;
      if (caso.editar) {
        Menu(u, ObtenerMensaje(0, 9, 124));
      } else {
        u.OnUi([&] { v->Vista().PulsarBotonBarra(BMP_FICHERO_SIGUIENTE); });
      }
      u.Settle();
      Ok(u);
      u.WaitFor([&] { return platform::ui::InnermostModalWindow() == dialogo; }, "back");
      u.OnUi([&] { PostMessage(dialogo, WM_COMMAND, IDOK, 0); });
      u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "screen");
      u.Settle();
      u.OnUi([&] {
        despues = pantalla.PuntoDiseno().Z;
        desplazamiento = pantalla.Desplazamiento();
        texto = pantalla.TextoObjetivo();
      });
      u.SavePng("replanteo_pk_tras_vista.png");
      u.TapAt(240 - 18, 10);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(g_RutaTransversalActual, caso.fichero);
    EXPECT_NEAR(antes, 10.1, 1e-9);
    EXPECT_EQ(desplazamiento, 0.0);
    EXPECT_NEAR(despues, caso.cota, 1e-9);
    char z[32];
    std::snprintf(z, sizeof z, "Z%0.3lf", caso.cota);
    EXPECT_NE(texto.find(z), std::string::npos) << texto;
  }
  g_AbrirVistaSeccionReplanteo = nullptr;
}

}  // namespace
