// Point codes: the code text of a point holds one or more codes separated by commas; a
// code names an entry of the code database and may end with a line marker, a blank and
// one letter (the first letters of (1,5,72) start, (1,5,73) end, (1,8,205) close).
// Here: the code-text operations, the coded point that splits a point's code text, and
// the selection of the points of a profile, alignment or cross-section survey by the
// special codes of the configuration (codigoEspecial1, codigoTransversal,
// codigoLongitudinal) and their start and end variants.
#pragma once

#include <cstddef>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/BaseCodigos.h"
#include "project/FicheroTransversales.h"
#include "project/RegistrosPuntos.h"

// Bytes of a code-text buffer: at most 255 characters.
constexpr int TAM_CODIGO_PUNTO = 256;

// Trailing white space removed; a text of white space only becomes empty.
void QuitarBlancosFinales(char* codigo);
// Leading white space removed; a text of white space only is left as it is.
void QuitarBlancosIniciales(char* codigo);
// Both ends trimmed; a text of white space only becomes empty.
void RecortarCodigo(char* codigo);

// 1 when the code, without its trailing white space, ends with a blank and the marker's
// letter (at least two characters); the code is not changed.
int TieneSufijoInicioLinea(const char* codigo);
int TieneSufijoFinLinea(const char* codigo);
int TieneSufijoCierreLinea(const char* codigo);
// Trims the code at both ends in place; then 1 when it ends with any marker.
int TieneSufijoLinea(char* codigo);
// When the trimmed code ends with a marker, the code becomes the trimmed text less its
// last two characters and the result is 1; else 0 and the code is unchanged.
int QuitarSufijoLinea(char* codigo);
// Trims the code (a buffer of TAM_CODIGO_PUNTO bytes) and appends (1,8,46), (1,8,47)
// or (1,8,206), as far as it fits.
void AnadirSufijoInicioLinea(char* codigo);
void AnadirSufijoFinLinea(char* codigo);
void AnadirSufijoCierreLinea(char* codigo);

// A start or end variant of a special code: the catalogue text with its first "%s"
// replaced by the code and "%%" by "%". The catalogue text is never used as a format,
// so any other "%" in it stays as it is.
void FormatearVarianteCodigo(char* destino, std::size_t tamano, const char* formato,
                             const char* codigo);

// A point with its code text split into codes (separated by ","; empty codes between
// two commas are skipped). It owns a heap copy of the code text.
class RegPuntoCodificado {
 public:
  RegPuntoCodificado();
  // A null code text leaves none.
  RegPuntoCodificado(int numero, const RegPunto3D& punto, const char* codigo, int marca);
  ~RegPuntoCodificado();
  RegPuntoCodificado(const RegPuntoCodificado&) = delete;
  RegPuntoCodificado& operator=(const RegPuntoCodificado&) = delete;

  void FijarPunto(const RegPunto3D& p) { punto = p; }
  void FijarCoordenadas(double x, double y, double z) { punto = {x, y, z}; }
  void FijarNumero(int n) { numero = n; }
  void FijarNombre(const char* texto);
  void FijarMarca(int m) { marca = m; }
  // Copies the text, in the old buffer when it is not longer than the old text; a null
  // text leaves no code text.
  void FijarCodigo(const char* texto);
  // The same from a wide-character text.
  void FijarCodigoAncho(const char16_t* texto);

  void ObtenerPunto(RegPunto3D* p) const { *p = punto; }
  RegPunto3D* Punto() { return &punto; }
  const char* ObtenerNombre() const { return nombre; }
  // The code text; empty when there is none.
  const char* ObtenerCodigo() const { return codigo ? codigo : ""; }
  int ObtenerMarca() const { return marca; }
  // The code text into texto (tamano bytes), empty when there is none.
  void CopiarCodigo(char* texto, int tamano = TAM_CODIGO_PUNTO) const;
  // The number of codes; -1 without a code text; 0 when no work buffer can be had.
  int NumeroCodigos() const;
  // Code k (from 0) without its leading blanks and tabs into texto (TAM_CODIGO_PUNTO
  // bytes); empty when there is no such code.
  void ObtenerCodigoN(char* texto, int k) const;
  // Number, point, code text (a copy of its own) and mark of the other; not the name.
  void Asignar(const RegPuntoCodificado& otro);

  RegPunto3D punto;
  int numero;  // -1 when not set
  char nombre[256];
  char* codigo;  // heap copy of the code text, null when none
  int marca;     // kept for the record's user

 private:
  std::size_t capacidad;  // bytes of the code buffer
};

// The points of the longitudinal profile of that chainage-value file, in list order:
// a point whose first code is the start variant of codigoLongitudinal and whose second
// code is the profile's name (the file's name without extension) starts the profile,
// points with codigoLongitudinal follow it, the end variant ends it. *ultimoPk is the
// chainage of the file's last record. Nothing changes when the configuration cannot be
// read; an unreadable file gives an empty selection.
void SeleccionarPuntosPerfilLongitudinal(CVectorBloques<RegPunto>* resultado, double* ultimoPk,
                                         CVectorBloques<RegPunto>* puntos,
                                         const char* ficheroPerfil);
// The same for a survey along the alignment of that file with codigoEspecial1 (codes
// compared untrimmed); *ultimoPk is the chainage of the file's last element record.
void SeleccionarPuntosPerfilEje(CVectorBloques<RegPunto>* resultado, double* ultimoPk,
                                CVectorBloques<RegPunto>* puntos, const char* ficheroEje);
// The same selection of the line `nombreLinea` without reading any alignment file (a line
// whose alignment file is missing or damaged is still found). 0, and the selection as it
// was, when the configuration cannot be read.
int SeleccionarPuntosLineaEje(CVectorBloques<RegPunto>* resultado, CVectorBloques<RegPunto>* puntos,
                              const char* nombreLinea);
// The points whose first code is codigoTransversal or one of its variants.
void SeleccionarPuntosTransversales(CVectorBloques<RegPunto>* puntos,
                                    CVectorBloques<RegPunto>* resultado);
// Appends the code-database entry of codigoTransversal (its code, kind, layer and colour;
// nothing else) when the list has one.
void ObtenerCodigoTransversales(const CVectorBloques<RegCodigo>& codigos,
                                CVectorBloques<RegCodigo>* resultado);
// The distinct chainages of the sections, in vertex order.
void ListarPksTransversales(const CVectorBloques<RegPuntoTransversal>& vertices,
                            CVectorBloques<double>* resultado);
// Reads a points file and writes it to destino with each code reduced: split at "_" and
// line ends, three or more parts give the third, two give an empty code, one stays.
// 1, or 0 when reading or writing fails.
int ReducirCodigosFicheroPuntos(const char* destino, const char* origen);
