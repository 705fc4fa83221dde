/*
 * Lists a folder as tree entries, filters its files by extension and opens in advance the branches
 * that lead to a given folder. SepararExtensiones and CarpetasDeRuta produce lists in the form
 * that the filter's extensiones and carpetasRuta are compared with; ExplorarCarpeta reads the disk
 * and calls itself for the subfolders on that route. Nothing is kept between calls: the filter
 * goes down unchanged and the entries come back by value.
 */
#include "tools/ModeloCarpetas.h"

#include <algorithm>

#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "tools/NombresGuardados.h"

namespace {

bool Iguales(const std::string& a, const std::string& b) {
  return TextosIguales(a.c_str(), b.c_str()) == 1;
}

bool EnLista(const std::string& texto, const std::vector<std::string>& lista) {
  return std::any_of(lista.begin(), lista.end(),
                     [&](const std::string& elemento) { return Iguales(texto, elemento); });
}

// The storage card's name in the root ("Storage Card").
std::string NombreTarjeta() {
  // The + 1 skips the path's leading backslash, leaving the bare name that a listing of the root
  // gives.
  return platform::kStorageCardDevicePath + 1;
}

std::string Acotado(const std::string& nombre) {
  char texto[TAM_TEXTO_EXPLORADOR];
  CopiarTextoAcotado(texto, sizeof texto, nombre.c_str());
  return texto;
}

}  // namespace

std::vector<std::string> SepararExtensiones(const char* texto) {
  std::vector<std::string> extensiones;
  const std::string todo = texto ? texto : "";
  std::size_t inicio = 0;
  // Empty pieces are dropped: "dxf;;txt" gives "dxf" from 0, nothing at 4 and "txt" from 5; then
  // fin is 8 and inicio 9 ends the loop.
  while (inicio <= todo.size()) {
    std::size_t fin = todo.find(';', inicio);
    if (fin == std::string::npos) fin = todo.size();
    if (fin > inicio) extensiones.push_back(todo.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return extensiones;
}

std::string TextoFiltroExtensiones(const std::vector<std::string>& extensiones, bool* todos) {
  *todos = extensiones.empty() || EnLista("*", extensiones);
  if (*todos) return "*.*";
  std::string texto;
  for (std::size_t i = 0; i < extensiones.size(); ++i)
    texto += "*." + extensiones[i] + (i + 1 < extensiones.size() ? "," : "");
  return texto;
}

std::vector<std::string> CarpetasDeRuta(const std::string& carpeta) {
  std::vector<std::string> carpetas{carpeta};
  // Every backslash but a final one ends a leading part, the longest first.
  const std::size_t ultimo = carpeta.empty() ? 0 : carpeta.size() - 1;
  // "\A\B\" gives itself, then "\A\" (i = 2) and "\" (i = 0). The test i-- > 0 lets the body run
  // for index 0 and then stops, which i >= 0 could not do with an unsigned index.
  for (std::size_t i = ultimo; i-- > 0;) {
    if (carpeta[i] == '\\') carpetas.push_back(carpeta.substr(0, i + 1));
  }
  if (carpetas.back() != "\\") carpetas.push_back("\\");
  return carpetas;
}

bool FicheroListado(const std::string& nombre, const RegFiltroExplorador& filtro) {
  if (filtro.todosLosFicheros) return true;
  const std::size_t punto = nombre.rfind('.');
  // A name without a dot is compared whole, so a file called just "dxf" passes a dxf filter.
  const std::string extension = punto == std::string::npos ? nombre : nombre.substr(punto + 1);
  return EnLista(extension, filtro.extensiones);
}

std::vector<RegEntradaArbol> ExplorarCarpeta(const std::string& carpeta,
                                             const RegFiltroExplorador& filtro) {
  std::vector<RegEntradaArbol> entradas;
  // "*" takes every entry: names without a dot included, as the handheld's "*.*" does.
  const std::vector<platform::FoundFile> encontradas = platform::FindFiles((carpeta + "*").c_str());
  const bool raiz = carpeta == "\\";
  bool conTarjeta = false;
  for (const platform::FoundFile& encontrada : encontradas) {
    RegEntradaArbol entrada;
    entrada.nombre = Acotado(encontrada.name);
    entrada.carpeta = encontrada.folder;
    if (!entrada.carpeta) {
      if (FicheroListado(entrada.nombre, filtro)) entradas.push_back(std::move(entrada));
      continue;
    }
    entrada.tarjeta = raiz && Iguales(entrada.nombre, NombreTarjeta());
    conTarjeta = conTarjeta || entrada.tarjeta;
    entradas.push_back(std::move(entrada));
  }
  // A card the platform keeps outside the device root still appears in it.
  if (raiz && !conTarjeta && platform::FolderExists(platform::kStorageCardDevicePath)) {
    RegEntradaArbol tarjeta;
    tarjeta.nombre = NombreTarjeta();
    tarjeta.carpeta = true;
    tarjeta.tarjeta = true;
    entradas.push_back(std::move(tarjeta));
  }
  for (RegEntradaArbol& entrada : entradas) {
    if (!entrada.carpeta) continue;
    const std::string ruta = carpeta + entrada.nombre + "\\";
    // Folders off the route stay unexpanded and without children. Each level lengthens ruta, which
    // must match an entry of a finite list, so the recursion ends.
    if (!EnLista(ruta, filtro.carpetasRuta)) continue;
    entrada.hijos = ExplorarCarpeta(ruta, filtro);
    entrada.expandir = true;
    entrada.seleccionar = Iguales(ruta, filtro.carpetaInicial);
  }
  return entradas;
}
