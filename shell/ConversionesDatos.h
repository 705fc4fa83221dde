// The conversions of the projects and data menu: the alignment's chainages revised, a
// drawn polyline written as an alignment, a longitudinal profile from a cross-section file
// and the stake-out results as points. Each shows its own messages; 1 when done.
#pragma once

struct RegInfoEntidad;

// The alignment's element lengths taken from the chainages (each element but the last runs
// to the next one's chainage), arcs of more than 0.995 pi halved; when that changed the
// number of elements, the file is kept as ".tmp" and written again. 0 without an alignment
// or when it cannot be read ((1,5,52)) or written.
int RevisarPksEje();
// The picked entity's vertices as an alignment of straights, chainage from 0 along the
// vertices; fewer than 2 vertices (0,3,97). The file is written whole or not at all
// ((0,3,98)); an existing file is replaced only after the question (0,10,89).
int EscribirPolilineaComoEje(const char* ruta, const RegInfoEntidad* seleccion);
// Writes "chainage elevation code" for each point at offset 0 of a cross-section file, and
// the elevation at offset 0 interpolated where a section crosses it, into the chosen
// longitudinal file (written whole or not at all), which becomes the project's component.
// Browses both files first; a cancelled browser ends silently; an existing longitudinal
// file is replaced only after the question (0,10,89). rutaLongitudinal (TAM_RUTA
// bytes, may be null) receives the written file.
int ConvertirTransversalesALongitudinal(char* rutaLongitudinal = nullptr);
// The same from given files, without browser or component; 0 when a file cannot be
// read ((0,5,27) by the opener) or the target cannot be written ((0,4,19)).
int EscribirLongitudinalDesdeTransversales(const char* origen, const char* destino);
// The project's stake-out results as points "1", "2", ... with the measured coordinates and
// the code "name(comment)", into a points file the user names; an existing one is replaced
// only after the question (0,10,89).
int ExportarResultadosAPuntos();
