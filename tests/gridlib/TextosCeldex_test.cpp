// The texts the grid library reads and writes: column and option texts, the row lists of
// EliminarFila, the tests and normalisation of edited values and the saved layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridlib/EstadoRejilla.h"
#include "gridlib/TextosRejilla.h"
#include "gridlib/ValoresCelda.h"
#include "platform/base/messagebox.h"
#include "platform/base/registry.h"
#include "platform/base/unicode.h"
#include "tests/support/device_fixture.h"

namespace {

struct ColumnaEsperada {
  std::string nombre;
  std::vector<int> valores;  // the seven numbers
};

std::vector<ColumnaEsperada> Leer(const char* texto) {
  CVectorBloques<RegColumnaRejilla> columnas(128);
  AnadirColumnas(&columnas, texto);
  std::vector<ColumnaEsperada> r;
  for (int i = 0; i < columnas.ObtenerNumElementos(); ++i) {
    const RegColumnaRejilla* c = columnas.ObtenerElemento(i);
    r.push_back({c->nombre,
                 {c->tipoCelda, c->tipoValor, c->decimales, c->editable, c->admiteVacio,
                  c->admiteRepetidos, c->textoLibre}});
  }
  return r;
}

bool operator==(const ColumnaEsperada& a, const ColumnaEsperada& b) {
  return a.nombre == b.nombre && a.valores == b.valores;
}

TEST(TextoColumnas, EachColumnNeedsItsTitleAndSevenWholeNumbers) {
  const std::string ene(300, 'n');
  std::string enes;  // 150 two-byte characters
  for (int i = 0; i < 150; ++i) enes += "ñ";
  struct Caso {
    const char* texto;
    std::vector<ColumnaEsperada> columnas;
  } casos[] = {
      {"x;0;1;3;1;0;1;1;", {{"x", {0, 1, 3, 1, 0, 1, 1}}}},
      {"x;0;1;3;1;0;1;1;y;2;0;0;1;1;0;0;",
       {{"x", {0, 1, 3, 1, 0, 1, 1}}, {"y", {2, 0, 0, 1, 1, 0, 0}}}},
      // Empty fields are skipped; the last field needs no separator.
      {";;x;;0;1;3;1;0;1;1", {{"x", {0, 1, 3, 1, 0, 1, 1}}}},
      // The last column lacks fields: left out.
      {"x;0;1;3;1;0;1;1;y;0;1;", {{"x", {0, 1, 3, 1, 0, 1, 1}}}},
      // A field that is no number ends its column, which is left out, and names the next.
      {"x;0;1;3;y;0;1;3;1;0;1;1;", {{"y", {0, 1, 3, 1, 0, 1, 1}}}},
      {"x;0;1;3.5;1;0;1;1;", {}},
      {"x;0;1;-3;1;0;1;1;", {{"x", {0, 1, -3, 1, 0, 1, 1}}}},
      {"", {}},
      {nullptr, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto ? caso.texto : "(null)");
    EXPECT_EQ(Leer(caso.texto), caso.columnas);
  }
  // A title is cut to 255 bytes, never inside a character.
  EXPECT_EQ(Leer((ene + ";0;0;0;1;1;1;1;").c_str())[0].nombre.size(), 255u);
  EXPECT_EQ(Leer((enes + ";0;0;0;1;1;1;1;").c_str())[0].nombre, enes.substr(0, 254));
}

TEST(TextoOpciones, OptionsComeWholeAndAsManyAsGiven) {
  EXPECT_EQ(LeerOpciones("A;ARB;"), (std::vector<std::string>{"A", "ARB"}));
  EXPECT_EQ(LeerOpciones(";A;;B"), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(LeerOpciones("").empty());
  EXPECT_TRUE(LeerOpciones(nullptr).empty());
  // A whole code database: 600 codes of 40 characters, none cut.
  std::string texto;
  for (int i = 0; i < 600; ++i) texto += std::string(37, 'C') + std::to_string(100 + i) + ";";
  const std::vector<std::string> opciones = LeerOpciones(texto.c_str());
  ASSERT_EQ(opciones.size(), 600u);
  EXPECT_EQ(opciones[599], std::string(37, 'C') + "699");
}

TEST(FilasDeTexto, SortedOnceAndInsideTheGrid) {
  struct Caso {
    const char* texto;
    int filas;
    std::vector<int> esperadas;
  } casos[] = {
      {"2,5", 7, {2, 5}}, {"5,2,2", 7, {2, 5}},  {"0,7,-1,x,3", 7, {3}}, {"", 7, {}},
      {nullptr, 7, {}},   {" 4 , 1", 7, {1, 4}}, {"99999999999", 7, {}}, {"6", 7, {6}},
      {"1,2", 1, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto ? caso.texto : "(null)");
    EXPECT_EQ(FilasDeTexto(caso.texto, caso.filas), caso.esperadas);
  }
}

TEST(ValoresCelda, IntegersAndRealsByTheirRules) {
  struct CasoEntero {
    const char* texto;
    bool valido;
    int valor;
  } enteros[] = {{"", true, 0},
                 {"  ", true, 0},
                 {"0", true, 0},
                 {"-32768", true, -32768},
                 {"32767", true, 32767},
                 {"32768", false, 0},
                 {"-32769", false, 0},
                 {"40000", false, 0},
                 {"12a", false, 0},
                 {"-", false, 0},
                 {" 7 ", true, 7},
                 {"+5", false, 0},
                 {"0000032767", true, 32767},
                 {"1.0", false, 0}};
  for (const CasoEntero& c : enteros) {
    SCOPED_TRACE(c.texto);
    int v = -1;
    EXPECT_EQ(EsEnteroValido(c.texto, &v), c.valido);
    if (c.valido) {
      EXPECT_EQ(v, c.valor);
    }
  }
  const std::string grande = "1" + std::string(308, '0');    // 1e308: finite
  const std::string infinito = "1" + std::string(309, '0');  // beyond the largest double
  struct CasoReal {
    std::string texto;
    bool valido;
    double valor;
  } reales[] = {{"", true, 0},        {"-", false, 0},    {".5", true, 0.5}, {"5.", true, 5},
                {"1.2.3", false, 0},  {"12,5", false, 0}, {"1e5", false, 0}, {"-0.25", true, -0.25},
                {" 2.5 ", true, 2.5}, {".", false, 0},    {"-.", false, 0},  {grande, true, 1e308},
                {infinito, false, 0}};
  for (const CasoReal& c : reales) {
    SCOPED_TRACE(c.texto.substr(0, 20));
    double v = -1;
    EXPECT_EQ(EsRealValido(c.texto, &v), c.valido);
    if (c.valido) {
      EXPECT_DOUBLE_EQ(v, c.valor);
    }
  }
}

TEST(ValoresCelda, NormalisationByColumnOrRefusal) {
  const RegColumnaRejilla real3("x", 0, VALOR_REAL, 3, 1, 0, 1, 0);
  const RegColumnaRejilla entero("n", 0, VALOR_ENTERO, 0, 1, 0, 1, 0);
  const RegColumnaRejilla texto("t", 0, VALOR_TEXTO, 0, 1, 0, 1, 0);
  const RegColumnaRejilla libre("l", 0, VALOR_TEXTO, 0, 1, 0, 1, 1);
  struct Caso {
    const RegColumnaRejilla* columna;
    std::string escrito;
    bool aceptado;
    std::string guardado;
  } casos[] = {
      {&real3, "2.5", true, "2.500"},
      {&real3, "", true, "0.000"},
      {&real3, "-.5", true, "-0.500"},
      {&real3, "1.2.3", false, ""},
      {&real3, "12,5", false, ""},
      {&real3, "-", false, ""},
      {&real3, "1" + std::string(308, '0'), false, ""},  // 313 characters: no cell holds it
      {&entero, "-32768", true, "-32768"},
      {&entero, "40000", false, ""},
      {&entero, "12a", false, ""},
      {&entero, " ", true, "0"},
      {&texto, "  a b  ", true, "a_b"},
      {&texto, "a  b", true, "a__b"},
      {&libre, "  a b  ", true, "  a b  "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito.substr(0, 20));
    std::string r = "sin tocar";
    EXPECT_EQ(NormalizarValor(c.escrito, *c.columna, &r), c.aceptado);
    EXPECT_EQ(r, c.aceptado ? c.guardado : "sin tocar");
  }
  EXPECT_EQ(RecortarBlancos("\t\r\n\v\f a b \n"), "a b");
  EXPECT_EQ(RecortarBlancos(" \t "), "");
}

TEST(TextosRejilla, CharactersAndCase) {
  EXPECT_EQ(CortarTexto("añb", 2), "a");  // never half of the "ñ"
  EXPECT_EQ(CortarTexto("añb", 3), "añ");
  EXPECT_EQ(PrimerosCaracteresUtf8("ñandú ñandú", 5), "ñandú");
  EXPECT_EQ(MayusculasUtf8("ñandú x÷y"), "ÑANDÚ X÷Y");
  EXPECT_TRUE(TextosIgualesSinMayusculas("Obra1.PUN", "obra1.pun"));
}

class DisenoGuardado : public testsupport::DeviceTest {
 protected:
  static void Escribir(const std::u16string& nombre, const std::string& valor) {
    HKEY clave = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\KORVANE\\ORVPC\\REJILLA", 0, nullptr,
                             0, KEY_ALL_ACCESS, nullptr, &clave, nullptr),
              ERROR_SUCCESS);
    const std::u16string texto = platform::Utf8ToUtf16(valor);
    RegSetValueEx(clave, nombre.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(texto.c_str()),
                  static_cast<DWORD>((texto.size() + 1) * 2));
    RegCloseKey(clave);
  }
};

TEST_F(DisenoGuardado, BadEntriesAreIgnoredInTheirPlacesAndNothingIsCapped) {
  struct Caso {
    std::string valor;
    int filaFoco;
    std::vector<int> anchos;  // AnchoGuardado of columns 0..n-1
  } casos[] = {
      {"5,80,60,", 5, {80, 60, SIN_VALOR}},
      {"5,abc,60,", 5, {SIN_VALOR, 60}},
      {"-1,99999,-4,12", -1, {SIN_VALOR, SIN_VALOR, 12}},
      {"", SIN_VALOR, {SIN_VALOR}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.valor);
    ReiniciarEstado();
    Escribir(u"PUNTOS_ZQ", caso.valor);
    Estado().etiqueta = "PUNTOS_ZQ";
    LeerDisenoRejilla();
    const std::vector<int>& d = Estado().disenoGuardado;
    EXPECT_EQ(d.empty() ? SIN_VALOR : d[0], caso.filaFoco);
    for (std::size_t c = 0; c < caso.anchos.size(); ++c)
      EXPECT_EQ(AnchoGuardado(static_cast<int>(c)), caso.anchos[c]) << "column " << c;
  }
  // Longer than 255 characters: a layout of 100 columns is read whole.
  std::vector<int> anchos;
  for (int i = 0; i < 100; ++i) anchos.push_back(100 + i);
  const std::string largo = ComponerDiseno(7, anchos);
  ASSERT_GT(largo.size(), 255u);
  ReiniciarEstado();
  Estado().etiqueta = "BASES_ZQ";
  Estado().nombreFichero = "obra.bse";
  GuardarDisenoRejilla(7, anchos);
  Estado().disenoGuardado.clear();
  LeerDisenoRejilla();
  EXPECT_EQ(Estado().disenoGuardado.size(), 101u);
  EXPECT_EQ(AnchoGuardado(99), 199);
  EXPECT_EQ(Estado().ficheroGuardado, "obra.bse");
  EXPECT_EQ(ComponerDiseno(5, {80, 60}), "5,80,60,");
  ReiniciarEstado();
}

}  // namespace
