// "Dibujo de líneas" on a small road model: codes that differ in letter case on one side
// fall into one line, the side letters keep left and right apart, points on the axis keep
// their code, a section without a code in between breaks its line, a section out of
// chainage order joins only as the chainage list runs; each line in its colour. A file
// that cannot be read ends the screen; a model without points shows an empty screen.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "legacy/screens/DlgDibujoLineas.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/plano/ElementoDibujo.h"
#include "resources/dialogos/DibujosAnteriores.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"

namespace {

using namespace pruebas_antiguas;
using namespace plano_anterior;

// Sections at 0, 20, 40 (no left edge), 60 and, after it in the file, 50 (the axis alone).
// Plan X is 1000 + chainage, Y 2000 - offset.
const char* const kModelo =
    "0.000 -5.000 1000.000 2005.000 10.000 BORDE\n"
    "0.000 0.000 1000.000 2000.000 10.200 EJE\n"
    "0.000 5.000 1000.000 1995.000 10.000 BORDE\n"
    "20.000 -5.000 1020.000 2005.000 10.500 borde\n"
    "20.000 0.000 1020.000 2000.000 10.700 EJE\n"
    "20.000 5.000 1020.000 1995.000 10.500 BORDE\n"
    "40.000 0.000 1040.000 2000.000 11.200 EJE\n"
    "40.000 5.000 1040.000 1995.000 11.000 BORDE\n"
    "60.000 -5.000 1060.000 2005.000 11.500 BORDE\n"
    "60.000 0.000 1060.000 2000.000 11.700 EJE\n"
    "60.000 5.000 1060.000 1995.000 11.500 BORDE\n"
    "50.000 0.000 1050.000 2000.000 11.450 EJE\n";

using DibujoLineasTest = PantallaTest;

struct Linea {
  int color;
  double x1, x2;
};

TEST_F(DibujoLineasTest, PointsOfOneCodeAndSideAreJoinedFromSectionToSection) {
  WriteDeviceFile("\\obra\\obra.car", kModelo);
  CDlgDibujoLineas pantalla;
  pantalla.FijarRuta("\\obra\\obra.car");
  ScriptedUser user;
  std::vector<Linea> lineas;
  double ajustada = 0, trasRepintar = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_LINEAS);
    u.Settle();
    ajustada = Escala(u, pantalla);
    u.OnUi([&] {
      const CVistaPlano& plano = pantalla.Plano();
      for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
        auto* l = dynamic_cast<CLineaDibujo*>(*plano.elementos.ConsultarElementoExistente(i));
        if (l) lineas.push_back({l->color, l->p1.X, l->p2.X});
      }
    });
    // Every repaint fits the lines again, whatever the zoom.
    Pulsar(u, IDC_AMPLIAR_PLANO);
    u.OnUi([&] { pantalla.Invalidate(); });
    u.Settle();
    trasRepintar = Escala(u, pantalla);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());

  ASSERT_EQ(pantalla.NumGrupos(), 3);
  struct Grupo {
    const char* codigo;
    std::vector<double> pks;
  } grupos[] = {{"BORDEI", {0, 20, 60}},
                {"EJE", {0, 20, 40, 60, 50}},
                {"BORDED", {0, 20, 40, 60}}};
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE(grupos[g].codigo);
    const CVectorBloques<RegPuntoSeccion>& grupo = pantalla.Grupo(g);
    EXPECT_STREQ(grupo.ConsultarElementoExistente(0)->codigo, grupos[g].codigo);
    std::vector<double> pks;
    for (int k = 0; k < grupo.ObtenerNumElementos(); ++k)
      pks.push_back(grupo.ConsultarElementoExistente(k)->pk);
    EXPECT_EQ(pks, grupos[g].pks);
  }
  // The left edge misses 20 to 60 (40 lies between); the axis joins 60 to 50, which comes
  // after 60 in the chainage list; every group is drawn, 10000 apart in colour number.
  std::map<int, std::vector<std::pair<double, double>>> porColor;
  for (const Linea& l : lineas) porColor[l.color].push_back({l.x1, l.x2});
  using Tramos = std::vector<std::pair<double, double>>;
  EXPECT_EQ(porColor[10000], (Tramos{{1000, 1020}}));
  EXPECT_EQ(porColor[20000], (Tramos{{1000, 1020}, {1020, 1040}, {1040, 1060}, {1060, 1050}}));
  EXPECT_EQ(porColor[30000], (Tramos{{1000, 1020}, {1020, 1040}, {1040, 1060}}));
  EXPECT_EQ(lineas.size(), 8u);
  EXPECT_DOUBLE_EQ(trasRepintar, ajustada);
}

TEST_F(DibujoLineasTest, ConsecutiveChainagesFollowTheOrderOfTheChainageList) {
  CDlgDibujoLineas pantalla;
  for (double pk : {0.0, 20.0, 40.0, 60.0, 50.0}) pantalla.ListaPks().AnadirSiNoExiste(pk);
  struct Caso {
    double a, b;
    bool consecutivos;
  } casos[] = {{0, 20, true},  {20, 40, true},  {20, 60, false}, {60, 50, true},
               {50, 60, false}, {40, 20, false}, {70, 80, false}, {20.0001, 40, false}};
  for (const Caso& c : casos) {
    EXPECT_EQ(pantalla.SonPksConsecutivos(c.a, c.b), c.consecutivos) << c.a << " " << c.b;
  }
}

TEST_F(DibujoLineasTest, ASideLetterNeverRunsPastAFullCode) {
  CDlgDibujoLineas pantalla;
  RegPuntoSeccion lleno{};
  lleno.desplazamiento = -5;
  std::memset(lleno.codigo, 'C', TAM_CODIGO_SECCION - 1);
  RegPuntoSeccion corto{};
  corto.desplazamiento = 5;
  std::strcpy(corto.codigo, "C");
  pantalla.Modelo().puntos.Anadir(lleno);
  pantalla.Modelo().puntos.Anadir(corto);
  pantalla.MarcarLadoCodigos();
  EXPECT_EQ(std::strlen(pantalla.Modelo().puntos.ConsultarElementoExistente(0)->codigo),
            static_cast<size_t>(TAM_CODIGO_SECCION - 1));
  EXPECT_STREQ(pantalla.Modelo().puntos.ConsultarElementoExistente(1)->codigo, "CD");
}

TEST_F(DibujoLineasTest, AnUnreadableFileEndsTheScreenAndAnEmptyModelShowsNothing) {
  WriteDeviceFile("\\obra\\vacio.car", "* sin puntos\n");
  struct Caso {
    const char* ruta;
    int resultado;
  } casos[] = {{"\\obra\\no_existe.car", RESULTADO_ABANDONADO}, {"\\obra\\vacio.car", IDOK}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    CDlgDibujoLineas pantalla;
    pantalla.FijarRuta(c.ruta);
    ScriptedUser user;
    if (c.resultado == IDOK) {
      user.Start([&](ScriptedUser& u) {
        u.WaitForTemplate(IDD_DIBUJO_LINEAS);
        u.Settle();
        Pulsar(u, IDOK);
      });
    }
    EXPECT_EQ(pantalla.DoModal(), c.resultado);
    if (c.resultado == IDOK) {
      ASSERT_TRUE(user.Finish());
    }
    EXPECT_EQ(pantalla.NumGrupos(), 0);
    EXPECT_EQ(pantalla.Plano().elementos.ObtenerNumElementos(), 0);
  }
}

}  // namespace
