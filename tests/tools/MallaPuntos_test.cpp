// The grid of points on a fixture file: a staggered grid numbered on from the file's former
// largest number and written as its whole content, a contour from the area-of-points
// entry keeping the points inside it, the checks of OK leaving the file as it was, and the
// menu command asking for the file first.
#include "resources/dialogos/MallaPuntos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/DlgMallaPuntos.h"
#include "tools/EntradasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

// Drives the grid screen with a scripted user and compares the points file byte for byte. SetUp
// writes the old file and installs two scripted dialogs: one hands out the end points from a
// shared queue, the other supplies a square contour. A test fills the queue, starts its script and
// then calls DoModal, which blocks while the script taps. The captured texts are checked after
// Finish.
constexpr const char* kMalla = "\\obra\\malla.pun";
// The largest number, 7, is not on the last line: going on from the last line would give 4, so a
// grid that starts at 8 shows the whole file was searched.
constexpr const char* kAnterior = "7 1.000 1.000 1.000 VIEJO \n3 2.000 2.000 2.000 VIEJO \n";

// The area of points: a square from (1, -1) to (6, 6).
void Cuadrado(CVectorBloques<RegPunto3D>* puntos) {
  for (RegPunto3D p :
       {RegPunto3D{1, -1, 0}, RegPunto3D{6, -1, 0}, RegPunto3D{6, 6, 0}, RegPunto3D{1, 6, 0}})
    puntos->Anadir(p);
}

class MallaPuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile(kMalla, kAnterior);
    // The queue is a static that outlives the test, so a point left unpicked could otherwise reach
    // a later one.
    ColaPuntos().clear();
    FijarSelectorPunto(&ElegirPuntoDeCola);
    FijarDialogoAreaPuntos(&Cuadrado);
  }
  void TearDown() override {
    FijarSelectorPunto(nullptr);
    FijarDialogoAreaPuntos(nullptr);
    FijarNavegadorFicheros(nullptr);
    PantallaTest::TearDown();
  }
  static void Rellenar(ScriptedUser& u, const char* filas, const char* ancho, const char* alto) {
    // The taps take the queue's points in this order, start first and then end, so the queue must
    // be filled beforehand. With a single point the second pick finds it empty and is cancelled.
    for (int id : {IDC_MALLA_ELEGIR_INICIO, IDC_MALLA_ELEGIR_FIN}) {
      u.Tap(u.Control(id));
      u.Settle();
    }
    Poner(u, IDC_MALLA_FILAS, filas);
    Poner(u, IDC_MALLA_ANCHO, ancho);
    Poner(u, IDC_MALLA_ALTO, alto);
  }
};

TEST_F(MallaPuntosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_MALLA_PUNTOS,
      {IDC_MALLA_ETIQUETA_FILAS, IDC_MALLA_FILAS, IDC_MALLA_GRUPO_CELDA, IDC_MALLA_ETIQUETA_ANCHO,
       IDC_MALLA_ANCHO, IDC_MALLA_ETIQUETA_ALTO, IDC_MALLA_ALTO, IDC_MALLA_ETIQUETA_INICIO,
       IDC_MALLA_NOMBRE_INICIO, IDC_MALLA_ELEGIR_INICIO, IDC_MALLA_ETIQUETA_FIN,
       IDC_MALLA_NOMBRE_FIN, IDC_MALLA_ELEGIR_FIN, IDC_MALLA_USAR_CONTORNO, IDC_MALLA_CONTORNO,
       IDC_MALLA_TEXTO_CONTORNO, IDC_MALLA_TRESBOLILLOS}));
}

// A to B is 10 long, so cells of 5 put the first row at x = 0, 5 and 10. The staggered row shifts
// by half a cell to 2.5 and 7.5; 12.5 would pass the end, which leaves five points. Heights follow
// the slope from A to B, 1 per unit of x, so x = 2.5 gets 102.5.
TEST_F(MallaPuntosTest, AStaggeredGridReplacesTheFileNumberedOnFromItsLargestName) {
  ColaPuntos() = {PuntoNombrado("A", 0, 0, 100), PuntoNombrado("B", 10, 0, 110)};
  CDlgMallaPuntos pantalla;
  pantalla.FijarFicheroMalla(kMalla);
  ScriptedUser user;
  std::string caja, inicio;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MALLA_PUNTOS);
    Rellenar(u, "2", "5", "5");
    inicio = u.Text(IDC_MALLA_NOMBRE_INICIO);
    u.Tap(u.Control(IDC_MALLA_TRESBOLILLOS));
    u.Settle();
    Aceptar(u);
    caja = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(inicio, "A");
  EXPECT_EQ(caja, std::string(ObtenerMensaje(0, 4, 77)) + "5");
  EXPECT_EQ(ReadDeviceFile(kMalla),
            "8 0.000 0.000 100.000 MALLA \n"
            "9 5.000 0.000 105.000 MALLA \n"
            "10 10.000 0.000 110.000 MALLA \n"
            "11 2.500 5.000 102.500 MALLA \n"
            "12 7.500 5.000 107.500 MALLA \n");
}

// Without stagger the grid has x = 0, 5 and 10 at y = 0 and 5. Only x = 5 lies between the
// square's sides at 1 and 6, so two of six points stay. They are numbered 8 and 9, so points left
// out use up no numbers.
TEST_F(MallaPuntosTest, AContourKeepsThePointsInsideAndClearingItRemovesIt) {
  ColaPuntos() = {PuntoNombrado("A", 0, 0, 0), PuntoNombrado("B", 10, 0, 0)};
  CDlgMallaPuntos pantalla;
  pantalla.FijarFicheroMalla(kMalla);
  ScriptedUser user;
  std::string texto, textoBorrado, textoFinal;
  bool habilitadoAntes = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MALLA_PUNTOS);
    Rellenar(u, "2", "5", "5");
    habilitadoAntes = Habilitado(u, IDC_MALLA_CONTORNO);
    u.Tap(u.Control(IDC_MALLA_USAR_CONTORNO));
    u.Settle();
    u.Tap(u.Control(IDC_MALLA_CONTORNO));
    u.Settle();
    texto = u.Text(IDC_MALLA_TEXTO_CONTORNO);
    u.Tap(u.Control(IDC_MALLA_USAR_CONTORNO));  // cleared: the contour goes
    u.Settle();
    textoBorrado = u.Text(IDC_MALLA_TEXTO_CONTORNO);
    // Cuadrado only adds corners, so reading "4 puntos" again, not 8, shows that nothing of the
    // cleared contour was carried over.
    u.Tap(u.Control(IDC_MALLA_USAR_CONTORNO));
    u.Settle();
    u.Tap(u.Control(IDC_MALLA_CONTORNO));
    u.Settle();
    textoFinal = u.Text(IDC_MALLA_TEXTO_CONTORNO);
    Aceptar(u);
    u.AnswerBox(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(habilitadoAntes);
  EXPECT_EQ(texto, "4 puntos");
  EXPECT_EQ(textoBorrado, "...");
  EXPECT_EQ(textoFinal, "4 puntos");
  EXPECT_EQ(ReadDeviceFile(kMalla), "8 5.000 0.000 0.000 MALLA \n9 5.000 5.000 0.000 MALLA \n");
}

// A row spoils one input and leaves the others valid, so its message points to one check. Zero
// rows and an empty width share message 12.
TEST_F(MallaPuntosTest, EachCheckOfOkKeepsTheScreenAndTheFile) {
  struct Caso {
    int extremos;  // ends picked
    RegPunto fin;
    const char* filas;
    const char* ancho;
    int mensaje;
  } casos[] = {
      {2, PuntoNombrado("B", 10, 0, 0), "0", "5", 12},
      {2, PuntoNombrado("B", 10, 0, 0), "2", "", 12},
      {1, PuntoNombrado("B", 10, 0, 0), "2", "5", 26},
      {2, PuntoNombrado("B", 0, 0, 9), "2", "5", 23},  // on the start in plan
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    ColaPuntos() = {PuntoNombrado("A", 0, 0, 0), caso.fin};
    if (caso.extremos == 1) ColaPuntos().pop_back();
    CDlgMallaPuntos pantalla;
    pantalla.FijarFicheroMalla(kMalla);
    ScriptedUser user;
    std::string caja;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_MALLA_PUNTOS);
      Rellenar(u, caso.filas, caso.ancho, "5");
      Aceptar(u);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      // This tap needs the screen still open after the refusal; IDCANCEL from DoModal then shows
      // that OK did not close it.
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 4, caso.mensaje));
    EXPECT_EQ(ReadDeviceFile(kMalla), kAnterior);
  }
}

int NavegadorMalla(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  // Any other request gets 0 and no path, so the test also checks the mode and extension the
  // command asks with.
  if (peticion.modo != 0 || std::string(peticion.extensiones) != "pun") return 0;
  std::snprintf(ruta, 256, "%s", kMalla);
  std::snprintf(nombre, 256, "malla.pun");
  return 1;
}

// One row from x = 0 to 4 in steps of 2 gives three points, numbered 8 to 10. The path comes from
// the browser hook alone.
TEST_F(MallaPuntosTest, TheMenuCommandAsksForTheFileToCreate) {
  FijarNavegadorFicheros(&NavegadorMalla);
  ColaPuntos() = {PuntoNombrado("A", 0, 0, 0), PuntoNombrado("B", 4, 0, 0)};
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MALLA_PUNTOS);
    Rellenar(u, "1", "2", "1");
    Aceptar(u);
    u.AnswerBox(IDOK);
  });
  EXPECT_EQ(ComandoMallaPuntos(nullptr), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(
      ReadDeviceFile(kMalla),
      "8 0.000 0.000 0.000 MALLA \n9 2.000 0.000 0.000 MALLA \n10 4.000 0.000 0.000 MALLA \n");
}

// The rows and the cell's width and height are numbers: a tap on each opens the keyboard's
// numeric keys.
TEST_F(MallaPuntosTest, TheRowsAndTheCellOpenTheNumericKeys) {
  pruebas_teclado::PrepararCatalogos();
  CDlgMallaPuntos pantalla;
  pantalla.FijarFicheroMalla(kMalla);
  ScriptedUser user;
  std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> vistos;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_MALLA_PUNTOS);
    u.EndStartGuards();
    vistos =
        pruebas_teclado::TecladosAlTocar(u, v, {IDC_MALLA_FILAS, IDC_MALLA_ANCHO, IDC_MALLA_ALTO});
    u.OnUi([&] { pantalla.EndDialog(IDCANCEL); });
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  const std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> esperados = {
      {IDC_MALLA_FILAS, pruebas_teclado::TECLAS_NUMERICAS},
      {IDC_MALLA_ANCHO, pruebas_teclado::TECLAS_NUMERICAS},
      {IDC_MALLA_ALTO, pruebas_teclado::TECLAS_NUMERICAS}};
  // The vectors are compared in order, so the fields must also come back in the order they were
  // tapped.
  EXPECT_EQ(vistos, esperados);
}

}  // namespace
