// The records kept one per chainage: vertices of the vertical alignment (extension
// of component RAS), superelevation (PER) and chainage values (LON), with their
// text lines.
#pragma once

#include <cstddef>

// A vertex of the vertical alignment: five doubles.
struct RegVerticeRasante {
  double pk;           // chainage of the vertex, metres
  double cota;         // height of the vertex, metres
  double parametro;    // vertical curve parameter (radius of a circle); 0: no curve
  double tangente;     // tangent length of the vertical curve, metres
  double quintoValor;  // a second value derived from the parameter
};

static_assert(sizeof(RegVerticeRasante) == 40);

// A superelevation record: cross-falls of both sides as texts.
struct RegPeralte {
  double pk;           // chainage, metres
  char izquierdo[11];  // left cross-fall, at most 10 characters (a number such as "-2.000")
  char derecho[13];    // right cross-fall, at most 12 characters
};

static_assert(sizeof(RegPeralte) == 32);
static_assert(offsetof(RegPeralte, izquierdo) == 8);
static_assert(offsetof(RegPeralte, derecho) == 19);

// A value at a chainage.
struct RegPkValor {
  double pk;        // chainage, metres
  double valor;     // the value at that chainage
  char texto[256];  // one word, at most 255 characters, may be empty
};

static_assert(sizeof(RegPkValor) == 272);
static_assert(offsetof(RegPkValor, texto) == 16);

// Five fields (blank or tab between them) into pk, cota, parametro, tangente and
// quintoValor; 0 when one is missing (the fields read stay).
int LeerLineaVerticeRasante(RegVerticeRasante* vertice, char* linea);
// "%0.3lf %0.3lf %0.3lf %0.3lf %0.3lf\n" (room for TAM_LINEA_FORMATEADA bytes); 1.
int FormatearVerticeRasante(char* linea, const RegVerticeRasante* vertice);

// Chainage, then "B" or "P" (standard crown: both sides take catalogue text (0,4,129))
// or the left and right texts. 0 when a field is missing.
int LeerLineaPeralte(RegPeralte* peralte, char* linea);
// "%0.3lf %s %s\n"; a standard-crown record is written "-2.000" on both sides.
int FormatearPeralte(char* linea, const RegPeralte* peralte);

// Chainage and value (both required), then an optional one-word text.
int LeerLineaPkValor(RegPkValor* registro, char* linea);
// "%0.3lf %0.3lf %s\n"; 1.
int FormatearPkValor(char* linea, const RegPkValor* registro);
