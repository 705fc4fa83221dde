/*
 * Keeps a list of transformation definitions in step with their files and serves it as the rows of
 * a table. A definition with a ruta is tied to that file, and one without gets its path from its
 * name at each save. Additions, edits and copies pass through the editing callback until
 * NombreLibre accepts the name. Renaming and deleting touch the disk first and the list only when
 * that worked, while edited contents are written by GuardarTodas.
 */
#include "geodesy/ListaTransformaciones.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/unicode.h"

namespace {

constexpr const char* kCampoDesconocido = "Campo Desconocido";
constexpr const char* kTitulos[] = {"Nombre", "Tipo"};
constexpr const char16_t* kTitulosAnchos[] = {u"Nombre", u"Tipo"};

bool RutasIguales(const char* a, const char* b) {
  return strcasecmp(a, b) == 0;
}

}  // namespace

// Rows already in the list stay, and no name is compared here, unlike in the interactive Anadir.
void CListaTransformaciones::LeerCarpeta(const char* carpeta) {
  char patron[TAM_TEXTO_DEFINICION];
  const size_t largo = std::strlen(carpeta);
  const char* separador = largo > 0 && carpeta[largo - 1] == '\\' ? "" : "\\";
  const int n = std::snprintf(patron, sizeof patron, "%s%s*.trf", carpeta, separador);
  // snprintf returns the length it needed, so a result of sizeof patron or more means a cut
  // pattern, which could match the wrong files.
  if (n < 0 || n >= static_cast<int>(sizeof patron)) return;
  // Name order without regard to case, as file names compare on the device.
  std::vector<platform::FoundFile> ficheros = platform::FindFiles(patron);
  std::stable_sort(ficheros.begin(), ficheros.end(),
                   [](const platform::FoundFile& a, const platform::FoundFile& b) {
                     return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
                   });
  for (const platform::FoundFile& fichero : ficheros) {
    // A subfolder whose name matches the pattern is listed too.
    if (fichero.folder) continue;
    char ruta[TAM_TEXTO_DEFINICION];
    const int m =
        std::snprintf(ruta, sizeof ruta, "%s%s%s", carpeta, separador, fichero.name.c_str());
    if (m < 0 || m >= static_cast<int>(sizeof ruta)) continue;
    RegTransformacion definicion;
    if (definicion.Leer(ruta)) CVectorBloques<RegTransformacion>::Anadir(definicion);
  }
}

int CListaTransformaciones::GuardarTodas(const char* carpeta) {
  int todas = 1;
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    const RegTransformacion& definicion = *ObtenerElementoExistente(i);
    char ruta[TAM_TEXTO_DEFINICION];
    // A definition's own ruta wins over carpeta, so one save may write to several folders. The
    // path built in the other branch is not stored, so the next save builds and checks it again.
    if (definicion.ruta[0] != '\0') {
      std::snprintf(ruta, sizeof ruta, "%s", definicion.ruta);
    } else if (!RutaDefinicionTransformacion(ruta, carpeta, definicion.nombre) ||
               !FicheroLibrePara(i, ruta)) {
      todas = 0;
      continue;
    }
    if (!definicion.Escribir(ruta)) todas = 0;
  }
  return todas;
}

bool CListaTransformaciones::FicheroLibrePara(int fila, const char* ruta) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    // The row itself is skipped. Rows without a file have an empty ruta, which cannot equal a
    // built path.
    if (i != fila && RutasIguales(ObtenerElementoExistente(i)->ruta, ruta)) return false;
  }
  if (!platform::FileExists(ruta)) return true;
  // A file of that name may hold another definition (a renamed file) or no
  // definition at all: only an earlier save of this one may be replaced.
  RegTransformacion guardada;
  guardada.usarPares = 0;
  // A file that Leer rejects counts as taken, so the save skips it rather than overwrite it.
  return guardada.Leer(ruta) &&
         strcasecmp(guardada.nombre, ObtenerElementoExistente(fila)->nombre) == 0;
}

RegTransformacion* CListaTransformaciones::Buscar(const char* nombre) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    RegTransformacion* definicion = ObtenerElementoExistente(i);
    // The pointer returned is to the list's own element, so a change through it changes the row.
    if (strcasecmp(definicion->nombre, nombre) == 0) return definicion;
  }
  return nullptr;
}

int CListaTransformaciones::NombreValido(const char* nombre) {
  return NombreLibre(nombre, -1);
}

int CListaTransformaciones::NombreLibre(const char* nombre, int fila) {
  if (!NombreTransformacionValido(nombre)) return 0;
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    // With fila -1 no index is skipped and each row counts. When row 2 is edited, index 2 is
    // skipped, so it may keep its own name.
    if (i != fila && strcasecmp(ObtenerElementoExistente(i)->nombre, nombre) == 0) return 0;
  }
  return 1;
}

bool CListaTransformaciones::EditarHastaNombreLibre(RegTransformacion* definicion, int nueva,
                                                    int fila) {
  // The same object goes back to the callback after a refused name, so what was entered so far is
  // kept. Callers must have checked that funcionEdicion is not null.
  do {
    if (!funcionEdicion(definicion, nueva, this)) return false;
  } while (!NombreLibre(definicion->nombre, fila));
  return true;
}

// --- Table model ---------------------------------------------------------------------

int CListaTransformaciones::NumColumnas() {
  return 2;
}

const char* CListaTransformaciones::TituloColumna(int columna) {
  return columna == 0 || columna == 1 ? kTitulos[columna] : kCampoDesconocido;
}

const char16_t* CListaTransformaciones::TituloColumnaW(int columna) {
  return columna == 0 || columna == 1 ? kTitulosAnchos[columna] : u"Campo Desconocido";
}

double CListaTransformaciones::AnchoColumna(int) {
  return 0.5;
}

int CListaTransformaciones::NumFilas() {
  return ObtenerNumElementos();
}

const char* CListaTransformaciones::TextoCelda(int fila, int columna) {
  if (!FilaExiste(fila)) return "";
  const RegTransformacion& definicion = *ObtenerElementoExistente(fila);
  if (columna == 0) return definicion.nombre;
  if (columna == 1) return definicion.tipo;
  return kCampoDesconocido;
}

const char16_t* CListaTransformaciones::TextoCeldaW(int fila, int columna) {
  const std::u16string texto = platform::Utf8ToUtf16(TextoCelda(fila, columna));
  // The cut at 255 leaves the last of the 256 places for the terminator, which copy does not
  // write.
  const size_t n = texto.size() < 255 ? texto.size() : 255;
  texto.copy(textoAncho, n);
  textoAncho[n] = u'\0';
  return textoAncho;
}

int CListaTransformaciones::Anadir() {
  if (funcionEdicion == nullptr) return 0;
  RegTransformacion nueva;
  if (!EditarHastaNombreLibre(&nueva, 1, -1)) return 0;
  return CVectorBloques<RegTransformacion>::Anadir(nueva) >= 0 ? 1 : 0;
}

int CListaTransformaciones::Editar(int fila) {
  if (funcionEdicion == nullptr || !FilaExiste(fila)) return 0;
  // The callback works on a copy, so a cancel leaves the row as it was.
  RegTransformacion copia = *ObtenerElementoExistente(fila);
  if (!EditarHastaNombreLibre(&copia, 0, fila)) return 0;
  // The row is fetched after the callback has returned, so this reference does not span a call
  // that receives the list itself.
  RegTransformacion& original = *ObtenerElementoExistente(fila);
  if (original.ruta[0] != '\0') {
    // The file follows the name: same folder, the new name.
    char carpeta[TAM_TEXTO_DEFINICION];
    char nuevaRuta[TAM_TEXTO_DEFINICION];
    ObtenerCarpeta(carpeta, original.ruta);
    if (!RutaDefinicionTransformacion(nuevaRuta, carpeta, copia.nombre)) return 0;
    // A change of case only keeps the file: file names compare without case.
    if (!RutasIguales(nuevaRuta, original.ruta)) {
      // The move comes before the assignment to the row, so a failure leaves both name and ruta as
      // they were. MoveFile does not replace an existing file.
      if (!MoveFile(original.ruta, nuevaRuta)) return 0;
      std::snprintf(copia.ruta, sizeof copia.ruta, "%s", nuevaRuta);
    }
  }
  original = copia;
  return 1;
}

int CListaTransformaciones::Eliminar(int fila) {
  if (!FilaExiste(fila)) return 0;
  const RegTransformacion& definicion = *ObtenerElementoExistente(fila);
  // A file that is already gone is no obstacle: only a failed deletion keeps the row.
  if (definicion.ruta[0] != '\0' && platform::FileExists(definicion.ruta) &&
      !DeleteFile(definicion.ruta)) {
    return 0;
  }
  EliminarElementos(fila, 1);
  return 1;
}

int CListaTransformaciones::Duplicar(int fila) {
  if (funcionEdicion == nullptr || !FilaExiste(fila)) return 0;
  RegTransformacion copia = *ObtenerElementoExistente(fila);
  copia.nombre[0] = '\0';
  // With ruta kept, GuardarTodas would write the copy over the source row's file.
  copia.ruta[0] = '\0';
  // The -1 makes the source row count as well, so the copy cannot take its name.
  if (!EditarHastaNombreLibre(&copia, 0, -1)) return 0;
  return CVectorBloques<RegTransformacion>::Anadir(copia) >= 0 ? 1 : 0;
}
