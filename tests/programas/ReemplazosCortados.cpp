// The kill -9 loop over the writers that replace whole files: the surface, the
// transformation definitions (GuardarTodas), the Txt and Mapex exports (through the
// plug-in modules, loaded from the program folder as the program loads them), the
// simple-section generator's file, the cross-section editor's file and a surveyed section
// (ReemplazarSeccion, the text and then its index).
//
// Each writer stores numbered versions of its files; version v writes the contents of
// v % 3, so three contents are enough to tell the last version stored (reported through
// the pipe) from the one after it (the kill cut its report off, or the store itself) and
// from any older one. The three contents are what the writers themselves make, unkilled,
// before the loop: this loop checks wholeness, the writers' own tests check the contents.
// Each kill falls at a random moment of one writer's stores, so that a store that wrote its
// file in place would often be cut with the file half written.
//
// A writer joins the loop as one row of Escritores: its name, the files it replaces in the
// order it replaces them, its store of a version and what it needs before the day.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geodesy/ListaTransformaciones.h"
#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Superficie.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"
#include "tests/programas/CorteBrusco.h"
#include "tests/support/malla_superficie.h"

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
// are forked (null when nothing; false when it could not be made).
struct Escritor {
  const char* nombre;
  std::vector<std::string> ficheros;
  int (*guardar)(long version);
  bool (*preparar)();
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

// A cross-section file of 120 sections of five vertices, with comment lines.
std::string TextoTransversales() {
  std::string texto = "* eje 1\n* secciones del proyecto, tramo norte\n";
  char linea[96];
  for (int k = 0; k < 120; ++k) {
    for (double desplazamiento : {-12.0, -6.0, 0.0, 6.0, 12.0}) {
      std::snprintf(linea, sizeof linea, "%8.3lf %8.3lf %8.3lf %s\n", 10.0 * k, desplazamiento,
                    100.0 + 0.1 * k - std::fabs(desplazamiento) / 50, desplazamiento ? "1" : "0");
      texto += linea;
    }
  }
  return texto;
}
bool PrepararEdicion() {
  return platform::ReplaceFileContents(En("editada.tra").c_str(), TextoTransversales());
}
// What the cross-section editor writes on OK: the whole file as read, one vertex changed.
int GuardarEdicion(long version) {
  const std::string fichero = En("editada.tra");
  CConjuntoTransversales conjunto;
  if (conjunto.Leer(fichero.c_str()) <= 0 || conjunto.lineasDescartadas > 0) return 0;
  conjunto.vertices.ObtenerElementoExistente(302)->cota = 150.0 + version % 3;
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
      {"cross-section editor", {"editada.tra"}, GuardarEdicion, PrepararEdicion},
      {"surveyed section",
       {"levantada.tra", "levantada.bin"},
       GuardarSeccionLevantada,
       PrepararSeccionLevantada},
  };
  return escritores;
}

// The folder, and what each writer needs before the day. "" when all is ready.
std::string Preparar() {
  if (!CreateDirectory(g_datos.carpeta.c_str())) return "the folder cannot be made";
  for (const Escritor& e : Escritores())
    if (e.preparar && !e.preparar()) return std::string("the ") + e.nombre + " cannot be prepared";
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

// Versions 1 to 3 of every writer, unkilled: their contents, and the time of each writer's
// store (the third, timed in a child). "" when all were stored.
std::string GuardarTresVersiones(Contenidos* contenidos, std::vector<long>* duracion) {
  const std::vector<Escritor>& escritores = Escritores();
  for (long version = 1; version <= 3; ++version) {
    for (size_t w = 0; w < escritores.size(); ++w) {
      if (version < 3 ? !escritores[w].guardar(version) : ((*duracion)[w] = CronometrarEnHijo([&] {
                                                             return escritores[w].guardar(version);
                                                           })) < 0)
        return std::string("the ") + escritores[w].nombre + " could not be stored";
      for (const std::string& fichero : escritores[w].ficheros)
        (*contenidos)[w][version % 3].push_back(Leer(fichero));
    }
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

ResultadoReemplazos CortarReemplazos(const char* carpeta, int cortes, std::mt19937* azar) {
  ResultadoReemplazos r;
  g_datos.carpeta = carpeta;
  r.fallo = Preparar();
  if (!r.fallo.empty()) return r;
  const std::vector<Escritor>& escritores = Escritores();
  const size_t n = escritores.size();
  Contenidos contenidos(n, std::vector<std::vector<std::string>>(3));
  std::vector<long> duracion(n, 0);
  r.fallo = GuardarTresVersiones(&contenidos, &duracion);
  std::vector<long> versiones(n, 3);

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
