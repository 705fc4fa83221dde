// The alignment editor behind a fake view: alignments built element by element as a
// surveyor types them (against records integrated independently), edits that re-chain what
// follows, deletion with the clothoid it leaves orphaned, splitting, every refusal leaving
// the records byte-identical, values shown and read back that change nothing, saving
// answered yes and no, and the reading of missing, empty and damaged files.
#include "alignment/EditorEje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "tests/alignment/ReferenciaEditorEje.h"
#include "tests/support/registry_fixture.h"

namespace {

// What the editor showed, field by field.
struct Campo {
  int activo = -1;
  std::string texto;
};

class VistaFalsa : public CEditorEje {
 public:
  Campo tipo, pk, x, y, azimut, radio, parametro, longitud;
  std::vector<std::string> errores;
  std::vector<int> mostrados;
  std::vector<int> divididos;
  int limpiezas = 0;
  int refrescos = 0;

  void MostrarTipo(int a, const char* t) override { tipo = {a, t}; }
  void MostrarPk(int a, const char* t) override { pk = {a, t}; }
  void MostrarX(int a, const char* t) override { x = {a, t}; }
  void MostrarY(int a, const char* t) override { y = {a, t}; }
  void MostrarAzimut(int a, const char* t) override { azimut = {a, t}; }
  void MostrarRadio(int a, const char* t) override { radio = {a, t}; }
  void MostrarParametro(int a, const char* t) override { parametro = {a, t}; }
  void MostrarLongitud(int a, const char* t) override { longitud = {a, t}; }
  void ElementoDividido(int i) override { divididos.push_back(i); }
  void NotificarReservada1() override {}
  void LimpiarCampos() override { ++limpiezas; }
  void MostrarElemento(int i) override { mostrados.push_back(i); }
  void NotificarReservada2() override {}
  void MostrarError(const char* t) override { errores.push_back(t); }
  void Refrescar() override { ++refrescos; }

  // The mask of the fields as last shown: bit per field as CAMPO_... .
  int MascaraMostrada() const {
    return (pk.activo == 1 ? CAMPO_PK : 0) | (x.activo == 1 ? CAMPO_X : 0) |
           (y.activo == 1 ? CAMPO_Y : 0) | (azimut.activo == 1 ? CAMPO_AZIMUT : 0) |
           (parametro.activo == 1 ? CAMPO_PARAMETRO : 0) | (radio.activo == 1 ? CAMPO_RADIO : 0) |
           (longitud.activo == 1 ? CAMPO_LONGITUD : 0);
  }
};

std::string Txt(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%0.3lf", v);
  return t;
}

// One element as the surveyor types it. 'R' straight of length l; 'E' a clothoid from the
// straight: parameter a and radius r typed, its length the one the editor computes; 'A' an
// arc whose radius r the editor proposes (typed when it does not), length l; 'S' a clothoid
// out of the arc to a straight: parameter a typed, the radius field touched, length l (0:
// the one the editor computes).
struct Paso {
  char clase;
  double a, r, l;
};

struct Construccion {
  const char* caso;
  double x0, y0, az0;
  std::vector<Paso> pasos;
};

std::vector<Construccion> Construcciones() {
  return {
      {"derecha",
       0,
       0,
       100,
       {{'R', 0, 0, 100},
        {'E', 100, 200, 0},
        {'A', 0, 200, 60},
        {'S', 100, 0, 0},
        {'R', 0, 0, 80}}},
      {"izquierda",
       500000,
       4400000,
       30,
       {{'R', 0, 0, 120},
        {'E', 120, -300, 0},
        {'A', 0, -300, 100},
        {'S', 120, 0, 0},
        {'R', 0, 0, 50}}},
      {"corte",
       0,
       0,
       100,
       {{'R', 0, 0, 100},
        {'E', 100, 200, 0},
        {'A', 0, 200, 60},
        {'S', 100, 0, 30},
        {'A', 0, 500, 40},
        {'R', 0, 0, 50}}},
  };
}

class EditorEjeTest : public testsupport::RegistryDeviceTest {
 protected:
  void SetUp() override {
    RegistryDeviceTest::SetUp();
    unidad = g_UnidadAngular;
    g_UnidadAngular = UNIDAD_GONS;
    referencias = referencia::LeerAlineacionesEditor();
  }
  void TearDown() override {
    g_UnidadAngular = unidad;
    RegistryDeviceTest::TearDown();
  }

  // Types the construction into the editor, confirming each element.
  void Construir(VistaFalsa& v, const Construccion& c) {
    v.AsignarEje(&eje);
    v.Seleccionar(0);
    ASSERT_EQ(v.CambiarPk("0"), 1);
    ASSERT_EQ(v.CambiarX(Txt(c.x0).c_str()), 1);
    ASSERT_EQ(v.CambiarY(Txt(c.y0).c_str()), 1);
    ASSERT_EQ(v.CambiarAzimut(std::to_string(c.az0).c_str()), 1);
    for (const Paso& p : c.pasos) {
      SCOPED_TRACE(std::string(1, p.clase) + " at record " + std::to_string(v.ObtenerIndice()));
      std::string largo = Txt(p.l);
      switch (p.clase) {
        case 'E':
          ASSERT_EQ(v.CambiarParametro(Txt(p.a).c_str()), 1);
          ASSERT_EQ(v.CambiarRadio(Txt(p.r).c_str()), 1);
          EXPECT_EQ(v.longitud.texto, Txt(p.a * p.a / std::fabs(p.r)));
          largo = v.TextoLongitud();
          break;
        case 'A':
          if (std::fabs(v.Actual().radio) < 1e-9) {
            ASSERT_EQ(v.CambiarRadio(Txt(p.r).c_str()), 1);
          }
          EXPECT_NEAR(v.Actual().radio, p.r, 1e-6);
          break;
        case 'S': {
          const double anterior = eje.ObtenerElemento(v.ObtenerIndice() - 1)->radio;
          ASSERT_EQ(v.CambiarParametro(Txt(p.a).c_str()), 1);
          ASSERT_EQ(v.CambiarRadio("0"), 1);
          EXPECT_EQ(v.longitud.texto, Txt(p.a * p.a / std::fabs(anterior)));
          if (p.l == 0) largo = v.TextoLongitud();
          break;
        }
        default:
          break;
      }
      ASSERT_EQ(v.ConfirmarLongitud(largo.c_str()), 1)
          << (v.errores.empty() ? "" : v.errores.back());
    }
  }

  std::vector<RegElementoEjeEdicion> Registros() {
    std::vector<RegElementoEjeEdicion> r;
    for (int i = 0; i < eje.ObtenerNumElementos(); ++i) r.push_back(*eje.ObtenerElemento(i));
    return r;
  }
  bool IgualesEnBytes(const std::vector<RegElementoEjeEdicion>& a) {
    const std::vector<RegElementoEjeEdicion> b = Registros();
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
  }
  static std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

  CEje eje;
  int unidad = 0;
  std::map<std::string, referencia::AlineacionEditor> referencias;
};

TEST_F(EditorEjeTest, AnAlignmentBuiltElementByElementMatchesTheIntegratedReference) {
  for (const Construccion& c : Construcciones()) {
    SCOPED_TRACE(c.caso);
    CEje nuevo;
    std::swap(eje, nuevo);  // a fresh alignment per case
    eje.EliminarTodos();
    VistaFalsa v;
    Construir(v, c);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(v.errores.empty());
    referencia::ComprobarEje(eje, referencias.at(c.caso));
    // The records carry the kind of each element and the end record is the one in progress.
    const int n = eje.ObtenerNumElementos();
    EXPECT_EQ(v.ObtenerIndice(), n - 1);
    EXPECT_EQ(eje.ObtenerElemento(1)->tipo, TIPO_REGISTRO_CLOTOIDE);
    EXPECT_EQ(eje.ObtenerElemento(2)->tipo, TIPO_REGISTRO_ARCO);
    EXPECT_EQ(eje.ObtenerElemento(n - 2)->tipo, TIPO_REGISTRO_RECTA);
  }
}

TEST_F(EditorEjeTest, AfterAFirstStraightOnlyAzimuthAndCurveFieldsAreOpen) {
  VistaFalsa v;
  v.AsignarEje(&eje);
  v.Seleccionar(0);
  v.HabilitarCampos(v.MascaraCampos(0));
  EXPECT_EQ(v.MascaraMostrada(), MASCARA_TODOS);
  EXPECT_EQ(eje.ObtenerNumElementos(), 1);
  ASSERT_EQ(v.CambiarAzimut("100"), 1);
  ASSERT_EQ(v.ConfirmarLongitud("100"), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 2);
  const RegElementoEjeEdicion& siguiente = *eje.ObtenerElemento(1);
  EXPECT_DOUBLE_EQ(siguiente.pk, 100.0);
  EXPECT_NEAR(siguiente.x, 100.0, 1e-9);
  EXPECT_NEAR(siguiente.y, 0.0, 1e-9);
  EXPECT_NEAR(siguiente.azimut, 100.0, 1e-9);
  EXPECT_EQ(siguiente.tipo, TIPO_REGISTRO_RECTA);
  EXPECT_EQ(v.ObtenerIndice(), 1);
  EXPECT_EQ(v.MascaraMostrada(), MASCARA_TRAS_RECTA);
  EXPECT_EQ(v.tipo.texto, M(0, 9, 72));
  // After a curve the azimuth follows from it: parameter, radius and length only.
  ASSERT_EQ(v.CambiarRadio("250"), 1);
  ASSERT_EQ(v.ConfirmarLongitud("40"), 1);
  EXPECT_EQ(v.MascaraMostrada(), MASCARA_TRAS_CURVA);
  EXPECT_EQ(v.tipo.texto, M(0, 9, 73));
}

TEST_F(EditorEjeTest, EditsReChainEveryElementThatFollows) {
  struct Caso {
    const char* nombre;
    int indice;
    std::function<void(VistaFalsa&)> editar;
    const char* referencia;
  } casos[] = {
      {"arc lengthened to 80", 2, [](VistaFalsa& v) { EXPECT_EQ(v.ConfirmarLongitud("80"), 1); },
       "arco80"},
      {"first azimuth turned to 50", 0,
       [](VistaFalsa& v) {
         EXPECT_EQ(v.CambiarAzimut("50"), 1);
         EXPECT_EQ(v.ConfirmarLongitud(v.TextoLongitud()), 1);
       },
       "giro50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    eje.EliminarTodos();
    VistaFalsa v;
    Construir(v, Construcciones()[0]);
    ASSERT_FALSE(HasFatalFailure());
    v.Seleccionar(c.indice);
    c.editar(v);
    EXPECT_TRUE(v.errores.empty());
    referencia::ComprobarEje(eje, referencias.at(c.referencia));
  }
}

TEST_F(EditorEjeTest, ValuesShownAndReadBackChangeNothingInGonsAndSexagesimal) {
  VistaFalsa v;
  Construir(v, Construcciones()[1]);
  ASSERT_FALSE(HasFatalFailure());
  for (int unidadAngular : {UNIDAD_GONS, UNIDAD_SEXAGESIMAL, UNIDAD_RADIANES}) {
    SCOPED_TRACE(unidadAngular);
    g_UnidadAngular = unidadAngular;
    const std::vector<RegElementoEjeEdicion> antes = Registros();
    for (int i = 0; i + 1 < eje.ObtenerNumElementos(); ++i) {
      v.Seleccionar(i);
      // Every field back as the view received it, the azimuth as the screen shows it.
      char mostrado[TAM_TEXTO_CAMPO_EJE];
      CEditorEje::FormatearAzimutMostrado(v.Actual().azimut, mostrado, sizeof mostrado);
      const std::string textos[] = {v.TextoPk(),        v.TextoX(),     v.TextoY(),
                                    v.TextoParametro(), v.TextoRadio(), v.TextoLongitud()};
      EXPECT_EQ(v.CambiarPk(textos[0].c_str()), 1);
      EXPECT_EQ(v.CambiarX(textos[1].c_str()), 1);
      EXPECT_EQ(v.CambiarY(textos[2].c_str()), 1);
      EXPECT_EQ(v.CambiarAzimutMostrado(mostrado), 1);
      EXPECT_EQ(v.CambiarParametro(textos[3].c_str()), 1);
      // Numbers, not texts, are compared: "-300" is the value shown as "-300.000". (A
      // clothoid ending on a straight takes its length anew whenever its radius is
      // touched, so it is left alone.)
      const double r = v.Actual().radio;
      if (r != 0.0 || v.Actual().parametro == 0.0) {
        ASSERT_LT(std::fabs(r - std::lround(r)), 1e-9);
        EXPECT_EQ(v.CambiarRadio(std::to_string(std::lround(r)).c_str()), 1);
      }
      EXPECT_FALSE(v.Modificado()) << "record " << i;
      EXPECT_EQ(v.ConfirmarLongitud(textos[5].c_str()), 1);
    }
    EXPECT_TRUE(IgualesEnBytes(antes));
    EXPECT_TRUE(v.errores.empty());
  }
  // A new azimuth typed in degrees is taken whole: 359°59'59" is 399.99969 gon.
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  v.Seleccionar(0);
  EXPECT_EQ(v.CambiarAzimutMostrado("359.5959"), 1);
  EXPECT_NEAR(v.Actual().azimut, 399.9996913580, 1e-7);
  EXPECT_TRUE(v.Modificado());
}

TEST_F(EditorEjeTest, EveryRefusalShowsItsMessageAndLeavesTheRecordsByteIdentical) {
  // Each case starts at an element of the alignment built to the right, with the fields
  // of that element as the setters leave them.
  struct Caso {
    const char* nombre;
    int indice;  // -1: the record in progress (the last)
    std::function<int(VistaFalsa&)> accion;
    std::vector<std::string> errores;
  } casos[] = {
      {"azimuth of 400 gon",
       0,
       [](VistaFalsa& v) { return v.CambiarAzimut("400"); },
       {M(0, 9, 65)}},
      {"negative azimuth", 0, [](VistaFalsa& v) { return v.CambiarAzimut("-0.5"); }, {M(0, 9, 65)}},
      {"negative parameter",
       -1,
       [](VistaFalsa& v) { return v.CambiarParametro("-5"); },
       {"ERROR: Parámetro del eje inválido", M(0, 9, 66)}},
      {"clothoid to a straight after a straight",
       -1,
       [](VistaFalsa& v) {
         v.CambiarParametro("100");
         return v.CambiarRadio("0");
       },
       {M(0, 9, 67)}},
      {"new clothoid after a straight not A^2/R long",
       -1,
       [](VistaFalsa& v) {
         v.CambiarParametro("100");
         v.CambiarRadio("200");
         return v.ConfirmarLongitud("49");
       },
       {M(0, 9, 68)}},
      {"new element of length 0",
       -1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("0"); },
       {M(0, 9, 69)}},
      // A negative or endless length would write chainages running backwards or inf/NaN.
      {"new element of negative length",
       -1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("-5"); },
       {M(0, 9, 69)}},
      {"new element of infinite length",
       -1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("inf"); },
       {M(0, 9, 69)}},
      {"new element of a length beyond the doubles",
       -1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("1e999"); },
       {M(0, 9, 69)}},
      {"new element of length NaN",
       -1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("nan"); },
       {M(0, 9, 69)}},
      {"existing element of negative length",
       2,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("-5"); },
       {M(0, 9, 69)}},
      {"existing element of infinite length",
       2,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("inf"); },
       {M(0, 9, 69)}},
      {"parameter whose square overflows",
       -1,
       [](VistaFalsa& v) { return v.CambiarParametro("1e200"); },
       {"ERROR: Parámetro del eje inválido", M(0, 9, 66)}},
      {"infinite parameter",
       -1,
       [](VistaFalsa& v) { return v.CambiarParametro("inf"); },
       {"ERROR: Parámetro del eje inválido", M(0, 9, 66)}},
      {"parameter NaN",
       -1,
       [](VistaFalsa& v) { return v.CambiarParametro("nan"); },
       {"ERROR: Parámetro del eje inválido", M(0, 9, 66)}},
      {"new arc longer than half its circle",
       -1,
       [](VistaFalsa& v) {
         v.CambiarRadio("100");
         return v.ConfirmarLongitud("315");  // 100 pi = 314.159...
       },
       {M(0, 9, 70)}},
      {"existing clothoid after a straight not A^2/R long",
       1,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("49"); },
       {M(0, 9, 71)}},
      {"existing element of length 0",
       2,
       [](VistaFalsa& v) { return v.ConfirmarLongitud("0"); },
       {M(0, 9, 69)}},
      {"delete with no element",
       0,
       [](VistaFalsa& v) {
         v.EliminarElemento(-1);
         return 0;
       },
       {M(0, 9, 101)}},
      {"delete answered no",
       2,
       [](VistaFalsa& v) {
         platform::MessageBoxRecorder::QueueReply(IDNO);
         v.EliminarElemento(2);
         return 0;
       },
       {}},
  };
  const Construccion derecha = Construcciones()[0];
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    eje.EliminarTodos();
    VistaFalsa v;
    Construir(v, derecha);
    ASSERT_FALSE(HasFatalFailure());
    v.Seleccionar(c.indice < 0 ? eje.ObtenerNumElementos() - 1 : c.indice);
    // A straight follows the last straight: the clothoid cases need it so.
    const std::vector<RegElementoEjeEdicion> antes = Registros();
    const RegElementoEjeEdicion actual = v.Actual();
    EXPECT_EQ(c.accion(v), 0);
    EXPECT_EQ(v.errores, c.errores);
    EXPECT_TRUE(IgualesEnBytes(antes));
    // A refused value is not taken into the element edited either.
    if (c.errores.size() == 1 && c.errores[0] == M(0, 9, 65)) {
      EXPECT_EQ(v.Actual().azimut, actual.azimut);
    }
    if (c.errores.size() == 2) {
      EXPECT_EQ(v.Actual().parametro, actual.parametro);
    }
    referencia::ComprobarEje(eje, referencias.at("derecha"));
  }
}

TEST_F(EditorEjeTest, DeletingACurveTakesTheClothoidItLeavesOrphaned) {
  // Straight, arc, clothoid out to a straight, straight: without the arc the clothoid has
  // no curve to leave and goes with it.
  VistaFalsa v;
  v.AsignarEje(&eje);
  v.Seleccionar(0);
  v.CambiarAzimut("100");
  ASSERT_EQ(v.ConfirmarLongitud("100"), 1);
  ASSERT_EQ(v.CambiarRadio("200"), 1);
  ASSERT_EQ(v.ConfirmarLongitud("60"), 1);
  ASSERT_EQ(v.CambiarParametro("100"), 1);
  ASSERT_EQ(v.CambiarRadio("0"), 1);
  ASSERT_EQ(v.ConfirmarLongitud(v.TextoLongitud()), 1);
  ASSERT_EQ(v.ConfirmarLongitud("80"), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 5);
  ASSERT_EQ(eje.ObtenerElemento(2)->tipo, TIPO_REGISTRO_CLOTOIDE);
  platform::MessageBoxRecorder::QueueReply(IDYES);
  v.EliminarElemento(1);
  const auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0].text, M(0, 4, 127));
  // Two straights remain, the second re-chained to the end of the first.
  ASSERT_EQ(eje.ObtenerNumElementos(), 3);
  const referencia::PuntoEditor esperado[] = {
      {0, 0, 0, 100}, {100, 100, 0, 100}, {180, 180, 0, 100}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(eje.ObtenerElemento(i)->tipo, TIPO_REGISTRO_RECTA);
    EXPECT_TRUE(referencia::RegistroCoincide(*eje.ObtenerElemento(i), esperado[i])) << i;
  }
  EXPECT_EQ(v.ObtenerIndice(), 1);

  // Straight, clothoid, arc, clothoid, straight: the second clothoid keeps the radius of the
  // first and stays; the two now meet at R = 200.
  eje.EliminarTodos();
  VistaFalsa w;
  Construir(w, Construcciones()[0]);
  ASSERT_FALSE(HasFatalFailure());
  platform::MessageBoxRecorder::QueueReply(IDYES);
  w.EliminarElemento(2);
  referencia::ComprobarEje(eje, referencias.at("sinarco"));
  EXPECT_EQ(w.ObtenerIndice(), 2);

  // The last record deleted until none is left: the view is told nothing is left to show.
  while (eje.ObtenerNumElementos() > 0) {
    platform::MessageBoxRecorder::QueueReply(IDYES);
    w.EliminarElemento(eje.ObtenerNumElementos() - 1);
  }
  EXPECT_TRUE(w.errores.empty());
}

TEST_F(EditorEjeTest, SplittingCutsTheElementAtTheMiddleOfItsChainages) {
  VistaFalsa v;
  Construir(v, Construcciones()[0]);
  ASSERT_FALSE(HasFatalFailure());
  v.DividirElemento(3);  // the arc, element 2: from chainage 150 to 210
  EXPECT_EQ(v.divididos, std::vector<int>{3});
  ASSERT_EQ(eje.ObtenerNumElementos(), 7);
  const referencia::AlineacionEditor& ref = referencias.at("derecha");
  EXPECT_TRUE(referencia::RegistroCoincide(*eje.ObtenerElemento(3), ref.medios[2]));
  EXPECT_DOUBLE_EQ(eje.ObtenerElemento(2)->longitud, 30.0);
  EXPECT_DOUBLE_EQ(eje.ObtenerElemento(3)->longitud, 30.0);
  EXPECT_EQ(eje.ObtenerElemento(3)->tipo, TIPO_REGISTRO_ARCO);
  EXPECT_TRUE(referencia::RegistroCoincide(*eje.ObtenerElemento(4), ref.registros[3]));
  EXPECT_EQ(v.ObtenerIndice(), 6);  // every record from the split on was shown, the last kept
  // Before the first record there is nothing to split.
  v.DividirElemento(0);
  EXPECT_EQ(eje.ObtenerNumElementos(), 7);
}

TEST_F(EditorEjeTest, SavingAsksAndWritesTheWholeAlignmentOnlyOnYes) {
  VistaFalsa v;
  Construir(v, Construcciones()[0]);
  ASSERT_FALSE(HasFatalFailure());
  const char* fichero = "\\eje.eje";
  WriteDeviceFile(fichero, "antes\n");

  platform::MessageBoxRecorder::QueueReply(IDNO);
  EXPECT_EQ(v.GuardarEje(fichero), 0);
  EXPECT_EQ(ReadDeviceFile(fichero), "antes\n");

  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(v.GuardarEje(fichero), 1);
  auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[1].text, M(0, 9, 102));
  CEje leido;
  int linea = -1;
  ASSERT_EQ(CargarEjeEdicion(fichero, &leido, &linea), 1);
  ASSERT_EQ(leido.ObtenerNumElementos(), eje.ObtenerNumElementos());
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i) {
    const RegElementoEjeEdicion& a = *eje.ObtenerElemento(i);
    const RegElementoEjeEdicion& b = *leido.ObtenerElemento(i);
    EXPECT_EQ(a.tipo, b.tipo) << i;
    EXPECT_NEAR(a.pk, b.pk, 5e-4);
    EXPECT_NEAR(a.x, b.x, 5e-4);
    EXPECT_NEAR(a.azimut, b.azimut, 5e-5);  // the file keeps four decimals of gons
    EXPECT_NEAR(a.radio, b.radio, 5e-4);
    if (i + 1 < eje.ObtenerNumElementos()) {
      EXPECT_NEAR(a.longitud, b.longitud, 1e-3);
    }
  }

  // An alignment read only in part is saved only after a second, explicit yes.
  const std::string completo = ReadDeviceFile(fichero);
  v.MarcarEjeIncompleto();
  WriteDeviceFile(fichero, "antes\n");
  platform::MessageBoxRecorder::QueueReply(IDYES);
  platform::MessageBoxRecorder::QueueReply(IDNO);
  EXPECT_EQ(v.GuardarEje(fichero), 0);
  cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 2u);
  EXPECT_EQ(cuadros[1].text, M(0, 9, 104));
  EXPECT_EQ(ReadDeviceFile(fichero), "antes\n");
  platform::MessageBoxRecorder::QueueReply(IDYES);
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(v.GuardarEje(fichero), 1);
  EXPECT_EQ(ReadDeviceFile(fichero), completo);

  // An empty alignment writes an empty file.
  CEje vacio;
  VistaFalsa w;
  w.AsignarEje(&vacio);
  vacio.EliminarTodos();
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(w.GuardarEje(fichero), 1);
  EXPECT_EQ(ReadDeviceFile(fichero), "");
}

std::string DosPrimeras(const std::string& lineas) {
  return lineas.substr(0, lineas.find('\n', lineas.find('\n') + 1) + 1);
}

TEST_F(EditorEjeTest, ReadingTheFileForEditingStopsAtADamagedLineAndNamesIt) {
  const std::string buenas =
      "0.000\t0.000\t0.000\t100.0000\t0.000\t0.000\n"
      "100.000\t100.000\t0.000\t100.0000\t100.000\t200.000\n"
      "150.000\t149.922\t-2.081\t107.9577\t0.000\t200.000\n";
  struct Caso {
    const char* nombre;
    bool existe;
    std::string contenido;
    int completo, linea, registros;
  } casos[] = {
      {"missing", false, "", 1, 0, 0},
      {"empty", true, "", 1, 0, 0},
      {"whole", true, buenas, 1, 0, 3},
      {"damaged third record", true,
       "* eje\n" + DosPrimeras(buenas) + "150.000 x 0 0 0 0\n" + buenas, 0, 4, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.existe) WriteDeviceFile("\\e.eje", c.contenido);
    CEje leido;
    int linea = -1;
    EXPECT_EQ(CargarEjeEdicion("\\e.eje", &leido, &linea), c.completo);
    EXPECT_EQ(linea, c.linea);
    ASSERT_EQ(leido.ObtenerNumElementos(), c.registros);
    if (c.registros >= 2) {
      EXPECT_EQ(leido.ObtenerElemento(1)->tipo, TIPO_REGISTRO_CLOTOIDE);
      EXPECT_DOUBLE_EQ(leido.ObtenerElemento(0)->longitud, 100.0);
    }
    if (c.registros == 3) {
      EXPECT_DOUBLE_EQ(leido.ObtenerElemento(1)->longitud, 50.0);
    }
  }
}

}  // namespace
