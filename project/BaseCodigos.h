// The code database (extension "bdc"): the point codes the surveyor uses, each with its
// kind (point or line), drawing layer, colour, symbol and a number. The project's BDC
// component, or the default "lrm.bdc" of the program folder.
//
// File: one code per line. The writer's layout, which the reader tries first:
// "%s\t%3d\t%c\t%s\t%3d\t%s\t%0.3lf\n" with code, number, kind letter (the first letter
// of the kind's name: "P" point, "L" line), layer, colour, symbol and 0. Lines with other
// spacing are read with blanks or tabs between the fields (empty fields skipped; a kind
// other than "P" or "L" keeps the previous line's kind). When that yields no code from
// the whole file, it is read again with tabs alone between the fields and the kind
// compared with the first letter of the kinds' names. Lines are read 255 characters at a
// time.
#pragma once

#include "core/VectorBloques.h"

constexpr int TIPO_CODIGO_PUNTO = 0;
constexpr int TIPO_CODIGO_LINEA = 1;
constexpr int TAM_TEXTO_CODIGO = 256;

struct RegCodigo {
  char codigo[TAM_TEXTO_CODIGO];   // the code, the key of the database
  int numero;                      // a number given to the code
  int tipo;                        // TIPO_CODIGO_PUNTO or TIPO_CODIGO_LINEA
  char capa[TAM_TEXTO_CODIGO];     // drawing layer
  int color;                       // colour number (AutoCAD colour index)
  char simbolo[TAM_TEXTO_CODIGO];  // symbol name; a line code without one draws no line
  int auxiliar1;                   // 0 read from a file, 1 added by AnadirCodigoABase
  int auxiliar2;                   // -1 read from a file
};

// The names of the two kinds, (0,4,64) and (0,6,70), set by InicializarTiposCodigo.
extern char g_NombresTiposCodigo[2][TAM_TEXTO_CODIGO];
void InicializarTiposCodigo();

// Empties the list and reads the file into it, sorted by code. The number of codes,
// also stored in *cuenta; 0 when the file cannot be opened (*cuenta untouched), and 0
// after the box "Tipo de código incorrecto en línea %d" when a tab-separated line has a
// kind that is neither kind's letter (the codes read before it stay, unsorted).
int LeerBaseCodigos(int* cuenta, CVectorBloques<RegCodigo>* lista, const char* fichero);
// Sorts the first n codes of the list by code and writes them as the file's codes, each
// with its symbol: a code of the file that a code of the list has (compared exactly, the
// k-th of one text to the k-th) takes its place, a code of the file that none has goes, the
// others come after the code before them; every other line (a header, a comment, a line
// that is no code) stays as it stands, and an unchanged code's line too. 1, or 0 after
// error box (0,5,87) when the file cannot be read as codes (a wrong kind of the tab-only
// layout, after its box) or written (it is then as it was).
int GrabarBaseCodigos(int n, CVectorBloques<RegCodigo>* lista, const char* fichero);

// Case-insensitive order of the codes.
int CompararCodigosPorNombre(const void* a, const void* b);
// 1 when an entry has the record's code (without regard to case).
int ExisteCodigoEnLista(const CVectorBloques<RegCodigo>* lista, const RegCodigo* codigo);
// The position of the first entry with that code (without regard to case); -1 when there
// is none or the text is null or empty.
int BuscarCodigoEnLista(const CVectorBloques<RegCodigo>* lista, const char* codigo);
// Appends to the code database fichero the entries it lacks: the file is read again (a
// missing file is started) and the entries written into it in code order as
// GrabarBaseCodigos writes them, atomically (nothing written when it holds them all). 1 done; 0 the file cannot be written (after error box
// (0,5,87)); -1 a file that is there cannot be read (no box). The file is then as it was.
int AnadirCodigosABase(const CVectorBloques<RegCodigo>& nuevos, const char* fichero);
// Adds the code to the current code database when it is missing: a line code whose layer
// is the code itself, number 1, colour 0, no symbol. 1 when the database holds the code
// afterwards; 0 when it cannot be read or written.
int AnadirCodigoABase(const char* codigo);
