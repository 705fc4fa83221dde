// The section lookups of the stake-out guidance: the platform edge of one side of the
// design cross section at a chainage, and the segment of one side that reaches an
// elevation. Both work in the section plane (X offset, negative left; Y elevation; Z 0),
// hold no state and show no message box: a failure returns 0 with a short and a long
// catalogue text in the caller's buffers (TAM_TEXTO_TRANSVERSAL bytes each).
//
// Between two sections the values are interpolated from the previous and the next
// section, heights referred to each section's elevation at offset 0; with a vertical
// alignment (numRasante > 0) the elevations are carried along it as the reference
// elevation carries them, so the alignment must cover the chainage and both neighbours.
#pragma once

#include "core/RegPunto3D.h"

class CConjuntoTransversales;
struct RegVerticeRasante;

// Offset and elevation of the edge of side lado (0 left, 1 right) at pk: the inner vertex
// of the side's outermost segment, where the slope begins. Both outputs are 0 when the
// edge cannot be found; a vertical alignment that does not reach pk or either neighbouring
// section gives (0,8,65) and (0,7,68). At a section the vertical alignment is not
// consulted.
int CalcularCotaLadoSeccion(double* cota, double* desplazamiento, double pk, int lado,
                            const RegVerticeRasante* rasante, int numRasante,
                            CConjuntoTransversales& transversales, char* corto, char* largo);

// The segment of side lado at pk whose elevations reach cota, searched from the outermost
// segment inward, the outermost one prolonged 100 m of run outward along its slope: p1 its
// inner end, p2 its outer end (or the point 100 m out). A vertical alignment that does not
// reach pk, the previous or the next section gives (0,8,66) with (0,8,67), (0,8,68) or
// (0,8,69) respectively.
int BuscarTramoSeccion(RegPunto3D* p1, RegPunto3D* p2, double pk, double cota, int lado,
                       CConjuntoTransversales& transversales, const RegVerticeRasante* rasante,
                       int numRasante, char* corto, char* largo);
