// The Mapex library through the harness. Imports read shapefiles built with the shapelib
// API (Point, PointZ, MultiPoint and Arc; field names in other cases; no Z field; no
// table) and committed under tests/fixtures/plugins/mapex, against the rows that
// mapex_ref.py reads from the same files with GDAL/OGR. Exports are read back with
// shapelib: record k belongs to shape k, the fields are N(5,0), N(8,3) and C(25), and a
// refused export leaves nothing.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/faulty_files.h"
#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FixtureText;

constexpr const char* kImportar = "ImportarPuntosDeMapex";
constexpr const char* kExportar = "ExportarPuntosToMapex";

// ---------------------------------------------------------------------------------------
// Shapefiles built with the shapelib API

struct Campo {
  const char* nombre;
  DBFFieldType tipo;
  int ancho;
  int decimales;
};

struct Entidad {
  std::vector<std::array<double, 3>> vertices;  // X, Y, Z
  std::vector<int> partes;                      // first vertex of each part (lines)
  std::vector<std::string> valores;             // one per field; "" is a NULL value
};

struct Shape {
  const char* nombre;
  int tipo;
  std::vector<Campo> campos;
  std::vector<Entidad> entidades;
  bool conTabla = true;
};

// The fixture set (see mapex_ref.py for what each one checks).
std::vector<Shape> ShapesPrueba() {
  const std::vector<Campo> estandar = {
      {"NUMERO", FTDouble, 5, 0}, {"CODIGO", FTString, 25, 0}, {"Z", FTDouble, 8, 3}};
  return {
      {"puntos",
       SHPT_POINT,
       {{"numero", FTDouble, 8, 1}, {"Codigo", FTString, 10, 0}, {"z", FTDouble, 9, 3}},
       {{{{500000.123, 4400000.456, 0}}, {}, {"17.9", "ARQ", "101.25"}},
        {{{500010.5, 4400020.25, 0}}, {}, {"-3.7", "ARB 2", "99.5"}},
        {{{500020.0, 4400030.0, 0}}, {}, {"", "", ""}}}},
      {"puntosz",
       SHPT_POINTZ,
       estandar,
       {{{{1.0, 2.0, 55.5}}, {}, {"4", "EJE", "11.0"}},
        {{{3.0, 4.0, -2.25}}, {}, {"5", "EJE", ""}}}},
      {"multipuntos",
       SHPT_MULTIPOINT,
       {{"NUMERO", FTDouble, 5, 0}, {"CODIGO", FTString, 25, 0}},
       {{{{10, 10, 0}, {11, 10.5, 0}, {12, 11.25, 0}}, {}, {"8", "BORDE"}},
        {{{20, 20, 0}, {21, 21, 0}}, {}, {"9", ""}}}},
      {"lineas",
       SHPT_ARC,
       {{"Numero", FTDouble, 5, 0}, {"CODIGO", FTString, 25, 0}, {"Z", FTDouble, 8, 3}},
       {{{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {6, 6, 0}, {7, 6.5, 0}}, {0, 2}, {"21", "MURO", "12.5"}},
        {{{100, 100, 0}, {110, 105, 0}}, {0}, {"22", "VALLA", "13.75"}}}},
      {"sin_tabla", SHPT_POINT, estandar, {{{{1, 1, 0}}, {}, {"1", "A", "1"}}}, false},
      {"vacio", SHPT_POINT, estandar, {}},
  };
}

// Writes the shapefile (and its table) at the native base name.
bool CrearShape(const Shape& s, const std::string& base) {
  SHPHandle shp = SHPCreate(base.c_str(), s.tipo);
  if (!shp) return false;
  for (const Entidad& e : s.entidades) {
    std::vector<double> x, y, z;
    for (const auto& v : e.vertices) {
      x.push_back(v[0]);
      y.push_back(v[1]);
      z.push_back(v[2]);
    }
    std::vector<int> partes = e.partes;
    SHPObject* o = SHPCreateObject(
        s.tipo, -1, static_cast<int>(partes.size()), partes.empty() ? nullptr : partes.data(),
        nullptr, static_cast<int>(x.size()), x.data(), y.data(), z.data(), nullptr);
    SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(shp);
  if (!s.conTabla) return true;
  DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
  if (!dbf) return false;
  for (const Campo& c : s.campos) DBFAddField(dbf, c.nombre, c.tipo, c.ancho, c.decimales);
  for (size_t k = 0; k < s.entidades.size(); ++k) {
    for (size_t f = 0; f < s.campos.size(); ++f) {
      const std::string& v = s.entidades[k].valores[f];
      const int r = static_cast<int>(k), i = static_cast<int>(f);
      if (v.empty())
        DBFWriteNULLAttribute(dbf, r, i);
      else if (s.campos[f].tipo == FTString)
        DBFWriteStringAttribute(dbf, r, i, v.c_str());
      else
        DBFWriteDoubleAttribute(dbf, r, i, std::strtod(v.c_str(), nullptr));
    }
  }
  DBFClose(dbf);
  return true;
}

std::string LeerNativo(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

const fs::path& CarpetaFixtures() {
  static const fs::path carpeta = fs::path(testsupport::FixturesDir()) / "plugins" / "mapex";
  return carpeta;
}

// The files of the fixture set; true when each one built here is byte for byte the
// committed one, which mapex_ref.py read. With ORVZQ_ESCRIBIR_FIXTURES set, the set is
// written into the fixtures folder instead (then run mapex_ref.py).
TEST(MapexFixtures, TheCommittedShapefilesAreTheOnesTheShapelibApiBuilds) {
  const fs::path temporal =
      fs::temp_directory_path() / ("orvzq-shapes-" + std::to_string(::getpid()));
  const bool escribir = std::getenv("ORVZQ_ESCRIBIR_FIXTURES") != nullptr;
  const fs::path carpeta = escribir ? CarpetaFixtures() : temporal;
  fs::create_directories(carpeta);
  for (const Shape& s : ShapesPrueba()) {
    ASSERT_TRUE(CrearShape(s, (carpeta / s.nombre).string())) << s.nombre;
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
      const fs::path comprometido = CarpetaFixtures() / (std::string(s.nombre) + ext);
      if (!s.conTabla && std::string(ext) == ".dbf") {
        EXPECT_FALSE(fs::exists(comprometido));
        continue;
      }
      EXPECT_EQ(LeerNativo(carpeta / (std::string(s.nombre) + ext)), LeerNativo(comprometido))
          << comprometido;
    }
  }
  fs::remove_all(temporal);
}

// ---------------------------------------------------------------------------------------

class Mapex : public testsupport::PluginTest {
 protected:
  // Copies the fixture shapefile's files into "\obra".
  void CopiarShape(const std::string& nombre) {
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
      const fs::path origen = CarpetaFixtures() / (nombre + ext);
      if (fs::exists(origen)) WriteDeviceFile("\\obra\\" + nombre + ext, LeerNativo(origen));
    }
  }
  // Builds a shapefile in "\obra" with shapelib.
  void CrearEnObra(const Shape& s) {
    ASSERT_TRUE(CrearShape(s, platform::NativePath(("\\obra\\" + std::string(s.nombre)).c_str())));
  }
};

TEST_F(Mapex, ImportsEveryVertexAsGdalReadsTheShapefiles) {
  for (const char* nombre : {"puntos", "puntosz", "multipuntos", "lineas"}) {
    CopiarShape(nombre);
    // The .shp named in capitals: the device's names compare without case.
    const std::string origen = "\\obra\\" + std::string(nombre) + ".SHP";
    ASSERT_EQ(Call("Mapex", kImportar, origen, "\\obra\\importados.pun"), 1) << nombre;
    EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"),
              FixtureText("mapex/" + std::string(nombre) + ".esperado"))
        << nombre;
  }
}

TEST_F(Mapex, ImportRefusals) {
  WriteDeviceFile("\\obra\\importados.pun", "lo que habia\n");
  CopiarShape("sin_tabla");
  EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\sin_tabla.shp", "\\obra\\importados.pun"));
  CopiarShape("vacio");  // a shapefile without entities converts nothing
  EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\vacio.shp", "\\obra\\importados.pun"));
  EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\no_existe.shp", "\\obra\\importados.pun"));
  WriteDeviceFile("\\obra\\texto.shp", "1 2 3 4\n");
  EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\texto.shp", "\\obra\\importados.pun"));

  const std::vector<Campo> campos = {{"NUMERO", FTDouble, 19, 0}, {"Z", FTDouble, 19, 3}};
  struct Caso {
    const char* por;
    std::array<double, 3> vertice;
    std::vector<std::string> valores;
  } casos[] = {
      {"a number beyond an int", {1, 2, 0}, {"1e12", "1"}},
      {"a no-data height", {1, 2, 0}, {"5", "-1e38"}},
      {"a coordinate that is no number", {NAN, 2, 0}, {"5", "1"}},
      {"a no-data coordinate", {1, -1e38, 0}, {"5", "1"}},
  };
  for (const Caso& c : casos) {
    // A good entity first: what was read before the bad one is not written either.
    CrearEnObra(Shape{
        "malo", SHPT_POINT, campos, {{{{1, 1, 0}}, {}, {"1", "1"}}, {{c.vertice}, {}, c.valores}}});
    EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\malo.shp", "\\obra\\importados.pun")) << c.por;
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"), "lo que habia\n");
}

TEST_F(Mapex, ANumeroHeldAsTextMustBeANumberWhole) {
  // A table written by hand keeps NUMERO in a character field: a text that is a number
  // gives its point, one that only begins with a number refuses the import.
  const std::vector<Campo> campos = {{"NUMERO", FTString, 10, 0}, {"CODIGO", FTString, 25, 0}};
  struct Caso {
    const char* numero;
    const char* linea;  // the point line written, "" when the import is refused
  } casos[] = {
      {"12", "   12       5.000       6.000    0.000 A\n"},
      {" 17.9 ", "   17       5.000       6.000    0.000 A\n"},
      {"-3", "   -3       5.000       6.000    0.000 A\n"},
      {"12abc", ""},
      {"12 13", ""},
      {"abc", ""},
      {"1e999", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    CrearEnObra(Shape{"texto", SHPT_POINT, campos, {{{{5, 6, 0}}, {}, {c.numero, "A"}}}});
    WriteDeviceFile("\\obra\\importados.pun", "lo que habia\n");
    if (*c.linea == '\0') {
      EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\texto.shp", "\\obra\\importados.pun"));
      EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"), "lo que habia\n");
    } else {
      EXPECT_EQ(Call("Mapex", kImportar, "\\obra\\texto.shp", "\\obra\\importados.pun"), 1);
      EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"), c.linea);
    }
  }
}

// The device file's bytes changed in place: `bytes` written at `posicion`, or the file cut
// to `posicion` bytes when `bytes` is empty.
void Danar(const std::string& ruta, size_t posicion, const std::string& bytes) {
  const fs::path nativo = platform::NativePath(ruta.c_str());
  std::string datos = LeerNativo(nativo);
  if (bytes.empty())
    datos.resize(posicion);
  else
    datos.replace(posicion, bytes.size(), bytes);
  std::ofstream(nativo, std::ios::binary | std::ios::trunc) << datos;
}

TEST_F(Mapex, ADamagedShapefileIsRefusedWhole) {
  // Three points of 28 bytes each behind the 100-byte header: record i of the .shp at
  // 100 + 28 i, its .shx entry at 100 + 8 i (big-endian offset in 16-bit words); the
  // .dbf's record count is the little-endian word at byte 4.
  const std::vector<Campo> campos = {
      {"NUMERO", FTDouble, 5, 0}, {"CODIGO", FTString, 25, 0}, {"Z", FTDouble, 8, 3}};
  const Shape bueno{"danado",
                    SHPT_POINT,
                    campos,
                    {{{{1, 1, 0}}, {}, {"1", "A", "10"}},
                     {{{2, 2, 0}}, {}, {"2", "B", "20"}},
                     {{{3, 3, 0}}, {}, {"3", "C", "30"}}}};
  struct Caso {
    const char* por;
    const char* fichero;
    size_t posicion;
    std::string bytes;
  } casos[] = {
      {"the .shp cut in its last record", "\\obra\\danado.shp", 100 + 2 * 28 + 10, ""},
      {"the .shp cut after its second record", "\\obra\\danado.shp", 100 + 2 * 28, ""},
      {"a .shx offset into the header", "\\obra\\danado.shx", 100 + 8,
       std::string("\0\0\0\x10", 4)},
      {"a .shx offset at another record", "\\obra\\danado.shx", 100 + 8,
       std::string("\0\0\0\x32", 4)},
      {"a .shx offset past the end", "\\obra\\danado.shx", 100 + 16, std::string("\0\0\x10\0", 4)},
      {"a .dbf with a record short", "\\obra\\danado.dbf", 4, std::string("\x02\0\0\0", 4)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.por);
    CrearEnObra(bueno);
    ASSERT_EQ(Call("Mapex", kImportar, "\\obra\\danado.shp", "\\obra\\importados.pun"), 1);
    ASSERT_EQ(ReadDeviceFile("\\obra\\importados.pun"),
              "    1       1.000       1.000   10.000 A\n"
              "    2       2.000       2.000   20.000 B\n"
              "    3       3.000       3.000   30.000 C\n");
    WriteDeviceFile("\\obra\\importados.pun", "lo que habia\n");
    Danar(c.fichero, c.posicion, c.bytes);
    EXPECT_TRUE(Refuses("Mapex", kImportar, "\\obra\\danado.shp", "\\obra\\importados.pun"));
    EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"), "lo que habia\n");
  }
}

TEST_F(Mapex, ANullHeightIsImportedWithoutHeightAndExportedAsNull) {
  const std::vector<Campo> campos = {
      {"NUMERO", FTDouble, 5, 0}, {"CODIGO", FTString, 25, 0}, {"Z", FTDouble, 8, 3}};
  CrearEnObra(Shape{"nulos",
                    SHPT_POINT,
                    campos,
                    {{{{1, 1, 0}}, {}, {"1", "A", "10"}}, {{{2, 2, 0}}, {}, {"2", "B", ""}}}});
  ASSERT_EQ(Call("Mapex", kImportar, "\\obra\\nulos.shp", "\\obra\\importados.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\importados.pun"),
            "    1       1.000       1.000   10.000 A\n"
            "    2       2.000       2.000 -99999999.000 B\n");

  // Exported, the unset height is the table's null, and it comes back unset.
  WriteDeviceFile("\\obra\\puntos.pun", "1 1 1 10 A\n2 2 2 -99999999.000 B\n");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"), 1);
  DBFHandle dbf = DBFOpen(platform::NativePath("\\obra\\mapa.dbf").c_str(), "rb");
  ASSERT_TRUE(dbf);
  EXPECT_EQ(DBFGetRecordCount(dbf), 2);
  EXPECT_FALSE(DBFIsAttributeNULL(dbf, 0, 1));
  EXPECT_EQ(DBFReadDoubleAttribute(dbf, 0, 1), 10.0);
  EXPECT_TRUE(DBFIsAttributeNULL(dbf, 1, 1));
  DBFClose(dbf);
  ASSERT_EQ(Call("Mapex", kImportar, "\\obra\\mapa.shp", "\\obra\\vuelta.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\vuelta.pun"),
            "    1       1.000       1.000   10.000 A\n"
            "    2       2.000       2.000 -99999999.000 B\n");
}

// ---------------------------------------------------------------------------------------
// Export

struct Registro {
  double x, y;
  double numero, z;
  std::string codigo;
};

// The shapes and records of a shapefile on the device, read with shapelib.
std::vector<Registro> LeerShapefile(const std::string& nativo, int* tipo, std::string* campos) {
  std::vector<Registro> registros;
  SHPHandle shp = SHPOpen(nativo.c_str(), "rb");
  DBFHandle dbf = DBFOpen(nativo.c_str(), "rb");
  if (!shp || !dbf) {
    ADD_FAILURE() << "cannot open " << nativo;
    if (shp) SHPClose(shp);
    if (dbf) DBFClose(dbf);
    return registros;
  }
  int n = 0;
  SHPGetInfo(shp, &n, tipo, nullptr, nullptr);
  EXPECT_EQ(DBFGetRecordCount(dbf), n);
  for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
    char nombre[12];
    int ancho = 0, decimales = 0;
    const DBFFieldType t = DBFGetFieldInfo(dbf, i, nombre, &ancho, &decimales);
    *campos += std::string(nombre) + (t == FTString ? " C(" : " N(") + std::to_string(ancho) + "," +
               std::to_string(decimales) + ") ";
  }
  for (int k = 0; k < n; ++k) {
    SHPObject* o = SHPReadObject(shp, k);
    EXPECT_EQ(o->nVertices, 1);
    registros.push_back({o->padfX[0], o->padfY[0], DBFReadDoubleAttribute(dbf, k, 0),
                         DBFReadDoubleAttribute(dbf, k, 1), DBFReadStringAttribute(dbf, k, 2)});
    SHPDestroyObject(o);
  }
  SHPClose(shp);
  DBFClose(dbf);
  return registros;
}

TEST_F(Mapex, ExportWritesRecordKForShapeKWithTheThreeFields) {
  WriteDeviceFile("\\obra\\puntos.pun",
                  "1 500000.125 4400000.5 101.25 EJE\tinicio del eje\n"
                  "\n"
                  "2 500010 4400010\n"  // three fields: no point
                  "3,500020,4400020,-12.5,BORDE, IZQ\n"
                  "Nombre X Y Z\n"  // coordinates that are no numbers
                  "99999\t1\t2\t9999.999\t\n"
                  "-42 7 8 0 " +
                      std::string(25, 'c') + " \n");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\salida\\mapa.shp"), 0)
      << "a folder that does not exist";
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"), 1);
  int tipo = 0;
  std::string campos;
  const std::vector<Registro> r =
      LeerShapefile(platform::NativePath("\\obra\\mapa.shp"), &tipo, &campos);
  EXPECT_EQ(tipo, SHPT_POINT);
  EXPECT_EQ(campos, "NUMERO N(5,0) Z N(8,3) CODIGO C(25,0) ");
  ASSERT_EQ(r.size(), 4u);
  const Registro esperados[] = {{500000.125, 4400000.5, 1, 101.25, "EJE"},
                                {500020, 4400020, 3, -12.5, "BORDE, IZQ"},
                                {1, 2, 99999, 9999.999, ""},
                                {7, 8, -42, 0, std::string(25, 'c')}};
  for (size_t k = 0; k < r.size(); ++k) {
    EXPECT_EQ(r[k].x, esperados[k].x) << k;
    EXPECT_EQ(r[k].y, esperados[k].y) << k;
    EXPECT_EQ(r[k].numero, esperados[k].numero) << k;
    EXPECT_NEAR(r[k].z, esperados[k].z, 1e-9) << k;
    EXPECT_EQ(r[k].codigo, esperados[k].codigo) << k;
  }
  EXPECT_TRUE(DeviceFileExists("\\obra\\mapa.shx"));
  EXPECT_TRUE(DeviceFileExists("\\obra\\mapa.dbf"));

  // Exported again over the same name: the three files are replaced together.
  WriteDeviceFile("\\obra\\puntos.pun", "5 1 1 1 A\n");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"), 1);
  campos.clear();
  EXPECT_EQ(LeerShapefile(platform::NativePath("\\obra\\mapa.shp"), &tipo, &campos).size(), 1u);
}

TEST_F(Mapex, AnEmptyPointsFileGivesAnEmptyShapefileNamedAsAsked) {
  WriteDeviceFile("\\obra\\vacio.pun", "");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\vacio.pun", "\\obra\\MAPA.SHP"), 1);
  // The three files take the case of the name given.
  const testsupport::FolderSnapshot carpeta = SnapshotFolderOf("\\obra\\x");
  EXPECT_TRUE(carpeta.count("MAPA.SHP") && carpeta.count("MAPA.SHX") && carpeta.count("MAPA.DBF"));
  int tipo = 0;
  std::string campos;
  EXPECT_TRUE(LeerShapefile(platform::NativePath("\\obra\\MAPA.SHP"), &tipo, &campos).empty());
  EXPECT_EQ(campos, "NUMERO N(5,0) Z N(8,3) CODIGO C(25,0) ");
}

TEST_F(Mapex, AnExportTheTableCannotHoldIsRefusedAndLeavesNothing) {
  const char* casos[] = {
      "P1 1 2 3 A\n",                          // a name that is no number
      "12A 1 2 3 A\n",                         //
      "100000 1 2 3 A\n",                      // beyond N(5,0)
      "-10000 1 2 3 A\n",                      //
      "1.5 1 2 3 A\n",                         //
      "7 1 2 10000 A\n",                       // a height beyond N(8,3)
      "7 1 2 3 ABCDEFGHIJKLMNOPQRSTUVWXYZ\n",  // a code of 26 characters
  };
  for (const char* linea : casos) {
    // After a good point: the whole export is refused, not the one point.
    WriteDeviceFile("\\obra\\puntos.pun", std::string("1 1 1 1 BIEN\n") + linea);
    EXPECT_TRUE(Refuses("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp")) << linea;
  }
  // A shapefile that was there stays whole.
  WriteDeviceFile("\\obra\\puntos.pun", "4 10 20 30 A\n");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"), 1);
  WriteDeviceFile("\\obra\\puntos.pun", "4 10 20 30 A\nP 1 2 3\n");
  EXPECT_TRUE(Refuses("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"));
  EXPECT_TRUE(Refuses("Mapex", kExportar, "\\obra\\no_existe.pun", "\\obra\\mapa.shp"));
}

TEST_F(Mapex, ARenameThatFailsBetweenTheThreeFilesPutsTheOldSetBack) {
  WriteDeviceFile("\\obra\\puntos.pun", "4 10 20 30 A\n");
  ASSERT_EQ(Call("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"), 1);
  WriteDeviceFile("\\obra\\puntos.pun", "5 1 1 1 B\n6 2 2 2 C\n");
  for (int renombrados : {0, 1, 2}) {
    testsupport::FaultyFiles fallos;
    fallos.FailRenamesAfter(renombrados);  // the table, then the index, then the shapes
    EXPECT_TRUE(Refuses("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\mapa.shp"))
        << renombrados;
  }
  // Where there was no shapefile, none is left half made either.
  testsupport::FaultyFiles fallos;
  fallos.FailRenamesAfter(2);
  EXPECT_TRUE(Refuses("Mapex", kExportar, "\\obra\\puntos.pun", "\\obra\\otro.shp"));
}

}  // namespace
