// The resection screen, driven as a surveyor would on the reference resections of
// tests/fixtures/setup written as the project's bases file and field book: loading the
// earlier readings, the four moves with the result against the reference, a failed move
// undone with the use flags kept, a base measured again and replaced, and acceptance
// (instrument oriented first, the station stored, the set-up record only when it differs,
// ultBase.txt and the current station, the record whole or not at all) with each failure
// leaving every file as it was.
#include "setup/pantallas/DlgInterseccionInversa.h"

#include <cmath>
#include <filesystem>
#include <functional>

#include "core/Configuracion.h"
#include "resources/dialogos/ConfiguracionCalculo.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "resources/dialogos/NuevaBase.h"
#include "resources/dialogos/SistemaProyeccion.h"
#include "tests/setup/pantallas/InterseccionPrueba.h"
#include "tests/support/faulty_files.h"

namespace {

using namespace pruebas_interseccion;
using testsupport::ScriptedUser;

constexpr double TOLERANCIA_METROS = 2e-5;
constexpr double TOLERANCIA_GONS = 2e-6;

void EsperarReferencia(const RegResultadoInterseccion& r, const RegResultadoInterseccion& e) {
  EXPECT_NEAR(r.x, e.x, TOLERANCIA_METROS);
  EXPECT_NEAR(r.y, e.y, TOLERANCIA_METROS);
  EXPECT_NEAR(r.z, e.z, TOLERANCIA_METROS);
  EXPECT_NEAR(DiferenciaAngularReducida(r.orientacion - e.orientacion), 0.0, TOLERANCIA_GONS);
  EXPECT_NEAR(r.rmsX, e.rmsX, TOLERANCIA_METROS);
  EXPECT_NEAR(r.rmsY, e.rmsY, TOLERANCIA_METROS);
  EXPECT_NEAR(r.factorEscala, e.factorEscala, 1e-9);
}

std::string Numero(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

class InterseccionInversaTest : public InterseccionTest {
 protected:
  // The rows of a list view, each its cells joined by "|".
  static std::vector<std::string> Filas(HWND lista, int columnas) {
    std::vector<std::string> filas;
    const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string fila;
      for (int c = 0; c < columnas; ++c) {
        char texto[128] = "";
        LVITEM item{};
        item.iSubItem = c;
        item.pszText = texto;
        item.cchTextMax = sizeof texto;
        SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        fila += (c ? "|" : "") + std::string(texto);
      }
      filas.push_back(fila);
    }
    return filas;
  }
  std::vector<std::string> Disponibles(ScriptedUser& u) {
    std::vector<std::string> filas;
    u.OnUi([&] { filas = Filas(u.Control(IDC_II_VISADAS), 1); });
    return filas;
  }
  std::vector<std::string> Calculo(ScriptedUser& u) {
    std::vector<std::string> filas;
    u.OnUi([&] { filas = Filas(u.Control(IDC_II_CALCULO), 5); });
    return filas;
  }
  static bool MetodoActivo(ScriptedUser& u) {
    bool activo = false;
    u.OnUi([&] { activo = IsWindowEnabled(u.Control(IDC_II_METODO)) != FALSE; });
    return activo;
  }
  // Opens the screen on the case's files and answers the question on earlier readings.
  static void Abrir(ScriptedUser& u, int respuesta = IDYES) {
    u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
    Responder(u, respuesta);
    EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
  }
  void Preparar(CDlgInterseccionInversa& pantalla, const referencia::Caso& caso) {
    pantalla.FijarEstacion(kEstacion, caso.alturaInstrumento);
    RegSistemaProyeccion sistema;
    sistema.utm = caso.utm;
    sistema.factorEscala = caso.factor;
    sistema.huso = caso.huso;
    pantalla.FijarSistemaProyeccion(sistema);
  }
};

TEST_F(InterseccionInversaTest, EarlierReadingsOfTheStationAreOfferedOnceEach) {
  const referencia::Caso& caso = referencia::BuscarCaso("cuatro_metodo2");
  struct Caso {
    const char* nombre;
    bool otraEstacion;  // the readings belong to another station
    int respuesta;
    bool pregunta;
    std::vector<std::string> disponibles;
  } casos[] = {
      {"yes", false, IDYES, true, {"B2", "B1", "B3", "B4"}},
      {"no", false, IDNO, true, {}},
      {"other station", true, IDYES, false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // B2 written twice in the bases file (first, so file order puts it first): one
    // observation.
    EscribirCaso(caso, "B2 1260.000 1880.000 95.500 1.00000000 \n");
    if (c.otraEstacion) {
      std::string libro = ReadDeviceFile(kLecturas);
      libro.replace(libro.find(kEstacion), std::strlen(kEstacion), "OTRA");
      WriteDeviceFile(kLecturas, libro);
    }
    CDlgInterseccionInversa pantalla;
    Preparar(pantalla, caso);
    ScriptedUser user;
    std::string pregunta, cabecera;
    std::vector<std::string> disponibles;
    int lecturaContinua = -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
      if (c.pregunta) pregunta = Responder(u, c.respuesta);
      EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
      disponibles = Disponibles(u);
      cabecera = u.Text(IDC_II_CABECERA);
      lecturaContinua = g_Configuracion.Copia().lecturaContinua;
      u.TapControl(IDC_II_CANCELAR);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    if (c.pregunta) {
      EXPECT_EQ(pregunta, PREGUNTA_USAR_LECTURAS);
    }
    EXPECT_EQ(disponibles, c.disponibles);
    EXPECT_EQ(pantalla.NumDisponibles(), static_cast<int>(c.disponibles.size()));
    EXPECT_EQ(cabecera, Msg(2, 1, 84) + ": NUEVA  " + Msg(2, 2, 8) + ": 1.480");
    // The live reading is off while the screen runs, and back when it closes.
    EXPECT_EQ(lecturaContinua, 0);
    EXPECT_EQ(g_Configuracion.Copia().lecturaContinua, 1);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(InterseccionInversaTest, WithoutABasesFileTheScreenEndsAtOnceWithItsSettingBack) {
  RegProyecto reg;
  ASSERT_EQ(QuitarComponenteRegProyecto(&reg, "", COMPONENTE_BASES, kProyecto), 1);
  CDlgInterseccionInversa pantalla;
  pantalla.FijarEstacion(kEstacion, 1.5);
  ScriptedUser user;
  std::string aviso;
  user.Start([&](ScriptedUser& u) { aviso = Responder(u, IDOK); });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(aviso, Msg(0, 5, 39));
  EXPECT_EQ(g_Configuracion.Copia().lecturaContinua, 1);
}

TEST_F(InterseccionInversaTest, MovesComputeFromTwoBasesOnAndShowTheReferenceStation) {
  const referencia::Caso& caso = referencia::BuscarCaso("cuatro_metodo2");
  EscribirCaso(caso);
  CDlgInterseccionInversa pantalla;
  Preparar(pantalla, caso);
  ScriptedUser user;
  std::vector<std::string> unaBase, todas, devuelta, disponiblesTras;
  std::string xUna, xTodas, escala, orientacion;
  bool metodoUna = false, metodoDos = true, metodoTodas = false;
  RegResultadoInterseccion conDos{}, conTodas{};
  bool resultadoUna = true;
  user.Start([&](ScriptedUser& u) {
    Abrir(u);
    TocarFila(u, IDC_II_VISADAS, 0);
    u.TapControl(IDC_II_PASAR);
    u.Settle();
    unaBase = Calculo(u);
    xUna = u.Text(IDC_II_X);
    metodoUna = MetodoActivo(u);
    u.OnUi([&] { resultadoUna = pantalla.HayResultado(); });
    // A double tap moves a row as ">" does.
    DobleToqueFila(u, IDC_II_VISADAS, 0);
    u.Settle();
    metodoDos = MetodoActivo(u);
    u.OnUi([&] { conDos = pantalla.Resultado(); });
    u.TapControl(IDC_II_PASAR_TODAS);
    u.Settle();
    todas = Calculo(u);
    xTodas = u.Text(IDC_II_X);
    escala = u.Text(IDC_II_ESCALA);
    orientacion = u.Text(IDC_II_ORIENTACION);
    metodoTodas = MetodoActivo(u);
    u.OnUi([&] { conTodas = pantalla.Resultado(); });
    u.SavePng("interseccion_cuatro_bases.png");
    TocarFila(u, IDC_II_CALCULO, 0);
    u.TapControl(IDC_II_DEVOLVER);
    u.Settle();
    devuelta = Calculo(u);
    disponiblesTras = Disponibles(u);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  // One base: its name with empty values, no result, the method offered.
  EXPECT_EQ(unaBase, (std::vector<std::string>{"B1||||"}));
  EXPECT_EQ(xUna, "");
  EXPECT_FALSE(resultadoUna);
  EXPECT_TRUE(metodoUna);
  // Two bases: solved in closed form, the method combo disabled.
  EXPECT_FALSE(metodoDos);
  EXPECT_NEAR(conDos.x, caso.resultado.x, 0.05);
  // Four: the reference station, its residual rows, the method offered again.
  EsperarReferencia(conTodas, caso.resultado);
  EXPECT_TRUE(metodoTodas);
  ASSERT_EQ(todas.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const referencia::Residuo& e = caso.residuos[i];
    EXPECT_EQ(todas[i], e.base + "|" + Numero("%0.3lf", e.dX) + "|" + Numero("%0.3lf", e.dY) +
                            "|" + Numero("%0.3lf", e.dZ) + "|" + Numero("%0.4lf", e.dHz));
  }
  EXPECT_EQ(xTodas, Numero("%0.3lf", conTodas.x));
  EXPECT_EQ(escala, "1.0000000");
  EXPECT_EQ(orientacion, Numero("%0.4lf", conTodas.orientacion));
  // "<" on the first row: three bases left and recomputed, B1 offered again.
  EXPECT_EQ(devuelta.size(), 3u);
  EXPECT_EQ(devuelta[0].substr(0, 3), "B2|");
  EXPECT_NE(devuelta[0], "B2||||");
  EXPECT_EQ(disponiblesTras, (std::vector<std::string>{"B1"}));
  EXPECT_EQ(pantalla.Conjunto().ObtenerNumObservaciones(), 3);
}

TEST_F(InterseccionInversaTest, AFailedMoveIsUndoneWithTheUseFlagsKept) {
  const referencia::Caso& caso = referencia::BuscarCaso("tres_metodo2");
  EscribirCaso(caso);
  CDlgInterseccionInversa pantalla;
  Preparar(pantalla, caso);
  ScriptedUser user;
  std::string error, cabeceraFlags;
  std::vector<std::string> antes, despues;
  user.Start([&](ScriptedUser& u) {
    Abrir(u);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.Settle();
    // B3 out of the plan solution: two plan observations remain.
    DobleToqueFila(u, IDC_II_CALCULO, 2);
    u.WaitForTemplate(IDD_CONFIGURACION_CALCULO);
    cabeceraFlags = u.Text(IDC_CC_CABECERA);
    Marcar(u, IDC_CC_PLANIMETRIA);
    RECT r{};
    GetWindowRect(u.ActiveWindow(), &r);
    u.TapAt(r.right - 18, r.top + 10);
    EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
    antes = Calculo(u);
    // B1 back: one plan observation would remain, the computation fails.
    TocarFila(u, IDC_II_CALCULO, 0);
    u.TapControl(IDC_II_DEVOLVER);
    error = Responder(u, IDOK);
    u.Settle();
    despues = Calculo(u);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cabeceraFlags, "Base: B3");
  EXPECT_EQ(error, Msg(2, 6, 46));
  EXPECT_EQ(antes, despues);
  ASSERT_EQ(pantalla.Conjunto().ObtenerNumObservaciones(), 3);
  EXPECT_EQ(pantalla.Conjunto().ObtenerUso(2)->planimetria, 0);
  EXPECT_EQ(pantalla.Conjunto().ObtenerUso(2)->altimetria, 1);
  EXPECT_EQ(pantalla.Conjunto().ObtenerUso(0)->planimetria, 1);
  EXPECT_EQ(pantalla.NumDisponibles(), 0);
  EXPECT_TRUE(pantalla.HayResultado());
}

TEST_F(InterseccionInversaTest, TheMenuEntryRunsTheResectionInTheProjectionChosen) {
  const referencia::Caso& caso = referencia::BuscarCaso("utm_dos");
  EscribirCaso(caso);
  // Cancelled: no resection.
  {
    ScriptedUser user;
    user.Start([](ScriptedUser& u) {
      u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
      u.TapControl(IDC_SP_CANCELAR);
    });
    EXPECT_EQ(EjecutarInterseccionInversa(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
  }
  // UTM zone 30: the resection of the current station shows the zone's point scale factor.
  ScriptedUser user;
  std::string cabecera, escala, x;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_SISTEMA_PROYECCION);
    Marcar(u, IDC_SP_UTM);
    Escribir(u, IDC_SP_HUSO, "30");
    Aceptar(u);
    u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
    Responder(u, IDYES);
    EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
    cabecera = u.Text(IDC_II_CABECERA);
    u.TapControl(IDC_II_PASAR_TODAS);
    u.Settle();
    escala = u.Text(IDC_II_ESCALA);
    x = u.Text(IDC_II_X);
    u.SavePng("interseccion_utm.png");
    Cancelar(u);
  });
  EXPECT_EQ(EjecutarInterseccionInversa(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(cabecera, Msg(2, 1, 84) + ": NUEVA  " + Msg(2, 2, 8) + ": 1.620");
  EXPECT_EQ(escala, Numero("%0.7lf", caso.resultado.factorEscala));
  EXPECT_EQ(x, Numero("%0.3lf", caso.resultado.x));
}

// ---------------------------------------------------------------------------
// Acceptance, on the test driver module: the instrument reads Hz 50 before it is oriented,
// and reads back the azimuth it was sent (no residual) unless a case says otherwise.

class AceptacionTest : public InterseccionInversaTest {
 protected:
  void SetUp() override {
    InterseccionInversaTest::SetUp();
    estado_ = AbrirPrueba("ZQ_PruebaNormal");
    ASSERT_NE(estado_, nullptr);
    caso_ = &referencia::BuscarCaso("tres_metodo2");
    EscribirCaso(*caso_);
    // An earlier set-up of the station with another orientation.
    std::string libro = ReadDeviceFile(kLecturas);
    libro.replace(libro.find(" 0.0000\n"), 8, " 12.3456\n");
    WriteDeviceFile(kLecturas, libro);
  }
  // The instrument's two angle readings: before orienting, and the circle read back.
  void LecturasEquipo(double antes, double despues, int resultado = 1) {
    estado_->angulares[0] = LecturaPrueba{resultado, antes, 100.0, 0.0};
    estado_->angulares[1] = LecturaPrueba{1, despues, 100.0, 0.0};
    estado_->numAngulares = 2;
    estado_->siguienteAngular = 0;
  }
  // Opens the screen, moves every observation into the calculation and makes the
  // instrument read back the azimuth of the result; then `despues` runs (accepting).
  int Ejecutar(CDlgInterseccionInversa& pantalla, const std::function<void(ScriptedUser&)>& despues,
               int respuesta = IDYES) {
    Preparar(pantalla, *caso_);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      Abrir(u, respuesta);
      u.TapControl(IDC_II_PASAR_TODAS);
      u.Settle();
      double orientacion = 0.0;
      u.OnUi([&] { orientacion = pantalla.Resultado().orientacion; });
      LecturasEquipo(50.0, NormalizarAngulo(50.0 + orientacion));
      despues(u);
    });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  // The text of the message box up, left unanswered.
  static std::string TextoCaja(ScriptedUser& u) {
    HWND caja = u.WaitForMessageBox();
    std::string texto;
    u.OnUi([&] {
      for (HWND c = caja ? GetWindow(caja, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
        char t[512] = "";
        if (GetDlgCtrlID(c) == IDC_STATIC && texto.empty() && GetWindowText(c, t, sizeof t) > 0)
          texto = t;
      }
    });
    return texto;
  }
  EstadoPruebaDriver* estado_ = nullptr;
  const referencia::Caso* caso_ = nullptr;
};

TEST_F(AceptacionTest, AcceptOrientsTheInstrumentThenStoresTheStationOnceWithItsSetUp) {
  // Radians on the screen: the orientation shown to four decimals would lose up to
  // 0.0032 gon; what is sent and stored is the computed value.
  g_UnidadAngular = UNIDAD_RADIANES;
  const std::string basesAntes = ReadDeviceFile(kBases);
  const std::string libroAntes = ReadDeviceFile(kLecturas);
  CDlgInterseccionInversa primera;
  EXPECT_EQ(Ejecutar(primera, [](ScriptedUser& u) { Aceptar(u); }), IDOK);
  const RegResultadoInterseccion r = primera.Resultado();
  EsperarReferencia(r, caso_->resultado);
  EXPECT_NEAR(estado_->reales[0], NormalizarAngulo(50.0 + r.orientacion), 1e-9);
  char linea[256];
  std::snprintf(linea, sizeof linea, "NUEVA %0.3lf %0.3lf %0.3lf %0.8lf \n", r.x, r.y, r.z, 1.0);
  EXPECT_EQ(ReadDeviceFile(kBases), basesAntes + linea);
  // The readings to the bases follow the earlier set-up record, on the circle as it was:
  // that record takes the correction the resection found for that circle (87.654337 by the
  // reference), and the circle set now starts a set-up of its own.
  std::string libroOrientado = libroAntes;
  libroOrientado.replace(libroOrientado.find(" 12.3456\n"), 9, " 87.6543\n");
  EXPECT_EQ(ReadDeviceFile(kLecturas), libroOrientado + "\nS NUEVA 1.520 0.0000\n");
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "NUEVA\n0.0000\n1.520\n1.500\n");
  EXPECT_STREQ(g_NombreEstacion, "NUEVA");
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.X, r.x);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Y, r.y);
  EXPECT_DOUBLE_EQ(g_CoordenadasEstacion.Z, r.z);
  EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
  EXPECT_DOUBLE_EQ(g_FactorEscala, 1.0);
  EXPECT_DOUBLE_EQ(g_AlturaInstrumento, 1.52);
  EXPECT_EQ(g_EstacionOrientada, 1);
  EXPECT_EQ(g_EstacionNueva, 1);
  EXPECT_STREQ(g_NombreEstacionLecturas, "NUEVA");
  EXPECT_EQ(g_EstacionLecturasValida, 1);
  EXPECT_EQ(g_Configuracion.Copia().lecturaContinua, 1);

  // Again: the base of that name is replaced after the question, and the field book's last
  // set-up is this one, so no record is added.
  const std::string libroTras = ReadDeviceFile(kLecturas);
  CDlgInterseccionInversa segunda;
  std::string pregunta;
  EXPECT_EQ(Ejecutar(segunda,
                     [&](ScriptedUser& u) {
                       Aceptar(u);
                       pregunta = Responder(u, IDYES);
                     }),
            IDOK);
  EXPECT_EQ(pregunta, PreguntaReemplazarBase("NUEVA"));
  EXPECT_EQ(ReadDeviceFile(kBases), basesAntes + linea);
  EXPECT_EQ(ReadDeviceFile(kLecturas), libroTras);
}

TEST_F(AceptacionTest, AResidualOfTheCircleBecomesTheCorrectionOfTheSetUpRecord) {
  CDlgInterseccionInversa pantalla;
  std::string informacion;
  EXPECT_EQ(Ejecutar(pantalla,
                     [&](ScriptedUser& u) {
                       // The circle reads 0.0125 gon less than it was sent.
                       estado_->angulares[1].hz -= 0.0125;
                       Aceptar(u);
                       informacion = Responder(u, IDOK);
                     }),
            IDOK);
  EXPECT_EQ(informacion, Msg(2, 9, 32) + "0.0125");
  EXPECT_NEAR(g_CorreccionOrientacion, 0.0125, 1e-9);
  const std::string libro = ReadDeviceFile(kLecturas);
  EXPECT_EQ(libro.substr(libro.size() - 22), "\nS NUEVA 1.520 0.0125\n");
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "NUEVA\n0.0125\n1.520\n1.500\n");
}

TEST_F(AceptacionTest, ASetUpOneMillimetreOffTheLastRecordIsWrittenAgain) {
  // The screen's instrument height is 1.520; 1.521 - 1.520 is just under 0.001 in binary.
  const struct {
    const char* ultima;
    bool anotada;
  } casos[] = {
      {"S NUEVA 1.521 0.0000", true},  {"S NUEVA 1.519 0.0000", true},
      {"S NUEVA 1.520 0.0001", false}, {"S NUEVA 1.520 0.0002", true},
      {"S nueva 1.520 0.0000", false},
  };
  bool baseGuardada = false;
  for (const auto& caso : casos) {
    const std::string libro = ReadDeviceFile(kLecturas) + "\n" + caso.ultima + "\n";
    WriteDeviceFile(kLecturas, libro);
    CDlgInterseccionInversa pantalla;
    EXPECT_EQ(Ejecutar(pantalla,
                       [&](ScriptedUser& u) {
                         Aceptar(u);
                         if (baseGuardada) Responder(u, IDYES);  // the base is replaced
                         baseGuardada = true;
                       }),
              IDOK)
        << caso.ultima;
    EXPECT_EQ(ReadDeviceFile(kLecturas), caso.anotada ? libro + "\nS NUEVA 1.520 0.0000\n" : libro)
        << caso.ultima;
  }
}

// A last-station file that cannot be replaced (a folder stands in its way): the
// acceptance tells it and the screen stays; accepted again once it can be written, the
// set-up is in the field book once.
TEST_F(AceptacionTest, ALastStationThatCannotBeWrittenIsToldAndTheScreenStays) {
  ASSERT_TRUE(CreateDirectory(kUltimaEstacion));
  const std::string libroAntes = ReadDeviceFile(kLecturas);
  CDlgInterseccionInversa pantalla;
  std::string error, pregunta;
  EXPECT_EQ(Ejecutar(pantalla,
                     [&](ScriptedUser& u) {
                       Aceptar(u);
                       error = Responder(u, IDOK);
                       u.OnUi([&] { RemoveDirectory(kUltimaEstacion); });
                       // The instrument is read and oriented again.
                       double orientacion = 0.0;
                       u.OnUi([&] { orientacion = pantalla.Resultado().orientacion; });
                       LecturasEquipo(50.0, NormalizarAngulo(50.0 + orientacion));
                       Aceptar(u);
                       pregunta = Responder(u, IDYES);
                     }),
            IDOK);
  EXPECT_EQ(error, Msg(2, 8, 96));
  EXPECT_EQ(pregunta, PreguntaReemplazarBase("NUEVA"));
  std::string libroOrientado = libroAntes;
  libroOrientado.replace(libroOrientado.find(" 12.3456\n"), 9, " 87.6543\n");
  EXPECT_EQ(ReadDeviceFile(kLecturas), libroOrientado + "\nS NUEVA 1.520 0.0000\n");
  EXPECT_EQ(ReadDeviceFile(kUltimaEstacion), "NUEVA\n0.0000\n1.520\n1.500\n");
}

// The set-up record goes into the field book whole or not at all: a card that fails part-way
// through it (after its leading line break, in the middle, before its line end) is told and
// leaves no part of it, where a cut "\nS NUEVA 1." would read back as a set-up with another
// instrument height. OK writes the bases file and the book's corrected set-up first, each
// rewritten whole; with room for exactly those and the record, the record is in and what
// comes after it (the last station's file) is what the card refuses.
TEST_F(AceptacionTest, TheSetUpRecordGoesInWholeOrNotAtAll) {
  const std::string bases = ReadDeviceFile(kBases);
  const std::string libro = ReadDeviceFile(kLecturas);
  const std::string registro = "\nS NUEVA 1.520 0.0000\n";
  CDlgInterseccionInversa medida;
  ASSERT_EQ(Ejecutar(medida, [](ScriptedUser& u) { Aceptar(u); }), IDOK);
  const std::string libroAceptado = ReadDeviceFile(kLecturas);
  ASSERT_EQ(libroAceptado.substr(libroAceptado.size() - registro.size()), registro);
  const std::string libroSinRegistro =
      libroAceptado.substr(0, libroAceptado.size() - registro.size());
  const std::size_t antes = ReadDeviceFile(kBases).size() + libroSinRegistro.size();
  for (std::size_t corte :
       {std::size_t{1}, std::size_t{11}, registro.size() - 1, registro.size()}) {
    SCOPED_TRACE(corte);
    WriteDeviceFile(kBases, bases);
    WriteDeviceFile(kLecturas, libro);
    std::filesystem::remove(platform::NativePath(kUltimaEstacion));
    const bool cabe = corte == registro.size();
    testsupport::FaultyFiles fallos;
    CDlgInterseccionInversa pantalla;
    std::string caja;
    const int resultado = Ejecutar(pantalla, [&](ScriptedUser& u) {
      fallos.FailWritesAfter(antes + corte);
      Aceptar(u);
      caja = Responder(u, IDOK);
      EsperarPantalla(u, IDD_INTERSECCION_INVERSA);
      Cancelar(u);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(caja, cabe ? Msg(2, 8, 96) : Msg(2, 6, 53));
    EXPECT_EQ(ReadDeviceFile(kLecturas), cabe ? libroAceptado : libroSinRegistro);
  }
}

TEST_F(AceptacionTest, EachFailedAcceptanceLeavesTheFilesAndTheStationAsTheyWere) {
  struct Caso {
    const char* nombre;
    std::string basesExtra;  // lines added to the bases file
    int respuestaCarga;      // the answer to the earlier readings
    bool fallanAngulos;
    std::vector<std::string> cajas;  // the boxes and their answers, in order
    bool orientado;                  // the instrument received the circle
    bool fallaGrabacion = false;     // the card refuses every file's replacement
  };
  const std::string pregunta = PreguntaReemplazarBase("NUEVA");
  const std::vector<Caso> casos = {
      {"no result", "", IDNO, false, {Msg(2, 6, 49)}, false},
      {"existing base kept",
       "NUEVA 1.000 2.000 3.000 1.00000000 \n",
       IDYES,
       false,
       {pregunta},
       false},
      {"angles not read", "", IDYES, true, {Msg(2, 6, 51)}, false},
      // The line that is no base would stay; the store fails on the card.
      {"bases file not written", "ZZ no es una base\n", IDYES, false, {Msg(2, 6, 50)}, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EscribirCaso(*caso_, c.basesExtra);
    const std::string bases = ReadDeviceFile(kBases);
    const std::string libro = ReadDeviceFile(kLecturas);
    estado_->llamadas[kEntradaOrientaAparato] = 0;
    CDlgInterseccionInversa pantalla;
    std::vector<std::string> cajas;
    bool abierta = false;
    testsupport::FaultyFiles tarjeta;
    tarjeta.FailRenames(c.fallaGrabacion);
    const int resultado = Ejecutar(
        pantalla,
        [&](ScriptedUser& u) {
          HWND ventana = u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
          if (c.fallanAngulos) estado_->angulares[0].resultado = 0;
          Aceptar(u);
          cajas.push_back(Responder(u, c.cajas[0] == pregunta ? IDNO : IDOK));
          abierta = Abierta(u, ventana);
          Cancelar(u);
        },
        c.respuestaCarga);
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(cajas, c.cajas);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(estado_->llamadas[kEntradaOrientaAparato] > 0, c.orientado);
    EXPECT_EQ(ReadDeviceFile(kBases), bases);
    EXPECT_EQ(ReadDeviceFile(kLecturas), libro);
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(kUltimaEstacion)));
    EXPECT_EQ(g_EstacionNueva, 0);
    EXPECT_EQ(g_EstacionOrientada, 0);
    EXPECT_EQ(g_Configuracion.Copia().lecturaContinua, 1);
  }
}

// The station's name after a resection may still be the last station's, a control point:
// a base this resection observed cannot be the station (refused before the instrument is
// touched); any other base of that name is replaced only on a Yes to a question that names
// it, and Enter on that question answers No.
TEST_F(AceptacionTest, TheStationCannotBeAnObservedBaseAndAnExistingBaseIsKeptByDefault) {
  const struct {
    const char* nombre;
    const char* estacion;    // the station's name on the screen (its set-up in the field book)
    std::string basesExtra;  // lines added to the bases file
    std::string caja;        // the box shown on acceptance
  } casos[] = {
      {"an observed base", "b2", "", Msg(2, 6, 54)},
      {"a control point not observed", "PC7", "PC7 1.000 2.000 3.000 1.00000000 \n",
       PreguntaReemplazarBase("PC7")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EscribirCaso(*caso_, c.basesExtra);
    std::string libro = ReadDeviceFile(kLecturas);
    libro.replace(libro.find(kEstacion), std::strlen(kEstacion), c.estacion);
    WriteDeviceFile(kLecturas, libro);
    const std::string bases = ReadDeviceFile(kBases);
    estado_->llamadas[kEntradaOrientaAparato] = 0;
    CDlgInterseccionInversa pantalla;
    std::string caja;
    bool abierta = false;
    Preparar(pantalla, *caso_);
    pantalla.FijarEstacion(c.estacion, caso_->alturaInstrumento);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_INTERSECCION_INVERSA);
      Abrir(u);
      u.TapControl(IDC_II_PASAR_TODAS);
      u.Settle();
      LecturasEquipo(50.0, NormalizarAngulo(50.0 + pantalla.Resultado().orientacion));
      Aceptar(u);
      caja = TextoCaja(u);
      u.PressKey(VK_RETURN);  // the box's default answer
      u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the resection again");
      abierta = Abierta(u, ventana);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, c.caja);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(estado_->llamadas[kEntradaOrientaAparato], 0);
    EXPECT_EQ(ReadDeviceFile(kBases), bases);
    EXPECT_EQ(ReadDeviceFile(kLecturas), libro);
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(kUltimaEstacion)));
    EXPECT_EQ(g_EstacionNueva, 0);
  }
}

// Remote-control mode: the circle is set without reading it back, and the remote
// orientation screen must confirm it; unconfirmed, nothing is stored.
class AceptacionRemotaTest : public InterseccionInversaTest {};

// The remote-control unit on a port opened only for its exchanges (3): the port opened to
// set the circle is closed before the remote orientation screen runs and stays closed,
// whether that screen confirms the circle or not.
int g_PuertoEnRemota = -1;
int OrientacionRemotaConPuerto(double angulo) {
  g_PuertoEnRemota = g_ControladorEquipo.PuertoAbierto();
  return OrientacionRemotaGuionizada(angulo);
}

TEST_F(AceptacionRemotaTest, ThePortOpenedToSetTheCircleIsClosedWhateverTheOutcome) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_NE(estado, nullptr);
  Configurar([](RegConfiguracion& c) { c.puerto = 3; });
  FijarPantallaOrientacionRemota(&OrientacionRemotaConPuerto);
  const referencia::Caso& caso = referencia::BuscarCaso("tres_metodo2");
  for (int confirmada : {0, 1}) {
    SCOPED_TRACE(confirmada);
    EscribirCaso(caso);
    estado->fija = LecturaPrueba{1, 50.0, 100.0, 0.0};
    estado->llamadas[kEntradaAbreCom] = 0;
    g_ResultadoRemota = confirmada ? 1 : 2;
    g_PuertoEnRemota = -1;
    CDlgInterseccionInversa pantalla;
    Preparar(pantalla, caso);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      Abrir(u);
      u.TapControl(IDC_II_PASAR_TODAS);
      u.Settle();
      Aceptar(u);
      if (confirmada) return;
      Responder(u, IDOK);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), confirmada ? IDOK : IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_GE(estado->llamadas[kEntradaAbreCom], 1);
    EXPECT_EQ(g_PuertoEnRemota, 0);
    EXPECT_EQ(g_ControladorEquipo.PuertoAbierto(), 0);
  }
}

TEST_F(AceptacionRemotaTest, TheRemoteOrientationScreenMustConfirmTheCircle) {
  EstadoPruebaDriver* estado = AbrirPrueba("ZQ_PruebaRC");
  ASSERT_NE(estado, nullptr);
  const referencia::Caso& caso = referencia::BuscarCaso("tres_metodo2");
  for (int confirmada : {0, 1}) {
    SCOPED_TRACE(confirmada);
    EscribirCaso(caso);
    const std::string bases = ReadDeviceFile(kBases);
    estado->fija = LecturaPrueba{1, 50.0, 100.0, 0.0};
    g_ResultadoRemota = confirmada ? 1 : 2;
    g_AnguloRemota = -1.0;
    CDlgInterseccionInversa pantalla;
    Preparar(pantalla, caso);
    ScriptedUser user;
    std::string aviso;
    user.Start([&](ScriptedUser& u) {
      Abrir(u);
      u.TapControl(IDC_II_PASAR_TODAS);
      u.Settle();
      Aceptar(u);
      if (confirmada) return;
      aviso = Responder(u, IDOK);
      Cancelar(u);
    });
    const auto resultado = pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    const double azimut = NormalizarAngulo(50.0 + pantalla.Resultado().orientacion);
    EXPECT_NEAR(g_AnguloRemota, azimut, 1e-9);
    EXPECT_NEAR(estado->reales[0], azimut, 1e-9);
    if (confirmada) {
      EXPECT_EQ(resultado, IDOK);
      EXPECT_NE(ReadDeviceFile(kBases), bases);
      EXPECT_EQ(g_EstacionNueva, 1);
    } else {
      EXPECT_EQ(resultado, IDCANCEL);
      EXPECT_EQ(aviso, AVISO_ANGULO_NO_ENVIADO);
      EXPECT_EQ(ReadDeviceFile(kBases), bases);
      EXPECT_EQ(g_EstacionNueva, 0);
    }
  }
}

}  // namespace
