// Message boxes, the reporting allocation and the checks of typed values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "tests/support/device_fixture.h"

namespace {

// Runs the checks of typed values and compares what they return, and the boxes they show, with the
// catalogue texts. Setup fixes the message folder and clears the project path, since both are
// globals shared between tests. Each helper passes one kind of check to Aviso, which empties the
// box recorder and reduces the outcome to a single string. A check must therefore be read before
// the next one runs, or their boxes would be counted together.
class Validacion : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    g_RutaProyecto[0] = '\0';
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    DeviceTest::TearDown();
  }
  // The catalogue text (2,9,i), as the program ships it.
  std::string M(int indice) { return ObtenerMensaje(2, 9, indice); }
  // The one warning a failed check showed, or "" when it passed without a box.
  std::string Aviso(int resultado) {
    // The boxes are taken before the result is looked at, so a check that passes but still shows a
    // box is reported here instead of disturbing the next one.
    auto boxes = TakeBoxes();
    if (resultado) return boxes.empty() ? "" : "unexpected box: " + boxes[0].text;
    if (boxes.size() != 1) return "expected one box, got " + std::to_string(boxes.size());
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    return boxes[0].text;
  }
  std::string Corto(const char* t, int min, int max) {
    // The limits go in as three minimums and then three maximums, each in the order short,
    // integer, real. A short check fills the first and fourth, and the rest stay 0.
    return Aviso(ValidarValorEdicion(t, VALIDAR_ENTERO_CORTO, min, 0, 0, max, 0, 0));
  }
  std::string Real(const char* t, double min, double max) {
    return Aviso(ValidarValorEdicion(t, VALIDAR_REAL, 0, 0, min, 0, 0, max));
  }
  std::string Nombre(const char* t, int min, int max) {
    // The limits of a file name are lengths in characters and travel in the short integer
    // positions.
    return Aviso(ValidarValorEdicion(t, VALIDAR_NOMBRE_FICHERO, min, 0, 0, max, 0, 0));
  }
  std::string Entero(const char* t, int min, int max) {
    return Aviso(ValidarValorEdicion(t, VALIDAR_ENTERO, 0, min, 0, 0, max, 0));
  }
};

TEST_F(Validacion, ShortIntegers) {
  EXPECT_EQ(Corto("0", 1, 60), M(16) + "1");
  EXPECT_EQ(Corto("61", 1, 60), M(18) + "60");
  EXPECT_EQ(Corto("60", 1, 60), "");
  EXPECT_EQ(Corto("1", 1, 60), "");
  EXPECT_EQ(Corto("1.5", 1, 60), M(20));
  // Dropping the limits does not widen the type: 40000 does not fit in 16 bits and is refused as a
  // malformed number, while -32768, the lowest short, passes.
  EXPECT_EQ(Corto("40000", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), M(20));
  EXPECT_EQ(Corto("-32768", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), "");
  EXPECT_EQ(Corto("-", 1, 60), M(20));
  EXPECT_EQ(Corto(" 5", 1, 60), M(20));
  EXPECT_EQ(Corto("+5", 1, 60), M(20));
  EXPECT_EQ(Corto("", 1, 60), M(19));
}

TEST_F(Validacion, Reals) {
  EXPECT_EQ(Real("-0.5", -1, 1), "");
  EXPECT_EQ(Real("1.2.3", -1, 5), M(20));
  EXPECT_EQ(Real("1.", 0, 5), "");
  EXPECT_EQ(Real(".", 0, 5), "") << "a point alone reads as 0";
  EXPECT_EQ(Real("-123456.789", SIN_LIMITE_REAL, SIN_LIMITE_REAL), "");
  EXPECT_EQ(Real("2.5", 3, 10), M(16) + "3.000");
  // The comparison uses the full value but the limit is printed with three decimals, so 10.0001
  // fails against 10.000.
  EXPECT_EQ(Real("10.0001", 3, 10), M(18) + "10.000");
  EXPECT_EQ(Real("10", 3, 10), "") << "limits are inclusive";
  EXPECT_EQ(Real("1e5", 0, SIN_LIMITE_REAL), M(20));
  EXPECT_EQ(Real("", 0, 1), M(19));
  EXPECT_EQ(Real("-", 0, 1), M(20));
}

TEST_F(Validacion, FileNames) {
  // An empty name is reported as shorter than the minimum, not with the missing value text (19)
  // that numbers use.
  EXPECT_EQ(Nombre("", 1, 32), M(16) + "1" + M(17));
  EXPECT_EQ(Nombre("obra:1", 1, 32), M(15));
  EXPECT_EQ(Nombre("obra\"1\"", 1, 32), "") << "a double quote is allowed";
  EXPECT_EQ(Nombre(std::string(33, 'a').c_str(), 1, 32), M(18) + "32" + M(17));
  for (const char* malo : {"a\\b", "a/b", "a*", "a?", "a<b", "a>b", "a|b"})
    EXPECT_EQ(Nombre(malo, SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), M(15)) << malo;
}

TEST_F(Validacion, Integers) {
  // This kind is compared with literal texts, not with catalogue entries as the other kinds are.
  EXPECT_EQ(Entero("", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), "Debe introducir un valor");
  EXPECT_EQ(Entero("12a", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), "Número inválido");
  EXPECT_EQ(Entero("100000", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), "");
  EXPECT_EQ(Entero("4", 5, 9), "Mínimo 5");
  EXPECT_EQ(Entero("10", 5, 9), "Máximo 9");
  // Eleven digits overflow a 32-bit integer, so the text is refused as an invalid number even
  // without limits.
  EXPECT_EQ(Entero("99999999999", SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO), "Número inválido");
}

TEST_F(Validacion, OtherKindsAreNotChecked) {
  EXPECT_EQ(Aviso(ValidarValorEdicion("lo que sea", 0, 1, 1, 1, 1, 1, 1)), "");
  RegValidacionEdicion v;
  v.texto = "7";
  v.tipo = VALIDAR_ENTERO_CORTO;
  v.minEntero = 1;
  v.maxEntero = 6;
  EXPECT_EQ(Aviso(ValidarValorEdicion(v)), M(18) + "6");
}

TEST_F(Validacion, TextReaders) {
  int entero = 0;
  EXPECT_EQ(LeerEnteroTexto("-42", &entero), 1);
  EXPECT_EQ(entero, -42);
  // The return value alone tells that 32768 is out of range, because the output is written even on
  // failure.
  EXPECT_EQ(LeerEnteroCorto("32768", &entero), 0);
  EXPECT_EQ(entero, 32768) << "stored all the same";
  double real = 0;
  EXPECT_EQ(LeerRealTexto("-.25", &real), 1);
  EXPECT_DOUBLE_EQ(real, -0.25);
  EXPECT_DOUBLE_EQ(TextoAReal("12.5m"), 12.5);
  EXPECT_DOUBLE_EQ(TextoAReal("abc"), 0.0);
  EXPECT_EQ(NombreFicheroValido("obra 1.prj"), 1);
  // Case has to be ignored for this to hold: by character code, "abc" sorts after "ABD".
  EXPECT_LT(CompararSinMayusculas("abc", "ABD"), 0);
  EXPECT_EQ(CompararSinMayusculas("Eje", "EJE"), 0);
}

TEST_F(Validacion, MessageBoxesCarryTheirButtonsAndIcons) {
  FijarTituloAplicacion("OrvZQ - obra1");
  // Only one reply is queued, so the second question finds none and must return 0.
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(MostrarPregunta("¿Borrar?"), 1);
  EXPECT_EQ(MostrarPregunta("¿Borrar otra vez?"), 0) << "closed without choosing Yes";
  MostrarMensajeError("e");
  MostrarAviso("a");
  MostrarInformacion("i");
  auto boxes = TakeBoxes();
  // The title is restored before the first ASSERT, which could leave the test early and pass the
  // changed title on to later tests.
  FijarTituloAplicacion("OrvZQ");
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[2].type, MB_OK | MB_ICONHAND);
  EXPECT_EQ(boxes[3].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[4].type, MB_OK | MB_ICONASTERISK);
  for (const auto& box : boxes) EXPECT_EQ(box.caption, "OrvZQ - obra1");
}

TEST_F(Validacion, ReservingMemoryReportsFailure) {
  auto* bloque = static_cast<unsigned char*>(ReservarMemoria(100, 8));
  ASSERT_NE(bloque, nullptr);
  for (int i = 0; i < 800; ++i) ASSERT_EQ(bloque[i], 0);
  LiberarMemoria(bloque);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReservarMemoria(-1, 8), nullptr);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string(ObtenerMensaje(2, 8, 94)));
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONHAND);
}

TEST_F(Validacion, ProjectOpenCheck) {
  EXPECT_EQ(ComprobarProyectoAbierto(), 0);
  // The 0 stands for the failed result checked just above, so that Aviso expects exactly one box.
  EXPECT_EQ(Aviso(0), M(14));
  std::strcpy(g_RutaProyecto, "\\obra1\\obra1.prj");
  EXPECT_EQ(ComprobarProyectoAbierto(), 1);
  EXPECT_TRUE(TakeBoxes().empty());
  g_RutaProyecto[0] = '\0';
}

}  // namespace
