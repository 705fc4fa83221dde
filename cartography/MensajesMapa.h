// The catalogue texts of the map code (file 0, "COMUN.MSG").
#pragma once

// Names of the layers that switch point labels and the scale bar (group 4). They hold
// no entities: while one exists and is visible, its labels (or the bar) are drawn.
constexpr int INDICE_CAPA_COTAS = 136;    // elevation labels
constexpr int INDICE_CAPA_CODIGOS = 137;  // code labels
constexpr int INDICE_CAPA_NOMBRES = 138;  // name labels
constexpr int INDICE_CAPA_FRANJA = 141;   // the bottom strip with the scale bar

// The text of catalogue entry (0, grupo, indice), valid for the next 14 lookups.
const char* TextoMapa(int grupo, int indice);
// The name of a switch layer of group 4.
const char* NombreCapaMapa(int indice);
// A catalogue text to be used as a printf format: the text when its conversions are
// exactly `conversiones` (see FormatoCatalogoValido), else `porDefecto`, so that a
// changed catalogue can never make a call read arguments it was not given.
const char* FormatoMapa(int grupo, int indice, const char* conversiones, const char* porDefecto);
