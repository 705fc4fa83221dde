// The road model's points, its file, its lookups and the previous and next chainage.
#include "roadmodel/SeccionesCarretera.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/AccesoFicheros.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "roadmodel/TextosCarretera.h"

namespace {

constexpr char kSeparadoresLinea[] = " \t\r\n";
// The file reader also splits at commas.
constexpr char kSeparadoresFichero[] = " \t,\r\n";

bool Coinciden(double a, double b) {
  return std::fabs(a - b) < TOLERANCIA_PK_CARRETERA;
}

// The next field of the text from *posicion on (runs of separators skipped); empty at
// the end of the text.
std::string_view SiguienteCampo(std::string_view texto, size_t* posicion, const char* separadores) {
  const size_t inicio = texto.find_first_not_of(separadores, *posicion);
  if (inicio == std::string_view::npos) {
    *posicion = texto.size();
    return {};
  }
  size_t fin = texto.find_first_of(separadores, inicio);
  if (fin == std::string_view::npos) fin = texto.size();
  *posicion = fin;
  return texto.substr(inicio, fin - inicio);
}

// 1 and the value when the whole field is one finite decimal number.
bool CampoNumerico(std::string_view campo, double* valor) {
  if (campo.empty()) return false;
  const std::string texto(campo);
  char* fin = nullptr;
  const double v = std::strtod(texto.c_str(), &fin);
  if (fin != texto.c_str() + texto.size() || !std::isfinite(v)) return false;
  *valor = v;
  return true;
}

// The five numbers and the code of a line. A missing code is an empty code unless
// codigoObligatorio, when it makes the line no point.
bool LeerCamposPunto(RegPuntoSeccion* p, std::string_view linea, const char* separadores,
                     bool codigoObligatorio) {
  double valores[5];
  size_t posicion = 0;
  for (double& valor : valores) {
    if (!CampoNumerico(SiguienteCampo(linea, &posicion, separadores), &valor)) return false;
  }
  const std::string codigo(SiguienteCampo(linea, &posicion, separadores));
  if (codigo.empty() && codigoObligatorio) return false;
  p->pk = valores[0];
  p->desplazamiento = valores[1];
  p->X = valores[2];
  p->Y = valores[3];
  p->cota = valores[4];
  CopiarTextoCarretera(p->codigo, sizeof p->codigo, codigo.c_str());
  return true;
}

// Reads every point of the file into destino, which it empties first. 1 read; 0 the
// file cannot be opened, its reading failed part-way or a point could not be stored.
int LeerFicheroCarretera(const char* ruta, CVectorBloques<RegPuntoSeccion>* destino) {
  destino->Vaciar();
  FILE* f = ruta ? platform::OpenFile(ruta, "r") : nullptr;
  if (!f) return 0;
  // Each physical line whole: a point written with a long code takes more than the
  // 255 characters of a record line and must still read back as one point.
  platform::LineReader lector(f);
  std::string linea;
  int resultado = 1;
  while (lector.ReadLine(&linea)) {
    RegPuntoSeccion punto{};
    if (!LeerCamposPunto(&punto, linea, kSeparadoresFichero, true)) continue;
    if (destino->Anadir(punto) < 0) {
      resultado = 0;
      break;
    }
  }
  if (std::ferror(f)) resultado = 0;
  std::fclose(f);
  return resultado;
}

// -1, 0 or 1, exact; a NaN sorts after every number and equal to another NaN, so that
// the sort always sees a consistent order.
int CompararValores(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void CopiarTextoCarretera(char* destino, std::size_t tamano, const char* texto) {
  if (!destino || tamano == 0) return;
  if (!texto) texto = "";
  std::size_t largo = std::strlen(texto);
  if (largo >= tamano) {
    largo = tamano - 1;
    // Back off the continuation bytes (10xxxxxx) of a character cut in two, and the
    // byte that starts it.
    std::size_t inicio = largo;
    while (inicio > 0 && (static_cast<unsigned char>(texto[inicio]) & 0xC0) == 0x80) --inicio;
    largo = inicio;
  }
  std::memmove(destino, texto, largo);
  destino[largo] = '\0';
}

int LeerLineaPuntoSeccion(RegPuntoSeccion* p, char* linea) {
  if (!p || !linea) return 0;
  return LeerCamposPunto(p, linea, kSeparadoresLinea, false) ? 1 : 0;
}

int FormatearPuntoSeccion(char* linea, const RegPuntoSeccion* p) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%8.3lf %8.3lf %8.3lf %8.3lf %8.3lf %s\n", p->pk,
                p->desplazamiento, p->X, p->Y, p->cota, p->codigo);
  return 1;
}

int CompararPuntosSeccion(const void* a, const void* b) {
  const auto* x = static_cast<const RegPuntoSeccion*>(a);
  const auto* y = static_cast<const RegPuntoSeccion*>(b);
  const int porPk = CompararValores(x->pk, y->pk);
  return porPk != 0 ? porPk : CompararValores(x->desplazamiento, y->desplazamiento);
}

int LeerLimitesPkCarretera(const char* ruta, double* pkInicial, double* pkFinal) {
  CVectorBloques<RegPuntoSeccion> puntos(128);
  if (!LeerFicheroCarretera(ruta, &puntos) || puntos.ObtenerNumElementos() == 0) return 0;
  *pkInicial = puntos.ObtenerElemento(0)->pk;
  *pkFinal = puntos.ObtenerUltimoElemento()->pk;
  return 1;
}

int BuscarCodigoEnLado(int* indice, const CVectorBloques<RegPuntoLadoSeccion>* lista,
                       const char* codigo) {
  *indice = 0;
  if (!lista || !codigo) return 0;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    if (TextosIguales(lista->ConsultarElementoExistente(i)->codigo, codigo)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The file

int CSeccionesCarretera::Leer(const char* ruta) {
  CVectorBloques<RegPuntoSeccion> leidos(128);
  if (!LeerFicheroCarretera(ruta, &leidos)) return 0;
  const int antes = NumPuntos();
  for (int i = 0; i < leidos.ObtenerNumElementos(); ++i) {
    if (puntos.Anadir(*leidos.ObtenerElemento(i)) < 0) {
      puntos.FijarNumElementos(antes);
      return 0;
    }
  }
  return 1;
}

int CSeccionesCarretera::Grabar(const char* ruta) {
  if (!ruta) return 0;
  platform::AtomicFile destino;
  FILE* f = destino.Open(ruta, "w");
  if (!f) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < NumPuntos(); ++i) {
    FormatearPuntoSeccion(linea, &Punto(i));
    if (std::fputs(linea, f) < 0) return 0;  // the destructor drops the temporary file
  }
  return destino.Commit();
}

void CSeccionesCarretera::Ordenar() {
  RegPuntoSeccion* datos = puntos.ObtenerDatosContiguos();
  if (!datos) return;
  std::qsort(datos, NumPuntos(), sizeof(RegPuntoSeccion), CompararPuntosSeccion);
}

int CSeccionesCarretera::TextoPunto(char (*textos)[TAM_CODIGO_SECCION], int i) const {
  if (!textos || i < 0 || i >= NumPuntos()) return 0;
  const RegPuntoSeccion& p = Punto(i);
  const double valores[5] = {p.pk, p.desplazamiento, p.X, p.Y, p.cota};
  for (int k = 0; k < 5; ++k) std::snprintf(textos[k], TAM_CODIGO_SECCION, "%0.3lf", valores[k]);
  CopiarTextoCarretera(textos[5], TAM_CODIGO_SECCION, p.codigo);
  return 1;
}

// ---------------------------------------------------------------------------
// Lookups

bool CSeccionesCarretera::EnPk(int i, double pk) const {
  return i >= 0 && i < NumPuntos() && Coinciden(Valores(i).pk, pk);
}

// The points sorted by chainage: the run of the section at pk, [*primero, *fin), found by
// binary search; every point outside it lies at another chainage.
void CSeccionesCarretera::RangoEnPk(double pk, int* primero, int* fin) const {
  RangoPkOrdenado(orden_.Tabla(puntos), NumPuntos(), pk, TOLERANCIA_PK_CARRETERA, primero, fin);
}

int CSeccionesCarretera::BuscarPk(int* indice, double pk) const {
  *indice = -1;
  int primero, fin;
  RangoEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (EnPk(i, pk)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int CSeccionesCarretera::BuscarPkDesplazamiento(int* indice, double pk,
                                                double desplazamiento) const {
  *indice = -1;
  int primero, fin;
  RangoEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (EnPk(i, pk) && Coinciden(Punto(i).desplazamiento, desplazamiento)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int CSeccionesCarretera::BuscarCodigo(int* indice, double pk, const char* codigo, int lado) const {
  *indice = -1;
  if (!codigo) return 0;
  int primero, fin;
  RangoEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (!EnPk(i, pk)) continue;
    const RegPuntoSeccion& p = Punto(i);
    const bool enLado = lado == 0 ? p.desplazamiento < 0 : lado == 1 ? p.desplazamiento > 0 : true;
    if (enLado && TextosIguales(p.codigo, codigo)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int CSeccionesCarretera::BuscarPuntoExtremo(int* indice, double pk, int lado) const {
  *indice = -1;
  int primero, fin;
  RangoEnPk(pk, &primero, &fin);
  if (lado == 0) {
    for (int i = primero; i < fin; ++i) {
      if (EnPk(i, pk) && Valores(i).desplazamiento < 0) {
        *indice = i;
        return 1;
      }
    }
    return 0;
  }
  // The last one in list order: the first met walking back from the end.
  for (int i = fin - 1; i >= primero; --i) {
    if (EnPk(i, pk) && Valores(i).desplazamiento > 0) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int CSeccionesCarretera::LimitesSeccion(double* izquierdo, double* derecho, double pk) const {
  int primero, fin;
  RangoEnPk(pk, &primero, &fin);
  int ultimo = fin - 1;
  while (ultimo >= primero && !EnPk(ultimo, pk)) --ultimo;
  while (primero <= ultimo && !EnPk(primero, pk)) ++primero;
  if (primero > ultimo) return 0;
  *izquierdo = Punto(primero).desplazamiento;
  *derecho = Punto(ultimo).desplazamiento;
  return 1;
}

// ---------------------------------------------------------------------------
// Previous and next chainage

int CSeccionesCarretera::BuscarPkAnterior(double pk, double* anterior) const {
  if (NumPuntos() == 0 || pk < Punto(0).pk) return 0;
  if (Coinciden(pk, Punto(0).pk)) {
    *anterior = Punto(0).pk;
    return 1;
  }
  // The first point from the second on at or past pk; the point before it.
  const int i = PrimeroPkMayorIgual(orden_.Tabla(puntos), 1, NumPuntos(), pk,
                                    [&](int k) { return Punto(k).pk; });
  if (i >= NumPuntos()) return 0;
  *anterior = Valores(i - 1).pk;
  return 1;
}

int CSeccionesCarretera::BuscarPkSiguiente(double pk, double* siguiente) const {
  const int n = NumPuntos();
  if (n == 0 || pk > Punto(n - 1).pk) return 0;
  if (Coinciden(pk, Punto(n - 1).pk)) {
    *siguiente = Punto(n - 1).pk;
    return 1;
  }
  // The last point up to the last but one at or before pk; the point after it.
  const int i =
      UltimoPkMenorIgual(orden_.Tabla(puntos), n - 2, pk, [&](int k) { return Punto(k).pk; });
  if (i < 0) return 0;
  *siguiente = Valores(i + 1).pk;
  return 1;
}

int CSeccionesCarretera::PkAnterior(double pk, double* anterior, char* corto, char* largo) const {
  if (BuscarPkAnterior(pk, anterior)) return 1;
  CopiarTextosCarretera(corto, largo, kSinPkAnterior);
  return 0;
}

int CSeccionesCarretera::PkSiguiente(double pk, double* siguiente, char* corto, char* largo) const {
  if (BuscarPkSiguiente(pk, siguiente)) return 1;
  CopiarTextosCarretera(corto, largo, kSinPkSiguiente);
  return 0;
}
