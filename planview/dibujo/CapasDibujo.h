// The layers the project drawing fills, named by catalogue texts.
#pragma once

#include <string>

class CVistaMapaBase;

enum CAPA_DIBUJO {
  CAPA_DIBUJO_PUNTOS,              // (0,4,134) points, cross-section points
  CAPA_DIBUJO_BASES,               // (0,4,135)
  CAPA_DIBUJO_COTAS,               // (0,4,136) switch of the elevation labels
  CAPA_DIBUJO_CODIGOS,             // (0,4,137) switch of the code labels
  CAPA_DIBUJO_NOMBRES,             // (0,4,138) switch of the name labels
  CAPA_DIBUJO_EJE,                 // (0,4,142)
  CAPA_DIBUJO_PERFIL,              // (0,4,143) surveyed profile points, longitudinal profile
  CAPA_DIBUJO_SECCIONES_ACTUALES,  // (0,4,144) sections of the current cross-section file
  CAPA_DIBUJO_SECCIONES_TRABAJO,   // (0,4,145) the job's section lines
  CAPA_DIBUJO_SUPERFICIE,          // (0,4,147)
  CAPA_DIBUJO_RASANTE,             // (1,9,103) vertical alignment profile
  CAPA_DIBUJO_PERALTES,            // (1,9,104) superelevation diagram
  CAPA_DIBUJO_PERFIL_SUPERFICIE,   // (1,9,106) surface profile
};

// The layer's name (a copy: the catalogue's buffers are reused).
std::string NombreCapaDibujo(CAPA_DIBUJO capa);
// The points layer and the three label switches, in that order: points, names,
// elevations, codes.
void AsegurarCapasPuntos(CVistaMapaBase& vista);
// The same with the bases layer first.
void AsegurarCapasBases(CVistaMapaBase& vista);
