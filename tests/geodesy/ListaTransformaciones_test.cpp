#include "geodesy/ListaTransformaciones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "tests/support/device_fixture.h"

namespace {

// The editing screen, scripted: each call takes the next answer, renames the
// definition to it (when it is accepted) and records what it was given.
struct Respuesta {
  int aceptar;
  std::string nombre;
};
std::deque<Respuesta> g_respuestas;
struct Llamada {
  std::string nombreRecibido;
  int nueva;
};
std::vector<Llamada> g_llamadas;

int EditorGuionado(RegTransformacion* definicion, int nueva, CListaTransformaciones*) {
  g_llamadas.push_back({definicion->nombre, nueva});
  if (g_respuestas.empty()) return 0;
  const Respuesta r = g_respuestas.front();
  g_respuestas.pop_front();
  if (r.aceptar)
    std::snprintf(definicion->nombre, sizeof definicion->nombre, "%s", r.nombre.c_str());
  return r.aceptar;
}

class ListaTransformacionesTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    g_respuestas.clear();
    g_llamadas.clear();
    CreateDirectory("\\Obra");
  }
  // A definition file of that name and type in \Obra.
  void Definicion(const std::string& fichero, const std::string& nombre,
                  const std::string& tipo = "Helmert") {
    RegTransformacion d;
    std::snprintf(d.nombre, sizeof d.nombre, "%s", nombre.c_str());
    std::snprintf(d.tipo, sizeof d.tipo, "%s", tipo.c_str());
    ASSERT_EQ(d.Escribir(("\\Obra\\" + fichero).c_str()), 1);
  }
  static std::vector<std::string> Nombres(CListaTransformaciones& lista) {
    std::vector<std::string> nombres;
    for (int i = 0; i < lista.NumFilas(); ++i) nombres.push_back(lista.TextoCelda(i, 0));
    return nombres;
  }
};

using Textos = std::vector<std::string>;

// The folder's definitions in name order; files that are no definition, other
// extensions and folders are left out.
TEST_F(ListaTransformacionesTest, ReadsAFolderInNameOrder) {
  Definicion("Zeta.trf", "Zeta");
  Definicion("alfa.trf", "Alfa", "SieteParametros");
  Definicion("Medio.TRF", "Medio");
  WriteDeviceFile("\\Obra\\roto.trf", "solo un nombre\n");
  WriteDeviceFile("\\Obra\\otra.txt", "Otra\nHelmert\n");
  CreateDirectory("\\Obra\\carpeta.trf");
  CListaTransformaciones lista;
  lista.LeerCarpeta("\\Obra");
  EXPECT_EQ(Nombres(lista), (Textos{"Alfa", "Medio", "Zeta"}));
  EXPECT_STREQ(lista.TextoCelda(0, 1), "SieteParametros");
  EXPECT_STREQ(lista.ObtenerElementoExistente(1)->ruta, "\\Obra\\Medio.TRF");
  EXPECT_EQ(lista.Buscar("ZETA"), lista.ObtenerElementoExistente(2));
  EXPECT_EQ(lista.Buscar("Beta"), nullptr);
  EXPECT_EQ(lista.NombreValido("medio"), 0);
  EXPECT_EQ(lista.NombreValido("Beta"), 1);
  EXPECT_EQ(lista.NombreValido(""), 0);
  EXPECT_EQ(lista.NombreValido("..\\Beta"), 0);
  CListaTransformaciones vacia;
  vacia.LeerCarpeta("\\NoExiste");
  EXPECT_EQ(vacia.NumFilas(), 0);
}

TEST_F(ListaTransformacionesTest, SavesEveryDefinition) {
  Definicion("leida.trf", "Leida");
  CListaTransformaciones lista;
  lista.LeerCarpeta("\\Obra\\");
  RegTransformacion nueva;
  std::snprintf(nueva.nombre, sizeof nueva.nombre, "%s", "Nueva");
  nueva.parametrosA[0] = 2.5;
  lista.Anadir(nueva);
  lista.ObtenerElementoExistente(0)->parametrosB[1] = 7.0;
  EXPECT_EQ(lista.GuardarTodas("\\Obra"), 1);
  EXPECT_STREQ(lista.ObtenerElementoExistente(1)->ruta, "");  // not changed by saving
  CListaTransformaciones releida;
  releida.LeerCarpeta("\\Obra");
  ASSERT_EQ(Nombres(releida), (Textos{"Leida", "Nueva"}));
  EXPECT_EQ(releida.ObtenerElementoExistente(0)->parametrosB[1], 7.0);
  EXPECT_EQ(releida.ObtenerElementoExistente(1)->parametrosA[0], 2.5);
  // A name that cannot name a file is not saved, and the result says so; the
  // others are still written.
  std::snprintf(lista.ObtenerElementoExistente(1)->nombre, TAM_TEXTO_DEFINICION, "%s", "a/b");
  lista.ObtenerElementoExistente(0)->parametrosB[1] = 8.0;
  EXPECT_EQ(lista.GuardarTodas("\\Obra"), 0);
  CListaTransformaciones otra;
  otra.LeerCarpeta("\\Obra");
  EXPECT_EQ(otra.ObtenerElementoExistente(0)->parametrosB[1], 8.0);
}

// A definition without a file is saved under its name only when that file is free
// or holds a definition of that same name (an earlier save of it): the file of
// another definition, a renamed one, or a file that is no definition is left as it
// was, and the result says so; the other definitions are still written.
TEST_F(ListaTransformacionesTest, SavingANewDefinitionKeepsAnotherOnesFile) {
  const struct {
    const char* caso;
    bool leerCarpeta;            // the list holds the folder's definitions
    const char* nombreGuardado;  // of the definition in \Obra\A.trf; null: no definition
    int resultado;
  } casos[] = {
      {"fichero renombrado en la lista", true, "B", 0},
      {"fichero renombrado fuera de la lista", false, "B", 0},
      {"fichero que no es una definicion", false, nullptr, 0},
      {"guardada antes con su nombre", false, "a", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.nombreGuardado != nullptr)
      Definicion("A.trf", c.nombreGuardado);
    else
      WriteDeviceFile("\\Obra\\A.trf", "otro fichero\n");
    const std::string antes = ReadDeviceFile("\\Obra\\A.trf");
    CListaTransformaciones lista;
    if (c.leerCarpeta) lista.LeerCarpeta("\\Obra");
    RegTransformacion nueva;
    std::snprintf(nueva.nombre, sizeof nueva.nombre, "%s", "A");
    nueva.parametrosA[0] = 2.5;
    lista.Anadir(nueva);
    RegTransformacion otra;
    std::snprintf(otra.nombre, sizeof otra.nombre, "%s", "Otra");
    lista.Anadir(otra);
    EXPECT_EQ(lista.GuardarTodas("\\Obra"), c.resultado);
    EXPECT_TRUE(platform::FileExists("\\Obra\\Otra.trf"));
    RegTransformacion guardada;
    if (c.resultado) {
      ASSERT_NE(guardada.Leer("\\Obra\\A.trf"), 0);
      EXPECT_STREQ(guardada.nombre, "A");
      EXPECT_EQ(guardada.parametrosA[0], 2.5);
      // Saving again rewrites the same file.
      lista.ObtenerElementoExistente(0)->parametrosA[0] = 3.5;
      EXPECT_EQ(lista.GuardarTodas("\\Obra"), 1);
      ASSERT_NE(guardada.Leer("\\Obra\\A.trf"), 0);
      EXPECT_EQ(guardada.parametrosA[0], 3.5);
    } else {
      EXPECT_EQ(ReadDeviceFile("\\Obra\\A.trf"), antes);
      EXPECT_STREQ(lista.ObtenerElementoExistente(lista.NumFilas() - 2)->ruta, "");
    }
    ASSERT_TRUE(::DeleteFile("\\Obra\\A.trf"));
    ASSERT_TRUE(::DeleteFile("\\Obra\\Otra.trf"));
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ListaTransformacionesTest, TableModel) {
  Definicion("a.trf", "Ñandú");
  Definicion("b.trf", "Obra", "PuntoUnico");
  CListaTransformaciones lista;
  lista.LeerCarpeta("\\Obra");
  CModeloListaEditable& modelo = lista;
  EXPECT_EQ(modelo.NumColumnas(), 2);
  EXPECT_STREQ(modelo.TituloColumna(0), "Nombre");
  EXPECT_STREQ(modelo.TituloColumna(1), "Tipo");
  EXPECT_STREQ(modelo.TituloColumna(2), "Campo Desconocido");
  EXPECT_EQ(std::u16string(modelo.TituloColumnaW(1)), u"Tipo");
  EXPECT_EQ(std::u16string(modelo.TituloColumnaW(-1)), u"Campo Desconocido");
  EXPECT_EQ(modelo.AnchoColumna(0), 0.5);
  EXPECT_EQ(modelo.AnchoColumna(1), 0.5);
  EXPECT_EQ(modelo.NumFilas(), 2);
  EXPECT_STREQ(modelo.TextoCelda(1, 1), "PuntoUnico");
  EXPECT_STREQ(modelo.TextoCelda(1, 5), "Campo Desconocido");
  EXPECT_STREQ(modelo.TextoCelda(2, 0), "");  // no such row
  const char16_t* ancho = modelo.TextoCeldaW(0, 0);
  EXPECT_EQ(std::u16string(ancho), u"Ñandú");
  modelo.TextoCeldaW(1, 1);
  EXPECT_EQ(std::u16string(ancho), u"PuntoUnico");  // one shared buffer
}

// Adding and duplicating hand the definition to the editor until its name is
// valid and new; a cancel adds nothing.
TEST_F(ListaTransformacionesTest, AddAndDuplicate) {
  Definicion("obra.trf", "Obra");
  CListaTransformaciones sinEditor;
  sinEditor.LeerCarpeta("\\Obra");
  EXPECT_EQ(sinEditor.Anadir(), 0);
  EXPECT_EQ(sinEditor.Duplicar(0), 0);
  EXPECT_EQ(sinEditor.Editar(0), 0);

  CListaTransformaciones lista(&EditorGuionado);
  lista.LeerCarpeta("\\Obra");
  g_respuestas = {{1, "obra"}, {1, ""}, {1, "x:y"}, {1, "Nueva"}};
  EXPECT_EQ(lista.Anadir(), 1);
  EXPECT_EQ(g_llamadas.size(), 4u);
  EXPECT_EQ(g_llamadas[0].nueva, 1);
  EXPECT_EQ(Nombres(lista), (Textos{"Obra", "Nueva"}));
  EXPECT_STREQ(lista.ObtenerElementoExistente(1)->tipo, "Desplazamiento");

  g_respuestas = {{1, "Nueva"}, {0, ""}};
  EXPECT_EQ(lista.Anadir(), 0);
  EXPECT_EQ(lista.NumFilas(), 2);

  lista.ObtenerElementoExistente(0)->parametrosA[2] = 9.5;
  g_llamadas.clear();
  g_respuestas = {{1, "Copia"}};
  EXPECT_EQ(lista.Duplicar(0), 1);
  ASSERT_EQ(g_llamadas.size(), 1u);
  EXPECT_EQ(g_llamadas[0].nombreRecibido, "");  // handed over without its name
  EXPECT_EQ(g_llamadas[0].nueva, 0);
  const RegTransformacion& copia = *lista.ObtenerElementoExistente(2);
  EXPECT_STREQ(copia.nombre, "Copia");
  EXPECT_STREQ(copia.ruta, "");
  EXPECT_EQ(copia.parametrosA[2], 9.5);
  g_respuestas = {{0, ""}};
  EXPECT_EQ(lista.Duplicar(1), 0);
  EXPECT_EQ(lista.Duplicar(3), 0);
  EXPECT_EQ(lista.NumFilas(), 3);
}

// An edited name must stay valid and unique, and a definition's file follows
// its name; rows that do not exist are refused.
TEST_F(ListaTransformacionesTest, EditRenamesTheFile) {
  Definicion("Uno.trf", "Uno");
  Definicion("Dos.trf", "Dos");
  CListaTransformaciones lista(&EditorGuionado);
  lista.LeerCarpeta("\\Obra");
  ASSERT_EQ(Nombres(lista), (Textos{"Dos", "Uno"}));

  g_respuestas = {{1, "uno"}, {1, "Tres"}};  // another's name first: asked again
  EXPECT_EQ(lista.Editar(0), 1);
  EXPECT_EQ(g_llamadas.size(), 2u);
  EXPECT_EQ(Nombres(lista), (Textos{"Tres", "Uno"}));
  EXPECT_STREQ(lista.ObtenerElementoExistente(0)->ruta, "\\Obra\\Tres.trf");
  EXPECT_FALSE(platform::FileExists("\\Obra\\Dos.trf"));
  EXPECT_TRUE(platform::FileExists("\\Obra\\Tres.trf"));

  // Keeping its own name, or changing only its case, keeps the file.
  g_respuestas = {{1, "UNO"}};
  EXPECT_EQ(lista.Editar(1), 1);
  EXPECT_STREQ(lista.TextoCelda(1, 0), "UNO");
  EXPECT_STREQ(lista.ObtenerElementoExistente(1)->ruta, "\\Obra\\Uno.trf");

  // A name whose file exists (not a definition of the list) cannot be taken.
  WriteDeviceFile("\\Obra\\Cuatro.trf", "otro fichero\n");
  g_respuestas = {{1, "Cuatro"}};
  EXPECT_EQ(lista.Editar(0), 0);
  EXPECT_STREQ(lista.TextoCelda(0, 0), "Tres");
  EXPECT_EQ(ReadDeviceFile("\\Obra\\Cuatro.trf"), "otro fichero\n");

  // A cancel leaves the definition as it was, whatever the editor did to it.
  g_respuestas = {{1, "Uno"}, {0, ""}};
  EXPECT_EQ(lista.Editar(0), 0);
  EXPECT_STREQ(lista.TextoCelda(0, 0), "Tres");
  EXPECT_EQ(lista.Editar(2), 0);
  EXPECT_EQ(lista.Editar(-1), 0);
}

TEST_F(ListaTransformacionesTest, DeleteRemovesFileAndRow) {
  Definicion("Uno.trf", "Uno");
  Definicion("Dos.trf", "Dos");
  CListaTransformaciones lista;
  lista.LeerCarpeta("\\Obra");
  EXPECT_EQ(lista.Eliminar(2), 0);
  EXPECT_EQ(lista.Eliminar(-1), 0);
  EXPECT_EQ(lista.NumFilas(), 2);
  EXPECT_EQ(lista.Eliminar(0), 1);
  EXPECT_FALSE(platform::FileExists("\\Obra\\Dos.trf"));
  EXPECT_TRUE(platform::FileExists("\\Obra\\Uno.trf"));
  EXPECT_EQ(Nombres(lista), (Textos{"Uno"}));
  // A definition never saved has no file to delete.
  RegTransformacion nueva;
  std::snprintf(nueva.nombre, sizeof nueva.nombre, "%s", "Nueva");
  lista.Anadir(nueva);
  EXPECT_EQ(lista.Eliminar(1), 1);
  EXPECT_EQ(Nombres(lista), (Textos{"Uno"}));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
