// Comma-separated point lists in three layouts, one point a line:
//   geographic, degrees-minutes-seconds: name,D M S H,D M S H,height[,code]
//     (whole degrees, whole minutes, seconds and the hemisphere letter, one blank
//     between the parts; "S" negates a latitude, "W" or "O" a longitude)
//   geographic, decimal degrees:         name,latitude,longitude,height[,code]
//   plane:                               name,first,second,height[,code]
// The geographic readers store latitude and longitude as degrees-and-minutes numbers
// (see project/ConversionesSexagesimales.h). A line whose name, coordinates or height is
// missing or empty is skipped without a message; fields after the code are ignored.
#pragma once

#include "core/VectorBloques.h"

// A point read from a text list.
struct RegPuntoImportacion {
  char nombre[264];    // at most 255 characters
  double coordenada1;  // latitude (geographic layouts) or the first coordinate
  double coordenada2;  // longitude (geographic layouts) or the second coordinate
  double altura;       // metres
  char codigo[264];    // at most 255 characters; empty when the line has none
};

// Each reader empties the list and appends one record per complete line of its layout;
// 1 at the end of the file. When the file cannot be opened: the catalogue texts (0,8,87)
// into mensajeLargo and (0,8,88) into mensajeCorto (buffers of TAM_BUFFER_MENSAJE bytes;
// either may be null), and 0.
int LeerPuntosGeograficosGMS(CVectorBloques<RegPuntoImportacion>* lista, const char* fichero,
                             char* mensajeCorto, char* mensajeLargo);
int LeerPuntosGeograficosDecimales(CVectorBloques<RegPuntoImportacion>* lista, const char* fichero,
                                   char* mensajeCorto, char* mensajeLargo);
int LeerPuntosCoordenadas(CVectorBloques<RegPuntoImportacion>* lista, const char* fichero,
                          char* mensajeCorto, char* mensajeLargo);

// *vacia = 1 when the file holds no line or its first line holds nothing but its line
// end, else 0; 1. When the file cannot be opened: (0,8,85) into mensajeLargo, (0,8,86)
// into mensajeCorto, and 0.
int PrimeraLineaVacia(int* vacia, const char* fichero, char* mensajeCorto, char* mensajeLargo);
