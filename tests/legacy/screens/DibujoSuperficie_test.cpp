// "Dibujo de Superficie" and "Perfil Rápido" on the surface of
// tests/fixtures/legacy_screens/dibujos_plano.py (a 30 m square of 18 triangles on the
// plane z = 0.5 x + 0.25 y + 10): the green edges, the height of tapped points, a tap off
// the surface, the buttons that empty the status line, the quick profile by two taps (the
// drawing keeps its zoom after it) and a segment that crosses no edge; the profile records
// of the reference segment, its texts and drawing, and a profile of fewer than two points.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "legacy/screens/DlgDibujoSuperficie.h"
#include "legacy/screens/DlgPerfilRapido.h"
#include "planview/Polilinea.h"
#include "planview/plano/ElementoDibujo.h"
#include "resources/dialogos/DibujosAnteriores.h"
#include "roadmodel/ConjuntoPuntos3D.h"
#include "roadmodel/Superficie.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"

namespace {

using namespace pruebas_antiguas;
using namespace plano_anterior;

// The plane of the reference surface.
double Plano(double x, double y) {
  return 0.5 * x + 0.25 * y + 10.0;
}

class DibujoSuperficieTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    WriteDeviceFile("\\obra\\superficie.txt", TextoSuperficie());
    CSuperficie superficie;
    ASSERT_EQ(superficie.ImportarTexto("\\obra\\superficie.txt"), 1);
    ASSERT_GT(superficie.Grabar("\\obra\\obra.sup"), 0);
  }
};

std::string Cota(double z) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "Cota %0.3lf", z);
  return texto;
}

TEST_F(DibujoSuperficieTest, TappedHeightsTheButtonsAndTheQuickProfile) {
  CDlgDibujoSuperficie pantalla("\\obra\\obra.sup");
  ScriptedUser user;
  int aristas = 0;
  std::string primera, segunda, fuera, trasAmpliar, ini, fin;
  RegPunto3D p1{}, p2{};
  bool primeroTrasDos = true, primeroTrasInfo = false, ajustarTrasPerfil = true;
  double escalaAntes = 0, escalaTrasDos = 0, escalaTrasPerfil = 0;
  int perfiles = -1, registros = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_SUPERFICIE);
    u.Settle();
    u.OnUi([&] {
      const CVistaPlano& plano = pantalla.Plano();
      for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
        CElementoDibujo* e = *plano.elementos.ConsultarElementoExistente(i);
        aristas += e->tipo == ELEMENTO_LINEA && e->color == RGB(0, 255, 0) ? 1 : 0;
      }
    });
    escalaAntes = Escala(u, pantalla);
    // Information: every tap shows the height; the second also ends a two-tap cycle that
    // does nothing else.
    Pulsar(u, IDC_INFO_PLANO);
    const POINT q1 = Pixel(u, pantalla, IDC_AREA_PLANO, 7, 22);
    p1 = MundoDe(u, pantalla, q1);
    u.TapAt(q1.x, q1.y);
    u.Settle();
    primera = u.Text(IDC_ESTADO_SUPERFICIE);
    const POINT q2 = Pixel(u, pantalla, IDC_AREA_PLANO, 24, 3);
    p2 = MundoDe(u, pantalla, q2);
    u.TapAt(q2.x, q2.y);
    u.Settle();
    segunda = u.Text(IDC_ESTADO_SUPERFICIE);
    u.SavePng("dibujo_superficie_cota.png");
    primeroTrasDos = EnUi(u, [&] { return pantalla.PrimerPunto(); });
    escalaTrasDos = Escala(u, pantalla);
    // Off the surface: the status line keeps the last height.
    Tocar(u, pantalla, IDC_AREA_PLANO, -2, 15);
    fuera = u.Text(IDC_ESTADO_SUPERFICIE);
    // The information button keeps a pending first tap; the others forget it and empty
    // the status line.
    Pulsar(u, IDC_INFO_PLANO);
    primeroTrasInfo = EnUi(u, [&] { return pantalla.PrimerPunto(); });
    Pulsar(u, IDC_AMPLIAR_PLANO);
    trasAmpliar = u.Text(IDC_ESTADO_SUPERFICIE);
    Pulsar(u, IDC_EXTENSION_PLANO);
    // The quick profile: two taps across the surface.
    Pulsar(u, IDC_OCTAVO_PLANO);
    Tocar(u, pantalla, IDC_AREA_PLANO, 2, 4);
    const POINT b = Pixel(u, pantalla, IDC_AREA_PLANO, 27, 13);
    u.TapAt(b.x, b.y);
    u.WaitForTemplate(IDD_PERFIL_RAPIDO);
    u.Settle();
    ini = u.Text(IDC_COTA_INICIAL_PERFIL);
    fin = u.Text(IDC_COTA_FINAL_PERFIL);
    u.OnUi([&] {
      auto* perfil = dynamic_cast<CDlgPerfilRapido*>(CWnd::FromHandlePermanent(u.ActiveWindow()));
      if (perfil) registros = perfil->NumRegistros();
    });
    Pulsar(u, IDOK);
    u.WaitForTemplate(IDD_DIBUJO_SUPERFICIE);
    u.Settle();
    u.OnUi([&] {
      pantalla.Invalidate();
      ajustarTrasPerfil = pantalla.Ajustar();
      perfiles = pantalla.PerfilesAbiertos();
    });
    u.Settle();
    escalaTrasPerfil = Escala(u, pantalla);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aristas, 33);  // 24 sides of the squares and 9 diagonals
  EXPECT_EQ(primera, Cota(Plano(p1.X, p1.Y)));
  EXPECT_EQ(segunda, Cota(Plano(p2.X, p2.Y)));
  EXPECT_FALSE(primeroTrasDos);
  EXPECT_DOUBLE_EQ(escalaTrasDos, escalaAntes);
  EXPECT_EQ(fuera, segunda);
  EXPECT_TRUE(primeroTrasInfo);
  EXPECT_EQ(trasAmpliar, "");
  // Five edges crossed, the end heights near those of the reference segment.
  EXPECT_EQ(registros, 5);
  EXPECT_EQ(ini.rfind("Z.Ini:", 0), 0u);
  EXPECT_EQ(fin.rfind("Z.Fin:", 0), 0u);
  EXPECT_NEAR(std::stod(ini.substr(6)), 13.84375, 0.3);
  EXPECT_NEAR(std::stod(fin.substr(6)), 23.0625, 0.3);
  EXPECT_EQ(perfiles, 1);
  EXPECT_FALSE(ajustarTrasPerfil);
  EXPECT_DOUBLE_EQ(escalaTrasPerfil, escalaAntes);
}

TEST_F(DibujoSuperficieTest, ASegmentThatCrossesNoEdgeOpensNothing) {
  CDlgDibujoSuperficie pantalla("\\obra\\obra.sup");
  ScriptedUser user;
  bool sinPerfil = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_DIBUJO_SUPERFICIE);
    u.Settle();
    // Both ends inside one triangle.
    Pulsar(u, IDC_OCTAVO_PLANO);
    Tocar(u, pantalla, IDC_AREA_PLANO, 11, 13);
    Tocar(u, pantalla, IDC_AREA_PLANO, 12, 15.5);
    sinPerfil = u.ActiveWindow() == ventana;
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(sinPerfil);
  EXPECT_EQ(pantalla.PerfilesAbiertos(), 0);
}

TEST_F(DibujoSuperficieTest, AnUnreadableSurfaceDrawsNoEdges) {
  WriteDeviceFile("\\obra\\mala.sup", "no es una superficie");
  CDlgDibujoSuperficie pantalla("\\obra\\mala.sup");
  ScriptedUser user;
  int elementos = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_SUPERFICIE);
    u.Settle();
    elementos = EnUi(u, [&] { return pantalla.Plano().elementos.ObtenerNumElementos(); });
    Pulsar(u, IDC_INFO_PLANO);
    Tocar(u, pantalla, IDC_AREA_PLANO, 0, 0);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(elementos, 0);
  EXPECT_STREQ(pantalla.Estado(), "");
}

TEST_F(DibujoSuperficieTest, TheQuickProfileOfTheReferenceSegment) {
  CSuperficie superficie;
  ASSERT_EQ(superficie.Leer("\\obra\\obra.sup"), 1);
  const auto seg = Referencias("perfil_seg");
  ASSERT_EQ(seg.size(), 1u);
  CConjuntoPuntos3D cortes;
  superficie.Perfil(RegPunto3D{seg[0].v[0], seg[0].v[1], 0}, RegPunto3D{seg[0].v[2], seg[0].v[3], 0},
                    cortes);
  const auto ref = Referencias("perfil");
  CDlgPerfilRapido perfil;
  perfil.FijarPuntos(cortes);
  ASSERT_EQ(perfil.NumRegistros(), static_cast<int>(ref.size()));
  for (int i = 0; i < perfil.NumRegistros(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(perfil.Registro(i).distancia, ref[i].v[1], 1e-6);
    EXPECT_NEAR(perfil.Registro(i).cota, ref[i].v[2], 1e-6);
  }
  ScriptedUser user;
  std::string ini, fin;
  std::vector<std::pair<double, double>> vertices;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PERFIL_RAPIDO);
    u.Settle();
    ini = u.Text(IDC_COTA_INICIAL_PERFIL);
    fin = u.Text(IDC_COTA_FINAL_PERFIL);
    u.OnUi([&] {
      const CVistaPlano& plano = perfil.Plano();
      for (int i = 0; i < plano.elementos.ObtenerNumElementos(); ++i) {
        auto* l = dynamic_cast<CPolilinea*>(*plano.elementos.ConsultarElementoExistente(i));
        for (int k = 0; l && k < l->ObtenerNumElementos(); ++k)
          vertices.push_back({l->ConsultarElementoExistente(k)->X,
                              l->ConsultarElementoExistente(k)->Y});
      }
    });
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(perfil.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The true heights in the texts; the drawing exaggerates them 1.5 times.
  EXPECT_EQ(ini, "Z.Ini:13.844");
  // 23.0625 is exact in binary: printf rounds the tie to even.
  EXPECT_EQ(fin, "Z.Fin:23.062");
  ASSERT_EQ(vertices.size(), ref.size());
  for (size_t i = 0; i < ref.size(); ++i) {
    EXPECT_NEAR(vertices[i].first, ref[i].v[1], 1e-6);
    EXPECT_NEAR(vertices[i].second, 1.5 * ref[i].v[2], 1e-6);
  }
}

TEST_F(DibujoSuperficieTest, AProfileOfOnePointIsToldAndStaysEmpty) {
  CConjuntoPuntos3D uno;
  uno.Anadir(RegPunto3D{1, 2, 3});
  CDlgPerfilRapido perfil;
  perfil.FijarPuntos(uno);
  ScriptedUser user;
  std::string aviso, ini;
  user.Start([&](ScriptedUser& u) {
    aviso = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_PERFIL_RAPIDO);
    u.Settle();
    ini = u.Text(IDC_COTA_INICIAL_PERFIL);
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(perfil.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, ObtenerMensaje(0, 4, 24));
  EXPECT_EQ(ini, "");
  EXPECT_EQ(perfil.NumRegistros(), 1);
  EXPECT_EQ(perfil.Plano().elementos.ObtenerNumElementos(), 0);
}

}  // namespace
