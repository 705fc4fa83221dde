#include "plugins/Mapex/PuntosMapex.h"

#include <shapefil.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugins/Mapex/ArchivosShape.h"
#include "plugins/common/CamposImportacion.h"
#include "plugins/common/EscritoresImportacion.h"
#include "plugins/common/LectorLineas.h"
#include "plugins/common/Tokenizador.h"

namespace plugins {
namespace {

// Beyond this a coordinate is no survey coordinate but a no-data marker or garbage (m).
constexpr double kMaxCoordenada = 1.0e10;
// The height of a point that has none, as the program's points files hold it.
constexpr double kCotaSinValor = -99999999.0;

// The table's fields as the export creates them.
constexpr int kAnchoNumero = 5;
constexpr int kAnchoZ = 8;
constexpr int kDecimalesZ = 3;
constexpr int kAnchoCodigo = 25;
constexpr long long kMinNumero = -9999;  // "-9999" fills N(5,0)
constexpr long long kMaxNumero = 99999;

// What made this thread's last conversion fail, when it was more than a file that could
// not be opened or written.
struct Fallo {
  int tipo = kFalloMapexNinguno;
  std::string texto;
};
thread_local Fallo g_fallo;

void AnotarFallo(int tipo, std::string texto = std::string()) {
  g_fallo.tipo = tipo;
  g_fallo.texto = std::move(texto);
}

struct CerrarShp {
  void operator()(SHPInfo* h) const { SHPClose(h); }
};
struct CerrarDbf {
  void operator()(DBFInfo* h) const { DBFClose(h); }
};
struct DestruirObjeto {
  void operator()(SHPObject* o) const { SHPDestroyObject(o); }
};
using Shp = std::unique_ptr<SHPInfo, CerrarShp>;
using Dbf = std::unique_ptr<DBFInfo, CerrarDbf>;
using Objeto = std::unique_ptr<SHPObject, DestruirObjeto>;

bool CoordenadaValida(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordenada;
}

// The index of the table's field of that name (any case), or -1.
int BuscarCampo(DBFHandle dbf, const char* nombre) {
  const int campos = DBFGetFieldCount(dbf);
  for (int i = 0; i < campos; ++i) {
    char nombreCampo[XBASE_FLDNAME_LEN_READ + 1] = {};
    DBFGetFieldInfo(dbf, i, nombreCampo, nullptr, nullptr);
    if (strcasecmp(nombreCampo, nombre) == 0) return i;
  }
  return -1;
}

// What the table says of entity i: number, code and height. false for a number that is
// no number (the field's text read whole) or lies out of range.
bool LeerRegistroTabla(DBFHandle dbf, int i, int campoNumero, int campoCodigo, int campoZ,
                       RegPuntoImportado* punto) {
  *punto = RegPuntoImportado{};
  // A null number is point 0. Otherwise the field's whole text must be a number: a table
  // written by hand may keep NUMERO as text, and "12abc" is no point 12.
  if (campoNumero >= 0 && !DBFIsAttributeNULL(dbf, i, campoNumero)) {
    double leido = 0.0;
    if (!LeerNumeroCompleto(DBFReadStringAttribute(dbf, i, campoNumero), &leido)) return false;
    const double numero = std::trunc(leido);
    if (numero < -2147483648.0 || numero > 2147483647.0) return false;
    punto->numero = static_cast<int>(numero);
  }
  if (campoCodigo >= 0) CopiarCodigoPunto(punto, DBFReadStringAttribute(dbf, i, campoCodigo));
  // A null height is no height: never 0.
  if (campoZ >= 0)
    punto->Z =
        DBFIsAttributeNULL(dbf, i, campoZ) ? kCotaSinValor : DBFReadDoubleAttribute(dbf, i, campoZ);
  return true;  // the height is judged with each vertex (a PointZ shape replaces it)
}

// A point of the points file on its way to the shapefile.
struct PuntoExportado {
  long long numero;
  double X;
  double Y;
  double Z;
  std::string codigo;
};

// True when the value written with `decimales` decimals fills at most `ancho` characters.
bool CabeEnCampo(double valor, int ancho, int decimales) {
  char texto[64];
  const int largo = std::snprintf(texto, sizeof texto, "%.*f", decimales, valor);
  return largo > 0 && largo <= ancho;
}

// One line of the points file: 1 a point, -1 no point (passed over), 0 a point the table
// cannot hold.
int LeerPuntoExportado(std::string_view linea, PuntoExportado* p) {
  CTokenizador t(linea);
  std::string_view nombre, x, y, z;
  constexpr char kSeparadores[] = " ,\t";
  if (!t.Siguiente(kSeparadores, &nombre) || !t.Siguiente(kSeparadores, &x) ||
      !t.Siguiente(kSeparadores, &y) || !t.Siguiente(kSeparadores, &z))
    return -1;
  if (!LeerNumeroCompleto(x, &p->X) || !LeerNumeroCompleto(y, &p->Y) ||
      !LeerNumeroCompleto(z, &p->Z))
    return -1;
  if (!LeerEnteroCompleto(nombre, &p->numero) || p->numero < kMinNumero || p->numero > kMaxNumero)
    return 0;
  // A point without height is written with the table's null.
  if (p->Z != kCotaSinValor && !CabeEnCampo(p->Z, kAnchoZ, kDecimalesZ)) return 0;
  std::string_view resto = t.Resto();
  resto = resto.substr(0, resto.find('\t'));
  p->codigo = std::string(RecortarBlancos(resto));
  if (p->codigo.size() <= static_cast<size_t>(kAnchoCodigo)) return 1;
  AnotarFallo(kFalloMapexCodigoLargo, p->codigo);
  return 0;
}

// Every point of the file; false when it cannot be read or holds a point the table cannot.
bool LeerPuntosExportados(const char* origen, std::vector<PuntoExportado>* puntos) {
  CLectorLineas lector(origen);
  if (!lector.Abierto()) return false;
  std::string linea;
  while (lector.Siguiente(&linea)) {
    PuntoExportado p;
    const int leido = LeerPuntoExportado(linea, &p);
    if (leido == 0) return false;
    if (leido > 0) puntos->push_back(std::move(p));
  }
  return !lector.Error();
}

// The shapes, one 2D point each, in the memory set.
bool CrearShapes(SAHooks* ganchos, const std::string& nombre,
                 const std::vector<PuntoExportado>& puntos) {
  Shp shp(SHPCreateLL(nombre.c_str(), SHPT_POINT, ganchos));
  if (!shp) return false;
  for (const PuntoExportado& p : puntos) {
    double x = p.X, y = p.Y;
    Objeto objeto(
        SHPCreateObject(SHPT_POINT, -1, 0, nullptr, nullptr, 1, &x, &y, nullptr, nullptr));
    if (!objeto || SHPWriteObject(shp.get(), -1, objeto.get()) < 0) return false;
  }
  return true;
}

// The table, record k for point k, in the memory set.
bool CrearTabla(SAHooks* ganchos, const std::string& nombre,
                const std::vector<PuntoExportado>& puntos) {
  Dbf dbf(DBFCreateLL(nombre.c_str(), "LDID/87", ganchos));
  if (!dbf) return false;
  const int numero = DBFAddField(dbf.get(), "NUMERO", FTDouble, kAnchoNumero, 0);
  const int z = DBFAddField(dbf.get(), "Z", FTDouble, kAnchoZ, kDecimalesZ);
  const int codigo = DBFAddField(dbf.get(), "CODIGO", FTString, kAnchoCodigo, 0);
  if (numero < 0 || z < 0 || codigo < 0) return false;
  int registro = DBFGetRecordCount(dbf.get());
  for (const PuntoExportado& p : puntos) {
    if (!DBFWriteDoubleAttribute(dbf.get(), registro, numero, static_cast<double>(p.numero)) ||
        !(p.Z == kCotaSinValor ? DBFWriteNULLAttribute(dbf.get(), registro, z)
                               : DBFWriteDoubleAttribute(dbf.get(), registro, z, p.Z)) ||
        !DBFWriteStringAttribute(dbf.get(), registro, codigo, p.codigo.c_str()))
      return false;
    ++registro;
  }
  return true;
}

// True when the index places every record inside the .shp, after its header, with no two
// records overlapping: an index whose offsets are wrong reads shapes that are not the
// ones the table's records belong to.
bool IndiceCoherente(const SHPInfo& shp) {
  std::vector<std::pair<unsigned long long, unsigned long long>> tramos;
  for (int i = 0; i < shp.nRecords; ++i) {
    const unsigned long long inicio = shp.panRecOffset[i];
    const unsigned long long fin = inicio + 8ULL + shp.panRecSize[i];
    if (inicio < 100 || fin > shp.nFileSize) return false;
    tramos.emplace_back(inicio, fin);
  }
  std::sort(tramos.begin(), tramos.end());
  for (size_t i = 1; i < tramos.size(); ++i)
    if (tramos[i].first < tramos[i - 1].second) return false;
  return true;
}

}  // namespace

int ImportarPuntosShape(const char* origen, const char* destino) {
  g_fallo = Fallo{};
  SAHooks ganchos = GanchosLecturaDispositivo();
  Shp shp(SHPOpenLL(origen, "rb", &ganchos));
  if (!shp) return 0;
  int entidades = 0, tipo = 0;
  SHPGetInfo(shp.get(), &entidades, &tipo, nullptr, nullptr);
  Dbf dbf(DBFOpenLL(NombresDeShape(origen).dbf.c_str(), "rb", &ganchos));
  if (!dbf) return 0;
  // A damaged shapefile is refused whole: an index that does not fit the shapes, a table
  // with another number of records than there are shapes.
  if (!IndiceCoherente(*shp) || DBFGetRecordCount(dbf.get()) != entidades) {
    AnotarFallo(kFalloMapexDanado);
    return 0;
  }
  const int campoNumero = BuscarCampo(dbf.get(), "NUMERO");
  const int campoCodigo = BuscarCampo(dbf.get(), "CODIGO");
  const int campoZ = BuscarCampo(dbf.get(), "Z");
  CVectorBloquesSilencioso<RegPuntoImportado> puntos(128);
  for (int i = 0; i < entidades; ++i) {
    RegPuntoImportado punto;
    if (!LeerRegistroTabla(dbf.get(), i, campoNumero, campoCodigo, campoZ, &punto)) return 0;
    Objeto objeto(SHPReadObject(shp.get(), i));
    if (!objeto) {  // a shape that cannot be read: the file is cut or damaged
      AnotarFallo(kFalloMapexDanado);
      return 0;
    }
    for (int j = 0; j < objeto->nVertices; ++j) {
      punto.X = objeto->padfX[j];
      punto.Y = objeto->padfY[j];
      if (tipo == SHPT_POINTZ) punto.Z = objeto->padfZ[j];
      if (!CoordenadaValida(punto.X) || !CoordenadaValida(punto.Y) || !CoordenadaValida(punto.Z))
        return 0;
      if (puntos.Anadir(punto) < 0) return 0;
    }
  }
  if (puntos.ObtenerNumElementos() == 0) return 0;
  return EscribirPuntosImportados(destino, puntos);
}

int ExportarPuntosShape(const char* origen, const char* destino) {
  g_fallo = Fallo{};
  std::vector<PuntoExportado> puntos;
  if (!LeerPuntosExportados(origen, &puntos)) return 0;
  const NombresShape nombres = NombresDeShape(destino);
  // shapelib names the files it creates itself: the name less its extension, then
  // ".shp", ".shx" and ".dbf"; the memory set is read back under those names.
  const NombresShape creados = NombresDeShape(nombres.base + ".shp");
  CArchivosMemoria memoria;
  SAHooks ganchos = memoria.Ganchos();
  if (!CrearShapes(&ganchos, creados.shp, puntos) || !CrearTabla(&ganchos, creados.dbf, puntos))
    return 0;
  const std::string* shp = memoria.Contenido(creados.shp);
  const std::string* shx = memoria.Contenido(creados.shx);
  const std::string* dbf = memoria.Contenido(creados.dbf);
  if (!shp || !shx || !dbf) return 0;
  return GrabarArchivosShape(nombres, *shp, *shx, *dbf);
}

int FalloMapex(char* texto, int tamano) {
  if (texto && tamano > 0) {
    const size_t n = std::min(g_fallo.texto.size(), static_cast<size_t>(tamano - 1));
    g_fallo.texto.copy(texto, n);
    texto[n] = '\0';
  }
  return g_fallo.tipo;
}

}  // namespace plugins
