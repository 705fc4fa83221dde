// Map layers: names without regard to case and cut to 32 bytes, found as a scan in list
// order finds them however many layers there are and however they were inserted, removed
// and renamed, one owner for every entity however layers are inserted and removed,
// extents, progressive drawing, the nearest-entity search and the visibility remembered
// between views.
#include "cartography/CapasMapa.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <functional>
#include <string>
#include <vector>

#include "cartography/PuntosMapa.h"
#include "core/Textos.h"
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

// A drawing of thousands of layers must not scan the list for every entity, but the
// layer found stays the one a scan finds: the first in list order whose stored name
// equals the name looked for cut to 32 bytes, without regard to case. Checked against that
// scan for every name after each change of the list.
TEST_F(CapasMapa, ManyLayersAreFoundAsAScanInListOrderFindsThem) {
  auto Escaneo = [](const CListaCapasMapa& capas, const std::string& nombre) {
    char cortado[TAM_NOMBRE_CAPA_MAPA];
    CopiarTextoAcotado(cortado, sizeof cortado, nombre.c_str());
    for (int i = 0; i < capas.NumeroCapas(); ++i)
      if (strcasecmp(capas.ObtenerCapa(i)->ObtenerNombre(), cortado) == 0) return i;
    return -1;
  };
  // 1,000 layers; every tenth comes again later in capitals, every seventh has a long
  // name whose first 32 bytes another long name shares, some hold a UTF-8 "ñ".
  std::vector<std::string> nombres;
  for (int i = 0; i < 1000; ++i) {
    std::string nombre = i % 3 ? "Capa" + std::to_string(i) : "Señal" + std::to_string(i);
    if (i % 7 == 0)
      nombre = "Curva de nivel maestra número " + std::to_string(i % 5) + "-" + std::to_string(i);
    nombres.push_back(nombre);
  }
  for (int i = 0; i < 1000; i += 10) {
    std::string mayusculas = nombres[i];
    for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    nombres.push_back(mayusculas);
  }
  std::vector<std::string> buscados = nombres;
  for (const std::string& n : nombres) {
    std::string minusculas = n;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    buscados.push_back(minusculas);
  }
  for (const char* otro : {"", "renombrada", "RENOMBRADA otra vez", "Capa1000", "insertada"})
    buscados.push_back(otro);

  CListaCapasMapa capas;
  auto Comprobar = [&](const std::string& paso) {
    SCOPED_TRACE(paso);
    int distintas = 0;
    for (const std::string& b : buscados) {
      const int esperado = Escaneo(capas, b);
      if (capas.BuscarCapa(b.c_str()) != esperado) ++distintas;
      EXPECT_EQ(capas.ExisteCapa(b.c_str()), esperado >= 0) << b;
    }
    EXPECT_EQ(distintas, 0);
  };
  for (const std::string& n : nombres) capas.AnadirCapa(n.c_str());
  Comprobar("appended");
  const struct {
    const char* paso;
    std::function<void()> cambio;
  } cambios[] = {
      {"inserted first", [&] { capas.InsertarCapa("capa5", 0); }},
      {"inserted in the middle", [&] { capas.InsertarCapa("insertada", 500); }},
      {"inserted last", [&] { capas.InsertarCapa("CAPA1", capas.NumeroCapas()); }},
      {"first removed", [&] { capas.EliminarCapaIndice(0); }},
      {"removed by name, its twin found next", [&] { capas.EliminarCapa("capa10"); }},
      {"middle removed", [&] { capas.EliminarCapaIndice(321); }},
      {"last removed", [&] { capas.EliminarCapaIndice(capas.NumeroCapas() - 1); }},
      {"last removed, an earlier twin stays",
       [&] {
         capas.AnadirCapa("capa2");
         capas.EliminarCapaIndice(capas.NumeroCapas() - 1);
       }},
      {"renamed", [&] { capas.ObtenerCapa(4)->FijarNombre("Renombrada"); }},
      {"renamed to an earlier layer's name", [&] { capas.ObtenerCapa(700)->FijarNombre("capa4"); }},
      {"renamed away from a name",
       [&] { capas.ObtenerCapa(2)->FijarNombre("RENOMBRADA otra vez"); }},
  };
  for (const auto& c : cambios) {
    c.cambio();
    Comprobar(c.paso);
  }
}

// The view deletes its layers' entities first layer first, as a scan from the front did,
// whichever way it removes the layers themselves.
TEST_F(CapasMapa, TheViewDeletesTheEntitiesOfItsLayersFirstLayerFirst) {
  static std::vector<std::string> orden;
  struct Anotada : EntidadContada {
    explicit Anotada(const std::string& nombre)
        : EntidadContada(RegExtension(0, 0, 1, 1)), nombre(nombre) {}
    ~Anotada() override { orden.push_back(nombre); }
    std::string nombre;
  };
  orden.clear();
  {
    CVistaMapaPrueba vista;
    for (const char* capa : {"C", "A", "B"}) {
      vista.AnadirEntidad(capa, new Anotada(std::string(capa) + "1"));
      vista.AnadirEntidad(capa, new Anotada(std::string(capa) + "2"));
    }
    vista.EliminarCapas();
    EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 0);
    EXPECT_FALSE(vista.ObtenerCapas().ExisteCapa("a"));
    EXPECT_EQ(orden, (std::vector<std::string>{"C1", "C2", "A1", "A2", "B1", "B2"}));
    // The emptied view takes layers again.
    EXPECT_EQ(vista.AnadirEntidad("b", new Anotada("b1")), 0);
    EXPECT_EQ(vista.ObtenerCapas().BuscarCapa("B"), 0);
  }
  EXPECT_EQ(EntidadContada::vivas, 0);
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

  // A view of thousands of layers remembers each once; removing one keeps the others
  // found with their own flags, in their order.
  for (int i = 0; i < 3000; ++i)
    RecordarVisibilidadCapa(("Capa" + std::to_string(i)).c_str(), i % 2);
  for (int i = 0; i < 3000; i += 3)
    RecordarVisibilidadCapa(("CAPA" + std::to_string(i)).c_str(), 1);
  EXPECT_EQ(NumeroVisibilidadesRecordadas(), 3000);
  EliminarVisibilidadCapa("capa1500");
  EliminarVisibilidadCapa("capa2999");
  RecordarVisibilidadCapa("Nueva", 1);
  ASSERT_EQ(NumeroVisibilidadesRecordadas(), 2999);
  int distintas = 0;
  for (int i = 0; i < 3000; ++i) {
    const int esperado = i == 1500 || i == 2999 ? 0 : (i % 3 == 0 ? 1 : i % 2);
    if (EsVisibleRecordada(("capa" + std::to_string(i)).c_str()) != esperado) ++distintas;
  }
  EXPECT_EQ(distintas, 0);
  EXPECT_EQ(EsVisibleRecordada("NUEVA"), 1);
  ASSERT_EQ(ObtenerVisibilidadRecordada(1500, nombre, &visible), 1);
  EXPECT_STREQ(nombre, "Capa1501");
  ASSERT_EQ(ObtenerVisibilidadRecordada(2998, nombre, &visible), 1);
  EXPECT_STREQ(nombre, "Nueva");
  VaciarVisibilidadesCapas();
  EXPECT_EQ(EsVisibleRecordada("capa3"), 0);
}

}  // namespace
