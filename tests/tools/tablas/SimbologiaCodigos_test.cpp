// The code symbology file: its lines read and written (whole lines, commas refused, the
// file replaced whole or not at all), the symbol and font of points and bases by their
// codes with the layers of the code database, and the codes table on a real .smb file.
#include "project/SimbologiaCodigos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Configuracion.h"
#include "tests/tools/tablas/PruebaTablas.h"
#include "tools/tablas/TablaCodigos.h"

namespace {

using namespace pruebas_tablas;
using V = std::vector<std::string>;

constexpr const char* kSimbologia = "\\obra\\obra.smb";

RegSimbologiaCodigo Entrada(const char* codigo, const char* simbolo, const char* fuente) {
  RegSimbologiaCodigo e{};
  std::strcpy(e.codigo, codigo);
  std::strcpy(e.simbolo, simbolo);
  std::strcpy(e.fuente, fuente);
  return e;
}

V Texto(CVectorBloques<RegSimbologiaCodigo>& lista) {
  V textos;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegSimbologiaCodigo* e = lista.ObtenerElemento(i);
    textos.push_back(std::string(e->codigo) + "|" + e->simbolo + "|" + e->fuente);
  }
  return textos;
}

RegPunto Punto(const char* codigo) {
  RegPunto p{};
  std::strcpy(p.nombre, "1");
  std::strcpy(p.codigo, codigo);
  std::strcpy(p.atributo1, "viejo");
  return p;
}

class Simbologia : public TablasTest {
 protected:
  void SetUp() override {
    TablasTest::SetUp();
    InstalarFicheroSimbologia();
  }
  void FijarPrefijo(const char* prefijo) {
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    std::strcpy(c.sufijoCodigo, prefijo);
    ASSERT_EQ(GuardarConfiguracion(c), 1);
  }
};

TEST_F(Simbologia, LinesAreSplitAtCommasAndTrimmedAfterTheCode) {
  struct Caso {
    std::string linea;
    const char* entrada;  // "" for a line that is skipped
  } casos[] = {
      {"ARB, T, Simbolos", "ARB|T|Simbolos"},
      {"ARB  ,T,Simbolos  ,extra", "ARB  |T|Simbolos"},  // the code keeps its blanks
      {"ARB,,T,\r,Simbolos\r", "ARB|T|Simbolos"},        // empty pieces skipped
      {"ARB, T", ""},
      {"", ""},
      // Longer than the old 255-character line: read whole, each field cut to its size.
      {"MURO, " + std::string(300, 's') + ", Fuente", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    RegSimbologiaCodigo e{};
    const int leida = LeerLineaSimbologia(&e, c.linea.c_str());
    if (c.linea.rfind("MURO", 0) == 0) {
      EXPECT_EQ(leida, 1);
      EXPECT_EQ(std::strlen(e.simbolo), 254u);  // 255 bytes copied, the leading blank trimmed
      EXPECT_STREQ(e.fuente, "Fuente");
      continue;
    }
    EXPECT_EQ(leida, c.entrada[0] ? 1 : 0);
    if (leida) {
      CVectorBloques<RegSimbologiaCodigo> l;
      l.Anadir(e);
      EXPECT_EQ(Texto(l), V{c.entrada});
    }
  }
}

TEST_F(Simbologia, TheFileRoundTripsAndIsReplacedWholeOrNotAtAll) {
  CVectorBloques<RegSimbologiaCodigo> lista;
  lista.Anadir(Entrada("ARB", "T", "Simbolos"));
  lista.Anadir(Entrada("farola", "*", "Wingdings"));
  ASSERT_EQ(GrabarSimbologia(kSimbologia, &lista), 1);
  EXPECT_EQ(ReadDeviceFile(kSimbologia), "ARB, T, Simbolos\nfarola, *, Wingdings\n");
  // A line past 255 characters before the last entry does not split it.
  WriteDeviceFile(kSimbologia, "LARGO, " + std::string(280, 'x') + ", F\nEJE, E, Simbolos\n");
  CVectorBloques<RegSimbologiaCodigo> leida;
  leida.Anadir(Entrada("PREVIO", "p", "f"));  // the reader appends
  ASSERT_EQ(LeerSimbologia(kSimbologia, &leida), 1);
  EXPECT_EQ(leida.ObtenerNumElementos(), 3);
  EXPECT_STREQ(leida.ObtenerElemento(2)->codigo, "EJE");
  // Written then read gives the same list.
  ASSERT_EQ(GrabarSimbologia(kSimbologia, &lista), 1);
  CVectorBloques<RegSimbologiaCodigo> otra;
  ASSERT_EQ(LeerSimbologia(kSimbologia, &otra), 1);
  EXPECT_EQ(Texto(otra), Texto(lista));
  // A comma in a field would split the line on reading: refused, the file as it was.
  const std::string antes = ReadDeviceFile(kSimbologia);
  for (const char* mala : {"A,B", "A\nB"}) {
    CVectorBloques<RegSimbologiaCodigo> con;
    con.Anadir(Entrada("BIEN", "b", "f"));
    con.Anadir(Entrada("MURO", mala, "f"));
    EXPECT_EQ(GrabarSimbologia(kSimbologia, &con), 0) << mala;
    EXPECT_EQ(ReadDeviceFile(kSimbologia), antes);
  }
  // An empty list writes an empty file; a missing file reads as 0.
  CVectorBloques<RegSimbologiaCodigo> vacia;
  EXPECT_EQ(GrabarSimbologia(kSimbologia, &vacia), 1);
  EXPECT_EQ(ReadDeviceFile(kSimbologia), "");
  EXPECT_EQ(LeerSimbologia("\\obra\\no.smb", &vacia), 0);
  EXPECT_EQ(GrabarSimbologia("\\no\\hay\\carpeta.smb", &lista), 0);
  EXPECT_EQ(BuscarSimbologia(&lista, "FAROLA"), 1);
  EXPECT_EQ(BuscarSimbologia(&lista, "muro"), -1);
}

TEST_F(Simbologia, PointsAndBasesTakeTheSymbolOfTheirLastCodeWithAnEntry) {
  WriteDeviceFile(kSimbologia, "arb, T, Simbolos\nEJE , E, FuenteMuyLarga\nBORDE, B, Lineas\n");
  FijarPrefijo("#");
  struct Caso {
    const char* codigo;
    const char* simbolo;
    const char* fuente;
    const char* elegido;
    const char* capa;
  } casos[] = {
      {"ARB", "T", "Simbolo", "ARB", "VEGETACION"},  // font cut to 7 characters
      {"#ARB, EJE", "E", "FuenteM", "EJE", "EJES"},
      {"EJE,BORDE I", "E", "FuenteM", "EJE", "EJES"},  // "BORDE I" is no entry
      {" BORDE ,ARB#x", "T", "Simbolo", "ARB", "VEGETACION"},
      {"farola", "", "", "", "farola"},
      {"BORDE", "B", "Lineas", "BORDE", "VIALES"},
      {"", "", "", "", ""},
  };
  CVectorBloques<RegPunto> puntos;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    RegPunto p = Punto(c.codigo);
    char codigo[TAM_TEXTO_CODIGO] = "x";
    AsignarSimbologiaPunto(&p, kBaseCodigos, codigo);
    EXPECT_STREQ(p.atributo1, c.simbolo);
    EXPECT_STREQ(p.atributo2, c.fuente);
    EXPECT_STREQ(codigo, c.elegido);
    RegBase b{};
    std::strcpy(b.descripcion, c.codigo);
    AsignarSimbologiaBase(&b, kBaseCodigos, codigo);
    EXPECT_STREQ(b.atributo1, c.simbolo);
    puntos.Anadir(Punto(c.codigo));
  }
  CVectorBloques<RegTextoCodigo> capas;
  AsignarSimbologiaPuntos(&puntos, kBaseCodigos, &capas);
  ASSERT_EQ(capas.ObtenerNumElementos(), puntos.ObtenerNumElementos());
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i) {
    EXPECT_STREQ(capas.ObtenerElemento(i)->texto, casos[i].capa) << i;
    // The list form assigns only where an entry was found.
    EXPECT_STREQ(puntos.ObtenerElemento(i)->atributo1, casos[i].elegido[0] ? casos[i].simbolo : "viejo")
        << i;
  }
  char capa[TAM_TEXTO_CODIGO];
  ObtenerCapaCodigo(kBaseCodigos, "Farola", capa);
  EXPECT_STREQ(capa, "URBANO");
  ObtenerCapaCodigo("\\obra\\no.bdc", "ARB", capa);
  EXPECT_STREQ(capa, "");
  EXPECT_EQ(Cajas(), V{});
}

TEST_F(Simbologia, WithoutAFileNothingIsAssignedAndAnUnreadablePrefixIsOneBox) {
  CVectorBloques<RegPunto> puntos;
  puntos.Anadir(Punto("ARB"));
  CVectorBloques<RegTextoCodigo> capas;
  capas.Anadir(RegTextoCodigo{"resto"});
  AsignarSimbologiaPuntos(&puntos, kBaseCodigos, &capas);
  EXPECT_EQ(capas.ObtenerNumElementos(), 0);
  EXPECT_STREQ(puntos.ObtenerElemento(0)->atributo1, "viejo");
  RegPunto p = Punto("ARB");
  char codigo[TAM_TEXTO_CODIGO];
  AsignarSimbologiaPunto(&p, kBaseCodigos, codigo);
  EXPECT_STREQ(p.atributo1, "");
  // Many points with an unreadable configuration: one box for the whole list.
  WriteDeviceFile(kSimbologia, "ARB, T, Simbolos\n");
  for (int i = 0; i < 50; ++i) puntos.Anadir(Punto("ARB,EJE"));
  RomperConfiguracion();
  Cajas();
  AsignarSimbologiaPuntos(&puntos, kBaseCodigos, &capas);
  EXPECT_EQ(Cajas().size(), 1u);
  EXPECT_STREQ(puntos.ObtenerElemento(50)->atributo1, "T");
}

TEST_F(Simbologia, TheCodesTableKeepsTheSymbolFileInStep) {
  WriteDeviceFile(kSimbologia, "arb, T, Simbolos\nEJE, E, Simbolos\n");
  CTablaCodigos tabla;
  AlMostrar([](CTablaRejilla* t, int) {
    t->FijarCelda(0, 0, "PINO");  // ARB, whose entry is "arb"
    t->aceptada = 1;
  });
  tabla.MostrarTabla(false);
  EXPECT_EQ(tabla.Guardar(), 1);
  EXPECT_EQ(ReadDeviceFile(kSimbologia), "EJE, E, Simbolos\nPINO, T, Simbolos\n");
}

}  // namespace
