// The older station set-up with live reading: the golden "S" record, the data-collection
// copy from a base or from the stations scratch file, the refusals (nothing written), no
// bases file (refused before writing, so a second OK cannot append again) and the live
// reading through a test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/screens/DlgPosicionamiento.h"
#include "legacy/screens/EstacionesTemporales.h"
#include "resources/dialogos/EdicionBases.h"
#include "resources/dialogos/PosicionamientoAntiguo.h"
#include "tests/setup/pantallas/EstacionPrueba.h"

namespace {

using pruebas_estacion::kLecturas;
using testsupport::ScriptedUser;

// Each case opens the modal set-up screen, drives it from a user script and, once both have ended,
// compares the field book and the g_..Lecturas globals with what is expected. Libro() is compared
// whole, so this starting text alone means nothing was appended, and an accepted station is this
// text plus one "S" line.
constexpr const char* kLibroInicial = "\nS B1 1.550 0.0000\n";

class PosicionamientoAntiguo : public pruebas_estacion::PantallaEstacionTest {
 protected:
  void SetUp() override {
    PantallaEstacionTest::SetUp();
    // The name is a global that outlives a test, so it is emptied to keep an earlier station from
    // satisfying a later check.
    g_NombreEstacionLecturas[0] = '\0';
  }
  // The path comes from the same function the application offers, so the scratch file is not tied
  // to a folder written here.
  std::string Temporal() {
    char ruta[260];
    RutaEstacionesTemporales(ruta, sizeof ruta);
    return ruta;
  }
  // Runs the screen with these entries and OK; the boxes, whether it stayed open and its
  // result (a screen left open is cancelled).
  struct Salida {
    // Texts of the boxes, in the order they were answered.
    std::vector<std::string> cajas;
    // Sampled after the boxes and before the cancel, so true means that OK was refused.
    bool abierta = false;
    int resultado = 0;
    // Entries of the base list as the screen opened, read before the name is set.
    std::vector<std::string> lista;
  };
  // DoModal holds this thread while the script works the screen. The last argument must be the
  // exact number of boxes expected, since the script answers that many before going on. Finish
  // comes before the return because the script writes into the local result.
  Salida Aceptar(const char* nombre, const char* altura, const char* correccion, int cajas) {
    antiguas::CDlgPosicionamiento pantalla;
    pantalla.FijarRutaLecturas(kLecturas);
    Salida salida;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_POSICIONAMIENTO_ANTIGUO);
      salida.lista = Entradas(u, IDC_PA_BASE);
      u.OnUi([&] { SetDlgItemText(ventana, IDC_PA_BASE, nombre); });
      Escribir(u, IDC_PA_ALTURA, altura);
      Escribir(u, IDC_PA_CORRECCION, correccion);
      // Posted, not sent: the handler may open a modal box, and a sent message would keep the
      // script inside OnUi, unable to answer it.
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
      for (int i = 0; i < cajas; ++i) salida.cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      u.OnUi([&] { salida.abierta = IsWindow(ventana) && IsWindowVisible(ventana); });
      // A refused entry leaves the screen up, and DoModal would not return without this; the
      // result is then the cancel's.
      if (salida.abierta) u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_PA_CANCELAR, 0); });
    });
    salida.resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return salida;
  }
};

TEST_F(PosicionamientoAntiguo, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_POSICIONAMIENTO_ANTIGUO,
      {IDC_PA_BASE, IDC_PA_CREAR, IDC_PA_ALTURA, IDC_PA_CORRECCION, IDC_PA_NOMBRE_OCULTO,
       IDC_PA_LECTURA, IDC_PA_GRUPO, IDC_PA_ETIQUETA_ALTURA, IDC_PA_ETIQUETA_CORRECCION,
       IDC_PA_ETIQUETA_BASE, IDC_PA_CANCELAR}));
}

TEST_F(PosicionamientoAntiguo, AcceptingABaseAppendsTheStationRecordInGons) {
  // With sexagesimal degrees in use, the 90 typed below is stored as 90 * 400 / 360 = 100 gons,
  // both in the record and in the global.
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  g_EstacionEstablecida = 1;
  const Salida salida = Aceptar("B2", "1.6", "90", 0);
  EXPECT_EQ(salida.resultado, IDOK);
  EXPECT_EQ(salida.lista, (std::vector<std::string>{"B1", "B2", "B3"}));
  EXPECT_EQ(Libro(), std::string(kLibroInicial) + "S B2 1.600 100.0000\n");
  EXPECT_STREQ(g_NombreEstacionLecturas, "B2");
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Y, 2050.0);
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 100.0);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumentoLecturas, 1.6);
  EXPECT_EQ(g_EstacionLecturasValida, 1);
  // Opening the screen clears this flag, so 1 here means that accepting set it again.
  EXPECT_EQ(g_EstacionEstablecida, 1);
  // The main station stays.
  EXPECT_STREQ(g_NombreEstacion, "B1");
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
}

TEST_F(PosicionamientoAntiguo, ANameThatIsNoBaseTakesItsCoordinatesFromTheScratchFile) {
  // The typed "e-5" finds "E-5", so case is ignored in the search, while the record keeps the name
  // as typed. The coordinates are those of the last row; the first "E-5" row has just two numbers
  // and is not the one used.
  WriteDeviceFile(Temporal(), "E-5 1 2\nOtra 7 8 9\nE-5 100.0 200.0 50.0\n");
  const Salida salida = Aceptar("e-5", "1.5", "0", 0);
  EXPECT_EQ(salida.resultado, IDOK);
  EXPECT_EQ(Libro(), std::string(kLibroInicial) + "S e-5 1.500 0.0000\n");
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.X, 100.0);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Y, 200.0);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacionLecturas.Z, 50.0);
  EXPECT_EQ(g_EstacionLecturasValida, 1);
  // Neither a base nor in the file: accepted without coordinates.
  const Salida otra = Aceptar("E-6", "1.5", "0", 0);
  EXPECT_EQ(otra.resultado, IDOK);
  // The first acceptance left this at 1, so 0 shows that the second one reset it.
  EXPECT_EQ(g_EstacionLecturasValida, 0);
}

TEST_F(PosicionamientoAntiguo, RefusedEntriesWriteNothing) {
  struct Caso {
    const char* nombre;
    const char* altura;
    const char* correccion;
    std::string caja;  // part of the box
  } casos[] = {
      {"", "1.5", "0", Msg(2, 6, 103)},
      {"B2", "-0.1", "0", Msg(2, 9, 16)},
      {"B2", "1.5", "400", Msg(2, 9, 18)},
      {"B 2", "1.5", "0", "blancos"},
      {"B:2", "1.5", "0", Msg(2, 9, 15)},
      // 20 characters but 40 bytes: longer than the record's name, never cut.
      {"ññññññññññññññññññññ", "1.5", "0", Msg(2, 9, 18)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Set again on each pass, so that the 0 checked below comes from this screen and not from the
    // previous case.
    g_EstacionEstablecida = 1;
    const Salida salida = Aceptar(caso.nombre, caso.altura, caso.correccion, 1);
    EXPECT_TRUE(salida.abierta);
    // Stops the test before the first box is indexed if the script ended early.
    ASSERT_EQ(salida.cajas.size(), 1u);
    EXPECT_NE(salida.cajas[0].find(caso.caja), std::string::npos) << salida.cajas[0];
    EXPECT_EQ(Libro(), kLibroInicial);
    EXPECT_EQ(g_EstacionEstablecida, 0);  // cleared by the screen's construction
  }
}

TEST_F(PosicionamientoAntiguo, TheStationNameStopsAtItsLengthAsItIsTyped) {
  const std::string largo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";  // 36 characters
  antiguas::CDlgPosicionamiento pantalla;
  pantalla.FijarRutaLecturas(kLecturas);
  std::string tecleado;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_POSICIONAMIENTO_ANTIGUO);
    // Entered through Escribir, unlike in Aceptar, where SetDlgItemText puts the whole name in and
    // leaves the length check to OK. Of the 36 characters 32 stay, up to the digit 5.
    Escribir(u, IDC_PA_BASE, largo);
    u.Settle();
    tecleado = u.Text(IDC_PA_BASE);
    Escribir(u, IDC_PA_ALTURA, "1.5");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(tecleado, largo.substr(0, 32));
  EXPECT_EQ(Libro(), std::string(kLibroInicial) + "S " + largo.substr(0, 32) + " 1.500 0.0000\n");
  EXPECT_EQ(g_NombreEstacionLecturas, largo.substr(0, 32));
}

TEST_F(PosicionamientoAntiguo, WithoutBasesFileNothingIsAppended) {
  // The project is rewritten with its field book entry alone, so it names no bases file.
  WriteDeviceFile(pruebas_estacion::kProyecto, "[PROYECTO]\nLEA=obra.lea\n");
  // Opening tells it; OK is refused before the record is written, every time.
  antiguas::CDlgPosicionamiento pantalla;
  pantalla.FijarRutaLecturas(kLecturas);
  ScriptedUser user;
  std::vector<std::string> cajas;
  // The placeholder tells a list that was read and found empty from one that was never read.
  std::vector<std::string> lista{"?"};
  user.Start([&](ScriptedUser& u) {
    // This box comes up while the screen is opening, so it is answered before the script waits for
    // the template.
    cajas.push_back(u.AnswerBox(IDOK));
    HWND ventana = u.WaitForTemplate(IDD_POSICIONAMIENTO_ANTIGUO);
    lista = Entradas(u, IDC_PA_BASE);
    u.OnUi([&] { SetDlgItemText(ventana, IDC_PA_BASE, "E-9"); });
    // The second OK shows that the first refusal left nothing behind that would let a record
    // through.
    for (int i = 0; i < 2; ++i) {
      u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDOK, 0); });
      cajas.push_back(u.AnswerBox(IDOK));
    }
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_PA_CANCELAR, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cajas, (std::vector<std::string>{Msg(2, 6, 102), Msg(2, 6, 77), Msg(2, 6, 77)}));
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(Libro(), kLibroInicial);
}

TEST_F(PosicionamientoAntiguo, CreatingABaseReloadsTheListAndKeepsTheTypedName) {
  antiguas::CDlgPosicionamiento pantalla;
  pantalla.FijarRutaLecturas(kLecturas);
  ScriptedUser user;
  std::vector<std::string> lista;
  std::string nombre;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_POSICIONAMIENTO_ANTIGUO);
    // A name that is no base and is not yet accepted, which reloading the list could easily wipe.
    u.OnUi([&] { SetDlgItemText(ventana, IDC_PA_BASE, "E-1"); });
    u.TapControl(IDC_PA_CREAR);
    HWND editor = u.WaitForTemplate(IDD_EDICION_BASES);
    u.OnUi([&] {
      SetDlgItemText(editor, IDC_NOMBRE_BASE, "B5");
      SetDlgItemText(editor, IDC_X, "1200.5");
      SetDlgItemText(editor, IDC_Y, "2100.25");
      SetDlgItemText(editor, IDC_Z, "98.125");
    });
    RECT cliente{};
    u.OnUi([&] { GetClientRect(editor, &cliente); });
    // The editor is accepted by a tap near its top right corner, 18 pixels in and 10 down: (222,
    // 10) for a client area 240 wide. The point is then turned into display pixels, which TapAt
    // takes.
    POINT ok{cliente.right - 18, 10};
    u.OnUi([&] { ClientToScreen(editor, &ok); });
    u.TapAt(ok.x, ok.y);
    u.AnswerBox(IDNO);  // the editor's question: recompute the points measured from it?
    // The list is read once the set-up screen is active again; any sooner, the editor could still
    // be closing and "B5" not yet listed.
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the set-up screen again");
    lista = Entradas(u, IDC_PA_BASE);
    nombre = u.Text(IDC_PA_BASE);
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_PA_CANCELAR, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(lista, (std::vector<std::string>{"B1", "B2", "B3", "B5"}));
  EXPECT_EQ(nombre, "E-1");
  EXPECT_EQ(Libro(), kLibroInicial);
}

TEST_F(PosicionamientoAntiguo, TheLiveReadingRunsAtTheBottom) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(estado, nullptr);
  // Continuous reading is switched on before the screen is built, so it is in force from the
  // moment it opens.
  Configurar([](RegConfiguracion& c) { c.lecturaContinua = 1; });
  antiguas::CDlgPosicionamiento pantalla;
  pantalla.FijarRutaLecturas(kLecturas);
  ScriptedUser user;
  bool leida = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_POSICIONAMIENTO_ANTIGUO);
    // The outcome is kept and checked after DoModal, so that a reading that never arrives still
    // lets the script cancel the screen.
    leida = u.Eventually([&] { return u.Text(IDC_PA_LECTURA).find("H=") != std::string::npos; },
                         5000);
    u.SavePng("posicionamiento_antiguo.png");
    u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDC_PA_CANCELAR, 0); });
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(leida);
  // Live readings are only shown; none of them reaches the field book.
  EXPECT_EQ(Libro(), kLibroInicial);
}

}  // namespace
