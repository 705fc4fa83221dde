// The chainage set-ups driven as a surveyor would: the offset set-up's defaults, a start
// chainage outside the alignment refused, OK running the measuring screen with the typed
// values and showing the set-up again, the values remembered for the next opening, and
// the dashes entry giving a measuring screen without cross sections, an offset that is no
// number refused; the code set-up refusing a code with "/" and passing its side; "..."
// reloading both set-ups from the project's components.
#include "roadstakeout/DlgPkReplanteo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "resources/dialogos/Componentes.h"
#include "resources/dialogos/PkCodigo.h"
#include "resources/dialogos/PkDesplazamiento.h"
#include "roadstakeout/AlturaSeccion.h"
#include "roadstakeout/DlgReplanteoPk.h"
#include "stakeout/GraficoReplanteo.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/shell/TecladoPrueba.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;

class DlgPkReplanteoTest : public ReplanteoCarreteraTest {
 protected:
  void SetUp() override {
    ReplanteoCarreteraTest::SetUp();
    CDlgPkDesplazamiento::OlvidarValores();
    g_TecladoAlFocoSimple = 0;
  }
  void TearDown() override {
    CDlgPkDesplazamiento::OlvidarValores();
    ReplanteoCarreteraTest::TearDown();
  }
  static void Escribir(ScriptedUser& u, int id, const char* texto) {
    HWND campo = u.Control(id);
    u.OnUi([&] { SetWindowText(campo, texto); });
  }
  static void Ok(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
  }
  // The measuring screen that OK opened: its chainage, offset and elevation flag, then
  // closed.
  struct Medicion {
    double pk = -1, desplazamiento = -1;
    bool conCota = true;
  };
  static Medicion CerrarMedicion(ScriptedUser& u) {
    Medicion m;
    HWND ventana = u.WaitForTemplate(IDD_REPLANTEO_PK);
    auto* pantalla = static_cast<CDlgReplanteoPk*>(CWnd::FromHandle(ventana));
    u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
    m.pk = pantalla->PkActual();
    m.desplazamiento = pantalla->Desplazamiento();
    m.conCota = pantalla->TieneCota();
    u.WaitFor([&] { return !pantalla->EstaOcupado(); }, "view ready");
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return IsWindow(ventana) == FALSE; }, "measuring screen closed");
    return m;
  }
};

TEST_F(DlgPkReplanteoTest, TheOffsetSetUpRunsTheScreenAndRemembersItsValues) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  std::string inicialDefecto, intervaloDefecto, aviso, inicialRecordado, desplRecordado;
  DlgPkReplanteoTest::Medicion primera, sinSecciones;
  int abiertas = 0;
  {
    CDlgPkDesplazamiento setup;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
      inicialDefecto = u.Text(IDC_PKD_INICIAL);
      intervaloDefecto = u.Text(IDC_PKD_VALOR_INTERVALO);
      Escribir(u, IDC_PKD_INICIAL, "300.5");  // beyond the alignment's end
      Ok(u);
      aviso = u.AnswerBox(IDOK);
      Escribir(u, IDC_PKD_INICIAL, "120");
      Escribir(u, IDC_PKD_DESPLAZAMIENTO, "-3.2");
      Ok(u);
      primera = CerrarMedicion(u);
      u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
      u.SavePng("pk_desplazamiento.png");
      u.TapControl(IDC_PKD_CANCELAR);
    });
    setup.DoModal();
    ASSERT_TRUE(user.Finish());
    abiertas = setup.PantallasAbiertas();
  }
  {
    CDlgPkDesplazamiento setup;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
      inicialRecordado = u.Text(IDC_PKD_INICIAL);
      desplRecordado = u.Text(IDC_PKD_DESPLAZAMIENTO);
      u.ChooseItem(IDC_PKD_TRANSVERSAL, 0);  // the dashes: no cross sections
      Ok(u);
      sinSecciones = CerrarMedicion(u);
      u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
      u.TapControl(IDC_PKD_CANCELAR);
    });
    setup.DoModal();
    ASSERT_TRUE(user.Finish());
  }
  EXPECT_EQ(inicialDefecto, "0.000");
  EXPECT_EQ(intervaloDefecto, "10.000");
  EXPECT_FALSE(aviso.empty());
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(primera.pk, 120.0);
  EXPECT_DOUBLE_EQ(primera.desplazamiento, -3.2);
  EXPECT_TRUE(primera.conCota);  // from the section at 120
  EXPECT_EQ(inicialRecordado, "120.000");
  EXPECT_EQ(desplRecordado, "-3.200");
  EXPECT_EQ(sinSecciones.pk, 120.0);
  EXPECT_FALSE(sinSecciones.conCota);  // no sections and no vertical alignment
}

TEST_F(DlgPkReplanteoTest, TheCodeSetUpRefusesABadCodeAndPassesItsSide) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgPkCodigo setup;
  ScriptedUser user;
  std::string aviso;
  double pk = 0;
  std::string codigoPantalla;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PK_CODIGO);
    Escribir(u, IDC_PKC_INICIAL, "100");
    Escribir(u, IDC_PKC_CODIGO, "B/DR");
    Ok(u);
    aviso = u.AnswerBox(IDOK);
    Escribir(u, IDC_PKC_CODIGO, "BIL");
    Ok(u);
    HWND ventana = u.WaitForTemplate(IDD_REPLANTEO_PK);
    auto* pantalla = static_cast<CDlgReplanteoPkCodigo*>(CWnd::FromHandle(ventana));
    u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
    pk = pantalla->PkActual();
    codigoPantalla = pantalla->Codigo();
    u.SavePng("pk_codigo_medicion.png");
    u.WaitFor([&] { return !pantalla->EstaOcupado(); }, "view ready");
    u.TapAt(240 - 18, 10);
    u.WaitFor([&] { return IsWindow(ventana) == FALSE; }, "measuring screen closed");
    u.SavePng("pk_codigo.png");
    u.TapControl(IDC_PKC_CANCELAR);
  });
  setup.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(aviso.empty());
  EXPECT_EQ(pk, 100.0);
  EXPECT_EQ(codigoPantalla, "BIL");
  EXPECT_EQ(setup.PantallasAbiertas(), 1);
}

// An offset typed as a word is refused with the set-up's warning and the focus on the
// field; no measuring screen opens until it is a number.
TEST_F(DlgPkReplanteoTest, TheOffsetSetUpRefusesAnOffsetThatIsNoNumber) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgPkDesplazamiento setup;
  ScriptedUser user;
  std::string aviso;
  int foco = 0;
  DlgPkReplanteoTest::Medicion medicion;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
    Escribir(u, IDC_PKD_INICIAL, "120");
    Escribir(u, IDC_PKD_DESPLAZAMIENTO, "tres");
    Ok(u);
    aviso = u.AnswerBox(IDOK);
    u.OnUi([&] {
      HWND f = GetFocus();
      foco = f && GetParent(f) == ventana ? GetDlgCtrlID(f) : 0;
    });
    Escribir(u, IDC_PKD_DESPLAZAMIENTO, "3");
    Ok(u);
    medicion = CerrarMedicion(u);
    u.WaitForTemplate(IDD_PK_DESPLAZAMIENTO);
    u.TapControl(IDC_PKD_CANCELAR);
  });
  setup.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(aviso.empty());
  EXPECT_EQ(foco, IDC_PKD_DESPLAZAMIENTO);
  EXPECT_EQ(setup.PantallasAbiertas(), 1);  // only the run with the number
  EXPECT_DOUBLE_EQ(medicion.desplazamiento, 3.0);
}

// What the file browser of the components screen answers.
int NavegadorEjeNorte(const RegPeticionFichero&, char* ruta, char* nombre) {
  std::snprintf(ruta, 256, "%s", "\\obra\\norte.eje");
  std::snprintf(nombre, 256, "%s", "norte");
  return 1;
}

// "..." opens the project's components; the surveyor chooses the alignment norte.eje
// (chainages 500 to 700, due north) and comes back: each set-up reads its data again, so
// its start chainage is the new alignment's first (nothing remembered, nothing kept of the
// 150 typed before), its final chainage and file line are the new alignment's, the combo
// holds each cross-section file once, and 150, inside the old range, is now refused.
TEST_F(DlgPkReplanteoTest, TheComponentsButtonReloadsTheSetUp) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  WriteDeviceFile("\\obra\\norte.eje",
                  "500.000 1000.000 2000.000 0.0000 0.000 0.000\n"
                  "700.000 1000.000 2200.000 0.0000 0.000 0.000\n");
  FijarNavegadorFicheros(&NavegadorEjeNorte);
  const struct {
    bool porCodigo;
    int plantilla, idInicial, entradasCombo;
  } casos[] = {{true, IDD_PK_CODIGO, IDC_PKC_INICIAL, 1},
               {false, IDD_PK_DESPLAZAMIENTO, IDC_PKD_INICIAL, 2}};  // the dashes too
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.porCodigo ? "code" : "offset");
    char actual[260] = "";  // the project's own alignment again
    if (ObtenerComponenteProyecto(actual, COMPONENTE_EJE, g_RutaProyecto) == 1 &&
        !TextosIguales(actual, kEje)) {
      QuitarComponenteProyecto(actual, COMPONENTE_EJE);
      ASSERT_EQ(AsignarComponenteProyecto(kEje, COMPONENTE_EJE), 1);
    }
    std::unique_ptr<CDlgPkReplanteo> setup;
    if (caso.porCodigo) {
      setup = std::make_unique<CDlgPkCodigo>();
    } else {
      setup = std::make_unique<CDlgPkDesplazamiento>();
    }
    std::string inicialAntes, finalAntes, inicial, final, fichero, aviso;
    int entradas = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(caso.plantilla);
      inicialAntes = u.Text(caso.idInicial);
      finalAntes = u.Text(IDC_PKC_FINAL);
      Escribir(u, caso.idInicial, "150");
      u.TapControl(IDC_PKC_COMPONENTES);
      HWND componentes = u.WaitForTemplate(IDD_COMPONENTES);
      RECT r{};
      HWND lista = u.Control(IDC_COMP_LISTA);
      u.OnUi([&] { GetWindowRect(lista, &r); });
      u.TapAt(r.left + 20, r.top + 17 + 13 * 2 + 6);  // the alignment's row (the third)
      u.Settle();
      u.Tap(u.Control(IDC_COMP_SELECCIONAR));
      u.Settle();
      u.OnUi([&] { PostMessage(componentes, WM_COMMAND, IDOK, 0); });
      u.WaitFor([&] { return IsWindow(componentes) == FALSE; }, "components closed");
      u.WaitForTemplate(caso.plantilla);
      inicial = u.Text(caso.idInicial);
      final = u.Text(IDC_PKC_FINAL);
      fichero = u.Text(IDC_PKC_FICHERO);
      HWND combo = u.Control(IDC_PKC_TRANSVERSAL);
      u.OnUi([&] { entradas = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0)); });
      Escribir(u, caso.idInicial, "150");
      Ok(u);
      aviso = u.AnswerBox(IDOK);
      u.TapControl(IDC_PKC_CANCELAR);
    });
    setup->DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(inicialAntes, "0.000");
    EXPECT_EQ(finalAntes, "300.000");
    EXPECT_EQ(inicial, "500.000");
    EXPECT_EQ(final, "700.000");
    EXPECT_NE(fichero.find("norte"), std::string::npos) << fichero;
    EXPECT_EQ(entradas, caso.entradasCombo);
    EXPECT_FALSE(aviso.empty());
    EXPECT_EQ(setup->PantallasAbiertas(), 0);
  }
  FijarNavegadorFicheros(nullptr);
}

// Each set-up opens with no keyboard over it, the offset set-up's second opening (its
// values remembered) too: the keyboard opens where the surveyor taps, on its numeric keys
// for the chainage, the offset, the interval and the thickness, on its letters for the code.
TEST_F(DlgPkReplanteoTest, TheSetUpsOpenWithoutTheKeyboardAndTheirNumbersTakeTheNumericKeys) {
  using pruebas_teclado::TecladoAbierto;
  using pruebas_teclado::TECLAS_LETRAS;
  using pruebas_teclado::TECLAS_NUMERICAS;
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  pruebas_teclado::PrepararCatalogos();
  g_TecladoAlFocoSimple = 1;
  const std::vector<std::pair<int, TecladoAbierto>> desplazamiento = {
      {IDC_PKD_INICIAL, TECLAS_NUMERICAS},
      {IDC_PKD_DESPLAZAMIENTO, TECLAS_NUMERICAS},
      {IDC_PKD_VALOR_INTERVALO, TECLAS_NUMERICAS},
      {IDC_PKD_ESPESOR, TECLAS_NUMERICAS}};
  const std::vector<std::pair<int, TecladoAbierto>> codigo = {
      {IDC_PKC_INICIAL, TECLAS_NUMERICAS},
      {IDC_PKC_VALOR_INTERVALO, TECLAS_NUMERICAS},
      {IDC_PKC_ESPESOR, TECLAS_NUMERICAS},
      {IDC_PKC_CODIGO, TECLAS_LETRAS}};
  const struct {
    const char* nombre;
    bool porCodigo;
    int plantilla;
    const std::vector<std::pair<int, TecladoAbierto>>& campos;
  } casos[] = {{"offset", false, IDD_PK_DESPLAZAMIENTO, desplazamiento},
               {"offset again", false, IDD_PK_DESPLAZAMIENTO, desplazamiento},
               {"code", true, IDD_PK_CODIGO, codigo}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::unique_ptr<CDlgPkReplanteo> setup;
    if (caso.porCodigo) {
      setup = std::make_unique<CDlgPkCodigo>();
    } else {
      setup = std::make_unique<CDlgPkDesplazamiento>();
    }
    bool alAbrir = true;
    std::vector<std::pair<int, TecladoAbierto>> vistos;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(caso.plantilla);
      u.EndStartGuards();
      u.Settle();
      alAbrir = u.Eventually([] { return pruebas_teclado::HayTeclado(); }, 400);
      if (alAbrir) {
        pruebas_teclado::PulsarTecla(u, pruebas_teclado::EsperarTeclado(u),
                                     pruebas_teclado::LeyendaCancelar());
        u.WaitFor([] { return !pruebas_teclado::HayTeclado(); }, "the keyboard to close");
      }
      for (const auto& [id, esperado] : caso.campos)
        vistos.push_back({id, pruebas_teclado::TecladoAlTocar(u, u.Control(id))});
      u.TapControl(IDC_PKC_CANCELAR);
    });
    setup->DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(alAbrir);
    EXPECT_EQ(vistos, caso.campos);
  }
}

// The value dialog of the measuring screens' "D." button takes the offset, a number: its
// field opens the keyboard's numeric keys; the same dialog for "C." takes a code, and opens
// the letters.
TEST_F(DlgPkReplanteoTest, TheOffsetOfTheDButtonOpensTheNumericKeysAndTheCodeTheLetters) {
  using pruebas_teclado::TecladoAbierto;
  pruebas_teclado::PrepararCatalogos();
  g_TecladoAlFocoSimple = 1;
  CGraficoReplanteo grafico;
  std::vector<TecladoAbierto> vistos;
  for (bool desplazamiento : {true, false}) {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_ALTURA_SECCION);
      auto* dialogo = static_cast<CDlgAlturaSeccion*>(CWnd::FromHandle(v));
      u.EndStartGuards();
      vistos.push_back(pruebas_teclado::TecladoAlTocar(u, GetDlgItem(v, IDC_AS_VALOR)));
      u.OnUi([&] { dialogo->EndDialog(IDCANCEL); });
    });
    if (desplazamiento) {
      double valor = 1.5;
      EXPECT_EQ(PedirDesplazamiento(grafico, &valor, nullptr), 0);  // cancelled
    } else {
      char codigo[257] = "BIL";
      int lado = 0;
      EXPECT_EQ(PedirCodigo(grafico, codigo, &lado, nullptr), 0);
    }
    ASSERT_TRUE(user.Finish());
  }
  const std::vector<TecladoAbierto> esperados = {pruebas_teclado::TECLAS_NUMERICAS,
                                                 pruebas_teclado::TECLAS_LETRAS};
  EXPECT_EQ(vistos, esperados);
}

}  // namespace
