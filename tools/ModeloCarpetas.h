// What the file browser shows, as plain data: the entries of the device's folders that a
// worker lists (folders, the storage card, the files whose extension is asked for), the
// folders on the way to the initial folder listed too, and the browser's configuration
// texts. Nothing here touches a window, so the listing runs on any thread and the
// user-interface thread only turns the result into tree items.
//
// Device folders end in a backslash; the root is "\".
#pragma once

#include <string>
#include <vector>

// Bytes of an entry's name and of the browser's paths, terminator included.
constexpr int TAM_TEXTO_EXPLORADOR = 256;

// One entry of a folder.
struct RegEntradaArbol {
  std::string nombre;        // at most 255 bytes, cut at a character
  bool carpeta = false;      // a folder (else a file)
  bool tarjeta = false;      // the storage card, a folder of the root
  bool expandir = false;     // a folder on the way to the initial folder: listed and opened
  bool seleccionar = false;  // the initial folder itself
  std::vector<RegEntradaArbol> hijos;  // the listed entries of a folder on the way
};

// What decides which entries are listed.
struct RegFiltroExplorador {
  bool todosLosFicheros = false;
  std::vector<std::string> extensiones;   // without the dot, compared without case
  std::vector<std::string> carpetasRuta;  // the initial folder and every folder above it
  std::string carpetaInicial;
};

// The extensions of a text such as "pun;bse" ("*" stands for every file); empty pieces
// are passed over.
std::vector<std::string> SepararExtensiones(const char* texto);
// The filter shown to the user: "*.pun,*.bse"; "*.*" (and *todos set) when the list is
// empty or holds "*".
std::string TextoFiltroExtensiones(const std::vector<std::string>& extensiones, bool* todos);
// The folder itself, then every leading part of it that ends in a backslash, from the
// longest down to "\" ("\obra\datos\" gives "\obra\datos\", "\obra\", "\"; a folder given
// without its final backslash is itself in the list but no folder path will equal it).
std::vector<std::string> CarpetasDeRuta(const std::string& carpeta);

// 1 when the file is listed: every file with todosLosFicheros, else a file whose
// extension (after its last dot; the whole name without one) is one of the filter's.
bool FicheroListado(const std::string& nombre, const RegFiltroExplorador& filtro);
// The entries of the folder in the file system's order (folders and listed files), the
// storage card marked; a folder on the way to the initial folder is listed in turn and
// marked to be opened, and the initial folder to be selected. The root also shows the
// storage card when the platform keeps it elsewhere.
std::vector<RegEntradaArbol> ExplorarCarpeta(const std::string& carpeta,
                                             const RegFiltroExplorador& filtro);
