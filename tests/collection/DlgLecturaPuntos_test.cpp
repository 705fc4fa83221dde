// The point readings screen driven as a surveyor would, with typed readings: the files it
// leaves (golden texts, the points from the line-of-sight reference of
// tests/fixtures/coleccion/lectura_puntos_ref.txt), the checks that store nothing and leave
// the files byte-identical, the repeated number, the offset point, the timed reading's
// ticks during a box, and closing with Cancel leaving what OK leaves.
#include "collection/DlgLecturaPuntos.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "project/Proyecto.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/LecturaPuntos.h"
#include "resources/dialogos/PuntoDesplazado.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/collection/PruebasTomaDatos.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/faulty_files.h"
#include "tests/support/ui/ScriptedUser.h"
#include "tools/ComboSufCodigos.h"

namespace {

using testsupport::ScriptedUser;

// Runs the point readings screen on a small project and compares its two text files, field book
// and points, with exact expected contents. A test first queues typed readings in g_GuionManual or
// loads a test driver, then names the field book and calls DoModal, while ScriptedUser plays the
// taps and keeps what the screen shows. Assertions on those captured values wait until Finish. The
// manual-mode flag, the reading script, the pole height and the code control's creator are
// globals, so tests that loop over cases put them back between rounds.
constexpr const char* kLibro = "\\obra\\obra.lea";
constexpr const char* kPuntos = "\\obra\\obra.pun";
// The station line gives E1 an instrument height of 1.500 and an orientation of 0. With a target
// height of 1.500 as well the two cancel, so a level sight (V 100) keeps the station's height of
// 100.000.
constexpr const char* kLibroInicial = "S E1 1.500 0.0000\n";
// One point, number 1, lies 10 m west of the station at (1000, 2000). It makes 2 the first free
// number and 1 the number to type when a test needs a repeated one.
constexpr const char* kPuntosIniciales = "1 990.000 2000.000 100.000 BASE \n";

class DlgLecturaPuntosTest : public pruebas::TomaDatosTest {
 protected:
  // The base fixture comes first because the project is created on the device storage it prepares.
  // The field book is written directly, and each test hands its path to the screen before opening
  // it.
  void SetUp() override {
    TomaDatosTest::SetUp();
    CrearObra(kPuntosIniciales);
    WriteDeviceFile(kLibro, kLibroInicial);
  }

  // Replaces the whole text in one go on the screen's thread, without keys or a change of focus. A
  // test that needs the field to be left has to tap another control itself.
  static void Poner(ScriptedUser& u, int id, const char* texto) {
    HWND ventana = u.Control(id);
    u.OnUi([&] { SetWindowText(ventana, texto); });
  }
  // Taps "Medir" once the last measurement has ended (the button is enabled again).
  static void Medir(ScriptedUser& u) {
    // A tap on a disabled button is lost, and the script would then wait for a result that never
    // comes.
    HWND boton = u.Control(IDC_LP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void Cancelar(ScriptedUser& u) {
    // The message is posted, not sent, so the script does not wait inside OnUi while the screen
    // closes. It goes to whichever window is active, so a box still open would receive it in place
    // of the screen.
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  }
  // OK is tapped in the title bar, at x 222 and y 10, since the screen is 240 wide.
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  // Waits until the number field shows the number.
  static void EsperarNumero(ScriptedUser& u, const char* numero) {
    // The number moves on once a point has been stored, so this wait also marks the end of a
    // storing measurement: after point 2 the field shows 3.
    u.WaitFor([&] { return u.Text(IDC_LP_NUMERO) == numero; }, std::string("number ") + numero);
  }
};

TEST_F(DlgLecturaPuntosTest, TheTemplatesHaveTheControlsTheScreensBind) {
  // Compares the template with the list of ids without opening the screen, so a control dropped
  // from the resource is found here and not halfway through a script.
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_LECTURA_PUNTOS, {IDC_LP_MEDIR,
                                                                    IDC_LP_MEDIR_SIN_GRABAR,
                                                                    IDC_LP_DESPLAZADO,
                                                                    IDC_LP_GRAFICO,
                                                                    IDC_LP_BUSCAR,
                                                                    IDC_LP_CONFIG,
                                                                    IDC_LP_EQUIPO,
                                                                    IDC_LP_EDITAR_LECTURAS,
                                                                    IDC_LP_EDITAR_PUNTOS,
                                                                    IDC_LP_TEMPORIZADA,
                                                                    IDC_LP_MODO,
                                                                    IDC_LP_ALTURA,
                                                                    IDC_LP_NUMERO,
                                                                    IDC_LP_CODIGO,
                                                                    IDC_LP_INICIO_LINEA,
                                                                    IDC_LP_FIN_LINEA,
                                                                    IDC_LP_HZ,
                                                                    IDC_LP_V,
                                                                    IDC_LP_DISTANCIA,
                                                                    IDC_LP_X,
                                                                    IDC_LP_Y,
                                                                    IDC_LP_Z,
                                                                    IDC_LP_DATOS_ESTACION,
                                                                    IDC_LP_ESTACION,
                                                                    IDC_LP_LECTURA,
                                                                    IDC_LP_ETIQUETA_HZ,
                                                                    IDC_LP_ETIQUETA_V,
                                                                    IDC_LP_ETIQUETA_DISTANCIA,
                                                                    IDC_LP_ETIQUETA_X,
                                                                    IDC_LP_ETIQUETA_Y,
                                                                    IDC_LP_ETIQUETA_Z,
                                                                    IDC_LP_ETIQUETA_NUMERO,
                                                                    IDC_LP_ETIQUETA_ALTURA,
                                                                    IDC_LP_ETIQUETA_CODIGO,
                                                                    IDC_LP_GRUPO_LECTURA,
                                                                    IDC_LP_GRUPO_COORDENADAS,
                                                                    IDC_LP_GRUPO_BOTONES}));
  // The offset screen has a template of its own, opened from the point readings screen.
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PUNTO_DESPLAZADO,
      {IDC_PD_ETIQUETA_DISTANCIA, IDC_PD_ETIQUETA_DESNIVEL, IDC_PD_GRUPO_LECTURA,
       IDC_PD_INC_DISTANCIA, IDC_PD_ANGULO, IDC_PD_INC_DESNIVEL, IDC_PD_LEER_ANGULO,
       IDC_PD_INFO_DISTANCIA, IDC_PD_INFO_ANGULO, IDC_PD_INFO_DESNIVEL}));
}

// Face 1 and face 2 of the same target (the first two rows of the reference), then Cancel:
// the files hold both readings as read and both points where face 1 puts them.
TEST_F(DlgLecturaPuntosTest, StoredReadingsAndPointsReachTheFilesAtOnce) {
  // The answers are distance, Hz and V. The second is the first seen in face 2: Hz 300 - 200 = 100
  // and V 400 - 305 = 95, so both must give the same point.
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("12.345", "100", "95"),
                                       pruebas::Tecleado("12.345", "300", "305")};
  CDlgLecturaPuntos pantalla;
  // The field book has to be named before DoModal, because the screen works on it from the moment
  // it opens.
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string numeroInicial, x, y, z, hz, libroAntesDeCerrar, puntosAntesDeCerrar;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    numeroInicial = u.Text(IDC_LP_NUMERO);
    Poner(u, IDC_LP_CODIGO, "ABC");
    Medir(u);
    EsperarNumero(u, "3");
    // The code is typed again so that the second reading carries it whatever the screen left in
    // the field after storing.
    Poner(u, IDC_LP_CODIGO, "ABC");
    Medir(u);
    EsperarNumero(u, "4");
    x = u.Text(IDC_LP_X);
    y = u.Text(IDC_LP_Y);
    z = u.Text(IDC_LP_Z);
    hz = u.Text(IDC_LP_HZ);
    u.SavePng("lectura_puntos_cara2.png");
    // Both files are read while the screen is still open. Comparing them with the contents after
    // Cancel shows that storing does not depend on how the screen is closed.
    libroAntesDeCerrar = ReadDeviceFile(kLibro);
    puntosAntesDeCerrar = ReadDeviceFile(kPuntos);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(numeroInicial, "2");
  // The typed distance is horizontal: X is 1000 + 12.345 at Hz 100, Y does not change, and the
  // height gains 12.345 / tan(95 gon) = 0.972. The fields pad the value with a leading blank.
  EXPECT_EQ(x, " 1012.345");
  EXPECT_EQ(y, " 2000.000");
  EXPECT_EQ(z, " 100.972");
  EXPECT_EQ(hz, "300.0000");  // shown as read
  // A field book line holds number, Hz, V, distance, target height and code. The angles stay as
  // read, so face 2 is kept as 300 and 305.
  const std::string libro = std::string(kLibroInicial) +
                            "P 2 100.0000 95.0000 12.345 1.500 ABC\n"
                            "P 3 300.0000 305.0000 12.345 1.500 ABC\n";
  // Here the face 2 reading is already reduced, so both lines have the same coordinates. The CI
  // after the second code is written in the points file only, not in the field book.
  const std::string puntos = std::string(kPuntosIniciales) +
                             "2 1012.345 2000.000 100.972 ABC \n"
                             "3 1012.345 2000.000 100.972 ABC CI \n";
  // Stored as taken, and Cancel leaves what OK would.
  EXPECT_EQ(libroAntesDeCerrar, libro);
  EXPECT_EQ(puntosAntesDeCerrar, puntos);
  EXPECT_EQ(ReadDeviceFile(kLibro), libro);
  EXPECT_EQ(ReadDeviceFile(kPuntos), puntos);
}

// Each check refuses the measurement and leaves both files byte-identical.
TEST_F(DlgLecturaPuntosTest, RefusedMeasurementsStoreNothing) {
  // A row fills the three input fields and names a part of the expected box. A null code stands
  // for the 250-character one, and an empty message accepts whatever text the box has, though a
  // box must still appear.
  struct Caso {
    const char* nombre;
    const char* numero;
    const char* altura;
    const char* codigo;
    bool falloEscritura;
    std::string mensaje;
  } casos[] = {
      {"target height no number", "2", "1.5x", "A", false, ObtenerMensaje(2, 6, 85)},
      {"empty target height", "2", "", "A", false, ObtenerMensaje(2, 6, 83)},
      {"reserved code", "2", "1.500", "eje", false, ObtenerMensaje(0, 10, 36)},
      {"number below 1", "0", "1.500", "A", false, ""},
      {"code too long for a line", "2", "1.500", nullptr, false, ObtenerMensaje(2, 8, 4)},
      {"field book cannot be written", "2", "1.500", "A", true, ObtenerMensaje(2, 6, 87)},
  };
  const std::string largo(250, 'C');
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "50", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::vector<std::string> cajas;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    for (const Caso& c : casos) {
      // The three fields are typed again for every row, because the screen stays open and would
      // otherwise carry the bad value of one row into the next.
      Poner(u, IDC_LP_NUMERO, c.numero);
      Poner(u, IDC_LP_ALTURA, c.altura);
      Poner(u, IDC_LP_CODIGO, c.codigo ? c.codigo : largo.c_str());
      {
        // The pointer keeps the write fault alive only for the row that asks for it. It is in
        // place before the measurement and gone at the end of the block, once the box is answered,
        // so that closing with OK can write its own file.
        std::unique_ptr<testsupport::FaultyFiles> fallos;
        if (c.falloEscritura) {
          fallos = std::make_unique<testsupport::FaultyFiles>();
          fallos->FailWritesAfter(0);
        }
        Medir(u);
        cajas.push_back(u.AnswerBox(IDOK));
      }
    }
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The count is checked first, since the loop below uses the same index for the boxes and the
  // rows.
  ASSERT_EQ(cajas.size(), std::size(casos));
  for (size_t i = 0; i < cajas.size(); ++i) {
    EXPECT_NE(cajas[i].find(casos[i].mensaje), std::string::npos)
        << casos[i].nombre << ": " << cajas[i];
  }
  // One comparison after the six refusals is enough: a line stored by one of them would still be
  // there.
  EXPECT_EQ(ReadDeviceFile(kLibro), kLibroInicial);
  EXPECT_EQ(ReadDeviceFile(kPuntos), kPuntosIniciales);
}

// The code is checked when its field is left, before any measurement: a reserved code or a
// code that cannot go into a line gets its warning there (the template's own code field and
// the point-code control alike); an accepted code gets none. Nothing is measured or stored.
TEST_F(DlgLecturaPuntosTest, ACodeIsCheckedWhenItsFieldIsLeft) {
  // controlCodigos chooses which field is tried: the template's own code field or the point-code
  // control that takes its place.
  struct Caso {
    const char* nombre;
    bool controlCodigos;
    std::string codigo;
    std::string mensaje;  // empty: no box
  } casos[] = {
      {"alignment code", false, "eje", ObtenerMensaje(0, 10, 36)},
      {"cross-section code", false, ObtenerMensaje(0, 10, 33), ObtenerMensaje(0, 10, 37)},
      {"profile code, code control", true, ObtenerMensaje(0, 10, 51), ObtenerMensaje(0, 10, 54)},
      {"a code with a tab", false, "A\tB", ObtenerMensaje(0, 5, 107)},
      {"accepted code", false, "MURO", ""},
      {"accepted code, code control", true, "MURO", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.controlCodigos) {
      // The control's creator and the project's code base must be in place before the screen is
      // built, because the screen creates its code field on opening.
      InstalarControlCodigos();
      WriteDeviceFile("\\obra\\obra.bdc", "MURO\t  1\tL\tMURO\t  1\t\t0.000\n");
      ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
    }
    CDlgLecturaPuntos pantalla;
    pantalla.FijarFicheroLecturas(kLibro);
    ScriptedUser user;
    std::string caja;
    bool sinCaja = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_LECTURA_PUNTOS);
      u.Settle();
      const int id = c.controlCodigos ? ID_COMBO_CODIGOS : IDC_LP_CODIGO;
      HWND campo = u.Control(id);
      u.Tap(campo);
      // When the field is a combo the focus goes to its inner edit window, so a focused child
      // counts too. Without this wait the field might never have had the focus that the next tap
      // takes away.
      u.WaitFor([&] { return GetFocus() == campo || IsChild(campo, GetFocus()); }, "code focused");
      Poner(u, id, c.codigo.c_str());
      // This tap moves the focus to the number field, and leaving the code field is what starts
      // the check.
      u.TapControl(IDC_LP_NUMERO);
      if (c.mensaje.empty()) {
        // An accepted code gives nothing to wait for, so pending messages are handled first and
        // then the screen must still be the active window.
        u.Settle();
        sinCaja = u.ActiveWindow() == ventana;
      } else {
        caja = u.AnswerBox(IDOK);
        // Cancelar posts to the active window, so the box has to be gone before it is called.
        u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen active again");
        u.SavePng("lectura_puntos_codigo_al_salir.png");
      }
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    // Without removing the creator, the row with a tab, which follows a row using the control,
    // would open with the control in place of the template's field.
    FijarCreadorControlCodigos(nullptr);
    if (c.mensaje.empty()) {
      EXPECT_TRUE(sinCaja);
    } else {
      EXPECT_NE(caja.find(c.mensaje), std::string::npos) << caja;
    }
    EXPECT_EQ(ReadDeviceFile(kLibro), kLibroInicial);
    EXPECT_EQ(ReadDeviceFile(kPuntos), kPuntosIniciales);
  }
}

// "Punto repetido": a new number typed is checked again; one that is no number stores
// nothing, a free one is used.
TEST_F(DlgLecturaPuntosTest, ARepeatedNumberIsCheckedAgainWhenChanged) {
  // 10 m at Hz 0 and V 100 is a point due north of the station at its own height: 1000.000
  // 2010.000 100.000.
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "0", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string primera, error;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    // Number 1 is already taken by the point BASE.
    Poner(u, IDC_LP_NUMERO, "1");
    Medir(u);
    primera = u.AnswerBox(IDYES);  // repeated: go on
    u.AnswerBox(IDYES);            // change the number
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    Poner(u, IDC_VALOR, "abc");
    // The box with the error comes up while this OK is being handled. Posting it lets the script
    // go on and answer that box.
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    error = u.AnswerBox(IDOK);
    // The refused number ends the whole measurement, so the script starts again from the main
    // screen, number included, and not from the value screen.
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Poner(u, IDC_LP_NUMERO, "1");
    Medir(u);
    u.AnswerBox(IDYES);
    u.AnswerBox(IDYES);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    Poner(u, IDC_VALOR, "7");
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    // Numbering goes on from the number typed: 7 is stored and 8 is offered, although 2 to 6 are
    // still free.
    EsperarNumero(u, "8");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(primera.find("Punto repetido"), std::string::npos) << primera;
  EXPECT_NE(error.find(ObtenerMensaje(2, 7, 16)), std::string::npos) << error;
  // Only the second attempt left a line. The empty code still leaves its separator, hence the
  // blank at the end here and the two blanks in the points file.
  EXPECT_EQ(ReadDeviceFile(kLibro),
            std::string(kLibroInicial) + "P 7 0.0000 100.0000 10.000 1.500 \n");
  EXPECT_EQ(ReadDeviceFile(kPuntos),
            std::string(kPuntosIniciales) + "7 1000.000 2010.000 100.000  \n");
}

// The worked offset: D 10, Hz 50, V 100, target 1.5; increments 2 and 0.3, angle 60.
TEST_F(DlgLecturaPuntosTest, AnOffsetPointReplacesTheMeasuredReadingInTheFieldBook) {
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "50", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string infoAngulo;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Poner(u, IDC_LP_CODIGO, "M");
    // The button measures first and then opens the offset screen, which therefore already shows
    // the measured Hz of 50.0000.
    u.Tap(u.Control(IDC_LP_DESPLAZADO));
    u.WaitForTemplate(IDD_PUNTO_DESPLAZADO);
    infoAngulo = u.Text(IDC_PD_INFO_ANGULO);
    Poner(u, IDC_PD_INC_DISTANCIA, "2.000");
    Poner(u, IDC_PD_INC_DESNIVEL, "0.300");
    Poner(u, IDC_PD_ANGULO, "60");
    u.SavePng("punto_desplazado.png");
    u.TapAt(240 - 18, 10);
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    // The measured point and its offset share number 2, so the next one offered is 3.
    EsperarNumero(u, "3");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_NE(infoAngulo.find("50.0000"), std::string::npos) << infoAngulo;
  // The distance becomes 10 + 2 = 12 and the target height 1.5 - 0.3 = 1.2, while the angle 60
  // replaces the measured 50 instead of being added to it. No line with the measured reading
  // remains.
  EXPECT_EQ(ReadDeviceFile(kLibro),
            std::string(kLibroInicial) + "P 2 60.0000 100.0000 12.000 1.200 M\n");
  // The points file, unlike the field book, keeps both points: 2 as measured, with 10 * sin(50
  // gon) = 7.071 on both axes, and 2D for the offset one.
  const std::string puntos = ReadDeviceFile(kPuntos);
  EXPECT_NE(puntos.find("\n2 1007.071 2007.071 100.000 M \n"), std::string::npos) << puntos;
  EXPECT_NE(puntos.find("\n2D "), std::string::npos) << puntos;
  EXPECT_NE(puntos.find(" P.Desplazado"), std::string::npos) << puntos;
  // The offset's target height does not stay as the pole height.
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.5);
}

// Readings that give no point. Angles only (mode Angular on the test driver) is kept as a
// P line and puts no point in the file; a sight straight up or down (mode Fino) and a typed
// distance of 0 or less are refused before anything is stored; an offset of -15 from a
// 10 m reading would lie behind the station: refused, the measured point (D 10 at Hz 50,
// level: 7.071 m north and east of E1) staying as stored.
TEST_F(DlgLecturaPuntosTest, ReadingsThatGiveNoPointPutNoPointInTheFiles) {
  enum Accion { MEDIR, DESPLAZAR };
  // With driver set, the reading comes from lectura and tecleada is unused; otherwise tecleada is
  // the typed distance, with Hz 50 and V 100. libro and puntos are what the row adds to the
  // initial files, so an empty text means that nothing is stored.
  struct Caso {
    const char* nombre;
    bool driver;
    int modo;  // index in the mode list: 0 Fino, 1 Normal, 2 Angular
    LecturaPrueba lectura;
    const char* tecleada;
    Accion accion;
    std::string caja;  // part of the box's text, empty when none
    const char* libro;
    const char* puntos;
  } casos[] = {
      {"angles only",
       true,
       2,
       {1, 29.5167, 98.2922, 10},
       nullptr,
       MEDIR,
       "",
       "P 2 29.5167 98.2922 0.000 1.500 \n",
       ""},
      {"V 0 in Fino", true, 0, {1, 100, 0, 10}, nullptr, MEDIR, ObtenerMensaje(0, 6, 95), "", ""},
      {"V 200 in Fino",
       true,
       0,
       {1, 100, 200, 10},
       nullptr,
       MEDIR,
       ObtenerMensaje(0, 6, 95),
       "",
       ""},
      {"typed 0", false, 1, {}, "0", MEDIR, ObtenerMensaje(2, 8, 71), "", ""},
      {"typed -10", false, 1, {}, "-10", MEDIR, ObtenerMensaje(2, 8, 71), "", ""},
      {"offset -15",
       false,
       1,
       {},
       "10",
       DESPLAZAR,
       ObtenerMensaje(0, 6, 97),
       "P 2 50.0000 100.0000 10.000 1.500 \n",
       "2 1007.071 2007.071 100.000  \n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The rows share one fixture, so both files go back to their initial contents before each of
    // them.
    WriteDeviceFile(kLibro, kLibroInicial);
    WriteDeviceFile(kPuntos, kPuntosIniciales);
    if (c.driver) {
      EstadoPruebaDriver* estado = AbrirDriverPrueba();
      ASSERT_NE(estado, nullptr);
      estado->fija = c.lectura;
    } else {
      g_ModoManual = 1;
      // A fresh script drops the answers and the run count left by the row before.
      pruebas::g_GuionManual = pruebas::GuionLecturaManual{};
      pruebas::g_GuionManual.respuestas = {pruebas::Tecleado(c.tecleada, "50", "100")};
    }
    CDlgLecturaPuntos pantalla;
    pantalla.FijarFicheroLecturas(kLibro);
    ScriptedUser user;
    std::string caja, x;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LECTURA_PUNTOS);
      HWND modos = u.Control(IDC_LP_MODO);
      // Setting the selection sends no change notification, so the mode counts only because the
      // screen uses the combo's current selection when it measures.
      u.OnUi([&] { SendMessage(modos, CB_SETCURSEL, c.modo, 0); });
      if (c.accion == MEDIR) {
        Medir(u);
      } else {
        u.Tap(u.Control(IDC_LP_DESPLAZADO));
        u.WaitForTemplate(IDD_PUNTO_DESPLAZADO);
        Poner(u, IDC_PD_INC_DISTANCIA, "-15.000");
        u.TapAt(240 - 18, 10);
      }
      if (!c.caja.empty()) caja = u.AnswerBox(IDOK);
      u.WaitForTemplate(IDD_LECTURA_PUNTOS);
      HWND boton = u.Control(IDC_LP_MEDIR);
      // The angles-only row shows no box and stores no point, so the button coming back is the
      // sign that its measurement is over. X is read only after that.
      u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
      u.Settle();
      x = u.Text(IDC_LP_X);
      if (c.modo == 2) u.SavePng("lectura_puntos_angular.png");
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    // Rows without a box have an empty text on both sides, and an empty text is found in whatever
    // string is searched.
    EXPECT_NE(caja.find(c.caja), std::string::npos) << caja;
    // In the angles-only row the driver offers a distance of 10, yet the line must hold 0.000,
    // because the mode did not measure one.
    EXPECT_EQ(ReadDeviceFile(kLibro), std::string(kLibroInicial) + c.libro);
    EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kPuntosIniciales) + c.puntos);
    // No point is shown for a reading that gives none.
    if (!*c.puntos) {
      EXPECT_EQ(x, "");
    }
    // Unloading here lets the next row begin without a driver, whether it opens the test driver
    // again or goes back to typed readings.
    g_ControladorEquipo.Descargar();
  }
}

// Ticks of the timed reading while a measurement's box is up start no second measurement.
TEST_F(DlgLecturaPuntosTest, TimedReadingTicksDuringABoxDoNotNest) {
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "0", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  int lecturasDuranteCaja = -1;
  bool activa = false, detenida = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Poner(u, IDC_LP_NUMERO, "1");  // repeated: the tick's measurement asks
    // The first tap asks for confirmation, and Yes starts the timed reading. The second tap
    // further down stops it and only informs.
    u.Tap(u.Control(IDC_LP_TEMPORIZADA));
    u.AnswerBox(IDYES);
    u.OnUi([&] { activa = pantalla.LecturaTemporizadaActiva(); });
    // No one taps Medir here: the box is the repeated-number question raised by the measurement
    // that a tick started.
    u.WaitForMessageBox(5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // ticks meanwhile
    // The typed reading is taken before the question comes up, so the count is already 1. Another
    // measurement begun by a later tick would raise it to 2.
    lecturasDuranteCaja = pruebas::g_GuionManual.ejecuciones;
    // No refuses the repeated number, which is why the field book is unchanged at the end.
    u.AnswerBox(IDNO);
    u.Tap(u.Control(IDC_LP_TEMPORIZADA));
    u.AnswerBox(IDOK);
    u.OnUi([&] { detenida = !pantalla.LecturaTemporizadaActiva(); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(activa);
  EXPECT_TRUE(detenida);
  EXPECT_EQ(lecturasDuranteCaja, 1);
  EXPECT_EQ(ReadDeviceFile(kLibro), kLibroInicial);
}

// The barest way to open the screen: no field book, no points file, no prism and a station that is
// not oriented. It must still open, with a number and a pole height it can work with.
TEST_F(DlgLecturaPuntosTest, OpeningWithoutFilesAndWithoutPrism) {
  Configurar([](RegConfiguracion& c) { c.conPrisma = 0; });
  // CrearObra and SetUp have already written both files, so they are removed through their real
  // path under Root, not through the device path.
  std::remove((Root() + "/obra/obra.lea").c_str());
  std::remove((Root() + "/obra/obra.pun").c_str());
  g_EstacionOrientada = 0;
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string numero, altura, etiquetaNumero, etiquetaAltura, grupoBotones;
  bool graficoVisible = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    numero = u.Text(IDC_LP_NUMERO);
    altura = u.Text(IDC_LP_ALTURA);
    etiquetaNumero = u.Text(IDC_LP_ETIQUETA_NUMERO);
    etiquetaAltura = u.Text(IDC_LP_ETIQUETA_ALTURA);
    grupoBotones = u.Text(IDC_LP_GRUPO_BOTONES);
    graficoVisible = IsWindowVisible(u.Control(IDC_LP_GRAFICO));
    u.SavePng("lectura_puntos_inicio.png");
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // With no points file to count from, numbering starts at 1. With no prism the pole height is 0
  // both in the field and in the global the measurements share.
  EXPECT_EQ(numero, "1");
  EXPECT_EQ(altura, "0.000");
  EXPECT_EQ(g_AlturaPrisma, 0.0);
  EXPECT_FALSE(graficoVisible);
  // The labels say what their fields hold: the point's number and the pole height.
  EXPECT_EQ(etiquetaNumero, "Nº");
  EXPECT_EQ(etiquetaAltura, "Jalón");
  EXPECT_EQ(grupoBotones, "Medición");
}

// A last-station file that cannot be replaced (a folder stands in its way): OK tells it
// and the screen stays; once it can be written OK closes.
TEST_F(DlgLecturaPuntosTest, OkTellsALastStationItCannotWriteAndStays) {
  // A folder with the file's own name makes the write fail without simulating faults, and removing
  // it is enough to cure the failure.
  ASSERT_TRUE(CreateDirectory("\\obra\\ultBase.txt"));
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string error;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Aceptar(u);
    error = u.AnswerBox(IDOK);
    u.Settle();
    // The window is checked after its messages are handled, so that a close already under way
    // would be noticed.
    u.OnUi([&] { abierta = IsWindow(v) && IsWindowVisible(v); });
    u.OnUi([&] { RemoveDirectory("\\obra\\ultBase.txt"); });
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(error, ObtenerMensaje(2, 8, 96));
  EXPECT_TRUE(abierta);
  // The second OK returned from DoModal and also left the file, which a close that skipped the
  // write would not.
  EXPECT_TRUE(platform::FileExists("\\obra\\ultBase.txt"));
}

// With the program's point-code control: a point that ends a line leaves the next one starting
// a line of the same code, and a point that starts one leaves the next one continuing it.
TEST_F(DlgLecturaPuntosTest, WithThePointCodeControlTheNextCodeFollowsTheLine) {
  // As in the test of the code check, the control and the code base come before the screen. The
  // line below defines MURO, the code used for both points.
  InstalarControlCodigos();
  WriteDeviceFile("\\obra\\obra.bdc", "MURO\t  1\tL\tMURO\t  1\t\t0.000\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "0", "100"),
                                       pruebas::Tecleado("10", "100", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string trasFin, trasInicio, sufijoTrasFin, sufijoTrasInicio;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Settle();
    Poner(u, ID_COMBO_CODIGOS, "MURO F");
    Medir(u);
    EsperarNumero(u, "3");
    // The number can change before the code control has been refreshed, so the remaining messages
    // are handled before its texts are read.
    u.Settle();
    trasFin = u.Text(ID_COMBO_CODIGOS);
    sufijoTrasFin = u.Text(ID_COMBO_SUFIJO_LINEA);
    // No code is typed for this point: it is stored with the one the screen proposed, which the
    // second line of the points file confirms.
    Medir(u);
    EsperarNumero(u, "4");
    u.Settle();
    trasInicio = u.Text(ID_COMBO_CODIGOS);
    sufijoTrasInicio = u.Text(ID_COMBO_SUFIJO_LINEA);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // The creator is global; left installed, it would replace the template's code field in the tests
  // that run later.
  FijarCreadorControlCodigos(nullptr);
  EXPECT_EQ(trasFin, "MURO I");
  EXPECT_EQ(sufijoTrasFin, ObtenerMensaje(0, 10, 27));
  EXPECT_EQ(trasInicio, "MURO");
  EXPECT_EQ(sufijoTrasInicio, ObtenerMensaje(0, 1, 15));
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kPuntosIniciales) +
                                         "2 1000.000 2010.000 100.000 MURO F \n"
                                         "3 1010.000 2000.000 100.000 MURO I \n");
}

// The graphic view: points measured with the capture key appear on the plan at once.
TEST_F(DlgLecturaPuntosTest, PointsMeasuredFromTheGraphicViewAppearOnThePlan) {
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("10", "0", "100"),
                                       pruebas::Tecleado("10", "100", "100")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  int entidadesAntes = -1, entidadesDespues = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Poner(u, IDC_LP_CODIGO, "MURO");
    u.Tap(u.Control(IDC_LP_GRAFICO));
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    // The permanent lookup returns only a window object already attached to the handle, and the
    // cast gives null if the view is of another class.
    auto* vista = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(vista, nullptr);
    // The counts mean something only once the view has finished loading. Counted earlier, the
    // entities of point 1 could be taken for new ones.
    u.WaitFor([&] { return !vista->Ocupada(); }, "the view set up");
    u.OnUi([&] { entidadesAntes = vista->Vista().NumeroEntidades(); });
    u.PressKey(193);
    // The project starts with one point, so two in the store mean that the first capture is
    // complete, and three the second.
    u.WaitFor([&] { return pantalla.Almacen().Puntos().ObtenerNumElementos() == 2; },
              "first point");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the key's repeat guard
    u.PressKey(193);
    u.WaitFor([&] { return pantalla.Almacen().Puntos().ObtenerNumElementos() == 3; },
              "second point");
    // Counted while the view is still open, so the new points must have been added to the plan
    // already drawn, not loaded on a later opening.
    u.OnUi([&] { entidadesDespues = vista->Vista().NumeroEntidades(); });
    u.SavePng("vista_lectura_puntos.png");
    u.TapAt(240 - 18, 10);
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(entidadesDespues - entidadesAntes, 2);
  EXPECT_EQ(ReadDeviceFile(kPuntos), std::string(kPuntosIniciales) +
                                         "2 1000.000 2010.000 100.000 MURO \n"
                                         "3 1010.000 2000.000 100.000 MURO \n");
}

// The reading mode combo is offered only by a driver that can switch the precision.
TEST_F(DlgLecturaPuntosTest, TheModeComboFollowsWhatTheDriverExports) {
  for (const char* modulo : {"ZQ_PruebaNormal", "ZQ_PruebaMinima"}) {
    // The driver of the round before is unloaded and manual mode switched off, so that the screen
    // sees what the module named here exports.
    g_ControladorEquipo.Descargar();
    g_ModoManual = 0;
    ASSERT_NE(AbrirPrueba(modulo), nullptr);
    CDlgLecturaPuntos pantalla;
    pantalla.FijarFicheroLecturas(kLibro);
    ScriptedUser user;
    bool habilitado = false;
    std::string modo;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_LECTURA_PUNTOS);
      HWND combo = u.Control(IDC_LP_MODO);
      u.OnUi([&] { habilitado = IsWindowEnabled(combo) != FALSE; });
      modo = u.Text(IDC_LP_MODO);
      Aceptar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    // The combo is enabled for ZQ_PruebaNormal only. With ZQ_PruebaMinima it is disabled but still
    // shows normal precision.
    EXPECT_EQ(habilitado, std::string(modulo) == "ZQ_PruebaNormal") << modulo;
    EXPECT_EQ(modo, ObtenerMensaje(2, 9, 73)) << modulo;  // normal precision by default
  }
}

// Measuring without storing shows a face-2 reading's point where face 1 puts it and writes
// nothing.
TEST_F(DlgLecturaPuntosTest, MeasuringWithoutStoringReducesFaceTwoAndWritesNothing) {
  // Hz 300 and V 305 reduce to 100 and 95, the same target as in the first storing test, so the
  // coordinates expected below are the same.
  pruebas::g_GuionManual.respuestas = {pruebas::Tecleado("12.345", "300", "305")};
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::string x, y, z;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.Tap(u.Control(IDC_LP_MEDIR_SIN_GRABAR));
    // Nothing is stored, so a new number cannot mark the end as it does elsewhere; the X field
    // being filled does.
    u.WaitFor([&] { return !u.Text(IDC_LP_X).empty(); }, "the point shown");
    x = u.Text(IDC_LP_X);
    y = u.Text(IDC_LP_Y);
    z = u.Text(IDC_LP_Z);
    Aceptar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, " 1012.345");
  EXPECT_EQ(y, " 2000.000");
  EXPECT_EQ(z, " 100.972");
  EXPECT_EQ(ReadDeviceFile(kLibro), kLibroInicial);
  EXPECT_EQ(ReadDeviceFile(kPuntos), kPuntosIniciales);
}

// The pole height and the point's number are numbers: a tap on either opens the keyboard's
// numeric keys; a tap on the pole height's arrow drops its list and opens no keyboard.
TEST_F(DlgLecturaPuntosTest, ThePoleHeightAndTheNumberOpenTheNumericKeysAndTheArrowNone) {
  // The keyboard opens on focus only with this setting on, and it must be set before the screen
  // opens.
  Configurar([](RegConfiguracion& c) { c.tecladoAlFoco = 1; });
  pruebas_teclado::PrepararCatalogos();
  CDlgLecturaPuntos pantalla;
  pantalla.FijarFicheroLecturas(kLibro);
  ScriptedUser user;
  std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> vistos;
  bool trasFlecha = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LECTURA_PUNTOS);
    u.EndStartGuards();
    // The result pairs each field with the keyboard its tap opened, in the order of this list,
    // which the expected list below must follow.
    vistos = pruebas_teclado::TecladosAlTocar(u, v, {IDC_LP_ALTURA, IDC_LP_NUMERO});
    // The flag starts as true, so the final check needs this call to have run and found no
    // keyboard after the tap on the arrow.
    trasFlecha = pruebas_teclado::TecladoAlTocarFlecha(u, u.Control(IDC_LP_ALTURA));
    Cancelar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  const std::vector<std::pair<int, pruebas_teclado::TecladoAbierto>> esperados = {
      {IDC_LP_ALTURA, pruebas_teclado::TECLAS_NUMERICAS},
      {IDC_LP_NUMERO, pruebas_teclado::TECLAS_NUMERICAS}};
  EXPECT_EQ(vistos, esperados);
  EXPECT_FALSE(trasFlecha);
}

}  // namespace
