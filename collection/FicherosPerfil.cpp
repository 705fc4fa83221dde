/*
 * Turns the points of a surveyed line into the texts of an alignment, its vertical alignment and
 * its longitudinal profile, and writes them to disk. ConstruirFicherosPerfil walks the line once,
 * adding up plan lengths as chainage and giving each kept point one record in every text. The
 * caller must check its result before passing the texts to GrabarFicherosPerfil, because a failed
 * build leaves them partly filled. RutasDerivadasPerfil supplies the two paths that depend on the
 * alignment's.
 */
#include "collection/FicherosPerfil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/CodigosPunto.h"
#include "project/NombresPerfil.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"

namespace {

RegPunto3D Posicion(const RegPunto& p) {
  return RegPunto3D{p.x, p.y, p.z};
}

// The profile record of a point: its chainage, height and user code; false when the user
// code cannot be told (the configuration unreadable, already reported).
bool ValorPerfil(RegPkValor* valor, double pk, const RegPunto& punto) {
  *valor = RegPkValor{};
  valor->pk = pk;
  valor->valor = punto.z;
  // A code of one part carries no user code: the configuration need not be read for it.
  if (!std::strchr(punto.codigo, ',')) return true;
  // The name lookup works on this copy and leaves its answer in it, so the point's own code stays
  // as it was.
  char codigo[TAM_CODIGO_PUNTO];
  CopiarTextoAcotado(codigo, sizeof codigo, punto.codigo);
  if (!ObtenerNombrePerfilDeCodigo(codigo)) return false;
  CopiarTextoAcotado(valor->texto, sizeof valor->texto, codigo);
  return true;
}

// One alignment record (a straight) at chainage pk through the point.
bool AnadirRegistro(std::string* eje, double pk, const RegPunto& punto, double azimut) {
  const RegElementoEje registro{
      TIPO_REGISTRO_RECTA, pk, punto.x, punto.y, punto.z, azimut, 0, 0, 0};
  char linea[TAM_LINEA_FORMATEADA];
  FormatearLineaElementoEje(linea, &registro);
  // The length is checked before the line is appended, so an oversized record never enters the
  // text.
  if (!ComprobarLargoRegistro(linea)) return false;
  *eje += linea;
  return true;
}

void AnadirVertice(std::string* rasante, double pk, double cota) {
  char linea[TAM_LINEA_FORMATEADA];
  std::snprintf(linea, sizeof linea, "%0.3lf %0.3lf 0.000 0.000 0.000\n", pk, cota);
  *rasante += linea;
}

}  // namespace

// Follows the qsort contract of a negative, zero or positive result. Height decides only between
// equal chainages: 5.0 with 101.2 goes before 5.0 with 103.0.
int CompararPkYValor(const void* a, const void* b) {
  const auto* x = static_cast<const RegPkValor*>(a);
  const auto* y = static_cast<const RegPkValor*>(b);
  if (x->pk != y->pk) return x->pk < y->pk ? -1 : 1;
  if (x->valor != y->valor) return x->valor < y->valor ? -1 : 1;
  return 0;
}

int ConstruirFicherosPerfil(const CVectorBloques<RegPunto>& linea, RegFicherosPerfil* ficheros) {
  *ficheros = RegFicherosPerfil{};
  const int n = linea.ObtenerNumElementos();
  // An empty line is a success with three empty texts, not an error.
  if (n == 0) return 1;
  std::vector<RegPkValor> valores;
  const RegPunto* anterior = linea.ConsultarElementoExistente(0);
  double pk = 0.0;
  for (int i = 1; i < n; ++i) {
    const RegPunto* punto = linea.ConsultarElementoExistente(i);
    const double longitud = std::hypot(punto->x - anterior->x, punto->y - anterior->y);
    // The distance is taken from the last kept point, not from the one just skipped. With points
    // at 0, 0.0006 and 0.0012 m, the second is dropped and the third is kept, so small steps
    // cannot add up unnoticed.
    if (longitud < DISTANCIA_MINIMA_PERFIL) continue;
    const double azimut = CalcularAzimut(Posicion(*anterior), Posicion(*punto));
    // The first record carries the first straight's azimuth; every later one the azimuth
    // of the straight that ends at its point.
    if (ficheros->registros == 0) {
      // The first point waits until a usable straight is found, because its record needs that
      // azimuth. A single point, or points all at one position, therefore gives no records and a
      // final chainage of 0.
      if (!AnadirRegistro(&ficheros->eje, pk, *anterior, azimut)) return 0;
      AnadirVertice(&ficheros->rasante, pk, anterior->z);
      if (!ValorPerfil(&valores.emplace_back(), pk, *anterior)) return 0;
      ficheros->registros = 1;
    }
    // Points (0,0), (3,4) and (3,10) have lengths 5 and 6, so their chainages are 0, 5 and 11.
    pk += longitud;
    if (!AnadirRegistro(&ficheros->eje, pk, *punto, azimut)) return 0;
    AnadirVertice(&ficheros->rasante, pk, punto->z);
    if (!ValorPerfil(&valores.emplace_back(), pk, *punto)) return 0;
    ++ficheros->registros;
    anterior = punto;
  }
  ficheros->pkFinal = pk;
  if (!valores.empty())
    std::qsort(valores.data(), valores.size(), sizeof(RegPkValor), &CompararPkYValor);
  for (const RegPkValor& valor : valores) {
    char texto[TAM_LINEA_FORMATEADA];
    FormatearPkValor(texto, &valor);
    if (!ComprobarLargoRegistro(texto)) return 0;
    ficheros->longitudinal += texto;
  }
  return 1;
}

int RutasDerivadasPerfil(const char* rutaEje, char* rutaRasante, char* rutaLongitudinal,
                         std::size_t tamano) {
  rutaRasante[0] = rutaLongitudinal[0] = '\0';
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, rutaEje);
  QuitarExtension(nombre);
  if (!nombre[0]) return 0;
  char sinExtension[TAM_RUTA * 2];
  CopiarTextoAcotado(sinExtension, sizeof sinExtension, rutaEje);
  QuitarExtension(sinExtension);
  const std::string ras = std::string(sinExtension) + ".ras";
  const std::string lon = std::string(sinExtension) + ".lon";
  // Equality is refused too, since the terminator needs one more byte. Both lengths are checked
  // before either path is copied, so the caller gets both or neither.
  if (ras.size() >= tamano || lon.size() >= tamano) return 0;
  if (TextosIguales(ras.c_str(), rutaEje) || TextosIguales(lon.c_str(), rutaEje)) return 0;
  std::memcpy(rutaRasante, ras.c_str(), ras.size() + 1);
  std::memcpy(rutaLongitudinal, lon.c_str(), lon.size() + 1);
  return 1;
}

int GrabarFicherosPerfil(const RegFicherosPerfil& ficheros, const char* rutaEje,
                         const char* rutaRasante, const char* rutaLongitudinal) {
  // The alignment goes first, so a failure in a later file is reported with the new alignment
  // already in place. A null or empty path skips its file without counting as an error.
  if (!platform::ReplaceFileContents(rutaEje, ficheros.eje)) return FICHEROS_PERFIL_ERROR_EJE;
  if (rutaRasante && rutaRasante[0] &&
      !platform::ReplaceFileContents(rutaRasante, ficheros.rasante))
    return FICHEROS_PERFIL_ERROR_RASANTE;
  if (rutaLongitudinal && rutaLongitudinal[0] &&
      !platform::ReplaceFileContents(rutaLongitudinal, ficheros.longitudinal))
    return FICHEROS_PERFIL_ERROR_LONGITUDINAL;
  return FICHEROS_PERFIL_GRABADOS;
}
