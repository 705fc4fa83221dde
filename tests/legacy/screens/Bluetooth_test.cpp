// The Bluetooth screens. No manager posts its messages here, so the tests post them: the
// device screen's buttons wait for the inquiry's and the discovery's end (the found
// devices are the device list's entries); its searches and delete change nothing,
// "Seleccionar" ends with OK and "Cancelar" with Cancel. The progress screen's retry does
// nothing and a double tap disables its list.
#include <gtest/gtest.h>

#include <string>

#include "legacy/screens/DlgBluetooth.h"
#include "legacy/screens/DlgDispositivo.h"
#include "platform/ui/automation.h"
#include "resources/dialogos/Bluetooth.h"
#include "resources/dialogos/Dispositivo.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"

namespace {

using testsupport::ScriptedUser;

class PantallasBluetooth : public pruebas_herramientas::PantallaTest {};

constexpr int kBotones[] = {IDC_DIS_BUSCAR_DISPOSITIVOS, IDC_DIS_BUSCAR_SERVICIOS,
                            IDC_DIS_SELECCIONAR, IDC_DIS_ELIMINAR};

// Which of the device screen's buttons are enabled, in the order of kBotones ("1" or "0"):
// the device search, the service search, "Seleccionar" and "Eliminar".
std::string Habilitados(ScriptedUser& u, HWND v) {
  std::string estado;
  u.OnUi([&] {
    for (int id : kBotones) estado += IsWindowEnabled(GetDlgItem(v, id)) ? '1' : '0';
  });
  return estado;
}

void Enviar(ScriptedUser& u, HWND v, const char* nombre) {
  const UINT mensaje = RegisterWindowMessage(nombre);
  u.OnUi([&] { PostMessage(v, mensaje, 7, 9); });
  u.Settle();
}

void PulsarEn(ScriptedUser& u, HWND v, int id) {
  u.OnUi([&] { PostMessage(v, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
  u.Settle();
}

TEST_F(PantallasBluetooth, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_BLUETOOTH, {IDC_BT_LISTA, IDC_BT_CANCELAR, IDC_BT_REINTENTAR, IDC_BT_PROGRESO,
                      IDC_BT_ESTADO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DISPOSITIVO,
      {IDC_DIS_GRUPO_DISPOSITIVOS, IDC_DIS_GRUPO_SERVICIOS, IDC_DIS_DISPOSITIVOS,
       IDC_DIS_BUSCAR_DISPOSITIVOS, IDC_DIS_SELECCIONAR, IDC_DIS_ELIMINAR, IDC_DIS_SERVICIOS,
       IDC_DIS_BUSCAR_SERVICIOS, IDC_DIS_CANCELAR}));
}

TEST_F(PantallasBluetooth, TheManagersMessagesEnableTheDeviceScreen) {
  struct Caso {
    const char* nombre;
    int dispositivos;             // entries put into the device list
    const char* consulta;         // the buttons after the inquiry's end
    const char* descubrimiento;   // and after the discovery's end
  } casos[] = {{"no devices", 0, "1001", "1111"}, {"two devices", 2, "1101", "1111"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CDlgDispositivo pantalla;
    ScriptedUser user;
    std::string alAbrir, trasRespuesta, trasBotones, trasConsulta, trasVaciar, trasDescubrimiento;
    std::string titulo, grupoDispositivos, grupoServicios, eliminar, buscar, seleccionar, cancelar;
    int dispositivosTrasBotones = -1;
    user.Start([&](ScriptedUser& u) {
      HWND v = u.WaitForTemplate(IDD_DISPOSITIVO);
      titulo = u.Text(v);
      grupoDispositivos = u.Text(IDC_DIS_GRUPO_DISPOSITIVOS);
      grupoServicios = u.Text(IDC_DIS_GRUPO_SERVICIOS);
      eliminar = u.Text(IDC_DIS_ELIMINAR);
      buscar = u.Text(IDC_DIS_BUSCAR_SERVICIOS);
      seleccionar = u.Text(IDC_DIS_SELECCIONAR);
      cancelar = u.Text(IDC_DIS_CANCELAR);
      u.OnUi([&] {
        for (int i = 0; i < c.dispositivos; ++i)
          SendDlgItemMessage(v, IDC_DIS_DISPOSITIVOS, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(i ? "Estación 2" : "Estación 1"));
      });
      alAbrir = Habilitados(u, v);
      Enviar(u, v, "ORV_WM_ONDEVICERESPONDEDBLUETOOTHMESSAGE");
      trasRespuesta = Habilitados(u, v);
      Enviar(u, v, "ORV_WM_ONINQUIRYCOMPLETEBLUETOOTHMESSAGE");
      trasConsulta = Habilitados(u, v);
      // The searches and the delete change nothing.
      for (int id : {IDC_DIS_BUSCAR_DISPOSITIVOS, IDC_DIS_BUSCAR_SERVICIOS, IDC_DIS_ELIMINAR})
        PulsarEn(u, v, id);
      trasBotones = Habilitados(u, v);
      u.OnUi([&] {
        dispositivosTrasBotones =
            static_cast<int>(SendDlgItemMessage(v, IDC_DIS_DISPOSITIVOS, LB_GETCOUNT, 0, 0));
      });
      Enviar(u, v, "ORV_WM_ONDISCOVERYCOMPLETEBLUETOOTHMESSAGE");
      trasDescubrimiento = Habilitados(u, v);
      // Emptied, the list no longer counts devices for the next inquiry.
      u.OnUi([&] { pantalla.VaciarDispositivos(); });
      u.OnUi([&] {
        trasVaciar = std::to_string(SendDlgItemMessage(v, IDC_DIS_DISPOSITIVOS, LB_GETCOUNT, 0, 0));
      });
      u.SavePng(std::string("dispositivo_") + (c.dispositivos ? "con" : "sin") + ".png");
      PulsarEn(u, v, IDC_DIS_SELECCIONAR);
    });
    EXPECT_EQ(pantalla.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(alAbrir, "0001");
    EXPECT_EQ(trasRespuesta, "0001");  // a device's answer changes nothing
    EXPECT_EQ(trasConsulta, c.consulta);
    EXPECT_EQ(trasBotones, c.consulta);
    EXPECT_EQ(dispositivosTrasBotones, c.dispositivos);
    EXPECT_EQ(trasDescubrimiento, c.descubrimiento);
    EXPECT_EQ(trasVaciar, "0");
    EXPECT_EQ(titulo, "Dispositivo");
    EXPECT_EQ(grupoDispositivos, "Dispositivos");
    EXPECT_EQ(grupoServicios, "Servicios");
    EXPECT_EQ(eliminar, "Eliminar");
    EXPECT_EQ(buscar, "Buscar");
    EXPECT_EQ(seleccionar, "Seleccionar");
    EXPECT_EQ(cancelar, "Cancelar");
  }
}

TEST_F(PantallasBluetooth, TheDeviceScreensCancelEndsWithCancel) {
  CDlgDispositivo pantalla;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_DISPOSITIVO);
    PulsarEn(u, v, IDC_DIS_CANCELAR);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
}

TEST_F(PantallasBluetooth, TheProgressScreensRetryDoesNothingAndADoubleTapDisablesTheList) {
  CDlgBluetooth pantalla;
  ScriptedUser user;
  bool abiertaTrasReintentar = false, listaTrasReintentar = false, listaTrasSeleccion = false;
  bool listaTrasDobleToque = true;
  std::string estado = "?";
  user.Start([&](ScriptedUser& u) {
    HWND v = u.WaitForTemplate(IDD_BLUETOOTH);
    estado = u.Text(IDC_BT_ESTADO);
    u.OnUi([&] {
      SendDlgItemMessage(v, IDC_BT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Estación"));
    });
    u.TapControl(IDC_BT_REINTENTAR);
    u.Settle();
    u.OnUi([&] {
      abiertaTrasReintentar = IsWindow(v) && IsWindowVisible(v);
      listaTrasReintentar = IsWindowEnabled(GetDlgItem(v, IDC_BT_LISTA)) != FALSE;
    });
    u.OnUi([&] {
      SendDlgItemMessage(v, IDC_BT_LISTA, LB_SETCURSEL, 0, 0);
      PostMessage(v, WM_COMMAND, MAKEWPARAM(IDC_BT_LISTA, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetDlgItem(v, IDC_BT_LISTA)));
    });
    u.Settle();
    u.OnUi([&] { listaTrasSeleccion = IsWindowEnabled(GetDlgItem(v, IDC_BT_LISTA)) != FALSE; });
    RECT lista{};
    u.OnUi([&] { GetWindowRect(GetDlgItem(v, IDC_BT_LISTA), &lista); });
    u.DoubleTapAt(lista.left + 12, lista.top + 7);  // on the first row
    u.Settle();
    u.OnUi([&] { listaTrasDobleToque = IsWindowEnabled(GetDlgItem(v, IDC_BT_LISTA)) != FALSE; });
    u.SavePng("bluetooth.png");
    u.TapControl(IDC_BT_CANCELAR);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(estado, "");
  EXPECT_TRUE(abiertaTrasReintentar);
  EXPECT_TRUE(listaTrasReintentar);
  EXPECT_TRUE(listaTrasSeleccion);
  EXPECT_FALSE(listaTrasDobleToque);
}

}  // namespace
