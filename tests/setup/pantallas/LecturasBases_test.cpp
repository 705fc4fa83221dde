// Measuring and storing readings to bases without the window: the store of the station
// readings screen fed by a stand-in of the screen, with typed readings (manual mode) or a
// test driver module. The field book is compared whole after each store.
#include "setup/pantallas/LecturasBases.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "platform/base/messagebox.h"
#include "project/RegistrosPuntos.h"
#include "tests/setup/pantallas/EstacionPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/permisos_lectura.h"

namespace {

using Cuadros = std::vector<std::string>;
using pruebas_estacion::kBases;
using pruebas_estacion::kLecturas;

// The screen as the store sees it.
class PantallaPrueba : public CEntornoLecturasBases {
 public:
  std::string textos[NUM_CAMPOS_LECTURAS_BASES];
  bool visible[4] = {true, false, true, false};
  bool activo[4] = {true, false, true, true};
  int enfocado = -1;
  std::vector<std::string> nombresAnadidos;
  int pausas = 0;
  int reanudaciones = 0;
  int enPausa = 0;
  bool tracking = false;
  int activacionesTracking = 0;
  std::string codigo;
  int aceptarCodigo = 1;
  std::vector<std::string> codigosAceptados;
  std::vector<std::string> codigosRellenados;

  std::string Texto(int campo) override { return textos[campo]; }
  void FijarTexto(int campo, const char* texto) override { textos[campo] = texto; }
  void MostrarBoton(int boton, bool v) override { visible[boton] = v; }
  void HabilitarBoton(int boton, bool a) override { activo[boton] = a; }
  void EnfocarBoton(int boton) override { enfocado = boton; }
  void AnadirNombreBase(const char* nombre) override { nombresAnadidos.push_back(nombre); }
  void PausarLectura() override {
    ++pausas;
    ++enPausa;
  }
  void ReanudarLectura() override {
    ++reanudaciones;
    EXPECT_GT(enPausa, 0) << "a resume without its pause";
    --enPausa;
  }
  bool TrackingActivo() override { return tracking; }
  void ActivarTracking() override { ++activacionesTracking; }
  std::string CodigoNormalizado() override { return codigo; }
  int AceptarCodigo(char* c) override {
    codigosAceptados.push_back(c);
    return aceptarCodigo;
  }
  void RellenarCodigos(const char* c) override { codigosRellenados.push_back(c); }
};

// What the value entry and the offset screen answer.
struct Respuestas {
  int valor = 2;
  std::string texto;
  int desplazado = 2;
  RegPuntoDesplazado desplazamiento{};
  int vecesValor = 0;
};
Respuestas g_respuestas;

int ValorGuionizado(const char*, const char*, char* valor) {
  ++g_respuestas.vecesValor;
  std::snprintf(valor, TAM_VALOR_INTRODUCIDO, "%s", g_respuestas.texto.c_str());
  return g_respuestas.valor;
}
int DesplazadoGuionizado(const RegLectura*, RegPuntoDesplazado* resultado) {
  *resultado = g_respuestas.desplazamiento;
  return g_respuestas.desplazado;
}

class LecturasBasesTest : public pruebas_estacion::EstacionTestSobre<testsupport::DeviceTest> {
 protected:
  void SetUp() override {
    EstacionTestSobre::SetUp();
    g_respuestas = Respuestas{};
    FijarPantallaIntroducirValor(&ValorGuionizado);
    FijarPantallaPuntoDesplazado(&DesplazadoGuionizado);
  }
  void TearDown() override {
    if (store_) {
      EXPECT_EQ(pantalla_.pausas, pantalla_.reanudaciones) << "every pause has its resume";
      delete store_;
    }
    platform::MessageBoxRecorder::Clear();
    EstacionTestSobre::TearDown();
  }
  // The store as the screen starts it: the field book read, base B9 (not in the bases file),
  // pole height 1.500. A new one each call, on the field book `libro` when given.
  CLecturasBases& NuevoStore(const std::string& libro = "") {
    if (!libro.empty()) WriteDeviceFile(kLecturas, libro);
    delete store_;
    store_ = new CLecturasBases(&pantalla_);
    store_->FijarConfiguracion(g_Configuracion.Copia());
    store_->FijarFicheros(kLecturas, kLecturas);
    store_->CargarLecturas();
    store_->CargarNombres();
    pantalla_.textos[CAMPO_BASE] = "B9";
    pantalla_.textos[CAMPO_JALON] = "1.500";
    pantalla_.textos[CAMPO_MODO] = "Normal";
    return *store_;
  }
  CLecturasBases& Store() { return store_ ? *store_ : NuevoStore(); }
  static void Responder(std::initializer_list<int> respuestas) {
    for (int r : respuestas) platform::MessageBoxRecorder::QueueReply(r);
  }
  Cuadros Textos() { return EstacionTestSobre::Textos(); }

  PantallaPrueba pantalla_;
  CLecturasBases* store_ = nullptr;
};

constexpr const char* kInicio = "\nS B1 1.550 0.0000\n";

TEST_F(LecturasBasesTest, TheVerticalAngleDecidesTheFace) {
  struct Caso {
    double v;
    int guardada;
    const char* linea;  // the E line stored, "" when none
    int aviso;          // 0 none; 1 (2,6,60): a face 2 without its face 1; 2 (0,6,95): vertical
  } casos[] = {
      // Straight up or down gives no height: refused before anything is stored.
      {0.0, 0, "", 2},
      {0.0001, 1, "E B9 12.3456 0.0001 50.000 1.500 \n", 0},
      {100.0, 1, "E B9 12.3456 100.0000 50.000 1.500 \n", 0},
      {199.9999, 1, "E B9 12.3456 199.9999 50.000 1.500 \n", 0},
      {200.0, 0, "", 2},
      {200.0001, 0, "", 0},
      {204.9999, 0, "", 0},
      {205.0, 0, "", 1},
      {300.0, 0, "", 1},
      {395.0, 0, "", 1},
      {395.0001, 0, "", 0},
      {399.9999, 0, "", 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.v);
    CLecturasBases& store = NuevoStore(kInicio);
    Manual({Tecleada(50.0, 12.3456, caso.v)});
    EXPECT_EQ(store.MedirBase(), caso.guardada);
    EXPECT_EQ(Libro(), std::string(kInicio) + caso.linea);
    EXPECT_EQ(store.CaraDirectaPendiente(), caso.guardada);
    const Cuadros avisos[] = {{}, {Msg(2, 6, 60)}, {ObtenerMensaje(0, 6, 95)}};
    EXPECT_EQ(Textos(), avisos[caso.aviso]);
  }
  EXPECT_EQ(pantalla_.pausas, pantalla_.reanudaciones);
}

TEST_F(LecturasBasesTest, AFaceTwoReadingMustMatchItsFaceOneWithinFiveCentigons) {
  struct Caso {
    double v2;
    double d2;
    int guardada;
    const char* aviso;  // part of the box's text, "" when none
  } casos[] = {
      {305.0300, 50.0, 1, ""},          // |95 - 94.97| = 0.03
      {305.0500, 50.0, 1, ""},          // exactly 0.05
      {305.0501, 50.0, 0, "vertical"},  // (2,6,70)
      {304.9500, 50.0, 1, ""},         {304.9499, 50.0, 0, "vertical"},
      {305.0300, 0.005, 0, ""},  // no distance: error.wav, nothing stored
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.v2);
    CLecturasBases& store = NuevoStore(kInicio);
    Manual({Tecleada(50.0, 12.3456, 95.0), Tecleada(caso.d2, 212.3458, caso.v2)});
    ASSERT_EQ(store.MedirBase(), 1);
    TakeSounds();
    EXPECT_EQ(store.MedirBase(), caso.guardada);
    char segunda[128];
    std::snprintf(segunda, sizeof segunda, "E B9 212.3458 %0.4f %0.3f 1.500 \n", caso.v2, caso.d2);
    EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 12.3456 95.0000 50.000 1.500 \n" +
                           (caso.guardada ? segunda : ""));
    // A refused face 2 leaves its face 1 waiting.
    EXPECT_EQ(store.CaraDirectaPendiente(), caso.guardada ? 0 : 1);
    const Cuadros cuadros = Textos();
    if (*caso.aviso) {
      ASSERT_EQ(cuadros, Cuadros{Msg(2, 6, 70)});
    } else {
      EXPECT_EQ(cuadros, Cuadros{});
    }
    const char* sonido = caso.guardada ? "aviso.wav" : (caso.d2 < 0.01 ? "error.wav" : "");
    const auto sonidos = TakeSounds();
    if (*sonido) {
      ASSERT_EQ(sonidos.size(), 1u);
      EXPECT_NE(sonidos[0].devicePath.find(sonido), std::string::npos) << sonidos[0].devicePath;
    } else {
      EXPECT_TRUE(sonidos.empty());
    }
    // Face-2 values shown: its horizontal reading and distance.
    if (caso.guardada) {
      EXPECT_EQ(pantalla_.textos[CAMPO_HZ2], "212.3458");
    }
  }
}

TEST_F(LecturasBasesTest, AnglesOnlyLinesAndAFieldBookThatCannotBeOpened) {
  CLecturasBases& store = Store();
  pantalla_.textos[CAMPO_MODO] = "Angular";
  // The mode's reading, then the angles-only store's own angle reading.
  Manual({Tecleada(0.0, 1.0, 99.0), Tecleada(0.0, 123.456, 98.765)});
  ASSERT_EQ(store.MedirBase(), 1);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 123.4560 98.7650 - 1.500\n");
  EXPECT_EQ(pantalla_.textos[CAMPO_HZ1], "123.4560");
  EXPECT_EQ(pantalla_.textos[CAMPO_D1], "");
  const RegLectura* ultima = store.Lecturas().ObtenerUltimoElemento();
  EXPECT_EQ(ultima->distancia, 0.0);
  EXPECT_STREQ(ultima->codigo, "");

  // A field book that cannot be opened is reported, and the list does not take the reading.
  const int antes = store.Lecturas().ObtenerNumElementos();
  store.FijarFicheros("\\no\\existe\\obra.lea", kLecturas);
  pantalla_.textos[CAMPO_BASE] = "B8";
  Manual({Tecleada(0.0, 1.0, 99.0), Tecleada(0.0, 2.0, 99.0)});
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 71)});
  EXPECT_EQ(store.Lecturas().ObtenerNumElementos(), antes);
  EXPECT_TRUE(pantalla_.activo[BOTON_MEDIR]);
}

TEST_F(LecturasBasesTest, TheCodeIsTheConfiguredPrefixAndTheCheckedCode) {
  struct Caso {
    const char* prefijo;
    const char* codigo;
    int acepta;
    const char* linea;
  } casos[] = {
      {"", "MURO", 1, "E B9 10.0000 100.0000 20.000 1.500 MURO\n"},
      {"BASE-", "MURO", 1, "E B9 10.0000 100.0000 20.000 1.500 BASE-MURO\n"},
      {"BASE-", "", 1, "E B9 10.0000 100.0000 20.000 1.500 \n"},
      {"", "MU RO", 0, ""},  // refused by the code control: nothing stored
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    CLecturasBases& store = NuevoStore(kInicio);
    std::strcpy(store.ConfiguracionModificable().sufijoCodigo, caso.prefijo);
    pantalla_.codigo = caso.codigo;
    pantalla_.aceptarCodigo = caso.acepta;
    pantalla_.codigosAceptados.clear();
    pantalla_.codigosRellenados.clear();
    Manual({Tecleada(20.0, 10.0, 100.0)});
    EXPECT_EQ(store.MedirBase(), caso.acepta);
    EXPECT_EQ(Libro(), std::string(kInicio) + caso.linea);
    if (*caso.codigo) {
      EXPECT_EQ(pantalla_.codigosAceptados,
                std::vector<std::string>{std::string(caso.prefijo) + caso.codigo});
    }
    // The code control keeps the code as typed, without the prefix.
    EXPECT_EQ(pantalla_.codigosRellenados,
              caso.acepta ? std::vector<std::string>{caso.codigo} : std::vector<std::string>{});
    EXPECT_TRUE(pantalla_.activo[BOTON_MEDIR]);
  }
}

TEST_F(LecturasBasesTest, ABaseAlreadyObservedMayBeRenamedButNotWithABlank) {
  const std::string libro = std::string(kInicio) + "E B9 10.0000 100.0000 20.000 1.500 \n";
  // Declined: nothing stored.
  WriteDeviceFile(kLecturas, libro);
  CLecturasBases& store = Store();
  Manual({Tecleada(20.0, 10.0, 100.0)});
  Responder({IDNO});
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 9, 87)});
  EXPECT_EQ(Libro(), libro);

  // Renamed: stored under the new name, which joins the names.
  g_respuestas.valor = 1;
  g_respuestas.texto = "B9bis";
  Responder({IDYES, IDYES});
  EXPECT_EQ(store.MedirBase(), 1);
  EXPECT_EQ(Textos(), (Cuadros{Msg(2, 9, 87), Msg(2, 9, 88)}));
  EXPECT_EQ(Libro(), libro + "E B9bis 10.0000 100.0000 20.000 1.500 \n");
  EXPECT_EQ(pantalla_.textos[CAMPO_BASE], "B9bis");
  EXPECT_EQ(pantalla_.nombresAnadidos, std::vector<std::string>{"B9bis"});

  // A name with a blank would come back split: refused.
  pantalla_.textos[CAMPO_BASE] = "B9";
  g_respuestas.texto = "B 9";
  Responder({IDYES, IDYES});
  EXPECT_EQ(store.MedirBase(), 0);
  const Cuadros cuadros = Textos();
  ASSERT_EQ(cuadros.size(), 3u);
  EXPECT_EQ(cuadros[2], Msg(0, 5, 106));
  EXPECT_EQ(Libro(), libro + "E B9bis 10.0000 100.0000 20.000 1.500 \n");
}

TEST_F(LecturasBasesTest, ThePoleHeightIsCheckedAtTheFirstMeasurementOnly) {
  CLecturasBases& store = Store();
  // Empty: refused, and asked again next time.
  pantalla_.textos[CAMPO_JALON] = "";
  pantalla_.activo[BOTON_MEDIR] = false;
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 83)});
  EXPECT_TRUE(pantalla_.activo[BOTON_MEDIR]);
  // Not a number: refused, never taken as 0.
  pantalla_.textos[CAMPO_JALON] = "1,5x";
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 9, 20)});
  // Zero with a prism: the question; No stops.
  pantalla_.textos[CAMPO_JALON] = "0.000";
  Responder({IDNO});
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(3, 6, 16)});
  EXPECT_EQ(store.ComprobarAlturaPendiente(), 1);
  Manual({Tecleada(20.0, 10.0, 100.0)});
  Responder({IDYES});
  EXPECT_EQ(store.MedirBase(), 1);
  EXPECT_EQ(Textos(), Cuadros{Msg(3, 6, 16)});
  EXPECT_EQ(store.ComprobarAlturaPendiente(), 0);
  // Checked once: the next reading asks nothing.
  pantalla_.textos[CAMPO_BASE] = "B8";
  EXPECT_EQ(store.MedirBase(), 1);
  EXPECT_EQ(Textos(), Cuadros{});
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 10.0000 100.0000 20.000 0.000 \n" +
                         "E B8 10.0000 100.0000 20.000 0.000 \n");
  EXPECT_DOUBLE_EQ(g_AlturaPrisma, 0.0);
}

TEST_F(LecturasBasesTest, TrackingIsPutBackAfterEveryStore) {
  CLecturasBases& store = Store();
  pantalla_.tracking = true;
  Manual({Tecleada(20.0, 10.0, 100.0), Tecleada(20.0, 210.0, 300.0)});
  ASSERT_EQ(store.MedirBase(), 1);
  const int trasCaraDirecta = pantalla_.activacionesTracking;
  EXPECT_GE(trasCaraDirecta, 1);
  ASSERT_EQ(store.MedirBase(), 1);
  EXPECT_GT(pantalla_.activacionesTracking, trasCaraDirecta);
  // And after a failure.
  const int antes = pantalla_.activacionesTracking;
  pruebas::g_GuionManual.resultado = 2;
  EXPECT_EQ(store.MedirBase(), 0);
  EXPECT_GT(pantalla_.activacionesTracking, antes);
}

// The field book of a station B1 whose base B2 has read B1 before (mean Hz 250).
constexpr const char* kConVuelta =
    "\nS B2 1.600 0.0000\nE B1 250.0000 100.5000 50.000 1.500 \n\nS B1 1.550 0.0000\n";

TEST_F(LecturasBasesTest, AutomaticOrientationToABaseThatReadTheStation) {
  struct Caso {
    int respuesta;
    const char* linea;
  } casos[] = {
      // Oriented: the circle reads the back direction reversed, which the reading takes.
      {IDYES, "E B2 50.0000 99.5000 50.000 1.500 \n"},
      // Declined: the reading as taken.
      {IDNO, "E B2 12.3456 99.5000 50.000 1.500 \n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.respuesta);
    g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 7.0;
    CLecturasBases& store = NuevoStore(kConVuelta);
    pantalla_.textos[CAMPO_BASE] = "B2";
    pantalla_.visible[BOTON_INFO] = false;
    Manual({Tecleada(50.0, 12.3456, 99.5)});
    Responder({caso.respuesta});
    ASSERT_EQ(store.MedirBase(), 1);
    EXPECT_EQ(Libro(), std::string(kConVuelta) + caso.linea);
    const Cuadros cuadros = Textos();
    ASSERT_GE(cuadros.size(), 1u);
    EXPECT_EQ(cuadros[0], Msg(2, 9, 95));
    if (caso.respuesta == IDYES) {
      // A typed instrument is oriented by hand; without a read-back the correction is 0.
      EXPECT_EQ(cuadros, (Cuadros{Msg(2, 9, 95), Msg(2, 9, 35) + "50.0000"}));
      EXPECT_DOUBLE_EQ(g_AnguloOrientacionAuto, 50.0);
      EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 0.0);
      EXPECT_DOUBLE_EQ(g_CorreccionOrientacionLecturas, 0.0);
    } else {
      EXPECT_DOUBLE_EQ(g_AnguloOrientacionAuto, -1.0);
      EXPECT_DOUBLE_EQ(g_CorreccionOrientacion, 7.0);
    }
    // A back reading exists: "Info" offers the comparison.
    EXPECT_TRUE(pantalla_.visible[BOTON_INFO]);
  }
}

TEST_F(LecturasBasesTest, AResidualAfterOrientingIsTheCorrectionAndTheReadingKeepsItsAngle) {
  WriteDeviceFile(kLecturas, kConVuelta);
  EstadoPruebaDriver* driver = AbrirPrueba("ZQ_PruebaNormal");
  ASSERT_NE(driver, nullptr);
  driver->completas[0] = LecturaPrueba{1, 49.998, 99.5, 50.0};
  driver->numCompletas = 1;
  driver->angulares[0] = LecturaPrueba{1, 10.0, 99.5};    // not oriented yet
  driver->angulares[1] = LecturaPrueba{1, 49.998, 99.5};  // read back 0.002 short
  driver->numAngulares = 2;
  CLecturasBases& store = Store();
  pantalla_.textos[CAMPO_BASE] = "B2";
  Responder({IDYES});
  ASSERT_EQ(store.MedirBase(), 1);
  EXPECT_NE(RegistroPrueba(driver).find("OrientaAparato(50.0000)"), std::string::npos)
      << driver->registro;
  EXPECT_EQ(Textos(), (Cuadros{Msg(2, 9, 95), Msg(2, 8, 67) + " 0.002"}));
  EXPECT_NEAR(g_CorreccionOrientacion, 0.002, 1e-9);
  EXPECT_NEAR(g_CorreccionOrientacionLecturas, 0.002, 1e-9);
  EXPECT_EQ(g_CorreccionAutoAvisada, 1);
  EXPECT_EQ(Libro(), std::string(kConVuelta) + "E B2 49.9980 99.5000 50.000 1.500 \n");

  // An instrument that refuses the circle: said, and the reading keeps its own angle.
  WriteDeviceFile(kLecturas, kConVuelta);
  driver->resultado[kEntradaOrientaAparato] = 0;
  driver->completas[0] = LecturaPrueba{1, 12.0, 99.5, 50.0};
  driver->siguienteCompleta = 0;
  driver->angulares[0] = LecturaPrueba{1, 12.0, 99.5};
  driver->siguienteAngular = 0;
  driver->numAngulares = 1;
  CLecturasBases& otro = NuevoStore();
  pantalla_.textos[CAMPO_BASE] = "B2";
  Responder({IDYES});
  ASSERT_EQ(otro.MedirBase(), 1);
  EXPECT_EQ(Textos(), (Cuadros{Msg(2, 9, 95), Msg(2, 7, 18)}));
  EXPECT_EQ(Libro(), std::string(kConVuelta) + "E B2 12.0000 99.5000 50.000 1.500 \n");
}

TEST_F(LecturasBasesTest, AutomaticOrientationByCoordinatesShowsTheCheckFirst) {
  // B1 and B2 are bases; no reading from B2 to B1: the azimuth B2 -> B1 is 200 gons.
  for (int respuesta : {IDYES, IDNO}) {
    SCOPED_TRACE(respuesta);
    CLecturasBases& store = NuevoStore(kInicio);
    pantalla_.textos[CAMPO_BASE] = "B2";
    pantalla_.textos[CAMPO_JALON] = "1.800";
    Manual({Tecleada(50.0, 3.0, 100.0)});
    Responder({IDYES, IDOK, IDOK, respuesta});
    EXPECT_EQ(store.MedirBase(), respuesta == IDYES ? 1 : 0);
    EXPECT_EQ(Textos(), (Cuadros{Msg(2, 9, 95), Msg(2, 9, 35) + "0.0000",
                                 Msg(2, 9, 92) + ":  0.000\n" + Msg(2, 9, 93) + ":  0.000\n" +
                                     Msg(2, 9, 94) + ":  0.000",
                                 Msg(2, 9, 91)}));
    EXPECT_EQ(Libro(), std::string(kInicio) +
                           (respuesta == IDYES ? "E B2 0.0000 100.0000 50.000 1.800 \n" : ""));
  }
}

TEST_F(LecturasBasesTest, AnOffsetReadingReplacesTheMeasuredOneOnceItIsStored) {
  g_respuestas.desplazado = 1;
  g_respuestas.desplazamiento = RegPuntoDesplazado{2.0, 60.0, 0.3};
  CLecturasBases& store = Store();
  // Measured, then measured again for the offset; the second time the base is known.
  Manual({Tecleada(10.0, 50.0, 100.0), Tecleada(10.0, 50.0, 100.0)});
  Responder({IDYES, IDNO});
  ASSERT_EQ(store.MedirBaseDesplazada(), 1);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 60.0000 100.0000 12.000 1.200 \n");
  EXPECT_EQ(store.Lecturas().ObtenerNumElementos(), 2);
  EXPECT_EQ(store.Lecturas().ObtenerUltimoElemento()->numeroRegistro, 1);
  EXPECT_EQ(store.RegistrosEnFichero(), 2);
  Textos();

  // The offset screen cancelled: the measured reading stays.
  g_respuestas.desplazado = 2;
  CLecturasBases& cancelada = NuevoStore(kInicio);
  Manual({Tecleada(10.0, 50.0, 100.0)});
  EXPECT_EQ(cancelada.MedirBaseDesplazada(), 0);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 50.0000 100.0000 10.000 1.500 \n");

  // The second reading fails: the measured reading is not lost.
  g_respuestas.desplazado = 1;
  CLecturasBases& fallida = NuevoStore(kInicio);
  Manual({Tecleada(10.0, 50.0, 100.0), pruebas::Tecleado("", "", "")});
  Responder({IDYES, IDNO});
  EXPECT_EQ(fallida.MedirBaseDesplazada(), 0);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 50.0000 100.0000 10.000 1.500 \n");
}

// An offset base at a distance of 0 or less (D 10, increment -15) would lie on the station
// or behind it: refused, and the measured reading and its base stay as stored (station B1 at
// (1000, 2000, 100), instrument 1.55, target 1.5: Hz 50, V 100, D 10 is (1007.071, 2007.071,
// 100.050)). A typed distance of 0 or less is no reading at all, as an empty one.
TEST_F(LecturasBasesTest, AnOffsetOrATypedDistanceOfZeroOrLessStoresNoBase) {
  constexpr const char* kB1 = "B1 1000.000 2000.000 100.000 1.00000000 \n";
  const std::string medida = std::string(kB1) + "B9 1007.071 2007.071 100.050 1.00000000 \n";
  struct Caso {
    const char* nombre;
    bool desplazada;
    double incremento;
    const char* tecleada;
    std::string caja;
  } casos[] = {
      {"offset -15", true, -15.0, "10", ObtenerMensaje(0, 6, 97)},
      {"offset -10", true, -10.0, "10", ObtenerMensaje(0, 6, 97)},
      {"typed 0", false, 0.0, "0", Msg(2, 6, 61)},
      {"typed -10", false, 0.0, "-10", Msg(2, 6, 61)},
  };
  Configurar([](RegConfiguracion& c) { c.calcularCoordenadasEstaciones = 1; });
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kBases, kB1);
    g_respuestas.desplazado = 1;
    g_respuestas.desplazamiento = RegPuntoDesplazado{caso.incremento, 50.0, 0.0};
    CLecturasBases& store = NuevoStore(kInicio);
    Manual({pruebas::Tecleado(caso.tecleada, "50", "100"),
            pruebas::Tecleado(caso.tecleada, "50", "100")});
    // Were the offset measured, the base would be known: go on, and keep its name.
    if (caso.desplazada) Responder({IDYES, IDNO});
    EXPECT_EQ(caso.desplazada ? store.MedirBaseDesplazada() : store.MedirBase(), 0);
    const Cuadros cuadros = Textos();
    ASSERT_FALSE(cuadros.empty());
    EXPECT_NE(cuadros.back().find(caso.caja), std::string::npos) << cuadros.back();
    EXPECT_EQ(Libro(), std::string(kInicio) +
                           (caso.desplazada ? "E B9 50.0000 100.0000 10.000 1.500 \n" : ""));
    EXPECT_EQ(ReadDeviceFile(kBases), caso.desplazada ? medida : std::string(kB1));
    platform::MessageBoxRecorder::Clear();
  }
}

TEST_F(LecturasBasesTest, AveragedAndTwoFaceReadingsAreStoredAsOneFaceOneReading) {
  Configurar([](RegConfiguracion& c) { c.numLecturasPromedio = 2; });
  CLecturasBases& store = Store();
  Manual({Tecleada(50.000, 10.0000, 100.0), Tecleada(50.004, 10.0004, 100.002)});
  Responder({IDYES});
  ASSERT_EQ(store.MedirBasePromediada(), 1);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 10.0002 100.0010 50.002 1.500 \n");
  EXPECT_EQ(store.CaraDirectaPendiente(), 0);
  Textos();

  // Two faces: the second reduced to face 1 and averaged; the user turns the instrument.
  pantalla_.textos[CAMPO_BASE] = "B8";
  Manual({Tecleada(50.000, 10.0000, 95.0000), Tecleada(50.002, 210.0004, 305.0020)});
  ASSERT_EQ(store.MedirBaseDosCaras(), 1);
  EXPECT_EQ(Libro(), std::string(kInicio) + "E B9 10.0002 100.0010 50.002 1.500 \n" +
                         "E B8 10.0002 94.9990 50.001 1.500 \n");
  EXPECT_EQ(Textos(), (Cuadros{Msg(2, 10, 57), Msg(2, 10, 57)}));

  // No base name: the menu's own message.
  pantalla_.textos[CAMPO_BASE] = "";
  EXPECT_EQ(store.MedirBaseDosCaras(), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 10, 65)});
}

// The reference readings of lecturas_estacion_ref.txt, by name.
std::vector<double> Referencia(const std::string& tipo, const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/setup/lecturas_estacion_ref.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string t, n;
    in >> t >> n;
    if (t != tipo || n != nombre) continue;
    std::vector<double> valores;
    double x;
    while (in >> x) valores.push_back(x);
    return valores;
  }
  ADD_FAILURE() << "no reference " << tipo << " " << nombre;
  return {};
}

TEST_F(LecturasBasesTest, AMeasuredBaseIsStoredAndReplacesAStoredOneWhenTheSurveyorAgrees) {
  // Station (1000, 2000, 100), instrument 1.5, target 1.5, correction 12.5 gons.
  const std::vector<double> r = Referencia("radiado", "cuadrante3");
  ASSERT_EQ(r.size(), 12u);
  Estacion("B1", RegPunto3D{r[0], r[1], r[2]}, r[3], r[5], 1);
  Configurar([](RegConfiguracion& c) { c.calcularCoordenadasEstaciones = 1; });
  char esperada[128];
  std::snprintf(esperada, sizeof esperada, "%s %0.3lf %0.3lf %0.3lf 1.00000000 MURO\n", "B3", r[9],
                r[10], r[11]);
  struct Caso {
    int respuesta;
    const char* bases;
  } casos[] = {{IDNO, pruebas_estacion::kFicheroBases}, {IDYES, nullptr}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.respuesta);
    WriteDeviceFile(kBases, pruebas_estacion::kFicheroBases);
    CLecturasBases& store = NuevoStore(kInicio);
    pantalla_.textos[CAMPO_BASE] = "B3";
    pantalla_.codigo = "MURO";
    Manual({Tecleada(r[6], r[7], r[8])});
    // No orientation to B3; then the question whether to replace the stored B3.
    Responder({IDNO, caso.respuesta});
    ASSERT_EQ(store.MedirBase(), 1);
    const Cuadros cuadros = Textos();
    ASSERT_EQ(cuadros.size(), 2u) << ::testing::PrintToString(cuadros);
    char pregunta[256];
    std::snprintf(pregunta, sizeof pregunta, Msg(2, 10, 67).c_str(), r[9], r[9] - 1100.0, r[10],
                  r[10] - 2000.0, r[11], r[11] - 101.0);
    EXPECT_EQ(cuadros[1], pregunta);
    EXPECT_EQ(ReadDeviceFile(kBases),
              caso.bases ? std::string(caso.bases)
                         : std::string("B1 1000.000 2000.000 100.000 1.00000000 \n"
                                       "B2 1000.000 2050.000 99.750 1.00000000 \n") +
                               esperada);
    // The coordinates shown, absolute.
    EXPECT_NEAR(std::stod(pantalla_.textos[CAMPO_X]), r[9], 0.0005);
    EXPECT_NEAR(std::stod(pantalla_.textos[CAMPO_Y]), r[10], 0.0005);
    EXPECT_NEAR(std::stod(pantalla_.textos[CAMPO_Z]), r[11], 0.0005);
  }
  EXPECT_STREQ(g_UltimaBaseMedida.nombre, "B3");
  EXPECT_NEAR(g_UltimaBaseMedida.x, r[9], 1e-6);
  EXPECT_NEAR(g_UltimaBaseMedida.y, r[10], 1e-6);
  EXPECT_NEAR(g_UltimaBaseMedida.z, r[11], 1e-6);

  // A bases file that cannot be read is not written over.
  WriteDeviceFile(kBases, pruebas_estacion::kFicheroBases);
  ASSERT_EQ(chmod(platform::NativePath(kBases).c_str(), 0), 0);
  CLecturasBases& store = NuevoStore();
  pantalla_.textos[CAMPO_BASE] = "B4";
  Manual({Tecleada(r[6], r[7], r[8])});
  {
    testsupport::SinLecturaDeAdministrador sinLectura;
    ASSERT_TRUE(sinLectura.Activo());
    ASSERT_EQ(store.MedirBase(), 1);
  }
  ASSERT_EQ(chmod(platform::NativePath(kBases).c_str(), 0644), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 65)});
  EXPECT_EQ(ReadDeviceFile(kBases), pruebas_estacion::kFicheroBases);
}

TEST_F(LecturasBasesTest, AForwardReadingThatIsNotKeptLeavesTheFieldBookAtOnce) {
  const std::string libro =
      "* obra\n\nS B2 1.600 5.0000\nE B1 250.0000 100.5000 50.000 1.500 \n"
      "linea que no es de lecturas\n\nS B1 1.550 0.0000\n";
  WriteDeviceFile(kLecturas, libro);
  CLecturasBases& store = Store();
  pantalla_.textos[CAMPO_BASE] = "B9";
  // No back reading from B9.
  Manual({Tecleada(50.0, 50.0, 99.5)});
  ASSERT_EQ(store.MedirBase(), 1);
  RegLectura ida, vuelta, estacion;
  int par = 0;
  EXPECT_EQ(store.PrepararIdaVuelta("B9", &ida, &vuelta, &estacion, &par), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 80)});
  // The last reading is not to the base asked for.
  EXPECT_EQ(store.PrepararIdaVuelta("B2", &ida, &vuelta, &estacion, &par), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 81)});

  // A face pair to B2 (no orientation offered): compared as its mean, then discarded.
  pantalla_.textos[CAMPO_BASE] = "B2";
  Manual({Tecleada(50.0, 50.0, 99.5), Tecleada(50.0, 250.0004, 300.5)});
  Responder({IDNO});
  ASSERT_EQ(store.MedirBase(), 1);
  ASSERT_EQ(store.MedirBase(), 1);
  Textos();
  ASSERT_EQ(store.PrepararIdaVuelta("B2", &ida, &vuelta, &estacion, &par), 1);
  EXPECT_EQ(par, 1);
  EXPECT_NEAR(ida.hz, 50.0002, 1e-9);
  EXPECT_NEAR(vuelta.hz, 250.0, 1e-9);
  EXPECT_NEAR(estacion.v, 5.0, 1e-9);   // the back set-up's orientation correction
  EXPECT_NEAR(estacion.hz, 1.6, 1e-9);  // and its instrument height
  const int antes = store.Lecturas().ObtenerNumElementos();
  ASSERT_EQ(store.DescartarIda(par), 1);
  EXPECT_EQ(store.Lecturas().ObtenerNumElementos(), antes - 2);
  EXPECT_EQ(store.CaraDirectaPendiente(), 0);
  EXPECT_FALSE(pantalla_.visible[BOTON_INFO]);
  // The comment and the line no reader takes are still there; the B9 reading too.
  EXPECT_EQ(Libro(), libro + "E B9 50.0000 99.5000 50.000 1.500 \n");
}

TEST_F(LecturasBasesTest, AReadingIntoAFieldBookThatCouldNotBeReadIsNeverDiscarded) {
  const std::string libro = std::string(kConVuelta) + "E B2 50.0000 99.5000 50.000 1.500 \n";
  WriteDeviceFile(kLecturas, libro);
  ASSERT_EQ(chmod(platform::NativePath(kLecturas).c_str(), 0), 0);
  {
    // The screen starts while the field book cannot be read.
    testsupport::SinLecturaDeAdministrador sinLectura;
    ASSERT_TRUE(sinLectura.Activo());
    EXPECT_EQ(Store().RegistrosEnFichero(), -1);
  }
  ASSERT_EQ(chmod(platform::NativePath(kLecturas).c_str(), 0644), 0);
  // The reading is appended, but its place in the file is not known: it stays.
  pantalla_.textos[CAMPO_BASE] = "B9";
  Manual({Tecleada(50.0, 50.0, 99.5)});
  ASSERT_EQ(Store().MedirBase(), 1);
  EXPECT_EQ(Store().DescartarIda(0), 0);
  EXPECT_EQ(Textos(), Cuadros{Msg(2, 6, 59)});
  EXPECT_EQ(Libro(), libro + "E B9 50.0000 99.5000 50.000 1.500 \n");
}

}  // namespace
