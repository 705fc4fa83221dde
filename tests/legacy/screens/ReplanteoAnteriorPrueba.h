// What the older stake-out screens' tests share: the live reading's fixture with the slow
// test driver, a project "\obra\obra.prj" with its points file, field book and results
// file, a station at (1000, 2000, 100) with no heights of instrument or target, and small
// helpers of the scripted user.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/ui/automation.h"
#include "project/Proyecto.h"
#include "project/RegistroElementoEje.h"
#include "tests/instrument/LecturaPrueba.h"

namespace pruebas_anterior {

using testsupport::ScriptedUser;

inline void Poner(ScriptedUser& u, HWND ventana, int id, const std::string& texto) {
  u.OnUi([&] { SetDlgItemText(ventana, id, texto.c_str()); });
}
inline void Pulsar(ScriptedUser& u, HWND ventana, int id) {
  u.OnUi([&] { PostMessage(ventana, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
  u.Settle();
}
// A control's text, read on the user-interface thread (in a condition of WaitFor).
inline std::string TextoEn(HWND ventana, int id) {
  char texto[512] = "";
  GetDlgItemText(ventana, id, texto, sizeof texto);
  return texto;
}
inline std::string TextoDe(ScriptedUser& u, HWND ventana, int id) {
  std::string texto;
  u.OnUi([&] {
    char buffer[512] = "";
    GetDlgItemText(ventana, id, buffer, sizeof buffer);
    texto = buffer;
  });
  return texto;
}
inline int Foco(ScriptedUser& u, HWND ventana) {
  int id = 0;
  u.OnUi([&] {
    HWND foco = GetFocus();
    if (foco && GetParent(foco) == ventana) id = GetDlgCtrlID(foco);
  });
  return id;
}
inline bool Habilitado(ScriptedUser& u, HWND ventana, int id) {
  bool habilitado = false;
  u.OnUi([&] { habilitado = IsWindowEnabled(GetDlgItem(ventana, id)) != FALSE; });
  return habilitado;
}
inline bool Visible(ScriptedUser& u, HWND ventana, int id) {
  bool visible = false;
  u.OnUi([&] { visible = IsWindowVisible(GetDlgItem(ventana, id)) != FALSE; });
  return visible;
}
// The value dialog: its text typed and accepted.
inline void NombrarEnDialogo(ScriptedUser& u, const std::string& nombre) {
  HWND dialogo = u.WaitForTemplate(358);
  Poner(u, dialogo, 1664, nombre);
  u.OnUi([&] { PostMessage(dialogo, WM_COMMAND, IDOK, 0); });
  u.Settle();
}
inline std::string MensajeDe(int f, int g, int i) { return ObtenerMensaje(f, g, i); }


class ReplanteoAnteriorTest : public pruebas::LecturaTest {
 protected:
  void SetUp() override {
    LecturaTest::SetUp();
    // Fields are typed into directly: no on-screen keyboard on focus.
    Configurar([](RegConfiguracion& c) { c.tecladoAlFoco = 0; });
    g_TecladoAlFocoSimple = 0;
    WriteDeviceFile("\\obra\\obra.prj", "");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    std::strcpy(g_RutaResultados, "\\obra\\obra.res");
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.pun", COMPONENTE_PUNTOS), 1);
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.lea", COMPONENTE_LECTURAS), 1);
    WriteDeviceFile("\\obra\\obra.pun",
                    "12 1010.000 2020.000 101.000 X\n7 1040.000 2060.000 105.000 Y\n");
    WriteDeviceFile("\\obra\\obra.lea", "");
    g_CoordenadasEstacion = {1000, 2000, 100};
    g_AlturaInstrumento = 0;
    g_AlturaPrisma = 0;
    g_CorreccionOrientacion = 0;
    g_FactorEscala = 1;
  }
  void TearDown() override {
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = g_RutaResultados[0] = '\0';
    g_CoordenadasEstacion = {0, 0, 0};
    LecturaTest::TearDown();
  }

  // A road: a straight alignment from (1000, 2100) due east (offsets to the right lie
  // south), sections at chainages 100 and 120 with a platform, a cut slope on the right
  // (rising 0.6 a metre) and a fill slope on the left (falling 0.5 a metre).
  void PrepararCarretera() {
    RegElementoEje eje[2]{};
    eje[0] = RegElementoEje{TIPO_REGISTRO_RECTA, 0.0, 1000, 2100, 0, 100.0, 0, 0, 300};
    eje[1] = RegElementoEje{TIPO_REGISTRO_RECTA, 300.0, 1300, 2100, 0, 100.0, 0, 0, 0};
    ASSERT_EQ(EscribirRegistrosEje("\\obra\\obra.eje", eje, 2), 1);
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.eje", COMPONENTE_EJE), 1);
    std::string tra;
    for (double pk : {100.0, 120.0}) {
      const struct {
        double d, z;
        const char* codigo;
      } v[] = {{-12, 97, "PIE"}, {-6, 100, "BI"}, {-5, 100.1, "CI"}, {0, 100.2, "EJE"},
               {5, 100.1, "CD"}, {6, 100, "BD"}, {11, 103, "CAB"}};
      for (const auto& p : v) {
        char linea[128];
        std::snprintf(linea, sizeof linea, "%8.3lf %8.3lf %8.3lf %s\n", pk, p.d, p.z, p.codigo);
        tra += linea;
      }
    }
    WriteDeviceFile("\\obra\\obra.tra", tra);
    ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.tra", COMPONENTE_TRANSVERSALES), 1);
  }
  // The point at a chainage and offset of that road, at a height.
  static RegPunto3D EnCarretera(double pk, double desplazamiento, double z) {
    return RegPunto3D{1000 + pk, 2100 - desplazamiento, z};
  }

  // The lines of a device file.
  std::vector<std::string> Lineas(const char* ruta) {
    std::vector<std::string> lineas;
    std::istringstream texto(ReadDeviceFile(ruta));
    std::string linea;
    while (std::getline(texto, linea)) lineas.push_back(linea);
    return lineas;
  }
  // The tab-separated fields of a results line after the time and date.
  static std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> campos;
    std::istringstream texto(linea);
    std::string campo;
    while (std::getline(texto, campo, '\t')) campos.push_back(campo);
    return campos;
  }
  // "Medir" (or the capture key's equivalent) pressed, and waited for until the reading is
  // taken and the button enabled again.
  void MedirYEsperar(ScriptedUser& u, HWND v, int idMedir) {
    const int antes = lento_->llamadas[kEntradaLecturaCompleta];
    Pulsar(u, v, idMedir);
    u.WaitFor(
        [&] {
          return lento_->llamadas[kEntradaLecturaCompleta] > antes &&
                 IsWindowEnabled(GetDlgItem(v, idMedir)) &&
                 platform::ui::InnermostModalWindow() == v;
        },
        "the measurement");
    u.Settle();
  }
  // The slow driver opened with no prism constant and the fields typed into directly.
  EstadoPruebaLenta* Abrir(const char* nombre) {
    return AbrirLento(nombre, [](RegConfiguracion& c) { c.constantePrisma = 0; });
  }
  // The reading of the driver that puts the measured point at (x, y, z) seen from the
  // station.
  void ApuntarA(double x, double y, double z) {
    const RegPunto3D p{x, y, z};
    double d, hz, v;
    CalcularReplanteo(&d, &hz, &v, p, g_CoordenadasEstacion, 1.0);
    lento_->hz = hz;
    lento_->v = v;
    lento_->distancia = d;  // the readings' distances are horizontal
  }
};

}  // namespace pruebas_anterior
