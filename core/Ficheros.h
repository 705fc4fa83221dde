// Existence checks, opening and deleting files by device path.
#pragma once

#include <cstdio>

// 1 when the path is not empty and the file can be opened for reading as text.
int ExisteFicheroTexto(const char* ruta);
// 1 when the path is not empty and the file can be opened for reading in binary mode.
int ComprobarExisteFichero(const char* ruta);
// The file opened for reading as text; when it cannot be opened, the box
// "ERROR FATAL: Archivo %s no encontrado" and the program ends with exit code 1.
FILE* AbrirFicheroLecturaObligatorio(const char* ruta);
// The file opened for writing as text (created or emptied), or null.
FILE* AbrirFicheroEscritura(const char* ruta);
// The file opened with the given stdio mode, or null.
FILE* AbrirFichero(const char* ruta, const char* modo);
void CerrarFichero(FILE* fichero);
// Deletes the file; no result.
void EliminarFichero(const char* ruta);
