// The point picker: the first point proposed for an unset point and a point at (0, 0) kept,
// stepping and searching in the points and the bases file with their ends, the same with
// files that hold lines that are no points or bases (search, arrows and table), typed
// coordinates without files, a source whose first record cannot be read (nothing to
// accept), and "Medir": the target height asked and a text that is no number refused, the
// capture key ignored while "Medir" is hidden.
#include "stakeout/DlgLeerPunto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/LeerPunto.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kPuntos =
    "P1 1010.000 2000.000 100.000 MURO \n"
    "P2 1011.000 2001.000 101.000 ARQ \n"
    "P3 1012.000 2002.000 102.000 MURO \n";
constexpr const char* kBases =
    "B1 500.000 600.000 70.000 1.0 Clavo\n"
    "B2 510.000 610.000 71.000 1.0 Hito\n";

class DlgLeerPuntoTest : public pruebas::ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    WriteDeviceFile(kPuntosObra, kPuntos);
    WriteDeviceFile(kBasesObra, kBases);
    ASSERT_EQ(AsignarComponenteProyecto(kBasesObra, COMPONENTE_BASES), 1);
  }
  void SinFicheros() {
    char ruta[256];
    ASSERT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto), 1);
    ASSERT_EQ(QuitarComponenteProyecto(ruta, COMPONENTE_PUNTOS), 1);
    ASSERT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto), 1);
    ASSERT_EQ(QuitarComponenteProyecto(ruta, COMPONENTE_BASES), 1);
  }
  // A tap: a button that opens a dialog must not hold the scripted user's call.
  static void Pulsar(ScriptedUser& u, HWND ventana, int id) { u.Tap(GetDlgItem(ventana, id)); }
  static void Poner(ScriptedUser& u, HWND ventana, int id, const char* texto) {
    HWND c = GetDlgItem(ventana, id);
    u.OnUi([&] { SetWindowText(c, texto); });
  }
  static std::string Texto(ScriptedUser& u, HWND ventana, int id) {
    return u.Text(GetDlgItem(ventana, id));
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static constexpr const char* kBasesObra = "\\obra\\obra.bse";
};

TEST_F(DlgLeerPuntoTest, TheTemplateHasTheControlsThePickerBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_LEER_PUNTO, {IDC_LPT_ANTERIOR,
                                                                IDC_LPT_BUSCAR,
                                                                IDC_LPT_BUSQUEDA,
                                                                IDC_LPT_SIGUIENTE,
                                                                IDC_LPT_DIBUJO_PUNTOS,
                                                                IDC_LPT_MARCO_COORDENADAS,
                                                                IDC_LPT_ETIQUETA_BUSQUEDA,
                                                                IDC_LPT_NOMBRE,
                                                                IDC_LPT_X,
                                                                IDC_LPT_Y,
                                                                IDC_LPT_Z,
                                                                IDC_LPT_ETIQUETA_CODIGO,
                                                                IDC_LPT_CODIGO,
                                                                IDC_LPT_MARCO_TIPO,
                                                                IDC_LPT_BASES,
                                                                IDC_LPT_PUNTOS,
                                                                IDC_LPT_CANCELAR,
                                                                IDC_LPT_TABLA,
                                                                IDC_LPT_MEDIR,
                                                                IDC_LPT_PLANO}));
}

// An unset point: the first point proposed. ">" to the last and beyond, "<" back; bases:
// the first base, "Buscar" B2; OK returns B2 with its origin and the searched name.
TEST_F(DlgLeerPuntoTest, StepsAndSearchesThroughPointsAndBases) {
  CDlgLeerPunto picker;
  const RegPunto3D sinValor{SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO};
  picker.EstablecerPunto(&sinValor, 0);
  ScriptedUser user;
  std::string x0, codigo0, tras2, tras3, trasFin, trasAtras, base1, baseDesc;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LEER_PUNTO);
    x0 = Texto(u, v, IDC_LPT_X);
    codigo0 = Texto(u, v, IDC_LPT_CODIGO);
    Pulsar(u, v, IDC_LPT_SIGUIENTE);
    tras2 = Texto(u, v, IDC_LPT_BUSQUEDA);
    Pulsar(u, v, IDC_LPT_SIGUIENTE);
    tras3 = Texto(u, v, IDC_LPT_Z);
    Pulsar(u, v, IDC_LPT_SIGUIENTE);  // past the last: nothing
    trasFin = Texto(u, v, IDC_LPT_BUSQUEDA);
    Pulsar(u, v, IDC_LPT_ANTERIOR);
    trasAtras = Texto(u, v, IDC_LPT_BUSQUEDA);
    u.SavePng("leer_punto_puntos.png");
    Pulsar(u, v, IDC_LPT_BASES);
    base1 = Texto(u, v, IDC_LPT_BUSQUEDA);
    Poner(u, v, IDC_LPT_BUSQUEDA, "B2");
    Pulsar(u, v, IDC_LPT_BUSCAR);
    baseDesc = Texto(u, v, IDC_LPT_CODIGO);
    Aceptar(u);
  });
  EXPECT_EQ(picker.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x0, "1010.000");
  EXPECT_EQ(codigo0, "MURO");
  EXPECT_EQ(tras2, "P2");
  EXPECT_EQ(tras3, "102.000");
  EXPECT_EQ(trasFin, "P3");
  EXPECT_EQ(trasAtras, "P2");
  EXPECT_EQ(base1, "B1");
  EXPECT_EQ(baseDesc, "Hito");
  EXPECT_DOUBLE_EQ(picker.Punto().X, 510.0);
  EXPECT_DOUBLE_EQ(picker.Punto().Z, 71.0);
  EXPECT_EQ(std::string(picker.OrigenTexto()), std::string(ObtenerMensaje(2, 9, 52)) + "B2");
  EXPECT_EQ(std::string(picker.NombreResultado()), "B2");
}

// A header row, then the points with a line refused for a non-number between P2 and P3; the
// bases under a header row too.
constexpr const char* kPuntosConCabecera =
    "NAME X Y Z CODE\n"
    "P1 1010.000 2000.000 100.000 MURO \n"
    "P2 1011.000 2001.000 101.000 ARQ \n"
    "P2b abc 2001.500 101.500 ARQ \n"
    "P3 1012.000 2002.000 102.000 MURO \n";
constexpr const char* kBasesConCabecera =
    "NOMBRE X Y Z K DESCRIPCION\n"
    "B1 500.000 600.000 70.000 1.0 Clavo\n"
    "B2 510.000 610.000 71.000 1.0 Hito\n";

// The data table shown to choose: the user taps the row of the record of that name, the row
// the table shows it on (the table's rows are the records its list reader reads).
std::string g_nombreEnTabla;
void TocarFilaDelNombre(TablaEleccion tabla, const char* fichero, RegEleccionTabla* eleccion) {
  std::vector<std::string> nombres;
  if (tabla == TABLA_BASES) {
    CVectorBloques<RegBase> bases(128);
    LeerListaBases(&bases, fichero);
    for (int i = 0; i < bases.ObtenerNumElementos(); ++i)
      nombres.push_back(bases.ObtenerElemento(i)->nombre);
  } else {
    CVectorBloques<RegPunto> puntos(128);
    LeerListaPuntos(&puntos, fichero);
    for (int i = 0; i < puntos.ObtenerNumElementos(); ++i)
      nombres.push_back(puntos.ObtenerElemento(i)->nombre);
  }
  eleccion->numRegistros = static_cast<int>(nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (nombres[i] != g_nombreEnTabla) continue;
    eleccion->filaActual = static_cast<int>(i);
    std::snprintf(eleccion->nombre, sizeof eleccion->nombre, "%s", nombres[i].c_str());
  }
}

class DlgLeerPuntoCabecerasTest : public DlgLeerPuntoTest {
 protected:
  void SetUp() override {
    DlgLeerPuntoTest::SetUp();
    WriteDeviceFile(kPuntosObra, kPuntosConCabecera);
    WriteDeviceFile(kBasesObra, kBasesConCabecera);
    FijarPantallaEleccionTabla(&TocarFilaDelNombre);
  }
  void TearDown() override {
    FijarPantallaEleccionTabla(nullptr);
    DlgLeerPuntoTest::TearDown();
  }
  // The name, X and code or description the picker shows.
  static std::string Mostrado(ScriptedUser& u, HWND v) {
    return Texto(u, v, IDC_LPT_NOMBRE) + " " + Texto(u, v, IDC_LPT_X) + " " +
           Texto(u, v, IDC_LPT_CODIGO);
  }
};

// Every way of taking a point or a base (the first one proposed, "Buscar", "<" and ">", the
// table) gives the record of the name sought, whatever lines that are none stand before it;
// OK returns the last one taken.
TEST_F(DlgLeerPuntoCabecerasTest, LinesThatAreNoPointsOrBasesMoveNoRecord) {
  CDlgLeerPunto picker;
  const RegPunto3D sinValor{SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO};
  picker.EstablecerPunto(&sinValor, 0);
  // Each step: what the user does, then what the picker shows.
  struct Paso {
    int boton;           // the button tapped
    const char* nombre;  // typed into the search field first, or the table's row; null: none
    const char* visto;
  };
  const Paso pasos[] = {
      {0, nullptr, "P1 1010.000 MURO"},  // the first point, proposed at the start
      {IDC_LPT_BUSCAR, "P2", "P2 1011.000 ARQ"},
      {IDC_LPT_SIGUIENTE, nullptr, "P3 1012.000 MURO"},
      {IDC_LPT_SIGUIENTE, nullptr, "P3 1012.000 MURO"},  // past the last: nothing
      {IDC_LPT_ANTERIOR, nullptr, "P2 1011.000 ARQ"},
      {IDC_LPT_ANTERIOR, nullptr, "P1 1010.000 MURO"},
      {IDC_LPT_TABLA, "P3", "P3 1012.000 MURO"},
      {IDC_LPT_BASES, nullptr, "B1 500.000 Clavo"},
      {IDC_LPT_SIGUIENTE, nullptr, "B2 510.000 Hito"},
      {IDC_LPT_ANTERIOR, nullptr, "B1 500.000 Clavo"},
      {IDC_LPT_BUSCAR, "B2", "B2 510.000 Hito"},
      {IDC_LPT_TABLA, "B1", "B1 500.000 Clavo"},
  };
  std::vector<std::string> vistos, esperados;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LEER_PUNTO);
    u.EndStartGuards();
    for (const Paso& paso : pasos) {
      if (paso.nombre && paso.boton == IDC_LPT_TABLA) g_nombreEnTabla = paso.nombre;
      if (paso.nombre && paso.boton == IDC_LPT_BUSCAR) Poner(u, v, IDC_LPT_BUSQUEDA, paso.nombre);
      if (paso.boton) Pulsar(u, v, paso.boton);
      vistos.push_back(Mostrado(u, v));
      esperados.push_back(paso.visto);
    }
    u.SavePng("leer_punto_cabeceras.png");
    Aceptar(u);
  });
  EXPECT_EQ(picker.DoModal(), IDOK);
  // What was seen up to a failed step is shown too.
  EXPECT_TRUE(user.Finish());
  EXPECT_EQ(vistos, esperados);
  EXPECT_DOUBLE_EQ(picker.Punto().X, 500.0);
  EXPECT_EQ(std::string(picker.NombreResultado()), "B1");
}

// A caller's point at X = 0 is a point like any other: shown, not replaced by the file's
// first point. Without files, typed coordinates come back as a typed point.
TEST_F(DlgLeerPuntoTest, AZeroPointIsKeptAndTypedPointsNeedNoFiles) {
  SinFicheros();
  CDlgLeerPunto picker;
  const RegPunto3D cero{0.0, 5.0, 1.0};
  picker.EstablecerPunto(&cero, 0);
  ScriptedUser user;
  std::string x;
  bool buscar = true;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LEER_PUNTO);
    x = Texto(u, v, IDC_LPT_X);
    HWND b = GetDlgItem(v, IDC_LPT_BUSCAR);
    u.OnUi([&] { buscar = IsWindowEnabled(b) != FALSE; });
    Poner(u, v, IDC_LPT_Y, "7.25");
    Aceptar(u);
  });
  EXPECT_EQ(picker.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "0.000");
  EXPECT_FALSE(buscar);
  EXPECT_DOUBLE_EQ(picker.Punto().Y, 7.25);
  EXPECT_EQ(std::string(picker.NombreResultado()), ObtenerMensaje(2, 9, 176));
}

// A source whose first record cannot be read leaves nothing to accept: OK refuses and the
// picker stays open.
TEST_F(DlgLeerPuntoTest, NothingReadNothingAccepted) {
  WriteDeviceFile(kBasesObra, "B1 abc def 70.000 1.0 Clavo\n");
  CDlgLeerPunto picker;
  const RegPunto3D p{1.0, 2.0, 3.0};
  picker.EstablecerPunto(&p, 0);
  ScriptedUser user;
  std::string x, aviso, teclado = "?";
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_LEER_PUNTO);
    u.EndStartGuards();
    Pulsar(u, v, IDC_LPT_BASES);
    x = Texto(u, v, IDC_LPT_X);
    Aceptar(u);
    aviso = u.AnswerBox(IDOK);
    teclado = pruebas_teclado::CancelarTecladoDelRechazo(u, v);
    u.OnUi([&] { PostMessage(v, WM_COMMAND, IDCANCEL, 0); });
  });
  EXPECT_EQ(picker.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "");
  EXPECT_FALSE(aviso.empty());
  EXPECT_EQ(teclado, "");  // the keyboard opens on the empty field the refusal names
}

// "Medir" asks for the target height: "abc" is refused and nothing is measured; "1.8"
// changes the program's target height and the point is measured. The capture key measures
// as "Medir" does, and with "Medir" hidden (mode 1) it does nothing.
TEST_F(DlgLeerPuntoTest, MeasuringAsksTheHeightAndTheHiddenButtonIgnoresTheKey) {
  EstadoPruebaDriver* driver = Driver(100.0, 10.0);
  ASSERT_NE(driver, nullptr);
  for (int modo : {0, 1}) {
    SCOPED_TRACE(modo);
    g_AlturaPrisma = 1.5;
    driver->llamadas[kEntradaLecturaCompleta] = 0;
    CDlgLeerPunto picker;
    const RegPunto3D p{1.0, 2.0, 3.0};
    picker.EstablecerPunto(&p, modo);
    ScriptedUser user;
    std::string aviso;
    double alturaTrasAbc = 0;
    int lecturasTrasAbc = -1;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_LEER_PUNTO);
      if (modo == 1) {
        u.Tap(GetDlgItem(v, IDC_LPT_PUNTOS));  // a control with the focus, for the key
        u.PressKey(193);
        u.Settle();
        Aceptar(u);
        return;
      }
      u.OnUi([&] { g_TecladoAlFoco = 0; });  // the edit takes the focus without the keyboard
      u.Tap(GetDlgItem(v, IDC_LPT_X));
      for (const char* altura : {"abc", "1.8"}) {
        // The capture key the first time, the button the second.
        if (std::string(altura) == "abc") {
          u.PressKey(193);
        } else {
          Pulsar(u, v, IDC_LPT_MEDIR);
        }
        HWND dialogo = u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
        Poner(u, dialogo, IDC_VALOR, altura);
        u.OnUi([&] { PostMessage(dialogo, WM_COMMAND, IDOK, 0); });
        if (std::string(altura) == "abc") {
          aviso = u.AnswerBox(IDOK);
          alturaTrasAbc = g_AlturaPrisma;
          lecturasTrasAbc = driver->llamadas[kEntradaLecturaCompleta];
        }
      }
      u.WaitFor([&] { return Texto(u, v, IDC_LPT_X) != "1.000"; }, "the measured point");
      Aceptar(u);
    });
    EXPECT_EQ(picker.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    if (modo == 1) {
      EXPECT_EQ(driver->llamadas[kEntradaLecturaCompleta], 0);
      continue;
    }
    EXPECT_FALSE(aviso.empty());
    EXPECT_DOUBLE_EQ(alturaTrasAbc, 1.5);
    EXPECT_EQ(lecturasTrasAbc, 0);
    EXPECT_DOUBLE_EQ(g_AlturaPrisma, 1.8);
    EXPECT_NEAR(picker.Punto().X, 1010.0, 1e-6);
    EXPECT_NEAR(picker.Punto().Z, 100.0 + 1.5 - 1.8, 1e-6);
    EXPECT_EQ(std::string(picker.OrigenTexto()), ObtenerMensaje(2, 9, 176));
  }
}

}  // namespace
