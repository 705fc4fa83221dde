// The device's storage cards: root folders that the system marks as cards and in
// which a folder can be created. On this platform the one card is the platform's
// storage-card folder, seen as "\Storage Card" while that folder exists.
#pragma once

#include "core/RegCadena.h"
#include "core/VectorBloques.h"

// The first writable card: its folder name without backslashes (such as Storage Card)
// into nombre (256 bytes) and 1; an empty name and 0 when there is none.
int BuscarTarjetaAlmacenamiento(char* nombre);
// 1 when the first folder of the path (after any leading backslash, up to the next
// backslash or line feed) names a writable card, compared without case; an empty path
// or no match gives 0.
int ComprobarTarjetaEnRuta(const char* ruta);
// Appends the folder name of every writable card to the list; 1.
int ListarTarjetasAlmacenamiento(CVectorBloques<RegCadena>* lista);
