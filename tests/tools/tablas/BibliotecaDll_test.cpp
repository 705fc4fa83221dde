// The binding of the companion libraries: loading only from the program folder, lookup by
// name, freeing, a second load over a first; the grid binding's hand-over of the table,
// its byte arguments and its wrappers once the library is gone; the column and option
// texts and the table's title.
#include "tools/tablas/BibliotecaDll.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "project/BaseCodigos.h"
#include "tests/support/build_paths.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/RejillaDll.h"
#include "tools/tablas/TablaRejilla.h"

namespace {

using namespace pruebas_tablas;
using V = std::vector<std::string>;

class Biblioteca : public TablasTest {
 protected:
  // Whether the test module of that file name is loaded in this process.
  bool Residente(const char* modulo) {
    const std::string ruta = std::string(testsupport::TestModulesDir()) + "/" + modulo;
    void* h = dlopen(ruta.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
  }
};

// A table object that only is one.
class TablaVacia : public CTablaRejilla {
 public:
  TablaVacia() = default;
  explicit TablaVacia(const char* fichero) : CTablaRejilla(fichero) {}
};

TEST_F(Biblioteca, LoadsOnlyFromTheProgramFolder) {
  struct Caso {
    const char* ruta;
    bool carga;
  } casos[] = {{"CeldexGrabadora.dll", true},
               {"\\Program Files\\OrvZQ\\CeldexGrabadora.dll", true},
               {"\\program files\\orvzq\\CELDEXGRABADORA.DLL", true},
               {"\\Otra\\CeldexGrabadora.dll", false},
               {"..\\CeldexGrabadora.dll", false},
               {"NoHay.dll", false},
               {"", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    CBibliotecaDll b;
    EXPECT_EQ(b.Cargar(c.ruta), c.carga);
    EXPECT_EQ(b.EstaCargada(), c.carga);
    EXPECT_EQ(b.ObtenerFuncion("Iniciar") != nullptr, c.carga);
    EXPECT_EQ(Cajas(), c.carga ? V{} : V{Mensaje(0, 8, 94)});
  }
}

TEST_F(Biblioteca, LookupFreeAndASecondLoad) {
  CBibliotecaDll b;
  EXPECT_TRUE(b.Liberar());  // nothing loaded
  EXPECT_EQ(b.ObtenerFuncion("Iniciar"), nullptr);
  ASSERT_TRUE(b.Cargar("CeldexGrabadora.dll"));
  EXPECT_NE(b.ObtenerFuncion("MostrarGrid"), nullptr);
  EXPECT_EQ(b.ObtenerFuncion("NoExiste"), nullptr);
  EXPECT_TRUE(Residente("CeldexGrabadora.so"));
  // The second load frees the first library.
  ASSERT_TRUE(b.Cargar("CeldexSinIniciar.dll"));
  EXPECT_FALSE(Residente("CeldexGrabadora.so"));
  EXPECT_EQ(b.ObtenerFuncion("Iniciar"), nullptr);
  EXPECT_NE(b.ObtenerFuncion("Campos"), nullptr);
  // A failed load leaves nothing loaded and finds nothing.
  EXPECT_FALSE(b.Cargar("NoHay.dll"));
  EXPECT_FALSE(Residente("CeldexSinIniciar.so"));
  EXPECT_EQ(b.ObtenerFuncion("Campos"), nullptr);
  Cajas();
  {
    CBibliotecaDll otra;
    ASSERT_TRUE(otra.Cargar("CeldexIncompleta.dll"));
    EXPECT_TRUE(Residente("CeldexIncompleta.so"));
  }  // freed by its destructor
  EXPECT_FALSE(Residente("CeldexIncompleta.so"));
}

TEST_F(Biblioteca, TheGridBindingHandsOverTheTableAndPassesLowBytes) {
  TablaVacia tabla;
  CRejillaDll rejilla;
  rejilla.Cargar(&tabla);
  ASSERT_TRUE(rejilla.EstaCargada());
  rejilla.MostrarGrid(0x101);
  rejilla.HabilitarDlbClick(256);
  rejilla.DeshabilitarBBuscar(1);
  rejilla.RellenarGrid(3, 2, "x", "Arial");
  rejilla.EliminarFila("2,5,");
  rejilla.TerminarGrid();
  EXPECT_EQ(Llamadas(), (V{"Iniciar(\\Program Files\\OrvZQ\\)", "MostrarGrid(1)",
                           "HabilitarDlbClick(0)", "DeshabilitarBBuscar(1)",
                           "RellenarGrid(3,2,x,Arial)", "EliminarFila(2,5,)", "TerminarGrid()"}));
  // Nothing is kept of the entries once the library is gone.
  EXPECT_TRUE(rejilla.Liberar());
  rejilla.Campos("x;0;1;3;1;0;1;1;");
  rejilla.MostrarGrid(0);
  EXPECT_EQ(Llamadas(), V{});
}

TEST_F(Biblioteca, ColumnAndCodeTexts) {
  CVectorBloques<RegColumnaRejilla> columnas(128);
  EXPECT_EQ(ComponerTextoCampos(columnas), "");
  columnas.Anadir(RegColumnaRejilla("x", 0, 1, 3, 1, 0, 1, 1));
  EXPECT_EQ(ComponerTextoCampos(columnas), "x;0;1;3;1;0;1;1;");
  columnas.Anadir(RegColumnaRejilla("Código", 2, 0, 0, 0, 1, 0, 0));
  EXPECT_EQ(ComponerTextoCampos(columnas), "x;0;1;3;1;0;1;1;Código;2;0;0;0;1;0;0;");

  TablaVacia tabla;
  CVectorBloques<RegCodigo> codigos(128);
  tabla.ComponerListaCodigos(codigos);
  ASSERT_NE(tabla.textoOpciones, nullptr);
  EXPECT_STREQ(tabla.textoOpciones, "");
  EXPECT_EQ(tabla.opcionesPropias, 1);
  RegCodigo c{};
  for (const char* texto : {"A", "ARB"}) {
    std::strcpy(c.codigo, texto);
    codigos.Anadir(c);
  }
  tabla.ComponerListaCodigos(codigos);
  EXPECT_STREQ(tabla.textoOpciones, "A;ARB;");
  // A code database of any size gives its whole list.
  codigos.Vaciar();
  for (int i = 0; i < 600; ++i) {
    std::snprintf(c.codigo, sizeof c.codigo, "COD%05d", i);
    codigos.Anadir(c);
  }
  tabla.ComponerListaCodigos(codigos);
  EXPECT_EQ(std::strlen(tabla.textoOpciones), 600u * 9);
  EXPECT_EQ(std::string(tabla.textoOpciones).substr(600 * 9 - 9), "COD00599;");
}

TEST_F(Biblioteca, TheTitleIsTheLastPartOfThePath) {
  const std::pair<const char*, const char*> casos[] = {{"\\Datos\\obra1\\obra1.bse", "obra1.bse"},
                                                       {"obra1.bse", "obra1.bse"},
                                                       {"\\Datos\\\\obra1.pun", "obra1.pun"},
                                                       {"\\Datos\\obra1\\", "obra1"},
                                                       {"\\Datos\\obra1\\\\", "obra1"},
                                                       {"", ""}};
  for (const auto& [ruta, titulo] : casos) {
    TablaVacia tabla(ruta);
    EXPECT_STREQ(tabla.titulo, titulo) << ruta;
    EXPECT_STREQ(tabla.carpetaMensajes, "\\Program Files\\OrvZQ\\");
    EXPECT_EQ(tabla.filaActual, -1);
  }
}

}  // namespace
