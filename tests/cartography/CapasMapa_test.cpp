// Map layers: names without regard to case and cut to 32 bytes, one owner for every
// entity however layers are inserted and removed, extents, progressive drawing, the
// nearest-entity search and the visibility remembered between views.
#include "cartography/CapasMapa.h"

#include <gtest/gtest.h>

#include <string>

#include "cartography/PuntosMapa.h"
#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::CVistaMapaPrueba;
using pruebamapa::EntidadContada;
using pruebamapa::P;

class CapasMapa : public ::testing::Test {
 protected:
  void SetUp() override {
    EntidadContada::vivas = 0;
    EntidadContada::borradas = 0;
    VaciarVisibilidadesCapas();
  }
  void TearDown() override { VaciarVisibilidadesCapas(); }

  static EntidadContada* En(double x, double y) {
    auto* e = new EntidadContada(RegExtension(x, y, x, y));
    e->tienePunto = true;
    e->punto = RegPunto3D{x, y, 0};
    return e;
  }
};

TEST_F(CapasMapa, NamesAreFoundWithoutRegardToCaseAndCutTo32Bytes) {
  CListaCapasMapa capas;
  capas.AnadirCapa("puntos");
  const std::string cuarenta = "Una capa de nombre largo, cuarenta letras";  // 41 bytes
  capas.AnadirCapa(cuarenta.c_str());
  // 31 bytes and an "ñ" (2 bytes) where the cut falls: stored without the half character.
  const std::string conEnie = std::string(31, 'n') + "\xC3\xB1" + "xyz";
  capas.AnadirCapa(conEnie.c_str());

  EXPECT_TRUE(capas.ExisteCapa("PUNTOS"));
  EXPECT_EQ(capas.BuscarCapa("Puntos"), 0);
  EXPECT_EQ(std::string(capas.ObtenerCapa(1)->ObtenerNombre()), cuarenta.substr(0, 32));
  EXPECT_EQ(capas.BuscarCapa(cuarenta.c_str()), 1);
  EXPECT_EQ(capas.BuscarCapa(cuarenta.substr(0, 32).c_str()), 1);
  EXPECT_EQ(capas.BuscarCapa(cuarenta.substr(0, 31).c_str()), -1);
  EXPECT_EQ(capas.BuscarCapa(conEnie.c_str()), 2);
  EXPECT_EQ(capas.BuscarCapa(nullptr), -1);
  // The first layer of a name wins; AnadirCapa does not look for it.
  capas.AnadirCapa("PUNTOS");
  EXPECT_EQ(capas.NumeroCapas(), 4);
  EXPECT_EQ(capas.BuscarCapa("puntos"), 0);
  EXPECT_EQ(capas.SeleccionarCapa("una capa de nombre largo, cuarenta"), 1);
  EXPECT_EQ(capas.ObtenerCapaActual(), 1);
  EXPECT_EQ(capas.SeleccionarCapa("ninguna"), -1);
  EXPECT_EQ(capas.ObtenerCapaActual(), 1);
}

TEST_F(CapasMapa, OperationsOnAMissingLayerDoNothing) {
  CListaCapasMapa capas;
  capas.AnadirCapa("A");
  auto* e = En(1, 1);
  EXPECT_EQ(capas.AnadirEntidad("B", e), -1);  // not taken over
  EXPECT_EQ(capas.NumeroCapas(), 1);
  EXPECT_EQ(capas.AnadirEntidad("a", nullptr), -1);
  EXPECT_EQ(capas.AnadirEntidad("a", e), 0);
  EXPECT_FALSE(capas.EsVisible("B"));
  capas.FijarVisible("B", false);
  EXPECT_TRUE(capas.EsVisible("A"));
  EXPECT_EQ(capas.FijarTamanoCapa("B", 5), -1);
  EXPECT_EQ(capas.FijarColorIndiceCapa("A", 1), 1);
  EXPECT_EQ(e->ObtenerColor(), RGB(255, 0, 0));
  capas.EliminarCapa("B");
  capas.EliminarCapaIndice(3);
  capas.EliminarCapaIndice(-1);
  capas.InsertarCapa("C", 5);
  EXPECT_EQ(capas.NumeroCapas(), 1);
  EXPECT_EQ(EntidadContada::vivas, 1);
}

// Layers used to be values that carried their entity pointers: inserting and removing
// layers moved copies around, so an entity could be deleted twice or lost. Each entity
// has one owner and is deleted exactly once.
TEST_F(CapasMapa, InsertingAndRemovingLayersDeletesEachEntityOnce) {
  {
    CListaCapasMapa capas;
    for (const char* n : {"A", "B", "C"}) capas.AnadirCapa(n);
    for (int i = 0; i < 3; ++i) {
      capas.AnadirEntidad("A", En(i, 0));
      capas.AnadirEntidad("B", En(i, 1));
      capas.AnadirEntidad("C", En(i, 2));
    }
    capas.InsertarCapa("delante", 0);
    capas.InsertarCapa("en medio", 2);
    capas.AnadirEntidad("en medio", En(9, 9));
    EXPECT_EQ(capas.NumeroEntidades(), 10);
    EXPECT_STREQ(capas.ObtenerCapa(2)->ObtenerNombre(), "en medio");
    EXPECT_STREQ(capas.ObtenerCapa(3)->ObtenerNombre(), "B");

    capas.EliminarCapa("B");  // the layers after it move up, their entities intact
    EXPECT_EQ(EntidadContada::borradas, 3);
    EXPECT_STREQ(capas.ObtenerCapa(3)->ObtenerNombre(), "C");
    ASSERT_EQ(capas.ObtenerCapa(3)->NumeroEntidades(), 3);
    EXPECT_EQ(capas.ObtenerCapa(3)->ObtenerEntidad(2)->ObtenerExtension().ObtenerXMin(), 2);
    capas.AnadirCapa("detras");
    capas.EliminarCapaIndice(0);
    capas.ObtenerCapa(1)->BorrarEntidades();  // "en medio" stays, empty
    EXPECT_EQ(EntidadContada::borradas, 4);
    EXPECT_EQ(capas.NumeroCapas(), 4);
    EXPECT_EQ(EntidadContada::vivas, 6);
  }
  EXPECT_EQ(EntidadContada::vivas, 0);
  EXPECT_EQ(EntidadContada::borradas, 10);

  // The view's own operations keep to the same rule.
  {
    CVistaMapaPrueba vista;
    EXPECT_EQ(vista.AnadirEntidad("nueva", En(0, 0)), 0);
    EXPECT_EQ(vista.AnadirEntidad("NUEVA", En(1, 0)), 1);
    EXPECT_EQ(vista.AnadirEntidad("otra", nullptr), -1);
    EXPECT_FALSE(vista.ObtenerCapas().ExisteCapa("otra"));
    vista.AsegurarCapa("nueva");
    vista.AsegurarCapa("vacia");
    EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 2);
    EXPECT_EQ(vista.NumeroEntidades(), 2);
  }
  EXPECT_EQ(EntidadContada::vivas, 0);
}

TEST_F(CapasMapa, ExtentIsTheUnionOfTheLayersThatHoldEntities) {
  CListaCapasMapa capas;
  RegExtension e(1, 2, 3, 4);
  EXPECT_EQ(capas.CalcularExtension(e), 0);
  capas.AnadirCapa("vacia");
  capas.AnadirCapa("oculta");
  EXPECT_EQ(capas.CalcularExtension(e), 0);
  EXPECT_TRUE(e == RegExtension(1, 2, 3, 4));  // left as it was

  capas.AnadirEntidad("oculta", new EntidadContada(RegExtension(10, -5, 20, 5)));
  capas.FijarVisible("oculta", false);
  EXPECT_EQ(capas.CalcularExtension(e), 1);
  EXPECT_TRUE(e == RegExtension(10, -5, 20, 5));

  capas.AnadirCapa("mas");
  capas.AnadirEntidad("mas", new EntidadContada(RegExtension(12, -8, 15, 0)));
  capas.AnadirEntidad("mas", new EntidadContada(RegExtension(-3, 0, 0, 30)));
  EXPECT_EQ(capas.CalcularExtension(e), 1);
  EXPECT_TRUE(e == RegExtension(-3, -8, 20, 30));
  RegExtension soloMas;
  EXPECT_EQ(capas.ObtenerCapa(2)->CalcularExtension(soloMas), 1);
  EXPECT_TRUE(soloMas == RegExtension(-3, -8, 15, 30));
}

TEST_F(CapasMapa, PendingEntitiesAreDrawnOnceUntilAFullRedraw) {
  CVistaMapaPrueba vista;
  CListaCapasMapa& capas = vista.ObtenerCapas();
  capas.AnadirCapa("A");
  capas.AnadirCapa("B");
  auto* a = En(1, 1);
  auto* b = En(2, 2);
  capas.AnadirEntidad("A", a);
  capas.AnadirEntidad("B", b);
  capas.FijarVisible("B", false);  // the list draws hidden layers too
  capas.DibujarPendientes(vista);
  capas.DibujarPendientes(vista);
  EXPECT_EQ(a->dibujos, 1);
  EXPECT_EQ(b->dibujos, 1);
  EXPECT_EQ(vista.progreso, 2);
  EXPECT_EQ(capas.TotalPendientes(), 2);

  auto* c = En(3, 3);
  capas.AnadirEntidad("A", c);
  capas.DibujarPendientes(vista);  // only the new one
  EXPECT_EQ(a->dibujos, 1);
  EXPECT_EQ(c->dibujos, 1);

  capas.FijarPrimeraPendienteTodas(0);
  EXPECT_EQ(capas.TotalPendientes(), 0);
  capas.DibujarPendientes(vista);
  EXPECT_EQ(a->dibujos, 2);
  EXPECT_EQ(b->dibujos, 2);
  EXPECT_EQ(c->dibujos, 2);
  EXPECT_EQ(capas.TotalPendientes(), 3);
}

TEST_F(CapasMapa, NearestEntityKeepsTheFirstOfEqualDistancesInTheWindow) {
  CVistaMapaPrueba vista;  // window (0, 0) to (240, 268)
  RegCapaMapa capa("C");
  RegInfoEntidad info;
  double distancia = 0;
  capa.BuscarEntidadCercana(info, P(50, 50), vista, distancia);
  EXPECT_STREQ(info.texto, "");
  EXPECT_EQ(distancia, 100000000.0);

  auto entidad = [](double x, double y, const char* nombre, bool punto = true) {
    auto* e = new EntidadContada(RegExtension(x, y, x, y), nombre);
    e->tienePunto = punto;
    e->punto = RegPunto3D{x, y, 0};
    return e;
  };
  capa.AnadirEntidad(entidad(300, 50, "fuera"));  // nearer, but outside the window
  capa.AnadirEntidad(entidad(55, 50, "sin punto", false));
  capa.AnadirEntidad(entidad(60, 50, "primera"));
  capa.AnadirEntidad(entidad(40, 50, "segunda"));  // as near: the first stays
  capa.AnadirEntidad(entidad(50, 65, "lejos"));
  capa.BuscarEntidadCercana(info, P(50, 50), vista, distancia);
  EXPECT_STREQ(info.texto, "primera");
  EXPECT_DOUBLE_EQ(distancia, 10.0);
  EXPECT_EQ(capa.ContarEntidadesEnVista(vista), 4);

  vista.Ventana(1000, 1000, 1.0);
  capa.BuscarEntidadCercana(info, P(50, 50), vista, distancia);
  EXPECT_STREQ(info.texto, "");
  EXPECT_EQ(distancia, 100000000.0);
}

TEST_F(CapasMapa, RememberedVisibilityKeepsOneEntryAName) {
  RecordarVisibilidadCapa("", 1);
  RecordarVisibilidadCapa(nullptr, 1);
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 0);

  RecordarVisibilidadCapa("Curvas", 0);
  RecordarVisibilidadCapa("CURVAS", 1);
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 1);
  EXPECT_EQ(EsVisibleRecordada("curvas"), 1);
  const std::string largo(40, 'k');
  RecordarVisibilidadCapa(largo.c_str(), 0);
  char nombre[TAM_NOMBRE_CAPA_MAPA];
  int visible = -1;
  ASSERT_EQ(ObtenerVisibilidadRecordada(1, nombre, &visible), 1);
  EXPECT_EQ(std::string(nombre), largo.substr(0, 32));
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(ObtenerVisibilidadRecordada(2, nombre, &visible), 0);
  EXPECT_EQ(ObtenerVisibilidadRecordada(-1, nombre, &visible), 0);

  CambiarVisibilidadRecordada("nueva", 1);  // only existing entries change
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 2);
  CambiarVisibilidadRecordada(largo.c_str(), 1);
  EXPECT_EQ(EsVisibleRecordada(largo.substr(0, 32).c_str()), 1);
  EXPECT_EQ(EsVisibleRecordada("nueva"), 0);
  EXPECT_EQ(EsVisibleRecordada(nullptr), 0);

  EliminarVisibilidadCapa("curvas");
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 1);
  EXPECT_EQ(EsVisibleRecordada("Curvas"), 0);
  VaciarVisibilidadesCapas();
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 0);
}

}  // namespace
