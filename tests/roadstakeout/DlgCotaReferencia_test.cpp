// The reference elevation dialog: the sources offered for each set of project components
// (sorted by text), a preselected type, OK refused without a choice, with a thickness that
// is no number and with a coded source without code, the choice handed back, Cancel
// clearing it, and a cross-section file without vertices ending the dialog at once.
#include "roadstakeout/DlgCotaReferencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/CotaReferencia.h"
#include "tests/roadstakeout/PruebasCarretera.h"

namespace {

using pruebas::ReplanteoCarreteraTest;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

// Each helper looks up its window or control first and then sends the messages inside OnUi.
// Results go into locals captured by reference, so returning them relies on OnUi having finished.
class CotaReferenciaTest : public ReplanteoCarreteraTest {
 protected:
  static V Entradas(ScriptedUser& u) {
    V entradas;
    HWND lista = u.Control(IDC_CR_TIPOS);
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        // LB_GETTEXT takes no buffer size, so an entry has to fit in 299 characters plus its
        // terminator.
        char texto[300] = "";
        SendMessage(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(texto));
        entradas.push_back(texto);
      }
    });
    return entradas;
  }
  static int Seleccion(ScriptedUser& u) {
    // -2 differs from LB_ERR (-1), which LB_GETCURSEL gives when nothing is selected, so "never
    // asked" and "no selection" stay apart.
    int s = -2;
    HWND lista = u.Control(IDC_CR_TIPOS);
    u.OnUi([&] { s = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0)); });
    return s;
  }
  static void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND ventana = u.ActiveWindow();
    u.OnUi([&] { SetDlgItemText(ventana, id, texto); });
  }
  static void Ok(ScriptedUser& u) {
    HWND ventana = u.ActiveWindow();
    // Posted, not sent: a refused OK opens a modal box, and a SendMessage would not return until
    // that box closed, leaving the script unable to answer it.
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
  }
  // The list's entry of that text chosen as a tap does.
  static void Elegir(ScriptedUser& u, const std::string& texto) {
    HWND ventana = u.ActiveWindow();
    HWND lista = u.Control(IDC_CR_TIPOS);
    u.OnUi([&] {
      // Starting at -1 searches the whole list. A text that is not there gives LB_ERR, which
      // LB_SETCURSEL takes as "clear the selection".
      const LRESULT i = SendMessage(lista, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(texto.c_str()));
      SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      // LB_SETCURSEL sends no LBN_SELCHANGE of its own, so the notification is posted by hand for
      // the dialog to learn of the choice.
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_CR_TIPOS, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(lista));
    });
    u.Settle();
  }
  static std::string T(int g, int i) { return ObtenerMensaje(0, g, i); }
};

TEST_F(CotaReferenciaTest, TheTemplateHasTheControlsTheDialogBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COTA_REFERENCIA,
      {IDC_CR_CANCELAR, IDC_CR_ESPESOR, IDC_CR_SIGUIENTE, IDC_CR_TIPOS, IDC_CR_CODIGO}));
}

TEST_F(CotaReferenciaTest, TheSourcesOfferedFollowTheProjectsComponents) {
  struct Caso {
    const char* nombre;
    bool secciones, rasante, peraltes;
    // Listed by source, not in display order. T(7, 64) appears only in the rows with both vertical
    // alignment and superelevation; superelevation alone offers nothing.
    V entradas;
  } const casos[] = {
      {"sections", true, false, false, {T(7, 62), T(7, 66)}},
      {"vertical alignment", false, true, false, {T(6, 122)}},
      {"alignment and superelevation", false, true, true, {T(6, 122), T(7, 64)}},
      {"all", true, true, true, {T(7, 62), T(7, 63), T(6, 122), T(7, 64), T(7, 66), T(7, 65)}},
      {"superelevation alone", false, false, true, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The project starts with cross sections and each case leaves its components behind, so all
    // three are removed before the case adds its own.
    QuitarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES);
    QuitarComponenteProyecto("", COMPONENTE_RASANTE);
    QuitarComponenteProyecto("", COMPONENTE_PERALTES);
    if (caso.secciones) {
      ASSERT_EQ(AsignarComponenteProyecto(kTransversales, COMPONENTE_TRANSVERSALES), 1);
    }
    if (caso.rasante) {
      ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
    }
    if (caso.peraltes) {
      ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.per", COMPONENTE_PERALTES), 1);
    }
    V entradas;
    CDlgCotaReferencia dialogo;
    ScriptedUser user;
    // The script has to be started before DoModal, which blocks until the script closes the
    // dialog; the captured values are checked after Finish.
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_COTA_REFERENCIA);
      entradas = Entradas(u);
      u.TapAt(18, 10);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    V esperadas = caso.entradas;
    // Sorted by the byte order of std::string, to match the order in which the list shows its
    // texts.
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(entradas, esperadas);
    // Cancel clears the choice but not what was read: with sections, the fixture's 23 vertices are
    // still there after the dialog closes.
    EXPECT_EQ(dialogo.Transversales(), caso.secciones ? 5 : SIN_TRANSVERSALES);
    if (caso.secciones) {
      EXPECT_EQ(dialogo.Conjunto().vertices.ObtenerNumElementos(), 23);
    }
  }
}

// OK stays until a source is chosen, the thickness is a number and a coded source has its
// code; then the choice comes back.
TEST_F(CotaReferenciaTest, OkHandsBackTheCheckedChoice) {
  // The second half preselects the vertical alignment, so the project needs one; the coded source
  // T(7, 66) comes with the cross sections.
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.ras", COMPONENTE_RASANTE), 1);
  std::string sinEleccion, espesorMalo, sinCodigo, titulo, cancelar;
  int preseleccion = -2, foco = 0;
  CDlgCotaReferencia dialogo;
  dialogo.Espesor = 0.25;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_COTA_REFERENCIA);
    u.SavePng("cota_referencia.png");
    cancelar = u.Text(IDC_CR_CANCELAR);
    Ok(u);
    sinEleccion = u.AnswerBox(IDOK);
    Elegir(u, T(7, 66));
    Poner(u, IDC_CR_ESPESOR, "0,15");
    Ok(u);
    espesorMalo = u.AnswerBox(IDOK);
    Poner(u, IDC_CR_ESPESOR, "0.15");
    Ok(u);
    sinCodigo = u.AnswerBox(IDOK);
    u.Settle();
    // GetFocus only sees the focus of the calling thread's message queue, hence OnUi; the Settle
    // before it lets the dialog move the focus once the box is gone.
    u.OnUi([&] { foco = GetDlgCtrlID(GetFocus()); });
    Poner(u, IDC_CR_CODIGO, "EJE");
    Ok(u);
  });
  EXPECT_EQ(dialogo.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cancelar, ObtenerMensaje(0, 1, 35));
  EXPECT_EQ(sinEleccion, ObtenerMensaje(0, 4, 53));
  EXPECT_FALSE(espesorMalo.empty());
  EXPECT_FALSE(sinCodigo.empty());
  EXPECT_EQ(foco, IDC_CR_CODIGO);
  EXPECT_EQ(dialogo.Tipo, TIPO_COTA_CODIGO);
  // The typed 0.15 has replaced the 0.25 set before opening.
  EXPECT_DOUBLE_EQ(dialogo.Espesor, 0.15);
  EXPECT_STREQ(dialogo.Codigo, "EJE");

  // A preselected type shows its entry and the thickness; Cancel (the title bar's or the
  // button) clears the choice.
  for (int boton : {0, IDC_CR_CANCELAR}) {
    CDlgCotaReferencia otro;
    otro.Tipo = TIPO_COTA_RASANTE;
    otro.Espesor = 0.25;
    // A code is set although this type needs none, so that the check after Cancel can show it
    // emptied.
    std::strcpy(otro.Codigo, "X");
    std::string espesor;
    ScriptedUser u2;
    u2.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_COTA_REFERENCIA);
      preseleccion = Seleccion(u);
      V entradas = Entradas(u);
      // Guards the index: with no selection it would be negative, and the EXPECT_GE after the
      // dialog reports that case.
      if (preseleccion >= 0) {
        EXPECT_EQ(entradas[preseleccion], T(6, 122));
      }
      espesor = u.Text(IDC_CR_ESPESOR);
      // 0 is no control id; it stands for the tap on the title bar.
      if (boton)
        u.TapControl(boton);
      else
        u.TapAt(18, 10);
    });
    EXPECT_EQ(otro.DoModal(), IDCANCEL);
    ASSERT_TRUE(u2.Finish());
    EXPECT_GE(preseleccion, 0);
    EXPECT_EQ(espesor, "0.250");
    EXPECT_EQ(otro.Tipo, TIPO_COTA_NINGUNA);
    EXPECT_EQ(otro.Espesor, 0.0);
    EXPECT_STREQ(otro.Codigo, "");
  }
}

TEST_F(CotaReferenciaTest, ACrossSectionFileWithoutVerticesEndsTheDialog) {
  // The file stays assigned to the project and only its content goes. A project with no
  // cross-section file at all still opens the dialog, as the components test shows.
  WriteDeviceFile(kTransversales, "");
  std::string caja;
  CDlgCotaReferencia dialogo;
  ScriptedUser user;
  // The script waits for the box alone, not the template, and DoModal then returns its own result
  // instead of IDCANCEL.
  user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
  EXPECT_EQ(dialogo.DoModal(), RESULTADO_COTA_REFERENCIA_FALLIDA);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 21));
}

}  // namespace
