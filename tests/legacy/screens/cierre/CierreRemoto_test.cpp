// Closing the older measuring screens while remote-control readings arrive: every cycle
// handed over is computed on the user-interface thread, the closing joins the reader
// (no cycle touches the screen after it began), and no two calls reach the instrument at
// once. Short enough for the ThreadSanitizer run (scripts/test-tsan).
#include <gtest/gtest.h>

#include "legacy/screens/DlgCabezasPiesAnterior.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "resources/dialogos/CabezasPiesAnterior.h"
#include "resources/dialogos/Puntos.h"
#include "tests/legacy/screens/ReplanteoAnteriorPrueba.h"

namespace {

using namespace pruebas_anterior;

class CierreRemoto : public ReplanteoAnteriorTest {};

TEST_F(CierreRemoto, ClosingWhileReadingsArriveJoinsTheReader) {
  EstadoPruebaLenta* driver = Abrir("ZQ_PruebaLentaRC");
  ASSERT_TRUE(driver);
  PrepararCarretera();
  driver->esperaMs[kEntradaLecturaCompleta] = 30;
  const RegPunto3D p = EnCarretera(100, 9, 102);
  ApuntarA(p.X, p.Y, p.Z);
  struct Caso {
    const char* nombre;
    int plantilla;
    int linea;  // a control the cycles write
  } casos[] = {{"tops and toes", IDD_CABEZAS_PIES_ANTERIOR, IDC_CPA_LINEA2},
               {"point stake-out", IDD_PUNTOS, IDC_PTS_ADELANTE}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CDlgCabezasPiesAnterior cabezas;
    cabezas.pkActual = 100;
    CDlgPuntos puntos;
    puntos.EstablecerPunto(SELECCION_MANUAL, p.X + 1, p.Y, p.Z);
    CDialog* pantalla = c.plantilla == IDD_PUNTOS ? static_cast<CDialog*>(&puntos)
                                                   : static_cast<CDialog*>(&cabezas);
    ScriptedUser user;
    std::string linea;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(c.plantilla);
      if (!u.Eventually([&] { const std::string t = TextoEn(v, c.linea);
                              return !t.empty() && t != "---" && t != "-"; }, 5000))
        u.Fail("no cycle computed");
      linea = TextoDe(u, v, c.linea);
      // Closed while the reader goes on.
      u.OnUi([&] { PostMessage(v, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(pantalla->DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_FALSE(linea.empty());
    const bool terminada = c.plantilla == IDD_PUNTOS ? puntos.LecturaTerminada()
                                                     : cabezas.LecturaTerminada();
    EXPECT_TRUE(terminada);
    EXPECT_EQ(driver->maximoEnCurso, 1);
  }
}

}  // namespace
