// "Edición de Ejes" driven as a surveyor would: a new alignment typed element by element
// and saved on OK; an existing one stepped through and saved unchanged, byte for byte, in
// gons and in degrees; deletion and Cancel; the search entry; a damaged file named and
// saved only after a second yes; missing and empty files.
#include "alignment/ventanas/DlgEdicionEjes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Unidades.h"
#include "instrument/ConfiguracionVentana.h"
#include "resources/dialogos/EdicionEjes.h"
#include "tests/alignment/ReferenciaEditorEje.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

constexpr const char* kFichero = "\\eje.eje";

// The buttons whose states the screen sets, in this order in the tables below.
constexpr int kBotones[] = {IDC_SIGUIENTE, IDC_ANTERIOR, IDC_ULTIMO,  IDC_PRIMERO,
                            IDC_BORRAR,    IDC_BUSCAR,   IDC_CANCELAR};
constexpr int kCampos[] = {IDC_PK,        IDC_X,     IDC_Y,       IDC_AZIMUT,
                           IDC_PARAMETRO, IDC_RADIO, IDC_LONGITUD};

// The alignment to the right of the reference: types, parameters and radii of its records.
struct Forma {
  int tipo;
  double parametro, radio;
};
constexpr Forma kDerecha[] = {{0, 0, 0},   {2, 100, 200}, {1, 0, 200},
                              {2, 100, 0}, {0, 0, 0},     {0, 0, 0}};

class DlgEdicionEjesTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.tecladoAlFoco = 0;  // the scripted user types into the fields
    g_Configuracion.Fijar(configuracion);
    unidad = g_UnidadAngular;
    g_UnidadAngular = UNIDAD_GONS;
    FijarPantallaBusquedaElemento(nullptr);
  }
  void TearDown() override {
    g_UnidadAngular = unidad;
    FijarPantallaBusquedaElemento(nullptr);
    ScreenTest::TearDown();
  }

  // The file of the alignment to the right, as the program writes it.
  std::string EscribirDerecha() {
    const referencia::AlineacionEditor ref = referencia::LeerAlineacionesEditor().at("derecha");
    std::string contenido;
    for (size_t i = 0; i < ref.registros.size(); ++i) {
      const referencia::PuntoEditor& p = ref.registros[i];
      RegElementoEje r{kDerecha[i].tipo,  p.pk, p.x, p.y, 0, p.az, kDerecha[i].parametro,
                       kDerecha[i].radio, 0};
      char linea[256];
      FormatearLineaElementoEje(linea, &r);
      contenido += linea;
    }
    WriteDeviceFile(kFichero, contenido);
    return contenido;
  }

  static void Escribir(ScriptedUser& u, int id, const std::string& texto) {
    SetDlgItemText(u.ActiveWindow(), id, "");
    u.Tap(u.Control(id));
    u.Type(texto);
  }
  static void Pulsar(ScriptedUser& u, int id) { u.Tap(u.Control(id)); }
  // The enabled state of each control of the list, as a text of 1s and 0s.
  static std::string Estados(ScriptedUser& u, const int* ids, int n) {
    std::string estados;
    u.OnUi([&] {
      for (int i = 0; i < n; ++i) estados += IsWindowEnabled(u.Control(ids[i])) ? '1' : '0';
    });
    return estados;
  }
  static std::string Botones(ScriptedUser& u) { return Estados(u, kBotones, 7); }
  static std::string Campos(ScriptedUser& u) { return Estados(u, kCampos, 7); }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void Cancelar(ScriptedUser& u) { u.TapAt(18, 10); }
  static std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }

  int unidad = 0;
};

TEST_F(DlgEdicionEjesTest, TheTemplateHasTheControlsAndPicturesTheScreenBinds) {
  const auto ids = {IDC_PK,
                    IDC_X,
                    IDC_Y,
                    IDC_AZIMUT,
                    IDC_PARAMETRO,
                    IDC_RADIO,
                    IDC_LONGITUD,
                    IDC_PRIMERO,
                    IDC_ANTERIOR,
                    IDC_SIGUIENTE,
                    IDC_ULTIMO,
                    IDC_BORRAR,
                    IDC_OCULTO,
                    IDC_BUSCAR,
                    IDC_CANCELAR,
                    IDC_ETIQUETA_PK,
                    IDC_ETIQUETA_X,
                    IDC_ETIQUETA_Y,
                    IDC_ETIQUETA_AZIMUT,
                    IDC_ETIQUETA_PARAMETRO,
                    IDC_ETIQUETA_RADIO,
                    IDC_ETIQUETA_LONGITUD};
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_EDICION_EJES, ids));
  // The pictures of delete and search (the record editors' own) fit their 14-unit
  // (24-pixel) buttons.
  for (int id : {BMP_BORRAR_ELEMENTO, BMP_BUSCAR_ELEMENTO}) {
    CBitmap mapa;
    ASSERT_TRUE(mapa.LoadBitmap(id)) << id;
    BITMAP info{};
    mapa.GetBitmap(&info);
    EXPECT_GT(info.bmWidth, 0) << id;
    EXPECT_LE(info.bmWidth, 24) << id;
    EXPECT_GT(info.bmHeight, 0) << id;
    EXPECT_LE(info.bmHeight, 24) << id;
  }
}

TEST_F(DlgEdicionEjesTest, ANewAlignmentTypedElementByElementIsSavedOnOk) {
  CDlgEdicionEjes pantalla;
  pantalla.FijarFichero(kFichero);
  pantalla.FijarModo(EDICION_EJE_NUEVO);
  ScriptedUser user;
  std::string titulo, etiquetaAzimut, botonesAlAbrir, camposAlAbrir, textoInicial;
  std::string avisoX, botonesTrasRecta, camposTrasRecta, azimutTrasRecta, xTrasRecta;
  std::string longitudClotoide, radioPropuesto, error, pregunta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_EJES);
    u.OnUi([&] { titulo = pantalla.Titulo(); });
    etiquetaAzimut = u.Text(IDC_ETIQUETA_AZIMUT);
    botonesAlAbrir = Botones(u);
    camposAlAbrir = Campos(u);
    textoInicial = u.Text(IDC_LONGITUD);
    // A comma is no decimal point: the field is refused and keeps the focus.
    Escribir(u, IDC_X, "1,5");
    Pulsar(u, IDC_SIGUIENTE);
    avisoX = u.AnswerBox(IDOK);
    u.WaitFor([&] { return GetFocus() == u.Control(IDC_X); }, "the focus back on X");
    Escribir(u, IDC_X, "0");
    Escribir(u, IDC_AZIMUT, "100");
    Escribir(u, IDC_LONGITUD, "100");
    Pulsar(u, IDC_SIGUIENTE);
    u.WaitFor([&] { return u.Text(IDC_PK) == "100.000"; }, "the next element");
    xTrasRecta = u.Text(IDC_X);
    azimutTrasRecta = u.Text(IDC_AZIMUT);
    botonesTrasRecta = Botones(u);
    camposTrasRecta = Campos(u);
    // A clothoid: its length follows from A and R as they are typed.
    Escribir(u, IDC_PARAMETRO, "100");
    // The radius in one go, as the on-screen keyboard gives it: cleared first, a clothoid
    // after a straight would be refused as ending on the straight.
    SetDlgItemText(u.ActiveWindow(), IDC_RADIO, "200");
    u.WaitFor([&] { return u.Text(IDC_LONGITUD) == "50.000"; }, "the clothoid's length");
    longitudClotoide = u.Text(IDC_LONGITUD);
    Pulsar(u, IDC_SIGUIENTE);
    u.WaitFor([&] { return u.Text(IDC_PK) == "150.000"; }, "the arc after it");
    radioPropuesto = u.Text(IDC_RADIO);
    u.SavePng("edicion_ejes_arco.png");
    // OK confirms the arc still without length (refused), then offers to save.
    Aceptar(u);
    error = u.AnswerBox(IDOK);
    pregunta = u.AnswerBox(IDYES);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(titulo, M(3, 2, 13));
  EXPECT_EQ(etiquetaAzimut, M(3, 2, 15));
  EXPECT_EQ(botonesAlAbrir, "1000001");  // only ">" and "Cancelar"
  EXPECT_EQ(camposAlAbrir, "1111111");
  EXPECT_EQ(textoInicial, "0.000");
  EXPECT_NE(avisoX.find(ObtenerMensaje(2, 9, 20)), std::string::npos) << avisoX;
  EXPECT_EQ(xTrasRecta, "100.000");
  EXPECT_EQ(azimutTrasRecta, "100.000000");
  EXPECT_EQ(botonesTrasRecta, "1111111");
  EXPECT_EQ(camposTrasRecta, "0001111");  // after a straight: azimuth, parameter, radius, length
  EXPECT_EQ(longitudClotoide, "50.000");
  EXPECT_EQ(radioPropuesto, "200.000");
  EXPECT_EQ(error, M(0, 9, 69));
  EXPECT_EQ(pregunta, M(0, 9, 102));

  CEje leido;
  int linea = -1;
  ASSERT_EQ(CargarEjeEdicion(kFichero, &leido, &linea), 1);
  const referencia::AlineacionEditor ref = referencia::LeerAlineacionesEditor().at("derecha");
  ASSERT_EQ(leido.ObtenerNumElementos(), 3);
  for (int i = 0; i < 3; ++i) {
    const RegElementoEjeEdicion& r = *leido.ObtenerElemento(i);
    EXPECT_NEAR(r.x, ref.registros[i].x, 5e-4) << i;  // the file keeps millimetres
    EXPECT_NEAR(r.y, ref.registros[i].y, 5e-4) << i;
    EXPECT_NEAR(r.azimut, ref.registros[i].az, 5e-5) << i;
    EXPECT_EQ(r.tipo, kDerecha[i].tipo) << i;
  }
}

TEST_F(DlgEdicionEjesTest, SteppingThroughAnAlignmentAndSavingItChangesNoByte) {
  for (int unidadAngular : {UNIDAD_GONS, UNIDAD_SEXAGESIMAL}) {
    SCOPED_TRACE(unidadAngular);
    g_UnidadAngular = unidadAngular;
    const std::string original = EscribirDerecha();
    CDlgEdicionEjes pantalla;
    pantalla.FijarFichero(kFichero);
    ScriptedUser user;
    std::string pkAlAbrir, botonesAlAbrir, camposAlAbrir, botonesAlPrincipio, azimutMostrado;
    std::vector<std::string> pks;
    int modificado = -1;
    double azimut = 0;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_EDICION_EJES);
      pkAlAbrir = u.Text(IDC_PK);
      botonesAlAbrir = Botones(u);
      camposAlAbrir = Campos(u);
      // The azimuth given back as it is shown (the keyboard sets it whole) is no change,
      // though the display unit rounds it.
      azimutMostrado = u.Text(IDC_AZIMUT);
      SetDlgItemText(ventana, IDC_AZIMUT, azimutMostrado.c_str());
      u.Settle();
      u.OnUi([&] {
        modificado = pantalla.Modificado();
        azimut = pantalla.Actual().azimut;
      });
      Pulsar(u, IDC_PRIMERO);
      u.WaitFor([&] { return u.Text(IDC_PK) == "0.000"; }, "the first element");
      botonesAlPrincipio = Botones(u);
      for (int i = 1; i <= 5; ++i) {
        const std::string antes = u.Text(IDC_PK);
        Pulsar(u, IDC_SIGUIENTE);
        u.WaitFor([&] { return u.Text(IDC_PK) != antes; }, "the next element");
        pks.push_back(u.Text(IDC_PK));
      }
      Aceptar(u);
      u.AnswerBox(IDOK);  // the end record has no length
      u.AnswerBox(IDYES);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pkAlAbrir, "340.000");  // opened at the end record
    EXPECT_EQ(botonesAlAbrir.substr(0, 2), "11");
    EXPECT_EQ(camposAlAbrir, "0001111");
    EXPECT_EQ(botonesAlPrincipio.substr(0, 2), "10");  // "<" off at the first element
    EXPECT_EQ(pks,
              (std::vector<std::string>{"100.000", "150.000", "210.000", "260.000", "340.000"}));
    EXPECT_EQ(ReadDeviceFile(kFichero), original);
    EXPECT_EQ(azimutMostrado, unidadAngular == UNIDAD_GONS ? "135.014100" : "121.304500");
    EXPECT_EQ(modificado, 0);
    EXPECT_EQ(azimut, 135.0141);
  }
}

TEST_F(DlgEdicionEjesTest, DeletingAndCancellingLeaveTheFileAsItWas) {
  const std::string original = EscribirDerecha();
  CDlgEdicionEjes pantalla;
  pantalla.FijarFichero(kFichero);
  ScriptedUser user;
  std::string pregunta, cancelar, pkTrasBorrar;
  bool sigueAbierta = false;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_EDICION_EJES);
    Pulsar(u, IDC_PRIMERO);
    u.WaitFor([&] { return u.Text(IDC_PK) == "0.000"; }, "the first element");
    Pulsar(u, IDC_SIGUIENTE);
    Pulsar(u, IDC_SIGUIENTE);
    u.WaitFor([&] { return u.Text(IDC_PK) == "150.000"; }, "the arc");
    Pulsar(u, IDC_BORRAR);
    pregunta = u.AnswerBox(IDYES);
    // The exit clothoid keeps the entry's radius: it now starts where the arc did.
    u.WaitFor([&] { return u.Text(IDC_PARAMETRO) == "100.000"; }, "the exit clothoid");
    pkTrasBorrar = u.Text(IDC_PK);
    Pulsar(u, IDC_CANCELAR);
    cancelar = u.AnswerBox(IDNO);
    u.Settle();
    u.OnUi([&] { sigueAbierta = IsWindowVisible(ventana) != FALSE; });
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, M(0, 4, 127));
  EXPECT_EQ(pkTrasBorrar, "150.000");
  EXPECT_EQ(pantalla.Registros().ObtenerNumElementos(), 5);
  EXPECT_EQ(cancelar, M(0, 9, 100));
  EXPECT_TRUE(sigueAbierta);
  EXPECT_EQ(ReadDeviceFile(kFichero), original);
}

TEST_F(DlgEdicionEjesTest, SearchOffersToSaveAndGoesToTheChosenElement) {
  EscribirDerecha();
  static std::string buscado;
  static int tipoLista = 0;
  FijarPantallaBusquedaElemento([](const char* fichero, int tipo, int* elegido) {
    buscado = fichero;
    tipoLista = tipo;
    *elegido = 2;
    return BUSQUEDA_ELEMENTO_ELEGIDO;
  });
  CDlgEdicionEjes pantalla;
  pantalla.FijarFichero(kFichero);
  ScriptedUser user;
  std::string pregunta, pk, radio;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_EDICION_EJES);
    Pulsar(u, IDC_BUSCAR);
    pregunta = u.AnswerBox(IDNO);
    u.WaitFor([&] { return u.Text(IDC_PK) == "150.000"; }, "the chosen element");
    radio = u.Text(IDC_RADIO);
    Cancelar(u);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(pregunta, M(0, 9, 102));
  EXPECT_EQ(buscado, kFichero);
  EXPECT_EQ(tipoLista, 1);
  EXPECT_EQ(radio, "200.000");
  EXPECT_EQ(pantalla.IndiceActual(), 2);
}

TEST_F(DlgEdicionEjesTest, ADamagedFileIsNamedAndReplacedOnlyAfterASecondYes) {
  const std::string original = EscribirDerecha();
  const size_t tercera = original.find('\n', original.find('\n') + 1) + 1;
  const std::string danado = original.substr(0, tercera) + "150.000 x\n" + original.substr(tercera);
  WriteDeviceFile(kFichero, danado);
  CDlgEdicionEjes pantalla;
  pantalla.FijarFichero(kFichero);
  ScriptedUser user;
  std::string aviso, pk, segunda;
  user.Start([&](ScriptedUser& u) {
    // Told on top of the screen once it runs.
    HWND ventana = u.WaitForTemplate(IDD_EDICION_EJES);
    aviso = u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the screen running");
    pk = u.Text(IDC_PK);
    Aceptar(u);
    u.AnswerBox(IDOK);   // the clothoid on screen has no length yet
    u.AnswerBox(IDYES);  // save?
    segunda = u.AnswerBox(IDNO);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(0, 9, 103), 3);
  EXPECT_EQ(aviso, esperado);
  EXPECT_EQ(pk, "100.000");  // the two records before the damaged line
  EXPECT_EQ(pantalla.Registros().ObtenerNumElementos(), 2);
  EXPECT_EQ(segunda, M(0, 9, 104));
  EXPECT_EQ(ReadDeviceFile(kFichero), danado);
}

TEST_F(DlgEdicionEjesTest, MissingAndEmptyFilesOpenANewAlignment) {
  for (bool existe : {false, true}) {
    SCOPED_TRACE(existe ? "empty" : "missing");
    if (existe) WriteDeviceFile(kFichero, "");
    ScriptedUser user;
    std::string botones, campos, pk;
    bool sinCuadro = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_EDICION_EJES);
      u.Settle();
      sinCuadro = u.ActiveWindow() == ventana;  // no error: there is simply nothing yet
      botones = Botones(u);
      campos = Campos(u);
      pk = u.Text(IDC_PK);
      Cancelar(u);
      u.AnswerBox(IDYES);
    });
    EXPECT_EQ(EditarEje(nullptr, kFichero), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(botones, "1000001");
    EXPECT_EQ(campos, "1111111");
    EXPECT_EQ(pk, "0.000");
    EXPECT_TRUE(sinCuadro);
    EXPECT_EQ(existe, ExisteFichero(kFichero) != 0);
  }
}

}  // namespace
