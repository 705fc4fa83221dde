// The measure of an XML text (depth, attributes of one element, nodes) against the tree
// TinyXML itself builds from the same bytes: documents made at random (a fixed seed)
// from elements, attributes, comments, CDATA, processing instructions, declarations and
// DOCTYPEs, with the pieces that make a reading of the text go astray thrown in anywhere
// (UTF-8 lead bytes, byte order marks, DEL, lone "<", ">" and quotes, entities, NUL
// bytes). The parser links every node it has begun, even when it stops at a fault, so
// its tree shows how far it went.
#include "cartography/wms/ProfundidadXML.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

// The measure of the tree: its deepest element (the root is level 1), the most
// attributes of one element and its nodes, attributes included; walked without
// recursion.
MedidaXML MedidaArbol(const TiXmlDocument& documento) {
  MedidaXML medida;
  int nivel = 1;
  const TiXmlNode* n = documento.FirstChild();
  while (n) {
    ++medida.nodos;
    if (const TiXmlElement* e = n->ToElement()) {
      medida.profundidad = std::max(medida.profundidad, nivel);
      int atributos = 0;
      for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) ++atributos;
      medida.atributos = std::max(medida.atributos, atributos);
      medida.nodos += atributos;
    }
    if (n->FirstChild()) {
      n = n->FirstChild();
      ++nivel;
      continue;
    }
    while (n && !n->NextSibling()) {
      n = n->Parent();
      --nivel;
      if (n == &documento) n = nullptr;
    }
    if (n) n = n->NextSibling();
  }
  return medida;
}

int ProfundidadArbol(const TiXmlDocument& documento) {
  return MedidaArbol(documento).profundidad;
}

constexpr long kSinCota = std::numeric_limits<long>::max();
constexpr int kSinCotaInt = std::numeric_limits<int>::max();

class Generador {
 public:
  explicit Generador(unsigned semilla) : azar_(semilla) {}

  std::string Documento() {
    static const char* const kCabeceras[] = {"", "<?xml version=\"1.0\"?>\n", "\xEF\xBB\xBF",
                                             "<?xml version='1.0' encoding='ISO-8859-1'?>",
                                             "<?XML version='>' encoding='utf8'?>"};
    std::string texto = kCabeceras[Entre(5)];
    hondo_ = Entre(16);
    if (Entre(4) == 0) texto += "<!DOCTYPE r SYSTEM \"x\">\n";
    Elemento(&texto, 0);
    // A second element at the document level, after a declaration that may set the
    // encoding only now.
    if (Entre(3) == 0) {
      if (Entre(2)) texto += "<?xml version='1.0'?>";
      Elemento(&texto, 0);
    }
    for (int i = Entre(2) ? 0 : 1 + Entre(3); i > 0; --i)
      texto.insert(Entre(static_cast<int>(texto.size()) + 1), Pieza());
    return texto;
  }

 private:
  int Entre(int n) { return static_cast<int>(azar_() % static_cast<unsigned>(n)); }

  std::string Pieza() {
    static const char* const kPiezas[] = {
        "\xC2", "\xE2\x82", "\xF0\x9F", "\xEF\xBB\xBF",  "\x7F",    "<!--", "-->", "<![CDATA[",
        "]]>",  "<?p ",     "?>",       "<!DOCTYPE r [", "]>",      ">",    "<",   "\"",
        "'",    "&#x41;",   "&#x",      "&#65;",         "&lt;",    ";",    "/",   " ",
        "\t",   "\r\n",     "</x>",     "\xC2</x>",      "\xC2<!--"};
    constexpr int kNumero = sizeof kPiezas / sizeof *kPiezas;
    const int i = Entre(kNumero + 1);
    return i == kNumero ? std::string(1, '\0') : kPiezas[i];
  }

  void Elemento(std::string* texto, int nivel) {
    static const char* const kNombres[] = {"a", "b", "_c", "\x7F", "\xC3\xB1n", "x:y", "A-b.c"};
    const std::string nombre = kNombres[Entre(7)];
    *texto += "<" + nombre;
    for (int i = Entre(3); i > 0; --i) {
      const std::string valor = Entre(12) == 0 ? Pieza() : "v>";
      const int comillas = Entre(3);
      *texto += " k" + std::to_string(i) + "=" +
                (comillas == 0   ? "\"" + valor + "\""
                 : comillas == 1 ? "'" + valor + "'"
                                 : std::string("w"));
    }
    // Down to the document's chosen depth the first child is an element.
    const bool bajar = nivel + 1 < hondo_;
    if (!bajar && (Entre(5) == 0 || nivel > 20)) {
      *texto += Entre(2) ? "/>" : " />";
      return;
    }
    *texto += ">";
    static const char* const kContenidos[] = {"<!-- c <z> -->", "<![CDATA[ <z> ]]>", "t & u",
                                              "<?p <z>?>", "\xC3\xB1"};
    if (bajar) Elemento(texto, nivel + 1);
    for (int i = Entre(4); i > 0; --i) {
      const int k = Entre(20);
      if (k < 8)
        Elemento(texto, nivel + 1);
      else if (k == 8)
        *texto += Pieza();
      else
        *texto += kContenidos[k % 5];
    }
    *texto += "</" + nombre + (Entre(4) == 0 ? " >" : ">");
  }

  std::mt19937 azar_;
  int hondo_ = 0;
};

TEST(ProfundidadXML, TheMeasureIsWhatTheParserBuilds) {
  Generador generador(20260101);
  int enteros = 0, hondosEnteros = 0, conAtributos = 0;
  for (int i = 0; i < 6000; ++i) {
    std::string texto = generador.Documento();
    texto.append(3, '\0');
    TiXmlDocument documento;
    documento.Parse(texto.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const MedidaXML esperada = MedidaArbol(documento);
    MedidaXML contada;
    ASSERT_EQ(MedirXML(texto.c_str(), CotasXML{1000, kSinCotaInt, kSinCota}, &contada), 1);
    // Where the parser stops at a fault (an attribute given twice, say) the count goes
    // on: never less.
    const auto Texto = [&] {
      return "document " + std::to_string(i) + ": " + ::testing::PrintToString(texto);
    };
    if (documento.Error()) {
      ASSERT_GE(contada.profundidad, esperada.profundidad) << Texto();
      ASSERT_GE(contada.atributos, esperada.atributos) << Texto();
      ASSERT_GE(contada.nodos, esperada.nodos) << Texto();
    } else {
      ASSERT_EQ(contada.profundidad, esperada.profundidad) << Texto();
      ASSERT_EQ(contada.atributos, esperada.atributos) << Texto();
      ASSERT_EQ(contada.nodos, esperada.nodos) << Texto();
    }
    enteros += !documento.Error();
    hondosEnteros += !documento.Error() && esperada.profundidad >= 8;
    conAtributos += !documento.Error() && esperada.atributos >= 2;
  }
  // The documents reach both ends: read whole and stopped at a fault, shallow and deep.
  EXPECT_GT(enteros, 600);
  EXPECT_LT(enteros, 5400);
  EXPECT_GT(hondosEnteros, 100);
  EXPECT_GT(conAtributos, 100);
}

// The count stops as soon as it passes the bound; a document at the bound is parsed, one
// level more is not and leaves the document untouched.
TEST(ProfundidadXML, TheBoundStopsTheCountAndTheParse) {
  std::string cadena;
  for (int i = 0; i < 10; ++i) cadena += "<e>";
  for (int i = 0; i < 10; ++i) cadena += "</e>";
  EXPECT_EQ(ProfundidadXML((cadena + std::string(3, '\0')).c_str(), 4), 5);
  EXPECT_EQ(ProfundidadXML((cadena + std::string(3, '\0')).c_str(), 10), 10);
  TiXmlDocument documento;
  EXPECT_EQ(ParsearXMLAcotado(documento, cadena, CotasXML{10, kSinCotaInt, kSinCota}), 1);
  EXPECT_EQ(ProfundidadArbol(documento), 10);
  TiXmlDocument otro;
  EXPECT_EQ(ParsearXMLAcotado(otro, cadena, CotasXML{9, kSinCotaInt, kSinCota}), 0);
  EXPECT_EQ(otro.FirstChild(), nullptr);
  EXPECT_FALSE(otro.Error());
  // A text that ends in a lead byte is read up to its end, not beyond: what lies after
  // the text in its buffer (the rest of a longer text it was cut from) is not parsed.
  const char entero[] = "<?xml version=\"1.0\"?><a>x\xF0\0zz<b/></a>";
  std::string cortado(entero, sizeof entero - 1);
  cortado.resize(std::strlen(entero));
  TiXmlDocument corto;
  EXPECT_EQ(ParsearXMLAcotado(corto, std::move(cortado), CotasXML{10, kSinCotaInt, kSinCota}), 0);
  EXPECT_EQ(ProfundidadArbol(corto), 1);
}

// The attributes of one element and the nodes of a document are bounded as the depth
// is: at the bound the document is parsed, one more is refused before the parser sees
// it, and the measure stops one past the bound however much text follows. The document:
// a root with a attributes holding e empty elements of one attribute each, a text and a
// comment; its nodes are 1 + a + 2e + 2.
TEST(ProfundidadXML, AttributesAndNodesAreBoundedAsTheDepthIs) {
  auto Documento = [](int atributos, int elementos) {
    std::string texto = "<?xml version=\"1.0\"?><r";
    for (int i = 0; i < atributos; ++i) texto += " a" + std::to_string(i) + "='v'";
    texto += ">";
    for (int i = 0; i < elementos; ++i) texto += "<e k=\"1\"/>";
    return texto + "texto<!-- c --></r>";
  };
  const CotasXML cotas{256, 64, 1000};
  const struct {
    int atributos, elementos;
    int leido;
    MedidaXML medida;  // where the measure stops
  } casos[] = {
      {64, 10, 1, {2, 64, 1 + 1 + 64 + 20 + 2}},
      {65, 10, 0, {1, 65, 1 + 1 + 65}},
      // 1 + 2 + 2 * 497 + 2 = 999 nodes and the declaration: 1000.
      {2, 497, 1, {2, 2, 1000}},
      {2, 498, 0, {2, 2, 1001}},
      {50000, 0, 0, {1, 65, 1 + 1 + 65}},
      {1, 1000000, 0, {2, 1, 1001}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.atributos) + " attributes, " + std::to_string(caso.elementos) +
                 " elements");
    std::string texto = Documento(caso.atributos, caso.elementos);
    TiXmlDocument documento;
    EXPECT_EQ(ParsearXMLAcotado(documento, texto, cotas), caso.leido);
    if (caso.leido) {
      const MedidaXML arbol = MedidaArbol(documento);
      EXPECT_EQ(arbol.atributos, caso.medida.atributos);
      EXPECT_EQ(arbol.nodos, caso.medida.nodos);
    } else {
      EXPECT_EQ(documento.FirstChild(), nullptr);
      EXPECT_FALSE(documento.Error());
    }
    texto.append(3, '\0');
    MedidaXML medida;
    EXPECT_EQ(MedirXML(texto.c_str(), cotas, &medida), caso.leido);
    EXPECT_EQ(medida.profundidad, caso.medida.profundidad);
    EXPECT_EQ(medida.atributos, caso.medida.atributos);
    EXPECT_EQ(medida.nodos, caso.medida.nodos);
  }
}

}  // namespace
