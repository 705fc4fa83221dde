// The InRoads horizontal alignment report, one element a line, fields separated by blanks
// or tabs: 1 element word (LIN straight, CIR arc, SPI spiral, any case; another word
// repeats the type of the element before), 2 station (k+m), 3 radius (signed), 4 X
// (east), 5 Y (north), 6 azimuth at the start (radians or gons, decided for the whole
// report), 7 spiral length. Further fields are not used. Passed over: empty lines, lines
// beginning with '*' or '{', lines shorter than 20 characters with their line end,
// lines of fewer than seven fields, lines whose station begins with 'P', 'p' or 'T', and
// lines whose station, X, Y or azimuth is no number (a title, or another format). A line
// where one of the six fields used is written as a number with no finite value ("nan",
// "inf", "1e999") refuses the whole report: it is an element that cannot be taken.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "plugins/Inroads/LectoresInroads.h"
#include "plugins/common/CamposImportacion.h"
#include "plugins/common/GeometriaImportacion.h"
#include "plugins/common/LectorLineas.h"
#include "plugins/common/Tokenizador.h"

namespace plugins {
namespace {

using ListaElementos = CVectorBloquesSilencioso<RegElementoImportado>;

constexpr char kSeparadores[] = " \t";
constexpr int kCamposElemento = 7;
// The shortest element line, its line end counted.
constexpr size_t kLargoMinimo = 20;
constexpr int kTipoHeredado = -1;

// The element type that the word names, kTipoHeredado for any other word.
int TipoDePalabra(std::string_view palabra) {
  if (IgualSinCaso(palabra, "LIN")) return kTipoRecta;
  if (IgualSinCaso(palabra, "CIR")) return kTipoArco;
  if (IgualSinCaso(palabra, "SPI")) return kTipoClotoide;
  return kTipoHeredado;
}

// What a line is.
enum class Linea { kNoElemento, kElemento, kIlegible };

// The element of a line, its type possibly kTipoHeredado and its length the seventh
// field; kIlegible when a field it uses is written as a number that is not finite.
Linea LeerElemento(std::string_view linea, RegElementoImportado* e) {
  if (linea.empty() || linea[0] == '*' || linea[0] == '{') return Linea::kNoElemento;
  if (linea.size() + 1 < kLargoMinimo) return Linea::kNoElemento;
  CTokenizador campos(linea);
  std::string_view valor[kCamposElemento];
  for (std::string_view& campo : valor)
    if (!campos.Siguiente(kSeparadores, &campo)) return Linea::kNoElemento;
  const char inicio = valor[1][0];
  if (inicio == 'P' || inicio == 'p' || inicio == 'T') return Linea::kNoElemento;
  for (int i = 1; i < kCamposElemento; ++i)
    if (EsNumeroNoFinito(valor[i])) return Linea::kIlegible;
  *e = RegElementoImportado{};
  if (!LeerEstacion(valor[1], &e->pk) || !LeerNumeroConComa(valor[3], &e->X) ||
      !LeerNumeroConComa(valor[4], &e->Y) || !LeerNumeroConComa(valor[5], &e->azimut))
    return Linea::kNoElemento;
  e->tipo = TipoDePalabra(valor[0]);
  e->radio = LeerNumeroConComa(valor[2]);
  // The spiral length takes a decimal comma as every other number of the report does.
  e->longitud = LeerNumeroConComa(valor[6]);
  return Linea::kElemento;
}

// Reads the elements in file order. 0 when the file cannot be read whole, when a line is
// an element that cannot be taken, or when the first element's word names no type (there
// is none before it to repeat).
int LeerElementos(const char* origen, ListaElementos* lista) {
  CLectorLineas lector(origen);
  if (!lector.Abierto()) return 0;
  std::string linea;
  while (lector.Siguiente(&linea)) {
    RegElementoImportado e;
    const Linea leida = LeerElemento(linea, &e);
    if (leida == Linea::kIlegible) return 0;
    if (leida == Linea::kNoElemento) continue;
    if (e.tipo == kTipoHeredado) {
      if (lista->ObtenerNumElementos() == 0) return 0;
      e.tipo = lista->ObtenerUltimoElemento()->tipo;
    }
    if (lista->Anadir(e) < 0) return 0;
  }
  return lector.Error() ? 0 : 1;
}

// Every spiral ends in the radius of the element after it (0 after the last element).
void RadiosDeEspirales(ListaElementos* lista) {
  const int n = lista->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegElementoImportado* e = lista->ObtenerElemento(i);
    if (e->tipo == kTipoClotoide) e->radio = lista->ObtenerElemento(i + 1)->radio;
  }
}

// The smaller turn between two directions, in a unit of `vuelta` to the whole turn: an
// azimuth just past north and one just short of it lie close together.
double GiroEntre(double a, double b, double vuelta) {
  const double d = std::fmod(std::fabs(a - b), vuelta);
  return std::min(d, vuelta - d);
}

// True when the report's azimuths are radians: none is past a whole turn of radians, and
// after every arc the next element's azimuth lies no farther from the arc's own azimuth
// turned by length / radius read as radians than from the same turn read as gons (a tie
// counts for radians). An arc of no radius says nothing.
bool AzimutesEnRadianes(ListaElementos& lista) {
  const int n = lista.ObtenerNumElementos();
  for (int i = 0; i < n; ++i)
    if (lista.ObtenerElemento(i)->azimut > kDosPi) return false;
  for (int i = 0; i + 1 < n; ++i) {
    const RegElementoImportado& arco = *lista.ObtenerElemento(i);
    if (arco.tipo != kTipoArco || SignoTolerancia(arco.radio) == 0) continue;
    const RegElementoImportado& siguiente = *lista.ObtenerElemento(i + 1);
    const double giro = (siguiente.pk - arco.pk) / arco.radio;
    const double enRadianes = GiroEntre(siguiente.azimut, arco.azimut + giro, kDosPi);
    const double enGon = GiroEntre(siguiente.azimut, arco.azimut + giro * kGonPorRadian, 400.0);
    if (enRadianes > enGon) return false;
  }
  return true;
}

// The parameter of a spiral between two arcs (radii r1 before and r2 after, length l).
// Of a reverse curve, the spiral is the half that its azimuth change fits better: out of
// the first arc into a straight (radius 0) or out of a straight into the second arc. Of
// arcs of one sense, the spiral joins the two curvatures. false when they are one
// curvature: such a spiral has no finite parameter.
bool EspiralEntreArcos(RegElementoImportado* e, const RegElementoImportado& siguiente, double r1,
                       double r2) {
  const double l = siguiente.pk - e->pk;
  if (r1 * r2 < 0.0) {
    const double giro = GiroEntre(siguiente.azimut, e->azimut, 400.0);
    const double tau1 = std::fabs(l / (2.0 * r1) * kGonPorRadian);
    const double tau2 = std::fabs(l / (2.0 * r2) * kGonPorRadian);
    if (std::fabs(giro - tau1) < std::fabs(giro - tau2)) {
      e->radio = 0.0;
      e->parametro = std::sqrt(std::fabs(l * r1));
    } else {
      e->radio = r2;
      e->parametro = std::sqrt(std::fabs(l * r2));
    }
    return true;
  }
  if (std::fabs(r1) > kToleranciaImportacion && std::fabs(r2) > kToleranciaImportacion) {
    if (SignoTolerancia(r1 - r2) == 0) return false;
    e->parametro = std::sqrt(std::fabs(l * r1 * r2 / (r1 - r2)));
  } else if (std::fabs(r1) < kToleranciaImportacion) {
    e->parametro = std::sqrt(std::fabs(l * r2));
  } else if (std::fabs(r2) < kToleranciaImportacion) {
    e->parametro = std::sqrt(std::fabs(l * r1));
  } else {
    e->parametro = 0.0;
  }
  return true;
}

// The clothoid parameters, element by element from the first. A spiral between two arcs
// is worked out from both; every other element from its seventh field and its radius
// (the radius before it for a spiral out of an arc into a straight). A straight or arc
// line that carries a length there gets a parameter too: the report says it is one.
bool CalcularParametros(ListaElementos* lista) {
  const int n = lista->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegElementoImportado* e = lista->ObtenerElemento(i);
    const RegElementoImportado& anterior = *lista->ObtenerElemento(i - 1);
    const RegElementoImportado& siguiente = *lista->ObtenerElemento(i + 1);
    if (e->tipo == kTipoClotoide && i > 0 && i < n - 1 && anterior.tipo == kTipoArco &&
        siguiente.tipo == kTipoArco) {
      if (!EspiralEntreArcos(e, siguiente, anterior.radio, siguiente.radio)) return false;
      continue;
    }
    e->parametro = std::sqrt(std::fabs(e->longitud * e->radio));
    if (e->parametro == 0.0 && e->tipo == kTipoClotoide && i > 0)
      e->parametro = std::sqrt(std::fabs(e->longitud * anterior.radio));
  }
  return true;
}

}  // namespace

int LeerEjeInroads(const char* origen, ListaElementos* lista) {
  if (!LeerElementos(origen, lista)) return 0;
  RadiosDeEspirales(lista);
  if (AzimutesEnRadianes(*lista)) {
    for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
      RegElementoImportado* e = lista->ObtenerElemento(i);
      e->azimut = NormalizarAngulo(e->azimut * kGonPorRadian);
    }
  }
  return CalcularParametros(lista) ? 1 : 0;
}

}  // namespace plugins
