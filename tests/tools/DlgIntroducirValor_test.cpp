// The value entry: the characters it refuses and accepts, OK with an empty edit, Cancel, a
// dialog without title, a long UTF-8 text cut at a character, and the keyboard that opens
// on the edit for this dialog only.
#include "tools/DlgIntroducirValor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/IntroducirValor.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

class IntroducirValorTest : public PantallaTest {};

TEST_F(IntroducirValorTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(
      testsupport::TemplateHasControls(IDD_INTRODUCIR_VALOR, {IDC_ETIQUETA_VALOR, IDC_VALOR}));
}

// A refusal gives the edit the focus again, and in this dialog the edit's focus opens the
// keyboard on the refused text once the dialog's start is over (however quickly the user
// taps): the user corrects it there.
TEST_F(IntroducirValorTest, CharactersOfNoFileNameAreRefusedAndReopenTheKeyboardOnTheEdit) {
  CDlgIntroducirValor dialogo;
  dialogo.FijarTitulo("Nombre");
  dialogo.FijarEtiqueta("Base");
  std::string etiqueta;
  struct Rechazo {
    std::string texto, caja, teclado;
    bool abierta = false;
  };
  std::vector<Rechazo> rechazos;
  for (const char* texto : {"12:30", "a/b", "a\\b", "a*", "¿a?", "<a", "a>", "a|b"})
    rechazos.push_back({texto, "", "", false});
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.EndStartGuards();
    etiqueta = u.Text(IDC_ETIQUETA_VALOR);
    for (Rechazo& rechazo : rechazos) {
      Poner(u, IDC_VALOR, rechazo.texto);
      Aceptar(u);
      rechazo.caja = u.AnswerBox(IDOK);
      u.OnUi([&] { rechazo.abierta = IsWindowVisible(ventana) != FALSE; });
      rechazo.teclado = pruebas_teclado::CancelarTecladoDelRechazo(u, ventana);
    }
    // A double quote, blanks, a minus sign and a decimal point are no file-name fault.
    Poner(u, IDC_VALOR, "\"Norte\" -1.5 m");
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(etiqueta, "Base");
  EXPECT_STREQ(dialogo.Titulo(), "Nombre");
  for (const Rechazo& rechazo : rechazos) {
    SCOPED_TRACE(rechazo.texto);
    EXPECT_EQ(rechazo.caja, ObtenerMensaje(2, 9, 15));
    EXPECT_TRUE(rechazo.abierta);
    EXPECT_EQ(rechazo.teclado, rechazo.texto);
  }
  EXPECT_STREQ(dialogo.Valor(), "\"Norte\" -1.5 m");
}

TEST_F(IntroducirValorTest, AnEmptyEditOrCancelGivesTheInitialValueBack) {
  struct Caso {
    const char* inicial;
    bool cancelar;
    int resultado;
  } casos[] = {
      {"1.650", false, IDOK},
      {"", false, IDOK},
      {"1.650", true, IDCANCEL},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.inicial) + (caso.cancelar ? " cancel" : " ok"));
    CDlgIntroducirValor dialogo;
    dialogo.FijarEtiqueta("Altura");
    dialogo.FijarValor(caso.inicial);
    std::string mostrado;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
      mostrado = u.Text(IDC_VALOR);
      if (caso.cancelar) {
        Poner(u, IDC_VALOR, "2.000");
        Cancelar(u);
      } else {
        Poner(u, IDC_VALOR, "");
        Aceptar(u);
      }
    });
    EXPECT_EQ(dialogo.DoModal(), caso.resultado);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(mostrado, caso.inicial);
    EXPECT_STREQ(dialogo.Valor(), caso.inicial);
    // Only a label: the title bar has no text.
    EXPECT_STREQ(dialogo.Titulo(), "");
  }
}

TEST_F(IntroducirValorTest, ALongUtf8TextIsCutAtACharacter) {
  // "x" and 200 characters of two bytes: byte 256 would split one.
  std::string largo = "x";
  for (int i = 0; i < 200; ++i) largo += "é";
  CDlgIntroducirValor dialogo;
  dialogo.FijarEtiqueta("Código");
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    Poner(u, IDC_VALOR, largo);
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(std::string(dialogo.Valor()), largo.substr(0, 255));
}

TEST_F(IntroducirValorTest, TheKeyboardOpensOnTheEditForThisDialogOnly) {
  ASSERT_EQ(g_Configuracion->tecladoAlFoco, 0);
  CDlgIntroducirValor dialogo;
  dialogo.FijarEtiqueta(ObtenerMensaje(0, 6, 36));
  dialogo.FijarTitulo(ObtenerMensaje(0, 6, 36));
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.EndStartGuards();
    u.Tap(u.Control(IDC_VALOR));
    CDlgTecladoPantalla* teclado = pruebas_teclado::EsperarTeclado(u);
    pruebas_teclado::PulsarTecla(u, teclado, "3");
    pruebas_teclado::PulsarTecla(u, teclado, "0");
    pruebas_teclado::PulsarTecla(u, teclado, pruebas_teclado::LeyendaAceptar());
    u.WaitFor([&] { return u.Text(IDC_VALOR) == "30"; }, "the zone typed");
    Aceptar(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(dialogo.Valor(), "30");
  EXPECT_STREQ(dialogo.Titulo(), ObtenerMensaje(0, 6, 36));
  // The screens that come after it keep the configured behaviour.
  EXPECT_EQ(g_TecladoAlFoco, 0);
}

}  // namespace
