// The layers screen and the properties screen, opened through the map view's bar buttons
// and driven by the scripted user: a row tap flips a layer, Cancel still applies, hiding
// every layer removes the scale strip, a view without layers is told so; the properties'
// checks in order, OK writes them into the view and Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "instrument/ConfiguracionVentana.h"
#include "planview/mapa/DlgCapas.h"
#include "planview/mapa/DlgPropiedades.h"
#include "platform/ui/afxcmn.h"
#include "resources/dialogos/Capas.h"
#include "resources/dialogos/Propiedades.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/shell/TecladoPrueba.h"

namespace pruebavistamapa {
namespace {

using testsupport::ScriptedUser;

// Drives the layers and properties screens from a script running beside the test. Each test starts
// a ScriptedUser first and then calls the view's static button handler, which runs the screen
// while the script taps and types. The script stores what it reads in the test's locals, and these
// are compared only after Finish() has returned. The helpers tap fixed display positions, so they
// depend on the screens' layout.
class PantallasVistaTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    VistaMapaTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    // The whole record is copied, changed in one field and written back, so the other settings
    // keep their values.
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = 0;  // the scripted user types into the fields
    g_Configuracion.Fijar(configuracion);
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(ScriptedUser& u) { u.TapAt(18, 10); }
  // Row i of the layer list (a header, then rows of about 13 pixels).
  static void TocarFila(ScriptedUser& u, int fila) {
    // The rectangle is in display coordinates, the same ones TapAt takes, so the tap follows the
    // list wherever the screen places it.
    RECT r{};
    GetWindowRect(u.Control(IDC_LISTA_CAPAS), &r);
    // Row 0 is tapped 24 pixels below the list's top, past the header; row 2 at 24 + 26 = 50.
    u.TapAt(r.left + 20, r.top + 24 + 13 * fila);
  }
  // The list as shown: "name=state" a row.
  static std::vector<std::string> Filas(ScriptedUser& u) {
    std::vector<std::string> filas;
    HWND lista = u.Control(IDC_LISTA_CAPAS);
    // The control is read on the user-interface thread. The lambda fills a local by reference, so
    // the call must have finished before the rows are returned.
    u.OnUi([&] {
      auto* l = static_cast<CListCtrl*>(CWnd::FromHandle(lista));
      for (int i = 0; i < l->GetItemCount(); ++i) {
        filas.push_back(std::string(static_cast<const char*>(l->GetItemText(i, 0))) + "=" +
                        static_cast<const char*>(l->GetItemText(i, 1)));
      }
    });
    return filas;
  }
  static void Escribir(ScriptedUser& u, int id, const std::string& texto) {
    // The field is emptied first so that the typed text replaces the old value; the tap then gives
    // it the focus for the keys.
    SetDlgItemText(u.ActiveWindow(), id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
};

TEST_F(PantallasVistaTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CAPAS, {IDC_LISTA_CAPAS, IDC_TODAS_OCULTAS, IDC_TODAS_VISIBLES}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PROPIEDADES, {IDC_GRUPO_ETIQUETAS, IDC_ETIQUETA_ESCALA, IDC_ESCALA_ETIQUETAS,
                        IDC_ETIQUETA_TAMANO, IDC_TAMANO_ETIQUETAS}));
}

TEST_F(PantallasVistaTest, ARowTapFlipsItsLayerAndCancelStillAppliesIt) {
  CVistaMapa& v = Crear();
  Anadir("A", 0, 0);
  Anadir("B", 10, 10);
  // B starts hidden so that the list opens with both states and the tap has a hidden layer to
  // show.
  v.FijarVisibleCapa("B", false);
  Preparar(true);
  v.Regenerar();
  // The state words come from the message catalogue, so the expected rows follow its texts and are
  // not spelled out here.
  const std::string visible = ObtenerMensaje(0, 3, 101);
  const std::string oculta = ObtenerMensaje(0, 3, 102);
  const std::string franja = NombreCapaMapa(INDICE_CAPA_FRANJA);
  std::vector<std::string> antes, despues, trasVacio;
  std::string titulo, boton;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CAPAS);
    antes = Filas(u);
    boton = u.Text(IDC_TODAS_VISIBLES);
    // The strip's own layer is row 0 and A is row 1, so row 2 is B.
    TocarFila(u, 2);
    despues = Filas(u);
    RECT r{};
    GetWindowRect(u.Control(IDC_LISTA_CAPAS), &r);
    u.TapAt(r.left + 20, r.bottom - 10);  // below the last row
    trasVacio = Filas(u);
    u.SavePng("capas.png");
    Cancelar(u);
  });
  CVistaMapa::AlPulsarCapas(&v, nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(antes, (std::vector<std::string>{franja + "=" + visible, "A=" + visible, "B=" + oculta}));
  EXPECT_EQ(despues, (std::vector<std::string>{franja + "=" + visible, "A=" + visible, "B=" + visible}));
  EXPECT_EQ(trasVacio, despues);
  EXPECT_EQ(boton, ObtenerMensaje(0, 2, 34));
  // The screen was left with Cancel, yet B is visible in the view: the flip is not undone.
  EXPECT_TRUE(v.ObtenerCapas().EsVisible("B"));
  EXPECT_EQ(v.ObtenerAltoFranja(), ALTO_FRANJA_ESCALA);
}

TEST_F(PantallasVistaTest, HidingEveryLayerRemovesTheStripAndStartsTheViewAfresh) {
  CVistaMapa& v = Crear();
  // Two points 100 apart in both directions give the view an extent to fit.
  Anadir("A", 0, 0);
  Anadir("A", 100, 100);
  Preparar(true);
  v.Regenerar();
  v.AmpliarZoom();
  // The fit and the zoom make two entries; without this check, the single entry expected at the
  // end would prove nothing.
  ASSERT_EQ(v.NumeroVistasHistorial(), 2);
  std::vector<std::string> filas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CAPAS);
    u.TapControl(IDC_TODAS_OCULTAS);
    filas = Filas(u);
    Aceptar(u);
  });
  CVistaMapa::AlPulsarCapas(&v, nullptr);
  ASSERT_TRUE(user.Finish());
  const std::string oculta = ObtenerMensaje(0, 3, 102);
  // The state is what follows the equals sign: in "A=x" it is found at 1 and the text is taken
  // from 2.
  for (const std::string& f : filas) EXPECT_EQ(f.substr(f.find('=') + 1), oculta);
  EXPECT_EQ(v.ObtenerAltoFranja(), 0);
  int ancho = 0, alto = 0;
  v.ObtenerTamanoDibujo(ancho, alto);
  // With the strip gone the drawing takes the full height of the window.
  EXPECT_EQ(alto, kAlto);
  // Afresh: fitted again to the data, the history holding that one view.
  EXPECT_EQ(v.NumeroVistasHistorial(), 1);
  EXPECT_FALSE(v.ObtenerCapas().EsVisible("A"));
}

TEST_F(PantallasVistaTest, AViewWithoutLayersIsToldSoAndTheScreenDoesNotRun) {
  CVistaMapa sinVentana;  // never attached: no layer at all
  std::string caja;
  ScriptedUser user;
  // The script only answers a message box and keeps its text; it waits for no screen.
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  CVistaMapa::AlPulsarCapas(&sinVentana, nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 99));
}

TEST_F(PantallasVistaTest, ThePropertiesAreCheckedInOrderAndWrittenOnOkOnly) {
  CVistaMapa& v = Crear();
  Preparar();
  Anadir("A", 0, 0);
  v.Regenerar();
  // The fraction shows the rounding: the field must open with 2501.
  v.FijarLimiteEtiquetas(2500.7);
  struct Caso {
    const char* escala;
    const char* tamano;
    const char* caja;  // part of the box's text
    int campo;         // the field that keeps the focus
  } casos[] = {
      {"abc", "0", "no válido", IDC_ESCALA_ETIQUETAS},
      {"-1", "0", "Mínimo: 0.000", IDC_ESCALA_ETIQUETAS},
      {"0", "0", "Mínimo: 1", IDC_TAMANO_ETIQUETAS},
      {"0", "12.5", "no válido", IDC_TAMANO_ETIQUETAS},
      {"0", "", "Debe introducir un valor", IDC_TAMANO_ETIQUETAS},
  };
  std::string escalaInicial, tamanoInicial, titulo;
  std::vector<std::string> cajas;
  std::vector<bool> focos;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND pantalla = u.WaitForTemplate(IDD_PROPIEDADES);
    escalaInicial = u.Text(IDC_ESCALA_ETIQUETAS);
    tamanoInicial = u.Text(IDC_TAMANO_ETIQUETAS);
    // A refused OK leaves the screen open, so the cases share one window and each rewrites both
    // fields.
    for (const Caso& c : casos) {
      Escribir(u, IDC_ESCALA_ETIQUETAS, c.escala);
      Escribir(u, IDC_TAMANO_ETIQUETAS, c.tamano);
      Aceptar(u);
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      bool foco = false;
      // GetFocus answers for the calling thread, so it must be asked on the user-interface thread,
      // once the box is gone.
      u.OnUi([&] { foco = GetFocus() == GetDlgItem(pantalla, c.campo); });
      focos.push_back(foco);
    }
    u.SavePng("propiedades.png");
    // Zero is the lowest scale accepted, so this pair passes both checks and OK closes the screen.
    Escribir(u, IDC_ESCALA_ETIQUETAS, "0");
    Escribir(u, IDC_TAMANO_ETIQUETAS, "14");
    Aceptar(u);
  });
  CVistaMapa::AlPulsarPropiedades(&v, nullptr);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(escalaInicial, "2501");
  EXPECT_EQ(tamanoInicial, "12");
  // Asserted because the loop below uses one index for the cases, the boxes and the focus results.
  ASSERT_EQ(cajas.size(), std::size(casos));
  for (std::size_t i = 0; i < cajas.size(); ++i) {
    EXPECT_NE(cajas[i].find(casos[i].caja), std::string::npos) << cajas[i];
    EXPECT_TRUE(focos[i]) << i;
  }
  // A limit of 0 turns labels off: no denominator is below it.
  EXPECT_EQ(v.ObtenerLimiteEtiquetas(), 0.0);
  EXPECT_EQ(v.ObtenerTamanoEtiquetas(), 14);
  EXPECT_FALSE(v.MostrarEtiquetas());
  // Cancel changes nothing.
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PROPIEDADES);
    // 900 would pass the check, so only Cancel keeps it out and the limit stays at the 0 written
    // before.
    Escribir(u, IDC_ESCALA_ETIQUETAS, "900");
    Cancelar(u);
  });
  CVistaMapa::AlPulsarPropiedades(&v, nullptr);
  ASSERT_TRUE(otro.Finish());
  EXPECT_EQ(v.ObtenerLimiteEtiquetas(), 0.0);
}

}  // namespace
}  // namespace pruebavistamapa
