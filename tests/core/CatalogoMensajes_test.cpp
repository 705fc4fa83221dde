// The message catalogue: loading, escapes, limits, lookups and their failures.
#include "core/CatalogoMensajes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "core/Rutas.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace {

constexpr int F = 3;  // the tests load their catalogues as file number 3

// Each test writes its own catalogue to the simulated device and loads it. The loaded catalogues
// and the message folder are globals, so they are set and released around every test.
class Catalogo : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Only what a test writes is in this folder. The tests of a missing catalogue depend on that.
    std::strcpy(g_CarpetaMensajes, "\\msg\\");
  }
  void TearDown() override {
    // Loaded texts would outlive the test and answer the next one's lookups, so every file number
    // is released, not just F.
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    DeviceTest::TearDown();
  }
  // Writes TUNEL.MSG (file 3) and loads it; the load's result.
  int Cargar(const std::string& contenido) {
    WriteDeviceFile("\\msg\\TUNEL.MSG", contenido);
    // The result is 1 when the whole file was read and 0 when the load stopped early. Calling it
    // again in one test replaces the catalogue loaded before.
    return CargarFicheroMensajesPorIndice(F);
  }
  // Taking the boxes also clears them, so each call gives only those shown since the last one.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const auto& box : TakeBoxes()) textos.push_back(box.text);
    return textos;
  }
};

// Group numbers may jump, here from 0 to 5. The blank line and the short "xx" are skipped without
// a message, and a comma between the quotes belongs to the text.
TEST_F(Catalogo, GroupsTakeSlotsInReadingOrder) {
  ASSERT_EQ(Cargar("0,1,\"A\"\r\n0,2,\"B\"\r\n\r\nxx\r\n5,1,\"C, con coma\"\r\n"), 1);
  EXPECT_STREQ(ObtenerMensaje(F, 0, 1), "A");
  EXPECT_STREQ(ObtenerMensaje(F, 0, 2), "B");
  EXPECT_STREQ(ObtenerMensaje(F, 5, 1), "C, con coma");
  EXPECT_TRUE(Textos().empty());
}

TEST_F(Catalogo, AnUnterminatedLastLineIsAnEntry) {
  ASSERT_EQ(Cargar("1,1,\"uno\"\n1,2,\"dos\""), 1);
  EXPECT_STREQ(ObtenerMensaje(F, 1, 2), "dos");
}

// One catalogue line as it stands in the file, and the text a lookup must give for it.
struct CasoEscape {
  const char* linea;
  const char* texto;
};

class Escapes : public Catalogo, public ::testing::WithParamInterface<CasoEscape> {};

TEST_P(Escapes, AreReplacedUpToTheFirstUnknownOne) {
  ASSERT_EQ(Cargar(std::string(GetParam().linea) + "\r\n"), 1);
  EXPECT_STREQ(ObtenerMensaje(F, 0, 1), GetParam().texto);
}

// The lines are raw strings, so their backslashes reach the loader as written, while the expected
// texts are ordinary literals. In the \q case the later \t therefore stays a backslash and a t.
INSTANTIATE_TEST_SUITE_P(
    Catalogo, Escapes,
    ::testing::Values(CasoEscape{R"(0,1,"a\tb")", "a\tb"},
                      CasoEscape{R"(0,1,"a\\b")", "a\\b"},
                      CasoEscape{R"(0,1,"l1\nl2\b")", "l1\nl2\b"},
                      CasoEscape{R"(0,1,"dijo \"hola\" ya")", "dijo \"hola\" ya"},
                      CasoEscape{R"(0,1,"C:\\")", "C:\\"},
                      // An unknown escape keeps that pair and every escape after it.
                      CasoEscape{R"(0,1,"a\qb\tc")", "a\\qb\\tc"},
                      // An escaped quote is part of the text, even at its end.
                      CasoEscape{R"(0,1,"fin\"")", "fin\""},
                      // A backslash in the last position is never looked at.
                      CasoEscape{R"(0,1,"fin\)", "fin\\"}));

TEST_F(Catalogo, TextsOf179BytesLoadAnd180Fail) {
  std::string largo179(179, 'x');
  // The limit counts the text after replacement: 177 + 2 * 2 = 181 bytes in the file become 177 +
  // 2 = 179.
  std::string con_escape = std::string(177, 'y') + "\\t\\t";  // 179 after the escapes
  ASSERT_EQ(Cargar("0,1,\"" + largo179 + "\"\r\n0,2,\"" + con_escape + "\"\r\n"), 1);
  EXPECT_EQ(std::string(ObtenerMensaje(F, 0, 1)), largo179);
  EXPECT_EQ(std::strlen(ObtenerMensaje(F, 0, 2)), 179u);

  // The message names file, group and index, here (3,0,2).
  EXPECT_EQ(Cargar("0,1,\"ok\"\r\n0,2,\"" + std::string(180, 'x') + "\"\r\n0,3,\"tarde\"\r\n"), 0);
  EXPECT_EQ(Textos(), std::vector<std::string>{"Message (3,0,2) too long"});
  // The lines before the error are kept; the load stopped there.
  EXPECT_STREQ(ObtenerMensaje(F, 0, 1), "ok");
}

TEST_F(Catalogo, FormatErrorsNameTheLineAndKeepWhatWasRead) {
  // The numbers sit at the edges. Index 3001 is one past the 3000 slots, 2147483647 is the largest
  // 32-bit int, and 4294967296 is 2^32, which cut to 32 bits would pass for group 0.
  struct Caso {
    std::string linea;
    std::string aviso;
  } casos[] = {
      {"200,1,\"x\"", "Invalid group code at line 3 in TUNEL.MSG"},
      {"-1,1,\"x\"", "Invalid group code at line 3 in TUNEL.MSG"},
      {"1,2 sin texto", "Wrong format at line 3 in TUNEL.MSG"},
      {"1,2,\"\"", "Wrong format at line 3"},
      // Slots outside the group or the table are refused like a format error.
      {"1,0,\"indice cero\"", "Wrong format at line 3 in TUNEL.MSG"},
      {"1,-4,\"negativo\"", "Wrong format at line 3 in TUNEL.MSG"},
      {"1,3001,\"fuera\"", "Wrong format at line 3 in TUNEL.MSG"},
      // Indexes and groups far beyond any table: no sum wraps around into the table.
      {"1,2147483647,\"maximo\"", "Wrong format at line 3 in TUNEL.MSG"},
      {"1,2147483646,\"casi\"", "Wrong format at line 3 in TUNEL.MSG"},
      {"1,99999999999999999999,\"enorme\"", "Wrong format at line 3 in TUNEL.MSG"},
      {"4294967296,1,\"grupo\"", "Invalid group code at line 3 in TUNEL.MSG"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linea);
    // The faulty line is always the third, because the blank second line counts too. The good line
    // after it is there to be left unread.
    EXPECT_EQ(Cargar("0,1,\"A\"\r\n\r\n" + caso.linea + "\r\n0,2,\"B\"\r\n"), 0);
    // Whole texts are compared. The notice for an empty text ends after the line number, while the
    // others go on to name the file.
    EXPECT_EQ(Textos(), std::vector<std::string>{caso.aviso});
    EXPECT_STREQ(ObtenerMensaje(F, 0, 1), "A");
  }
}

TEST_F(Catalogo, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  // The literal is split after the mark because a hex escape takes every hex digit that follows:
  // joined up, \xBF would swallow the 0 of the group number.
  EXPECT_EQ(Cargar("\xEF\xBB\xBF" "0,1,\"A\"\r\n0,2,\"B\"\r\n"), 1);
  EXPECT_STREQ(ObtenerMensaje(F, 0, 1), "A");
  EXPECT_STREQ(ObtenerMensaje(F, 0, 2), "B");
  EXPECT_TRUE(Textos().empty());
}

TEST_F(Catalogo, AFullTableStopsTheLoadSilently) {
  std::string contenido;
  // Two groups of 1500 fill all 3000 slots, so the line added after them is the first without a
  // place. The load then gives 0 but shows no box, so the result is the only sign of it.
  for (int g = 0; g < 2; ++g)
    for (int i = 1; i <= 1500; ++i)
      contenido += std::to_string(g) + "," + std::to_string(i) + ",\"t\"\r\n";
  contenido += "2,1,\"sobra\"\r\n";
  EXPECT_EQ(Cargar(contenido), 0);
  EXPECT_TRUE(Textos().empty());
  EXPECT_STREQ(ObtenerMensaje(F, 1, 1500), "t");
}

TEST_F(Catalogo, TheSixteenthLookupReusesTheFirstBuffer) {
  ASSERT_EQ(Cargar("0,1,\"A\"\r\n0,2,\"B\"\r\n"), 1);
  // The ring has 15 buffers. This lookup takes the first, the 14 in the loop take the others, and
  // the next one comes round to it again. A caller that keeps a text for longer must copy it.
  char* primero = ObtenerMensaje(F, 0, 1);
  for (int n = 2; n <= 15; ++n) ASSERT_NE(ObtenerMensaje(F, 0, 2), primero);
  EXPECT_STREQ(primero, "A") << "valid for the next 14 lookups";
  char* decimosexto = ObtenerMensaje(F, 0, 2);
  EXPECT_EQ(decimosexto, primero);
  EXPECT_STREQ(primero, "B");
}

TEST_F(Catalogo, EachThreadHasItsOwnRing) {
  ASSERT_EQ(Cargar("0,1,\"A\"\r\n0,2,\"B\"\r\n"), 1);
  char* mio = ObtenerMensaje(F, 0, 1);
  // A hundred lookups would go round a shared ring of 15 more than six times and overwrite "A".
  // The catalogue is loaded before the thread starts, and the join makes sure all of them are done
  // before the check.
  std::thread otro([] {
    for (int n = 0; n < 100; ++n) ObtenerMensaje(F, 0, 2);
  });
  otro.join();
  EXPECT_STREQ(mio, "A");
}

TEST_F(Catalogo, MissesReloadTheFileOnce) {
  ASSERT_EQ(Cargar("0,1,\"A\"\r\n"), 1);
  // The file changes on disk; a miss reloads it and finds the new entry.
  WriteDeviceFile("\\msg\\TUNEL.MSG", "0,1,\"A\"\r\n0,2,\"nuevo\"\r\n");
  // Index 2 is not in the loaded table, so the file is read again and the lookup repeated. No box
  // appears, since the second try succeeds.
  EXPECT_STREQ(ObtenerMensaje(F, 0, 2), "nuevo");
  EXPECT_TRUE(Textos().empty());
}

TEST_F(Catalogo, FailedLookupsShowTheirReasonAndGiveAText) {
  ASSERT_EQ(Cargar("0,1,\"A\"\r\n0,2,\"B\"\r\n5,1,\"C\"\r\n"), 1);
  // Group 5's "C" is the third text loaded. Counting on from the start of group 0 would reach it,
  // so a lookup must check that the slot belongs to the group asked for.
  EXPECT_STREQ(ObtenerMensaje(F, 0, 3), "Message (3,0,3) not found");
  EXPECT_STREQ(ObtenerMensaje(F, 7, 1), "Invalid message index (3,7,1)");
  EXPECT_STREQ(ObtenerMensaje(F, 200, 1), "Invalid message index (3,200,1)");
  EXPECT_STREQ(ObtenerMensaje(F, -1, 1), "Invalid message index (3,-1,1)");
  EXPECT_STREQ(ObtenerMensaje(F, 0, 100000), "Invalid message index (3,0,100000)");
  // Each failure shows one box with the same text it returned, in the order of the calls.
  EXPECT_EQ(Textos(), (std::vector<std::string>{
                          "Message (3,0,3) not found", "Invalid message index (3,7,1)",
                          "Invalid message index (3,200,1)", "Invalid message index (3,-1,1)",
                          "Invalid message index (3,0,100000)"}));
  // A failed lookup does not move the ring on.
  char* fallo = ObtenerMensaje(F, 0, 9);
  // The failure text lies in the buffer the next successful lookup fills, so it must be used or
  // copied before then.
  EXPECT_EQ(ObtenerMensaje(F, 0, 1), fallo);
}

TEST_F(Catalogo, ALaterLineReplacesTheEarlierText) {
  // A repeated group and index is no error: the load gives 1 and the last line wins.
  ASSERT_EQ(Cargar("0,1,\"viejo\"\r\n0,1,\"nuevo\"\r\n"), 1);
  EXPECT_STREQ(ObtenerMensaje(F, 0, 1), "nuevo");
}

using CatalogoFatal = Catalogo;

TEST_F(CatalogoFatal, AMissingCatalogueEndsTheProgram) {
  // The exit happens in a child process, so the test itself goes on. File 1 was never written to
  // the test's folder.
  EXPECT_EXIT(CargarFicheroMensajesPorIndice(1), ::testing::ExitedWithCode(1), "");
  // A lookup in a file that is not loaded yet loads it first, and so ends the program in the same
  // way.
  EXPECT_EXIT(ObtenerMensaje(2, 0, 1), ::testing::ExitedWithCode(1), "");
}

// The shipped catalogues keep the format's rules: every line parses, indexes of a
// group run from 1 without gaps and one group's lines stand together.
TEST(CatalogosDelPrograma, KeepTheFormat) {
  const char* nombres[] = {"COMUN.MSG", "GPS.MSG", "EST.MSG", "TUNEL.MSG"};
  for (const char* nombre : nombres) {
    SCOPED_TRACE(nombre);
    std::string ruta = std::string(testsupport::BinDir()) + "/" + nombre;
    // Binary mode keeps the CR LF pairs, which the last check of each line needs to see.
    FILE* f = std::fopen(ruta.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char linea[1024];
    int ultimoGrupo = -1, ultimoIndice = 0, numLinea = 0;
    // Marks the groups already begun, one place for each valid group code from 0 to 199.
    std::vector<bool> visto(200, false);
    while (std::fgets(linea, sizeof linea, f)) {
      ++numLinea;
      std::string l = linea;
      SCOPED_TRACE("line " + std::to_string(numLinea) + ": " + l);
      ASSERT_LT(l.size(), 256u);
      if (l.size() <= 5) continue;  // CR LF counts as one line end on the handheld
      int grupo = -1, indice = -1;
      ASSERT_EQ(std::sscanf(linea, "%d,%d,", &grupo, &indice), 2);
      ASSERT_TRUE(grupo >= 0 && grupo < 200);
      if (grupo != ultimoGrupo) {
        // A group is marked only when its run begins, so coming back to it fails: with groups 0,
        // 5, 0 the second 0 is caught here.
        ASSERT_FALSE(visto[grupo]) << "group in two runs";
        ASSERT_EQ(indice, 1);
        visto[grupo] = true;
      } else {
        ASSERT_EQ(indice, ultimoIndice + 1);
      }
      ultimoGrupo = grupo;
      ultimoIndice = indice;
      // The sscanf above gives 2 even when the second comma is missing, so the comma and the
      // opening quote are checked separately.
      ASSERT_NE(l.find(",\""), std::string::npos);
      // This also requires a line end on the last line of the file, although the loader accepts
      // one without.
      ASSERT_EQ(l.substr(l.size() - 3), "\"\r\n");
    }
    std::fclose(f);
  }
}

}  // namespace
