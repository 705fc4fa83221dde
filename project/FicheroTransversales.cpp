#include "project/FicheroTransversales.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Textos.h"

namespace {

constexpr char kSeparadores[] = " \t\r\n";

// 1 when the line holds no field at all.
bool LineaEnBlanco(const char* linea) {
  return linea[std::strspn(linea, kSeparadores)] == '\0';
}

// 1 when the line is a comment: its first character that is not a blank is "*".
bool LineaComentario(const char* linea) {
  return linea[std::strspn(linea, kSeparadores)] == '*';
}

// -1, 0 or 1, exact; a NaN (a field such as "nan") sorts after every number and equal to
// another NaN, so that the sorts always see a consistent order.
int CompararValores(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int LeerLineaPuntoTransversal(RegPuntoTransversal* punto, char* linea) {
  char* resto = nullptr;
  double* numeros[3] = {&punto->pk, &punto->desplazamiento, &punto->cota};
  char* campo = strtok_r(linea, kSeparadores, &resto);
  for (int i = 0; i < 3; ++i) {
    // A field that is not a number (a header row, "nan", "1,5") makes the line no vertex.
    if (!campo || !LeerNumeroDecimal(campo, numeros[i])) return 0;
    if (i < 2) campo = strtok_r(nullptr, kSeparadores, &resto);
  }
  // The code is the rest of the line, blanks inside it included.
  const char* codigo = resto ? resto + std::strspn(resto, kSeparadores) : "";
  size_t largo = std::strlen(codigo);
  while (largo > 0 && std::strchr(kSeparadores, codigo[largo - 1])) --largo;
  if (largo >= sizeof punto->codigo) largo = sizeof punto->codigo - 1;
  std::memcpy(punto->codigo, codigo, largo);
  punto->codigo[largo] = '\0';
  return 1;
}

int FormatearPuntoTransversal(char* linea, const RegPuntoTransversal* punto) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%8.3lf %8.3lf %8.3lf %s\n", punto->pk,
                punto->desplazamiento, punto->cota, punto->codigo);
  return 1;
}

int CompararPuntosTransversales(const void* a, const void* b) {
  const auto* x = static_cast<const RegPuntoTransversal*>(a);
  const auto* y = static_cast<const RegPuntoTransversal*>(b);
  const int porPk = CompararValores(x->pk, y->pk);
  return porPk != 0 ? porPk : CompararValores(x->desplazamiento, y->desplazamiento);
}

bool CLectorLineasTransversales::Siguiente(char* linea, long* posicion) {
  if (posicion) *posicion = std::ftell(f_);
  std::string texto;
  if (!lector_.ReadLine(&texto)) return false;
  const size_t largo = std::min(texto.size(), static_cast<size_t>(TAM_LINEA_TRANSVERSALES - 1));
  std::memcpy(linea, texto.data(), largo);
  linea[largo] = '\0';
  return true;
}

int LeerFicheroTransversales(const char* fichero, CVectorBloques<RegPuntoTransversal>* destino,
                             int* descartadas, int* primeraDescartada,
                             std::vector<std::string>* comentarios) {
  if (descartadas) *descartadas = 0;
  if (primeraDescartada) *primeraDescartada = 0;
  if (comentarios) comentarios->clear();
  destino->Vaciar();
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) {
    const bool existe = platform::FileExists(fichero) || platform::FolderExists(fichero);
    return existe ? -1 : 0;
  }
  CLectorLineasTransversales lector(f);
  char linea[TAM_LINEA_TRANSVERSALES];
  int resultado = 1;
  int numeroLinea = 0;
  while (lector.Siguiente(linea, nullptr)) {
    ++numeroLinea;
    RegPuntoTransversal punto{};
    const bool enBlanco = LineaEnBlanco(linea);
    if (LineaComentario(linea)) {
      if (comentarios) comentarios->emplace_back(linea);
      continue;
    }
    if (!LeerLineaPuntoTransversal(&punto, linea)) {
      if (!enBlanco) {
        if (descartadas) ++*descartadas;
        if (primeraDescartada && *primeraDescartada == 0) *primeraDescartada = numeroLinea;
      }
      continue;
    }
    if (destino->Anadir(punto) < 0) {
      resultado = -1;
      break;
    }
  }
  if (lector.Error()) resultado = -1;
  std::fclose(f);
  if (resultado < 0) destino->Vaciar();
  return resultado;
}

int GrabarFicheroTransversales(const char* fichero,
                               const CVectorBloques<RegPuntoTransversal>& vertices,
                               const std::vector<std::string>& comentarios) {
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  // The comment lines read go first: the vertices are written in their sorted order.
  for (const std::string& comentario : comentarios) {
    if (!EscribirTextoRegistro(f, (comentario + "\n").c_str())) return 0;
  }
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < vertices.ObtenerNumElementos(); ++i) {
    FormatearPuntoTransversal(linea, vertices.ConsultarElementoExistente(i));
    if (!EscribirTextoRegistro(f, linea)) return 0;
  }
  return destino.Commit();
}
