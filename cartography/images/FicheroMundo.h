// World files of the JPEG backgrounds: six lines whose first tokens are A (pixel width),
// D and B (rotation terms), E (pixel height, negative when rows run south), C and F (the
// image's upper-left corner, taken as the corner and not as the first pixel's centre).
#pragma once

// Reads the world file: a, d, b and e as absolute values, c and f as read, eNegativo 1
// when E was negative. 1 on success; 0 with the failure text in error (256 bytes): the
// file cannot be opened, a line is missing or its first token is no finite number, or A
// or E is under a micrometre in magnitude (an image of no size). The text of a failing
// line names it: "<message> (Línea n)". The last line needs no line end.
int LeerFicheroMundo(double& a, double& d, double& b, double& e, double& c, double& f,
                     int& eNegativo, char* error, const char* ruta);

// The world file of a JPEG background (mundo: at least the path's size plus 8 bytes): the
// image's path with ".jpgw" in place of its extension; when that file is missing and the
// standard ".jgw" one that GIS programs write is there, that one.
void BuscarFicheroMundoJpeg(char* mundo, int tamano, const char* imagen);
