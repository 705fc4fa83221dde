// Shapefiles as map layers: files written by GDAL (shape_ref.py) read into a view and
// compared, entity by entity, with what OGR reads of them (shape_ref.txt); names
// without case, files that cannot be opened, a cut file and loading twice.
#include "cartography/LectorShapeMapa.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "platform/base/files.h"
#include "tests/cartography/VistaMapaPrueba.h"
#include "tests/support/device_fixture.h"

namespace {

using testsupport::ReadFixture;

using pruebamapa::CVistaMapaPrueba;

// What shape_ref.txt says a file becomes: one line per entity, "punto x y z" or
// "polilinea n x y ...", numbers with six decimals.
std::map<std::string, std::vector<std::string>> LeerReferencia() {
  std::map<std::string, std::vector<std::string>> ref;
  std::istringstream in(ReadFixture("shape/shape_ref.txt"));
  std::string linea, actual;
  while (std::getline(in, linea)) {
    if (linea.rfind("fichero ", 0) == 0) {
      actual = linea.substr(8);
      ref[actual];
    } else if (linea != "fin") {
      ref[actual].push_back(linea);
    }
  }
  return ref;
}

std::string Real(double v) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.6f", v);
  return texto;
}

// The entities of a layer in the reference's words.
std::vector<std::string> Describir(CVistaMapaPrueba& vista, const char* nombre) {
  std::vector<std::string> lineas;
  const int i = vista.ObtenerCapas().BuscarCapa(nombre);
  if (i < 0) return {"(sin capa)"};
  RegCapaMapa* capa = vista.ObtenerCapas().ObtenerCapa(i);
  for (int e = 0; e < capa->NumeroEntidades(); ++e) {
    CEntidadMapa* entidad = capa->ObtenerEntidad(e);
    if (auto* punto = dynamic_cast<CPuntoMapa*>(entidad)) {
      const RegPunto3D p = punto->ObtenerPunto();
      EXPECT_EQ(punto->ObtenerTipoSimbolo(), 2);
      lineas.push_back("punto " + Real(p.X) + " " + Real(p.Y) + " " + Real(p.Z));
    } else if (auto* polilinea = dynamic_cast<CPolilineaMapa*>(entidad)) {
      std::string texto = "polilinea " + std::to_string(polilinea->NumeroVertices());
      for (int v = polilinea->ObtenerPrimerIndice(); v <= polilinea->ObtenerUltimoIndice(); ++v) {
        RegPunto3D p;
        EXPECT_EQ(vista.ObtenerVertice(p, v), 1);
        EXPECT_EQ(p.Z, 0.0);
        texto += " " + Real(p.X) + " " + Real(p.Y);
      }
      lineas.push_back(texto);
    } else {
      lineas.push_back("otra " + std::to_string(entidad->ObtenerTipo()));
    }
  }
  return lineas;
}

class LectorShapeMapa : public testsupport::DeviceTest {
 protected:
  // The fixture files of that base name copied to \shp\.
  void Copiar(const std::string& base,
              const std::vector<std::string>& extensiones = {".shp", ".shx"}) {
    CreateDirectory("\\shp");
    for (const auto& ext : extensiones)
      WriteDeviceFile("\\shp\\" + base + ext, ReadFixture("shape/" + base + ext));
  }
  CVistaMapaPrueba vista;
  CLectorShapeMapa lector;
};

TEST_F(LectorShapeMapa, EachKindAsOgrReadsIt) {
  const auto ref = LeerReferencia();
  for (const char* base : {"puntos", "puntosz", "lineas", "lineasz", "parcelas", "parcelasz",
                           "multipuntos", "truncada"}) {
    SCOPED_TRACE(base);
    ASSERT_TRUE(ref.count(base));
    Copiar(base);
    CVistaMapaPrueba v;
    EXPECT_EQ(
        lector.Cargar(("\\shp\\" + std::string(base) + ".shp").c_str(), &v, nullptr, 0, nullptr),
        1);
    EXPECT_EQ(v.ObtenerCapas().NumeroCapas(), 1);
    EXPECT_EQ(Describir(v, base), ref.at(base));
  }
}

TEST_F(LectorShapeMapa, NamesWithoutCaseFilesThatCannotBeOpenedAndLoadingTwice) {
  const auto ref = LeerReferencia();
  // MAYUSCULAS.SHP and MAYUSCULAS.SHX, asked for in lower case: the layer takes the name
  // as asked.
  CreateDirectory("\\shp");
  WriteDeviceFile("\\shp\\MAYUSCULAS.SHP", ReadFixture("shape/MAYUSCULAS.SHP"));
  WriteDeviceFile("\\shp\\MAYUSCULAS.SHX", ReadFixture("shape/MAYUSCULAS.SHX"));
  ASSERT_EQ(lector.Cargar("\\shp\\mayusculas.shp", &vista, nullptr, 0, nullptr), 1);
  EXPECT_EQ(Describir(vista, "mayusculas"), ref.at("mayusculas"));
  // No index file, no file, a text under the name, no view: 0 and the view unchanged.
  Copiar("sin_shx", {".shp"});
  WriteDeviceFile("\\shp\\texto.shp", "no es un shapefile\n");
  WriteDeviceFile("\\shp\\texto.shx", "tampoco\n");
  for (const char* ruta : {"\\shp\\sin_shx.shp", "\\shp\\no_existe.shp", "\\shp\\texto.shp", ""}) {
    EXPECT_EQ(lector.Cargar(ruta, &vista, nullptr, 0, nullptr), 0) << ruta;
    EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 1) << ruta;
  }
  EXPECT_EQ(lector.Cargar("\\shp\\mayusculas.shp", nullptr, nullptr, 0, nullptr), 0);
  // The same file twice: its entities twice in the one layer, each polyline with its
  // own vertices.
  Copiar("parcelas");
  ASSERT_EQ(lector.Cargar("\\shp\\parcelas.shp", &vista, nullptr, 0, nullptr), 1);
  ASSERT_EQ(lector.Cargar("\\shp\\parcelas.shp", &vista, nullptr, 0, nullptr), 1);
  std::vector<std::string> dos = ref.at("parcelas");
  dos.insert(dos.end(), ref.at("parcelas").begin(), ref.at("parcelas").end());
  EXPECT_EQ(Describir(vista, "parcelas"), dos);
  EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 2);
  EXPECT_EQ(vista.NumeroVertices(), 2 * (5 + 5 + 5 + 4));
}

}  // namespace
