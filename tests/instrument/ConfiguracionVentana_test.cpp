// The window settings file dlg.ini: written byte for byte with the defaults,
// read strictly by position, and what a short or damaged file leaves in force.
#include "instrument/ConfiguracionVentana.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/device_fixture.h"

namespace {

// The 28 lines of the file written with the defaults, in Windows-1252 ("\xF1" is ñ, "\xED" is í).
const std::string kPorDefecto =
    "[Color Fondo Popup]\nR=255\nG=255\nB=255\n"
    "[Tipo Letra Popup]\nSans Serif\n"
    "[Tama\xF1o Letra Popup]\n16\n"
    "[Color Letra Popup]\nR=0\nG=0\nB=255\n"
    "[Color Barra T\xEDtulo]\nR=0\nG=0\nB=255\n"
    "[Color Letra Barra T\xEDtulo]\nR=255\nG=255\nB=255\n"
    "[Tipo Letra Barra T\xEDtulo]\nSans Serif\n"
    "[Tama\xF1o Letra Barra Titulo]\n16\n"
    "[Color Fondo Ventana]\nR=255\nG=255\nB=255\n";

// The window settings are globals, so they are put back to the defaults both before and after each
// test; values read by one test would otherwise pass for the defaults in the next.
class ConfiguracionVentanaTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    RestablecerConfiguracionVentana();
    // Any file will do: it makes the folder \cfg exist. Without the folder dlg.ini could not be
    // created, which is the error the last test provokes.
    WriteDeviceFile("\\cfg\\vacio.txt", "");
  }
  void TearDown() override {
    RestablecerConfiguracionVentana();
    DeviceTest::TearDown();
  }
};

TEST_F(ConfiguracionVentanaTest, AMissingFileIsWrittenWithTheDefaults) {
  CargarConfiguracionVentana("\\cfg\\");
  EXPECT_EQ(ReadDeviceFile("\\cfg\\dlg.ini"), kPorDefecto);
  // Guards the expected text itself, so that a line lost while editing the constant is noticed.
  EXPECT_EQ(std::count(kPorDefecto.begin(), kPorDefecto.end(), '\n'), 28);
  EXPECT_EQ(g_ColorBarraTitulo, RGB(0, 0, 255));
  EXPECT_EQ(g_ColorLetraPopup, RGB(0, 0, 255));
  EXPECT_EQ(g_TamanoLetraPopup, 16);
  EXPECT_STREQ(g_TipoLetraBarraTitulo, "Sans Serif");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ConfiguracionVentanaTest, EveryValueIsReadAndWrittenBackByteForByte) {
  // The heading [X] is deliberate: the values are found by line position, and a heading is skipped
  // whatever it says.
  const std::string fichero =
      "[Color Fondo Popup]\r\nR=1\r\nG=2\r\nB=3\r\n"  // CR LF ends a line as well
      "[X]\nDejaVu Sans\n"
      "[Tama\xF1o Letra Popup]\n12\n"
      "[Color Letra Popup]\nR=4\nG=5\nB=6\n"
      "[Color Barra T\xEDtulo]\nR=7\nG=8\nB=9\n"
      "[Color Letra Barra T\xEDtulo]\nR=10\nG=11\nB=12\n"
      "[Tipo Letra Barra T\xEDtulo]\nDejaVu Serif\n"
      "[Tama\xF1o Letra Barra Titulo]\n18\n"
      "[Color Fondo Ventana]\nR=13\nG=14\nB=15\n";
  WriteDeviceFile("\\cfg\\dlg.ini", fichero);
  CargarConfiguracionVentana("\\cfg\\");
  // Written out to fix the byte order, red lowest: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(g_ColorFondoPopup, static_cast<COLORREF>(1 + 256 * 2 + 65536 * 3));
  EXPECT_STREQ(g_TipoLetraPopup, "DejaVu Sans");
  EXPECT_EQ(g_TamanoLetraPopup, 12);
  EXPECT_EQ(g_ColorLetraPopup, RGB(4, 5, 6));
  EXPECT_EQ(g_ColorBarraTitulo, RGB(7, 8, 9));
  EXPECT_EQ(g_ColorLetraBarraTitulo, RGB(10, 11, 12));
  EXPECT_STREQ(g_TipoLetraBarraTitulo, "DejaVu Serif");
  EXPECT_EQ(g_TamanoLetraBarraTitulo, 18);
  EXPECT_EQ(g_ColorFondoVentana, RGB(13, 14, 15));
  // Reading never rewrites the file.
  EXPECT_EQ(ReadDeviceFile("\\cfg\\dlg.ini"), fichero);

  // Saving writes its own headings and ends lines with LF only, so the copy differs from the
  // source in two places, which the next lines correct.
  ASSERT_EQ(GuardarConfiguracionVentana("\\cfg\\copia.ini"), 1);
  std::string esperado = fichero;
  esperado.replace(0, esperado.find("[X]"), "[Color Fondo Popup]\nR=1\nG=2\nB=3\n");
  // The position is searched again because the first replacement removed four CR characters and
  // moved the rest.
  esperado.replace(esperado.find("[X]"), 3, "[Tipo Letra Popup]");
  EXPECT_EQ(ReadDeviceFile("\\cfg\\copia.ini"), esperado);
}

// Each file stops at a different point. What was read before the stop is applied, and what comes
// after it keeps its default.
TEST_F(ConfiguracionVentanaTest, ShortOrDamagedFilesKeepWhatWasReadBeforeTheStop) {
  struct Case {
    const char* nombre;
    std::string fichero;
    // A colour component keeps its low byte: 300 gives 300 - 256 = 44 and -1 gives 255. A line
    // without '=' or with nothing after it gives 0, and so does a component missing from a colour
    // already begun, as in RGB(3, 0, 0).
    COLORREF fondoPopup;
    int tamanoPopup;
    COLORREF letraPopup;
    COLORREF barraTitulo;
  } cases[] = {
      // Ends after its first section: the missing components are 0, the rest keeps its defaults.
      {"solo seccion", "[Color Fondo Popup]\n", RGB(0, 0, 0), 16, RGB(0, 0, 255), RGB(0, 0, 255)},
      {"rojo 300", "[a]\nR=300\nG=-1\nB=2\n", RGB(44, 255, 2), 16, RGB(0, 0, 255), RGB(0, 0, 255)},
      {"sin igual", "[a]\nR 7\nG=\nB=9\n", RGB(0, 0, 9), 16, RGB(0, 0, 255), RGB(0, 0, 255)},
      // An empty font name stops the reading: the colour read before stays.
      {"nombre vacio", "[a]\nR=1\nG=1\nB=1\n[b]\n\n[c]\n9\n", RGB(1, 1, 1), 16, RGB(0, 0, 255),
       RGB(0, 0, 255)},
      {"sin altura", "[a]\nR=1\nG=1\nB=1\n[b]\nArial\n[c]\n", RGB(1, 1, 1), 16, RGB(0, 0, 255),
       RGB(0, 0, 255)},
      {"hasta la barra", "[a]\nR=1\nG=1\nB=1\n[b]\nArial\n[c]\n9\n[d]\nR=2\nG=2\nB=2\n[e]\nR=3\n",
       RGB(1, 1, 1), 9, RGB(2, 2, 2), RGB(3, 0, 0)},
  };
  for (const Case& c : cases) {
    // Without this the values of the previous case would remain and could hide a section that was
    // not read.
    RestablecerConfiguracionVentana();
    WriteDeviceFile("\\cfg\\dlg.ini", c.fichero);
    CargarConfiguracionVentana("\\cfg\\");
    EXPECT_EQ(g_ColorFondoPopup, c.fondoPopup) << c.nombre;
    EXPECT_EQ(g_TamanoLetraPopup, c.tamanoPopup) << c.nombre;
    EXPECT_EQ(g_ColorLetraPopup, c.letraPopup) << c.nombre;
    EXPECT_EQ(g_ColorBarraTitulo, c.barraTitulo) << c.nombre;
    // None of the files reaches the last section, so the window background stays white in every
    // case.
    EXPECT_EQ(g_ColorFondoVentana, RGB(255, 255, 255)) << c.nombre;
    // A short file is left as it is; the defaults are written only when there is no file.
    EXPECT_EQ(ReadDeviceFile("\\cfg\\dlg.ini"), c.fichero) << c.nombre;
  }
}

TEST_F(ConfiguracionVentanaTest, AFontNameIsCutAt67Bytes) {
  const std::string largo(80, 'F');
  WriteDeviceFile("\\cfg\\dlg.ini", "[a]\nR=1\nG=1\nB=1\n[b]\n" + largo + "\n[c]\n10\n");
  CargarConfiguracionVentana("\\cfg\\");
  // The cut affects the name only. The remaining 13 letters must be consumed with their line, or
  // they would be taken for the next heading and the height of 10 would be lost.
  EXPECT_EQ(std::string(g_TipoLetraPopup), std::string(67, 'F'));
  EXPECT_EQ(g_TamanoLetraPopup, 10);
}

TEST_F(ConfiguracionVentanaTest, ALongOrEmptyFolderUsesTheRelativeWindowsPath) {
  // The 9s mark this file: they can only show up if the load has gone to \windows.
  WriteDeviceFile("\\windows\\dlg.ini", "[a]\nR=9\nG=9\nB=9\n");
  // 250 characters and "dlg.ini" make 257: more than the 256 of a path.
  const std::string carpeta = "\\" + std::string(248, 'c') + "\\";
  ASSERT_EQ(carpeta.size(), 250u);
  CargarConfiguracionVentana(carpeta.c_str());
  EXPECT_EQ(g_ColorFondoPopup, RGB(9, 9, 9));
  // Reset in between, so that the second 9s come from the load with the empty folder and not from
  // the one before.
  RestablecerConfiguracionVentana();
  CargarConfiguracionVentana("");
  EXPECT_EQ(g_ColorFondoPopup, RGB(9, 9, 9));
  // 249 characters still fit.
  const std::string cabe = "\\cfg\\" + std::string(243, 'd') + "\\";
  ASSERT_EQ(cabe.size(), 249u);
  EXPECT_EQ(cabe.size() + std::strlen("dlg.ini"), 256u);
  RestablecerConfiguracionVentana();
  CargarConfiguracionVentana(cabe.c_str());
  // White and not 9: the long folder was used as given, with no fall back to \windows.
  EXPECT_EQ(g_ColorFondoPopup, RGB(255, 255, 255));
}

TEST_F(ConfiguracionVentanaTest, AFileThatCannotBeCreatedIsReportedAndTheDefaultsStay) {
  // The folder does not exist, so dlg.ini can be neither read nor created. One box is expected and
  // loading goes on with the defaults.
  CargarConfiguracionVentana("\\no\\existe\\");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error al crear fichero de configuración de ventana");
  // The mask leaves out the icon bits, so only the set of buttons is checked.
  EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OK);
  EXPECT_EQ(g_ColorBarraTitulo, RGB(0, 0, 255));
  // Saving answers 0 on failure and 1 on success, as the copy in the earlier test shows.
  EXPECT_EQ(GuardarConfiguracionVentana("\\no\\existe\\dlg.ini"), 0);
}

}  // namespace
