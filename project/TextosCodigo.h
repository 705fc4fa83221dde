// The small operations on code texts that the code input, the code symbology and the
// survey selections share: splitting a code text into codes, the configured code prefix
// (the configuration's code text field sufijoCodigo), the characters a code may hold and
// the first code of a text. A code text holds codes separated by "," or a line end and is
// at most 255 characters long.
#pragma once

#include "core/VectorBloques.h"
#include "project/BaseCodigos.h"  // TAM_TEXTO_CODIGO, the bytes of one code

struct RegTextoCodigo {
  char texto[TAM_TEXTO_CODIGO];
};

// The list of codes: count 0, then every piece of texto between "," and line ends
// (CR or LF), in order; empty pieces skipped, pieces not trimmed. Only the first 255
// characters of texto are read.
void SepararCodigos(const char* texto, CVectorBloques<RegTextoCodigo>* lista);

// 1 when codigo holds none of "\", ":", "?", "|", tab, CR and LF (the tab and the line
// ends would split the record line the code is stored in); an empty code gives 1.
int ValidarCaracteresCodigo(const char* codigo);

// The configured prefix (TAM_TEXTO_CODIGO bytes) read from the configuration file; 0 when
// it cannot be read (the reader's error box, (2,8,97)), the prefix then empty. An operation
// over many codes reads it once and uses the two-argument forms below.
int LeerPrefijoCodigo(char* prefijo);
// With a prefix that is not empty: codigo becomes its first piece cut at ",", tab, line
// ends and every character of the prefix (the prefix is a set of separators); a code made
// only of such characters stays as it is.
void QuitarPrefijoCodigo(char* codigo, const char* prefijo);
// With a prefix that is not empty: codigo (a TAM_TEXTO_CODIGO buffer) becomes the prefix
// followed by codigo, as far as it fits.
void AnadirPrefijoCodigo(char* codigo, const char* prefijo);
// The same, each reading the configuration first; unreadable: the code unchanged.
void QuitarPrefijoCodigo(char* codigo);
void AnadirPrefijoCodigo(char* codigo);

// texto becomes its first piece cut at "," and line ends; unchanged when it holds none.
void PrimerCodigo(char* texto);
// PrimerCodigo, then the line marker removed.
void PrimerCodigoSinSufijo(char* texto);
// codigo becomes its first piece cut at blanks; unchanged when it holds none.
void PrimerTokenCodigo(char* codigo);
