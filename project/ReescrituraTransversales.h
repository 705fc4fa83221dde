// Writing a cross-section file again from the vertices a writer holds (its table, its
// editor, a section replaced, a vertex inserted), changing only the lines that must change.
// The file's line format is in project/FicheroTransversales.h.
//
// A writer reads the file's vertices, changes, adds or removes some and hands the whole list
// back, in the order the file is to hold them (sorted by chainage, then offset). The set a
// writer holds may have been sorted when it was read, so its vertices do not know the line
// each was read from: the rewrite finds it by content, and writes the list as the rows of a
// table written back into its file (GrabarFilasEnFichero, project/RegistrosFichero.h), whose
// records are the lines the vertex reader takes (physical lines, of which it looks at the
// first 255 characters):
// - A vertex line holds the list's vertex with the same chainage, offset, elevation and code
//   (equal vertices in turn), and then stays byte for byte; failing that, a vertex with its
//   chainage and offset (an edited vertex), which then takes the line's place with only the
//   words the edit changed taken from its text formatted "%8.3lf %8.3lf %8.3lf %s": every
//   number the edit did not change stays as the line wrote it, with its blanks. A vertex line
//   that holds none of the list leaves the file.
// - Every other line (a comment, a header row, a blank line, a record the reader refuses
//   such as "140.000 0,000 11,000 EJE") stays as it was and in its place. The vertex lines
//   take the list's order: in a file out of order each vertex line moves with the lines
//   before it back to the vertex line before it (a comment goes with the vertex after it),
//   the lines before the first vertex line staying at the head and those after the last one
//   at the end.
// - A vertex no line holds is a new line "%8.3lf %8.3lf %8.3lf %s" between the vertices before
//   and after it in the list: among the lines that are no vertex between those two, just
//   before the vertex after it when that one shares its chainage, else just after the vertex
//   before when that one does, else (a section of its own) just before the vertex after it
//   (after the last vertex when there is none); and always after a refused record whose
//   chainage is not above its own and before one whose chainage is.
#pragma once

#include <string>
#include <vector>

#include "core/VectorBloques.h"
#include "project/FicheroTransversales.h"

// Writes the vertices into the cross-section file as described above, replacing it
// atomically. A missing file is made of the lines of `comentarios` (without line ends) and
// then every vertex (GrabarFicheroTransversales). 0, with the file as it was, when it exists
// but cannot be read, cannot be written, or a vertex's line would be longer than 255
// characters (error box (2,8,4)).
int ReescribirFicheroTransversales(const char* fichero,
                                   const CVectorBloques<RegPuntoTransversal>& vertices,
                                   const std::vector<std::string>& comentarios);
