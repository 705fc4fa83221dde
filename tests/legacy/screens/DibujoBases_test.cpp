// "Dibujo de bases" on a bases file with lines the record counter skips: the bases read in
// order, the nearest base's information (the first of equal distances), the drawing
// options cancelled and confirmed (height labels to three decimals on the recorded
// drawing), a missing or unreadable bases file, and the bounded reader that refuses a
// file grown past its count.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "legacy/screens/DlgDibujoBases.h"
#include "planview/plano/EscalaPlano.h"
#include "platform/ui/drawing_log.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/DibujoPuntos.h"
#include "resources/dialogos/DibujosAnteriores.h"
#include "tests/legacy/screens/PlanoAnteriorPrueba.h"
#include "tests/support/ui/DrawingLog.h"

namespace {

using namespace pruebas_antiguas;
using namespace plano_anterior;

// Opens the bases screen with a scripted user working its controls, compares what it read, showed
// and drew with these lines, and at the end calls the file reader directly. The fixture writes the
// lines to the device and names them in the project before each test. A script is started before
// DoModal, because DoModal returns only once the script has closed the screen, and results are
// compared after Finish. The four records are the corners of a 60 by 50 rectangle, so distances
// are easy to work out, and their heights all differ.
const char* const kBases =
    "B1 100.000 100.000 10.000 1.0000000 clavo\n"
    "* bases de la obra\n"
    "B2 160.000 100.000 11.000 1.0000000 hito\n"
    "ab\n"
    "B3 160.000 150.000 12.250 1.0000000 clavo en acera\n"
    "B4 100.000 150.000 13.000 1.0000000 estaca\n";

class DibujoBasesTest : public PantallaTest {
 protected:
  // The project gets the bare name while the file is written under \obra, and the screen still
  // finds its four bases there. A test that needs another file replaces this component afterwards.
  void SetUp() override {
    PantallaTest::SetUp();
    ReiniciarMemoriaEscalas();
    WriteDeviceFile("\\obra\\obra.bse", kBases);
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}});
  }
};

// Covers the templates of the axis, lines, surface and quick profile drawings too. The axis and
// lines screens have no such check among their own tests, so a control dropped from their
// templates is reported here.
TEST_F(DibujoBasesTest, TheTemplatesHaveTheControlsTheViewsBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_BASES, {IDC_AREA_PLANO, IDC_AMPLIAR_PLANO, IDC_REDUCIR_PLANO, IDC_VENTANA_PLANO,
                         IDC_EXTENSION_PLANO, IDC_ANTERIOR_PLANO, IDC_DESPLAZAR_PLANO,
                         IDC_INFO_PLANO, IDC_OCTAVO_PLANO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_EJE,
      {IDC_AREA_EJE, IDC_AMPLIAR_PLANO, IDC_REDUCIR_PLANO, IDC_VENTANA_PLANO, IDC_EXTENSION_PLANO,
       IDC_ANTERIOR_PLANO, IDC_DESPLAZAR_PLANO, IDC_INFO_PLANO, IDC_GRUPO_LECTURAS_EJE,
       IDC_ETIQUETA_PK_EJE, IDC_ETIQUETA_DESP_EJE, IDC_ETIQUETA_AZIMUT_EJE,
       IDC_ETIQUETA_RADIO_EJE, IDC_PK_EJE, IDC_DESP_EJE, IDC_X_EJE, IDC_Y_EJE, IDC_AZIMUT_EJE,
       IDC_RADIO_EJE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_LINEAS, {IDC_AREA_LINEAS, IDC_AMPLIAR_PLANO, IDC_REDUCIR_PLANO,
                          IDC_VENTANA_PLANO, IDC_EXTENSION_PLANO, IDC_ANTERIOR_PLANO,
                          IDC_DESPLAZAR_PLANO, IDC_INFO_PLANO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DIBUJO_SUPERFICIE, {IDC_AREA_PLANO, IDC_AMPLIAR_PLANO, IDC_REDUCIR_PLANO,
                              IDC_VENTANA_PLANO, IDC_EXTENSION_PLANO, IDC_ANTERIOR_PLANO,
                              IDC_DESPLAZAR_PLANO, IDC_INFO_PLANO, IDC_OCTAVO_PLANO,
                              IDC_ESTADO_SUPERFICIE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PERFIL_RAPIDO, {IDC_AREA_PERFIL, IDC_COTA_INICIAL_PERFIL, IDC_COTA_FINAL_PERFIL}));
}

TEST_F(DibujoBasesTest, TheNearestBaseIsShownAndTheFirstOfEqualDistancesWins) {
  CDlgDibujoBases pantalla;
  ScriptedUser user;
  std::string titulo;
  std::vector<std::string> textos;
  // Starts as true so that the final check for false can only pass if the script really read the
  // value.
  bool ajustarTrasInformacion = true;
  int numBases = 0;
  RegBase empate{};
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    titulo = u.Text(u.ActiveWindow());
    numBases = EnUi(u, [&] { return pantalla.NumBases(); });
    // Halfway between B1 and B2, exactly: the earlier one in the file.
    u.OnUi([&] {
      pantalla.BuscarBaseMasCercana(RegPunto3D{130, 100, 0});
      empate = pantalla.BaseSeleccionada();
    });
    // The information command has to be active before the tap, since the tap is then taken as a
    // question about the nearest base.
    Pulsar(u, IDC_INFO_PLANO);
    // The tap is 3 and 4 units away from B3, a distance of 5, while the next base, B2, is about 46
    // away. The fields must show 160.000 and 150.000, which are the base's own coordinates and not
    // those of the tap.
    Tocar(u, pantalla, IDC_AREA_PLANO, 157, 146);
    u.WaitForTemplate(IDD_COORDENADAS_PUNTO);
    for (int id : {IDC_VALOR_NOMBRE, IDC_VALOR_X, IDC_VALOR_Y, IDC_VALOR_Z, IDC_VALOR_CODIGO})
      textos.push_back(u.Text(id));
    u.TapAt(18, 10);  // its title bar's Cancel
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    ajustarTrasInformacion = EnUi(u, [&] { return pantalla.Ajustar(); });
    Pulsar(u, IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, ObtenerMensaje(0, 1, 89));
  EXPECT_EQ(numBases, 4);  // the comment and the short line are no bases
  EXPECT_STREQ(empate.nombre, "B1");
  EXPECT_EQ(textos, (std::vector<std::string>{"B3", "160.000", "150.000", "12.250",
                                              "clavo en acera"}));
  EXPECT_FALSE(ajustarTrasInformacion);
}

TEST_F(DibujoBasesTest, TheOptionsTakeEffectWhetherConfirmedOrCancelled) {
  BasesGrabadas pantalla;
  ScriptedUser user;
  // Declared outside the script but filled inside it, because the drawing area has no window until
  // the screen is open.
  std::unique_ptr<platform::ui::DrawingRecorder> grabador;
  RegOpcionesDibujo trasCancelar{}, trasAceptar{};
  bool ajustarTrasCancelar = true;
  std::vector<std::string> rotulos;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    u.OnUi([&] {
      grabador = std::make_unique<platform::ui::DrawingRecorder>(
          GetDlgItem(pantalla.m_hWnd, IDC_AREA_PLANO));
      // The plan is bound again with the recorder already in place on the area's window, so this
      // call must follow its creation.
      pantalla.EnlazarPlano();
    });
    Pulsar(u, IDC_EXTENSION_PLANO);
    // Cancelled with the height ticked: nothing changes but the fit.
    Pulsar(u, IDC_OCTAVO_PLANO);
    u.WaitForTemplate(IDD_OPCIONES_DIBUJO);
    Pulsar(u, IDC_COTA);
    Pulsar(u, IDCANCEL);
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    u.OnUi([&] {
      trasCancelar = pantalla.Opciones();
      ajustarTrasCancelar = pantalla.Ajustar();
    });
    // Drops the calls recorded so far, so that the labels gathered below come from drawing done
    // after this point.
    grabador->Clear();
    // Confirmed: each triangle is labelled with its height.
    Pulsar(u, IDC_OCTAVO_PLANO);
    u.WaitForTemplate(IDD_OPCIONES_DIBUJO);
    // The same single press as before the cancel. If the cancelled tick had been kept, this press
    // would take it off and cota would end at 0 instead of 1.
    Pulsar(u, IDC_COTA);
    Pulsar(u, IDOK);
    u.WaitForTemplate(IDD_DIBUJO_BASES);
    u.Settle();
    u.OnUi([&] { trasAceptar = pantalla.Opciones(); });
    // The four heights run from 10.000 to 13.000, so the prefix with a 1 selects them and leaves
    // out the names, which begin with B. A base added with a height such as 9.500 would be missed
    // by this filter.
    rotulos = testsupport::CallsStartingWith(*grabador, "DrawText \"1");
    testsupport::SaveDrawing(*grabador, "DibujoBases_cotas");
    Pulsar(u, IDCANCEL);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  grabador.reset();
  EXPECT_EQ(trasCancelar.cota, 0);
  EXPECT_EQ(trasCancelar.tamano, 1);
  EXPECT_FALSE(ajustarTrasCancelar);
  EXPECT_EQ(trasAceptar.cota, 1);
  // Stops the test when the number differs, since the loop below indexes four labels. It also
  // expects them in file order.
  ASSERT_EQ(rotulos.size(), 4u);
  const char* const cotas[] = {"10.000", "11.000", "12.250", "13.000"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(testsupport::LineMatches(rotulos[i], std::string("DrawText \"") + cotas[i] +
                                                         "\" * text=#FF0000 *"))
        << rotulos[i];
  }
}

TEST_F(DibujoBasesTest, AMissingOrUnreadableBasesFileShowsNoBases) {
  struct Caso {
    const char* nombre;
    const char* contenido;  // null: no file
  } casos[] = {{"missing", nullptr}, {"a line that is no base", "B1 100.000 100.000\nB2 1 2 3 1 x\n"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = std::string("\\obra\\") + (c.contenido ? "otra.bse" : "falta.bse");
    if (c.contenido) WriteDeviceFile(ruta, c.contenido);
    // Replaces the good file set by the fixture, which would otherwise give four bases. The
    // assignment must return 1 even for falta.bse, which does not exist, so the failure is left
    // for the screen to meet.
    ASSERT_EQ(AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_BASES), 1);
    CDlgDibujoBases pantalla;
    ScriptedUser user;
    int elementos = -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_DIBUJO_BASES);
      u.Settle();
      elementos = EnUi(u, [&] { return pantalla.Plano().elementos.ObtenerNumElementos(); });
      // Without a plan the commands do nothing, and nothing fails.
      RECT area{};
      GetWindowRect(u.Control(IDC_AREA_PLANO), &area);
      // The window command comes last so that the pen drag that follows is made with it active, on
      // a plan that has nothing to zoom to.
      for (int id : {IDC_AMPLIAR_PLANO, IDC_REDUCIR_PLANO, IDC_ANTERIOR_PLANO,
                     IDC_EXTENSION_PLANO, IDC_VENTANA_PLANO}) {
        Pulsar(u, id);
      }
      u.PenDown(area.left + 20, area.top + 20);
      u.PenMove(area.left + 60, area.top + 60);
      u.PenUp(area.left + 60, area.top + 60);
      u.Settle();
      Pulsar(u, IDOK);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.NumBases(), 0);
    EXPECT_EQ(elementos, 0);
  }
}

TEST_F(DibujoBasesTest, TheBoundedReaderRefusesMoreBasesThanRoom) {
  // Counted with three records, the file then grows to four: the table of four (count and
  // one) takes them, a table of three refuses the file and is not written past its end.
  const int n = ContarRegistros("\\obra\\obra.bse");
  ASSERT_EQ(n, 4);
  // Five places: four for the records and one to spare. The calls below pass a smaller or equal
  // room for the same table, so a write past the stated room would still land in valid memory and
  // can be detected.
  std::vector<RegBase> tabla(5);
  // Index 3 is the first place outside a room of three. The mark survives the refused read and is
  // replaced by B4 when the room is enough.
  std::strcpy(tabla[3].nombre, "centinela");
  EXPECT_EQ(LeerTodasLasBasesAcotado(tabla.data(), 3, "\\obra\\obra.bse"), -1);
  EXPECT_STREQ(tabla[3].nombre, "centinela");
  EXPECT_EQ(LeerTodasLasBasesAcotado(tabla.data(), n + 1, "\\obra\\obra.bse"), 4);
  EXPECT_STREQ(tabla[3].nombre, "B4");
  // A missing file gives the same -1 as a file with too many records, so the result alone does not
  // tell the two apart.
  EXPECT_EQ(LeerTodasLasBasesAcotado(tabla.data(), 5, "\\obra\\no_existe.bse"), -1);
}

}  // namespace
