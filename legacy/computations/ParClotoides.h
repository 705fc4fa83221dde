// Element-object routines of the older code: the symmetric clothoid pair between two
// straights that meet at a vertex, an element made from a short text line and the
// equality of two elements.
#pragma once

class CElementoEje;
class CRecta;
class CClotoide;

// Two clothoids of equal parameter that leave s1 and s2 and meet at radius |r| with no
// arc between them; s1 and s2 are cut at the tangent points (each as far as it holds
// its own). prolongarHastaVertice first brings the ends nearer the vertex onto it;
// exigirEnRecta asks that both tangent points lie on their straights. 1 fitted; 0 with
// the reason (0,9,n) as the message of both clothoids: 40 a radius of 0, 42 straights
// that do not meet (parallel, or so nearly reversed that the tangents grow without
// bound), 45 and 46 a tangent point off the first or the second straight.
int EncajarParClotoides(CRecta* s1, CRecta* s2, double r, int exigirEnRecta,
                        int prolongarHastaVertice, CClotoide* c1, CClotoide* c2);

// A new element at the origin with azimuth 0 from "kind values..." (tab, blank, comma
// or line end between the tokens; the line is changed): 0 length (a straight), 1 radius
// length (an arc), 2 start-radius end-radius parameter (a clothoid, radii 0 infinite).
// Null for an empty line, another kind, a missing value, a radius of 0 or a length or
// parameter that is not above 0. The caller owns the element.
CElementoEje* CrearElementoDesdeLinea(char* linea);

// 1 when a and b are of the same kind and equal within 0.0001 (start point, azimuth,
// length and the kind's own values).
int SonElementosIguales(const CElementoEje* a, const CElementoEje* b);
