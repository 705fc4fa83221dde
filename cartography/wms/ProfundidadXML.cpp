#include "cartography/wms/ProfundidadXML.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// TinyXML's tests of white space, names and marks, which it keeps for the classes of its
// tree; never built.
class LectorTinyXML : public TiXmlBase {
 public:
  using TiXmlBase::IsAlpha;
  using TiXmlBase::ReadName;
  using TiXmlBase::SkipWhiteSpace;
  using TiXmlBase::StringEqual;
};
using TinyXML = LectorTinyXML;

// The byte order mark of UTF-8, which puts the parser in UTF-8 at the start of a text.
bool MarcaUtf8(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF;
}

// The encoding the parser takes from the first XML declaration of the document level.
TiXmlEncoding CodificacionDeclarada(const TiXmlDeclaration& declaracion) {
  const char* nombre = declaracion.Encoding();
  if (!*nombre || TinyXML::StringEqual(nombre, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
      TinyXML::StringEqual(nombre, "UTF8", true, TIXML_ENCODING_UNKNOWN))
    return TIXML_ENCODING_UTF8;
  return TIXML_ENCODING_LEGACY;
}

// A node that holds no element, from its "<" (the parser's own choice by its first
// characters): where the parser's reader of it ends (null: the parser stops). A
// declaration of the document level while the encoding is still unknown sets it.
const char* LeerNodoSinElementos(const char* p, TiXmlEncoding* codificacion, bool documento) {
  if (TinyXML::StringEqual(p, "<?xml", true, *codificacion)) {
    TiXmlDeclaration declaracion;
    p = declaracion.Parse(p, nullptr, *codificacion);
    if (documento && *codificacion == TIXML_ENCODING_UNKNOWN)
      *codificacion = CodificacionDeclarada(declaracion);
    return p;
  }
  if (TinyXML::StringEqual(p, "<!--", false, *codificacion)) {
    TiXmlComment comentario;
    return comentario.Parse(p, nullptr, *codificacion);
  }
  if (TinyXML::StringEqual(p, "<![CDATA[", false, *codificacion)) {
    TiXmlText cdata("");
    cdata.SetCDATA(true);
    return cdata.Parse(p, nullptr, *codificacion);
  }
  TiXmlUnknown desconocido;
  return desconocido.Parse(p, nullptr, *codificacion);
}

// An element starts with "<" and a letter or "_", where the parser's letters are every
// byte from 127 up besides the ASCII letters.
bool EmpiezaElemento(const char* p, TiXmlEncoding codificacion) {
  return TinyXML::IsAlpha(static_cast<unsigned char>(p[1]), codificacion) || p[1] == '_';
}

// Counts what the parser makes of the text against the bounds; Pasa() is true as soon
// as one is passed.
class Cuenta {
 public:
  Cuenta(const CotasXML& cotas, MedidaXML* medida) : cotas_(cotas), medida_(*medida) {
    medida_ = MedidaXML();
  }
  bool Pasa() const { return pasa_; }
  // One node more (an attribute, an element, a text, any other node).
  void Nodo() {
    if (++medida_.nodos > cotas_.nodos) pasa_ = true;
  }
  // An element starts at this level.
  void Nivel(int nivel) {
    medida_.profundidad = std::max(medida_.profundidad, nivel);
    if (nivel > cotas_.profundidad) pasa_ = true;
  }
  // The element being read has this many attributes.
  void Atributos(int n) {
    medida_.atributos = std::max(medida_.atributos, n);
    if (n > cotas_.atributos) pasa_ = true;
  }

 private:
  const CotasXML& cotas_;
  MedidaXML& medida_;
  bool pasa_ = false;
};

// The start tag of an element from its "<": past its ">" with *vacio false, past its "/>"
// with *vacio true; null where the parser stops or a bound is passed. *cierre: the mark
// its end tag starts with.
const char* LeerEtiquetaInicio(const char* p, TiXmlEncoding codificacion, std::string* cierre,
                               bool* vacio, Cuenta* cuenta) {
  std::string nombre;
  p = TinyXML::ReadName(TinyXML::SkipWhiteSpace(p + 1, codificacion), &nombre, codificacion);
  if (!p || !*p) return nullptr;
  *cierre = "</" + nombre;
  int atributos = 0;
  while (true) {
    p = TinyXML::SkipWhiteSpace(p, codificacion);
    if (!p || !*p) return nullptr;
    if (*p == '/' || *p == '>') {
      *vacio = *p == '/';
      if (*vacio && *++p != '>') return nullptr;
      return p + 1;
    }
    // An attribute given twice stops the parser; the count goes on, higher if anything.
    TiXmlAttribute atributo;
    p = atributo.Parse(p, nullptr, codificacion);
    if (!p || !*p) return nullptr;
    cuenta->Nodo();
    cuenta->Atributos(++atributos);
    if (cuenta->Pasa()) return nullptr;
  }
}

// The end tag of the innermost element, as the parser accepts it ("</name", blanks, ">"):
// past it; null where the parser stops.
const char* LeerEtiquetaFin(const char* p, TiXmlEncoding codificacion, const std::string& cierre) {
  if (!TinyXML::StringEqual(p, cierre.c_str(), false, codificacion)) return nullptr;
  p = TinyXML::SkipWhiteSpace(p + cierre.size(), codificacion);
  return p && *p == '>' ? p + 1 : nullptr;
}

}  // namespace

// The parser's document and element loops, unrolled: the stack of open elements holds
// their end tags.
int MedirXML(const char* texto, const CotasXML& cotas, MedidaXML* medida) {
  Cuenta cuenta(cotas, medida);
  TiXmlEncoding codificacion = MarcaUtf8(texto) ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING;
  std::vector<std::string> abiertos;
  const char* p = texto;
  const char* conBlancos = p;  // where the next text starts when blanks are kept
  p = TinyXML::SkipWhiteSpace(p, codificacion);
  while (p && *p) {
    const bool documento = abiertos.empty();
    if (!documento && *p != '<') {
      cuenta.Nodo();
      TiXmlText nodo("");
      p = nodo.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : conBlancos, nullptr, codificacion);
    } else if (!documento && TinyXML::StringEqual(p, "</", false, codificacion)) {
      p = LeerEtiquetaFin(p, codificacion, abiertos.back());
      abiertos.pop_back();
    } else if (*p != '<') {
      break;  // the parser ends the document at anything but a node
    } else if (EmpiezaElemento(p, codificacion)) {
      // The parser's frame and node of this element are taken before its name is read.
      cuenta.Nivel(static_cast<int>(abiertos.size()) + 1);
      cuenta.Nodo();
      if (cuenta.Pasa()) return 0;
      std::string cierre;
      bool vacio = false;
      p = LeerEtiquetaInicio(p, codificacion, &cierre, &vacio, &cuenta);
      if (p && !vacio) abiertos.push_back(cierre);
    } else {
      cuenta.Nodo();
      p = LeerNodoSinElementos(p, &codificacion, documento);
    }
    if (cuenta.Pasa()) return 0;
    conBlancos = p;
    if (p) p = TinyXML::SkipWhiteSpace(p, codificacion);
  }
  return 1;
}

int ProfundidadXML(const char* texto, int limite) {
  MedidaXML medida;
  MedirXML(texto,
           CotasXML{limite, std::numeric_limits<int>::max(), std::numeric_limits<long>::max()},
           &medida);
  return medida.profundidad;
}

int ParsearXMLAcotado(TiXmlDocument& documento, std::string texto, const CotasXML& cotas) {
  texto.append(3, '\0');
  MedidaXML medida;
  if (!MedirXML(texto.c_str(), cotas, &medida)) return 0;
  documento.Parse(texto.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  return documento.Error() ? 0 : 1;
}
