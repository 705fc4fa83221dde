// A point of the UTM grid in geographic coordinates with the zone and ellipsoid of the
// configuration record, against GeographicLib's exact projection
// (referencia_proyeccion.txt).
#include "geodesy/PuntoGeograficas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

// One point of the reference table: UTM x, y of zone huso on esferoide, its latitude
// and longitude in degrees.
struct PuntoReferencia {
  double x, y, lat, lon;
};

// The first reference point of a zone and ellipsoid off the central meridian.
PuntoReferencia Referencia(int esferoide, int huso) {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/geodesy/referencia_proyeccion.txt");
  std::string linea;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream campos(linea);
    int e, h;
    double k0, lon0, lat0, fe, fn, lat, lon, x, y;
    campos >> e >> h >> k0 >> lon0 >> lat0 >> fe >> fn >> lat >> lon >> x >> y;
    if (e == esferoide && h == huso && lat > 30 && std::abs(lon - lon0) > 2)
      return {x, y, lat, lon};
  }
  ADD_FAILURE() << "no reference point of spheroid " << esferoide << " zone " << huso;
  return {};
}

class PuntoGeograficasTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\prog\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
  void Configurar(int huso, int elipsoide) {
    RegConfiguracion reg;
    ASSERT_EQ(CargarConfiguracion(&reg), 1);
    reg.husoUtm = huso;
    reg.elipsoide = elipsoide;
    ASSERT_EQ(GuardarConfiguracion(reg), 1);
  }
};

TEST_F(PuntoGeograficasTest, TheConfiguredZoneAndEllipsoid) {
  // The default configuration: zone 30 on Hayford (International 1909).
  const PuntoReferencia r = Referencia(4, 30);
  RegPunto3D g{-1, -1, -1};
  ASSERT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{r.x, r.y, 654.321}, &g), 1);
  EXPECT_NEAR(g.X, r.lon, 1e-10);
  EXPECT_NEAR(g.Y, r.lat, 1e-10);
  EXPECT_EQ(g.Z, 654.321);
  // WGS-84 is stored as 8 (GRS 1980, whose axes differ from WGS 84's by 0.1 mm).
  Configurar(31, 8);
  const PuntoReferencia w = Referencia(12, 31);
  ASSERT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{w.x, w.y, 0}, &g), 1);
  EXPECT_NEAR(g.X, w.lon, 1e-8);  // a millimetre
  EXPECT_NEAR(g.Y, w.lat, 1e-8);
  // The same grid point read in another zone is another place.
  Configurar(29, 8);
  ASSERT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{w.x, w.y, 0}, &g), 1);
  EXPECT_NEAR(g.X, w.lon - 12.0, 0.01);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PuntoGeograficasTest, NothingWhenItCannotConvert) {
  RegPunto3D g{-1, -2, -3};
  Configurar(0, 4);  // no zone
  EXPECT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{500000, 4400000, 1}, &g), 0);
  Configurar(30, 4);
  EXPECT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{std::nan(""), 4400000, 1}, &g), 0);
  EXPECT_TRUE(TakeBoxes().empty());
  // A configuration that cannot be read: its own box.
  WriteDeviceFile("\\prog\\config.ini", "corto");
  EXPECT_EQ(ConvertirPuntoAGeograficas(RegPunto3D{500000, 4400000, 1}, &g), 0);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(g.X, -1);
  EXPECT_EQ(g.Y, -2);
  EXPECT_EQ(g.Z, -3);
}

}  // namespace
