// RegInfoEntidad: the description of one picked map entity, as the map view's info
// panel shows it and as a screen gets it back when the user picks something on the map.
// The entity itself fills it (CEntidadMapa::Describir); the view completes it with the
// layer's name and keeps a copy as its selection. A copy copies the list of named points
// element by element.
#pragma once

#include "core/VectorBloques.h"

constexpr int TAM_TEXTO_INFO_ENTIDAD = 260;  // 259 characters and the end
constexpr int TAM_TEXTO_PUNTO_INFO = 104;    // 103 characters and the end
constexpr double COORDENADA_INFO_NULA = -99999999.0;

// One named point of a description: a point of the entity a screen may use.
struct RegPuntoInfoEntidad {
  char nombre[TAM_TEXTO_PUNTO_INFO];
  double x;  // world metres
  double y;
  double z;
  char texto[TAM_TEXTO_PUNTO_INFO];  // a further text (a surveyed point's code)
};

struct RegInfoEntidad {
  // Empty means that nothing is described.
  char texto[TAM_TEXTO_INFO_ENTIDAD] = "";
  // The entity's points, in the entity's order.
  CVectorBloques<RegPuntoInfoEntidad> puntos{128};
  // Position in puntos of the point the pick refers to; -1 none.
  int indice = -1;
  // The picked world point: the entity point nearest to the tap, or the point a screen
  // chose; COORDENADA_INFO_NULA for none. X and Y are both set or both unset.
  double x = COORDENADA_INFO_NULA;
  double y = COORDENADA_INFO_NULA;

  // Back to the state of a new record: no text, no points, no index, no picked point.
  void Vaciar();
  // Copies the text, cut to 259 bytes (never inside a UTF-8 character).
  void FijarTexto(const char* nuevo);
  // Appends a named point; name and text are cut to 103 bytes. Its index in puntos.
  int AnadirPunto(const char* nombre, double x, double y, double z, const char* texto);
};
