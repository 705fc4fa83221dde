// The small file operations of the record files and the fixed-size binary
// records of the configuration file. Paths are device paths.
//
// Whole-file rewrites (creating an empty file, copying a text file, writing a
// binary record) replace their target atomically: a failed step returns 0 and
// leaves the target as it was.
#pragma once

#include <cstdio>

// A record line holds at most 255 characters before its line end: the handheld
// read lines with a 256-byte buffer, so a longer line reads back as two records.
constexpr int MAX_CARACTERES_LINEA_REGISTRO = 255;
// Room a record formatter needs for its text (the widest line of any record kind,
// with doubles printed in full, stays well below it).
constexpr int TAM_LINEA_FORMATEADA = 4096;

// 1 when every line of a formatted record text holds at most 255 characters before
// its line end; otherwise error box (2,8,4) and 0.
int ComprobarLargoRegistro(const char* texto);
// Writes a formatted record text as it stands (never used as a format) after
// ComprobarLargoRegistro; 1 when it was written whole.
int EscribirTextoRegistro(FILE* fichero, const char* texto);

// 0 for an empty name; 1 when the file can be opened for reading.
int ExisteFichero(const char* fichero);
// Creates the file, or empties it when it exists; 0 when it cannot be written.
int CrearFicheroVacio(const char* fichero);
// 1 when the file was deleted.
int BorrarFichero(const char* fichero);
// Moves viejo to nuevo (never over an existing file); a failure is not reported.
void RenombrarFichero(const char* viejo, const char* nuevo);
// Copies the text file line by line (a last line without a line end included) into
// destino, which is replaced whole; 0 when either file cannot be opened or a write fails.
int CopiarFicheroTexto(const char* origen, const char* destino);
// 1 when not one character can be read from the file, 0 when it holds anything
// (a lone line end counts), -1 when it cannot be opened.
int EsFicheroTextoVacio(const char* fichero);

// Record `indice` of `tamano` bytes at byte indice x tamano into buffer; 1 only when
// the whole record was read.
int LeerRegistroBinario(const char* fichero, int tamano, void* buffer, int indice);
// Overwrites record `indice` of an existing file (a missing file fails); the bytes
// outside the record stay as they were. 1 only when the whole record was written.
int EscribirRegistroBinario(const char* fichero, int tamano, const void* datos, int indice);
// Appends one record (a missing file is created); 1 only when it was written whole.
int AnadirRegistroBinario(const char* fichero, int tamano, const void* datos);
