// XML read from outside (a server's answer, the service list) parsed by TinyXML with a
// bound on its depth. The parser recurses once per element level, and so do freeing its
// tree and printing it: a document nested deeper than the stack allows is refused before
// it is parsed. The depth is counted the way the parser will read the text, by the
// parser's own readers of everything that is not an element (text, comments, CDATA,
// declarations, unknown nodes such as a DOCTYPE, attributes) and its own tests of names,
// white space and marks, so that nothing the parser takes for an element escapes the
// count: after an XML declaration or a byte order mark, for example, it reads a UTF-8
// lead byte together with the bytes after it, so that "\xC2<!--" is text and not the
// start of a comment. The count runs in one pass without recursion and stops as soon as
// it passes the bound.
#pragma once

#include <string>

class TiXmlDocument;

// The deepest element level the parser reaches in the text (the root is level 1, an empty
// element counts as a level; where the parser stops at a fault, the levels it reached),
// or a level past `limite` as soon as one is. The text must end in three NUL bytes more
// than its own end (as ParsearXMLAcotado gives it): a UTF-8 lead byte takes up to three
// bytes after it, whatever they are.
int ProfundidadXML(const char* texto, int limite);

// Parses the bytes into the document, as TiXmlDocument::Parse with the default encoding
// does, when they nest no deeper than `limite` levels: 1 when parsed without error; 0
// when too deep (the document is not touched) or malformed.
int ParsearXMLAcotado(TiXmlDocument& documento, std::string texto, int limite);
