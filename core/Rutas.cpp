#include "core/Rutas.h"

#include <cstdio>
#include <cstring>

#include "platform/base/system.h"

char g_CarpetaPrograma[TAM_RUTA] = "";
char g_CarpetaMensajes[TAM_RUTA] = "";
char g_CarpetaSonidos[TAM_RUTA] = "";
char g_CarpetaDispositivos[TAM_RUTA] = "";
char g_CarpetaFormatos[TAM_RUTA] = "";
char g_CarpetaGeodesia[TAM_RUTA] = "";
char g_CarpetaMsl[TAM_RUTA] = "";
char g_CarpetaMslIdioma[TAM_RUTA] = "";
char g_RutaProyecto[TAM_RUTA] = "";
char g_CarpetaProyecto[TAM_RUTA] = "";
char g_RutaResultados[TAM_RUTA] = "";
char g_FicheroTransversalActual[TAM_RUTA] = "";

namespace {

// A folder made of the base folder, a sub-folder and, when given, a language folder.
void ComponerCarpeta(char* destino, const char* carpeta, const char* sub, const char* idioma) {
  if (idioma && *idioma)
    std::snprintf(destino, TAM_RUTA, "%s%s\\%s\\", carpeta, sub, idioma);
  else
    std::snprintf(destino, TAM_RUTA, "%s%s\\", carpeta, sub);
}

}  // namespace

void ObtenerExtension(char* ext, const char* nombre) {
  const char* punto = std::strrchr(nombre, '.');
  std::memmove(ext, punto ? punto + 1 : nombre, std::strlen(punto ? punto + 1 : nombre) + 1);
}

void QuitarExtension(char* nombre) {
  // Only the file name's own extension: a '.' in a folder name is part of that name.
  char* inicio = nombre;
  for (char* c = nombre; *c; ++c)
    if (*c == '\\' || *c == '/') inicio = c + 1;
  if (char* punto = std::strrchr(inicio, '.')) *punto = '\0';
}

void SustituirFinalCadena(char* texto, const char* final) {
  size_t largo = std::strlen(texto);
  size_t largoFinal = std::strlen(final);
  if (largoFinal > largo) return;  // the text must be at least as long
  std::memcpy(texto + largo - largoFinal, final, largoFinal);
}

void ObtenerNombreFichero(char* nombre, const char* ruta) {
  const char* barra = std::strrchr(ruta, '\\');
  const char* inicio = barra ? barra + 1 : ruta;
  std::memmove(nombre, inicio, std::strlen(inicio) + 1);
}

void ObtenerCarpeta(char* carpeta, const char* ruta) {
  const char* barra = std::strrchr(ruta, '\\');
  size_t largo = barra ? static_cast<size_t>(barra - ruta) + 1 : 0;
  std::memmove(carpeta, ruta, largo);
  carpeta[largo] = '\0';
}

void ObtenerCarpetaRutaWms(char* carpeta, const char* ruta) { ObtenerCarpeta(carpeta, ruta); }

void SepararRuta(char* carpeta, char* nombre, const char* ruta) {
  char copia[TAM_RUTA];
  std::snprintf(copia, sizeof copia, "%s", ruta);
  ObtenerCarpeta(carpeta, copia);
  ObtenerNombreFichero(nombre, copia);
}

void CambiarBlancosPorSubrayado(char* texto) {
  for (char* c = texto; *c; ++c)
    if (*c == ' ') *c = '_';
}

void FijarCarpetaProgramaDesdeModulo() {
  char modulo[TAM_RUTA];
  GetModuleFileName(modulo, sizeof modulo);
  ObtenerCarpeta(g_CarpetaPrograma, modulo);
}

void FijarCarpetasRecursos(const char* carpeta, const char* idioma) {
  FijarCarpetaMensajes(carpeta, idioma);
  FijarCarpetaSonidos(carpeta, idioma);
  FijarCarpetaMsl(carpeta, idioma);
  FijarCarpetaDispositivos(carpeta);
  FijarCarpetaFormatos(carpeta);
  FijarCarpetaGeodesia(carpeta);
}

void FijarCarpetaMensajes(const char* carpeta, const char* idioma) {
  ComponerCarpeta(g_CarpetaMensajes, carpeta, "Msg", idioma);
}

void FijarCarpetaSonidos(const char* carpeta, const char* idioma) {
  ComponerCarpeta(g_CarpetaSonidos, carpeta, "Snd", idioma);
}

void FijarCarpetaMsl(const char* carpeta, const char* idioma) {
  ComponerCarpeta(g_CarpetaMsl, carpeta, "Msl", nullptr);
  ComponerCarpeta(g_CarpetaMslIdioma, carpeta, "Msl", idioma);
}

void FijarCarpetaDispositivos(const char* carpeta) {
  ComponerCarpeta(g_CarpetaDispositivos, carpeta, "Dvc", nullptr);
}

void FijarCarpetaFormatos(const char* carpeta) {
  ComponerCarpeta(g_CarpetaFormatos, carpeta, "Fmt", nullptr);
}

void FijarCarpetaGeodesia(const char* carpeta) {
  ComponerCarpeta(g_CarpetaGeodesia, carpeta, "Geo", nullptr);
}
