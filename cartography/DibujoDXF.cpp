#include "cartography/DibujoDXF.h"

#include <strings.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cartography/EntidadMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/IndiceNombres.h"
#include "core/Textos.h"
#include "platform/base/files.h"

namespace {

// Extents start beyond any drawing, so that the first vertex replaces them.
constexpr double kExtensionInicial = 100000000.0;
// LWPOLYLINE flags (group 70).
constexpr int kCerrada = 1;
constexpr int kMallas = 16 | 32 | 64;  // polygon mesh, closed mesh, polyface mesh
// POLYLINE VERTEX flags of mesh vertices, which end the polyline.
constexpr int kVerticeMalla = 64 | 128;
// The fewest bytes a DXF vertex can take (two groups of one-character lines): a vertex
// count announced by the file is never believed beyond what the rest of the file holds.
constexpr long kBytesMinimosVertice = 8;
// Densification of an LWPOLYLINE: room for this many points per bulged vertex, plus one.
constexpr int kPuntosPorArco = 20;
// Bytes of the blocks copied from a record's layer name on, and of the cache's headers.
constexpr int kBloqueCapa = 32;
constexpr int kCabeceraPolilinea = 4 + 4 + kBloqueCapa + 24 + 24;
constexpr int kRegistroLinea = 4 + 4 + kBloqueCapa + 24 + 24 + 2 * 32;
constexpr int kRegistroTexto = kBloqueCapa + static_cast<int>(sizeof(RegTextoDXF));
// The first word of every line record: the number of its vertices.
constexpr int kVerticesLinea = 2;

// The colours of numbers 0 to 9 (7 is black, as the older screens draw on white).
constexpr int kColoresPrimeros[10][3] = {
    {0, 0, 0},   {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
    {0, 0, 255}, {255, 0, 255}, {0, 0, 0},     {198, 198, 198}, {192, 192, 192}};

// ---------------------------------------------------------------------------
// Groups of a DXF

std::string Recortado(const std::string& texto) {
  const size_t inicio = texto.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return std::string();
  const size_t fin = texto.find_last_not_of(" \t\r\n");
  return texto.substr(inicio, fin - inicio + 1);
}

bool EsPalabra(const std::string& valor, const char* palabra) {
  return TextosIguales(Recortado(valor).c_str(), palabra) != 0;
}

// A code line: an integer with blanks around it; anything else is -1 (no group a reader
// acts on), so a file out of step never starts an entity by accident.
int CodigoGrupo(const std::string& linea) {
  const std::string texto = Recortado(linea);
  if (texto.empty()) return -1;
  char* fin = nullptr;
  const long valor = std::strtol(texto.c_str(), &fin, 10);
  if (*fin != '\0' || valor < INT_MIN || valor > INT_MAX) return -1;
  return static_cast<int>(valor);
}

int Entero(const std::string& valor) {
  double numero = 0;
  if (!LeerNumeroDecimal(valor.c_str(), &numero) || numero < INT_MIN || numero > INT_MAX) return 0;
  return static_cast<int>(numero);
}

void Real(const std::string& valor, double* destino) {
  double numero = 0;
  if (LeerNumeroDecimal(valor.c_str(), &numero)) *destino = numero;
}

class LectorGrupos {
 public:
  explicit LectorGrupos(FILE* f) : fichero_(f), lineas_(f) {}

  // The next group; false at the end of the file (a code line without its value too).
  bool Siguiente(int* codigo, std::string* valor) {
    if (devuelto_) {
      devuelto_ = false;
      *codigo = codigoDevuelto_;
      *valor = valorDevuelto_;
      return true;
    }
    std::string linea;
    if (!lineas_.ReadLine(&linea)) return false;
    *codigo = CodigoGrupo(linea);
    return lineas_.ReadLine(valor);
  }
  // The group comes again at the next Siguiente.
  void Devolver(int codigo, const std::string& valor) {
    devuelto_ = true;
    codigoDevuelto_ = codigo;
    valorDevuelto_ = valor;
  }
  // Reads the groups of the current entity, each handed to `grupo`, up to the next group
  // 0, which is given back for the caller.
  template <typename F>
  void RecorrerEntidad(F&& grupo) {
    int codigo = 0;
    std::string valor;
    while (Siguiente(&codigo, &valor)) {
      if (codigo == 0) {
        Devolver(codigo, valor);
        return;
      }
      grupo(codigo, valor);
    }
  }
  long BytesRestantes(long tamano) const { return tamano - std::ftell(fichero_); }

 private:
  FILE* fichero_;
  platform::LineReader lineas_;
  bool devuelto_ = false;
  int codigoDevuelto_ = 0;
  std::string valorDevuelto_;
};

// Layers of the table: a group 100 "AcDbLayerTableRecord" starts one, which runs to the
// next group 0: 2 the name, 70 the flags (visible while flags / 2 is below 1), 62 the
// colour (its absolute value; a negative colour only marks a layer switched off).
void LeerCapas(FILE* f, CVectorBloques<RegCapaDibujo>* capas) {
  LectorGrupos lector(f);
  int codigo = 0;
  std::string valor;
  while (lector.Siguiente(&codigo, &valor)) {
    if (codigo != 100 || Recortado(valor) != "AcDbLayerTableRecord") continue;
    RegCapaDibujo capa;
    lector.RecorrerEntidad([&](int c, const std::string& v) {
      if (c == 2) {
        capa.FijarNombre(Recortado(v).c_str());
      } else if (c == 70) {
        capa.visible = Entero(v) / 2 < 1 ? 1 : 0;
      } else if (c == 62) {
        capa.FijarColor(std::abs(Entero(v)));
      }
    });
    if (!capa.NombreVacio()) capas->Anadir(capa);
  }
}

void CopiarCampo(char* campo, const std::string& texto) {
  CopiarTextoEnCampo(campo, TAM_CAMPO_DIBUJO_DXF, Recortado(texto).c_str());
}

// Layer names of entities hold 15 characters: a name that fills its field matches every
// layer whose name begins with it.
bool MismaCapa(const char* entidad, const char* capa) {
  if (std::strlen(entidad) >= static_cast<size_t>(MAX_CARACTERES_DIBUJO_DXF))
    return strncasecmp(entidad, capa, MAX_CARACTERES_DIBUJO_DXF) == 0;
  return TextosIguales(entidad, capa) != 0;
}

// The listed layers found by an entity's layer name as MismaCapa matches them, the last
// listed layer of a name winning: a name shorter than its field by its whole text, one
// that fills its field by its first 15 characters, against every layer whose name is at
// least that long. Built once over a list that does not change while it is used.
class CapasPorNombre {
 public:
  explicit CapasPorNombre(CVectorBloques<RegCapaDibujo>& capas) {
    for (int i = 0; i < capas.ObtenerNumElementos(); ++i) {
      const char* nombre = capas.ObtenerElemento(i)->Nombre();
      enteros_.AnadirUltimo(nombre, i);
      if (std::strlen(nombre) >= static_cast<size_t>(MAX_CARACTERES_DIBUJO_DXF))
        principios_.AnadirUltimo(Principio(nombre).c_str(), i);
    }
  }
  // The index of the matching layer; -1 when none matches.
  int Buscar(const char* entidad) const {
    if (std::strlen(entidad) >= static_cast<size_t>(MAX_CARACTERES_DIBUJO_DXF))
      return principios_.Buscar(Principio(entidad).c_str());
    return enteros_.Buscar(entidad);
  }

 private:
  static std::string Principio(const char* nombre) {
    return std::string(nombre, MAX_CARACTERES_DIBUJO_DXF);
  }
  CIndiceNombres enteros_, principios_;
};

// The colour of the layer of that name (0 when none matches).
int ColorDeCapaEn(CVectorBloques<RegCapaDibujo>& capas, const CapasPorNombre& indice,
                  const char* nombre) {
  const int i = indice.Buscar(nombre);
  return i < 0 ? 0 : capas.ObtenerElemento(i)->Color();
}

// Appends the layers whose names are not listed yet (without case).
void AnadirCapasNuevas(CVectorBloques<RegCapaDibujo>& capas,
                       const std::vector<RegCapaDibujo>& nuevas) {
  CIndiceNombres listadas;
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i)
    listadas.AnadirPrimero(capas.ObtenerElemento(i)->Nombre(), i);
  for (const RegCapaDibujo& capa : nuevas) {
    if (listadas.Buscar(capa.Nombre()) >= 0) continue;
    const int i = capas.Anadir(capa);
    if (i >= 0) listadas.AnadirPrimero(capa.Nombre(), i);
  }
}

void MostrarCatalogo(int indice) {
  MostrarMensajeError(ObtenerMensaje(0, 4, indice));
}

int CopiarVertices(RegPolilineaDXF* p, const std::vector<RegVerticeDXF>& vertices, int capacidad) {
  p->vertices = static_cast<RegVerticeDXF*>(
      ReservarMemoriaCero(capacidad, static_cast<int>(sizeof(RegVerticeDXF))));
  if (!p->vertices) return 0;
  std::memcpy(p->vertices, vertices.data(), vertices.size() * sizeof(RegVerticeDXF));
  p->n = static_cast<int>(vertices.size());
  p->capacidad = capacidad;
  return 1;
}

// Densifies the bulged segments of the polyline in place, with room for (bulged
// vertices + 1) x 20 + n points; what does not fit is dropped with message (0,4,94).
// 0 when memory is short (the polyline is then empty).
int DensificarPolilinea(RegPolilineaDXF* p) {
  int abombados = 0;
  for (int i = 0; i < p->n; ++i) abombados += p->vertices[i].abombamiento != 0.0;
  if (abombados == 0) return 1;
  RegPolilineaImportacion trabajo{};
  trabajo.vertices = p->vertices;
  trabajo.n = p->n;
  trabajo.capacidad = p->capacidad;
  const long long sitio = (abombados + 1LL) * kPuntosPorArco + p->n;
  int cortada = 0;
  const int hecha = DensificarArcosPolilinea(
      trabajo, sitio > INT_MAX ? INT_MAX : static_cast<int>(sitio), &cortada);
  p->vertices = trabajo.vertices;
  p->n = trabajo.n;
  p->capacidad = trabajo.capacidad;
  if (cortada) MostrarCatalogo(94);
  return hecha;
}

// ---------------------------------------------------------------------------
// The cache

class Cursor {
 public:
  explicit Cursor(const std::string& datos) : p_(datos.data()), resta_(datos.size()) {}
  std::uint64_t Resta() const { return resta_; }
  bool Leer(void* destino, size_t bytes) {
    if (bytes > resta_) return false;
    std::memcpy(destino, p_, bytes);
    p_ += bytes;
    resta_ -= bytes;
    return true;
  }
  // A section's count: not negative, and its records (of at least `minimo` bytes each)
  // fit in the bytes left.
  bool Cuenta(int* n, int minimo) {
    return Leer(n, sizeof *n) && *n >= 0 &&
           static_cast<std::uint64_t>(*n) * static_cast<std::uint64_t>(minimo) <= resta_;
  }

 private:
  const char* p_;
  std::uint64_t resta_;
};

// Copies a layer name out of a cache block, always ended inside its field.
void NombreDeBloque(char* capa, const unsigned char* bloque) {
  std::memcpy(capa, bloque, TAM_CAMPO_DIBUJO_DXF);
  capa[TAM_CAMPO_DIBUJO_DXF - 1] = '\0';
}

bool LeerCapaCache(Cursor& c, std::vector<RegCapaDibujo>& capas) {
  unsigned char imagen[TAM_IMAGEN_CAPA];
  int visible = 0;
  if (!c.Leer(imagen, sizeof imagen) || !c.Leer(&visible, sizeof visible)) return false;
  RegCapaDibujo capa;
  capa.DecodificarImagen(imagen);
  capa.visible = visible;
  capas.push_back(capa);
  return true;
}

bool LeerPolilineaCache(Cursor& c, std::vector<PolilineaCache>& polilineas) {
  PolilineaCache p{};
  int n = 0;
  unsigned char bloque[kBloqueCapa];
  if (!c.Leer(&n, sizeof n) || !c.Leer(&p.color, sizeof p.color) ||
      !c.Leer(bloque, sizeof bloque) || !c.Leer(p.minimo, sizeof p.minimo) ||
      !c.Leer(p.maximo, sizeof p.maximo))
    return false;
  if (n < 0 || static_cast<std::uint64_t>(n) * sizeof(RegVerticeDXF) > c.Resta()) return false;
  NombreDeBloque(p.capa, bloque);
  std::memcpy(&p.cerrada, bloque + TAM_CAMPO_DIBUJO_DXF + 4, sizeof p.cerrada);
  p.vertices.resize(n);
  if (n > 0 && !c.Leer(p.vertices.data(), n * sizeof(RegVerticeDXF))) return false;
  polilineas.push_back(std::move(p));
  return true;
}

bool LeerLineaCache(Cursor& c, std::vector<LineaCache>& lineas) {
  LineaCache l{};
  int vertices = 0;
  unsigned char bloque[kBloqueCapa];
  if (!c.Leer(&vertices, sizeof vertices) || vertices != kVerticesLinea ||
      !c.Leer(&l.color, sizeof l.color) || !c.Leer(bloque, sizeof bloque) ||
      !c.Leer(l.minimo, sizeof l.minimo) || !c.Leer(l.maximo, sizeof l.maximo) ||
      !c.Leer(&l.inicio, sizeof l.inicio) || !c.Leer(&l.fin, sizeof l.fin))
    return false;
  NombreDeBloque(l.capa, bloque);
  lineas.push_back(l);
  return true;
}

bool LeerTextoCache(Cursor& c, std::vector<RegTextoDXF>& textos) {
  unsigned char bloque[kBloqueCapa];
  RegTextoDXF t{};
  if (!c.Leer(bloque, sizeof bloque) || !c.Leer(&t, sizeof t)) return false;
  t.capa[TAM_CAMPO_DIBUJO_DXF - 1] = '\0';
  t.texto[TAM_CAMPO_DIBUJO_DXF - 1] = '\0';
  textos.push_back(t);
  return true;
}

// Reads and checks a whole cache: 1 when every section is there as the layout says and
// the last one ends at the end of the file.
int LeerContenidoCache(const char* ruta, ContenidoCache* contenido) {
  std::string datos;
  if (!platform::ReadFileContents(ruta, &datos)) return 0;
  Cursor c(datos);
  int n = 0;
  if (!c.Cuenta(&n, TAM_CAPA_CACHE_DIBUJO)) return 0;
  contenido->capas.reserve(n);
  for (int i = 0; i < n; ++i)
    if (!LeerCapaCache(c, contenido->capas)) return 0;
  if (!c.Cuenta(&n, kCabeceraPolilinea)) return 0;
  contenido->polilineas.reserve(n);
  for (int i = 0; i < n; ++i)
    if (!LeerPolilineaCache(c, contenido->polilineas)) return 0;
  if (!c.Cuenta(&n, kRegistroLinea)) return 0;
  contenido->lineas.reserve(n);
  for (int i = 0; i < n; ++i)
    if (!LeerLineaCache(c, contenido->lineas)) return 0;
  if (!c.Cuenta(&n, kRegistroTexto)) return 0;
  contenido->textos.reserve(n);
  for (int i = 0; i < n; ++i)
    if (!LeerTextoCache(c, contenido->textos)) return 0;
  return c.Resta() == 0;
}

int LeerContenidoCacheProyecto(ContenidoCache* contenido) {
  char ruta[TAM_RUTA];
  return CDibujoDXF::RutaCache(ruta) && LeerContenidoCache(ruta, contenido);
}

bool Escribir(FILE* f, const void* datos, size_t bytes) {
  return std::fwrite(datos, 1, bytes, f) == bytes;
}

bool EscribirEntero(FILE* f, int valor) {
  return Escribir(f, &valor, sizeof valor);
}

// The extent of vertices over X and Y; Z stays 0.
template <typename Vertice>
void CalcularExtension(const Vertice* v, int n, double* minimo, double* maximo) {
  minimo[0] = minimo[1] = kExtensionInicial;
  maximo[0] = maximo[1] = -kExtensionInicial;
  minimo[2] = maximo[2] = 0.0;
  for (int i = 0; i < n; ++i) {
    if (v[i].X < minimo[0]) minimo[0] = v[i].X;
    if (v[i].Y < minimo[1]) minimo[1] = v[i].Y;
    if (v[i].X > maximo[0]) maximo[0] = v[i].X;
    if (v[i].Y > maximo[1]) maximo[1] = v[i].Y;
  }
}

bool EscribirCapas(FILE* f, CVectorBloques<RegCapaDibujo>& capas) {
  const int n = capas.ObtenerNumElementos();
  if (!EscribirEntero(f, n)) return false;
  for (int i = 0; i < n; ++i) {
    const RegCapaDibujo* capa = capas.ObtenerElemento(i);
    unsigned char imagen[TAM_IMAGEN_CAPA];
    capa->CodificarImagen(imagen);
    if (!Escribir(f, imagen, sizeof imagen) || !EscribirEntero(f, capa->visible)) return false;
  }
  return true;
}

bool EscribirPolilineas(FILE* f, CVectorBloques<RegPolilineaDXF>& polilineas) {
  const int n = polilineas.ObtenerNumElementos();
  if (!EscribirEntero(f, n)) return false;
  for (int i = 0; i < n; ++i) {
    RegPolilineaDXF* p = polilineas.ObtenerElemento(i);
    const int vertices = p->vertices ? p->n : 0;
    CalcularExtension(p->vertices, vertices, p->minimo, p->maximo);
    unsigned char bloque[kBloqueCapa];
    std::memcpy(bloque, p->capa, TAM_CAMPO_DIBUJO_DXF);
    std::memcpy(bloque + 16, &p->color, 4);
    std::memcpy(bloque + 20, &p->cerrada, 4);
    std::memcpy(bloque + 24, &p->reservado, 4);
    std::memcpy(bloque + 28, &p->minimo[0], 4);  // the layout's first half of minimum X
    if (!EscribirEntero(f, vertices) || !EscribirEntero(f, p->color) ||
        !Escribir(f, bloque, sizeof bloque) || !Escribir(f, p->minimo, sizeof p->minimo) ||
        !Escribir(f, p->maximo, sizeof p->maximo) ||
        (vertices > 0 && !Escribir(f, p->vertices, vertices * sizeof(RegVerticeDXF))))
      return false;
  }
  return true;
}

bool EscribirLineas(FILE* f, CVectorBloques<RegLineaDXF>& lineas) {
  const int n = lineas.ObtenerNumElementos();
  if (!EscribirEntero(f, n)) return false;
  for (int i = 0; i < n; ++i) {
    RegLineaDXF* l = lineas.ObtenerElemento(i);
    const RegVerticeDXF extremos[2] = {l->inicio, l->fin};
    CalcularExtension(extremos, 2, l->minimo, l->maximo);
    const auto* registro = reinterpret_cast<const unsigned char*>(l);
    if (!EscribirEntero(f, kVerticesLinea) || !EscribirEntero(f, l->color) ||
        !Escribir(f, registro + offsetof(RegLineaDXF, capa), kBloqueCapa) ||
        !Escribir(f, l->minimo, sizeof l->minimo) || !Escribir(f, l->maximo, sizeof l->maximo) ||
        !Escribir(f, &l->inicio, sizeof l->inicio) || !Escribir(f, &l->fin, sizeof l->fin))
      return false;
  }
  return true;
}

bool EscribirTextos(FILE* f, CVectorBloques<RegTextoDXF>& textos) {
  const int n = textos.ObtenerNumElementos();
  if (!EscribirEntero(f, n)) return false;
  for (int i = 0; i < n; ++i) {
    const RegTextoDXF* t = textos.ObtenerElemento(i);
    if (!Escribir(f, t, kBloqueCapa) || !Escribir(f, t, sizeof *t)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

CDibujoDXF::CDibujoDXF() {
  ruta[0] = '\0';
}

CDibujoDXF::CDibujoDXF(const char* rutaDxf) {
  CopiarTextoEnCampo(ruta, sizeof ruta, rutaDxf);
  Leer();
}

CDibujoDXF::~CDibujoDXF() {
  VaciarEntidades();
}

void CDibujoDXF::VaciarEntidades() {
  for (int i = 0; i < polilineas.ObtenerNumElementos(); ++i)
    LiberarMemoria(polilineas.ObtenerElemento(i)->vertices);
  polilineas.Vaciar();
  lineas.Vaciar();
  textos.Vaciar();
}

int CDibujoDXF::RutaCache(char* destino) {
  destino[0] = '\0';
  if (std::strlen(g_RutaProyecto) < 4) return 0;
  CopiarTextoEnCampo(destino, TAM_RUTA, g_RutaProyecto);
  SustituirFinalCadena(destino, "bin");
  return 1;
}

int CDibujoDXF::Leer() {
  FILE* f = platform::OpenFile(ruta, "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long tamano = std::ftell(f);
  std::rewind(f);
  LeerCapas(f, &capas);
  // The layers do not change while the entities are read: each entity finds its layer's
  // colour through their names' index.
  const CapasPorNombre indiceCapas(capas);
  auto colorDeCapa = [&](const char* nombre, int* color) {
    *color = ColorDeCapaEn(capas, indiceCapas, nombre);
  };
  std::rewind(f);
  LectorGrupos lector(f);
  int codigo = 0;
  std::string valor;
  bool seccion = false;
  while (!seccion && lector.Siguiente(&codigo, &valor))
    seccion = codigo == 2 && EsPalabra(valor, "ENTITIES");
  int reconocidas = 0;
  while (seccion && lector.Siguiente(&codigo, &valor)) {
    if (codigo != 0) continue;
    if (EsPalabra(valor, "ENDSEC")) break;
    if (EsPalabra(valor, "LINE")) {
      ++reconocidas;
      RegLineaDXF l{};
      lector.RecorrerEntidad([&](int c, const std::string& v) {
        if (c == 8) CopiarCampo(l.capa, v);
        if (c == 10) Real(v, &l.inicio.X);
        if (c == 20) Real(v, &l.inicio.Y);
        if (c == 11) Real(v, &l.fin.X);
        if (c == 21) Real(v, &l.fin.Y);
      });
      colorDeCapa(l.capa, &l.color);
      lineas.Anadir(l);
    } else if (EsPalabra(valor, "POLYLINE")) {
      ++reconocidas;
      RegPolilineaDXF p{};
      lector.RecorrerEntidad([&](int c, const std::string& v) {
        if (c == 8) CopiarCampo(p.capa, v);
      });
      std::vector<RegVerticeDXF> vertices;
      bool malla = false;
      while (!malla && lector.Siguiente(&codigo, &valor)) {
        if (codigo != 0 || !EsPalabra(valor, "VERTEX")) {
          lector.Devolver(codigo, valor);
          break;
        }
        RegVerticeDXF v{};
        int banderas = 0;
        lector.RecorrerEntidad([&](int c, const std::string& t) {
          if (c == 10) Real(t, &v.X);
          if (c == 20) Real(t, &v.Y);
          if (c == 30) Real(t, &v.Z);
          if (c == 70) banderas = Entero(t);
        });
        malla = (banderas & kVerticeMalla) != 0;
        if (!malla) vertices.push_back(v);
      }
      if (vertices.size() >= 2 &&
          CopiarVertices(&p, vertices, static_cast<int>(vertices.size()) + 1)) {
        colorDeCapa(p.capa, &p.color);
        polilineas.Anadir(p);
      }
    } else if (EsPalabra(valor, "LWPOLYLINE")) {
      ++reconocidas;
      RegPolilineaDXF p{};
      std::vector<RegVerticeDXF> vertices;
      long sitio = 0;  // vertices that fit: the count of group 90, plus one
      bool cuenta = false, descartada = false, llena = false;
      double x = 0.0;
      lector.RecorrerEntidad([&](int c, const std::string& v) {
        if (c == 8) {
          CopiarCampo(p.capa, v);
        } else if (c == 90 && !cuenta && Entero(v) > 0) {
          cuenta = true;
          sitio =
              std::min<long>(Entero(v), lector.BytesRestantes(tamano) / kBytesMinimosVertice) + 1;
        } else if (c == 70) {
          p.cerrada = (Entero(v) & kCerrada) ? 1 : 0;
          descartada = (Entero(v) & kMallas) != 0;
        } else if (c == 10) {
          Real(v, &x);
        } else if (c == 20 && !llena) {
          if (static_cast<long>(vertices.size()) >= sitio) {
            MostrarCatalogo(95);
            llena = true;
            return;
          }
          double y = 0.0;
          Real(v, &y);
          vertices.push_back(RegVerticeDXF{x, y, 0.0, 0.0});
        } else if (c == 42 && !llena && !vertices.empty()) {
          Real(v, &vertices.back().abombamiento);
        }
      });
      if (descartada || vertices.empty()) continue;
      if (p.cerrada) {
        if (static_cast<long>(vertices.size()) < sitio) {
          vertices.push_back(vertices.front());
          vertices.back().abombamiento = 0.0;
        } else {
          MostrarCatalogo(93);
        }
      }
      if (!CopiarVertices(&p, vertices, static_cast<int>(sitio))) continue;
      if (!DensificarPolilinea(&p)) {
        LiberarMemoria(p.vertices);
        continue;
      }
      colorDeCapa(p.capa, &p.color);
      polilineas.Anadir(p);
    } else if (EsPalabra(valor, "TEXT")) {
      ++reconocidas;
      RegTextoDXF t{};
      bool conTexto = false;
      lector.RecorrerEntidad([&](int c, const std::string& v) {
        if (c == 8) CopiarCampo(t.capa, v);
        if (c == 10) Real(v, &t.X);
        if (c == 20) Real(v, &t.Y);
        if (c == 40) Real(v, &t.altura);
        if (c == 50) Real(v, &t.rotacion);
        if (c == 1) {
          CopiarCampo(t.texto, v);
          conTexto = true;
        }
      });
      if (conTexto) textos.Anadir(t);
    }
  }
  std::fclose(f);
  return seccion && reconocidas > 0;
}

int CDibujoDXF::GuardarCache() {
  char destino[TAM_RUTA];
  if (!RutaCache(destino)) return 0;
  if (platform::FileExists(destino)) {
    ContenidoCache anterior;
    if (!LeerContenidoCache(destino, &anterior)) return 0;
  }
  platform::AtomicFile fichero;
  FILE* f = fichero.Open(destino, "wb");
  if (!f) return 0;
  if (!EscribirCapas(f, capas) || !EscribirPolilineas(f, polilineas) ||
      !EscribirLineas(f, lineas) || !EscribirTextos(f, textos))
    return 0;
  return fichero.Commit();
}

int CDibujoDXF::CargarCache() {
  ContenidoCache c;
  if (!LeerContenidoCacheProyecto(&c)) return 0;
  VaciarEntidades();
  AnadirCapasNuevas(capas, c.capas);
  for (const PolilineaCache& leida : c.polilineas) {
    RegPolilineaDXF p{};
    std::memcpy(p.capa, leida.capa, sizeof p.capa);
    p.color = leida.color;
    p.cerrada = leida.cerrada;
    std::memcpy(p.minimo, leida.minimo, sizeof p.minimo);
    std::memcpy(p.maximo, leida.maximo, sizeof p.maximo);
    if (!CopiarVertices(&p, leida.vertices, static_cast<int>(leida.vertices.size()) + 1)) return 0;
    polilineas.Anadir(p);
  }
  for (const LineaCache& leida : c.lineas) {
    RegLineaDXF l{};
    l.inicio = leida.inicio;
    l.fin = leida.fin;
    std::memcpy(l.capa, leida.capa, sizeof l.capa);
    l.color = leida.color;
    std::memcpy(l.minimo, leida.minimo, sizeof l.minimo);
    std::memcpy(l.maximo, leida.maximo, sizeof l.maximo);
    lineas.Anadir(l);
  }
  for (const RegTextoDXF& t : c.textos) textos.Anadir(t);
  return 1;
}

int CDibujoDXF::CargarCapasCache() {
  ContenidoCache c;
  if (!LeerContenidoCacheProyecto(&c)) return 0;
  AnadirCapasNuevas(capas, c.capas);
  return 1;
}

int CDibujoDXF::LeerCacheParaDibujo(ContenidoCache* contenido) {
  if (!LeerContenidoCacheProyecto(contenido)) return 0;
  VaciarEntidades();
  return 1;
}

int CDibujoDXF::BuscarCapa(const char* nombre) const {
  auto& lista = const_cast<CVectorBloques<RegCapaDibujo>&>(capas);
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    if (TextosIguales(lista.ObtenerElemento(i)->Nombre(), nombre)) return i;
  return -1;
}

int CDibujoDXF::ColorDeCapa(const char* nombre, int* color) {
  *color = ColorDeCapaEn(capas, CapasPorNombre(capas), nombre);
  return capas.ObtenerNumElementos();
}

void CDibujoDXF::FijarVisibilidadCapas(unsigned char visible, const char* nombre) {
  if (!nombre) {
    for (int i = 0; i < capas.ObtenerNumElementos(); ++i)
      capas.ObtenerElemento(i)->visible = visible;
    return;
  }
  const int i = BuscarCapa(nombre);
  if (i >= 0) capas.ObtenerElemento(i)->visible = visible;
}

int CDibujoDXF::CapaVisible(const char* nombre) {
  int i = BuscarCapa(nombre);
  for (int k = 0; i < 0 && k < capas.ObtenerNumElementos(); ++k)
    if (MismaCapa(nombre, capas.ObtenerElemento(k)->Nombre())) i = k;
  return i < 0 ? 1 : capas.ObtenerElemento(i)->visible;
}

int CDibujoDXF::ColorDeCapaEnFichero(const char* nombre, int* color) {
  FILE* f = platform::OpenFile(ruta, "rb");
  if (!f) return 0;
  CVectorBloques<RegCapaDibujo> leidas(128);
  LeerCapas(f, &leidas);
  std::fclose(f);
  for (int i = 0; i < leidas.ObtenerNumElementos(); ++i) {
    if (TextosIguales(leidas.ObtenerElemento(i)->Nombre(), nombre)) {
      *color = leidas.ObtenerElemento(i)->Color();
      return 1;
    }
  }
  return 0;
}

int CDibujoDXF::ColorIndiceARGB(int n, int* rojo, int* verde, int* azul) {
  if (n >= 0 && n < 10) {
    *rojo = kColoresPrimeros[n][0];
    *verde = kColoresPrimeros[n][1];
    *azul = kColoresPrimeros[n][2];
    return 1;
  }
  const COLORREF c = ColorPaletaACI(n);
  *rojo = GetRValue(c);
  *verde = GetGValue(c);
  *azul = GetBValue(c);
  return 1;
}
