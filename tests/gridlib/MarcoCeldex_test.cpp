// The library's own dialog base and value dialog, run inside the test: the title bar
// placed by ids, the title text, the pen on the title buttons, the keyboard held back for
// 300 ms, and the value dialog that accepts every text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Rutas.h"
#include "gridlib/framework/DlgIntroducirValor.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"
#include "platform/ui/resources.h"
#include "resources/celdex/ValorCeldex.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class MarcoCeldexTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    // The library's bitmaps first, as while its code runs.
    anterior_ = platform::ui::SetResourceHandle(
        platform::ui::ResourceHandleOf(reinterpret_cast<const void*>(&MarcoCeldexTest::Nada)));
  }
  void TearDown() override {
    platform::ui::SetResourceHandle(anterior_);
    ScreenTest::TearDown();
  }
  static void Nada() {}

 private:
  HINSTANCE anterior_ = nullptr;
};

TEST_F(MarcoCeldexTest, TheTemplateHasTheControlsTheValueDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_VALOR_CELDEX,
                                               {IDC_ETIQUETA_VALOR_CELDEX, IDC_VALOR_CELDEX}));
}

// A value dialog whose extra title button was added before Cancel, to see where it goes.
class CDlgValorConExtra : public celdex::CDlgIntroducirValor {
 public:
  explicit CDlgValorConExtra(CWnd* padre) : celdex::CDlgIntroducirValor(padre) {
    AnadirBotonTitulo(&Contar, this, nullptr);
  }
  int pulsaciones = 0;

 private:
  static void Contar(void* contexto, void*, RegElementoVentana*) {
    ++static_cast<CDlgValorConExtra*>(contexto)->pulsaciones;
  }
};

TEST_F(MarcoCeldexTest, TheValueDialogTakesEveryTextCutTo256Bytes) {
  struct Caso {
    std::string escrito;
    const char* valorPrevio;
    std::string esperado;
  } casos[] = {
      {"C:\\obra\\*.pun", "", "C:\\obra\\*.pun"},
      {"", "previo", "previo"},  // an empty box leaves the value as it was
      {std::string(300, 'v'), "", std::string(256, 'v')},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.escrito.substr(0, 20));
    celdex::CDlgIntroducirValor dialogo(nullptr);
    std::strcpy(dialogo.titulo, "Buscar");
    std::strcpy(dialogo.etiqueta, "Nombre");
    std::strcpy(dialogo.valor, caso.valorPrevio);
    ScriptedUser user;
    std::string etiqueta;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_VALOR_CELDEX);
      etiqueta = u.Text(IDC_ETIQUETA_VALOR_CELDEX);
      u.OnUi([&] { SetDlgItemText(ventana, IDC_VALOR_CELDEX, caso.escrito.c_str()); });
      RECT r{};
      GetWindowRect(ventana, &r);
      u.TapAt(r.right - 18, r.top + 10);
    });
    EXPECT_EQ(dialogo.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(etiqueta, "Nombre");
    EXPECT_EQ(std::string(dialogo.valor), caso.esperado);
  }
}

TEST_F(MarcoCeldexTest, TheSmallDialogIsCentredFramedAndItsTitleButtonsGoByTheirIds) {
  CDlgValorConExtra dialogo(nullptr);
  // A title longer than the bar's 64 bytes is cut to them (one that long is never shown whole:
  // the screen shown below has one that fits its bar).
  dialogo.EstablecerTitulo(std::string(70, 't').c_str());
  EXPECT_STREQ(dialogo.Titulo(), std::string(64, 't').c_str());
  std::strcpy(dialogo.titulo, "Valor");
  RECT ventana{};
  int xCancelar = -1, xExtra = -1, xAceptar = -1, estadoArmado = -1;
  COLORREF marco = 0;
  bool tecladoAntes = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND h = u.WaitForTemplate(IDD_VALOR_CELDEX);
    GetWindowRect(h, &ventana);
    u.OnUi([&] {
      for (int i = 0; i < dialogo.NumElementos(); ++i) {
        const RegElementoVentana* e = dialogo.Elemento(i);
        if (e->id == ID_BOTON_CANCELAR) xCancelar = e->rectangulo.left;
        if (e->id == ID_BOTON_TITULO_EXTRA) xExtra = e->rectangulo.left;
        if (e->id == ID_BOTON_ACEPTAR) xAceptar = e->rectangulo.left;
      }
      tecladoAntes = dialogo.Inicializando();
    });
    const std::string png = u.SavePng("celdex_valor_marco.png");
    marco = testsupport::PixelInPicture(png, ventana.left, ventana.bottom - 1);
    // The pen dragged onto the extra button arms it; lifting it there runs its action.
    u.PenDown(ventana.left + 100, ventana.top + 30);
    u.PenMove(ventana.left + xExtra + 10, ventana.top + 10);
    u.OnUi([&] {
      for (int i = 0; i < dialogo.NumElementos(); ++i) {
        if (dialogo.Elemento(i)->id == ID_BOTON_TITULO_EXTRA)
          estadoArmado = dialogo.Elemento(i)->estado;
      }
    });
    u.PenUp(ventana.left + xExtra + 10, ventana.top + 10);
    u.TapAt(ventana.left + 18, ventana.top + 10);  // Cancel
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(dialogo.Titulo(), "Valor");
  EXPECT_TRUE(tecladoAntes);
  // Centred on the 240 x 320 display.
  EXPECT_NEAR((ventana.left + ventana.right) / 2, 120, 1);
  EXPECT_NEAR((ventana.top + ventana.bottom) / 2, 160, 1);
  EXPECT_EQ(marco, RGB(0, 0, 255));
  EXPECT_EQ(xCancelar, 0);
  EXPECT_EQ(xExtra, 36 + 3);
  EXPECT_EQ(xAceptar, (ventana.right - ventana.left) - 36);
  EXPECT_EQ(estadoArmado, ESTADO_FOCO);
  EXPECT_EQ(dialogo.pulsaciones, 1);
}

TEST_F(MarcoCeldexTest, AnEmptyTitleTurnsTheBarOnAndDrawsNothing) {
  celdex::CDlgIntroducirValor dialogo(nullptr);
  EXPECT_TRUE(dialogo.BarraTitulo());  // the buttons
  dialogo.EstablecerTitulo("");
  EXPECT_STREQ(dialogo.Titulo(), "");
  dialogo.EstablecerTitulo(nullptr);
  EXPECT_TRUE(dialogo.BarraTitulo());
}

TEST_F(MarcoCeldexTest, ATapIntoTheEditBoxOpensTheKeyboardOnlyAfter300Ms) {
  celdex::CDlgIntroducirValor dialogo(nullptr);
  std::strcpy(dialogo.valor, "12");
  bool tecladoPronto = true;
  std::string devuelto;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VALOR_CELDEX);
    u.TapControl(IDC_VALOR_CELDEX);  // within the first 300 ms
    u.Settle();
    u.OnUi([&] {
      tecladoPronto = platform::ui::WindowTemplateId(platform::ui::InnermostModalWindow()) == 546;
    });
    u.EndStartGuards();
    u.OnUi([&] { ::SetFocus(GetDlgItem(ventana, IDOK)); });
    u.TapControl(IDC_ETIQUETA_VALOR_CELDEX);
    u.TapControl(IDC_VALOR_CELDEX);
    HWND teclado = u.WaitForTemplate(546);
    u.OnUi([&] { EndDialog(teclado, IDCANCEL); });
    u.Settle();
    devuelto = u.Text(IDC_VALOR_CELDEX);
    RECT r{};
    GetWindowRect(ventana, &r);
    u.TapAt(r.left + 18, r.top + 10);
  });
  EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(tecladoPronto);
  EXPECT_EQ(devuelto, "12");
}

}  // namespace
