// The position-device binding against a test library (tests/modules/PosicionPrueba.cpp):
// arguments and out pointers arrive whole, only the low byte of an answer counts, and a
// missing entry answers false without touching anything.
#include "legacy/computations/PosicionDll.h"

#include <gtest/gtest.h>

#include "tests/support/registry_fixture.h"

namespace {

using PosicionDll = testsupport::RegistryDeviceTest;

TEST_F(PosicionDll, EntriesAreCalledWithTheirArguments) {
  CPosicionDll dll;
  EXPECT_FALSE(dll.Iniciar());  // nothing loaded
  ASSERT_TRUE(dll.Cargar("PosicionPrueba.dll"));
  EXPECT_TRUE(dll.Iniciar());
  EXPECT_FALSE(dll.Terminar());  // false in the low byte, set bits above it
  EXPECT_TRUE(dll.Conectar(3, 38400, 8, 0, 1, 2, true, 15));
  EXPECT_TRUE(dll.Desconectar(3));
  EXPECT_FALSE(dll.Desconectar(4));

  // Ten out pointers, each written through (a pointer cut to 32 bits would miss them).
  double lat = 0, lon = 0, alt = 0, ph = 0, pv = 0, rumbo = 0, vel = 0;
  int calidad = 0, satelites = 0;
  unsigned segundos = 0;
  ASSERT_TRUE(
      dll.LeerPosicion(&lat, &lon, &alt, &ph, &pv, &calidad, &satelites, &rumbo, &vel, &segundos));
  EXPECT_EQ(lat, 40.4168);
  EXPECT_EQ(lon, -3.7038);
  EXPECT_EQ(alt, 667.25);
  EXPECT_EQ(ph, 0.012);
  EXPECT_EQ(pv, 0.021);
  EXPECT_EQ(calidad, 4);
  EXPECT_EQ(satelites, 11);
  EXPECT_EQ(rumbo, 123.5);
  EXPECT_EQ(vel, 1.25);
  EXPECT_EQ(segundos, 45296u);

  int puerto = -1, velocidad = -1;
  EXPECT_TRUE(dll.SetPuertoTerminal(7));
  EXPECT_TRUE(dll.GetPuertoTerminal(&puerto));
  EXPECT_EQ(puerto, 7);
  EXPECT_TRUE(dll.GetPuertoTerminal(&puerto, &velocidad));
  EXPECT_EQ(velocidad, 38400);
  int modelo = -1, marca = -1, sinDatos = -1;
  EXPECT_TRUE(dll.SetModeloActual(12));
  EXPECT_TRUE(dll.GetModeloActual(&modelo));
  EXPECT_EQ(modelo, 12);
  EXPECT_TRUE(dll.GetMarcaModelo(&marca));
  EXPECT_EQ(marca, 77);
  EXPECT_TRUE(dll.SegundosSinRecibirDatos(&sinDatos));
  EXPECT_EQ(sinDatos, 3);
  EXPECT_TRUE(dll.InicializarVarGenericas());
  EXPECT_TRUE(dll.GetModeloActual(&modelo));
  EXPECT_EQ(modelo, 0);

  // Entries the library lacks: false, and the out value untouched.
  int sinPosicion = 99;
  EXPECT_FALSE(dll.SegundosSinRecibirPosicion(&sinPosicion));
  EXPECT_EQ(sinPosicion, 99);
  EXPECT_FALSE(dll.EsConfigurable());
  EXPECT_TRUE(dll.Iniciar());  // the others are unaffected
}

}  // namespace
