// Writing a cross-section file again from the vertices a writer holds (its table, its
// editor, a section replaced, a vertex inserted), changing only the lines that must change.
// The file's line format is in project/FicheroTransversales.h.
//
// A writer reads the file's vertices, changes, adds or removes some and hands the whole list
// back, in the order the file is to hold them (sorted by chainage, then offset). The file is
// not formatted again from that list: every line the list does not change stays byte for
// byte, and in a file already in the list's order (the normal case) in its place.
// - Lines and vertices. Lines are the readers' physical lines (a last line without a line
//   end included; a byte-order mark kept). A line that the vertex reader takes holds the
//   list's vertex with the same chainage, offset, elevation and code (equal vertices in
//   turn); failing that, a vertex with its chainage and offset, which then takes the line's
//   place with its new text (an edited vertex). A vertex line that holds none of the list
//   leaves the file. The vertex lines come in the list's order.
// - Every other line (a comment, a header row, a blank line, a record the reader refuses
//   such as "140.000 0,000 11,000 EJE") stays: the lines before the first vertex line at
//   the head, those after the last one at the end, any other one just before the vertex
//   line it stood before (before the next one that stays, when that one leaves).
// - A vertex no line holds is a new line between the vertices before and after it in the
//   list: just after the vertex before when it shares its chainage, else just before the
//   vertex after (after the last vertex when there is none), and always after a refused
//   record whose chainage is not above its own and before one whose chainage is.
// - Written vertices have the file's layout "%8.3lf %8.3lf %8.3lf %s", each number with as
//   many decimals (three to ten) as it needs to read back as the same value, so that no
//   number a writer did not change is rounded; a value that no ten decimals give back (a
//   computed one) has three.
#pragma once

#include <string>
#include <vector>

#include "core/VectorBloques.h"
#include "project/FicheroTransversales.h"

// A vertex line in the file's layout with the decimals each number needs (see above), ended
// with "\n", into linea (TAM_LINEA_FORMATEADA bytes); 1.
int FormatearPuntoTransversalExacto(char* linea, const RegPuntoTransversal* punto);

// Writes the vertices into the cross-section file as described above, replacing it
// atomically. A missing file is made of the lines of `comentarios` (without line ends) and
// then every vertex. 0, with the file as it was, when it exists but cannot be read, cannot be
// written, or a vertex's line would be longer than 255 characters (error box (2,8,4)).
int ReescribirFicheroTransversales(const char* fichero,
                                   const CVectorBloques<RegPuntoTransversal>& vertices,
                                   const std::vector<std::string>& comentarios);
