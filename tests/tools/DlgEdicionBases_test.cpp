// The bases editor on tests/fixtures/editors/obra.bse (B1, b2, E1): the navigation, the
// tolerance of each compared field, renames, the new-record state, deletion, the one-base
// mode, the after-store actions (points recomputed, the station updated), "UTM", and a
// rewrite that fails leaving the file whole.
#include "tools/DlgEdicionBases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/EstacionLecturas.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionBases.h"
#include "resources/dialogos/IntroducirValor.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/SelectoresTablas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kLibro = "\\obra\\obra.lea";

int g_RegistroElegido = -1;
int RegistroGuionado(CWnd*, const char*, int tipo, int* registro) {
  if (tipo != TIPO_FICHERO_BASES || g_RegistroElegido < 0) return 0;
  *registro = g_RegistroElegido;
  return 1;
}

class EdicionBasesTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"},
                         {COMPONENTE_PUNTOS, "obra.pun"},
                         {COMPONENTE_LECTURAS, "obra.lea"}});
    WriteDeviceFile(kBases, Fixture("obra.bse"));
    WriteDeviceFile(kPuntos, Fixture("medidos.pun"));
    WriteDeviceFile(kLibro, Fixture("obra.lea"));
    g_RegistroElegido = -1;
    FijarSelectorRegistro(&RegistroGuionado);
  }
  void TearDown() override {
    FijarSelectorRegistro(nullptr);
    PantallaTest::TearDown();
  }
  static void Preparar(CDlgEdicionBases& editor, int modo, int registro = -1) {
    editor.FijarFichero(kBases);
    editor.FijarModo(modo);
    editor.FijarRegistroActual(registro);
  }
  static void Pulsar(ScriptedUser& u, int id) { u.Tap(u.Control(id)); }
  // The question after a stored base: recompute the points? No, unless asked.
  static void NoRecalcular(ScriptedUser& u) { u.AnswerBox(IDNO); }
};

TEST_F(EdicionBasesTest, TheTemplateHasTheControlsTheEditorBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_EDICION_BASES,
      {IDC_PRIMERO, IDC_ANTERIOR, IDC_SIGUIENTE, IDC_ULTIMO, IDC_BORRAR, IDC_NUEVO,
       IDC_BUSCAR_REGISTRO, IDC_CANCELAR, IDC_ETIQUETA_BASE, IDC_NOMBRE_BASE, IDC_ETIQUETA_CODIGO,
       IDC_CODIGO, IDC_ETIQUETA_ESCALA, IDC_ESCALA, IDC_UTM, IDC_X, IDC_Y, IDC_Z}));
}

TEST_F(EdicionBasesTest, TheEditorOpensOnTheLastBaseAndMovesWithoutStoringWhatIsUnchanged) {
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  struct Vista {
    std::string nombre;
    bool anterior, siguiente;
  };
  std::vector<Vista> vistas;
  std::string escala, codigo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    auto ver = [&] {
      u.Settle();
      vistas.push_back(
          {u.Text(IDC_NOMBRE_BASE), Habilitado(u, IDC_ANTERIOR), Habilitado(u, IDC_SIGUIENTE)});
    };
    ver();  // the last base
    escala = u.Text(IDC_ESCALA);
    codigo = u.Text(IDC_CODIGO);
    Pulsar(u, IDC_PRIMERO);
    ver();
    Pulsar(u, IDC_SIGUIENTE);
    ver();
    Pulsar(u, IDC_ULTIMO);
    ver();
    Pulsar(u, IDC_SIGUIENTE);  // past the last: stays
    ver();
    g_RegistroElegido = 1;
    Pulsar(u, IDC_BUSCAR_REGISTRO);
    ver();
    Aceptar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(vistas.size(), 6u);
  const Vista esperadas[] = {{"E1", true, false}, {"B1", false, true}, {"b2", true, true},
                             {"E1", true, false}, {"E1", true, false}, {"b2", true, true}};
  for (size_t i = 0; i < vistas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vistas[i].nombre, esperadas[i].nombre);
    EXPECT_EQ(vistas[i].anterior, esperadas[i].anterior);
    EXPECT_EQ(vistas[i].siguiente, esperadas[i].siguiente);
  }
  EXPECT_EQ(escala, "1.0001000");
  EXPECT_EQ(codigo, "ESTACION");
  EXPECT_STREQ(editor.Titulo(), ObtenerMensaje(0, 2, 15));
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("obra.bse"));
}

TEST_F(EdicionBasesTest, OnAFileOfOneBaseBothArrowsAreDisabled) {
  WriteDeviceFile(kBases, "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n");
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  bool anterior = true, siguiente = true;
  std::string nombre;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Pulsar(u, IDC_ULTIMO);
    Pulsar(u, IDC_PRIMERO);
    u.Settle();
    anterior = Habilitado(u, IDC_ANTERIOR);
    siguiente = Habilitado(u, IDC_SIGUIENTE);
    nombre = u.Text(IDC_NOMBRE_BASE);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(anterior);
  EXPECT_FALSE(siguiente);
  EXPECT_EQ(nombre, "B1");
}

TEST_F(EdicionBasesTest, EachComparedFieldHasItsToleranceAndAChangeIsWrittenOnTheMove) {
  const std::string original = "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE";
  struct Caso {
    int campo;
    const char* texto;
    bool escrito;
    std::string linea;  // B1's line afterwards
  } casos[] = {
      {IDC_X, "500000.0001", false, original},
      {IDC_X, "500000.0002", true, original},  // stored, in millimetres as every coordinate
      {IDC_Y, "4399999.9999", false, original},
      {IDC_Z, "650.25", true, "B1 500000.000 4400000.000 650.250 1.00000000 VERTICE"},
      {IDC_ESCALA, "1.0000005", false, original},
      {IDC_ESCALA, "1.000001", false, original},
      {IDC_ESCALA, "1.0000011", true, "B1 500000.000 4400000.000 650.000 1.00000110 VERTICE"},
      {IDC_NOMBRE_BASE, "b1", false, original},
      {IDC_CODIGO, "vertice", false, original},
      {IDC_CODIGO, "VERTICE 2", true, "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE 2"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    WriteDeviceFile(kBases, Fixture("obra.bse"));
    CDlgEdicionBases editor;
    Preparar(editor, 2);
    bool pregunta = false;
    std::string siguiente;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_BASES);
      Pulsar(u, IDC_PRIMERO);
      Poner(u, caso.campo, caso.texto);
      Pulsar(u, IDC_SIGUIENTE);
      u.Settle();
      // A stored base is followed by the question of its points.
      pregunta = platform::ui::IsMessageBoxWindow(platform::ui::InnermostModalWindow());
      if (pregunta) NoRecalcular(u);
      siguiente = u.Text(IDC_NOMBRE_BASE);
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pregunta, caso.escrito);
    EXPECT_EQ(siguiente, "b2");
    const std::string fichero = ReadDeviceFile(kBases);
    EXPECT_EQ(fichero.substr(0, fichero.find('\n')), caso.linea);
    EXPECT_EQ(fichero.substr(fichero.find('\n')), Fixture("obra.bse").substr(original.size()));
  }
}

TEST_F(EdicionBasesTest, ARenameToAnotherBaseBlocksEveryMoveAndARenameMayMoveTheBase) {
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string duplicado, bloqueado, trasRenombrar, caja;
  int foco = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Pulsar(u, IDC_PRIMERO);  // B1
    Poner(u, IDC_NOMBRE_BASE, "E1");
    Pulsar(u, IDC_SIGUIENTE);
    duplicado = u.AnswerBox(IDOK);
    u.Settle();
    foco = Foco(u);
    Aceptar(u);  // OK is blocked the same way
    caja = u.AnswerBox(IDOK);
    bloqueado = u.Text(IDC_NOMBRE_BASE);
    // "Z 1" sorts last: the base moves, the editor stays at record 0.
    Poner(u, IDC_NOMBRE_BASE, "Z 1");
    Pulsar(u, IDC_PRIMERO);
    NoRecalcular(u);
    u.Settle();
    trasRenombrar = u.Text(IDC_NOMBRE_BASE);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(duplicado, ObtenerMensaje(0, 3, 40));
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 40));
  EXPECT_EQ(foco, IDC_NOMBRE_BASE);
  EXPECT_EQ(bloqueado, "E1");
  EXPECT_EQ(trasRenombrar, "b2");
  EXPECT_EQ(ReadDeviceFile(kBases),
            "b2 500100.000 4400100.000 651.000 0.99960000 \n"
            "E1 500200.000 4400200.000 652.000 1.00010000 ESTACION\n"
            "Z_1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n");
}

TEST_F(EdicionBasesTest, ANewBaseIsInsertedInOrderAndADuplicateKeepsTheNewRecordState) {
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string porDefecto, duplicado, trasInsertar, trasCancelar;
  bool oculto = false, utm = true, visibleTras = false;
  int anadiendoTrasDuplicado = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Poner(u, IDC_Z, "999");  // typed on E1, then the new record: discarded
    Pulsar(u, IDC_NUEVO);
    u.Settle();
    porDefecto = u.Text(IDC_NOMBRE_BASE) + "|" + u.Text(IDC_ESCALA) + "|" + u.Text(IDC_X);
    oculto = !Visible(u, IDC_SIGUIENTE) && !Visible(u, IDC_NUEVO);
    utm = Habilitado(u, IDC_UTM);
    // The name of the first base: reported, and nothing overwritten.
    Poner(u, IDC_NOMBRE_BASE, "b1");
    Aceptar(u);
    duplicado = u.AnswerBox(IDOK);
    u.Settle();
    u.OnUi([&] { anadiendoTrasDuplicado = editor.Anadiendo(); });
    Poner(u, IDC_NOMBRE_BASE, "C 7");
    Poner(u, IDC_X, "1.5");
    Aceptar(u);
    NoRecalcular(u);
    u.Settle();
    trasInsertar = u.Text(IDC_NOMBRE_BASE);  // the last base of the file
    visibleTras = Visible(u, IDC_SIGUIENTE) && Habilitado(u, IDC_UTM);
    Pulsar(u, IDC_NUEVO);
    Cancelar(u);  // back to the first base, nothing stored
    u.Settle();
    trasCancelar = u.Text(IDC_NOMBRE_BASE);
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(porDefecto, "|1.0000000|0.000");
  EXPECT_TRUE(oculto);
  EXPECT_FALSE(utm);
  EXPECT_EQ(duplicado, ObtenerMensaje(0, 3, 40));
  EXPECT_EQ(anadiendoTrasDuplicado, 1);
  EXPECT_EQ(trasInsertar, "E1");
  EXPECT_TRUE(visibleTras);
  EXPECT_EQ(trasCancelar, "B1");
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n"
            "b2 500100.000 4400100.000 651.000 0.99960000 \n"
            "C_7 1.500 0.000 0.000 1.00000000 \n"
            "E1 500200.000 4400200.000 652.000 1.00010000 ESTACION\n");
}

TEST_F(EdicionBasesTest, DeletingTheOnlyBaseLeavesTheNewRecordStateWhichCancelCloses) {
  WriteDeviceFile(kBases, "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n");
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string pregunta;
  int anadiendo = 0, modo = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Pulsar(u, IDC_BORRAR);
    pregunta = u.AnswerBox(IDYES);
    u.Settle();
    u.OnUi([&] {
      anadiendo = editor.Anadiendo();
      modo = editor.Modo();
    });
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, ObtenerMensaje(0, 4, 127));
  EXPECT_EQ(anadiendo, 1);
  EXPECT_EQ(modo, 1);
  EXPECT_EQ(ReadDeviceFile(kBases), "");
}

TEST_F(EdicionBasesTest, ModeZeroAddsOneBaseAndClosesButRefusesANameOfTheFile) {
  CDlgEdicionBases editor;
  Preparar(editor, 0);
  std::string duplicado;
  bool navegacion = true, utm = true, cancelar = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    navegacion = Visible(u, IDC_PRIMERO) || Visible(u, IDC_NUEVO);
    utm = Visible(u, IDC_UTM);
    cancelar = Visible(u, IDC_CANCELAR);
    Poner(u, IDC_NOMBRE_BASE, "E1");
    Aceptar(u);
    duplicado = u.AnswerBox(IDOK);
    Poner(u, IDC_NOMBRE_BASE, "E2");
    Poner(u, IDC_X, "500300");
    Aceptar(u);
    NoRecalcular(u);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(navegacion);
  EXPECT_FALSE(utm);
  EXPECT_TRUE(cancelar);
  EXPECT_EQ(duplicado, ObtenerMensaje(0, 3, 40));
  EXPECT_EQ(ReadDeviceFile(kBases),
            Fixture("obra.bse") + "E2 500300.000 0.000 0.000 1.00000000 \n");
}

TEST_F(EdicionBasesTest, StoringTheStationsBaseChangedOrNotSetsTheStation) {
  for (bool cambiar : {false, true}) {
    SCOPED_TRACE(cambiar ? "changed" : "unchanged");
    std::strcpy(g_NombreEstacion, "e1");
    g_CoordenadasEstacion = RegPunto3D{1, 2, 3};
    g_CoordenadasEstacionLecturas = RegPunto3D{1, 2, 3};
    g_EstacionOrientada = 0;
    g_EstacionLecturasValida = 0;
    CDlgEdicionBases editor;
    Preparar(editor, 2);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_BASES);  // on E1, the last base
      if (cambiar) Poner(u, IDC_Z, "660.5");
      Aceptar(u);
      if (cambiar) NoRecalcular(u);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, 500200.0);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Z, cambiar ? 660.5 : 652.0);
    EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Y, 4400200.0);
    EXPECT_EQ(g_EstacionOrientada, 1);
    EXPECT_EQ(g_EstacionLecturasValida, 1);
  }
}

TEST_F(EdicionBasesTest, ThePointsMeasuredFromAMovedBaseMoveWithIt) {
  // Where the points of E1 lie from E1 as it is, for the comparison.
  RegBase e1{};
  ASSERT_EQ(LeerBasePorNombre(&e1, kBases, "E1", 1), 1);
  CVectorBloques<RegLectura> lecturas(128);
  ASSERT_EQ(LeerListaLecturas(&lecturas, kLibro), 1);
  ASSERT_EQ(RecalcularPuntosDeEstacion(&e1, &lecturas, kPuntos), 2);
  auto puntos = [&] {
    CVectorBloques<RegPunto> lista(128);
    LeerListaPuntos(&lista, kPuntos);
    std::map<std::string, RegPunto> porNombre;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      porNombre[lista.ObtenerElemento(i)->nombre] = *lista.ObtenerElemento(i);
    return porNombre;
  };
  const auto antes = puntos();
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string pregunta, aviso;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Poner(u, IDC_X, "500210");
    Poner(u, IDC_Y, "4400195");
    Poner(u, IDC_Z, "653");
    Aceptar(u);
    pregunta = u.AnswerBox(IDYES);
    aviso = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, ObtenerMensaje(0, 4, 128));
  EXPECT_EQ(aviso, ObtenerMensaje(0, 4, 69));
  const auto despues = puntos();
  for (const char* nombre : {"20", "21"}) {
    SCOPED_TRACE(nombre);
    EXPECT_NEAR(despues.at(nombre).x - antes.at(nombre).x, 10.0, 0.0011);
    EXPECT_NEAR(despues.at(nombre).y - antes.at(nombre).y, -5.0, 0.0011);
    EXPECT_NEAR(despues.at(nombre).z - antes.at(nombre).z, 1.0, 0.0011);
  }
  // Points of other stations and unmeasured ones stay.
  EXPECT_DOUBLE_EQ(despues.at("22").x, antes.at("22").x);
  EXPECT_DOUBLE_EQ(despues.at("5").x, 1.0);
}

TEST_F(EdicionBasesTest, WithoutAFieldBookNothingIsRecomputed) {
  CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_PUNTOS, "obra.pun"}});
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string error;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Poner(u, IDC_X, "500210");
    Aceptar(u);
    u.AnswerBox(IDYES);
    error = u.AnswerBox(IDOK);
  });
  EXPECT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(0, 3, 44));
  EXPECT_EQ(ReadDeviceFile(kPuntos), Fixture("medidos.pun"));
}

TEST_F(EdicionBasesTest, UtmStoresTheFactorOfTheTypedCoordinatesInTheBase) {
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string escala, etiqueta;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EDICION_BASES);
    Pulsar(u, IDC_PRIMERO);  // B1
    Poner(u, IDC_X, "440000");
    Poner(u, IDC_Y, "4474000");
    Poner(u, IDC_Z, "700");  // not carried by "UTM"
    Pulsar(u, IDC_UTM);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    etiqueta = u.Text(IDC_ETIQUETA_VALOR);
    Poner(u, IDC_VALOR, "30");
    Aceptar(u);
    EsperarVuelta(u, ventana);
    u.Eventually([&] { return TextoDe(ventana, IDC_ESCALA) != "1.0000000"; }, 2000);
    escala = u.Text(IDC_ESCALA);
    Poner(u, IDC_Z, "650");
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(etiqueta, ObtenerMensaje(0, 6, 36));
  EXPECT_EQ(escala, "0.9996443");  // escala_utm_ref.txt
  const std::string fichero = ReadDeviceFile(kBases);
  EXPECT_EQ(fichero.substr(0, fichero.find('\n')),
            "B1 440000.000 4474000.000 650.000 0.99964431 VERTICE");
}

TEST_F(EdicionBasesTest, UtmRefusesCoordinatesZonesAndFactorsAndStoresNothing) {
  struct Caso {
    const char *x, *huso;  // huso null: no zone is asked for
    std::string caja;
  } casos[] = {
      {"", nullptr, ObtenerMensaje(0, 3, 45)},
      {"diez", nullptr, ObtenerMensaje(2, 9, 20)},  // not taken for 0 and stored
      {"440000", "0", ObtenerMensaje(0, 3, 47)},
      {"440000", "61", ObtenerMensaje(0, 3, 47)},
      {"-3000000", "30", ObtenerMensaje(0, 3, 48)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.x);
    CDlgEdicionBases editor;
    Preparar(editor, 2);
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_EDICION_BASES);
      Pulsar(u, IDC_PRIMERO);
      Poner(u, IDC_X, caso.x);
      Pulsar(u, IDC_UTM);
      if (caso.huso) {
        u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
        Poner(u, IDC_VALOR, caso.huso);
        Aceptar(u);
      }
      caja = u.AnswerBox(IDOK);
      Poner(u, IDC_X, "500000.000");
      Cancelar(u);
    });
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(ReadDeviceFile(kBases), Fixture("obra.bse"));
  }
}

TEST_F(EdicionBasesTest, ARewriteThatFailsMidwayLeavesTheFileWholeAndTheEditorOnTheBase) {
  CDlgEdicionBases editor;
  Preparar(editor, 2);
  std::string caja, nombre;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_BASES);
    Pulsar(u, IDC_PRIMERO);
    Poner(u, IDC_NOMBRE_BASE, "Z9");  // would move B1 to the end
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(60);
    Pulsar(u, IDC_SIGUIENTE);
    caja = u.AnswerBox(IDOK);
    u.Settle();
    nombre = u.Text(IDC_NOMBRE_BASE);
    Poner(u, IDC_NOMBRE_BASE, "B1");
    Cancelar(u);
  });
  EXPECT_EQ(editor.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 41));
  EXPECT_EQ(nombre, "Z9");  // still on the base, as typed
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("obra.bse"));
}

}  // namespace
