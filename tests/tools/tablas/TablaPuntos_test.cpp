// The points table: edits, a new point, a deletion and OK through the real grid library
// (the file written in row order, descriptions kept); the title menu's deletion of the
// points chosen in the selection screen, which reaches the right rows after rows were
// inserted, deleted or renamed; the photo index beside the points file.
#include "tools/tablas/TablaPuntos.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/celdex/Rejilla.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_tablas;
using namespace pruebas_celdex;
using testsupport::ScriptedUser;
using V = std::vector<std::string>;

constexpr const char* kPuntos = "\\obra\\obra.pun";

// The selection screen as the user answers it: the points of the file and the names chosen
// by their positions in it (from 0); null when the user cancels.
std::string g_ficheroSeleccion;
std::vector<int> g_elegidos;
bool g_seleccionAceptada = true;
int ResponderSeleccion(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos) {
  puntos->Vaciar();
  elegidos->Vaciar();
  if (!g_seleccionAceptada) return 0;
  LeerListaPuntos(puntos, g_ficheroSeleccion.c_str());
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    int elegido = 0;
    for (int e : g_elegidos) elegido |= e == i;
    elegidos->Anadir(elegido);
  }
  return 1;
}

// Chooses option k of the n of a list cell.
void ElegirDeLista(ScriptedUser& u, int fila, int columna, int k, int n) {
  TocarCelda(u, fila, columna);
  TocarCelda(u, fila, columna);
  const RECT lista = u.PopupRect();
  const int alto = (lista.bottom - lista.top) / n;
  u.TapAt((lista.left + lista.right) / 2, lista.top + k * alto + alto / 2);
  u.Settle();
}

class TablaPuntosTest : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    CopiarFixture("puntos.pun", kPuntos);
    g_ficheroSeleccion = kPuntos;
    g_elegidos.clear();
    g_seleccionAceptada = true;
    FijarDialogoSeleccionarPuntos(&ResponderSeleccion);
  }
  static V Nombres(CTablaPuntos& tabla) {
    V nombres;
    for (int i = 0; i < tabla.registros.ObtenerNumElementos(); ++i)
      nombres.push_back(tabla.registros.ObtenerElemento(i)->nombre);
    return nombres;
  }
};

TEST_F(TablaPuntosTest, EditsANewPointAndADeletionThenOkWriteTheRowsInTheirOrder) {
  UsarBiblioteca(Biblioteca::Real);
  CTablaPuntos tabla(kPuntos);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 2, 3, "11.5");
    ElegirDeLista(u, 3, 4, 1, 4);  // BORDE
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    EditarCelda(u, 6, 0, "10");
    EditarCelda(u, 6, 1, "150");
    EditarCelda(u, 6, 2, "250");
    EditarCelda(u, 6, 3, "15");
    TocarCelda(u, 4, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);
    u.Settle();
    u.SavePng("tabla_puntos.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("puntos_aceptados.pun"));
}

// A csv points file saved from the table reads back as the table holds it: the points with
// height 0 (one read without a height, one whose height was edited to 0) keep their codes,
// which that file's reader would take 0.000 for.
TEST_F(TablaPuntosTest, ACsvFileSavedFromTheTableReadsBackAsTheTableHoldsIt) {
  UsarBiblioteca(Biblioteca::Real);
  constexpr const char* kCsv = "\\obra\\campo.csv";
  WriteDeviceFile(kCsv,
                  "1,100.000,200.000,10.500,EJE\n2,110.000,210.000,BORDE\n"
                  "3,120.000,220.000,12.250,PIE TALUD\n");
  CTablaPuntos tabla(kCsv);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    EditarCelda(u, 3, 3, "0");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(tabla.Guardar(), 1);
  CVectorBloques<RegPunto> leidos(8);
  ASSERT_EQ(LeerListaPuntos(&leidos, kCsv), 1);
  ASSERT_EQ(leidos.ObtenerNumElementos(), 3);
  ASSERT_EQ(tabla.registros.ObtenerNumElementos(), 3);
  EXPECT_EQ(tabla.registros.ObtenerElemento(2)->z, 0.0);
  for (int i = 0; i < 3; ++i) {
    const RegPunto& a = *tabla.registros.ObtenerElemento(i);
    const RegPunto& b = *leidos.ObtenerElemento(i);
    SCOPED_TRACE(a.nombre);
    EXPECT_STREQ(b.nombre, a.nombre);
    EXPECT_NEAR(b.x, a.x, 0.0005);
    EXPECT_NEAR(b.y, a.y, 0.0005);
    EXPECT_NEAR(b.z, a.z, 0.0005);
    EXPECT_STREQ(b.codigo, a.codigo);
  }
  EXPECT_STREQ(leidos.ObtenerElemento(1)->codigo, "BORDE");
  EXPECT_STREQ(leidos.ObtenerElemento(2)->codigo, "PIE TALUD");
}

TEST_F(TablaPuntosTest, TheTitleMenuDeletionReachesTheChosenPointsAfterInsertsAndDeletes) {
  UsarBiblioteca(Biblioteca::Real);
  CTablaPuntos tabla(kPuntos);
  // Points 2 and 5 of the file are chosen, after point 1 went and a point 9 came.
  g_elegidos = {1, 4};
  std::string pregunta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    TocarCelda(u, 1, 0);
    u.TapControl(IDC_ELIMINAR);
    u.AnswerBox(IDYES);
    u.TapControl(IDC_INSERTAR);
    u.Settle();
    EditarCelda(u, 5, 0, "9");
    EditarCelda(u, 5, 1, "1");
    EditarCelda(u, 5, 2, "2");
    EditarCelda(u, 5, 3, "3");
    MenuTitulo(u);
    u.ChooseMenuEntry(Mensaje(0, 10, 55));
    pregunta = u.AnswerBox(IDYES);
    u.Settle();
    u.SavePng("tabla_puntos_seleccion.png");
    Aceptar(u);
  });
  tabla.MostrarTabla(false);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, Mensaje(0, 9, 91));
  EXPECT_EQ(Nombres(tabla), (V{"3", "4", "9"}));
  EXPECT_EQ(tabla.Guardar(), 1);
  // Point 3 keeps its description.
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            "3 120.000 220.000 12.000 ARB\tpino\n4 130.000 230.000 13.000 EJE \n"
            "9 1.000 2.000 3.000  \n");
}

TEST_F(TablaPuntosTest, ChosenPointsAreFoundByNameAmongTheCurrentRows) {
  // The file holds the name 7 twice; the table has renamed point 8 and lost the first 7.
  WriteDeviceFile(kPuntos,
                  "7 1.000 1.000 1.000 A \n8 2.000 2.000 2.000 B \n7 3.000 3.000 3.000 C \n"
                  "p4 4.000 4.000 4.000 D \n");
  struct Caso {
    std::vector<int> elegidos;
    bool aceptada;
    int respuesta;
    V llamadas;
    V cajas;
  } casos[] = {// The second 7 of the file is the 7 that still has its coordinates, not the new 7
               // (the table lost the first one); p4 is P4 without regard to case.
               {{2, 3}, true, IDYES, {"EliminarFila(2,3,)"}, {Mensaje(0, 9, 91)}},
               // Both 7 of the file: the one left, then the new one.
               {{0, 2}, true, IDYES, {"EliminarFila(2,4,)"}, {Mensaje(0, 9, 91)}},
               {{2, 3}, true, IDNO, {}, {Mensaje(0, 9, 91)}},
               // The renamed point 8 is no longer in the table.
               {{1}, true, IDYES, {}, {Mensaje(0, 4, 10)}},
               {{}, true, IDYES, {}, {Mensaje(0, 4, 10)}},
               {{0, 2, 3}, false, IDYES, {}, {}}};
  for (const Caso& c : casos) {
    CTablaPuntos tabla(kPuntos);
    g_elegidos = c.elegidos;
    g_seleccionAceptada = c.aceptada;
    AlMostrar([&](CTablaRejilla* t, int) {
      t->FijarCelda(1, 0, "8B");
      t->BorrarFila(0);
      t->AnadirFila();
      t->FijarCelda(3, 0, "7");
      t->FijarCelda(2, 0, "P4");
      Llamadas();
      Responder(c.respuesta);
      t->EjecutarOpcionMenuTitulo();
    });
    tabla.MostrarTabla(false);
    // The calls made from the title menu's option.
    EXPECT_EQ(Llamadas(true), c.llamadas);
    EXPECT_EQ(Cajas(), c.cajas);
  }
}

TEST_F(TablaPuntosTest, TheTitleMenuOptionSavesAnAcceptedEarlierDisplayFirst) {
  CTablaPuntos tabla(kPuntos);
  g_seleccionAceptada = false;
  tabla.FijarCelda(0, 3, "99");
  // Not accepted yet: nothing is written.
  tabla.EjecutarOpcionMenuTitulo();
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("puntos.pun"));
  tabla.aceptada = 1;
  tabla.EjecutarOpcionMenuTitulo();
  EXPECT_NE(ReadDeviceFile(kPuntos).find("1 100.000 200.000 99.000 EJE\tfoto1\n"),
            std::string::npos);
}

TEST_F(TablaPuntosTest, CodesAndNamesAreCheckedAndCutToTheirFields) {
  CTablaPuntos tabla(kPuntos);
  const std::string codigo(300, 'c');
  AlMostrar([&](CTablaRejilla* t, int) {
    Llamadas();
    t->FijarCelda(1, 0, std::string(70, 'p').c_str());
    t->FijarCelda(0, 0, "1 2");
    t->FijarCelda(2, 4, codigo.c_str());
  });
  tabla.MostrarTabla(false);
  const V llamadas = Llamadas(true);
  // The name cut to 63 characters; a name with a blank refused; the code cut to what the
  // point's line leaves room for (255 characters with "3 120.000 220.000 12.000 " and
  // the tab and description "pino").
  EXPECT_EQ(llamadas,
            (V{"ActualizarCelda(2,0," + std::string(63, 'p') + ",)", "ActualizarCelda(1,0,1,)",
               "ActualizarCelda(3,4," + std::string(256, 'c') + ",)",
               "ActualizarCelda(3,4," + std::string(225, 'c') + ",)"}));
  EXPECT_EQ(Cajas(), V{Mensaje(0, 5, 106)});
}

TEST_F(TablaPuntosTest, ThePhotoIndexBesideThePointsFile) {
  CTablaPuntos tabla(kPuntos);
  const std::string indice = "\\obra\\obra_img\\obra.pht";
  char foto[TAM_TEXTO_FOTO];
  // No index: no photo.
  EXPECT_EQ(tabla.TieneFoto("1"), 0);
  EXPECT_STREQ(tabla.ficheroFotos, indice.c_str());
  EXPECT_EQ(tabla.ComprobarCarpetaFotos(), 0);
  EXPECT_EQ(tabla.RenombrarFoto("1", "X"), 0);
  // The last line of the point counts; its photo text keeps its blanks; a last line
  // without a line end is read.
  WriteDeviceFile(indice, "1 a.jpg\r\nP2 b.jpg vista norte\r\np2 c.jpg\r\n3 d.jpg");
  EXPECT_EQ(tabla.ComprobarCarpetaFotos(), 1);
  EXPECT_EQ(tabla.TieneFoto("p2"), 1);
  EXPECT_EQ(tabla.TieneFoto("4"), 0);
  tabla.ObtenerFoto(foto, "P2");
  EXPECT_STREQ(foto, "c.jpg");
  tabla.ObtenerFoto(foto, "3");
  EXPECT_STREQ(foto, "d.jpg");
  tabla.ObtenerFoto(foto, "4");
  EXPECT_STREQ(foto, "");
  // Renamed: every line of the point, the others as they were.
  EXPECT_EQ(tabla.RenombrarFoto("p2", "Q9"), 1);
  EXPECT_EQ(ReadDeviceFile(indice), "1 a.jpg\r\nQ9 b.jpg vista norte\r\nQ9 c.jpg\r\n3 d.jpg");
  // Removed with an empty new name.
  EXPECT_EQ(tabla.RenombrarFoto("3", ""), 1);
  EXPECT_EQ(tabla.RenombrarFoto("1", nullptr), 1);
  EXPECT_EQ(ReadDeviceFile(indice), "Q9 b.jpg vista norte\r\nQ9 c.jpg\r\n");
  // A folder with a "." in its name is no extension.
  CTablaPuntos otra("\\obra.v2\\tramo.1.pun");
  otra.TieneFoto("1");
  EXPECT_STREQ(otra.ficheroFotos, "\\obra.v2\\tramo_img\\tramo.pht");
}

}  // namespace
