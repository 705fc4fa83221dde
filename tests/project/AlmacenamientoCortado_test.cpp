// Every way a stored reading reaches a file, and the other writers that must lose nothing
// stored (the surface, the transformation definitions, the Txt and Mapex exports, the
// simple-section file, the cross-section editor, a vertex inserted into a cross-section
// file and the surveyed section, the data tables' saves, the field book's edits, the code
// database and its symbology), cut at the bytes they write (a full card), with a sync that
// fails and with each of their renames failing: afterwards every file is byte for byte as
// it was before or as the whole store makes it, never in between, and the next store is
// sound. The fault layer of tests/support stands under the files (the plug-in modules write
// through it too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "geodesy/ListaTransformaciones.h"
#include "platform/base/files.h"
#include "project/BaseCodigos.h"
#include "project/FicheroLecturas.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "project/SimbologiaCodigos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Superficie.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"
#include "tests/support/plugin_fixture.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

constexpr const char* kProyecto = "\\obra\\obra.prj";
constexpr const char* kLibro = "\\obra\\obra.lea";
constexpr const char* kPuntos = "\\obra\\obra.pun";
constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kResultados = "\\obra\\obra.res";
constexpr const char* kBinario = "\\obra\\registros.bin";

// The field book before: a station, a reading and a last line without its line end.
const std::string kLibroAntes =
    "* libreta\r\n\nS E1 1.550 0.0000\r\nP 1 10.0000 100.0000 25.000 1.600 BORDE\r\nP 2 20.0000 "
    "99.0000 30.000 1.600 EJE";
const std::string kPuntosAntes =
    "* puntos de la obra\n1 100.000 200.000 10.000 BORDE\n2 110.000 210.000 11.000 EJE\n"
    "NOMBRE X Y Z\n3 120.000 220.000 123.456 ARQ";
const std::string kBasesAntes = "B1 1000.000 2000.000 100.000 1.00000000 norte\nB3 1 2 3 1\n";
// The files the tables and the code database write back, each with a line that is none of
// their records.
constexpr const char* kPerfil = "\\obra\\obra.lon";
constexpr const char* kCodigos = "\\obra\\obra.bdc";
constexpr const char* kSimbolos = "\\obra\\obra.smb";
const std::string kPerfilAntes = "PK COTA\n0.000 100.000 a\n10,500 101.000 b\n20.000 102.000 c\n";
const std::string kCodigosAntes =
    "* codigos\nARB\t  1\tP\tVEG\t  3\tS1\t0.000\nMURO\t  3\tL\tOBRA\t  7\t\t0.000\n";
const std::string kSimbolosAntes = "* simbolos\nARB, S1, Simbolos\nEJE, E, Simbolos\n";

// The other writers' files.
constexpr const char* kSuperficie = "\\obra\\obra.sup";
constexpr const char* kTerreno = "\\obra\\terreno.txt";  // the surface's text form
constexpr const char* kNorte = "\\obra\\norte.trf";
constexpr const char* kSur = "\\obra\\sur.trf";
constexpr const char* kEste = "\\obra\\Este.trf";  // a new definition's file
constexpr const char* kExportado = "\\obra\\exportados.txt";
constexpr const char* kPuntosMapex = "\\obra\\mapex.pun";
constexpr const char* kMapa = "\\obra\\mapa.shp";
constexpr const char* kSencilla = "\\obra\\sencilla.tra";
constexpr const char* kTransversales = "\\obra\\obra.tra";
constexpr const char* kIndice = "\\obra\\obra.bin";
constexpr const char* kEditada = "\\obra\\editada.tra";
constexpr const char* kInsertada = "\\obra\\insertada.tra";
const std::string kTransversalesAntes =
    "* eje 1, tramo norte\n 100.000   -5.000   10.000 1\n 100.000    5.000   10.500 1\n"
    " 120.000   -5.000   11.000 1\n 120.000    0.000   11.200 0\n 120.000    5.000   11.500 1\n"
    " 140.000    0.000   12.000 0\n";

// A surface of four points and two triangles, its heights raised by `subida` metres.
std::string TerrenoTexto(double subida) {
  char texto[256];
  std::snprintf(texto, sizeof texto,
                "4\n0 0 %.3f\n10 0 %.3f\n10 10 %.3f\n0 10 %.3f\n2\n0 1 2\n0 2 3\n", 10 + subida,
                11 + subida, 12 + subida, 13 + subida);
  return texto;
}

int GrabarSuperficie() {
  CSuperficie superficie;
  if (!superficie.ImportarTexto(kTerreno)) return 0;
  return superficie.Grabar(kSuperficie) > 0 ? 1 : 0;
}

// The definitions of the folder with new values, and a new one without a file (unless an
// earlier save wrote it), saved together as the definitions screen saves them.
int GuardarTransformaciones() {
  CListaTransformaciones lista;
  lista.LeerCarpeta("\\obra");
  RegTransformacion* norte = lista.Buscar("Norte");
  RegTransformacion* sur = lista.Buscar("Sur");
  if (!norte || !sur) return 0;
  norte->parametrosA[0] = 2.5;
  sur->parametrosB[1] = -7.25;
  if (!lista.Buscar("Este")) {
    RegTransformacion nueva;
    std::snprintf(nueva.nombre, sizeof nueva.nombre, "Este");
    lista.Anadir(nueva);
  }
  RegTransformacion* este = lista.Buscar("Este");
  std::snprintf(este->tipo, sizeof este->tipo, "Helmert");
  este->parametrosA[2] = 0.999987;
  return lista.GuardarTodas("\\obra");
}

// The simple-section generator's file for chainages 0 and 20, replacing an earlier one.
int GrabarSeccionSencilla() {
  RegDefinicionSeccionSencilla d;
  d.cotaEje = 100.0;
  d.peralteIzquierdo = d.peralteDerecho = -2.0;
  d.pkFinal = 20.0;
  d.intervalo = 20.0;
  CConjuntoTransversales secciones;
  if (GenerarSeccionSencilla(&secciones, d, nullptr, 0, nullptr, 0) <= 0) return 0;
  // As the definition screen writes it: the file it replaces, whole.
  return GrabarFicheroTransversales(kSencilla, secciones.vertices, secciones.comentarios);
}

// What the cross-section editor writes on OK: the whole file as read, one vertex changed.
int GrabarEdicionTransversales() {
  CConjuntoTransversales conjunto;
  if (conjunto.Leer(kEditada) <= 0 || conjunto.lineasDescartadas > 0) return 0;
  conjunto.vertices.ObtenerElementoExistente(3)->cota = 11.35;
  return conjunto.Grabar(kEditada);
}

// A vertex inserted into a cross-section file with a header row and a refused record.
int InsertarTransversal() {
  RegPuntoTransversal v{};
  v.pk = 120.0;
  v.desplazamiento = 2.5;
  v.cota = 11.3;
  std::snprintf(v.codigo, sizeof v.codigo, "X");
  return InsertarRegistro(kInsertada, TIPO_FICHERO_TRANSVERSALES, sizeof v, &v,
                          CompararPuntosTransversales);
}

// A surveyed section stored as the cross-section survey stores it.
int GrabarSeccionLevantada() {
  CVectorBloques<RegPuntoTransversal> nuevos(128);
  for (double desplazamiento : {-6.0, -2.0, 0.0, 6.5}) {
    RegPuntoTransversal p{};
    p.pk = 120.0;
    p.desplazamiento = desplazamiento;
    p.cota = 11.1 + desplazamiento / 100;
    std::snprintf(p.codigo, sizeof p.codigo, "%s", desplazamiento == 0 ? "0" : "1");
    nuevos.Anadir(p);
  }
  CConjuntoTransversales conjunto;
  return conjunto.ReemplazarSeccion(nuevos, 120.0, kTransversales);
}

// An accepted points table with one point's height changed.
int GrabarTablaPuntos() {
  CTablaPuntos tabla(kPuntos);
  tabla.aceptada = 1;
  tabla.registros.ObtenerElemento(1)->z = 99.5;
  return tabla.Guardar();
}

// An accepted chainage-values table with one value changed.
int GrabarTablaLongitudinal() {
  CTablaLongitudinal tabla(kPerfil);
  tabla.aceptada = 1;
  tabla.registros.ObtenerElemento(1)->valor = 102.5;
  return tabla.Guardar();
}

// The code database with one code's colour changed, as its screen and table save it.
int GrabarCodigos() {
  CVectorBloques<RegCodigo> lista(128);
  int cuenta = 0;
  if (LeerBaseCodigos(&cuenta, &lista, kCodigos) != 2) return 0;
  lista.ObtenerElemento(1)->color = 9;
  return GrabarBaseCodigos(cuenta, &lista, kCodigos);
}

int GrabarSimbolos() {
  CVectorBloques<RegSimbologiaCodigo> lista(128);
  if (!LeerFicheroSimbologia(kSimbolos, &lista) || lista.ObtenerNumElementos() != 2) return 0;
  std::strcpy(lista.ObtenerElemento(1)->simbolo, "X");
  return GrabarFicheroSimbologia(kSimbolos, &lista);
}

RegLectura Lectura() {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_PUNTO;
  std::strcpy(l.nombre, "3");
  l.hz = 123.4567;
  l.v = 98.7654;
  l.distancia = 45.678;
  l.alturaPrisma = 1.6;
  std::strcpy(l.codigo, "ARQ 2");
  return l;
}

RegPunto Punto(const char* nombre, double z) {
  RegPunto p{};
  std::snprintf(p.nombre, sizeof p.nombre, "%s", nombre);
  p.x = 130.5;
  p.y = 230.25;
  p.z = z;
  std::strcpy(p.codigo, "ARQ");
  return p;
}

struct Operacion {
  const char* nombre;
  std::vector<const char*> ficheros;  // every file the store writes
  std::function<int()> guardar;       // 1 when stored
  bool avisa;                         // shows its message box when it fails (else its caller does)
  // Files replaced one by one, each on its own (a failure may leave the first ones
  // written, each whole); without it a failure leaves every file as it was.
  bool unoAUno = false;
  // Where the card fills up: 0 at every byte written; else at that many places spread
  // evenly over the bytes, the first and the last among them. A file replaced whole
  // reaches the card when its buffer is flushed, so that a cut anywhere in it fails the
  // same step.
  size_t cortes = 0;
};

constexpr size_t kCortesRepartidos = 48;

// gtest names a failing case by its store.
void PrintTo(const Operacion& op, std::ostream* os) {
  *os << op.nombre;
}

// A results line starts with the time of the store, which two stores need not share.
std::string SinHoras(std::string texto) {
  for (size_t inicio = 0; inicio < texto.size(); inicio = texto.find('\n', inicio) + 1) {
    if (inicio + 8 <= texto.size() && texto[inicio + 2] == ':' && texto[inicio + 5] == ':')
      texto.replace(inicio, 8, "hh:mm:ss");
    if (texto.find('\n', inicio) == std::string::npos) break;
  }
  return texto;
}

class AlmacenamientoCortado : public testsupport::DeviceTest,
                              public ::testing::WithParamInterface<Operacion> {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\obra\\");
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_RutaResultados, kResultados);
    std::strcpy(g_NombreEstacion, "E2");
    g_AlturaInstrumento = 1.480;
    g_CorreccionOrientacion = 12.3456;
  }
  // The project as it was before the store. Files that only a writer makes (a surface, a
  // shapefile, an index) are made once by it, and the folder is put back from its copy.
  void Preparar() {
    if (!carpeta_.empty()) return Restaurar();
    WriteDeviceFile(kProyecto, "c1\n8\nc3\nZQ\nc5\nBSE=obra.bse\nPUN=obra.pun\nLEA=obra.lea\n");
    WriteDeviceFile(kLibro, kLibroAntes);
    WriteDeviceFile(kPuntos, kPuntosAntes);
    WriteDeviceFile(kBases, kBasesAntes);
    WriteDeviceFile(kPerfil, kPerfilAntes);
    WriteDeviceFile(kCodigos, kCodigosAntes);
    WriteDeviceFile(kSimbolos, kSimbolosAntes);
    WriteDeviceFile(kResultados, "09:05:07  5/ 3/2005\t1\t2\t3\tP1\tc\t4\t5\t6\t7\t8\t9\t\n");
    WriteDeviceFile(kBinario, std::string(16, 'r'));
    WriteDeviceFile(kTerreno, TerrenoTexto(-4.5));
    ASSERT_EQ(GrabarSuperficie(), 1);
    WriteDeviceFile(kTerreno, TerrenoTexto(0.0));
    for (const char* nombre : {"Norte", "Sur"}) {
      RegTransformacion d;
      std::snprintf(d.nombre, sizeof d.nombre, "%s", nombre);
      std::snprintf(d.tipo, sizeof d.tipo, "Helmert");
      d.parametrosA[0] = 1.0;
      ASSERT_EQ(d.Escribir(nombre[0] == 'N' ? kNorte : kSur), 1);
    }
    WriteDeviceFile(kExportado, "1,0.000,0.000,0.000,VIEJO\n");
    WriteDeviceFile(kPuntosMapex, "4 10 20 30 A\n");
    ASSERT_EQ(testsupport::CallPluginEntry("Mapex", "ExportarPuntosToMapex", kPuntosMapex, kMapa),
              1);
    WriteDeviceFile(kPuntosMapex, "5 1.5 1 1 B\n6 2 2.25 2 C\n");
    WriteDeviceFile(kSencilla, "   0.000    0.000   90.000 0\n");
    WriteDeviceFile(kEditada, kTransversalesAntes);
    WriteDeviceFile(kInsertada, "PK DESPL COTA CODIGO\n" + kTransversalesAntes + "140,000 0 1 X");
    WriteDeviceFile(kTransversales, kTransversalesAntes);
    CConjuntoTransversales indice;
    ASSERT_EQ(indice.CrearIndice(kTransversales), 1);
    carpeta_ = Carpeta();
  }

 private:
  std::map<std::filesystem::path, std::string> Carpeta() {
    std::map<std::filesystem::path, std::string> ficheros;
    for (const auto& entrada : std::filesystem::directory_iterator(platform::NativePath("\\obra")))
      ficheros[entrada.path()] = ReadDeviceFile("\\obra\\" + entrada.path().filename().string());
    return ficheros;
  }
  // Only what the last store changed is written again: every write here would be flushed
  // by the next store's sync.
  void Restaurar() {
    for (const auto& entrada : std::filesystem::directory_iterator(platform::NativePath("\\obra")))
      if (!carpeta_.count(entrada.path())) std::filesystem::remove(entrada.path());
    for (const auto& [ruta, contenido] : carpeta_) {
      const std::string fichero = "\\obra\\" + ruta.filename().string();
      if (!std::filesystem::exists(ruta) || ReadDeviceFile(fichero) != contenido)
        WriteDeviceFile(fichero, contenido);
    }
  }
  std::map<std::filesystem::path, std::string> carpeta_;
};

// The files' contents, a missing file told from an empty one.
using Contenidos = std::vector<std::string>;

// The places of Operacion::cortes over `escritos` bytes.
std::vector<size_t> Cortes(size_t escritos, size_t repartidos) {
  std::vector<size_t> cortes;
  if (repartidos < 2 || escritos <= repartidos) {
    for (size_t corte = 0; corte < escritos; ++corte) cortes.push_back(corte);
  } else {
    for (size_t i = 0; i < repartidos; ++i) cortes.push_back(i * (escritos - 1) / (repartidos - 1));
  }
  return cortes;
}

TEST_P(AlmacenamientoCortado, TheFileIsAsBeforeOrWholeNeverBetween) {
  const Operacion& op = GetParam();
  const size_t n = op.ficheros.size();
  auto leer = [&] {
    Contenidos contenidos;
    for (const char* fichero : op.ficheros)
      contenidos.push_back(platform::FileExists(fichero) ? SinHoras(ReadDeviceFile(fichero))
                                                         : "(no file)");
    return contenidos;
  };
  // The store without faults: what it writes and what the files become.
  ASSERT_NO_FATAL_FAILURE(Preparar());
  const Contenidos antes = leer();
  size_t escritos;
  int renombres;
  {
    testsupport::FaultyFiles fallos;
    ASSERT_EQ(op.guardar(), 1);
    escritos = fallos.BytesWritten();
    renombres = fallos.Renames();
  }
  const Contenidos completo = leer();
  for (size_t i = 0; i < n; ++i) ASSERT_NE(completo[i], antes[i]) << op.ficheros[i];
  ASSERT_GT(escritos, 0u);
  // Every file of a store that replaces files comes through a temporary renamed over it
  // (an append renames nothing).
  if (renombres > 0) {
    ASSERT_GE(renombres, static_cast<int>(n));
  }
  TakeBoxes();

  auto probar = [&](const std::function<void(testsupport::FaultyFiles&)>& fallar) {
    Preparar();
    testsupport::FaultyFiles fallos;
    fallar(fallos);
    const int resultado = op.guardar();
    const Contenidos despues = leer();
    size_t enteros = 0;
    for (size_t i = 0; i < n; ++i) {
      if (despues[i] == completo[i]) {
        ++enteros;
      } else {
        EXPECT_EQ(despues[i], antes[i]) << op.ficheros[i] << " is as before or whole";
      }
    }
    if (resultado) {
      EXPECT_EQ(enteros, n) << "a store reported as done wrote every file whole";
    } else {
      if (op.unoAUno) {
        EXPECT_LT(enteros, n) << "a failed store did not write every file";
      } else {
        EXPECT_EQ(enteros, 0u) << "a failed store leaves every file byte for byte";
      }
      if (op.avisa) {
        EXPECT_FALSE(TakeBoxes().empty()) << "and says so";
      }
    }
    // No temporary stays beside the files.
    EXPECT_EQ(platform::FindFiles("\\obra\\*tmp*").size(), 0u);
    // The next store, with nothing failing, is sound.
    fallos.Reset();
    ASSERT_EQ(op.guardar(), 1);
    const Contenidos siguiente = leer();
    if (resultado) return;  // stored twice: that is the user's second store
    EXPECT_EQ(siguiente, completo);
  };
  for (size_t corte : Cortes(escritos, op.cortes)) {
    SCOPED_TRACE("cut after " + std::to_string(corte) + " bytes");
    probar([corte](testsupport::FaultyFiles& f) { f.FailWritesAfter(corte); });
  }
  {
    SCOPED_TRACE("sync");
    probar([](testsupport::FaultyFiles& f) { f.FailSyncs(); });
  }
  // Each rename failing, those before it done (a card pulled out between two files).
  for (int hechos = 0; hechos < std::max(renombres, 1); ++hechos) {
    SCOPED_TRACE("rename after " + std::to_string(hechos) + " renames");
    probar([hechos](testsupport::FaultyFiles& f) { f.FailRenamesAfter(hechos); });
  }
}

INSTANTIATE_TEST_SUITE_P(
    Almacenes, AlmacenamientoCortado,
    ::testing::Values(
        Operacion{"lectura",
                  {kLibro},
                  [] {
                    RegLectura l = Lectura();
                    return AnadirLectura(kLibro, &l);
                  },
                  true},
        Operacion{"replanteo",
                  {kLibro},
                  [] { return AnotarLecturaReplanteo("7", 45.678, 123.4567, 98.7654, 1.6); },
                  true},
        Operacion{"punto",
                  {kPuntos},
                  [] {
                    RegPunto p = Punto("4", 123.456);
                    return AnadirPunto(kPuntos, &p);
                  },
                  true},
        Operacion{"actualizar",
                  {kPuntos},
                  [] {
                    CVectorBloques<RegPunto> nuevos(128);
                    nuevos.Anadir(Punto("2", 123.456));
                    nuevos.Anadir(Punto("9", 1.5));
                    // It tells its failure only by its box (0,5,59).
                    ActualizarPuntosEnFichero(kPuntos, &nuevos);
                    return platform::MessageBoxRecorder::Take().empty() ? 1 : 0;
                  },
                  false},
        Operacion{"reemplazar",
                  {kLibro},
                  [] {
                    RegLectura l = Lectura();
                    return ReemplazarLectura(kLibro, 1, &l);
                  },
                  false},
        Operacion{"borrar",
                  {kPuntos},
                  [] { return BorrarRegistro(kPuntos, 1, TIPO_FICHERO_TEXTO); },
                  false},
        Operacion{"base",
                  {kBases},
                  [] {
                    RegBase b{};
                    std::strcpy(b.nombre, "B2");
                    b.x = b.y = b.z = 5;
                    b.factorEscala = 1;
                    return InsertarBase(kBases, &b);
                  },
                  false},
        Operacion{"reemplazar_base",
                  {kBases},
                  [] {
                    RegBase b{};
                    if (!LeerBasePorIndice(kBases, 1, &b)) return 0;
                    b.z = 7.5;
                    return ReemplazarRegistro(kBases, TIPO_FICHERO_BASES, sizeof b, 1, &b,
                                              CompararNombresBase);
                  },
                  false},
        Operacion{"tabla_puntos", {kPuntos}, GrabarTablaPuntos, true},
        Operacion{"tabla_longitudinal", {kPerfil}, GrabarTablaLongitudinal, true},
        Operacion{"cambios_libro",
                  {kLibro},
                  [] {
                    return GrabarCambiosLecturas(
                        kLibro, ContarRegistrosLecturas(kLibro), [](int k, RegLectura* l) {
                          if (k != 1) return CambioLectura::Conservar;
                          l->alturaPrisma = 1.7;
                          return CambioLectura::Reemplazar;
                        });
                  },
                  false},
        Operacion{"base_codigos", {kCodigos}, GrabarCodigos, true},
        Operacion{"simbologia", {kSimbolos}, GrabarSimbolos, false},
        Operacion{"resultado",
                  {kResultados},
                  [] {
                    RegResultado r{};
                    std::strcpy(r.nombre, "P7");
                    std::strcpy(r.comentario, "Punto P7");
                    r.puntoMedido = {1.5, 2.5, 3.5};
                    return EscribirResultadoReplanteo(&r);
                  },
                  true},
        Operacion{"binario",
                  {kBinario},
                  [] { return AnadirRegistroBinario(kBinario, 8, "registro"); },
                  false},
        Operacion{"superficie", {kSuperficie}, GrabarSuperficie, false, false, kCortesRepartidos},
        // Each definition's file is replaced on its own; the result says whether all were.
        Operacion{"transformaciones",
                  {kNorte, kSur, kEste},
                  GuardarTransformaciones,
                  false,
                  true,
                  kCortesRepartidos},
        Operacion{"exportacion_txt",
                  {kExportado},
                  [] {
                    return testsupport::CallPluginEntry("Txt", "ExportaPuntosConComas", kPuntos,
                                                        kExportado);
                  },
                  false,
                  false,
                  kCortesRepartidos},
        // The table and the index before the shapes, all three or none.
        Operacion{"exportacion_mapex",
                  {"\\obra\\mapa.dbf", "\\obra\\mapa.shx", kMapa},
                  [] {
                    return testsupport::CallPluginEntry("Mapex", "ExportarPuntosToMapex",
                                                        kPuntosMapex, kMapa);
                  },
                  false,
                  false,
                  kCortesRepartidos},
        Operacion{"seccion_sencilla",
                  {kSencilla},
                  GrabarSeccionSencilla,
                  false,
                  false,
                  kCortesRepartidos},
        Operacion{"edicion_transversales",
                  {kEditada},
                  GrabarEdicionTransversales,
                  false,
                  false,
                  kCortesRepartidos},
        Operacion{"insercion_transversal",
                  {kInsertada},
                  InsertarTransversal,
                  false,
                  false,
                  kCortesRepartidos},
        // The text before its index: an index that failed is built again on reading.
        Operacion{"seccion_levantada",
                  {kTransversales, kIndice},
                  GrabarSeccionLevantada,
                  false,
                  true,
                  kCortesRepartidos}),
    [](const ::testing::TestParamInfo<Operacion>& info) { return std::string(info.param.nombre); });

}  // namespace
