// The field-book record editors driven as a surveyor would: the values shown in the display
// unit, edited, read back; untouched fields keep the stored values unrounded; every refused
// value keeps the screen open with its box and the focus on the field; the data tables'
// entries run the same screens once installed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "collection/DlgLecturaEstacion.h"
#include "collection/DlgLecturaPunto.h"
#include "collection/DlgPosicionamiento.h"
#include "collection/EditoresLecturas.h"
#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "resources/dialogos/LecturasLevantamiento.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

using namespace pruebas_herramientas;

// Builds a record from cleared fields, with angles in gons whatever the display unit. The names
// are copied without a length check, so they must fit their fields. The station is E1 in each
// record, which the label checks rely on. For a station record hz carries the instrument height
// and v the orientation correction.
RegLectura Lectura(int tipo, const char* nombre, double hz, double v, double d, double ap,
                   const char* codigo) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = tipo;
  std::strcpy(l.nombre, nombre);
  l.hz = hz;
  l.v = v;
  l.distancia = d;
  l.alturaPrisma = ap;
  std::strcpy(l.codigo, codigo);
  std::strcpy(l.estacion, "E1");
  return l;
}

class EditoresLecturasTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    unidad_ = g_UnidadAngular;
    g_UnidadAngular = UNIDAD_GONS;
  }
  // The installed editors are globals like the unit. Taking them out here lets the data tables
  // test start with none installed, whatever order the tests run in.
  void TearDown() override {
    g_UnidadAngular = unidad_;
    FijarEditorLecturaPunto(nullptr);
    FijarEditorLecturaEstacion(nullptr);
    PantallaTest::TearDown();
  }
  int unidad_ = 0;
};

// Puts each (field, text) into the editor of that template, presses OK, answers a box when
// one comes; what the box said, the focus, and whether the screen ended.
struct Resultado {
  std::string caja;
  int foco = 0;
};
// Works with any editor that has DoModal. The script has to be started first, because DoModal does
// not return until the screen ends. With rechazado false the script stops after OK, so the screen
// must close by itself; with true it answers the box, notes the focus and cancels, and *fin
// becomes IDCANCEL.
template <typename Editor>
Resultado Editar(Editor& editor, int plantilla,
                 std::initializer_list<std::pair<int, std::string>> campos, bool rechazado,
                 int* fin) {
  Resultado r;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(plantilla);
    for (const auto& [id, texto] : campos) Poner(u, id, texto);
    Aceptar(u);
    if (!rechazado) return;
    r.caja = u.AnswerBox(IDOK);
    u.Settle();
    r.foco = Foco(u);
    Cancelar(u);
  });
  *fin = editor.DoModal();
  // Finish comes before r is returned, because the script fills r through a reference. EXPECT is
  // used since an ASSERT needs a function that returns void.
  EXPECT_TRUE(user.Finish());
  return r;
}

TEST_F(EditoresLecturasTest, TheTemplatesHaveTheControlsTheEditorsBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_POSICIONAMIENTO, {IDC_ALTURA_APARATO, IDC_CORRECCION_HZ, IDC_ETIQUETA_ESTACION,
                            IDC_ETIQUETA_PUNTOS, IDC_TITULO_ALTURA, IDC_TITULO_CORRECCION}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA_PUNTO, {IDC_HZ, IDC_V, IDC_CODIGO, IDC_DISTANCIA, IDC_ALTURA_PRISMA,
                          IDC_ETIQUETA_PUNTO, IDC_ETIQUETA_ESTACION, IDC_TITULO_HZ, IDC_TITULO_V,
                          IDC_TITULO_DISTANCIA, IDC_TITULO_CODIGO, IDC_TITULO_ALTURA_PRISMA}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_LECTURA_ESTACION,
      {IDC_HZ, IDC_HZ_INVERSO, IDC_V, IDC_V_INVERSO, IDC_CIRCULO_INVERSO, IDC_CODIGO,
       IDC_DISTANCIA, IDC_DISTANCIA_INVERSA, IDC_ETIQUETA_ESTACION_REF, IDC_ALTURA_PRISMA,
       IDC_ALTURA_PRISMA_INVERSA, IDC_ETIQUETA_NOMBRE_REF, IDC_TITULO_CODIGO_REF,
       IDC_GRUPO_DIRECTA, IDC_GRUPO_INVERSA, IDC_TITULO_HZ_D, IDC_TITULO_HZ_I, IDC_TITULO_V_D,
       IDC_TITULO_V_I, IDC_TITULO_DIST_D, IDC_TITULO_DIST_I, IDC_TITULO_PRISMA_D,
       IDC_TITULO_PRISMA_I}));
}

TEST_F(EditoresLecturasTest, APointReadingIsShownEditedAndTheUntouchedValuesStayUnrounded) {
  // Degrees make the shown text differ from the stored gons, so a field read back without having
  // been edited would show up as a changed value.
  g_UnidadAngular = UNIDAD_SEXAGESIMAL;
  const RegLectura original = Lectura(TIPO_LECTURA_PUNTO, "12", 123.456789, 99.87654, 45.6789,
                                      1.8, "EJE");
  CDlgLecturaPunto editor;
  editor.EstablecerLectura(&original);
  ScriptedUser user;
  std::string hz, v, distancia, punto, estacion;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTO);
    hz = u.Text(IDC_HZ);
    v = u.Text(IDC_V);
    distancia = u.Text(IDC_DISTANCIA);
    punto = u.Text(IDC_ETIQUETA_PUNTO);
    estacion = u.Text(IDC_ETIQUETA_ESTACION);
    Escribir(u, IDC_V, "90.0000");  // 90 degrees
    Escribir(u, IDC_CODIGO, "BORDE 2");
    Aceptar(u);
  });
  ASSERT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // 123.456789 gons = 111.1111101 degrees = 111 deg 06 min 39.996 s; DD.MMSS keeps whole seconds.
  EXPECT_EQ(hz, "111.0639");
  EXPECT_EQ(distancia, "45.679");
  EXPECT_EQ(punto, std::string(ObtenerMensaje(2, 8, 28)) + ": 12");
  EXPECT_EQ(estacion, "Estación: E1");
  const RegLectura& r = editor.Lectura();
  EXPECT_DOUBLE_EQ(r.hz, 123.456789);  // not the rounded text read back
  // The typed 90 degrees pass through a unit conversion to become 100 gons, hence the tolerance.
  // The untouched distance is compared exactly: it was shown as 45.679 but must come back as
  // 45.6789.
  EXPECT_NEAR(r.v, 100.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.distancia, 45.6789);
  EXPECT_STREQ(r.codigo, "BORDE 2");
  EXPECT_STREQ(r.nombre, "12");
}

TEST_F(EditoresLecturasTest, EveryRefusedPointValueKeepsTheScreenAndTheRecord) {
  // The cases cover three kinds of refusal: negative values, text that is not wholly a number,
  // such as 12a, and angles of a full turn or more. In gons a turn is 400, and 400 itself is
  // already refused, so a horizontal angle stays below it.
  struct Caso {
    int campo;
    const char* texto;
    const char* caja;
  } casos[] = {
      {IDC_HZ, "-0.0001", "ángulo horizontal"},
      {IDC_V, "-5", "ángulo vertical"},
      {IDC_DISTANCIA, "-1", "distancia"},
      {IDC_ALTURA_PRISMA, "-0.1", "altura de prisma"},
      {IDC_HZ, "12a", "no válido"},
      {IDC_DISTANCIA, "diez", "no válido"},
      {IDC_HZ, "400", "vuelta completa"},
      {IDC_V, "400.0001", "vuelta completa"},
  };
  const RegLectura original = Lectura(TIPO_LECTURA_PUNTO, "7", 10, 100, 20, 1.5, "X");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgLecturaPunto editor;
    editor.EstablecerLectura(&original);
    int fin = 0;
    Resultado r = Editar(editor, IDD_LECTURA_PUNTO, {{caso.campo, caso.texto}}, true, &fin);
    EXPECT_EQ(fin, IDCANCEL);
    EXPECT_NE(r.caja.find(caso.caja), std::string::npos) << r.caja;
    EXPECT_EQ(r.foco, caso.campo);
    // Compares the whole record, including bytes behind the ends of the strings, so a refused
    // value that was partly stored in a neighbouring field is noticed too.
    EXPECT_EQ(std::memcmp(&editor.Lectura(), &original, sizeof original), 0);
  }
}

TEST_F(EditoresLecturasTest, AnObservationWithoutReverseFaceChecksTheDirectValuesOnly) {
  const RegLectura directa = Lectura(TIPO_LECTURA_REFERENCIA, "B2", 50, 100, 30, 1.5, "BASE");
  CDlgLecturaEstacion editor;
  // The null pointer and the 0 say that there is no reverse face. Its fields must then be disabled
  // and empty, and OK must not refuse them for being blank.
  editor.EstablecerLecturas(&directa, nullptr, 0);
  ScriptedUser user;
  bool inversaHabilitada = true;
  std::string inversa, estacion, nombre;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACION);
    // Joined with "or", so a single enabled reverse field is enough to fail the check.
    inversaHabilitada = Habilitado(u, IDC_HZ_INVERSO) || Habilitado(u, IDC_V_INVERSO) ||
                        Habilitado(u, IDC_DISTANCIA_INVERSA) ||
                        Habilitado(u, IDC_ALTURA_PRISMA_INVERSA);
    inversa = u.Text(IDC_HZ_INVERSO) + u.Text(IDC_V_INVERSO);
    estacion = u.Text(IDC_ETIQUETA_ESTACION_REF);
    nombre = u.Text(IDC_ETIQUETA_NOMBRE_REF);
    Escribir(u, IDC_HZ, "50.5");
    Aceptar(u);
  });
  ASSERT_EQ(editor.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(inversaHabilitada);
  EXPECT_EQ(inversa, "");
  EXPECT_EQ(estacion, "Estación: E1");
  EXPECT_EQ(nombre, "Referencia: B2");
  EXPECT_DOUBLE_EQ(editor.Lectura().hz, 50.5);
  EXPECT_EQ(editor.HaySegunda(), 0);
}

TEST_F(EditoresLecturasTest, BothFacesOfAPairAreEditedAndTheCodeGoesToTheDirectOnly) {
  // Two faces of one sighting: the horizontal angles lie 200 gons apart and the vertical ones add
  // up to 400. The code is given on the direct record alone, and the edited one must not spill
  // into the reverse record.
  const RegLectura directa = Lectura(TIPO_LECTURA_REFERENCIA, "B2", 399.9, 100, 30, 1.5, "BASE");
  const RegLectura inversa = Lectura(TIPO_LECTURA_REFERENCIA, "B2", 199.9, 300, 30.001, 1.5, "");
  CDlgLecturaEstacion editor;
  editor.EstablecerLecturas(&directa, &inversa, 1);
  int fin = 0;
  Editar(editor, IDD_LECTURA_ESTACION,
         {{IDC_V_INVERSO, "300.0100"}, {IDC_DISTANCIA_INVERSA, "30.002"}, {IDC_CODIGO, "B-2"}},
         false, &fin);
  ASSERT_EQ(fin, IDOK);
  EXPECT_DOUBLE_EQ(editor.Lectura().hz, 399.9);
  // In gons the typed text is a plain decimal, so 300.0100 is 300.01; the minutes and seconds
  // reading applies to the sexagesimal unit.
  EXPECT_DOUBLE_EQ(editor.Segunda().v, 300.01);
  EXPECT_DOUBLE_EQ(editor.Segunda().distancia, 30.002);
  EXPECT_STREQ(editor.Lectura().codigo, "B-2");
  EXPECT_STREQ(editor.Segunda().codigo, "");

  // The direct values stay valid here, so the box and the focus must come from the check of the
  // reverse field.
  struct Caso {
    int campo;
    const char* texto;
    const char* caja;
  } casos[] = {
      {IDC_HZ_INVERSO, "-1", "ángulo horizontal"},
      {IDC_V_INVERSO, "-1", "vertical inverso"},
      {IDC_DISTANCIA_INVERSA, "-1", "distancia inversa"},
      {IDC_ALTURA_PRISMA_INVERSA, "-1", "altura de prisma"},
      {IDC_V_INVERSO, "x", "no válido"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgLecturaEstacion otro;
    otro.EstablecerLecturas(&directa, &inversa, 1);
    Resultado r = Editar(otro, IDD_LECTURA_ESTACION, {{caso.campo, caso.texto}}, true, &fin);
    EXPECT_EQ(fin, IDCANCEL);
    EXPECT_NE(r.caja.find(caso.caja), std::string::npos) << r.caja;
    EXPECT_EQ(r.foco, caso.campo);
  }
}

TEST_F(EditoresLecturasTest, AStationRecordTakesHeightAndCorrectionAsStored) {
  RegLectura estacion = Lectura(TIPO_LECTURA_ESTACION, "E1", 1.55, 12.3456, 0, 0, "");
  std::strcpy(estacion.primerPunto, "3");
  std::strcpy(estacion.ultimoPunto, "17");
  {
    CDlgPosicionamiento editor;
    editor.EstablecerLectura(&estacion);
    ScriptedUser user;
    std::string puntos, correccion;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_POSICIONAMIENTO);
      puntos = u.Text(IDC_ETIQUETA_PUNTOS);
      correccion = u.Text(IDC_CORRECCION_HZ);
      Escribir(u, IDC_ALTURA_APARATO, "1.602");
      Aceptar(u);
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(puntos, "Puntos: 3-17");
    // The correction 12.3456 is shown with three decimals as 12.346. Since that field is not
    // edited, the record must still hold 12.3456 after OK, next to the new height.
    EXPECT_EQ(correccion, "12.346");
    EXPECT_DOUBLE_EQ(editor.Lectura().hz, 1.602);
    EXPECT_DOUBLE_EQ(editor.Lectura().v, 12.3456);
  }
  // With three decimals shown, -0.001 is the nearest value below zero that the screen can display.
  for (auto [campo, caja] : {std::pair{IDC_ALTURA_APARATO, "altura de aparato"},
                            std::pair{IDC_CORRECCION_HZ, "corrección"}}) {
    CDlgPosicionamiento editor;
    editor.EstablecerLectura(&estacion);
    int fin = 0;
    Resultado r = Editar(editor, IDD_POSICIONAMIENTO, {{campo, "-0.001"}}, true, &fin);
    EXPECT_EQ(fin, IDCANCEL);
    EXPECT_NE(r.caja.find(caja), std::string::npos) << r.caja;
    EXPECT_EQ(r.foco, campo);
  }
}

TEST_F(EditoresLecturasTest, TheDataTablesReachTheEditorsOnceInstalled) {
  RegLectura lectura = Lectura(TIPO_LECTURA_PUNTO, "5", 10, 100, 20, 1.5, "A");
  // No script is running yet, so this call has to return without opening a screen; nobody would be
  // there to close it.
  EXPECT_EQ(EditarLecturaPunto(&lectura), 0);  // none installed yet
  InstalarEditoresLecturas();
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_PUNTO);
    Escribir(u, IDC_DISTANCIA, "21.5");
    Aceptar(u);
  });
  // The result 1 means OK, and the edited values have been copied into the caller's record. After
  // a cancel it is 0 and the record keeps what it had, as the second half checks with the reverse
  // reading.
  EXPECT_EQ(EditarLecturaPunto(&lectura), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_DOUBLE_EQ(lectura.distancia, 21.5);

  RegLectura directa = Lectura(TIPO_LECTURA_REFERENCIA, "B", 10, 100, 20, 1.5, "");
  RegLectura inversa = Lectura(TIPO_LECTURA_REFERENCIA, "B", 210, 300, 20, 1.5, "");
  ScriptedUser otro;
  otro.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LECTURA_ESTACION);
    Escribir(u, IDC_HZ_INVERSO, "210.01");
    Cancelar(u);
  });
  EXPECT_EQ(EditarLecturaEstacion(&directa, &inversa, 1), 0);
  ASSERT_TRUE(otro.Finish());
  EXPECT_DOUBLE_EQ(inversa.hz, 210);  // Cancel hands nothing back
}

}  // namespace
