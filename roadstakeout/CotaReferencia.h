// The reference elevation of the road stake-out screens: the design elevation at a
// chainage and offset, or at the cross-section vertex of a code, to which the screens
// compare measured heights; a thickness (a layer the set-up names, often 0) is added.
//
// Source SECCIONES_TRANSVERSALES (5) takes the cross sections: at a section (chainage
// within TOLERANCIA_TRANSVERSAL) the section itself; between two sections the axis
// elevation interpolated in chainage plus the shape of the section interpolated (height
// of the segment's reference vertex above the axis, slope, vertex offset), or, with a
// vertical alignment, the alignment's height shifted by the misfit of the two
// neighbouring sections interpolated in chainage. Any other source takes the vertical
// alignment, with the superelevation when there is one.
//
// Both functions hold no state and touch only their arguments (any thread). They return
// 1 with the elevation, or 0 with a short and a long catalogue text in the caller's two
// buffers (TAM_TEXTO_TRANSVERSAL bytes each; untouched on success): (0,7,67)/(0,7,68)
// when the vertical alignment cannot correct the sections, (0,7,67)/(0,7,69) when it
// cannot give the height, the road model's texts when the section or code is not found.
// Without cross sections and without a vertical alignment: 0, elevation
// COTA_RASANTE_NULA, no text. Lengths are metres.
#pragma once

#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"

constexpr int SECCIONES_TRANSVERSALES = 5;

// What a reference-elevation call reads besides chainage and offset.
struct RegDatosCotaReferencia {
  CConjuntoTransversales* transversales = nullptr;  // read only with source 5
  int fuente = -1;
  const RegVerticeRasante* rasante = nullptr;
  int numRasante = 0;
  const RegPeralte* peraltes = nullptr;
  int numPeraltes = 0;
};

int CalcularCotaReferenciaDesplazamiento(double* cota, char* corto, char* largo, double espesor,
                                         double pk, double desplazamiento,
                                         const RegDatosCotaReferencia& datos);
// The offset serves only the superelevation of a source other than 5. Side 0 left
// (offsets below 0), 1 right (above 0), 2 either.
int CalcularCotaReferenciaCodigo(double* cota, char* corto, char* largo, double espesor,
                                 double pk, double desplazamiento, const char* codigo, int lado,
                                 const RegDatosCotaReferencia& datos);
