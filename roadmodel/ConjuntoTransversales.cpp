#include "roadmodel/ConjuntoTransversales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/ReescrituraTransversales.h"

namespace {

// Room for the part of a line that the readers look at: 255 characters and the zero.
constexpr int TAM_LINEA = TAM_LINEA_TRANSVERSALES;
using LectorLineas = CLectorLineasTransversales;
constexpr char kSeparadores[] = " \t\r\n";

// 1 and the value of the line's first field; 0 for a line without fields or whose first
// field is not a number (a header row): such a line belongs to no section.
int PrimerCampo(const char* linea, double* valor) {
  const char* c = linea + std::strspn(linea, kSeparadores);
  const size_t largo = std::strcspn(c, kSeparadores);
  if (largo == 0) return 0;
  char campo[TAM_LINEA];
  std::memcpy(campo, c, largo);
  campo[largo] = '\0';
  return LeerNumeroDecimal(campo, valor);
}

// The chainage of the last section line that ends before byte position `posicion` (a
// line start), passing over lines that belong to no section: 1 found, 0 when there is
// none, -1 on a read error. Lines are looked for backwards a block at a time.
int PkLineaAnterior(FILE* f, long posicion, double* pk) {
  long fin = posicion - 1;  // the line end of the line before
  while (fin > 0) {
    long inicio = fin;
    while (inicio > 0) {
      char bloque[512];
      const long desde = std::max(0L, inicio - static_cast<long>(sizeof bloque));
      const size_t n = static_cast<size_t>(inicio - desde);
      if (std::fseek(f, desde, SEEK_SET) != 0 || std::fread(bloque, 1, n, f) != n) return -1;
      const void* salto = memrchr(bloque, '\n', n);
      if (salto) {
        inicio = desde + (static_cast<const char*>(salto) - bloque) + 1;
        break;
      }
      inicio = desde;
    }
    if (std::fseek(f, inicio, SEEK_SET) != 0) return -1;
    LectorLineas lector(f);
    char linea[TAM_LINEA];
    if (!lector.Siguiente(linea, nullptr)) return -1;
    if (PrimerCampo(linea, pk)) return 1;
    fin = inicio - 1;
  }
  return 0;
}

void EscribirEntero32(unsigned char* destino, std::int32_t valor) {
  const auto v = static_cast<std::uint32_t>(valor);
  for (int i = 0; i < 4; ++i) destino[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::int32_t LeerEntero32(const unsigned char* origen) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(origen[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

void CodificarEntrada(unsigned char* bytes, const RegIndiceSeccion& entrada) {
  std::uint64_t bits;
  std::memcpy(&bits, &entrada.pk, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  EscribirEntero32(bytes + 8, entrada.posicion);
  EscribirEntero32(bytes + 12, entrada.lineas);
}

RegIndiceSeccion DecodificarEntrada(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  RegIndiceSeccion entrada{};
  std::memcpy(&entrada.pk, &bits, sizeof bits);
  entrada.posicion = LeerEntero32(bytes + 8);
  entrada.lineas = LeerEntero32(bytes + 12);
  return entrada;
}

}  // namespace

void OrdenarPuntosTransversalesEstable(RegPuntoTransversal* tabla, int n) {
  if (!tabla || n < 2) return;
  auto* trabajo = static_cast<RegPuntoTransversal*>(
      ReservarMemoria(n + 1, static_cast<int>(sizeof(RegPuntoTransversal))));
  if (!trabajo) return;
  for (int i = 0; i < n; ++i) {
    trabajo[i].pk = tabla[i].pk;
    trabajo[i].desplazamiento = tabla[i].desplazamiento;
    trabajo[i].cota = tabla[i].cota;
    std::memcpy(trabajo[i].codigo, tabla[i].codigo, sizeof trabajo[i].codigo);
    trabajo[i].orden = i;
  }
  // The input position breaks every tie, so the order is the stable one.
  std::sort(trabajo, trabajo + n, [](const RegPuntoTransversal& a, const RegPuntoTransversal& b) {
    const int orden = CompararPuntosTransversales(&a, &b);
    return orden != 0 ? orden < 0 : a.orden < b.orden;
  });
  for (int i = 0; i < n; ++i) {
    tabla[i].pk = trabajo[i].pk;
    tabla[i].desplazamiento = trabajo[i].desplazamiento;
    tabla[i].cota = trabajo[i].cota;
    std::memcpy(tabla[i].codigo, trabajo[i].codigo, sizeof tabla[i].codigo);
  }
  LiberarMemoria(trabajo);
}

int ObtenerRutaIndiceTransversales(char* ruta, const char* fichero) {
  if (!ruta || !fichero || !*fichero) return 0;
  std::string indice(fichero);
  const size_t separador = indice.find_last_of("\\/");
  const size_t punto = indice.rfind('.');
  if (punto != std::string::npos && (separador == std::string::npos || punto > separador)) {
    indice.resize(punto);
  }
  indice += ".bin";
  // A text file named "*.bin" would have its index written over itself.
  if (indice.size() >= static_cast<size_t>(TAM_RUTA) || TextosIguales(indice.c_str(), fichero)) {
    return 0;
  }
  std::memcpy(ruta, indice.c_str(), indice.size() + 1);
  return 1;
}

int TitulosColumnasTransversales(char (*titulos)[256]) {
  const int mensajes[4] = {126, 183, 184, 139};
  for (int i = 0; i < 7; ++i) {
    std::snprintf(titulos[i], sizeof titulos[i], "%s",
                  i < 4 ? ObtenerMensaje(0, 6, mensajes[i]) : "");
  }
  return 1;
}

int LeerLimitesPk(const char* fichero, double* primero, double* ultimo) {
  CConjuntoTransversales conjunto;
  if (conjunto.Leer(fichero) == 0) return 0;
  *primero = conjunto.vertices.ObtenerElemento(0)->pk;
  *ultimo = conjunto.vertices.ObtenerUltimoElemento()->pk;
  return 1;
}

void CopiarMensajesTransversales(char* corto, char* largo, int n) {
  if (corto) std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(2, 9, n));
  if (largo) std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(2, 9, n + 1));
}

// ---------------------------------------------------------------------------
// The file

int CConjuntoTransversales::Leer(const char* fichero) {
  ficheroLeido.clear();
  estadoLeido = platform::FileState();
  ordenadoAlLeer_ = false;
  // The state before the reading: a file written while it is read is read again the next
  // time it is asked for.
  platform::FileState estado;
  const bool conEstado = platform::GetFileState(fichero, &estado);
  // The reader fills the plain list: the change is told to the vertices' own type, so
  // that what the queries derived from the file read before (the chainage table) goes.
  const int leido = LeerFicheroTransversales(fichero, &vertices, &lineasDescartadas,
                                             &primeraLineaDescartada, &comentarios);
  vertices.AnotarCambio();
  if (leido <= 0) {
    vertices.Vaciar();
    return 0;
  }
  if (conEstado) {
    ficheroLeido = fichero;
    estadoLeido = estado;
  }
  return vertices.ObtenerNumElementos();
}

int CConjuntoTransversales::LeerOrdenado(const char* fichero) {
  const int n = Leer(fichero);
  if (n <= 0) return 0;
  ordenadoAlLeer_ = true;
  // A file in ascending order (as the program writes it) stays as it is read.
  bool ordenado = true;
  for (int i = 1; i < n && ordenado; ++i)
    ordenado = CompararPuntosTransversales(&Vertice(i - 1), &Vertice(i)) <= 0;
  if (ordenado) return n;
  RegPuntoTransversal* datos = vertices.ObtenerDatosContiguos();
  if (!datos) {
    vertices.Vaciar();
    ficheroLeido.clear();
    return 0;
  }
  std::stable_sort(datos, datos + n,
                   [](const RegPuntoTransversal& a, const RegPuntoTransversal& b) {
                     return CompararPuntosTransversales(&a, &b) < 0;
                   });
  return n;
}

int CConjuntoTransversales::LeidoDe(const char* fichero) const {
  if (ficheroLeido.empty() || !fichero || !TextosIguales(ficheroLeido.c_str(), fichero)) return 0;
  platform::FileState ahora;
  return platform::GetFileState(fichero, &ahora) && ahora == estadoLeido ? 1 : 0;
}

int CConjuntoTransversales::ReleerSiCambia(const char* fichero) {
  if (ficheroLeido.empty() || LeidoDe(fichero)) return 0;
  if (ordenadoAlLeer_) {
    LeerOrdenado(fichero);
  } else {
    Leer(fichero);
  }
  return 1;
}

int CConjuntoTransversales::Grabar(const char* fichero) {
  return ReescribirFicheroTransversales(fichero, vertices, comentarios);
}

void CConjuntoTransversales::Ordenar() {
  RegPuntoTransversal* datos = vertices.ObtenerDatosContiguos();
  if (!datos) return;
  std::qsort(datos, vertices.ObtenerNumElementos(), sizeof(RegPuntoTransversal),
             CompararPuntosTransversales);
}

int CConjuntoTransversales::EliminarPunto(int i) {
  vertices.EliminarElementos(i, 1);
  return 1;
}

int CConjuntoTransversales::CopiarSeccion(double pk, CConjuntoTransversales* destino) {
  if (!destino) return 0;
  CVectorBloques<RegPuntoTransversal> seccion(128);
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Vertice(i).pk == pk && seccion.Anadir(Vertice(i)) < 0) break;
  }
  destino->vertices.FijarNumElementos(0);
  for (int i = 0; i < seccion.ObtenerNumElementos(); ++i) {
    if (destino->vertices.Anadir(*seccion.ObtenerElemento(i)) < 0) break;
  }
  return destino->vertices.ObtenerNumElementos() > 0 ? 1 : 0;
}

int CConjuntoTransversales::CopiarPuntosATabla(double (*tabla)[3], int capacidad) {
  const int n = std::min(capacidad, vertices.ObtenerNumElementos());
  for (int i = 0; i < n; ++i) {
    tabla[i][0] = Vertice(i).pk;
    tabla[i][1] = Vertice(i).desplazamiento;
    tabla[i][2] = Vertice(i).cota;
  }
  return std::max(n, 0);
}

int CConjuntoTransversales::TextoPunto(char* pk, char* desplazamiento, char* cota, char* codigo,
                                       int i) {
  if (i < 0 || i >= vertices.ObtenerNumElementos()) return 0;
  const RegPuntoTransversal& p = Vertice(i);
  std::snprintf(pk, TAM_TEXTO_TRANSVERSAL, "%0.3lf", p.pk);
  std::snprintf(desplazamiento, TAM_TEXTO_TRANSVERSAL, "%0.3lf", p.desplazamiento);
  std::snprintf(cota, TAM_TEXTO_TRANSVERSAL, "%0.3lf", p.cota);
  std::snprintf(codigo, TAM_TEXTO_TRANSVERSAL, "%s", p.codigo);
  return 1;
}

// ---------------------------------------------------------------------------
// The index

int CConjuntoTransversales::CrearIndice(const char* fichero) {
  char rutaIndice[TAM_RUTA];
  if (!ObtenerRutaIndiceTransversales(rutaIndice, fichero)) return 0;
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 0;

  // A section is a run of consecutive lines with one first field (compared exactly);
  // lines without fields are passed over and not counted.
  CVectorBloques<RegIndiceSeccion> nuevo(128);
  LectorLineas lector(f);
  char linea[TAM_LINEA];
  long posicion = 0;
  RegIndiceSeccion actual{};
  bool abierta = false;
  bool correcto = true;
  while (lector.Siguiente(linea, &posicion)) {
    double pk;
    if (!PrimerCampo(linea, &pk)) continue;
    if (abierta && pk == actual.pk) {
      ++actual.lineas;
      continue;
    }
    // Positions are stored as 32-bit integers: a larger file cannot be indexed.
    if ((abierta && nuevo.Anadir(actual) < 0) || posicion < 0 || posicion > INT32_MAX) {
      correcto = false;
      break;
    }
    actual = RegIndiceSeccion{pk, static_cast<int>(posicion), 1};
    abierta = true;
  }
  if (correcto && abierta && nuevo.Anadir(actual) < 0) correcto = false;
  if (lector.Error()) correcto = false;
  std::fclose(f);
  if (!correcto) return 0;
  indice = nuevo;

  platform::AtomicFile destino;
  FILE* salida = destino.Open(rutaIndice, "wb");
  if (!salida) return 0;
  for (int i = 0; i < indice.ObtenerNumElementos(); ++i) {
    unsigned char bytes[TAM_ENTRADA_INDICE_SECCION];
    CodificarEntrada(bytes, *indice.ObtenerElemento(i));
    if (std::fwrite(bytes, 1, sizeof bytes, salida) != sizeof bytes) return 0;
  }
  return destino.Commit();
}

int CConjuntoTransversales::LeerIndice(const char* fichero) {
  indice.Vaciar();
  char rutaIndice[TAM_RUTA];
  if (!ObtenerRutaIndiceTransversales(rutaIndice, fichero)) return 0;
  FILE* f = platform::OpenFile(rutaIndice, "rb");
  if (!f) return 0;
  unsigned char bytes[TAM_ENTRADA_INDICE_SECCION];
  int correcto = 1;
  while (std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes) {
    if (indice.Anadir(DecodificarEntrada(bytes)) < 0) {
      correcto = 0;
      break;
    }
  }
  if (std::ferror(f)) correcto = 0;
  std::fclose(f);
  if (!correcto) indice.Vaciar();
  return correcto;
}

int CConjuntoTransversales::LeerSeccionDeEntrada(CVectorBloques<RegPuntoTransversal>& lista,
                                                 const char* fichero,
                                                 const RegIndiceSeccion& entrada, int ultima) {
  if (entrada.posicion < 0 || entrada.lineas < 1) return 0;
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 0;
  // The entry must still describe the file: its position starts a line, the section line
  // before it (if any) has another chainage, the lines it counts hold its chainage, and
  // the line after them (if any) another one.
  bool correcto = true;
  if (entrada.posicion > 0) {
    correcto = std::fseek(f, entrada.posicion - 1, SEEK_SET) == 0 && std::fgetc(f) == '\n';
  }
  // A position that fell inside a longer section is no start of it.
  if (correcto && entrada.posicion > 0) {
    double anterior = 0.0;
    const int hay = PkLineaAnterior(f, entrada.posicion, &anterior);
    correcto = hay == 0 || (hay == 1 && anterior != entrada.pk);
  }
  correcto = correcto && std::fseek(f, entrada.posicion, SEEK_SET) == 0;
  CVectorBloques<RegPuntoTransversal> seccion(128);
  if (correcto) {
    LectorLineas lector(f);
    char linea[TAM_LINEA];
    int contadas = 0;
    while (correcto && contadas < entrada.lineas && lector.Siguiente(linea, nullptr)) {
      double pk;
      if (!PrimerCampo(linea, &pk)) continue;
      if (pk != entrada.pk) {
        correcto = false;
        break;
      }
      ++contadas;
      RegPuntoTransversal punto{};
      if (LeerLineaPuntoTransversal(&punto, linea) && seccion.Anadir(punto) < 0) correcto = false;
    }
    if (contadas < entrada.lineas) correcto = false;
    while (correcto && lector.Siguiente(linea, nullptr)) {
      double pk;
      if (!PrimerCampo(linea, &pk)) continue;
      if (ultima || pk == entrada.pk) correcto = false;
      break;
    }
    if (lector.Error()) correcto = false;
  }
  std::fclose(f);
  if (!correcto) return 0;
  for (int i = 0; i < seccion.ObtenerNumElementos(); ++i) {
    if (lista.Anadir(*seccion.ObtenerElemento(i)) < 0) return 0;
  }
  return 1;
}

int CConjuntoTransversales::ElegirEntrada(double pk, int cercana) {
  const int n = indice.ObtenerNumElementos();
  if (!cercana) {
    for (int i = 0; i < n; ++i)
      if (indice.ObtenerElemento(i)->pk == pk) return i;
    return -1;
  }
  if (n == 0) return -1;
  if (pk < indice.ObtenerElemento(0)->pk) return 0;
  if (pk > indice.ObtenerElemento(n - 1)->pk) return n - 1;
  for (int i = 0; i < n; ++i) {
    const double pki = indice.ObtenerElemento(i)->pk;
    if (pki == pk) return i;
    if (pki > pk) {
      // The earlier section wins a tie.
      if (i > 0 && pk - indice.ObtenerElemento(i - 1)->pk <= pki - pk) return i - 1;
      return i;
    }
  }
  return n - 1;
}

int CConjuntoTransversales::IndiceVigente(const char* fichero) {
  const int n = indice.ObtenerNumElementos();
  if (n > 0) {
    CVectorBloques<RegPuntoTransversal> seccion(128);
    return LeerSeccionDeEntrada(seccion, fichero, *indice.ObtenerElemento(n - 1), 1);
  }
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 1;  // nothing to read, nothing to build
  LectorLineas lector(f);
  char linea[TAM_LINEA];
  int vigente = 1;
  while (vigente && lector.Siguiente(linea, nullptr)) {
    double pk;
    if (PrimerCampo(linea, &pk)) vigente = 0;
  }
  std::fclose(f);
  return vigente;
}

int CConjuntoTransversales::LeerSeccionIndexada(CVectorBloques<RegPuntoTransversal>& lista,
                                                const char* fichero, double pk, int cercana) {
  // A replacement writes the file, then its index: one cut between the two leaves an
  // index that no longer describes the file. The last entry shows whether sections were
  // added, removed or moved; the entry read shows whether its own section changed. Either
  // mismatch builds the index again from the file, once.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    if (IndiceVigente(fichero)) {
      const int elegida = ElegirEntrada(pk, cercana);
      if (elegida < 0) return 0;
      if (LeerSeccionDeEntrada(lista, fichero, *indice.ObtenerElemento(elegida))) return 1;
    }
    // The index in memory is built even when its file cannot be written.
    if (vuelta == 0) CrearIndice(fichero);
  }
  return 0;
}

int CConjuntoTransversales::LeerSeccion(CVectorBloques<RegPuntoTransversal>& lista,
                                        const char* fichero, double pk) {
  return LeerSeccionIndexada(lista, fichero, pk, 0);
}

int CConjuntoTransversales::LeerSeccionCercana(CVectorBloques<RegPuntoTransversal>& lista,
                                               const char* fichero, double pk) {
  return LeerSeccionIndexada(lista, fichero, pk, 1);
}

double CConjuntoTransversales::PkDeIndice(int i) {
  if (indice.ObtenerNumElementos() == 0) return 0.0;
  return indice.ObtenerElemento(i)->pk;
}

// ---------------------------------------------------------------------------
// Replacing a section

int CConjuntoTransversales::ReemplazarSeccion(CVectorBloques<RegPuntoTransversal>& nuevos,
                                              double pk, const char* fichero) {
  char rutaIndice[TAM_RUTA];
  if (!ObtenerRutaIndiceTransversales(rutaIndice, fichero)) return 0;
  // The new vertices may be this set's own list: take a copy before reloading it.
  CVectorBloques<RegPuntoTransversal> copia(nuevos);
  if (copia.ObtenerNumElementos() != nuevos.ObtenerNumElementos()) return 0;
  CVectorBloques<RegPuntoTransversal> leidos(128);
  std::vector<std::string> comentariosLeidos;
  // A missing file is a new one. An existing file that cannot be read must not be replaced
  // by the new section alone. The lines that are no vertex (comments, a header row, a
  // number written "1,5") stay where they are: Grabar changes only the section's lines.
  if (LeerFicheroTransversales(fichero, &leidos, nullptr, nullptr, &comentariosLeidos) < 0)
    return 0;

  if (copia.ObtenerNumElementos() > 0) pk = copia.ObtenerElemento(0)->pk;
  CVectorBloques<RegPuntoTransversal> resultado(128);
  for (int i = 0; i < leidos.ObtenerNumElementos(); ++i) {
    const RegPuntoTransversal& punto = *leidos.ObtenerElemento(i);
    if (std::fabs(punto.pk - pk) < TOLERANCIA_REEMPLAZO_SECCION) continue;
    if (resultado.Anadir(punto) < 0) return 0;
  }
  for (int i = 0; i < copia.ObtenerNumElementos(); ++i) {
    if (resultado.Anadir(*copia.ObtenerElemento(i)) < 0) return 0;
  }
  vertices = resultado;
  if (vertices.ObtenerNumElementos() != resultado.ObtenerNumElementos()) return 0;
  comentarios = std::move(comentariosLeidos);
  Ordenar();
  if (!Grabar(fichero)) return 0;
  return CrearIndice(fichero);
}

int CConjuntoTransversales::ReemplazarSeccionDeLista(CVectorBloques<RegPuntoTransversal>& nuevos,
                                                     const char* fichero) {
  if (nuevos.ObtenerNumElementos() == 0) return 1;
  return ReemplazarSeccion(nuevos, nuevos.ObtenerElemento(0)->pk, fichero);
}
