#include "plugins/common/EscritoresImportacion.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/base/files.h"
#include "plugins/common/CamposImportacion.h"

namespace plugins {
namespace {

// The program's readers take a record line 255 characters at a time: a longer line
// would read as several records, none of them the one written.
constexpr size_t kMaxCaracteresLinea = 255;
// The widths of the two cross-falls in the program's superelevation record.
constexpr int kAnchoPeralteIzquierdo = 10;
constexpr int kAnchoPeralteDerecho = 12;

bool Finitos(std::initializer_list<double> valores) {
  for (double v : valores)
    if (!std::isfinite(v)) return false;
  return true;
}

// Finite and within ±kMaxValorImportado.
bool Acotados(std::initializer_list<double> valores) {
  for (double v : valores)
    if (!std::isfinite(v) || !(std::fabs(v) < kMaxValorImportado)) return false;
  return true;
}

// True when the value written with three decimals fills at most `ancho` characters.
bool CabeEnAncho(double valor, int ancho) {
  char texto[64];
  const int largo = std::snprintf(texto, sizeof texto, "%.3f", valor);
  return largo > 0 && largo <= ancho;
}

// Formats every record of the list with `linea` (false: a value the program's readers
// cannot take) and replaces the target with the result. A line longer than the readers
// take refuses the list too.
template <typename T, typename Formatear>
int EscribirLista(const char* destino, CVectorBloquesSilencioso<T>& lista, Formatear linea) {
  if (!destino || !*destino) return 0;
  std::string texto;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const size_t inicio = texto.size();
    if (!linea(*lista.ObtenerElemento(i), &texto)) return 0;
    // Without its "\n".
    if (texto.size() - inicio > kMaxCaracteresLinea + 1) return 0;
  }
  return platform::ReplaceFileContents(destino, texto);
}

}  // namespace

void AnadirFormato(std::string* texto, const char* formato, ...) {
  char corto[256];
  va_list argumentos;
  va_start(argumentos, formato);
  va_list copia;
  va_copy(copia, argumentos);
  const int largo = std::vsnprintf(corto, sizeof corto, formato, argumentos);
  va_end(argumentos);
  if (largo >= 0 && static_cast<size_t>(largo) < sizeof corto) {
    texto->append(corto, static_cast<size_t>(largo));
  } else if (largo >= 0) {
    const size_t antes = texto->size();
    texto->resize(antes + static_cast<size_t>(largo) + 1);
    std::vsnprintf(texto->data() + antes, static_cast<size_t>(largo) + 1, formato, copia);
    texto->resize(antes + static_cast<size_t>(largo));
  }
  va_end(copia);
}

int EscribirEjeImportado(const char* destino,
                         CVectorBloquesSilencioso<RegElementoImportado>& lista) {
  double pkAnterior = -kMaxValorImportado;
  return EscribirLista(destino, lista,
                       [&pkAnterior](const RegElementoImportado& e, std::string* texto) {
                         if (!Acotados({e.pk, e.X, e.Y, e.azimut, e.parametro, e.radio}))
                           return false;
                         // The axis runs in ascending chainage: an element of negative length would
                         // run it backwards.
                         if (e.pk < pkAnterior) return false;
                         pkAnterior = e.pk;
                         AnadirFormato(texto, "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", e.pk,
                                       e.X, e.Y, e.azimut, e.parametro, e.radio);
                         return true;
                       });
}

int EscribirRasanteImportada(const char* destino,
                             CVectorBloquesSilencioso<RegVerticeImportado>& lista) {
  return EscribirLista(destino, lista, [](const RegVerticeImportado& v, std::string* texto) {
    if (!Acotados({v.pk, v.cota, v.parametro, v.tangente, v.quinto})) return false;
    AnadirFormato(texto, "%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\n", v.pk, v.cota, v.parametro,
                  v.tangente, v.quinto);
    return true;
  });
}

int EscribirPeraltesImportados(const char* destino,
                               CVectorBloquesSilencioso<RegPeralteImportado>& lista) {
  return EscribirLista(destino, lista, [](const RegPeralteImportado& p, std::string* texto) {
    if (!Acotados({p.pk, p.izquierdo, p.derecho})) return false;
    // The program keeps each cross-fall as the text read, in a field of its width.
    if (!CabeEnAncho(p.izquierdo, kAnchoPeralteIzquierdo) ||
        !CabeEnAncho(p.derecho, kAnchoPeralteDerecho))
      return false;
    AnadirFormato(texto, "%8.3lf %6.3lf %6.3lf\n", p.pk, p.izquierdo, p.derecho);
    return true;
  });
}

int EscribirSeccionesImportadas(const char* destino,
                                CVectorBloquesSilencioso<RegPuntoSeccionImportado>& lista,
                                FormatoSeccion formato) {
  return EscribirLista(destino, lista,
                       [formato](const RegPuntoSeccionImportado& p, std::string* texto) {
                         if (!Acotados({p.pk, p.desplazamiento, p.cota})) return false;
                         switch (formato) {
                           case FormatoSeccion::kInroads: {
                             const std::string codigo(RecortarBlancos(p.codigo));
                             AnadirFormato(texto, "%9.3lf %8.3lf %8.3lf %s\n", p.pk,
                                           p.desplazamiento, p.cota, codigo.c_str());
                             break;
                           }
                           case FormatoSeccion::kClipTrv:
                             AnadirFormato(texto, "%0.3f %0.3f %0.3f %s\n", p.pk, p.desplazamiento,
                                           p.cota, p.codigo);
                             break;
                           case FormatoSeccion::kClipPrn:
                             AnadirFormato(texto, "%9.3lf %8.3lf %8.3lf %s\n", p.pk,
                                           p.desplazamiento, p.cota, p.codigo);
                             break;
                         }
                         return true;
                       });
}

int EscribirPuntosImportados(const char* destino,
                             CVectorBloquesSilencioso<RegPuntoImportado>& lista) {
  return EscribirLista(destino, lista, [](const RegPuntoImportado& p, std::string* texto) {
    if (!Finitos({p.X, p.Y, p.Z})) return false;
    AnadirFormato(texto, "%5d %11.3lf %11.3lf %8.3lf %s\n", p.numero, p.X, p.Y, p.Z, p.codigo);
    return true;
  });
}

}  // namespace plugins
