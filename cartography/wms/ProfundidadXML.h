// XML read from outside (a server's answer, the service list) parsed by TinyXML within
// bounds on what the parser would build from it:
// - its depth: the parser recurses once per element level, and so do freeing its tree and
//   printing it, so that a document nested deeper than the stack allows would run it out;
// - the attributes of one element: the parser checks each new attribute against every
//   one the element already has, so that one element of n attributes costs n * n / 2
//   comparisons (50,000 attributes, half a megabyte, take seconds);
// - its nodes (elements, attributes, texts, comments, declarations, unknown nodes): each
//   costs the parser a microsecond or two and a few hundred bytes, whatever its size in
//   the text, so that a 32 MB answer of 8 million empty elements would take gigabytes.
// A document past any bound is refused before it is parsed. It is measured the way the
// parser will read the text, by the parser's own readers of everything that is not an
// element (text, comments, CDATA, declarations, unknown nodes such as a DOCTYPE,
// attributes) and its own tests of names, white space and marks, so that nothing the
// parser takes for an element escapes the count: after an XML declaration or a byte order
// mark, for example, it reads a UTF-8 lead byte together with the bytes after it, so that
// "\xC2<!--" is text and not the start of a comment. The measure runs in one pass
// without recursion and stops as soon as it passes a bound.
#pragma once

#include <string>

class TiXmlDocument;

struct CotasXML {
  int profundidad;  // element levels, the root is level 1
  int atributos;    // attributes of one element
  long nodos;       // nodes of the whole document, attributes included
};

// What the parser reaches in a text: its deepest element level (an empty element counts
// as a level), the most attributes of one of its elements and the nodes it makes (where
// the parser stops at a fault, what it reached until then, or more).
struct MedidaXML {
  int profundidad = 0;
  int atributos = 0;
  long nodos = 0;
};

// Measures the text against the bounds: 1 when it stays within all of them; 0 as soon as
// it passes one (that measure is then one past its bound, the others as far as the text
// was read). The text must end in three NUL bytes more than its own end (as
// ParsearXMLAcotado gives it): a UTF-8 lead byte takes up to three bytes after it,
// whatever they are.
int MedirXML(const char* texto, const CotasXML& cotas, MedidaXML* medida);

// The depth alone (MedirXML with no other bound): the deepest level, or a level past
// `limite` as soon as one is.
int ProfundidadXML(const char* texto, int limite);

// Parses the bytes into the document, as TiXmlDocument::Parse with the default encoding
// does, when they stay within the bounds: 1 when parsed without error; 0 when past a
// bound (the document is not touched) or malformed.
int ParsearXMLAcotado(TiXmlDocument& documento, std::string texto, const CotasXML& cotas);
