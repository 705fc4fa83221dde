// The kill -9 loop over the writers that replace whole files: the surface, the
// transformation definitions (GuardarTodas), the Txt and Mapex exports (through the
// plug-in modules, loaded from the program folder as the program loads them), the
// simple-section generator's file, the cross-section editor's file, a surveyed section
// (ReemplazarSeccion, the text and then its index), and the writers that put a user's
// edit back into the user's file: the points and chainage-values tables' saves, the field book's
// edit, the code database, a base replaced in the bases file.
//
// Each writer stores numbered versions of its files; version v writes the contents of
// v % 3, so three contents are enough to tell the last version stored (reported through
// the pipe) from the one after it (the kill cut its report off, or the store itself) and
// from any older one. The three contents are what the writers themselves make, unkilled,
// before the loop: this loop checks wholeness, the writers' own tests check the contents.
// Each kill falls at a random moment of one writer's stores, so that a store that wrote its
// file in place would often be cut with the file half written.
//
// A writer that puts an edit back into a user's file keeps every line it does not change:
// its file holds before the day a header, comments and record lines its reader refuses
// (one of them just before the last record), and each of the three contents must be that
// file with one line changed, the edited record's. So every file found after a kill, being
// one of them whole, still holds those lines, byte for byte and in their places.
//
// A writer joins the loop as one row of Escritores: its name, the files it replaces in the
// order it replaces them, its store of a version, what it needs before the day and, for a
// writer that edits one record of a user's file, that file's text before the day and the
// edited record's line.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geodesy/ListaTransformaciones.h"
#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "project/BaseCodigos.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Superficie.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"
#include "tests/programas/CorteBrusco.h"
#include "tests/support/malla_superficie.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

using EntradaPlugin = int (*)(const char* origen, const char* destino);

// What the writers store from, made before the children are forked (each child inherits
// it): what a screen holds in memory when it saves, and the plug-in entries.
struct Datos {
  std::string carpeta;
  std::unique_ptr<CSuperficie> superficies[3];
  std::unique_ptr<CListaTransformaciones> transformaciones[3];
  EntradaPlugin txt[3] = {};  // commas, tabs, blanks: one for each version
  EntradaPlugin mapex = nullptr;
};
Datos g_datos;

std::string En(const char* nombre) {
  return g_datos.carpeta + "\\" + nombre;
}

// One writer: the files it replaces, in the order it replaces them, its store of a version
// (1 when it reported success), and what it needs before the day, made before the children
// are forked (null when nothing; false when it could not be made). A writer that edits one
// record of a user's file gives that file's (its first file's) text before the day, which
// the loop writes, and the edited record's line in it (without its line end): every version
// must be that text with that line, and only that line, changed. Null for the others.
struct Escritor {
  const char* nombre;
  std::vector<std::string> ficheros;
  int (*guardar)(long version);
  bool (*preparar)();
  std::string (*antes)() = nullptr;
  const char* editada = nullptr;
};

// The surface: a 14 x 14 grid of points 5 m apart, two triangles a cell, as the program
// holds it after importing its text form.
constexpr int kLado = 14;
std::string TextoTerreno(int variante) {
  return testsupport::TextoMallaSuperficie(kLado,
                                           [&](int i, int j, double* x, double* y, double* z) {
                                             *x = 5.0 * i;
                                             *y = 5.0 * j;
                                             *z = 100.0 + 0.37 * j - 0.21 * i + 0.5 * variante;
                                           });
}
int GuardarSuperficie(long version) {
  return g_datos.superficies[version % 3]->Grabar(En("obra.sup").c_str()) > 0 ? 1 : 0;
}
// The three surfaces, imported from their text forms.
bool PrepararSuperficie() {
  for (int variante = 0; variante < 3; ++variante) {
    const std::string texto = En("terreno") + std::to_string(variante) + ".txt";
    g_datos.superficies[variante] = std::make_unique<CSuperficie>();
    if (!platform::ReplaceFileContents(texto.c_str(), TextoTerreno(variante)) ||
        !g_datos.superficies[variante]->ImportarTexto(texto.c_str()))
      return false;
  }
  return true;
}

// Two definitions of the folder "trf", one with 120 pairs of points, as the definitions
// screen holds them, saved together.
int GuardarTransformaciones(long version) {
  return g_datos.transformaciones[version % 3]->GuardarTodas(En("trf").c_str());
}
bool CrearTransformaciones() {
  if (!CreateDirectory(En("trf").c_str())) return false;
  for (const char* nombre : {"Norte", "Sur"}) {
    RegTransformacion d;
    std::snprintf(d.nombre, sizeof d.nombre, "%s", nombre);
    std::snprintf(d.tipo, sizeof d.tipo, "Helmert");
    for (int i = 0; nombre[0] == 'N' && i < 120; ++i) {
      RegParPuntos par{};
      std::snprintf(par.nombrePrimero, sizeof par.nombrePrimero, "B%d", i);
      std::snprintf(par.nombreSegundo, sizeof par.nombreSegundo, "L%d", i);
      par.primero = {1000.0 + i, 2000.0 + 2 * i, 100.0};
      par.segundo = {441000.0 + i, 4478000.0 + 2 * i, 650.0};
      par.indicadorPrimero = par.indicadorSegundo = 1;
      d.pares.Anadir(par);
    }
    if (!d.Escribir((En("trf") + "\\" + nombre + ".trf").c_str())) return false;
  }
  for (int variante = 0; variante < 3; ++variante) {
    auto lista = std::make_unique<CListaTransformaciones>();
    lista->LeerCarpeta(En("trf").c_str());
    RegTransformacion* norte = lista->Buscar("Norte");
    RegTransformacion* sur = lista->Buscar("Sur");
    if (!norte || !sur) return false;
    norte->parametrosA[0] = 1.0 + variante;
    sur->parametrosB[1] = -0.125 * variante;
    g_datos.transformaciones[variante] = std::move(lista);
  }
  return true;
}

// 250 points and more: the Txt exports' source, and three sources of the Mapex export
// (a point more in each, so that the shapefile's index differs too).
std::string TextoPuntos(int variante) {
  std::string texto;
  char linea[96];
  for (int i = 1; i <= 250 + variante; ++i) {
    std::snprintf(linea, sizeof linea, "%d %.3f %.3f %.3f COD%d\n", i, 441000.0 + 1.25 * i,
                  4478000.0 - 0.75 * i, 600.0 + 0.01 * i + variante, i % 7);
    texto += linea;
  }
  return texto;
}
int GuardarTxt(long version) {
  return g_datos.txt[version % 3](En("puntos.pun").c_str(), En("exportados.txt").c_str());
}
int GuardarMapex(long version) {
  const std::string origen = En("mapex") + std::to_string(version % 3) + ".pun";
  return g_datos.mapex(origen.c_str(), En("mapa.shp").c_str());
}
// The plug-in modules' entries, loaded from the program folder as the program loads them.
bool PrepararTxt() {
  HMODULE txt = LoadLibrary("Txt.dll");
  if (!txt || !platform::ReplaceFileContents(En("puntos.pun").c_str(), TextoPuntos(0)))
    return false;
  const char* entradas[3] = {"ExportaPuntosConComas", "ExportaPuntosConTabulador",
                             "ExportaPuntosConEspacios"};
  for (int i = 0; i < 3; ++i)
    g_datos.txt[i] = reinterpret_cast<EntradaPlugin>(GetProcAddress(txt, entradas[i]));
  return g_datos.txt[0] && g_datos.txt[1] && g_datos.txt[2];
}
bool PrepararMapex() {
  for (int variante = 0; variante < 3; ++variante) {
    const std::string origen = En("mapex") + std::to_string(variante) + ".pun";
    if (!platform::ReplaceFileContents(origen.c_str(), TextoPuntos(variante))) return false;
  }
  HMODULE mapex = LoadLibrary("Mapex.dll");
  g_datos.mapex =
      mapex ? reinterpret_cast<EntradaPlugin>(GetProcAddress(mapex, "ExportarPuntosToMapex"))
            : nullptr;
  return g_datos.mapex != nullptr;
}

// The simple-section generator's file: five points every 2 m over 250 m or so.
int GuardarSeccionSencilla(long version) {
  RegDefinicionSeccionSencilla d;
  d.cotaEje = 100.0;
  d.peralteIzquierdo = d.peralteDerecho = -2.0;
  d.pkFinal = 250.0 + 2.0 * (version % 3);
  d.intervalo = 2.0;
  CConjuntoTransversales secciones;
  if (GenerarSeccionSencilla(&secciones, d, nullptr, 0, nullptr, 0) <= 0) return 0;
  return secciones.Grabar(En("sencilla.tra").c_str());
}

// A cross-section file of 120 sections of five vertices, with comment lines, a header row
// and two vertex lines the reader refuses for a decimal comma (in the section at 140 and
// just before the last vertex).
std::string TextoTransversales() {
  std::string texto = "* eje 1\n* secciones del proyecto, tramo norte\nPK DESPL COTA CODIGO\n";
  char linea[96];
  for (int k = 0; k < 120; ++k) {
    for (double desplazamiento : {-12.0, -6.0, 0.0, 6.0, 12.0}) {
      if (k == 119 && desplazamiento == 12.0) texto += "1190.000 12,000 111.660 1\n";
      std::snprintf(linea, sizeof linea, "%8.3lf %8.3lf %8.3lf %s\n", 10.0 * k, desplazamiento,
                    100.0 + 0.1 * k - std::fabs(desplazamiento) / 50, desplazamiento ? "1" : "0");
      texto += linea;
    }
    if (k == 14) texto += "140.000 0,000 11,000 EJE\n";
  }
  return texto;
}
// What the cross-section editor and table write on OK: the whole file as read, sorted, one
// vertex changed.
int GuardarEdicion(long version) {
  const std::string fichero = En("editada.tra");
  CConjuntoTransversales conjunto;
  // The header row and the two refused vertex lines are no vertices.
  if (conjunto.Leer(fichero.c_str()) <= 0 || conjunto.lineasDescartadas != 3) return 0;
  conjunto.vertices.ObtenerElementoExistente(302)->cota = 150.0 + version % 3;
  conjunto.Ordenar();
  return conjunto.Grabar(fichero.c_str());
}
// A section surveyed at chainage 120 stored as the cross-section survey stores it: two to
// four vertices, so that the index changes with the text.
int GuardarSeccionLevantada(long version) {
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  for (int i = 0; i < 2 + version % 3; ++i) {
    RegPuntoTransversal p{};
    p.pk = 120.0;
    p.desplazamiento = -7.5 + 5.0 * i;
    p.cota = 111.0 + 0.01 * i;
    std::snprintf(p.codigo, sizeof p.codigo, "L%d", i);
    nuevos.Anadir(p);
  }
  CConjuntoTransversales conjunto;
  return conjunto.ReemplazarSeccion(nuevos, 120.0, En("levantada.tra").c_str());
}
bool PrepararSeccionLevantada() {
  return platform::ReplaceFileContents(En("levantada.tra").c_str(), TextoTransversales());
}
// The section at 120 read through the index on the device, as a screen opened after the
// kill reads it, equals the one the text holds; "" when it does.
std::string SeccionPorIndice() {
  const std::string fichero = En("levantada.tra");
  CConjuntoTransversales texto, esperada, lector;
  texto.Leer(fichero.c_str());
  texto.CopiarSeccion(120.0, &esperada);
  lector.LeerIndice(fichero.c_str());
  CVectorBloques<RegPuntoTransversal> leida(128);
  if (!lector.LeerSeccion(leida, fichero.c_str(), 120.0))
    return "the surveyed section no longer reads";
  bool igual = leida.ObtenerNumElementos() == esperada.vertices.ObtenerNumElementos();
  for (int i = 0; igual && i < leida.ObtenerNumElementos(); ++i) {
    const RegPuntoTransversal& a = *leida.ObtenerElemento(i);
    const RegPuntoTransversal& b = *esperada.vertices.ObtenerElemento(i);
    igual = a.desplazamiento == b.desplazamiento && a.cota == b.cota &&
            std::strcmp(a.codigo, b.codigo) == 0;
  }
  return igual ? "" : "the surveyed section reads back other than its file holds it";
}

// ---- The writers that put a user's edit back into the user's file. Each file holds, besides
// its records, a header, a comment and two record lines its reader refuses (a decimal comma,
// a word where a number stands, a letter O for a zero), the second just before the last
// record.

// A user's file: the header and comment lines `cabecera`, then the record lines linea(0) ..
// linea(n - 1) ("\n" ended, in snprintf's form), `rechazada` just before record k and
// `ultima` just before the last record.
std::string TextoUsuario(const char* cabecera, int n, int k, const char* rechazada,
                         const char* ultima, const std::function<std::string(int)>& linea) {
  std::string texto = cabecera;
  for (int i = 0; i < n; ++i) {
    if (i == k) texto += rechazada;
    if (i == n - 1) texto += ultima;
    texto += linea(i);
  }
  return texto;
}
// A line of at most 127 characters, as snprintf formats it.
std::string Formato(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string Formato(const char* formato, ...) {
  char linea[128];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(linea, sizeof linea, formato, args);
  va_end(args);
  return linea;
}

// 400 points, 1 to 400.
std::string TextoTablaPuntos() {
  return TextoUsuario("NOMBRE X Y Z CODIGO\n* levantamiento del 12 de marzo\n", 400, 149,
                      "P150 441010.500 4478010.250 MURO\n",
                      "P399 441498.750 4477700.250 6O3.990 COD0\n", [](int k) {
                        const int i = k + 1;
                        return Formato("%d %.3f %.3f %.3f COD%d\n", i, 441000.0 + 1.25 * i,
                                       4478000.0 - 0.75 * i, 600.0 + 0.01 * i, i % 7);
                      });
}
// A data table's save on OK (tools/tablas): the table read from its file as it opens it, its
// `filas` rows every record and neither refused line, row `fila` edited.
template <typename Tabla, typename Editar>
int GuardarTabla(const char* nombre, int filas, int fila, Editar editar) {
  Tabla tabla(En(nombre).c_str());
  if (tabla.registros.ObtenerNumElementos() != filas) return 0;
  editar(tabla.registros.ObtenerElementoExistente(fila));
  tabla.aceptada = 1;
  return tabla.Guardar();
}
// The points table's save (CTablaPuntos): point 200's height edited.
int GuardarTablaPuntos(long version) {
  return GuardarTabla<CTablaPuntos>("tabla.pun", 400, 199,
                                    [&](RegPunto* p) { p->z = 700.25 + version % 3; });
}

// 300 chainage values every 10 m, sorted.
std::string TextoPerfil() {
  return TextoUsuario(
      "PK COTA TEXTO\n* perfil del eje 1\n", 300, 2, "10,500 101.000 b\n", "2985.000 1O3.000 c\n",
      [](int i) { return Formato("%.3f %.3f p%d\n", 10.0 * i, 100.0 + 0.02 * i, i); });
}
// The chainage-values table's save (CTablaLongitudinal, which writes its rows sorted by
// chainage, then value): value 150 edited.
int GuardarTablaPerfil(long version) {
  return GuardarTabla<CTablaLongitudinal>("perfil.lon", 300, 150,
                                          [&](RegPkValor* r) { r->valor = 120.5 + version % 3; });
}

// A set-up and 400 point readings, 1 to 400.
std::string TextoLibro() {
  return TextoUsuario(
      "LIBRETA DE CAMPO\n* obra 1, 12 de marzo\n\nS E1 1.550 12.34567\n"
      "E B1 0.0000 100.0000 50.000 1.500\n",
      400, 99, "P 99B 20,0000 100,0000 21,000 1,500 EJE\n",
      "P 399B 30.0000 1OO.0000 22.000 1.500 EJE\n", [](int k) {
        const int i = k + 1;
        return Formato("P %d %.4f 99.8765 %.3f 1.500 BORDE\n", i, 0.9 * i, 10.0 + 0.05 * i);
      });
}
// The field book's edit as the traverse and the resection write it back: reading 200's
// horizontal angle. The set-up, its observation and every point reading are records, and
// neither refused line.
int GuardarLibro(long version) {
  const std::string fichero = En("libro.lea");
  const int registros = ContarRegistrosLecturas(fichero.c_str());
  if (registros != 402) return 0;
  return GrabarCambiosLecturas(fichero.c_str(), registros, [&](int k, RegLectura* l) {
    if (k != 200) return CambioLectura::Conservar;
    l->hz = 250.1234 + version % 3;
    return CambioLectura::Reemplazar;
  });
}

// 80 codes, sorted.
std::string TextoCodigos() {
  return TextoUsuario("CODIGO NUMERO TIPO CAPA COLOR SIMBOLO\n* codigos de la obra\n", 80, 30,
                      "FAROLA\t  4\tP\tURBANO\t 2,5\t\t0.000\n",
                      "POSTE\t  5\tP\tURBANO\t 7,5\t\t0.000\n", [](int i) {
                        return Formato("C%03d\t%3d\t%c\tCAPA%d\t%3d\t%s\t0.000\n", i, i,
                                       i % 2 ? 'L' : 'P', i % 5, i % 9, i % 2 ? "" : "S1");
                      });
}
// The code database's save: code 40's colour edited. Every code was read and neither
// refused line.
int GuardarCodigos(long version) {
  const std::string fichero = En("obra.bdc");
  CVectorBloques<RegCodigo> codigos(128);
  int cuenta = 0;
  if (!LeerBaseCodigos(&cuenta, &codigos, fichero.c_str()) || cuenta != 80) return 0;
  codigos.ObtenerElementoExistente(40)->color = 20 + static_cast<int>(version % 3);
  return GrabarBaseCodigos(cuenta, &codigos, fichero.c_str());
}

// 200 bases B001 to B200 sorted by name, with the line ends of a desktop editor (CR LF).
std::string TextoBases() {
  return TextoUsuario("NOMBRE X Y Z FACTOR DESCRIPCION\r\n* bases de replanteo\r\n", 200, 59,
                      "B059X 1100.5 2100.25 1.0 estaca\r\n",
                      "B199X 1200.000 2200.000 1O2.000 1.0 mal\r\n", [](int k) {
                        const int i = k + 1;
                        return Formato("B%03d %.3f %.3f %.3f 1.00000000 clavo %d\r\n", i,
                                       1000.0 + 2.5 * i, 2000.0 + 1.5 * i, 100.0 + 0.01 * i, i);
                      });
}
// A base computed again replaced in the bases file, as the resection and the traverse's
// new base store it: base 120's height. Every base line is a base and neither refused line.
int GuardarBase(long version) {
  const std::string fichero = En("obra.bse");
  RegBase base{};
  if (ContarRegistrosDeTipo(fichero.c_str(), TIPO_FICHERO_BASES) != 200 ||
      !LeerRegistro(fichero.c_str(), TIPO_FICHERO_BASES, &base, 120))
    return 0;
  base.z = 300.5 + version % 3;
  return ReemplazarRegistro(fichero.c_str(), TIPO_FICHERO_BASES, sizeof base, 120, &base,
                            CompararNombresBase);
}

const std::vector<Escritor>& Escritores() {
  static const std::vector<Escritor> escritores = {
      {"surface", {"obra.sup"}, GuardarSuperficie, PrepararSuperficie},
      {"transformations",
       {"trf\\Norte.trf", "trf\\Sur.trf"},
       GuardarTransformaciones,
       CrearTransformaciones},
      {"Txt export", {"exportados.txt"}, GuardarTxt, PrepararTxt},
      {"Mapex export", {"mapa.dbf", "mapa.shx", "mapa.shp"}, GuardarMapex, PrepararMapex},
      {"simple section", {"sencilla.tra"}, GuardarSeccionSencilla, nullptr},
      {"cross-section editor",
       {"editada.tra"},
       GuardarEdicion,
       nullptr,
       TextoTransversales,
       " 600.000    0.000  106.000 0"},
      {"surveyed section",
       {"levantada.tra", "levantada.bin"},
       GuardarSeccionLevantada,
       PrepararSeccionLevantada},
      // The edited records' lines as the texts before the day write them (python3:
      // '%d %.3f %.3f %.3f COD%d' % (200, 441000 + 1.25 * 200, 4478000 - 0.75 * 200,
      // 600 + 0.01 * 200, 200 % 7), and so on).
      {"points table",
       {"tabla.pun"},
       GuardarTablaPuntos,
       nullptr,
       TextoTablaPuntos,
       "200 441250.000 4477850.000 602.000 COD4"},
      {"chainage-values table",
       {"perfil.lon"},
       GuardarTablaPerfil,
       nullptr,
       TextoPerfil,
       "1500.000 103.000 p150"},
      {"field-book edit",
       {"libro.lea"},
       GuardarLibro,
       nullptr,
       TextoLibro,
       "P 199 179.1000 99.8765 19.950 1.500 BORDE"},
      {"code database",
       {"obra.bdc"},
       GuardarCodigos,
       nullptr,
       TextoCodigos,
       "C040\t 40\tP\tCAPA0\t  4\tS1\t0.000"},
      {"base replaced",
       {"obra.bse"},
       GuardarBase,
       nullptr,
       TextoBases,
       "B121 1302.500 2181.500 101.210 1.00000000 clavo 121"},
  };
  return escritores;
}

// The folder, and what each writer needs before the day. "" when all is ready.
std::string Preparar() {
  if (!CreateDirectory(g_datos.carpeta.c_str())) return "the folder cannot be made";
  for (const Escritor& e : Escritores()) {
    if ((e.antes && !platform::ReplaceFileContents(En(e.ficheros[0].c_str()).c_str(), e.antes())) ||
        (e.preparar && !e.preparar()))
      return std::string("the ") + e.nombre + " cannot be prepared";
  }
  return "";
}

// What a writer stored, as the pipe carries it.
struct Aviso {
  long escritor;
  long version;
};

// Stores the next version of writer w, again and again until killed, and reports each
// store that returned success.
[[noreturn]] void Reemplazar(size_t w, long version, int aviso) {
  const Escritor& escritor = Escritores()[w];
  for (;;) {
    const Aviso hecho{static_cast<long>(w), ++version};
    if (!escritor.guardar(hecho.version)) ::_exit(2);
    if (::write(aviso, &hecho, sizeof hecho) != sizeof hecho) ::_exit(3);
  }
}

std::string Leer(const std::string& fichero) {
  std::string contenido;
  if (!platform::ReadFileContents(En(fichero.c_str()).c_str(), &contenido)) return "(no file)";
  return contenido;
}

size_t Temporales() {
  return platform::FindFiles(En("*.tmp-*").c_str()).size() +
         platform::FindFiles(En("trf\\*.tmp-*").c_str()).size();
}

// The three contents of every writer's files, [writer][version % 3][file].
using Contenidos = std::vector<std::vector<std::vector<std::string>>>;

// The lines of a text, each with its line end.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  for (size_t inicio = 0; inicio < texto.size();) {
    const size_t fin = std::min(texto.find('\n', inicio), texto.size() - 1) + 1;
    lineas.push_back(texto.substr(inicio, fin - inicio));
    inicio = fin;
  }
  return lineas;
}

// "" when `despues` is `antes` with exactly one line changed, the line `editada` (without its
// line end), every other line as it stood.
std::string UnaLineaCambiada(const std::string& antes, const std::string& despues,
                             const std::string& editada) {
  const std::vector<std::string> a = Lineas(antes), d = Lineas(despues);
  if (a.size() != d.size())
    return std::to_string(a.size()) + " lines became " + std::to_string(d.size());
  size_t distintas = 0, cambiada = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == d[i]) continue;
    ++distintas;
    cambiada = i;
  }
  if (distintas != 1) return std::to_string(distintas) + " lines changed";
  const std::string linea = a[cambiada].substr(0, a[cambiada].find_first_of("\r\n"));
  return linea == editada ? ""
                          : "line " + std::to_string(cambiada + 1) + " changed, \"" + linea + "\"";
}

// Versions 1 to 3 of every writer, unkilled: their contents, and the time of each writer's
// store, the longest of the three (each stored in a child, as the loop stores: a store's time
// varies much with the file system's syncs, and a kill timed on a short one would mostly fall
// before the first store ends). A writer that edits one record leaves every other line of its
// file as it stood before the day, and each file differs in the three. "" when all were
// stored so.
std::string GuardarTresVersiones(Contenidos* contenidos, std::vector<long>* duracion) {
  const std::vector<Escritor>& escritores = Escritores();
  for (long version = 1; version <= 3; ++version) {
    for (size_t w = 0; w < escritores.size(); ++w) {
      const Escritor& e = escritores[w];
      const long us = CronometrarEnHijo([&] { return e.guardar(version); });
      (*duracion)[w] = std::max((*duracion)[w], us);
      if (us < 0) return std::string("the ") + e.nombre + " could not be stored";
      for (const std::string& fichero : e.ficheros)
        (*contenidos)[w][version % 3].push_back(Leer(fichero));
      const std::string cambio =
          e.antes ? UnaLineaCambiada(e.antes(), (*contenidos)[w][version % 3][0], e.editada) : "";
      if (!cambio.empty())
        return e.ficheros[0] + " (" + e.nombre + ") is not its first contents with the edited " +
               "record's line changed: " + cambio;
    }
  }
  // A file alike in two versions would not tell after a kill which one it holds, and a store
  // that changed nothing would pass.
  for (size_t w = 0; w < escritores.size(); ++w) {
    const auto& c = (*contenidos)[w];
    for (size_t f = 0; f < escritores[w].ficheros.size(); ++f)
      if (c[0][f] == c[1][f] || c[1][f] == c[2][f] || c[0][f] == c[2][f])
        return escritores[w].ficheros[f] + " (" + escritores[w].nombre +
               ") is alike in two of its three versions";
  }
  return "";
}

// After a kill: each file of writer w is the last version stored or the next one, whole,
// and the next one only after the files the store replaces before it. A store the kill cut
// before its report, whose files are all the next version, counts as stored. "" when so.
std::string ComprobarEscritor(size_t w, const Contenidos& contenidos, long* version) {
  const Escritor& e = Escritores()[w];
  const long v = *version;
  bool anteriorNuevo = true;
  size_t nuevos = 0;
  for (size_t f = 0; f < e.ficheros.size(); ++f) {
    const std::string texto = Leer(e.ficheros[f]);
    const bool nuevo = texto == contenidos[w][(v + 1) % 3][f];
    if (!nuevo && texto != contenidos[w][v % 3][f])
      return e.ficheros[f] + " (" + e.nombre + ") is neither version " + std::to_string(v) +
             " nor " + std::to_string(v + 1) + " whole";
    if (nuevo && !anteriorNuevo)
      return e.ficheros[f] + " (" + e.nombre + ") is new before the files stored first";
    anteriorNuevo = nuevo;
    if (nuevo) ++nuevos;
  }
  if (nuevos == e.ficheros.size()) *version = v + 1;
  return "";
}

}  // namespace

ResultadoReemplazos CortarReemplazos(const char* carpeta, int cortesPorEscritor,
                                     std::mt19937* azar) {
  ResultadoReemplazos r;
  g_datos.carpeta = carpeta;
  r.fallo = Preparar();
  if (!r.fallo.empty()) return r;
  const std::vector<Escritor>& escritores = Escritores();
  const size_t n = escritores.size();
  for (const Escritor& e : escritores) r.porEscritor.emplace_back(e.nombre, 0);
  Contenidos contenidos(n, std::vector<std::vector<std::string>>(3));
  std::vector<long> duracion(n, 0);
  r.fallo = GuardarTresVersiones(&contenidos, &duracion);
  std::vector<long> versiones(n, 3);

  const int cortes = cortesPorEscritor * static_cast<int>(n);
  for (int corte = 0; corte < cortes && r.fallo.empty(); ++corte) {
    // One writer stores again and again, the writers in turn, and the kill falls within
    // its first two stores: anywhere in a store, however long the store takes this time.
    const size_t elegido = static_cast<size_t>(corte) % n;
    std::uniform_int_distribution<long> espera(0, 2 * duracion[elegido]);
    std::string avisos;
    if (!CortarHijo([&](int aviso) { Reemplazar(elegido, versiones[elegido], aviso); },
                    static_cast<useconds_t>(espera(*azar)), &avisos, true)) {
      r.fallo = "the child ended by itself (a store failed)";
      break;
    }
    for (size_t i = 0; i + sizeof(Aviso) <= avisos.size(); i += sizeof(Aviso)) {
      Aviso hecho;
      std::memcpy(&hecho, avisos.data() + i, sizeof hecho);
      versiones[hecho.escritor] = hecho.version;
      ++r.guardados;
      ++r.porEscritor[static_cast<size_t>(hecho.escritor)].second;
    }
    for (size_t w = 0; w < n && r.fallo.empty(); ++w)
      r.fallo = ComprobarEscritor(w, contenidos, &versiones[w]);
    if (r.fallo.empty()) r.fallo = SeccionPorIndice();
    r.temporalesVistos += static_cast<long>(Temporales());
  }
  // One more store of each writer replaces every file again: what the kills left beside
  // them goes.
  for (size_t w = 0; w < n && r.fallo.empty(); ++w) {
    if (!escritores[w].guardar(versiones[w] + 1))
      r.fallo = std::string("the ") + escritores[w].nombre + " could not be stored after the kills";
  }
  if (r.fallo.empty() && Temporales() > 0)
    r.fallo = "temporaries left by the kills stay after the next store";
  return r;
}
