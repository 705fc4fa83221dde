// The cross-section vertex list and its vertex dialog, on a caller's array: insertion (the
// sort, the list at 100 vertices and empty), editing by button and by double tap, the vertex
// dialog's checks (empty or garbage numbers refused), delete, and the results of OK.
#include "legacy/screens/DlgEdicionNumerica.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "legacy/screens/DlgVerticeTransversal.h"
#include "resources/dialogos/EdicionNumerica.h"
#include "resources/dialogos/VerticeTransversal.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using namespace pruebas_antiguas;

// Value initialisation zeroes whatever is not set here. The code is copied without a length check,
// so it must fit the field together with its terminator.
RegPuntoTransversal Vertice(double pk, double desplazamiento, double cota, const char* codigo) {
  RegPuntoTransversal v{};
  v.pk = pk;
  v.desplazamiento = desplazamiento;
  v.cota = cota;
  std::strcpy(v.codigo, codigo);
  return v;
}

class EdicionNumericaTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    // Both vertices belong to the section at 120 and stand in order of offset, the order the list
    // shows and keeps after an insertion.
    vertices_[0] = Vertice(120.0, -5.0, 98.1, "PIE");
    vertices_[1] = Vertice(120.0, 2.0, 100.2, "EJE");
    n_ = 2;
  }
  // Types the vertex dialog's three fields and accepts it.
  static void Teclear(ScriptedUser& u, const char* desplazamiento, const char* cota,
                      const char* codigo) {
    // Waiting for the dialog first lets a caller use this straight after the press or tap that
    // opens it. Nothing is awaited after the OK, because either the list comes back or a refusal
    // box appears, and the caller knows which.
    u.WaitForTemplate(IDD_VERTICE_TRANSVERSAL);
    Poner(u, IDC_DESPLAZAMIENTO_VERTICE, desplazamiento);
    Poner(u, IDC_COTA_VERTICE, cota);
    Poner(u, IDC_CODIGO_VERTICE, codigo);
    Aceptar(u);
  }
  // The screen edits this array in place, so it has the full capacity and not just room for the
  // vertices in use.
  RegPuntoTransversal vertices_[MAX_VERTICES_SECCION]{};
  // The count handed to the screen; it stays at 2 when vertices are added or deleted. The new
  // count has to be asked of the screen with NumPuntos.
  int n_ = 0;
};

TEST_F(EdicionNumericaTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_NUMERICA, {IDC_ETIQUETA_PK_SECCION, IDC_LISTA_VERTICES, IDC_INSERTAR_VERTICE,
                             IDC_EDITAR_VERTICE, IDC_BORRAR_VERTICE, IDC_CANCELAR_LISTA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_VERTICE_TRANSVERSAL,
      {IDC_MARCO_PK_VERTICE, IDC_DESPLAZAMIENTO_VERTICE, IDC_COTA_VERTICE, IDC_CODIGO_VERTICE,
       IDC_ETIQUETA_DESPLAZAMIENTO_VERTICE, IDC_ETIQUETA_COTA_VERTICE,
       IDC_ETIQUETA_CODIGO_VERTICE, IDC_BOTON_VERTICE}));
}

TEST_F(EdicionNumericaTest, AnInsertedVertexIsSortedIntoPlaceAndOkReportsTheChange) {
  CDlgEdicionNumerica pantalla;
  pantalla.FijarPuntos(vertices_, n_);
  std::string etiqueta, marco, desplazamientoVacio;
  std::vector<std::string> filas;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    etiqueta = u.Text(IDC_ETIQUETA_PK_SECCION);
    // The new vertex starts with an empty offset but already carries the section's chainage, which
    // the vertex dialog shows in its frame and offers no field for.
    Pulsar(u, IDC_INSERTAR_VERTICE);
    u.WaitForTemplate(IDD_VERTICE_TRANSVERSAL);
    marco = u.Text(IDC_MARCO_PK_VERTICE);
    desplazamientoVacio = u.Text(IDC_DESPLAZAMIENTO_VERTICE);
    // -3.5 lies between -5 and 2, so the vertex must land at index 1 and push EJE to index 2.
    Teclear(u, "-3.5", "99", "CUNETA");
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    filas = FilasLista(u, IDC_LISTA_VERTICES, 3);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(etiqueta, "P.K.: 120.000");
  EXPECT_EQ(marco, "P.K.: 120.000");
  EXPECT_EQ(desplazamientoVacio, "");
  EXPECT_EQ(filas, (std::vector<std::string>{"-5.000|98.100|PIE", "-3.500|99.000|CUNETA",
                                             "2.000|100.200|EJE"}));
  // Asserted, not just expected: the checks below index the array and mean nothing if the vertex
  // was not added.
  ASSERT_EQ(pantalla.NumPuntos(), 3);
  EXPECT_DOUBLE_EQ(vertices_[1].pk, 120.0);
  EXPECT_STREQ(vertices_[1].codigo, "CUNETA");
}

// From 99 vertices one more fits; at 100 the button does nothing. An empty list has no chainage to
// pass on to a new vertex, so the button does nothing there either.
TEST_F(EdicionNumericaTest, InsertStopsAtOneHundredVerticesAndNeedsAChainage) {
  struct Caso {
    int n;
    int esperado;  // vertices afterwards
  } casos[] = {{99, 100}, {100, 100}, {0, 0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.n);
    // Offsets run from 0 to n - 1, so with 99 vertices the typed 200 sorts after all of them. The
    // last one typed also shows that an empty code is accepted.
    for (int i = 0; i < caso.n; ++i) vertices_[i] = Vertice(50.0, i, 10.0, "P");
    CDlgEdicionNumerica pantalla;
    pantalla.FijarPuntos(vertices_, caso.n);
    std::string etiqueta;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_NUMERICA);
      etiqueta = u.Text(IDC_ETIQUETA_PK_SECCION);
      Pulsar(u, IDC_INSERTAR_VERTICE);
      // The vertex dialog opens only when there is room and a chainage. In the other cases Teclear
      // would wait for a dialog that does not come.
      if (caso.esperado > caso.n) Teclear(u, "200", "11", "");
      u.WaitForTemplate(IDD_EDICION_NUMERICA);
      Aceptar(u);
    });
    // OK gives IDOK only after a change, so a refused insertion ends as IDCANCEL although OK was
    // pressed.
    EXPECT_EQ(pantalla.DoModal(), caso.esperado > caso.n ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.NumPuntos(), caso.esperado);
    EXPECT_EQ(etiqueta, caso.n ? "P.K.: 50.000" : "P.K.:");
  }
}

TEST_F(EdicionNumericaTest, EmptyOrGarbageNumbersAreRefusedInTheVertexDialog) {
  struct Caso {
    const char *desplazamiento, *cota, *codigo;
    // Each case spoils one field and leaves the other two valid, so the focus must name exactly
    // the field at fault.
    int foco;
  } casos[] = {{"", "1", "A", IDC_DESPLAZAMIENTO_VERTICE},
               {"1", "abc", "A", IDC_COTA_VERTICE},
               {"1", "2", "a|b", IDC_CODIGO_VERTICE}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.foco);
    // The vertex dialog is run on its own here, without the list, so its checks do not depend on
    // who opens it.
    CDlgVerticeTransversal dialogo;
    dialogo.FijarVertice(Vertice(10.0, 1.0, 2.0, "X"));
    std::string caja;
    int foco = 0;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      Teclear(u, caso.desplazamiento, caso.cota, caso.codigo);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      foco = Foco(u);
      // The refusal keeps the dialog open with the bad text in it, so the script has to cancel it
      // for DoModal to return.
      Cancelar(u);
    });
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(caja.empty());
    EXPECT_EQ(foco, caso.foco);
  }
}

TEST_F(EdicionNumericaTest, EditByDoubleTapKeepsTheChainageAndACancelledEditChangesNothing) {
  CDlgEdicionNumerica pantalla;
  pantalla.FijarPuntos(vertices_, n_);
  std::string abierto;
  int modificadoTrasCancelar = -1;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    TocarFilaLista(u, IDC_LISTA_VERTICES, 1);
    Pulsar(u, IDC_EDITAR_VERTICE);
    u.WaitForTemplate(IDD_VERTICE_TRANSVERSAL);
    abierto = u.Text(IDC_DESPLAZAMIENTO_VERTICE) + " " + u.Text(IDC_COTA_VERTICE) + " " +
              u.Text(IDC_CODIGO_VERTICE);
    Cancelar(u);
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    // Read while the list is still open, before the second edit sets it: opening a vertex and
    // cancelling must not count as a change.
    modificadoTrasCancelar = pantalla.Modificado();
    // The last argument makes it a double tap, which opens the vertex dialog without the edit
    // button.
    TocarFilaLista(u, IDC_LISTA_VERTICES, 0, true);
    Teclear(u, "-6", "97.5", "PIE");
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(abierto, "2.000 100.200 EJE");
  EXPECT_EQ(modificadoTrasCancelar, 0);
  EXPECT_DOUBLE_EQ(vertices_[0].desplazamiento, -6.0);
  EXPECT_DOUBLE_EQ(vertices_[0].cota, 97.5);
  // The chainage cannot be typed in the vertex dialog, so an edit has to carry the old one over
  // instead of leaving zero.
  EXPECT_DOUBLE_EQ(vertices_[0].pk, 120.0);
}

TEST_F(EdicionNumericaTest, DeleteNeedsARowAndOkWithoutAChangeIsCancel) {
  CDlgEdicionNumerica sinCambios;
  sinCambios.FijarPuntos(vertices_, n_);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    Pulsar(u, IDC_BORRAR_VERTICE);          // no row chosen: nothing
    TocarFilaLista(u, IDC_LISTA_VERTICES, 5);  // below the rows: none chosen
    Pulsar(u, IDC_BORRAR_VERTICE);
    // Both presses of delete had no row to act on, so nothing changed and OK answers IDCANCEL. A
    // caller can take IDCANCEL to mean no accepted change, but not an untouched array, as the
    // second half shows.
    Aceptar(u);
  });
  EXPECT_EQ(sinCambios.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinCambios.NumPuntos(), 2);
  EXPECT_EQ(sinCambios.FilaSeleccionada(), -1);

  CDlgEdicionNumerica borrado;
  borrado.FijarPuntos(vertices_, n_);
  std::vector<std::string> filas;
  ScriptedUser user2;
  user2.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_NUMERICA);
    TocarFilaLista(u, IDC_LISTA_VERTICES, 0);
    Pulsar(u, IDC_BORRAR_VERTICE);
    filas = FilasLista(u, IDC_LISTA_VERTICES, 3);
    // Cancel does not bring the deleted vertex back. The remaining one has moved up to index 0 of
    // the caller's array, and NumPuntos gives 1.
    Pulsar(u, IDC_CANCELAR_LISTA);
  });
  EXPECT_EQ(borrado.DoModal(), IDCANCEL);
  ASSERT_TRUE(user2.Finish());
  EXPECT_EQ(filas, std::vector<std::string>{"2.000|100.200|EJE"});
  EXPECT_EQ(borrado.NumPuntos(), 1);  // the array keeps the deletion
  EXPECT_STREQ(vertices_[0].codigo, "EJE");
}

}  // namespace
