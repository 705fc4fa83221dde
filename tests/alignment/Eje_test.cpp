// The alignment objects: the design standard, the alignment of records (lookups,
// start radii, sorting, point at a chainage, splitting), lists of values, and the
// alignment of element objects (ownership, copies, chainages and the edits its elements
// forward to it).
#include "alignment/Eje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/CalculosPk.h"
#include "alignment/Clotoide.h"
#include "alignment/Recta.h"
#include "core/Registro.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "tests/alignment/EjeSintetico.h"
#include "tests/support/registry_fixture.h"

namespace {

using sintetico::Tramo;

using EjeEnDispositivo = testsupport::RegistryDeviceTest;

// Straight, clothoid A 150 into an arc of radius 300, the arc, clothoid out, straight.
std::vector<RegElementoEje> Curva(double sentido = 1) {
  const double r = 300 * sentido;
  return sintetico::Encadenar({{TIPO_REGISTRO_RECTA, 100, 0, 0},
                               {TIPO_REGISTRO_CLOTOIDE, 75, 150, r},
                               {TIPO_REGISTRO_ARCO, 50, 0, r},
                               {TIPO_REGISTRO_CLOTOIDE, 75, 150, 0},
                               {TIPO_REGISTRO_RECTA, 120, 0, 0}},
                              1000, 2000, 20, 500);
}

void Cargar(CEje* eje, const std::vector<RegElementoEje>& registros) {
  for (const auto& r : registros) {
    RegElementoEjeEdicion b;
    ConvertirElementoEjeAEdicion(&b, &r);
    eje->Anadir(b);
  }
}

// The elements of the records, as the editor makes them.
void CargarElementos(CEjeElementos* eje, const std::vector<RegElementoEje>& registros) {
  Cargar(&eje->registros, registros);
  for (int i = 0; i + 1 < static_cast<int>(registros.size()); ++i) {
    CElementoEje* e = CrearElementoEje(*eje->registros.ObtenerElemento(i),
                                       eje->registros.RadioInicialElemento(i));
    ASSERT_NE(e, nullptr);
    eje->Anadir(e);
  }
}

RegPunto3D Inicio(const CElementoEje* e) {
  RegPunto3D p;
  e->ObtenerPuntoInicial(&p);
  return p;
}

RegPunto3D Fin(const CElementoEje* e) {
  RegPunto3D p;
  e->ObtenerPuntoFinal(&p);
  return p;
}

double Distancia(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Every element starts where the one before it ends.
void EsperarUnido(CEjeElementos& eje, double tol) {
  for (int i = 1; i < eje.ObtenerNumElementos(); ++i) {
    EXPECT_LT(Distancia(Fin(*eje.ObtenerElemento(i - 1)), Inicio(*eje.ObtenerElemento(i))), tol)
        << "joint " << i;
  }
}

// ---- The design standard --------------------------------------------------------------

TEST_F(EjeEnDispositivo, DesignStandardFromTheRegistry) {
  RegNormaDiseno norma;
  EXPECT_STREQ(norma.fichero, "ES-LRM3.DAT");
  EXPECT_EQ(norma.velocidad, 80);
  EXPECT_EQ(norma.valor, 0);
  EXPECT_EQ(norma.indice, -1);
  EXPECT_EQ(norma.SinFichero(), 0);
  {
    RegParametroReal v(PARAM_VELOCIDAD);
    v.FijarValor(1200);  // kept within 0..1000
    CParametroTexto f(PARAM_FICHERO_NORMA);
    std::strcpy(f.ObtenerTextoParaEscribir(), "AASHTO.DAT");
  }
  RegNormaDiseno otra;
  EXPECT_STREQ(otra.fichero, "AASHTO.DAT");
  EXPECT_EQ(otra.velocidad, 1000);
  char texto[TAM_FICHERO_NORMA];
  otra.ObtenerFichero(texto);
  EXPECT_STREQ(texto, "AASHTO.DAT");
  EXPECT_EQ(otra.Limpiar(), 0);
  EXPECT_EQ(otra.SinFichero(), 1);
  EXPECT_EQ(otra.velocidad, 0);
}

TEST_F(EjeEnDispositivo, DesignStandardLines) {
  RegNormaDiseno n;
  EXPECT_EQ(n.LeerLinea("*NORMA1 100 3\n"), 1);
  EXPECT_STREQ(n.fichero, "NORMA1");
  EXPECT_EQ(n.velocidad, 100);
  EXPECT_EQ(n.valor, 3);
  EXPECT_EQ(n.LeerLinea("*\tNORMA2\t60.5  7"), 1);
  EXPECT_STREQ(n.fichero, "NORMA2");
  EXPECT_EQ(n.velocidad, 60.5);
  EXPECT_EQ(n.valor, 7);
  // The name is kept once read, even when the numbers are missing.
  EXPECT_EQ(n.LeerLinea("*NORMA3 90"), 0);
  EXPECT_STREQ(n.fichero, "NORMA3");
  EXPECT_EQ(n.velocidad, 90);
  EXPECT_EQ(n.valor, 7);
  // Without the star nothing changes.
  EXPECT_EQ(n.LeerLinea("NORMA4 10 1"), 0);
  EXPECT_STREQ(n.fichero, "NORMA3");
  EXPECT_EQ(n.LeerLinea(""), 0);
}

TEST_F(EjeEnDispositivo, DesignStandardBinaryRecord) {
  unsigned char bytes[268] = {};
  std::memcpy(bytes, "NORMA.BIN", 9);
  const double v = 120.25;
  unsigned char vb[8];
  std::memcpy(vb, &v, 8);  // this machine is little-endian, as the file is
  std::memcpy(bytes + 256, vb, 8);
  bytes[264] = 0xFE;  // -2 as 4 little-endian bytes
  bytes[265] = 0xFF;
  bytes[266] = 0xFF;
  bytes[267] = 0xFF;
  WriteDeviceFile("\\norma.bin", std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
  FILE* f = platform::OpenFile("\\norma.bin", "rb");
  ASSERT_NE(f, nullptr);
  RegNormaDiseno n;
  EXPECT_EQ(n.LeerBinario(f), 1);
  EXPECT_STREQ(n.fichero, "NORMA.BIN");
  EXPECT_EQ(n.velocidad, 120.25);
  EXPECT_EQ(n.valor, -2);
  // At the end of the file: the first read fails.
  EXPECT_EQ(n.LeerBinario(f), 0);
  std::fclose(f);
  // Cut after the name: the name is read, then the failure.
  WriteDeviceFile("\\corta.bin", std::string(reinterpret_cast<char*>(bytes), 260));
  f = platform::OpenFile("\\corta.bin", "rb");
  RegNormaDiseno m;
  EXPECT_EQ(m.LeerBinario(f), 0);
  EXPECT_STREQ(m.fichero, "NORMA.BIN");
  EXPECT_EQ(m.velocidad, 80);
  std::fclose(f);
}

// ---- CEje -----------------------------------------------------------------------------

TEST_F(EjeEnDispositivo, RecordLookupsAndStartRadii) {
  CEje eje;
  EXPECT_EQ(eje.etiqueta[0], '\0');
  EXPECT_EQ(eje.dato, 0);
  EXPECT_EQ(eje.codigo, 0);
  EXPECT_STREQ(eje.norma.fichero, "ES-LRM3.DAT");
  Cargar(&eje, Curva());
  EXPECT_EQ(eje.ExistePk(600.00009), 1);
  EXPECT_EQ(eje.ExistePk(600.0002), 0);
  EXPECT_EQ(eje.IndiceElementoEnPk(500), 0);
  EXPECT_EQ(eje.IndiceElementoEnPk(600), 1);  // an element contains its start only
  EXPECT_EQ(eje.IndiceElementoEnPk(674.9), 1);
  EXPECT_EQ(eje.IndiceElementoEnPk(920), -1);  // the end record has no length
  RegElementoEjeEdicion r{};
  r.pk = 675.00005;
  EXPECT_EQ(eje.BuscarRegistroPorPk(r), 2);
  EXPECT_EQ(eje.AnadirSiNuevo(r), 0);
  r.pk = 10000;
  EXPECT_EQ(eje.AnadirSiNuevo(r), 1);
  EXPECT_EQ(eje.ObtenerNumElementos(), 7);

  EXPECT_EQ(eje.RadioInicialElemento(0), 0);
  EXPECT_EQ(eje.RadioInicialElemento(1), 0);
  EXPECT_EQ(eje.RadioInicialElemento(2), 300);  // the arc after the entry clothoid
  EXPECT_EQ(eje.RadioInicialElemento(3), 300);  // the exit clothoid (radius 0) starts at 300
  // A clothoid turning the other way after an arc starts from an infinite radius.
  eje.ObtenerElemento(3)->radio = -200;
  EXPECT_EQ(eje.RadioInicialElemento(3), 0);
}

TEST_F(EjeEnDispositivo, SortingAndPointAtAChainage) {
  CEje eje;
  std::vector<RegElementoEje> c = Curva();
  Cargar(&eje, c);
  std::swap(*eje.ObtenerElemento(0), *eje.ObtenerElemento(4));
  eje.Ordenar([](const void* a, const void* b) {
    const double x = static_cast<const RegElementoEjeEdicion*>(a)->pk;
    const double y = static_cast<const RegElementoEjeEdicion*>(b)->pk;
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i)
    EXPECT_EQ(eje.ObtenerElemento(i)->pk, c[i].pk);
  RegPunto3D p, q;
  double az1, az2, r1, r2;
  ASSERT_EQ(eje.CalcularPuntoEnPk(690, -4, &p, &az1, &r1), 1);
  ASSERT_EQ(CalcularPuntoEnPk(static_cast<int>(c.size()), c.data(), 690, -4, &q, &az2, &r2), 1);
  EXPECT_EQ(p.X, q.X);
  EXPECT_EQ(p.Y, q.Y);
  EXPECT_EQ(az1, az2);
  EXPECT_EQ(r1, 300);
  EXPECT_EQ(eje.CalcularPuntoEnPk(2000, 0, &p, &az1, &r1), 0);
}

TEST_F(EjeEnDispositivo, SplittingAStraightAndAClothoid) {
  CEje eje;
  Cargar(&eje, sintetico::Encadenar({{TIPO_REGISTRO_RECTA, 100, 0, 0},
                                     {TIPO_REGISTRO_CLOTOIDE, 75, 150, 300},
                                     {TIPO_REGISTRO_ARCO, 50, 0, 300}},
                                    0, 0, 0, 1000));
  EXPECT_EQ(eje.PartirEnPk(1100.00005), 0);  // a record starts there
  EXPECT_EQ(eje.PartirEnPk(1225), 0);        // the end record contains nothing
  ASSERT_EQ(eje.PartirEnPk(1040), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 5);
  const RegElementoEjeEdicion a = *eje.ObtenerElemento(0), b = *eje.ObtenerElemento(1);
  EXPECT_EQ(a.longitud, 40);
  EXPECT_EQ(b.longitud, 60);
  EXPECT_EQ(b.pk, 1040);
  EXPECT_EQ(b.tipo, TIPO_REGISTRO_RECTA);
  EXPECT_EQ(b.azimut, a.azimut);
  EXPECT_NEAR(b.x, 0, 1e-9);
  EXPECT_NEAR(b.y, 40, 1e-9);

  // The clothoid at its middle: the first half ends at A^2 / 37.5 = 600, the second
  // keeps the end radius 300 and both the parameter.
  RegPunto3D medio;
  double azMedio, radio;
  ASSERT_EQ(eje.CalcularPuntoEnPk(1137.5, 0, &medio, &azMedio, &radio), 1);
  ASSERT_EQ(eje.PartirEnPk(1137.5), 1);
  const RegElementoEjeEdicion c1 = *eje.ObtenerElemento(2), c2 = *eje.ObtenerElemento(3);
  EXPECT_EQ(c1.tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_NEAR(c1.radio, 600, 1e-3);
  EXPECT_EQ(c1.longitud, 37.5);
  EXPECT_EQ(c1.parametro, 150);
  EXPECT_EQ(c2.tipo, TIPO_REGISTRO_CLOTOIDE);
  EXPECT_EQ(c2.radio, 300);
  EXPECT_EQ(c2.parametro, 150);
  EXPECT_EQ(c2.longitud, 37.5);
  EXPECT_EQ(c2.x, medio.X);
  EXPECT_EQ(c2.azimut, azMedio);
  // The alignment is the same line: points on the two halves are those of before.
  std::vector<RegElementoEje> antes = sintetico::Encadenar({{TIPO_REGISTRO_RECTA, 100, 0, 0},
                                                            {TIPO_REGISTRO_CLOTOIDE, 75, 150, 300},
                                                            {TIPO_REGISTRO_ARCO, 50, 0, 300}},
                                                           0, 0, 0, 1000);
  for (double pk : {1120.0, 1150.0, 1174.0, 1200.0}) {
    RegPunto3D p, q;
    double az, r;
    ASSERT_EQ(eje.CalcularPuntoEnPk(pk, 2, &p, &az, &r), 1);
    ASSERT_EQ(CalcularPuntoEnPk(static_cast<int>(antes.size()), antes.data(), pk, 2, &q, &az, &r),
              1);
    EXPECT_LT(Distancia(p, q), 1e-5) << pk;
  }
}

TEST(ListaValores, SortedAscendingOrDescending) {
  CVectorBloques<double> l(128);
  for (int k = 0; k < 300; ++k) l.Anadir(std::fmod(k * 37.0, 101.0));  // more than a block
  OrdenarListaValores(&l, 0);
  for (int k = 1; k < 300; ++k) EXPECT_LE(*l.ObtenerElemento(k - 1), *l.ObtenerElemento(k));
  OrdenarListaValores(&l, 1);
  for (int k = 1; k < 300; ++k) EXPECT_GE(*l.ObtenerElemento(k - 1), *l.ObtenerElemento(k));
  const double a = 1, b = 2;
  EXPECT_EQ(CompararValoresAscendente(&a, &b), -1);
  EXPECT_EQ(CompararValoresAscendente(&b, &a), 1);
  EXPECT_EQ(CompararValoresAscendente(&a, &a), 0);
  EXPECT_EQ(CompararValoresDescendente(&a, &b), 1);
}

// ---- CEjeElementos --------------------------------------------------------------------

TEST_F(EjeEnDispositivo, ElementsKnowTheirAlignment) {
  CEjeElementos eje;
  EXPECT_EQ(eje.modificado, 0);
  EXPECT_EQ(eje.estado, 0);
  CargarElementos(&eje, Curva());
  ASSERT_EQ(eje.ObtenerNumElementos(), 5);
  // The entry clothoid of straight-clothoid-arc-clothoid-straight is editable only
  // inside its alignment.
  CElementoEje* entrada = *eje.ObtenerElemento(1);
  EXPECT_EQ(entrada->EsEditable(), 1);
  std::unique_ptr<CElementoEje> libre(entrada->Clonar());
  EXPECT_EQ(libre->EsEditable(), 0);
  EXPECT_EQ(libre->ModificarAzimut(10), 0);
  EXPECT_EQ(libre->TrasladarEje(RegPunto3D{0, 0, 0}), 0);
  std::unique_ptr<CRecta> recta(new CRecta(RegPunto3D{0, 0, 0}, RegPunto3D{0, 10, 0}));
  EXPECT_EQ(recta->ModificarLongitud(5), 0);
  EXPECT_EQ(eje.ModificarLongitudRecta(5, recta.get()), 0);  // not one of its elements
  // Inserted elements belong to it as well.
  CRecta* nueva = new CRecta(RegPunto3D{0, 0, 0}, RegPunto3D{0, 10, 0});
  eje.InsertarElemento(0, nueva);
  EXPECT_EQ(nueva->EstaEntreRectas(), 1);  // the first element of its alignment
  EXPECT_EQ(eje.EliminarElementos(), 6);
  eje.FijarNumElementos(0);
}

TEST_F(EjeEnDispositivo, ChainagesAndCopies) {
  CEjeElementos eje;
  for (double l : {10.0, 20.0, 30.0}) {
    eje.Anadir(new CRecta(RegPunto3D{0, 0, 0}, RegPunto3D{0, l, 0}));
  }
  eje.modificado = 1;
  eje.FijarPkInicial(500);
  EXPECT_EQ((*eje.ObtenerElemento(0))->ObtenerPk(), 500);
  EXPECT_EQ((*eje.ObtenerElemento(1))->ObtenerPk(), 510);
  EXPECT_EQ((*eje.ObtenerElemento(2))->ObtenerPk(), 530);
  EXPECT_EQ(eje.modificado, 0);
  (*eje.ObtenerElemento(1))->FijarPk(1000);
  EXPECT_EQ(eje.RecalcularPks(1), 3);
  EXPECT_EQ((*eje.ObtenerElemento(1))->ObtenerPk(), 1000);
  EXPECT_EQ((*eje.ObtenerElemento(2))->ObtenerPk(), 1020);

  eje.estado = 4;
  eje.modificado = 1;
  CEjeElementos copia(eje);
  ASSERT_EQ(copia.ObtenerNumElementos(), 3);
  EXPECT_EQ(copia.estado, 4);
  EXPECT_EQ(copia.modificado, 0);
  EXPECT_EQ((*copia.ObtenerElemento(0))->ObtenerPk(), 500);
  EXPECT_EQ((*copia.ObtenerElemento(1))->ObtenerPk(), 510);  // re-chained from the first
  EXPECT_EQ((*copia.ObtenerElemento(2))->ObtenerPk(), 530);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(*copia.ObtenerElemento(i), *eje.ObtenerElemento(i));  // clones of its own
    EXPECT_EQ((*copia.ObtenerElemento(i))->ObtenerLongitud(),
              (*eje.ObtenerElemento(i))->ObtenerLongitud());
  }
  // Editing the copy leaves the original alone.
  CElementoEje* c0 = *copia.ObtenerElemento(0);
  ASSERT_EQ(c0->TrasladarEje(RegPunto3D{100, 0, 0}), 1);
  EXPECT_EQ(copia.modificado, 1);
  EXPECT_EQ(Inicio(*eje.ObtenerElemento(0)).X, 0);
  CEjeElementos vacia;
  CEjeElementos copiaVacia(vacia);
  EXPECT_EQ(copiaVacia.ObtenerNumElementos(), 0);
}

TEST_F(EjeEnDispositivo, MovingAndTurningTheWholeAlignment) {
  for (double sentido : {1.0, -1.0}) {
    CEjeElementos eje;
    CargarElementos(&eje, Curva(sentido));
    std::vector<RegPunto3D> antes;
    for (int i = 0; i < 5; ++i) antes.push_back(Inicio(*eje.ObtenerElemento(i)));
    antes.push_back(Fin(*eje.ObtenerElemento(4)));

    CElementoEje* arco = *eje.ObtenerElemento(2);
    const RegPunto3D destino{5000, 6000, 12};
    ASSERT_EQ(arco->TrasladarEje(destino), 1);
    EXPECT_EQ(eje.modificado, 1);
    EXPECT_LT(Distancia(Inicio(arco), destino), 1e-9);
    const double dx = destino.X - antes[2].X, dy = destino.Y - antes[2].Y;
    for (int i = 0; i < 5; ++i) {
      const RegPunto3D p = Inicio(*eje.ObtenerElemento(i));
      EXPECT_NEAR(p.X, antes[i].X + dx, 1e-6);
      EXPECT_NEAR(p.Y, antes[i].Y + dy, 1e-6);
    }
    EsperarUnido(eje, 1e-6);

    // Turning the exit clothoid by 10 gons turns everything about its start.
    eje.modificado = 0;
    CElementoEje* salida = *eje.ObtenerElemento(3);
    const RegPunto3D pivote = Inicio(salida);
    const double az = salida->ObtenerAzimut();
    std::vector<RegPunto3D> movidos;
    for (int i = 0; i < 5; ++i) movidos.push_back(Inicio(*eje.ObtenerElemento(i)));
    movidos.push_back(Fin(*eje.ObtenerElemento(4)));
    ASSERT_EQ(salida->ModificarAzimut(az + 10), 1);
    EXPECT_EQ(eje.modificado, 1);
    EXPECT_NEAR(salida->ObtenerAzimut(), az + 10, 1e-9);
    const double g = 10 * std::numbers::pi / 200;
    for (int i = 0; i < 5; ++i) {
      // Clockwise by g about the pivot (azimuths grow clockwise).
      const double x = movidos[i].X - pivote.X, y = movidos[i].Y - pivote.Y;
      const RegPunto3D esperado{pivote.X + x * std::cos(g) + y * std::sin(g),
                                pivote.Y - x * std::sin(g) + y * std::cos(g), 0};
      EXPECT_LT(Distancia(Inicio(*eje.ObtenerElemento(i)), esperado), 1e-6) << i;
    }
    EsperarUnido(eje, 1e-6);
  }
}

TEST_F(EjeEnDispositivo, StraightAzimuthAndLength) {
  CEjeElementos eje;
  CargarElementos(&eje, Curva());
  CRecta* primera = static_cast<CRecta*>(*eje.ObtenerElemento(0));
  // The first straight, followed by a clothoid: the rest turns with it.
  const RegPunto3D inicio = Inicio(primera);
  ASSERT_EQ(primera->ModificarAzimut(primera->ObtenerAzimut() - 5), 1);
  EXPECT_LT(Distancia(Inicio(primera), inicio), 1e-9);
  EsperarUnido(eje, 1e-6);
  EXPECT_NEAR((*eje.ObtenerElemento(4))->ObtenerAzimut(), Curva()[4].azimut - 5, 1e-6);

  // The first straight keeps its end and the chainage there.
  const RegPunto3D fin = Fin(primera);
  const double pkFin = primera->ObtenerPk() + primera->ObtenerLongitud();
  ASSERT_EQ(primera->ModificarLongitud(70), 1);
  EXPECT_NEAR(primera->ObtenerLongitud(), 70, 1e-9);
  EXPECT_LT(Distancia(Fin(primera), fin), 1e-9);
  EXPECT_NEAR(primera->ObtenerPk() + 70, pkFin, 1e-9);
  // The last one keeps its start.
  CRecta* ultima = static_cast<CRecta*>(*eje.ObtenerElemento(4));
  const RegPunto3D inicioUltima = Inicio(ultima);
  ASSERT_EQ(ultima->ModificarLongitud(40), 1);
  EXPECT_LT(Distancia(Inicio(ultima), inicioUltima), 1e-9);
  EXPECT_NEAR(ultima->ObtenerLongitud(), 40, 1e-9);

  // An interior straight needs a straight after it, which then runs to its own end.
  CEjeElementos rectas;
  CargarElementos(&rectas, sintetico::Encadenar({{TIPO_REGISTRO_RECTA, 100, 0, 0},
                                                 {TIPO_REGISTRO_RECTA, 100, 0, 0},
                                                 {TIPO_REGISTRO_RECTA, 100, 0, 0}},
                                                0, 0, 50, 0));
  CRecta* media = static_cast<CRecta*>(*rectas.ObtenerElemento(1));
  const RegPunto3D finSiguiente = Fin(*rectas.ObtenerElemento(2));
  ASSERT_EQ(media->ModificarLongitud(60), 1);
  CElementoEje* siguiente = *rectas.ObtenerElemento(2);
  EXPECT_LT(Distancia(Inicio(siguiente), Fin(media)), 1e-9);
  EXPECT_LT(Distancia(Fin(siguiente), finSiguiente), 1e-9);
  EXPECT_NEAR(siguiente->ObtenerLongitud(), 140, 1e-9);
  EXPECT_NEAR(siguiente->ObtenerPk(), 160, 1e-9);
  EXPECT_EQ(siguiente->ModificarLongitud(200), 1);  // the new straight is the alignment's too
  // A straight followed by a curve cannot change its length on its own.
  CEjeElementos curva;
  CargarElementos(&curva, sintetico::Encadenar({{TIPO_REGISTRO_RECTA, 100, 0, 0},
                                                {TIPO_REGISTRO_RECTA, 100, 0, 0},
                                                {TIPO_REGISTRO_ARCO, 100, 0, 300},
                                                {TIPO_REGISTRO_RECTA, 100, 0, 0}},
                                               0, 0, 0, 0));
  curva.modificado = 0;
  EXPECT_EQ(static_cast<CRecta*>(*curva.ObtenerElemento(1))->ModificarLongitud(50), 0);
  EXPECT_EQ(curva.modificado, 0);
}

// "FinalRectaFijo": a straight after the one turned, ending the alignment, keeps its end
// (1, the default) or follows unturned (0).
TEST_F(EjeEnDispositivo, TurnedStraightBeforeTheLastStraight) {
  for (int fijo : {1, 0}) {
    {
      RegParametroEntero p(PARAM_FINAL_RECTA_FIJO);
      p.FijarValor(fijo);
    }
    CEjeElementos eje;
    CargarElementos(&eje, sintetico::Encadenar(
                              {{TIPO_REGISTRO_RECTA, 100, 0, 0}, {TIPO_REGISTRO_RECTA, 100, 0, 0}},
                              0, 0, 0, 0));
    CRecta* primera = static_cast<CRecta*>(*eje.ObtenerElemento(0));
    CElementoEje* segunda = *eje.ObtenerElemento(1);
    const RegPunto3D fin = Fin(segunda);
    ASSERT_EQ(primera->ModificarAzimut(20), 1);
    EXPECT_LT(Distancia(Inicio(segunda), Fin(primera)), 1e-9);
    if (fijo) {
      EXPECT_LT(Distancia(Fin(segunda), fin), 1e-9);
      EXPECT_NEAR(segunda->ObtenerLongitud(), Distancia(Fin(primera), fin), 1e-9);
    } else {
      EXPECT_NEAR(segunda->ObtenerAzimut(), 0, 1e-9);
      EXPECT_NEAR(segunda->ObtenerLongitud(), 100, 1e-9);
    }
  }
}

}  // namespace
