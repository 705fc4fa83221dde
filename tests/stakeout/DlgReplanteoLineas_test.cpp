// The normal-point and line stake-out screens against the test driver, the station E1 at
// (1000, 2000, 100) with instrument and target height 1.5: the guidance line of a reading,
// the result stored once per reading with its golden results line, the sight-line crossing
// that moves the line screen's design point, the two normal layers of its plan and a line
// of sight parallel to the line, which moves nothing and cannot be stored.
#include <gtest/gtest.h>

#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/DlgReplanteoLinea.h"
#include "stakeout/DlgReplanteoNormal.h"
#include "tests/stakeout/PruebasReplanteo.h"

namespace {

using namespace pruebas;
using testsupport::ScriptedUser;

class DlgReplanteoLineasTest : public ReplanteoTest {
 protected:
  // The results line after its date field.
  std::string Resultado() {
    const std::string r = ReadDeviceFile(kResultados);
    const size_t tab = r.find('\t');
    return tab == std::string::npos ? r : r.substr(tab);
  }
  static void Lecturas(EstadoPruebaDriver* e, std::initializer_list<LecturaPrueba> lecturas) {
    e->numCompletas = 0;
    e->siguienteCompleta = 0;
    for (const LecturaPrueba& l : lecturas) e->completas[e->numCompletas++] = l;
  }
};

// Line east along Y = 2010 from X = 1000 (height 100 to 102 over 20 m): DO 10, DR 10 lies
// south of it at (1010, 2000), height 101 + thickness 0.5. Read right there, level.
TEST_F(DlgReplanteoLineasTest, NormalPointIsGuidedAndStoredOnce) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CDlgReplanteoNormal pantalla;
  ASSERT_EQ(pantalla.EstablecerPuntoNormal(RegPunto3D{1000, 2010, 100}, RegPunto3D{1020, 2010, 102},
                                           10, 10, 0.5, 1),
            1);
  EXPECT_NEAR(pantalla.PuntoDiseno().X, 1010, 1e-9);
  EXPECT_NEAR(pantalla.PuntoDiseno().Y, 2000, 1e-9);
  EXPECT_NEAR(pantalla.PuntoDiseno().Z, 101.5, 1e-9);
  ScriptedUser user;
  std::string guia, copia, pregunta;
  bool grabarTras = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    PulsarMedir(u);
    u.WaitFor([&] { return !u.Text(IDC_RP_COPIA_GUIA).empty(); }, "guidance");
    guia = u.Text(IDC_RP_GUIA1);
    copia = u.Text(IDC_RP_COPIA_GUIA);
    u.SavePng("replanteo_normal_guia.png");
    u.TapControl(IDC_RP_GRABAR);
    TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "BORDE");
    pregunta = u.AnswerBox(IDNO);
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    grabarTras = ControlHabilitado(u, IDC_RP_GRABAR);
    AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(guia, "Distancia OK 0.000 Subir 1.500");
  EXPECT_EQ(copia, guia);
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 108));
  EXPECT_FALSE(grabarTras);  // one reading, one result
  EXPECT_EQ(Resultado(),
            "\t1010.000\t2000.000\t100.000\tBORDE\tPunto en línea\t1010.000\t2000.000\t101.500"
            "\t0.000\t0.000\t1.500\t\n");
}

// The field-book note accepted with an empty name is refused and the name asked again;
// the reading goes into the field book under the name typed then.
TEST_F(DlgReplanteoLineasTest, AnEmptyNameForTheFieldBookIsAskedAgain) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  const char* libro = "\\obra\\obra.lea";
  WriteDeviceFile(libro, "");
  ASSERT_EQ(AsignarComponenteProyecto(libro, COMPONENTE_LECTURAS), 1);
  CDlgReplanteoNormal pantalla;
  ASSERT_EQ(pantalla.EstablecerPuntoNormal(RegPunto3D{1000, 2010, 100}, RegPunto3D{1020, 2010, 102},
                                           10, 10, 0.5, 1),
            1);
  ScriptedUser user;
  std::string aviso;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    PulsarMedir(u);
    u.WaitFor([&] { return !u.Text(IDC_RP_COPIA_GUIA).empty(); }, "guidance");
    u.TapControl(IDC_RP_GRABAR);
    TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "BORDE");
    u.AnswerBox(IDYES);
    TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "");
    aviso = u.AnswerBox(IDOK);
    TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "N1");
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, ObtenerMensaje(2, 9, 19));
  EXPECT_NE(ReadDeviceFile(libro).find("P REPN1 100.0000 100.0000 10.000 1.500 REP\n"),
            std::string::npos)
      << ReadDeviceFile(libro);
}

TEST_F(DlgReplanteoLineasTest, ALineOfNoLengthDoesNotOpenAScreen) {
  CDlgReplanteoNormal normal;
  CDlgReplanteoLinea linea;
  const RegPunto3D p{1000, 2010, 100};
  EXPECT_EQ(normal.EstablecerPuntoNormal(p, RegPunto3D{1000, 2010, 105}, 4, 2, 0, 0), 0);
  EXPECT_EQ(linea.EstablecerLinea(p, p, 0), 0);
}

// The line runs north along X = 1010 (height 100 at Y 1990 to 104 at Y 2010). Readings:
// east at 12 m (the crossing (1010, 2000, 102); the square through the prism runs parallel
// to the line: no visual normal), 110 gon at 12 m (both normals), then north (parallel to
// the line: nothing moves, nothing can be stored).
TEST_F(DlgReplanteoLineasTest, LineScreenFollowsTheSightLineAndKeepsItsNormals) {
  EstadoPruebaDriver* e = Driver(100.0, 12.0);
  ASSERT_NE(e, nullptr);
  Lecturas(e, {{1, 100.0, 100.0, 12.0}, {1, 110.0, 100.0, 12.0}, {1, 0.0, 100.0, 12.0}});
  CDlgReplanteoLinea pantalla;
  ASSERT_EQ(pantalla.EstablecerLinea(RegPunto3D{1010, 1990, 100}, RegPunto3D{1010, 2010, 104}, 0),
            1);
  ScriptedUser user;
  std::string guia1, linea1, paralela;
  int normal1 = -1, normalLin1 = -1, normal2 = -1, normalLin2 = -1;
  RegPunto3D diseno1{}, diseno2{}, diseno3{};
  bool grabar1 = false, grabar3 = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    PulsarMedir(u);
    u.WaitFor([&] { return !u.Text(IDC_RP_GUIA2).empty(); }, "first guidance");
    guia1 = u.Text(IDC_RP_GUIA1);
    linea1 = u.Text(IDC_RP_GUIA2);
    grabar1 = ControlHabilitado(u, IDC_RP_GRABAR);
    u.OnUi([&] {
      normal1 = pantalla.EntidadesCapa(CAPA_NORMAL_REPLANTEO);
      normalLin1 = pantalla.EntidadesCapa(CAPA_NORMAL_LINEA_REPLANTEO);
      diseno1 = pantalla.PuntoDiseno();
    });
    PulsarMedir(u);
    u.WaitFor([&] { return u.Text(IDC_RP_GUIA2) != linea1; }, "second guidance");
    u.OnUi([&] {
      normal2 = pantalla.EntidadesCapa(CAPA_NORMAL_REPLANTEO);
      normalLin2 = pantalla.EntidadesCapa(CAPA_NORMAL_LINEA_REPLANTEO);
      diseno2 = pantalla.PuntoDiseno();
    });
    u.SavePng("replanteo_linea_normales.png");
    PulsarMedir(u);
    u.WaitFor([&] { return u.Text(IDC_RP_COPIA_GUIA) == ObtenerMensaje(2, 10, 45); },
              "parallel sight");
    paralela = u.Text(IDC_RP_GUIA1);
    grabar3 = ControlHabilitado(u, IDC_RP_GRABAR);
    u.OnUi([&] { diseno3 = pantalla.PuntoDiseno(); });
    AceptarPantalla(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(guia1, "Acercarse 2.000 Subir 2.000");
  EXPECT_EQ(linea1, "Pk:10.00 NL:2.000.dZ:2.000");
  EXPECT_TRUE(grabar1);
  EXPECT_NEAR(diseno1.X, 1010, 1e-9);
  EXPECT_NEAR(diseno1.Y, 2000, 1e-9);
  EXPECT_NEAR(diseno1.Z, 102, 1e-9);
  EXPECT_EQ(normal1, 0);
  EXPECT_EQ(normalLin1, 1);
  // 110 gon: the sight runs 10 gon south of east and crosses X = 1010 at
  // Y = 2000 - 10 tan(10 gon), height 100 + (Y - 1990) / 5.
  const double y = 2000.0 - 10.0 * std::tan(10.0 * M_PI / 200.0);
  EXPECT_NEAR(diseno2.Y, y, 1e-6);
  EXPECT_NEAR(diseno2.Z, 100.0 + (y - 1990.0) / 5.0, 1e-6);
  EXPECT_EQ(normal2, 2);     // replaced: one text and one segment
  EXPECT_EQ(normalLin2, 2);  // kept: one segment per reading
  EXPECT_EQ(paralela, ObtenerMensaje(2, 10, 45));
  EXPECT_FALSE(grabar3);
  EXPECT_NEAR(diseno3.Y, diseno2.Y, 1e-12);
  EXPECT_FALSE(pantalla.DisenoDeLectura());
}

}  // namespace
