// The message catalogues: almost every text the program shows is looked up by
// catalogue file, group and index. Files: 0 "COMUN.MSG", 1 "GPS.MSG", 2 "EST.MSG",
// 3 "TUNEL.MSG", read from g_CarpetaMensajes.
//
// Line format: group,index,"text" with the escapes \" \\ \b \n \t; groups 0 to 199,
// indexes from 1 upwards without gaps, one group's lines together; at most 179 bytes
// of text after the escapes; lines of 4 bytes or fewer are skipped.
#pragma once

constexpr int NUM_FICHEROS_MENSAJES = 4;
constexpr int MAX_TEXTOS_MENSAJES = 3000;  // text slots of one file
constexpr int MAX_GRUPOS_MENSAJES = 200;
constexpr int MAX_LARGO_MENSAJE = 179;  // bytes of one text after the escapes
constexpr int NUM_BUFFERS_MENSAJE = 15;
constexpr int TAM_BUFFER_MENSAJE = 256;

// The text of (fichero, grupo, indice) in one of this thread's 15 rotating buffers of
// 256 bytes: it stays valid for the next 14 lookups of the same thread. Loads the file
// on first use and reloads it once on a miss. A failed lookup shows its reason and
// returns that reason as the text. A file that cannot be loaded ends the program.
char* ObtenerMensaje(int fichero, int grupo, int indice);

// A catalogue text: file, group and index, as ObtenerMensaje takes them.
struct RegMensajeCatalogo {
  int fichero = 0;
  int grupo = 0;
  int indice = 0;
  // ObtenerMensaje of the entry.
  const char* Texto() const;
};

// Loads file number `fichero` by its name; the result of CargarFicheroMensajes.
int CargarFicheroMensajesPorIndice(int fichero);
// Loads the named file (in g_CarpetaMensajes) into the tables of `fichero`:
// 1 when the whole file was read, 0 after a format error or a full table (the
// lines read before it are kept). A missing file ends the program.
int CargarFicheroMensajes(int fichero, const char* nombre);
// Replaces the escapes of one text in place (see the format above).
void SustituirSecuenciasEscape(char* texto, int linea);
// Stores c at the position and moves the rest of the text one place left.
void DesplazarTextoIzquierda(char* posicion, char c);
// Called after a file has been read completely; 1.
int FinCargaMensajes(int fichero, const char* ruta);
// A zero-filled block of cuenta x tamano bytes, or null; reports nothing.
void* ReservarMemoriaCero(int cuenta, int tamano);
// Frees every text and both tables of the file; it counts as not loaded.
void LiberarFicheroMensajes(int fichero);
// 1 while the file's tables are loaded, else 0 (the start-up's end frees all four).
int FicheroMensajesCargado(int fichero);
