/*
 * Trims, tags and splits the codes of survey points, and uses them to pick out the points of a
 * profile, an alignment or the cross sections. The special codes come from the configuration, and
 * FormarVariantes builds their start and end forms from catalogue texts. The profile and alignment
 * selections share SeleccionarPuntosLinea, which walks the points in list order and keeps the run
 * opened by a start that carries the line's name; cross-section points are judged one by one.
 * RegPuntoCodificado holds its code on the heap, and its constructor, FijarCodigoAncho and Asignar
 * all set it through FijarCodigo.
 */
#include "project/CodigosPunto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/unicode.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/TextosCodigo.h"

namespace {

// Cuts the text to tamano - 1 bytes and always ends it; a null origin gives an empty text. tamano
// must be at least 1, or the subtraction wraps round. memmove lets origin and destination overlap.
void CopiarAcotado(char* destino, std::size_t tamano, const char* origen) {
  std::size_t largo = origen ? strnlen(origen, tamano - 1) : 0;
  std::memmove(destino, origen ? origen : "", largo);
  destino[largo] = '\0';
}

// 1 when the code without its trailing white space ends with a blank and the first
// character of the marker text.
int TerminaConMarca(const char* codigo, const char* marca) {
  char copia[TAM_CODIGO_PUNTO];
  CopiarAcotado(copia, sizeof copia, codigo);
  QuitarBlancosFinales(copia);
  std::size_t largo = std::strlen(copia);
  // Two characters are needed before copia[largo - 2] may be read. With a marker text starting
  // with "I", "MURO I" matches, while "MUROI" and "I" alone do not.
  if (largo < 2 || !marca || !marca[0]) return 0;
  return copia[largo - 1] == marca[0] && copia[largo - 2] == ' ' ? 1 : 0;
}

int TerminaConAlgunaMarca(const char* codigo) {
  return TieneSufijoInicioLinea(codigo) || TieneSufijoFinLinea(codigo) ||
         TieneSufijoCierreLinea(codigo);
}

// codigo must be a buffer of TAM_CODIGO_PUNTO bytes: the suffix gets what the trimmed code leaves
// of it and is cut if it does not fit. No blank is put in between, so the catalogue text has to
// bring its own.
void AnadirSufijo(char* codigo, const char* sufijo) {
  RecortarCodigo(codigo);
  std::size_t largo = std::strlen(codigo);
  CopiarAcotado(codigo + largo, TAM_CODIGO_PUNTO - largo, sufijo);
}

// The start and end variants of a special code from their catalogue texts.
struct Variantes {
  char inicio[TAM_CODIGO_PUNTO];
  char fin[TAM_CODIGO_PUNTO];
};

Variantes FormarVariantes(const char* codigo, int indiceInicio, int indiceFin) {
  Variantes v;
  FormatearVarianteCodigo(v.inicio, sizeof v.inicio, ObtenerMensaje(0, 10, indiceInicio), codigo);
  FormatearVarianteCodigo(v.fin, sizeof v.fin, ObtenerMensaje(0, 10, indiceFin), codigo);
  return v;
}

// The name of a survey line: the file's name without folder and extension.
std::string NombreSinExtension(const char* ruta) {
  // A file name is never longer than its path, so the path's length plus the terminator is room
  // enough.
  std::vector<char> nombre(std::strlen(ruta) + 1);
  ObtenerNombreFichero(nombre.data(), ruta);
  QuitarExtension(nombre.data());
  return nombre.data();
}

// The chainage of the last element record of an alignment file, the file read once. 0
// when the file cannot be opened or a record cannot be read; 1 (*pk 0) for a file
// without records.
int LeerUltimoPkEje(const char* fichero, double* pk) {
  *pk = 0.0;
  CLectorRegistros lector(fichero, TIPO_FICHERO_EJE);
  if (!lector.Abierto()) return 0;
  for (;;) {
    RegElementoEje registro{};
    const int leido = lector.Siguiente(&registro);
    // A negative result is the normal end of the records, and 0 is a record that could not be
    // read; testing them the other way round would turn every complete file into a failure.
    if (leido < 0) return 1;
    if (leido == 0) return 0;
    *pk = registro.pk;
  }
}

// The selection of a profile or alignment survey: recortar trims the two parts compared.
void SeleccionarPuntosLinea(CVectorBloques<RegPunto>* resultado, CVectorBloques<RegPunto>* puntos,
                            const char* codigo, const Variantes& variantes,
                            const std::string& nombreLinea, bool recortar) {
  // True between a start point of the wanted line and its end point. It carries over from point to
  // point, so the result depends on the order of the list; points with unrelated codes in between
  // are passed over without closing the line.
  bool dentro = false;
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    const RegPunto* p = puntos->ObtenerElemento(i);
    char copia[TAM_CODIGO_PUNTO + 1];
    // strtok_r writes into the text it splits, so it works on a copy and the point added to the
    // result keeps its whole code.
    CopiarAcotado(copia, sizeof copia, p->codigo);
    char* resto = nullptr;
    char* primera = strtok_r(copia, ",\n", &resto);
    if (!primera) continue;
    if (recortar) RecortarCodigo(primera);
    if (TextosIguales(primera, variantes.inicio)) {
      char* segunda = strtok_r(nullptr, ",", &resto);
      // A start without a line name is ignored and leaves the state as it was.
      if (!segunda) continue;
      if (recortar) RecortarCodigo(segunda);
      // A start that names another line also closes the wanted one, even if its end point was
      // never surveyed. A later start with the right name opens it again, so several stretches can
      // be gathered.
      dentro = TextosIguales(segunda, nombreLinea.c_str()) == 1;
      if (dentro) resultado->Anadir(*p);
    } else if (dentro && TextosIguales(primera, codigo)) {
      resultado->Anadir(*p);
    } else if (dentro && TextosIguales(primera, variantes.fin)) {
      resultado->Anadir(*p);
      dentro = false;
    }
  }
}

}  // namespace

void QuitarBlancosFinales(char* codigo) {
  RecortarBlancosFinales(codigo);
}

void QuitarBlancosIniciales(char* codigo) {
  RecortarBlancosIniciales(codigo);
}

void RecortarCodigo(char* codigo) {
  RecortarBlancosFinales(codigo);
  RecortarBlancosIniciales(codigo);
}

int TieneSufijoInicioLinea(const char* codigo) {
  return TerminaConMarca(codigo, ObtenerMensaje(1, 5, 72));
}

int TieneSufijoFinLinea(const char* codigo) {
  return TerminaConMarca(codigo, ObtenerMensaje(1, 5, 73));
}

int TieneSufijoCierreLinea(const char* codigo) {
  return TerminaConMarca(codigo, ObtenerMensaje(1, 8, 205));
}

// Trims the caller's text in place, even when the answer is 0.
int TieneSufijoLinea(char* codigo) {
  RecortarCodigo(codigo);
  if (!codigo[0]) return 0;
  return TerminaConAlgunaMarca(codigo) ? 1 : 0;
}

// Works on a copy, so codigo keeps its blanks and its text when 0 is returned.
int QuitarSufijoLinea(char* codigo) {
  char copia[TAM_CODIGO_PUNTO];
  CopiarAcotado(copia, sizeof copia, codigo);
  RecortarCodigo(copia);
  if (!copia[0] || !TerminaConAlgunaMarca(copia)) return 0;
  // Takes off the marker and the one blank before it: "MURO I" has 6 characters and is cut at 4,
  // leaving "MURO". With two blanks before the marker, one stays at the end.
  copia[std::strlen(copia) - 2] = '\0';
  std::strcpy(codigo, copia);
  return 1;
}

// The appended text is a different catalogue entry from the one TieneSufijoInicioLinea tests. The
// two agree only if this one ends with a blank and the first character of the other; the same
// holds for the end and closing suffixes.
void AnadirSufijoInicioLinea(char* codigo) {
  AnadirSufijo(codigo, ObtenerMensaje(1, 8, 46));
}

void AnadirSufijoFinLinea(char* codigo) {
  AnadirSufijo(codigo, ObtenerMensaje(1, 8, 47));
}

void AnadirSufijoCierreLinea(char* codigo) {
  AnadirSufijo(codigo, ObtenerMensaje(1, 8, 206));
}

// Expands the catalogue text by hand instead of passing it to printf, so a stray "%" in it is
// harmless. Only the first "%s" takes the code and later ones are copied literally: "%s 100%%"
// with "EJE" gives "EJE 100%". The result is built apart, so destino and codigo may be the same
// buffer.
void FormatearVarianteCodigo(char* destino, std::size_t tamano, const char* formato,
                             const char* codigo) {
  std::string texto;
  bool sustituido = false;
  for (const char* c = formato ? formato : ""; *c; ++c) {
    if (c[0] == '%' && c[1] == '%') {
      texto += '%';
      ++c;
    } else if (c[0] == '%' && c[1] == 's' && !sustituido) {
      texto += codigo ? codigo : "";
      sustituido = true;
      ++c;
    } else {
      texto += *c;
    }
  }
  CopiarAcotado(destino, tamano, texto.c_str());
}

// ---- RegPuntoCodificado ----------------------------------------------------------

RegPuntoCodificado::RegPuntoCodificado()
    : punto{}, numero(-1), nombre(), codigo(nullptr), marca(0), capacidad(0) {}

RegPuntoCodificado::RegPuntoCodificado(int numero, const RegPunto3D& punto, const char* codigo,
                                       int marca)
    : punto(punto), numero(numero), nombre(), codigo(nullptr), marca(marca), capacidad(0) {
  // FijarCodigo reads codigo and capacidad, so both must already be null and 0 here.
  FijarCodigo(codigo);
}

RegPuntoCodificado::~RegPuntoCodificado() {
  delete[] codigo;
}

void RegPuntoCodificado::FijarNombre(const char* texto) {
  CopiarAcotado(nombre, sizeof nombre, texto);
}

// Keeps the buffer while the text fits: after "MURO" the capacity is 5, so "EJE" reuses it and
// "BORDILLO", which needs 9, gets a new one.
void RegPuntoCodificado::FijarCodigo(const char* texto) {
  if (!texto) {
    delete[] codigo;
    codigo = nullptr;
    capacidad = 0;
    return;
  }
  const std::size_t largo = std::strlen(texto);
  if (!codigo || largo + 1 > capacidad) {
    char* nuevo = new (std::nothrow) char[largo + 1];
    // The old buffer is freed only once the new one exists, so a failed allocation leaves the
    // previous code in place.
    if (!nuevo) return;
    delete[] codigo;
    codigo = nuevo;
    capacidad = largo + 1;
  }
  // memmove, because the text may be part of this object's own code.
  std::memmove(codigo, texto, largo + 1);
}

void RegPuntoCodificado::FijarCodigoAncho(const char16_t* texto) {
  if (!texto) {
    FijarCodigo(nullptr);
    return;
  }
  // The temporary UTF-8 string lives until the call ends, which is enough because FijarCodigo
  // copies it.
  FijarCodigo(platform::Utf16ToUtf8(texto, platform::Utf16Length(texto)).c_str());
}

void RegPuntoCodificado::CopiarCodigo(char* texto, int tamano) const {
  CopiarAcotado(texto, static_cast<std::size_t>(tamano), codigo ? codigo : "");
}

// -1 tells a missing code from an empty one, which gives 0, as does a failed allocation. Empty
// fields are not counted: "A,,B" has 2 codes.
int RegPuntoCodificado::NumeroCodigos() const {
  if (!codigo) return -1;
  char* copia = new (std::nothrow) char[std::strlen(codigo) + 1];
  if (!copia) return 0;
  std::strcpy(copia, codigo);
  int n = 0;
  char* resto = nullptr;
  for (char* c = strtok_r(copia, ",", &resto); c; c = strtok_r(nullptr, ",", &resto)) ++n;
  delete[] copia;
  return n;
}

// k counts from 0 and skips empty fields as NumeroCodigos does, so k = 1 of "A,,B" is "B". texto
// needs TAM_CODIGO_PUNTO bytes and is left empty when there is no such code. Blanks are removed
// before the code, not after it.
void RegPuntoCodificado::ObtenerCodigoN(char* texto, int k) const {
  texto[0] = '\0';
  if (!codigo || k < 0) return;
  std::string copia = codigo;
  char* resto = nullptr;
  int i = 0;
  for (char* c = strtok_r(copia.data(), ",", &resto); c; c = strtok_r(nullptr, ",", &resto), ++i) {
    if (i != k) continue;
    while (*c == ' ' || *c == '\t') ++c;
    CopiarAcotado(texto, TAM_CODIGO_PUNTO, c);
    return;
  }
}

void RegPuntoCodificado::Asignar(const RegPuntoCodificado& otro) {
  if (&otro == this) return;
  numero = otro.numero;
  punto = otro.punto;
  marca = otro.marca;
  std::string copia = otro.ObtenerCodigo();
  // A missing code is handed on as null, not as an empty text, so that NumeroCodigos still gives
  // -1 for the copy.
  FijarCodigo(otro.codigo ? copia.c_str() : nullptr);
}

// ---- Survey selections -----------------------------------------------------------

void SeleccionarPuntosPerfilLongitudinal(CVectorBloques<RegPunto>* resultado, double* ultimoPk,
                                         CVectorBloques<RegPunto>* puntos,
                                         const char* ficheroPerfil) {
  RegConfiguracion configuracion;
  // Without a configuration the function returns before touching the outputs, which keep what the
  // caller had in them.
  if (!CargarConfiguracion(&configuracion)) return;
  resultado->Vaciar();
  *ultimoPk = 0.0;
  const char* codigo = configuracion.codigoLongitudinal;
  Variantes variantes = FormarVariantes(codigo, 52, 53);
  CVectorBloques<RegPkValor> valores(128);
  // When the profile cannot be read, the caller gets the empty list and the 0 already set above.
  if (!LeerListaPkValor(&valores, ficheroPerfil)) return;
  SeleccionarPuntosLinea(resultado, puntos, codigo, variantes, NombreSinExtension(ficheroPerfil),
                         true);
  if (valores.ObtenerNumElementos() > 0) *ultimoPk = valores.ObtenerUltimoElemento()->pk;
}

void SeleccionarPuntosPerfilEje(CVectorBloques<RegPunto>* resultado, double* ultimoPk,
                                CVectorBloques<RegPunto>* puntos, const char* ficheroEje) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  resultado->Vaciar();
  *ultimoPk = 0.0;
  const char* codigo = configuracion.codigoEspecial1;
  Variantes variantes = FormarVariantes(codigo, 31, 32);
  // The alignment's own reader lives above the project's files: the records are read
  // here by the record-file access, in one pass, as that reader takes them.
  double pk = 0.0;
  // Read into a local first: on a bad record pk may already hold the chainage of an earlier one,
  // and *ultimoPk must stay 0 then.
  if (!LeerUltimoPkEje(ficheroEje, &pk)) return;
  *ultimoPk = pk;
  SeleccionarPuntosLinea(resultado, puntos, codigo, variantes, NombreSinExtension(ficheroEje),
                         false);
}

// Takes the line's name directly instead of a file; it must not be null, as it becomes a
// std::string. 1 says that the configuration was read, even if no point was selected.
int SeleccionarPuntosLineaEje(CVectorBloques<RegPunto>* resultado, CVectorBloques<RegPunto>* puntos,
                              const char* nombreLinea) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  resultado->Vaciar();
  const char* codigo = configuracion.codigoEspecial1;
  SeleccionarPuntosLinea(resultado, puntos, codigo, FormarVariantes(codigo, 31, 32), nombreLinea,
                         false);
  return 1;
}

// The points come first and the result second, the reverse of the other selections. Both have the
// same type, so swapped arguments compile and the survey points would be emptied; the two must
// also be different lists.
void SeleccionarPuntosTransversales(CVectorBloques<RegPunto>* puntos,
                                    CVectorBloques<RegPunto>* resultado) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  resultado->Vaciar();
  const char* codigo = configuracion.codigoTransversal;
  Variantes variantes = FormarVariantes(codigo, 34, 35);
  CVectorBloques<RegTextoCodigo> partes;
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    const RegPunto* p = puntos->ObtenerElemento(i);
    SepararCodigos(p->codigo, &partes);
    if (partes.ObtenerNumElementos() == 0) continue;
    const char* primera = partes.ObtenerElemento(0)->texto;
    if (TextosIguales(primera, variantes.inicio) || TextosIguales(primera, codigo) ||
        TextosIguales(primera, variantes.fin))
      resultado->Anadir(*p);
  }
}

// Appends to the list without emptying it, and adds nothing when the configuration or the code is
// missing.
void ObtenerCodigoTransversales(const CVectorBloques<RegCodigo>& codigos,
                                CVectorBloques<RegCodigo>* resultado) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  int i = BuscarCodigoEnLista(&codigos, configuracion.codigoTransversal);
  if (i < 0) return;
  const RegCodigo* origen = codigos.ConsultarElementoExistente(i);
  // Starts zeroed and takes only code, kind, layer and colour; the number is 0 and the symbol
  // empty whatever the database holds.
  RegCodigo codigo{};
  std::memcpy(codigo.codigo, origen->codigo, sizeof codigo.codigo);
  codigo.tipo = origen->tipo;
  std::memcpy(codigo.capa, origen->capa, sizeof codigo.capa);
  codigo.color = origen->color;
  resultado->Anadir(codigo);
}

void ListarPksTransversales(const CVectorBloques<RegPuntoTransversal>& vertices,
                            CVectorBloques<double>* resultado) {
  resultado->Vaciar();
  for (int i = 0; i < vertices.ObtenerNumElementos(); ++i) {
    const double pk = vertices.ConsultarElementoExistente(i)->pk;
    // Compares only with the vertex before, and exactly, so the vertices of a section must be
    // adjacent: 0, 0, 20, 20, 0 gives 0, 20, 0.
    if (i == 0 || pk != vertices.ConsultarElementoExistente(i - 1)->pk) resultado->Anadir(pk);
  }
}

// Reads the whole list before writing; destino is not written when origen cannot be read.
int ReducirCodigosFicheroPuntos(const char* destino, const char* origen) {
  CVectorBloques<RegPunto> puntos(128);
  if (!LeerListaPuntos(&puntos, origen)) return 0;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    RegPunto* p = puntos.ObtenerElemento(i);
    std::string copia = p->codigo;
    std::vector<std::string> partes;
    char* resto = nullptr;
    for (char* c = strtok_r(copia.data(), "_\n", &resto); c; c = strtok_r(nullptr, "_\n", &resto))
      partes.push_back(c);
    // "A_B_C" and "A_B_C_D" both become "C", "A_B" becomes empty and "A" stays as it is. strtok_r
    // skips empty parts, so "A__C" counts as two and is emptied.
    if (partes.size() >= 3)
      CopiarAcotado(p->codigo, sizeof p->codigo, partes[2].c_str());
    else if (partes.size() == 2)
      p->codigo[0] = '\0';
  }
  return GrabarListaPuntos(destino, &puntos);
}
