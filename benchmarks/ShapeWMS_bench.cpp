// The outside maps under the survey: a shapefile of polygons of 100-vertex rings made
// here (n = 10,000, 100,000 and 1,000,000 vertices) loaded into a map view as its layer;
// a server's capabilities of n layers (500, 5,000 and 20,000, each with a title and two
// bounding boxes) fetched from a loopback server, cut out and parsed into the client's
// lists. And what no answer may make the parser build: a service list whose root has n
// attributes (1,000 to 50,000: half a megabyte), and an exception report of n empty
// exception elements (100,000 to 8.4 million: 32 MB), each read as the client reads it.
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/DispositivoBench.h"
#include "cartography/LectorShapeMapa.h"
#include "cartography/wms/ClienteWMS.h"
#include "platform/base/files.h"
#include "tests/cartography/VistaMapaPrueba.h"
#include "tests/support/http_server.h"

namespace {

constexpr double X0 = 452000.0, Y0 = 4478000.0;  // survey coordinates, metres
constexpr int kVerticesAnillo = 100;

void PrepararDispositivo() {
  bench::PrepararDispositivo("orvzq-bench-shape", false);
  CreateDirectory("\\shp");
}

// n / 100 closed rings of 100 vertices (the last repeats the first), one polygon each;
// written once per size. Its device path.
std::string Shapefile(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  PrepararDispositivo();
  const std::string ruta = "\\shp\\parcelas" + std::to_string(n) + ".shp";
  SHPHandle shp = SHPCreate(platform::NativePath(ruta.c_str()).c_str(), SHPT_POLYGON);
  std::vector<double> x(kVerticesAnillo), y(kVerticesAnillo);
  for (int p = 0; p < n / kVerticesAnillo; ++p) {
    const double cx = X0 + (p % 100) * 30.0, cy = Y0 + (p / 100) * 30.0;
    for (int k = 0; k < kVerticesAnillo; ++k) {
      const double a = -2.0 * M_PI * (k % (kVerticesAnillo - 1)) / (kVerticesAnillo - 1);
      x[k] = cx + 10.0 * std::cos(a);
      y[k] = cy + 10.0 * std::sin(a);
    }
    SHPObject* o =
        SHPCreateSimpleObject(SHPT_POLYGON, kVerticesAnillo, x.data(), y.data(), nullptr);
    SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(shp);
  return hechos[n] = ruta;
}

// The shapefile loaded into a new map view (no window: nothing is drawn), as the
// project drawing does; the view's destruction is not timed.
void BM_CargarShape(benchmark::State& state) {
  const std::string ruta = Shapefile(static_cast<int>(state.range(0)));
  CLectorShapeMapa lector;
  int vertices = 0;
  for (auto _ : state) {
    auto* vista = new pruebamapa::CVistaMapaPrueba();
    if (!lector.Cargar(ruta.c_str(), vista, nullptr, 0, nullptr)) state.SkipWithError("not read");
    vertices = vista->NumeroVertices();
    state.PauseTiming();
    delete vista;
    state.ResumeTiming();
  }
  state.counters["vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CargarShape)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

std::string Capacidades(int n) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WMT_MS_Capabilities version=\"1.1.1\">\n"
      "<Service><Name>OGC:WMS</Name><Title>Prueba</Title></Service>\n<Capability><Request>"
      "<GetMap><Format>image/jpeg</Format><Format>image/png</Format></GetMap></Request>\n"
      "<Layer><Title>Raiz</Title>\n";
  for (int i = 0; i < n; ++i) {
    const std::string nombre = "capa_" + std::to_string(i);
    xml += "<Layer queryable=\"1\"><Name>" + nombre + "</Name><Title>Capa " + std::to_string(i) +
           "</Title><BoundingBox SRS=\"EPSG:25830\" minx=\"400000\" miny=\"4400000\" "
           "maxx=\"500000\" maxy=\"4500000\"/><BoundingBox SRS=\"EPSG:4326\" minx=\"-4.5\" "
           "miny=\"39.5\" maxx=\"-3.5\" maxy=\"40.5\"/></Layer>\n";
  }
  return xml + "</Layer></Capability></WMT_MS_Capabilities>\n";
}

void BM_CapacidadesWMS(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  testsupport::ServidorHttp servidor;
  servidor.Responder("/wms", {200, "application/vnd.ogc.wms_xml", Capacidades(n)});
  const std::string direccion = servidor.Url("/wms");
  for (auto _ : state) {
    RegClienteWMS cliente;
    IniciarClienteWMS(cliente);
    if (!ObtenerCapacidadesWMS(cliente, direccion.c_str(), "\\shp\\") ||
        ObtenerNumCapasWMS(cliente) != n)
      state.SkipWithError("capabilities not read");
    LiberarClienteWMS(cliente);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CapacidadesWMS)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Writes the document, then reads it as the client does: "leido" 1 when it was read,
// "entradas" the services or exception texts the client kept.
void LeerComoCliente(benchmark::State& state, const char* ruta, const std::string& xml,
                     int (*leer)(RegClienteWMS&, const char*)) {
  platform::ReplaceFileContents(ruta, xml);
  for (auto _ : state) {
    RegClienteWMS cliente;
    IniciarClienteWMS(cliente);
    state.counters["leido"] = leer(cliente, ruta);
    state.counters["entradas"] =
        ObtenerNumServiciosWMS(cliente) + ObtenerNumExcepcionesWMS(cliente);
    LiberarClienteWMS(cliente);
  }
  state.counters["bytes"] = static_cast<double>(xml.size());
}

// A service list whose root element has n attributes, then one service.
void BM_AtributosWMS(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  std::string xml = "<L";
  for (int i = 0; i < n; ++i) xml += " a" + std::to_string(i) + "=\"\"";
  xml += "><S><N>A</N><D>http://a</D></S></L>";
  LeerComoCliente(state, "\\shp\\wms.xml", xml, LeerServiciosWMS);
}
BENCHMARK(BM_AtributosWMS)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// An exception report of n empty exception elements.
void BM_ExcepcionesWMS(benchmark::State& state) {
  PrepararDispositivo();
  const int n = static_cast<int>(state.range(0));
  std::string xml = "<ServiceExceptionReport version=\"1.1.1\">";
  xml.reserve(xml.size() + 4 * static_cast<size_t>(n) + 32);
  for (int i = 0; i < n; ++i) xml += "<e/>";
  xml += "</ServiceExceptionReport>\n";
  LeerComoCliente(state, "\\shp\\informe.xml", xml, ComprobarExcepcionesWMS);
}
BENCHMARK(BM_ExcepcionesWMS)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(8388000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
