// The names a stake-out results file records: a result whose comment begins with the
// point keyword (catalogue text (0,3,107)) or the base keyword ((0,1,82)) names that
// point or base in its second word.
#pragma once

#include "core/RegCadena.h"
#include "core/ResultadosReplanteo.h"
#include "core/VectorBloques.h"

// Empty the list and append, in file order, the second word of every comment whose first
// word is the point (or base) keyword, without regard to case; 1. When the results file
// cannot be read: the reader's two messages (see LeerFicheroResultados) and 0.
int LeerNombresPuntosEnResultados(CVectorBloques<RegCadena>* lista, const char* fichero,
                                  char* mensajeCorto, char* mensajeLargo);
int LeerNombresBasesEnResultados(CVectorBloques<RegCadena>* lista, const char* fichero,
                                 char* mensajeCorto, char* mensajeLargo);

// 1 when the first word of some result's comment is nombre, without regard to case.
int ExisteNombreEnResultados(const char* nombre, const CVectorBloques<RegResultado>* resultados);

// *registrado = 1 when the results file records a point (a base) of that name, without
// regard to case, else 0; 1. 0 when the file cannot be read (the messages as above).
int PuntoRegistradoEnResultados(int* registrado, const char* nombre, const char* fichero,
                                char* mensajeCorto, char* mensajeLargo);
int BaseRegistradaEnResultados(int* registrado, const char* nombre, const char* fichero,
                               char* mensajeCorto, char* mensajeLargo);
