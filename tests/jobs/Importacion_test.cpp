// A surveyor's import job end to end (the site and the fixture: TrabajoPrueba.h).
#include <gtest/gtest.h>

#include "cartography/CapasMapa.h"
#include "cartography/PuntosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "resources/celdex/Rejilla.h"
#include "resources/dialogos/Importar.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/jobs/TrabajoPrueba.h"

namespace {

using namespace pruebas_trabajos;

// The points brought from the office as a text file in the points file's own layout (name,
// X, Y, Z and code separated by blanks).
constexpr const char* kFicheroOficina = "\\obra\\replanteo.txt";
constexpr const char* kPuntosOficina =
    "200 500150.000 4400220.000 101.000 ARQUETA\n"
    "201 500160.500 4400230.250 101.200 FAROLA\n"
    "202 500170.000 4400240.000 101.400 ARB\n";
constexpr const char* kPuntosImportados = "\\obra\\replanteo.pun";

// A point drawn on the plan: where and with which code.
struct PuntoDibujado {
  double x, y, z;
  std::string codigo;
  bool operator==(const PuntoDibujado& o) const {
    return std::fabs(x - o.x) < 0.0005 && std::fabs(y - o.y) < 0.0005 &&
           std::fabs(z - o.z) < 0.0005 && codigo == o.codigo;
  }
};
void PrintTo(const PuntoDibujado& p, std::ostream* os) {
  *os << p.x << " " << p.y << " " << p.z << " " << p.codigo;
}

// Every surveyed point of the view's layers.
std::vector<PuntoDibujado> PuntosDelPlano(CVistaMapa& vista) {
  std::vector<PuntoDibujado> puntos;
  CListaCapasMapa& capas = vista.ObtenerCapas();
  for (int c = 0; c < capas.NumeroCapas(); ++c) {
    RegCapaMapa* capa = capas.ObtenerCapa(c);
    for (int k = 0; capa && k < capa->NumeroEntidades(); ++k) {
      if (auto* p = dynamic_cast<CPuntoTopograficoMapa*>(capa->ObtenerEntidad(k))) {
        const RegPunto3D q = p->ObtenerPunto();
        puntos.push_back({q.X, q.Y, q.Z, p->ObtenerCodigo()});
      }
    }
  }
  return puntos;
}

class ImportacionTest : public TrabajoTest {};

// The office's points file imported with the Txt plug-in ("Texto"), taken as the project's
// points file, looked at in its table and drawn on the plan.
TEST_F(ImportacionTest, APointsFileImportedByThePlugInIsTheProjectsAndShowsOnThePlan) {
  WriteDeviceFile(kFicheroOficina, kPuntosOficina);
  ScriptedUser user;
  std::string convertido, pregunta;
  std::vector<PuntoDibujado> plano;
  user.Start([&](ScriptedUser& u) {
    HWND principal = AbrirUltimoProyecto(u);
    // Project, data files, points: import.
    Menu(u, MENU_PROYECTO, ObtenerMensaje(2, 0, 6));
    u.ChooseMenuEntry(ObtenerMensaje(2, 0, 7));
    u.ChooseMenuEntry(std::string() + ObtenerMensaje(0, 9, 130));
    HWND importar = u.WaitForTemplate(IDD_IMPORTAR, 15000);
    u.ChooseItem(IDC_TIPO_FORMATO, ObtenerMensaje(0, 9, 133));
    // The source: the office's file in the project's folder.
    u.TapControl(IDC_BUSCAR_ORIGEN);
    TocarEnArbol(u, {"\\", "obra"}, [&] { return u.Text(IDC_CARPETA) == "\\obra\\"; });
    TocarEnArbol(u, {"\\", "obra", "replanteo.txt"},
                 [&] { return u.Text(IDC_NOMBRE_FICHERO) == "replanteo.txt"; });
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == importar; }, "the import again", 15000);
    // The destination: a new points file beside it.
    u.TapControl(IDC_BUSCAR_DESTINO);
    GuardarComoEnCarpeta(u, "replanteo");
    u.WaitFor([&] { return u.ActiveWindow() == importar; }, "the import again", 15000);
    u.TapControl(IDC_CONVERTIR);
    convertido = u.AnswerBox(IDOK, 15000);
    u.WaitFor([&] { return u.ActiveWindow() == importar; }, "the import again", 15000);
    Aceptar(u);
    // The imported file becomes the project's points file; its table is shown.
    pregunta = u.AnswerBox(IDYES, 15000);
    HWND tabla = u.WaitForTemplate(IDD_REJILLA, 15000);
    u.Settle();
    RECT r{};
    GetWindowRect(tabla, &r);
    u.TapAt(r.right - 18, r.top + 10);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    // The points drawn on the plan.
    Menu(u, MENU_PROYECTO, ObtenerMensaje(2, 0, 6));
    u.ChooseMenuEntry(ObtenerMensaje(2, 0, 7));
    u.ChooseMenuEntry(ObtenerMensaje(2, 0, 21));
    HWND vista = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA, 15000);
    auto pantalla = [&] {
      return dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(vista));
    };
    u.WaitFor([&] { return pantalla() && !pantalla()->Ocupada(); }, "the plan drawn", 15000);
    u.Settle();
    u.OnUi([&] { plano = PuntosDelPlano(pantalla()->Vista()); });
    u.SavePng("jobs/importacion_plano.png");
    Aceptar(u);
    u.WaitFor([&] { return u.ActiveWindow() == principal; }, "the main window again", 15000);
    Salir(u);
  });
  EXPECT_EQ(Arrancar(), 0);
  ASSERT_TRUE(user.Finish(180000));

  EXPECT_EQ(convertido, ObtenerMensaje(0, 9, 144));
  EXPECT_EQ(pregunta, ObtenerMensaje(0, 9, 146));
  // The plug-in copies the office's file into place; the file itself stays as it was.
  EXPECT_EQ(ReadDeviceFile(kFicheroOficina), kPuntosOficina);
  // The points table accepted without a change leaves every line as it was.
  EXPECT_EQ(ReadDeviceFile(kPuntosImportados), kPuntosOficina);
  EXPECT_NE(ReadDeviceFile(kDemo).find("\nPUN=replanteo.pun"), std::string::npos);
  // The plan shows the imported points, and no longer the demo's.
  EXPECT_EQ(plano, (std::vector<PuntoDibujado>{{500150.000, 4400220.000, 101.000, "ARQUETA"},
                                               {500160.500, 4400230.250, 101.200, "FAROLA"},
                                               {500170.000, 4400240.000, 101.400, "ARB"}}));
}

}  // namespace
