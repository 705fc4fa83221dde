// Path parts, the program's resource folders and the global paths of the
// current project. Paths are device paths: backslash separators, at most 255
// characters; folders are held with their final backslash.
#pragma once

constexpr int TAM_RUTA = 256;  // bytes of every global path, NUL included

extern char g_CarpetaPrograma[TAM_RUTA];
extern char g_CarpetaMensajes[TAM_RUTA];
extern char g_CarpetaSonidos[TAM_RUTA];
extern char g_CarpetaDispositivos[TAM_RUTA];
extern char g_CarpetaFormatos[TAM_RUTA];
extern char g_CarpetaGeodesia[TAM_RUTA];
extern char g_CarpetaMsl[TAM_RUTA];
extern char g_CarpetaMslIdioma[TAM_RUTA];
extern char g_RutaProyecto[TAM_RUTA];
extern char g_CarpetaProyecto[TAM_RUTA];
extern char g_RutaResultados[TAM_RUTA];
// The current cross-section file: the default of the road stake-out and cross-section
// screens; empty when none is chosen.
extern char g_FicheroTransversalActual[TAM_RUTA];

// The text after the last "." of the name; the whole name when it has none.
void ObtenerExtension(char* ext, const char* nombre);
// Cuts the name in place at the last "." of its file name (after the last backslash or
// slash); unchanged when the file name has none.
void QuitarExtension(char* nombre);
// Overwrites the last strlen(final) characters of texto with final.
void SustituirFinalCadena(char* texto, const char* final);
// The text after the last backslash; the whole path when it has none.
void ObtenerNombreFichero(char* nombre, const char* ruta);
// The path up to and including the last backslash; empty when it has none.
void ObtenerCarpeta(char* carpeta, const char* ruta);
// The web-map client's own copy of ObtenerCarpeta.
void ObtenerCarpetaRutaWms(char* carpeta, const char* ruta);
// Both parts at once.
void SepararRuta(char* carpeta, char* nombre, const char* ruta);
// Every blank replaced by "_" in place.
void CambiarBlancosPorSubrayado(char* texto);

// The program folder as the start-up takes it from the module path.
void FijarCarpetaProgramaDesdeModulo();

// The resource folders from the program folder and the language code ("es").
void FijarCarpetasRecursos(const char* carpeta, const char* idioma);
void FijarCarpetaMensajes(const char* carpeta, const char* idioma);
void FijarCarpetaSonidos(const char* carpeta, const char* idioma);
void FijarCarpetaMsl(const char* carpeta, const char* idioma);
void FijarCarpetaDispositivos(const char* carpeta);
void FijarCarpetaFormatos(const char* carpeta);
void FijarCarpetaGeodesia(const char* carpeta);
