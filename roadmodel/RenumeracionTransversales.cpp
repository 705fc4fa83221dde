#include "roadmodel/RenumeracionTransversales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"

namespace {

constexpr int TAM_LINEA = MAX_CARACTERES_LINEA_REGISTRO + 1;

// The next physical line cut to its first 255 characters; false at the end.
bool LeerLinea(platform::LineReader& lector, char* linea) {
  std::string texto;
  if (!lector.ReadLine(&texto)) return false;
  const size_t largo = std::min(texto.size(), static_cast<size_t>(TAM_LINEA - 1));
  std::memcpy(linea, texto.data(), largo);
  linea[largo] = '\0';
  return true;
}

// 1 when a point has no code or two points share one (without regard to case).
int CodigosIncompletos(CVectorBloques<RegPuntoTransversal>& lado) {
  const int n = lado.ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    const char* codigo = lado.ObtenerElemento(i)->codigo;
    if (codigo[0] == '\0') return 1;
    for (int j = i + 1; j < n; ++j) {
      if (TextosIguales(codigo, lado.ObtenerElemento(j)->codigo)) return 1;
    }
  }
  return 0;
}

// The file's path with its extension (after the last "." of the name) replaced.
std::string CambiarExtension(const char* fichero, const char* extension) {
  std::string ruta(fichero);
  const size_t separador = ruta.find_last_of("\\/");
  const size_t punto = ruta.rfind('.');
  if (punto != std::string::npos && (separador == std::string::npos || punto > separador)) {
    ruta.resize(punto);
  }
  return ruta + extension;
}

// A strict order on doubles that puts every NaN (a field such as "nan") last, all
// equivalent, so that sorting and grouping never lose a point.
bool Menor(double a, double b) {
  return !std::isnan(a) && (std::isnan(b) || a < b);
}

// Appends the section's points to the result with their new codes. The section is put in
// ascending offset first (file order kept among equal offsets), so that "outward" is
// list order on the right and reverse list order on the left.
int NumerarSeccion(CConjuntoTransversales& seccion, CConjuntoTransversales* resultado) {
  const int n = seccion.vertices.ObtenerNumElementos();
  RegPuntoTransversal* puntos = seccion.vertices.ObtenerDatosContiguos();
  if (!puntos) return n == 0 ? 1 : 0;
  std::stable_sort(puntos, puntos + n,
                   [](const RegPuntoTransversal& a, const RegPuntoTransversal& b) {
                     return Menor(a.desplazamiento, b.desplazamiento);
                   });
  // In ascending order the axis point, when there is one, is the first point at or right
  // of the axis; the points before it are all left of the axis.
  const int eje = IndiceEjeSeccion(seccion);
  int primeroDerecha = 0;
  while (primeroDerecha < n && puntos[primeroDerecha].desplazamiento < 0) ++primeroDerecha;
  int numero = 0;
  for (int i = primeroDerecha - 1; i >= 0; --i) {
    std::snprintf(puntos[i].codigo, sizeof puntos[i].codigo, "%d", ++numero);
  }
  numero = 0;
  for (int i = primeroDerecha; i < n; ++i) {
    if (i == eje) {
      std::snprintf(puntos[i].codigo, sizeof puntos[i].codigo, "0");
    } else {
      std::snprintf(puntos[i].codigo, sizeof puntos[i].codigo, "%d", ++numero);
    }
  }
  for (int i = 0; i < n; ++i) {
    if (resultado->vertices.Anadir(puntos[i]) < 0) return 0;
  }
  return 1;
}

}  // namespace

int IndiceEjeSeccion(const CConjuntoTransversales& conjunto) {
  const int n = conjunto.vertices.ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    const double d = conjunto.vertices.ConsultarElementoExistente(i)->desplazamiento;
    if (d >= 0 && d < DESPLAZAMIENTO_MAXIMO_EJE) return i;
  }
  return n;
}

int ContarPuntosDerecha(const CConjuntoTransversales& conjunto) {
  int cuenta = 0;
  for (int i = 0; i < conjunto.vertices.ObtenerNumElementos(); ++i) {
    if (conjunto.vertices.ConsultarElementoExistente(i)->desplazamiento > 0) ++cuenta;
  }
  return cuenta;
}

int SeccionesSinNumerar(const char* fichero) {
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 0;
  char linea[TAM_LINEA];
  double primerPk = 0.0;
  bool hayPrimera = false;
  {
    // The first line names the first section; a first line without fields, or whose first
    // field is no number (a header row), names none.
    platform::LineReader lector(f);
    if (LeerLinea(lector, linea)) {
      char* resto = nullptr;
      const char* campo = strtok_r(linea, " \t\r\n", &resto);
      hayPrimera = campo && LeerNumeroDecimal(campo, &primerPk);
    }
  }
  if (!hayPrimera || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return 0;
  }
  CVectorBloques<RegPuntoTransversal> derecha(128), izquierda(128);
  platform::LineReader lector(f);
  while (LeerLinea(lector, linea)) {
    RegPuntoTransversal punto{};
    if (!LeerLineaPuntoTransversal(&punto, linea)) continue;
    if (punto.pk != primerPk) break;
    (punto.desplazamiento >= 0 ? derecha : izquierda).Anadir(punto);
  }
  std::fclose(f);
  return CodigosIncompletos(derecha) || CodigosIncompletos(izquierda) ? 1 : 0;
}

int RenumerarPuntosSecciones(const char* fichero) {
  if (!SeccionesSinNumerar(fichero)) return 1;
  const std::string copia = CambiarExtension(fichero, ".tmp");
  // A file named "*.tmp" would be its own copy.
  if (copia.size() >= static_cast<size_t>(TAM_RUTA) || TextosIguales(copia.c_str(), fichero)) {
    return 0;
  }
  CConjuntoTransversales todo;
  if (todo.Leer(fichero) == 0) return 0;
  DeleteFile(copia.c_str());
  if (!CopyFile(fichero, copia.c_str(), FALSE)) return 0;
  // The sections: the points grouped by chainage (compared exactly), each group in file
  // order. A chainage that comes back further down the file joins its section.
  const int n = todo.vertices.ObtenerNumElementos();
  std::vector<int> orden(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) orden[static_cast<size_t>(i)] = i;
  std::stable_sort(orden.begin(), orden.end(), [&todo](int a, int b) {
    return Menor(todo.vertices.ObtenerElemento(a)->pk, todo.vertices.ObtenerElemento(b)->pk);
  });
  // Written with Grabar: the lines that are no vertex (comments, a header row, text where a
  // number belongs) stay as they are, and so does a point whose code does not change.
  CConjuntoTransversales resultado;
  for (size_t inicio = 0; inicio < orden.size();) {
    const double pk = todo.vertices.ObtenerElemento(orden[inicio])->pk;
    CConjuntoTransversales seccion;
    size_t fin = inicio;
    for (; fin < orden.size(); ++fin) {
      const double otro = todo.vertices.ObtenerElemento(orden[fin])->pk;
      if (Menor(pk, otro) || Menor(otro, pk)) break;
      if (seccion.vertices.Anadir(*todo.vertices.ObtenerElemento(orden[fin])) < 0) return 0;
    }
    if (!NumerarSeccion(seccion, &resultado)) return 0;
    inicio = fin;
  }
  // Stable, so that two points at one chainage and offset keep their file order.
  RegPuntoTransversal* puntos = resultado.vertices.ObtenerDatosContiguos();
  if (!puntos) return 0;
  OrdenarPuntosTransversalesEstable(puntos, resultado.vertices.ObtenerNumElementos());
  if (!resultado.Grabar(fichero)) return 0;
  // The index described the old file.
  char indice[TAM_RUTA];
  if (ObtenerRutaIndiceTransversales(indice, fichero)) DeleteFile(indice);
  return 1;
}
