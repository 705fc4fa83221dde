// The line layer of one point code: it receives points one by one, in file order, and
// joins those that carry its code into polylines. A code text ends with a keyword after
// a blank (else an underscore) that starts ("I"), finishes ("F") or closes ("C") a
// line; "MURO I", "MURO", "MURO F" make one line of three points.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "planview/Polilinea.h"

constexpr int TAM_TEXTO_CAPA = 256;

// The line keyword a code text ends with.
enum class MarcaLinea { ninguna, inicio, fin, cierre };
// When what follows the text's first blank (else its first underscore) is one of the
// keywords (without regard to case), cuts the text there and returns which it is; else the
// text stays whole.
MarcaLinea SepararMarcaLinea(char* texto, const char* inicio = "I", const char* fin = "F",
                             const char* cierre = "C");

// A plain record that the layer builders copy into a CVectorBloques<RegCapaCodigo>. A
// copy shares the original's lines; Liberar, called once for each layer a list drops,
// deletes them.
struct RegCapaCodigo {
  // No lines yet, keywords "I", "F" and "C", an empty text; codigo, capa and color are
  // left for the builder.
  RegCapaCodigo();

  // Feeds one point with one of its code texts. The text is cut at its first blank (else
  // its first underscore) when what follows is a keyword (without regard to case); the
  // rest must equal codigoCapa (without regard to case), else the point is ignored. A
  // start keyword opens a new line; without an open line the point joins nothing. With
  // soloExtremos the open line is first cut back to its first and last vertex. The point
  // is appended unless it lies within 0.0001 m of the line's last two vertices. A close
  // keyword closes the line; a finish or close ends it (its vertices released when
  // descartarAlTerminar).
  void AnadirPunto(const RegPunto3D& punto, const char* codigoCapa, const char* textoCodigo,
                   bool soloExtremos, bool descartarAlTerminar);
  // True when the layer holds at least one line.
  bool TieneLineas() const;
  // True when the last line EstaCerrada.
  bool UltimaLineaCerrada() const;
  // Deletes the lines.
  void Liberar();

  CVectorBloques<CPolilinea>* lineas;  // the lines in the order they were started, or null
  char codigo[TAM_TEXTO_CAPA];         // the key: the code, or a section's chainage "%0.3lf"
  char texto[TAM_TEXTO_CAPA];          // a second key of the cross-section layers
  char capa[TAM_TEXTO_CAPA];           // the code's drawing layer
  int color;                           // the code's colour (AutoCAD colour index)
  char claveInicio[TAM_TEXTO_CAPA];    // "I"
  char claveFin[TAM_TEXTO_CAPA];       // "F"
  char claveCierre[TAM_TEXTO_CAPA];    // "C"
  CPolilinea* lineaAbierta;            // the line being built (an element of lineas), or null
};
