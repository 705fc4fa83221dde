// The vertical-alignment view and the longitudinal-profile view on a fixture project: the
// vertical alignment of the worked example of tests/fixtures/rasante (a crest at 100 with
// Kv 2000, T 40) and the longitudinal profile obra.lon (records at 0, 50 and 120). Taps
// go to the display pixel of a world point of the drawing; the readouts are checked
// against the example's own heights and grades within what one pixel spans.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/CatalogoMensajes.h"
#include "legacy/screens/DlgDibujoLongitudinal.h"
#include "legacy/screens/DlgDibujoRasante.h"
#include "legacy/screens/EntradasLegado.h"
#include "legacy/screens/PantallasGestores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/DibujoLongitudinal.h"
#include "resources/dialogos/DibujoRasante.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

constexpr const char* kRasante = "\\obra\\obra.ras";
constexpr const char* kLongitudinal = "\\obra\\obra.lon";
// The worked example: grades +2 % and -2 %, a crest at 100 of Kv 2000 (T 40, E 0.4).
constexpr const char* kVertices =
    "0.000 100.000 0.000 0.000 0.000\n"
    "100.000 102.000 2000.000 40.000 0.400\n"
    "200.000 100.000 0.000 0.000 0.000\n";

// The example's design height on its straight grades (outside the curve, 60..140).
double CotaRecta(double pk) {
  return pk < 100 ? 100 + 0.02 * pk : 102 - 0.02 * (pk - 100);
}

double Numero(const std::string& texto) {
  return std::atof(texto.c_str());
}

// Two numbers of a readout "<word> <a>  <word> <b>" or "<a>  <b>".
bool DosNumeros(const std::string& texto, double* a, double* b) {
  char p1[32], p2[32];
  if (std::sscanf(texto.c_str(), "%31s %lf %31s %lf", p1, a, p2, b) == 4) return true;
  return std::sscanf(texto.c_str(), "%lf %lf", a, b) == 2;
}

class DibujosPerfilTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
    WriteDeviceFile(kRasante, kVertices);
    WriteDeviceFile(kLongitudinal, FixtureAntigua("obra.lon"));
  }
  // The display pixel of a world point of a screen's drawing.
  template <typename Pantalla>
  static POINT Pixel(ScriptedUser& u, Pantalla& p, double pk, double y) {
    CPoint c;
    u.OnUi([&] { c = p.PixelDePunto(pk, y); });
    return EnCliente(u.ActiveWindow(), c.x, c.y);
  }
  template <typename Pantalla>
  static void TocarPunto(ScriptedUser& u, Pantalla& p, double pk, double y) {
    const POINT d = Pixel(u, p, pk, y);
    u.TapAt(d.x, d.y);
    u.Settle();
  }
  // Metres one pixel spans along X and along Y (world units) in a screen's plan.
  template <typename Pantalla>
  static void Resolucion(ScriptedUser& u, Pantalla& p, double* enX, double* enY) {
    u.OnUi([&] {
      *enX = 1.0 / p.Plano().escala;
      *enY = 1.0 / p.Plano().escala;
    });
  }
};

TEST_F(DibujosPerfilTest, TheTemplatesHaveTheControlsTheViewsBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_RASANTE,
      {IDC_DR_AREA, IDC_DR_COTA_MAXIMA, IDC_DR_COTA_MINIMA, IDC_DR_PK_INICIAL, IDC_DR_PK_FINAL,
       IDC_DR_ETIQUETA_PK, IDC_DR_PK, IDC_DR_ETIQUETA_COTA, IDC_DR_COTA, IDC_DR_ETIQUETA_PENDIENTE,
       IDC_DR_PENDIENTE, IDC_DR_ETIQUETA_FACTOR, IDC_DR_FACTOR, IDC_DR_ACUERDO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_LONGITUDINAL,
      {IDC_DL_AREA, IDC_DL_VALOR_MAXIMO, IDC_DL_VALOR_MINIMO, IDC_DL_PK_INICIAL, IDC_DL_PK_FINAL,
       IDC_DL_LECTURA, IDC_DL_ETIQUETA_LONGITUD, IDC_DL_LONGITUD, IDC_DL_ETIQUETA_FACTOR,
       IDC_DL_FACTOR, IDC_DL_RASANTE, IDC_DL_DIFERENCIA, IDC_DL_ETIQUETA_COTA_INICIAL,
       IDC_DL_COTA_MAXIMA, IDC_DL_COTA_MINIMA}));
}

TEST_F(DibujosPerfilTest, TheVerticalAlignmentViewReadsOutTapsInAndOutOfTheCurve) {
  CDlgDibujoRasante vista;
  vista.FijarFichero(kRasante);
  std::string rangos, lista, curva, fuera, cotaExagerada, circulo;
  double pk = 0, cota = 0, pendiente = 0, pkFuera = 0, cota20 = 0, paso = 0, pasoY = 0, paso20 = 0;
  int elementos = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_RASANTE);
    u.Settle();
    rangos = u.Text(IDC_DR_PK_INICIAL) + "|" + u.Text(IDC_DR_PK_FINAL) + "|" +
             u.Text(IDC_DR_COTA_MAXIMA) + "|" + u.Text(IDC_DR_COTA_MINIMA);
    lista = u.Text(IDC_DR_FACTOR);
    u.OnUi([&] { elementos = vista.Plano().elementos.ObtenerNumElementos(); });
    Resolucion(u, vista, &paso, &pasoY);
    // In the curve, at 80: height 101.5, grade 0.01.
    TocarPunto(u, vista, 80.0, 5 * 101.5);
    pk = Numero(u.Text(IDC_DR_PK));
    cota = Numero(u.Text(IDC_DR_COTA));
    pendiente = Numero(u.Text(IDC_DR_PENDIENTE));
    curva = u.Text(IDC_DR_ACUERDO);
    // Outside it, at 20.
    TocarPunto(u, vista, 20.0, 5 * 100.4);
    pkFuera = Numero(u.Text(IDC_DR_PK));
    fuera = u.Text(IDC_DR_ACUERDO);
    // Exaggeration 20: the readout divides by it.
    u.ChooseItem(IDC_DR_FACTOR, 4);
    Resolucion(u, vista, &paso20, &pasoY);
    TocarPunto(u, vista, 30.0, 20 * 100.6);
    cota20 = Numero(u.Text(IDC_DR_COTA));
    // Circular curves: the parameter's label is the circle's.
    ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
    TocarPunto(u, vista, 100.0, 20 * 101.6);
    circulo = u.Text(IDC_DR_ACUERDO);
    u.SavePng("DibujoRasante_factor20.png");
    Cancelar(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(vista.Titulo(), ObtenerMensaje(0, 2, 10));
  EXPECT_EQ(rangos, std::string(ObtenerMensaje(0, 5, 104)) + "=0.000|" + ObtenerMensaje(0, 5, 104) +
                        "=200.000|" + ObtenerMensaje(0, 5, 102) + "=102.000|" +
                        ObtenerMensaje(0, 5, 103) + "=100.000");
  EXPECT_EQ(lista, "5");
  // Two grade lines and the profile: the vertex at 0 twice, 81 samples 60..140, the
  // vertex at 200 twice: 85 points, 84 lines.
  EXPECT_EQ(elementos, 2 + 84);
  EXPECT_NEAR(pk, 80.0, paso);
  // Within a pixel of 80 the profile moves by at most its grade x a pixel.
  EXPECT_NEAR(cota, 101.5, (paso * 0.02 + paso) / 5);
  EXPECT_NEAR(pendiente, 0.01 - (pk - 80.0) / 2000.0, 1e-5);
  EXPECT_EQ(curva, std::string(ObtenerMensaje(0, 4, 130)) + "=2000.000," +
                       ObtenerMensaje(0, 4, 131) + "=40.000," + ObtenerMensaje(0, 4, 132) +
                       "=0.400");
  EXPECT_NEAR(pkFuera, 20.0, paso);
  EXPECT_EQ(fuera, "");
  EXPECT_NEAR(cota20, 100.6, paso20 / 20 + 1e-3);
  // A circle is labelled by its radius, not by the points layer's name.
  EXPECT_EQ(circulo.rfind(std::string(ObtenerMensaje(0, 4, 133)) + "=2000.000,", 0), 0u) << circulo;
  EXPECT_STREQ(ObtenerMensaje(0, 4, 133), "Radio");
  EXPECT_EQ(vista.Factor(), 20);
}

TEST_F(DibujosPerfilTest, AVerticalAlignmentWithoutVerticesClosesTheView) {
  WriteDeviceFile("\\obra\\vacia.ras", "");
  for (const char* fichero : {"\\obra\\falta.ras", "\\obra\\vacia.ras"}) {
    CDlgDibujoRasante vista;
    vista.FijarFichero(fichero);
    EXPECT_EQ(vista.DoModal(), IDCANCEL) << fichero;
    EXPECT_EQ(vista.NumVertices(), 0);
  }
}

TEST_F(DibujosPerfilTest, TheLongitudinalViewWithAndWithoutTheVerticalAlignment) {
  CrearProyectoActual({{COMPONENTE_LONGITUDINAL, "obra.lon"}, {COMPONENTE_RASANTE, "obra.ras"}});
  CDlgDibujoLongitudinal vista;
  vista.CargarLongitudinal(nullptr);
  ASSERT_EQ(vista.NumRegistros(), 3);
  std::string textos, lista, diferencia, tras, apagado;
  bool habilitada = false;
  int sinRasante = 0, conRasante = 0;
  double pk = 0, valor = 0, pk2 = 0, valor2 = 0, cota = 0, dif = 0, paso = 0, pasoY = 0;
  double valor20 = 0, pk20 = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_LONGITUDINAL);
    u.Settle();
    textos = u.Text(IDC_DL_PK_INICIAL) + "|" + u.Text(IDC_DL_PK_FINAL) + "|" +
             u.Text(IDC_DL_LONGITUD) + "|" + u.Text(IDC_DL_VALOR_MAXIMO) + "|" +
             u.Text(IDC_DL_VALOR_MINIMO) + "|" + u.Text(IDC_DL_COTA_MAXIMA) + "|" +
             u.Text(IDC_DL_COTA_MINIMA);
    lista = u.Text(IDC_DL_FACTOR);
    u.OnUi([&] {
      habilitada = IsWindowEnabled(u.Control(IDC_DL_RASANTE)) != 0;
      sinRasante = vista.Plano().elementos.ObtenerNumElementos();
    });
    Resolucion(u, vista, &paso, &pasoY);
    TocarPunto(u, vista, 50.0, 101.5);
    DosNumeros(u.Text(IDC_DL_LECTURA), &pk, &valor);
    // The vertical alignment on: a tap at 40 (on its straight grade) shows the design
    // height and the difference.
    u.TapControl(IDC_DL_RASANTE);
    u.Settle();
    u.OnUi([&] { conRasante = vista.Plano().elementos.ObtenerNumElementos(); });
    Resolucion(u, vista, &paso, &pasoY);
    TocarPunto(u, vista, 40.0, 100.9);
    DosNumeros(u.Text(IDC_DL_LECTURA), &pk2, &valor2);
    diferencia = u.Text(IDC_DL_DIFERENCIA);
    DosNumeros(diferencia, &cota, &dif);
    u.SavePng("DibujoLongitudinal_rasante.png");
    // Exaggeration 20: the readout still shows the true value.
    u.ChooseItem(IDC_DL_FACTOR, 5);
    Resolucion(u, vista, &paso, &pasoY);
    TocarPunto(u, vista, 100.0, 20 * 99.9);
    DosNumeros(u.Text(IDC_DL_LECTURA), &pk20, &valor20);
    // Off: the bottom line is emptied.
    u.TapControl(IDC_DL_RASANTE);
    u.Settle();
    apagado = u.Text(IDC_DL_DIFERENCIA);
    Cancelar(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(vista.Titulo(), ObtenerMensaje(0, 1, 86));
  EXPECT_EQ(textos, "PK 0.000|PK 120.000|120.000|Máx 101.500|Mín 99.250|Máx 101.500|Mín 99.250");
  EXPECT_EQ(lista, "1");
  EXPECT_TRUE(habilitada);
  EXPECT_EQ(sinRasante, 3);  // the profile and two axis lines
  EXPECT_EQ(conRasante, 3 + 2 + 84);
  EXPECT_NEAR(pk, 50.0, paso);
  EXPECT_NEAR(valor, 101.5, pasoY + 1e-3);
  EXPECT_NEAR(pk2, 40.0, paso);
  EXPECT_NEAR(cota, CotaRecta(pk2), 2e-3) << diferencia;
  EXPECT_NEAR(dif, valor2 - cota, 2e-3) << diferencia;
  EXPECT_NEAR(pk20, 100.0, paso);
  EXPECT_NEAR(valor20, 99.9, pasoY / 20 + 1e-3);
  EXPECT_EQ(apagado, "");
  EXPECT_EQ(vista.Factor(), 20);
}

TEST_F(DibujosPerfilTest, LongitudinalEdgeCases) {
  // No vertical alignment in the project: the check box is disabled. One record: the
  // profile is no line, only the axes are drawn.
  WriteDeviceFile("\\obra\\uno.lon", "10.000 100.000 A\n");
  CrearProyectoActual({{COMPONENTE_LONGITUDINAL, "uno.lon"}});
  CDlgDibujoLongitudinal vista;
  vista.CargarLongitudinal(nullptr);
  ASSERT_EQ(vista.NumRegistros(), 1);
  bool habilitada = true;
  int elementos = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_LONGITUDINAL);
    u.Settle();
    u.OnUi([&] {
      habilitada = IsWindowEnabled(u.Control(IDC_DL_RASANTE)) != 0;
      elementos = vista.Plano().elementos.ObtenerNumElementos();
    });
    Cancelar(u);
  });
  EXPECT_EQ(vista.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(habilitada);
  EXPECT_EQ(elementos, 2);
  // A line that is no record is no record; a file without records opens nothing.
  WriteDeviceFile("\\obra\\mala.lon", "5.000 90.000 X\nbasura\n");
  CDlgDibujoLongitudinal mala;
  mala.CargarLongitudinal("\\obra\\mala.lon");
  EXPECT_EQ(mala.NumRegistros(), 1);
  WriteDeviceFile("\\obra\\vacia.lon", "");
  InstalarPantallasLegado();
  AsignarComponenteProyecto("\\obra\\vacia.lon", COMPONENTE_LONGITUDINAL);
  EXPECT_EQ(PantallasGestores().dibujoLongitudinal(nullptr), 0);
  CDlgDibujoLongitudinal sinRegistros;
  EXPECT_EQ(sinRegistros.DoModal(), IDCANCEL);
}

TEST_F(DibujosPerfilTest, CatalogueTextsThatAreNoFormatsOfTheirNumbers) {
  // A catalogue whose readout and chainage texts ask for other arguments than they get.
  std::string catalogo =
      ReadDeviceFile(std::string(platform::kProgramFolderDevicePath) + "COMUN.MSG");
  for (const auto& [viejo, nuevo] :
       {std::pair<std::string, std::string>{"7,2,\"PK %0.3lf  Valor %0.3lf\"", "7,2,\"%s %n\""},
        {"8,114,\"PK %0.3lf\"", "8,114,\"%d%d\""}}) {
    const size_t i = catalogo.find(viejo);
    ASSERT_NE(i, std::string::npos) << viejo;
    catalogo.replace(i, viejo.size(), nuevo);
  }
  WriteDeviceFile("\\catalogo\\COMUN.MSG", catalogo);
  std::strcpy(g_CarpetaMensajes, "\\catalogo\\");
  ASSERT_EQ(CargarFicheroMensajes(0, "COMUN.MSG"), 1);
  CDlgDibujoLongitudinal vista;
  vista.CargarLongitudinal(kLongitudinal);
  std::string inicio, lectura;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_LONGITUDINAL);
    u.Settle();
    inicio = u.Text(IDC_DL_PK_INICIAL);
    TocarPunto(u, vista, 50.0, 101.5);
    lectura = u.Text(IDC_DL_LECTURA);
    Cancelar(u);
  });
  vista.DoModal();
  const bool terminado = user.Finish();
  pruebas_teclado::PrepararCatalogos();
  CargarFicheroMensajes(0, "COMUN.MSG");
  ASSERT_TRUE(terminado);
  EXPECT_EQ(inicio, "0.000");
  double pk = 0, valor = 0;
  EXPECT_EQ(std::sscanf(lectura.c_str(), "%lf  %lf", &pk, &valor), 2) << lectura;
  EXPECT_NEAR(pk, 50.0, 1.0);
}

TEST_F(DibujosPerfilTest, TheFileManagersOpenTheViewsThroughTheirEntries) {
  InstalarPantallasLegado();
  ASSERT_NE(PantallasGestores().dibujoRasante, nullptr);
  bool abierta = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    abierta = u.WaitForTemplate(IDD_DIBUJO_RASANTE) != nullptr;
    Cancelar(u);
  });
  EXPECT_EQ(PantallasGestores().dibujoRasante(nullptr, kRasante), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abierta);
}

}  // namespace
