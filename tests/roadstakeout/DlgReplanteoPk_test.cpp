// The road stake-out screens by chainage driven as a surveyor would against the test
// driver, on a project with an alignment (a straight from the station due east, then an
// arc), the cross sections of tests/fixtures/transversales and a vertical alignment: the
// design point and its elevation, a reading on it with its guidance and measured chainage,
// "Grabar" (the results line, then the next chainage, the reading spent), a typed
// chainage applied only when the entry ends, the side buttons and the code button; a
// design elevation of exactly 0 kept as an elevation; a typed offset that is no number
// refused; the screen closed while tracking readings arrive; a motorised instrument
// turned to each design point; the field-book record of "Grabar"; the offset screen's
// automatic storing and its point numbers.
#include "roadstakeout/DlgReplanteoPk.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AlturaSeccion.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/ReplanteoPk.h"
#include "roadstakeout/TransversalActual.h"
#include "tests/modules/PruebaEntradasDriver.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/faulty_files.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::ReplanteoCarreteraTest;

using testsupport::ScriptedUser;

// Chainage 100 on the axis: the design point (1100, 2000) at the section's axis elevation
// 10.100; a reading right on it gives the measured chainage and offset and the distance
// line inside the tolerance; "Grabar" stores the results line and moves to the next
// chainage of the list (interval 10 from 100) with the reading spent, so that a second
// "Grabar" is refused.
TEST_F(ReplanteoCarreteraTest, AReadingOnTheDesignPointIsGuidedStoredAndSpent) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  std::string objetivo, linea1, pkMedido, pregunta, aviso;
  RegPunto3D diseno{};
  double pkTrasGrabar = 0;
  bool medidoTrasGrabar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    diseno = pantalla.PuntoDiseno();
    objetivo = pantalla.TextoObjetivo();
    Medir(u);
    u.WaitFor([&] { return !u.Text(IDC_RPK_GUIA3).empty(); }, "guidance");
    linea1 = u.Text(IDC_RPK_GUIA1);
    pkMedido = pantalla.TextoPkMedido();
    u.SavePng("replanteo_pk_guia.png");
    u.TapControl(IDC_RPK_GRABAR);
    pregunta = u.AnswerBox(IDNO);
    u.Eventually([&] { return pantalla.PkActual() != 100.0; }, 5000);
    pkTrasGrabar = pantalla.PkActual();
    medidoTrasGrabar = PuntoReplanteoDefinido(pantalla.PuntoMedido());
    // "Grabar" once more (its button is off; the command still reaches the screen).
    HWND ventana = u.ActiveWindow();
    HWND grabar = u.Control(IDC_RPK_GRABAR);
    u.OnUi([&] {
      PostMessage(ventana, WM_COMMAND, MAKEWPARAM(IDC_RPK_GRABAR, BN_CLICKED),
                  reinterpret_cast<LPARAM>(grabar));
    });
    aviso = u.AnswerBox(IDOK);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(diseno.X, 1100.0);
  EXPECT_NEAR(diseno.Y, 2000.0, 1e-9);
  EXPECT_NEAR(diseno.Z, 10.1, 1e-9);
  EXPECT_EQ(objetivo, "D100.000 H100.0000 Z10.100");
  EXPECT_EQ(pkMedido, "PK:100.000 Desp:0.000");
  EXPECT_EQ(linea1, std::string(" ") + ObtenerMensaje(2, 9, 128));
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 2, 138));
  EXPECT_DOUBLE_EQ(pkTrasGrabar, 110.0);
  EXPECT_FALSE(medidoTrasGrabar);
  EXPECT_EQ(aviso, ObtenerMensaje(2, 8, 43));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t2000.000\t100.000\t-\tPK 100.000 D 0.000\t1100.000\t2000.000\t10.100"
            "\t0.000\t0.000\t-89.900\t\n");
}

// The code screen, code BDR on the right from chainage 100 (interval 10): a chainage put
// into the field moves nothing until the entry ends; Enter applies it once (the code's
// offset interpolated between the sections at 100 and 120); the left button looks for
// BDR on the left, fails and leaves everything as it was; the right side (the side
// already chosen) steps to the next chainage; "C" with a typed code takes it on the side
// the dialog reports.
TEST_F(ReplanteoCarreteraTest, TheCodeScreenStepsTypesAndChangesItsCode) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkCodigo pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, "BDR", 1, 0.0, 0, 0);
  ScriptedUser user;
  struct Estado {
    double pk, x, y, z, desplazamiento;
    int lado, cambios;
  };
  auto Leer = [&] {
    const RegPunto3D& p = pantalla.PuntoDiseno();
    return Estado{pantalla.PkActual(), p.X, p.Y, p.Z, pantalla.Desplazamiento(), pantalla.Lado(),
                  pantalla.PuntosCambiados()};
  };
  Estado inicio{}, sinTerminar{}, tecleado{}, izquierda{}, siguiente{}, codigo{};
  std::string error;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    inicio = Leer();
    HWND campo = u.Control(IDC_RPK_PK);
    u.OnUi([&] { SetWindowText(campo, "112"); });
    sinTerminar = Leer();
    u.OnUi([&] {
      g_TecladoAlFoco = 0;
      g_TecladoAlFocoSimple = 0;
    });
    u.Tap(campo);
    u.PressKey(VK_RETURN);
    u.Eventually([&] { return pantalla.PkActual() == 112.0; }, 5000);
    tecleado = Leer();
    u.TapControl(IDC_RPK_LADO_IZQUIERDO);
    error = u.AnswerBox(IDOK);
    u.Settle();
    izquierda = Leer();
    u.OnUi([&] { pantalla.OnLadoDerecho(); });
    siguiente = Leer();
    u.TapControl(IDC_RPK_CODIGO);
    u.WaitForTemplate(IDD_ALTURA_SECCION);
    HWND valor = u.Control(IDC_AS_VALOR);
    u.OnUi([&] { SetWindowText(valor, "bil"); });
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    u.Eventually([&] { return pantalla.Lado() == 0; }, 5000);
    codigo = Leer();
    u.SavePng("replanteo_pk_codigo.png");
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(inicio.x, 1100.0);
  EXPECT_NEAR(inicio.y, 1996.0, 1e-9);
  EXPECT_NEAR(inicio.z, 10.0, 1e-9);
  EXPECT_EQ(sinTerminar.pk, 100.0);
  EXPECT_EQ(sinTerminar.cambios, inicio.cambios);
  EXPECT_EQ(tecleado.pk, 112.0);
  EXPECT_EQ(tecleado.cambios, inicio.cambios + 1);
  EXPECT_NEAR(tecleado.desplazamiento, 4.6, 1e-9);
  EXPECT_NEAR(tecleado.y, 2000.0 - 4.6, 1e-9);
  EXPECT_EQ(error, ObtenerMensaje(2, 7, 74));
  EXPECT_EQ(izquierda.pk, 112.0);
  EXPECT_EQ(izquierda.lado, 1);
  EXPECT_EQ(izquierda.cambios, tecleado.cambios);
  EXPECT_EQ(siguiente.pk, 120.0);
  EXPECT_NEAR(siguiente.y, 1995.0, 1e-9);
  EXPECT_NEAR(siguiente.z, 10.4, 1e-9);
  EXPECT_STREQ(pantalla.Codigo(), "bil");
  EXPECT_EQ(codigo.lado, 0);
  EXPECT_NEAR(codigo.y, 2005.0, 1e-9);
  EXPECT_NEAR(codigo.z, 10.5, 1e-9);
}

// Sections flat at elevation 0.000 (a site on the datum): the design point at chainage
// 100 has the elevation 0, shown and guided as an elevation, and stored with its
// difference to the reading (0 - 100 = -100.000).
TEST_F(ReplanteoCarreteraTest, ADesignElevationOfZeroIsAnElevation) {
  const char* const kCero = "\\obra\\cero.tra";
  WriteDeviceFile(kCero,
                  " 100.000   -4.000    0.000 BIL\n 100.000    0.000    0.000 EJE\n"
                  " 100.000    4.000    0.000 BDR\n 120.000   -4.000    0.000 BIL\n"
                  " 120.000    0.000    0.000 EJE\n 120.000    4.000    0.000 BDR\n");
  FijarRutaTransversalActual(kCero);
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  std::string objetivo, cota;
  bool conCota = false;
  RegPunto3D diseno{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    conCota = pantalla.TieneCota();
    diseno = pantalla.PuntoDiseno();
    objetivo = pantalla.TextoObjetivo();
    Medir(u);
    u.WaitFor([&] { return !u.Text(IDC_RPK_GUIA3).empty(); }, "guidance");
    cota = u.Text(IDC_RPK_GUIA2);
    u.TapControl(IDC_RPK_GRABAR);
    u.AnswerBox(IDNO);
    u.Eventually([&] { return pantalla.PkActual() != 100.0; }, 5000);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(conCota);
  EXPECT_EQ(diseno.Z, 0.0);
  EXPECT_EQ(objetivo, "D100.000 H100.0000 Z0.000");
  EXPECT_NE(cota.find("100.000"), std::string::npos) << cota;  // the difference to 0
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1100.000\t2000.000\t100.000\t-\tPK 100.000 D 0.000\t1100.000\t2000.000\t0.000"
            "\t0.000\t0.000\t-100.000\t\n");
}

// "D" with a text that is no number: the warning, and the offset (2 m to the right), the
// design point and the chainage stay as they were (never read as an offset of 0).
TEST_F(ReplanteoCarreteraTest, ATypedOffsetThatIsNoNumberIsRefused) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  g_TecladoAlFoco = 0;  // the value is put into the field directly
  g_TecladoAlFocoSimple = 0;
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 2.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  std::string aviso;
  int cambiosAntes = -1;
  RegPunto3D antes{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    cambiosAntes = pantalla.PuntosCambiados();
    antes = pantalla.PuntoDiseno();
    u.TapControl(IDC_RPK_CODIGO);
    u.WaitForTemplate(IDD_ALTURA_SECCION);
    HWND valor = u.Control(IDC_AS_VALOR);
    u.OnUi([&] { SetWindowText(valor, "dos"); });
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    aviso = u.AnswerBox(IDOK);
    u.Settle();
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, ObtenerMensaje(2, 7, 89));
  EXPECT_EQ(pantalla.Desplazamiento(), 2.0);
  EXPECT_EQ(pantalla.PuntosCambiados(), cambiosAntes);
  EXPECT_EQ(pantalla.PuntoDiseno().Y, antes.Y);
  EXPECT_NEAR(antes.Y, 1998.0, 1e-9);  // 2 m right of the eastward axis
  EXPECT_EQ(pantalla.PkActual(), 100.0);
}

// The side buttons of both screens say which side they choose, with the texts of the
// set-ups' side buttons; on the offset screen a tap on the left one's label chooses the left
// side.
TEST_F(ReplanteoCarreteraTest, TheSideButtonsAreLabelledLeftAndRight) {
  ASSERT_NE(Driver(100.0, 100.0), nullptr);
  for (bool porCodigo : {true, false}) {
    SCOPED_TRACE(porCodigo ? "chainage and code" : "chainage and offset");
    std::unique_ptr<CDlgReplanteoPk> pantalla;
    if (porCodigo) {
      auto codigo = std::make_unique<CDlgReplanteoPkCodigo>();
      codigo->EstablecerDatos(0, 100.0, 300.0, 10.0, "BDR", 1, 0.0, 0, 0);
      pantalla = std::move(codigo);
    } else {
      auto desplazamiento = std::make_unique<CDlgReplanteoPkDesplazamiento>();
      desplazamiento->EstablecerDatos(0, 100.0, 300.0, 10.0, 2.0, 0.0, 1, 0, 1);
      pantalla = std::move(desplazamiento);
    }
    ScriptedUser user;
    std::string izquierda, derecha;
    int lado = porCodigo ? 0 : -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_REPLANTEO_PK);
      u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
      izquierda = u.Text(IDC_RPK_LADO_IZQUIERDO);
      derecha = u.Text(IDC_RPK_LADO_DERECHO);
      u.SavePng(porCodigo ? "replanteo_pk_codigo_lados.png"
                          : "replanteo_pk_desplazamiento_lados.png");
      if (porCodigo) {
        Aceptar(u);
        return;
      }
      // On the label, right of the button's circle.
      HWND boton = u.Control(IDC_RPK_LADO_IZQUIERDO);
      RECT r{};
      u.OnUi([&] { GetWindowRect(boton, &r); });
      u.TapAt(r.right - 4, (r.top + r.bottom) / 2);
      u.Eventually([&] { return pantalla->Lado() == 0; }, 5000);
      lado = pantalla->Lado();
      Aceptar(u);
    });
    pantalla->DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(izquierda, ObtenerMensaje(2, 2, 35));
    EXPECT_EQ(derecha, ObtenerMensaje(2, 2, 36));
    EXPECT_EQ(lado, 0);
  }
}

// The road screen closed while tracking readings keep arriving (a reading of Hz exactly 0
// among them): the close waits for the reader's step, and the last reading handed over is
// the measured point with its guidance. Run under ThreadSanitizer by scripts/test-tsan.
class CierreReplanteoPkTest : public ReplanteoCarreteraTest {};

TEST_F(CierreReplanteoPkTest, ClosingWhileTrackingJoinsTheStepAndKeepsTheReading) {
  Configurar([](RegConfiguracion& c) {
    c.lecturaContinua = 1;
    c.modoTracking = 1;
  });
  ASSERT_NE(Driver(0.0, 10.0), nullptr);  // due north, 10 m: (1000, 2010, 100)
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 1, 0, 1);
  ScriptedUser user;
  bool registrado = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.LecturasPaso() >= 3; }, "three tracking readings", 10000);
    registrado = pantalla.PasoRegistrado();
    HWND ventana = u.ActiveWindow();
    Aceptar(u);
    u.WaitFor([&] { return !IsWindow(ventana) || !IsWindowVisible(ventana); }, "closed");
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(registrado);
  EXPECT_EQ(pantalla.PasosEnCurso(), 0);
  const RegPunto3D m = pantalla.PuntoMedido();
  EXPECT_NEAR(m.X, 1000.0, 1e-9);
  EXPECT_NEAR(m.Y, 2010.0, 1e-9);
  EXPECT_NEAR(m.Z, 100.0, 1e-6);
  EXPECT_STREQ(pantalla.TextoPkMedido(), "PK:0.000 Desp:-10.000");
}

// The road screens on the project's alignment, started at chainage 100: the code screen on
// BDR (right) with the sections, or the offset screen 2 m right without sections (and
// without a vertical alignment, so with no design elevation).
std::unique_ptr<CDlgReplanteoPk> PantallaPk(bool porCodigo) {
  if (porCodigo) {
    auto p = std::make_unique<CDlgReplanteoPkCodigo>();
    p->EstablecerDatos(0, 100.0, 300.0, 10.0, "BDR", 1, 0.0, 0, 0);
    return p;
  }
  auto p = std::make_unique<CDlgReplanteoPkDesplazamiento>();
  p->EstablecerDatos(0, 100.0, 300.0, 10.0, 2.0, 0.0, 0, 0, 0);
  return p;
}

// The turns the test driver was asked for, "hz/v" as it noted them (four decimals).
std::vector<std::string> Giros(const EstadoPruebaDriver* driver) {
  std::vector<std::string> giros;
  const std::string registro = RegistroPrueba(driver);
  const std::regex giro(R"(Posicionar\(([0-9.]+),([0-9.]+),1,1\))");
  for (auto i = std::sregex_iterator(registro.begin(), registro.end(), giro);
       i != std::sregex_iterator(); ++i)
    giros.push_back((*i)[1].str() + "/" + (*i)[2].str());
  return giros;
}

// A motorised instrument is turned to the design point when the screen opens and again at
// the next chainage, from the station E1 (1000, 2000, 100), instrument height 1.5:
// - code BDR at 100: (1100, 1996, 10.000), Hz = 100 + atan(4 / 100) = 102.5451; horizontal
//   100.0800, drop 10.000 - 101.5 = -91.5, V = 200 - atan(100.0800 / 91.5) = 147.1508;
//   at 110 BDR lies 4.5 right at 10.200 (halfway between the sections at 100 and 120):
//   (1110, 1995.5), Hz = 100 + atan(4.5 / 110) = 102.6029, horizontal 110.0920, drop
//   -91.3, V = 200 - atan(110.0920 / 91.3) = 144.0768;
// - offset 2 right, no design elevation: turned level (V 100) at (1100, 1998),
//   Hz = 100 + atan(2 / 100) = 101.2731, and at (1110, 1998), Hz = 100 + atan(2 / 110) =
//   101.1574.
TEST_F(ReplanteoCarreteraTest, AMotorisedInstrumentIsTurnedToEachDesignPoint) {
  Configurar([](RegConfiguracion& c) {
    c.servoasistida = 1;
    c.giroHorizontal = 1;
    c.giroVertical = 1;
  });
  EstadoPruebaDriver* driver = Driver(100.0, 100.0, true);
  ASSERT_NE(driver, nullptr);
  const struct {
    bool porCodigo;
    std::vector<std::string> giros;
  } casos[] = {
      {true, {"102.5451/147.1508", "102.6029/144.0768"}},
      {false, {"101.2731/100.0000", "101.1574/100.0000"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.porCodigo ? "code" : "offset");
    VaciarRegistroPrueba(driver);
    std::unique_ptr<CDlgReplanteoPk> pantalla = PantallaPk(caso.porCodigo);
    std::vector<std::string> alAbrir;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_REPLANTEO_PK);
      u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
      alAbrir = Giros(driver);
      u.OnUi([&] { pantalla->AlPulsarPkSiguiente(); });
      u.Eventually([&] { return pantalla->PkActual() == 110.0; }, 5000);
      Aceptar(u);
    });
    pantalla->DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(alAbrir, std::vector<std::string>{caso.giros[0]});
    EXPECT_EQ(Giros(driver), caso.giros);
  }
}

// "Grabar" answered Yes to the field-book question, with the name R1: the reading (Hz
// 96.5, V 98.25, 50 m, target height 1.5) goes to the field book, after the station's
// line since the book has none yet. Each screen asks its own question.
TEST_F(ReplanteoCarreteraTest, GrabarWritesTheFieldBookRecordWhenAskedTo) {
  const char* const kLibro = "\\obra\\obra.lea";
  WriteDeviceFile(kLibro, "");
  ASSERT_EQ(AsignarComponenteProyecto(kLibro, COMPONENTE_LECTURAS), 1);
  EstadoPruebaDriver* driver = Driver(100.0, 100.0);
  ASSERT_NE(driver, nullptr);
  driver->fija = LecturaPrueba{1, 96.5, 98.25, 50.0};
  const struct {
    bool porCodigo;
    RegMensaje pregunta;
  } casos[] = {{true, {2, 9, 138}}, {false, {2, 2, 138}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.porCodigo ? "code" : "offset");
    WriteDeviceFile(kLibro, "");
    std::unique_ptr<CDlgReplanteoPk> pantalla = PantallaPk(caso.porCodigo);
    std::string pregunta;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_REPLANTEO_PK);
      u.WaitFor([&] { return pantalla->TextoObjetivo()[0] != '\0'; }, "design data");
      Medir(u);
      u.WaitFor([&] { return !u.Text(IDC_RPK_GUIA3).empty(); }, "guidance");
      u.TapControl(IDC_RPK_GRABAR);
      pregunta = u.AnswerBox(IDYES);
      pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "R1");
      u.Eventually([&] { return pantalla->PkActual() == 110.0; }, 5000);
      Aceptar(u);
    });
    pantalla->DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pregunta, ObtenerMensaje(caso.pregunta.f, caso.pregunta.g, caso.pregunta.i));
    EXPECT_EQ(ReadDeviceFile(kLibro),
              "S E1 1.500 0.0000\nP REPR1 96.5000 98.2500 50.000 1.500 REP\n");
  }
}

// The offset screen's automatic storing, on the axis at 100 (design distance 100, Hz 100):
// two readings inside the tolerances (100.004 and 99.995 m, Hz 100, level) are stored as
// points of the project named on from the largest number among the names (7, 12A and P3:
// 12), so 13 with the code typed and 14 with the code dialog cancelled; nothing goes to
// the results file.
TEST_F(ReplanteoCarreteraTest, TheOffsetScreenNumbersThePointsItStoresOnItsOwn) {
  Configurar([](RegConfiguracion& c) { c.almacenarReplanteados = 1; });
  WriteDeviceFile(kPuntosObra,
                  "7 1000.000 2010.000 100.000 A \n12A 1000.000 2020.000 100.000 B \n"
                  "P3 1000.000 2030.000 100.000 C \n");
  EstadoPruebaDriver* driver = Driver(100.0, 100.0);
  ASSERT_NE(driver, nullptr);
  driver->completas[0] = LecturaPrueba{1, 100.0, 100.0, 100.004};
  driver->completas[1] = LecturaPrueba{1, 100.0, 100.0, 99.995};
  driver->numCompletas = 2;
  driver->siguienteCompleta = 0;
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 0, 0, 1);
  long alAbrir = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    alAbrir = pantalla.NumeroPunto();
    Medir(u);
    pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "EST");
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.Eventually([&] { return pantalla.NumeroPunto() == 14; }, 5000);
    Medir(u);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.Eventually([&] { return pantalla.NumeroPunto() == 15; }, 5000);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(alAbrir, 13);
  EXPECT_EQ(pantalla.NumeroPunto(), 15);
  EXPECT_EQ(ReadDeviceFile(kPuntosObra),
            "7 1000.000 2010.000 100.000 A \n12A 1000.000 2020.000 100.000 B \n"
            "P3 1000.000 2030.000 100.000 C \n13 1100.004 2000.000 100.000 EST \n"
            "14 1099.995 2000.000 100.000  \n");
  EXPECT_EQ(ReadDeviceFile(kResultados), "");
}

// A point that cannot be stored keeps its number: the next reading inside the tolerances
// is stored under it.
TEST_F(ReplanteoCarreteraTest, TheOffsetScreenKeepsTheNumberOfAPointItCouldNotStore) {
  Configurar([](RegConfiguracion& c) { c.almacenarReplanteados = 1; });
  const std::string puntos = "12 1000.000 2020.000 100.000 B \n";
  WriteDeviceFile(kPuntosObra, puntos);
  EstadoPruebaDriver* driver = Driver(100.0, 100.0);
  ASSERT_NE(driver, nullptr);
  driver->completas[0] = LecturaPrueba{1, 100.0, 100.0, 100.004};
  driver->completas[1] = LecturaPrueba{1, 100.0, 100.0, 99.995};
  driver->numCompletas = 2;
  driver->siguienteCompleta = 0;
  CDlgReplanteoPkDesplazamiento pantalla;
  pantalla.EstablecerDatos(0, 100.0, 300.0, 10.0, 0.0, 0.0, 0, 0, 1);
  testsupport::FaultyFiles fallos;
  std::string error, librePrimero;
  long trasFallo = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.WaitFor([&] { return pantalla.TextoObjetivo()[0] != '\0'; }, "design data");
    fallos.FailSyncs();  // the point's line cannot be made to last
    Medir(u);
    pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "A");
    error = u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.Settle();
    u.OnUi([&] { trasFallo = pantalla.NumeroPunto(); });
    librePrimero = ReadDeviceFile(kPuntosObra);
    fallos.Reset();
    Medir(u);
    pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "B");
    u.WaitForTemplate(IDD_REPLANTEO_PK);
    u.Eventually([&] { return pantalla.NumeroPunto() == 14; }, 5000);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(0, 5, 58));
  EXPECT_EQ(trasFallo, 13);
  EXPECT_EQ(librePrimero, puntos);
  EXPECT_EQ(ReadDeviceFile(kPuntosObra), puntos + "13 1099.995 2000.000 100.000 B \n");
}

}  // namespace
