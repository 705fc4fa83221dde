/*
 * Keeps the project's readings and points in memory alongside the field book and points file,
 * writing to disk first and changing the lists only when that succeeded. Cargar fills the lists
 * and records whether the points file was unreadable, which later blocks GuardarPunto.
 * GuardarLectura, GuardarPunto and QuitarLectura then work on both file and list, returning result
 * codes that MensajeAlmacen turns into a message triple. In profile mode a stored point also
 * extends the chainage sequence and enters the longitudinal file, so ActivarPerfil has to follow
 * Cargar: it builds the sequence from the points already loaded.
 */
#include "collection/AlmacenPuntos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <strings.h>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "platform/base/files.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/RegistrosFichero.h"

namespace {

// Characters a record line may hold before its line end (the readers take 255 at a time).
constexpr int MAX_LINEA_REGISTRO = 255;

// 1 when the field book can be opened for appending (created when missing: an empty file
// is a field book without records).
bool PuedeAnadirse(const char* ruta) {
  // Mode "a" leaves existing contents alone, so the probe cannot harm a field book that already
  // has records.
  FILE* f = std::fopen(platform::NativePath(ruta).c_str(), "a");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Cuts the text to tamano - 1 characters and terminates it; a null origin gives an empty text.
// tamano must be at least 1, because the terminator is written in every case.
void CopiarAcotado(char* destino, int tamano, const char* origen) {
  int i = 0;
  for (; origen && origen[i] && i < tamano - 1; ++i) destino[i] = origen[i];
  destino[i] = '\0';
}

}  // namespace

// Looks the result up in the table. Without a match, as for ALMACEN_CORRECTO, it returns 0 and
// leaves the three outputs untouched, so callers may use them only after a 1. Both points-file
// failures share one message.
int MensajeAlmacen(int resultado, int* fichero, int* grupo, int* indice) {
  struct Mensaje {
    int resultado, fichero, grupo, indice;
  };
  static const Mensaje kMensajes[] = {
      {ALMACEN_ERROR_ABRIR_LECTURAS, 2, 6, 86},   {ALMACEN_ERROR_ESCRIBIR_LECTURAS, 2, 6, 87},
      {ALMACEN_LINEA_LARGA, 2, 8, 4},             {ALMACEN_ERROR_PUNTOS, 2, 6, 89},
      {ALMACEN_PUNTOS_ILEGIBLES, 2, 6, 89},       {ALMACEN_ERROR_LONGITUDINAL, 2, 6, 90},
  };
  for (const Mensaje& m : kMensajes) {
    if (m.resultado != resultado) continue;
    *fichero = m.fichero;
    *grupo = m.grupo;
    *indice = m.indice;
    return 1;
  }
  return 0;
}

// Copies the globals at the moment of the call; a later change of station or scale factor does not
// reach a copy already taken.
RegEstacionCalculo EstacionCalculoActual() {
  RegEstacionCalculo e;
  e.coordenadas = g_CoordenadasEstacionLecturas;
  e.alturaInstrumento = g_AlturaInstrumentoLecturas;
  e.correccion = g_CorreccionOrientacionLecturas;
  e.factorEscala = g_FactorEscala;
  return e;
}

int CalcularPuntoLectura(RegPunto3D* punto, double distancia, double hz, double v,
                         double alturaPrisma, const RegEstacionCalculo& estacion) {
  return RadiarLectura(punto, distancia, hz, v, estacion.coordenadas, estacion.alturaInstrumento,
                       alturaPrisma, estacion.correccion, estacion.factorEscala);
}

// Gives 1 only for a whole line. With 255 characters plus the line end, n is 256 and the line
// passes; one more character makes n 257 and it is refused. On refusal the buffer is emptied, so a
// cut line cannot be written by mistake.
int FormatearLineaPunto(char* linea, int tamano, const RegLecturaPunto& l) {
  const int n = std::snprintf(linea, tamano, "P %ld %0.4lf %0.4lf %0.3lf %0.3lf %s\n", l.numero, l.hz,
                              l.v, l.distancia, l.alturaPrisma, l.codigo);
  // n counts the line end, which is not part of the 255 characters.
  if (n < 0 || n >= tamano || n - 1 > MAX_LINEA_REGISTRO) {
    if (tamano > 0) linea[0] = '\0';
    return 0;
  }
  return 1;
}

// The first character must itself be a digit, since strtol alone would also accept leading blanks
// and signs: "12B" gives 12, while "-7", " 7" and "A7" give 0.
long NumeroDeNombre(const char* nombre) {
  if (!nombre || *nombre < '0' || *nombre > '9') return 0;
  return std::strtol(nombre, nullptr, 10);
}

// Distances accumulate in list order, so the order of puntos decides every chainage. valor is only
// a by-product here; the sequence is the result.
void ConstruirSecuenciaPerfil(const CVectorBloques<RegPunto>& puntos,
                              CVectorBloques<RegPuntoPerfil>* secuencia, const char* perfil) {
  secuencia->Vaciar();
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    const RegPunto* p = puntos.ConsultarElementoExistente(i);
    if (strcasecmp(p->codigo, perfil) != 0) continue;
    RegPkValor valor{};
    CalcularPkValorPerfil(secuencia, p->x, p->y, p->z, &valor);
  }
}

// Adds the straight horizontal distance from the last element to that element's own total; height
// plays no part. The points (0,0), (3,4) and (3,10) get 0, 5 and 11. The first point of an empty
// sequence gets 0. Each call lengthens the sequence, so call it once per point. valor->texto is
// left to the caller.
void CalcularPkValorPerfil(CVectorBloques<RegPuntoPerfil>* secuencia, double x, double y, double z,
                           RegPkValor* valor) {
  double acumulada = 0.0;
  const int n = secuencia->ObtenerNumElementos();
  if (n > 0) {
    const RegPuntoPerfil* ultimo = secuencia->ConsultarElementoExistente(n - 1);
    acumulada = ultimo->distancia + std::hypot(x - ultimo->x, y - ultimo->y);
  }
  secuencia->Anadir(RegPuntoPerfil{x, y, z, acumulada});
  valor->pk = acumulada;
  valor->valor = z;
}

// Compares instead of returning a difference, because a gap of 0.4 cut to int would be 0 and look
// equal. 0 means that both chainage and value match exactly; texto is not considered.
int CompararPkValorPerfil(const void* a, const void* b) {
  const RegPkValor* pa = static_cast<const RegPkValor*>(a);
  const RegPkValor* pb = static_cast<const RegPkValor*>(b);
  if (pa->pk != pb->pk) return pa->pk < pb->pk ? -1 : 1;
  if (pa->valor != pb->valor) return pa->valor < pb->valor ? -1 : 1;
  return 0;
}

CAlmacenPuntos::CAlmacenPuntos() : lecturas_(128), puntos_(128), perfil_(128) {}

void CAlmacenPuntos::Cargar(const char* ficheroLecturas, const char* ficheroPuntos) {
  CopiarAcotado(ficheroLecturas_, sizeof ficheroLecturas_, ficheroLecturas);
  CopiarAcotado(ficheroPuntos_, sizeof ficheroPuntos_, ficheroPuntos);
  lecturas_.EliminarTodos();
  // Both lists are emptied and the unreadable mark cleared before reading, so that a second call
  // does not mix two projects.
  puntos_.EliminarTodos();
  puntosIlegibles_ = 0;
  if (ficheroLecturas_[0]) LeerListaLecturas(&lecturas_, ficheroLecturas_);
  // A points file that is there but cannot be read is not an empty one: nothing may be
  // written into it until it is read whole.
  if (ficheroPuntos_[0] && platform::FileExists(ficheroPuntos_) &&
      !LeerListaPuntos(&puntos_, ficheroPuntos_)) {
    puntosIlegibles_ = 1;
  }
}

// Builds the sequence from the points in memory, so that the next stored point continues from the
// last one bearing the profile's code.
void CAlmacenPuntos::ActivarPerfil(const char* nombrePerfil, const char* ficheroLongitudinal) {
  modoPerfil_ = 1;
  CopiarAcotado(nombrePerfil_, sizeof nombrePerfil_, nombrePerfil);
  CopiarAcotado(ficheroLongitudinal_, sizeof ficheroLongitudinal_, ficheroLongitudinal);
  ConstruirSecuenciaPerfil(puntos_, &perfil_, nombrePerfil_);
}

// Works on the lists, not the files. Points 7A and 12 with 9 as the number from the field book
// give 13; with no numbers at all the result is 1.
long CAlmacenPuntos::SiguienteNumero() const {
  long mayor = 0;
  for (int i = 0; i < puntos_.ObtenerNumElementos(); ++i) {
    const long n = NumeroDeNombre(puntos_.ConsultarElementoExistente(i)->nombre);
    if (n > mayor) mayor = n;
  }
  // The cast is there only because the function takes a pointer to a non-const list.
  const long leido = UltimoNumeroPuntoLeido(const_cast<CVectorBloques<RegLectura>*>(&lecturas_));
  return (leido > mayor ? leido : mayor) + 1;
}

int CAlmacenPuntos::NombreRepetido(const char* nombre) const {
  for (int i = 0; i < lecturas_.ObtenerNumElementos(); ++i) {
    const RegLectura* l = lecturas_.ConsultarElementoExistente(i);
    if (l->tipo == TIPO_LECTURA_PUNTO && strcasecmp(l->nombre, nombre) == 0) return 1;
  }
  for (int i = 0; i < puntos_.ObtenerNumElementos(); ++i) {
    if (strcasecmp(puntos_.ConsultarElementoExistente(i)->nombre, nombre) == 0) return 1;
  }
  return 0;
}

// Formats before touching the file, so an overlong line leaves no trace, not even a newly created
// empty field book. The opening probe comes next only to tell a file that cannot be opened from a
// write that fails.
int CAlmacenPuntos::GuardarLectura(const RegLecturaPunto& lectura) {
  char linea[1024];
  if (!FormatearLineaPunto(linea, sizeof linea, lectura)) return ALMACEN_LINEA_LARGA;
  if (!PuedeAnadirse(ficheroLecturas_)) return ALMACEN_ERROR_ABRIR_LECTURAS;
  if (!platform::AppendToFile(ficheroLecturas_, linea, true)) return ALMACEN_ERROR_ESCRIBIR_LECTURAS;
  RegLectura r;
  LimpiarLectura(&r);
  r.tipo = TIPO_LECTURA_PUNTO;
  std::snprintf(r.nombre, sizeof r.nombre, "%ld", lectura.numero);
  r.hz = lectura.hz;
  r.v = lectura.v;
  r.distancia = lectura.distancia;
  r.alturaPrisma = lectura.alturaPrisma;
  CopiarAcotado(r.codigo, sizeof r.codigo, lectura.codigo);
  r.indiceBase = -1;
  // Records count from 0, so the list's size before the addition is the new record's position.
  // This holds only while list and field book contain the same records, and QuitarLectura relies
  // on it.
  r.numeroRegistro = lecturas_.ObtenerNumElementos();
  lecturas_.Anadir(r);
  return ALMACEN_CORRECTO;
}

// Everything that can refuse the point is checked before the file is changed. *almacenado becomes
// 1 once file and list hold the point, so ALMACEN_ERROR_LONGITUDINAL can come back together with a
// 1: the point is stored and only its profile value is not.
int CAlmacenPuntos::GuardarPunto(const RegPunto& punto, int* almacenado) {
  *almacenado = 0;
  if (!ficheroPuntos_[0] || !platform::FileExists(ficheroPuntos_)) return ALMACEN_CORRECTO;
  if (puntosIlegibles_) return ALMACEN_PUNTOS_ILEGIBLES;
  char linea[1024];
  if (!FormatearPuntoEnFichero(linea, &punto, ficheroPuntos_) ||
      std::strlen(linea) - 1 > MAX_LINEA_REGISTRO) {
    return ALMACEN_LINEA_LARGA;
  }
  int enFichero = INDICE_NO_ENCONTRADO;
  int correcto;
  // Most points are new: a look at the names of the file tells so without reading its
  // points, and only a name that is there already costs the full read that finds its record.
  if (HayPuntoConNombre(ficheroPuntos_, punto.nombre) != 0 &&
      BuscarPuntoPorNombreEnFichero(punto.nombre, ficheroPuntos_, &enFichero) && enFichero >= 0) {
    correcto = ReemplazarRegistro(ficheroPuntos_, TIPO_FICHERO_PUNTOS, sizeof(RegPunto), enFichero,
                                  &punto, CompararNombresNumericos);
  } else {
    correcto = AnadirRegistro(ficheroPuntos_, TIPO_FICHERO_PUNTOS, &punto);
  }
  if (!correcto) return ALMACEN_ERROR_PUNTOS;
  int enLista = INDICE_NO_ENCONTRADO;
  // The new version goes to the end of the list even when its record was replaced, so a position
  // in puntos_ must not be used as a record number.
  if (BuscarPuntoPorNombreEnLista(punto.nombre, &puntos_, &enLista) && enLista >= 0) {
    puntos_.EliminarElementos(enLista, 1);
  }
  puntos_.Anadir(punto);
  *almacenado = 1;
  if (modoPerfil_) return GuardarValorPerfil(punto);
  return ALMACEN_CORRECTO;
}

// The chainage comes from the sequence, which must therefore already hold the earlier points of
// the profile. The point's code travels along as the value's text.
int CAlmacenPuntos::GuardarValorPerfil(const RegPunto& punto) {
  RegPkValor valor{};
  CalcularPkValorPerfil(&perfil_, punto.x, punto.y, punto.z, &valor);
  CopiarAcotado(valor.texto, sizeof valor.texto, punto.codigo);
  if (!InsertarRegistro(ficheroLongitudinal_, TIPO_FICHERO_LONGITUDINAL, sizeof(RegPkValor), &valor,
                        CompararPkValorPerfil)) {
    return ALMACEN_ERROR_LONGITUDINAL;
  }
  return ALMACEN_CORRECTO;
}

// Angles are compared within half of the fourth decimal because the list may keep more decimals
// than the "P" line: 123.45678 is written as 123.4568, a difference of 0.00002 that still counts
// as the same reading.
int CAlmacenPuntos::QuitarLectura(int indice) {
  const RegLectura* l = lecturas_.ConsultarElementoExistente(indice);
  if (indice < 0 || indice >= lecturas_.ObtenerNumElementos() || !l) return 0;
  RegLectura enFichero;
  LimpiarLectura(&enFichero);
  // The file may have been changed since it was read: only the very reading is dropped.
  if (!LeerRegistro(ficheroLecturas_, TIPO_FICHERO_LECTURAS, &enFichero, l->numeroRegistro) ||
      enFichero.tipo != l->tipo || strcasecmp(enFichero.nombre, l->nombre) != 0 ||
      std::fabs(enFichero.hz - l->hz) > 0.00005 || std::fabs(enFichero.v - l->v) > 0.00005) {
    return 0;
  }
  if (!BorrarRegistro(ficheroLecturas_, l->numeroRegistro, TIPO_FICHERO_LECTURAS)) return 0;
  // Copied first, because l points into the list and is no longer valid once the element is
  // removed.
  const int quitado = l->numeroRegistro;
  lecturas_.EliminarElementos(indice, 1);
  // Records behind the deleted one move up by one in the file. After record 3 is dropped, 4 and 5
  // become 3 and 4; without this the next removal would look at the wrong record.
  for (int i = 0; i < lecturas_.ObtenerNumElementos(); ++i) {
    RegLectura* r = lecturas_.ObtenerElementoExistente(i);
    if (r->numeroRegistro > quitado) --r->numeroRegistro;
  }
  return 1;
}
