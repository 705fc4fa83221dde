// What the settings screens' tests share: a device with the display and the instrument
// link's configuration (EquipoTestSobre<ScreenTest>), config.ini fixtures (the default
// record, a record whose every byte differs from the defaults, an unreadable file, a file
// that cannot be replaced), the bytes of the stored record and of the program's copy, and
// the steps a surveyor takes on a screen: a list item chosen, a text typed, OK, Cancel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/ui/automation.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/faulty_files.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas {

// A byte range of the record: a field a screen may change.
struct CampoRegistro {
  std::size_t desde;
  std::size_t tamano;
};
#define CAMPO_CONFIGURACION(campo) \
  ::pruebas::CampoRegistro { offsetof(RegConfiguracion, campo), sizeof(RegConfiguracion::campo) }

// A record unlike the default in every field the screens show: each number a value a
// screen can show, each text a text of its own, the unread bytes a pattern.
inline RegConfiguracion ConfiguracionNoDefecto() {
  RegConfiguracion c;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&c);
  for (std::size_t i = 0; i < sizeof c; ++i) bytes[i] = static_cast<unsigned char>(0x5A ^ (i * 7));
  c.numLecturasPromedio = 4;
  c.controlCompensador = 1;
  c.toleranciaLongitudinal = 0.025;
  c.toleranciaTransversal = 0.035;
  c.avisarAzimutCorrecto = 0;
  c.distanciaModoCercano = 3.5;
  c.modoRepresentacion = MODO_BURBUJA;
  c.prolongarEje = 1;
  c.husoUtm = 29;
  c.elipsoide = 8;
  c.correccionEsfericidad = 1;
  c.reduccionNivelMar = 1;
  c.constantePrisma = -0.030;
  c.puerto = 3;
  c.baudios = 4800;
  c.bitsDatos = 7;
  c.bitsParada = 2;
  c.paridad = 2;
  c.controlFlujo = 1;
  std::strcpy(c.marcaEquipo, "Trimble");
  std::strcpy(c.modeloEquipo, "Serie 5600");
  std::strcpy(c.libreriaEquipo, "ZQ_PruebaNormal.dll");
  std::strcpy(c.sufijoCodigo, "_X");
  c.teclaCaptura = 0xC2;
  c.tecladoAlFoco = 0;
  std::strcpy(c.ultimoProyecto, "\\Proyectos\\Obra\\obra.pry");
  c.anadirSufijo = 1;
  c.ordenCodigos = 1;
  c.comprobarRepeticiones = 0;
  c.guiaSonora = 1;
  c.lecturaContinua = 0;
  c.conPrisma = 0;
  c.largoAlcance = 1;
  c.punteroLaser = 1;
  c.servoasistida = 1;
  c.giroVertical = 0;
  c.giroHorizontal = 1;
  c.distanciaReducida = 0;
  c.mostrarDesnivel = 1;
  c.coordenadasAbsolutas = 0;
  c.calcularCoordenadasEstaciones = 0;
  c.modoFino = 1;
  c.modoRobotizada = 7;
  c.sentidoGiro = 1.0;
  c.tiempoBusqueda = 45.5;
  c.busquedaPrisma = 1;
  c.patronBusqueda = 1;
  c.precisionTracking = 2;
  c.rangoBusquedaVertical = 12.7;
  c.rangoBusquedaHorizontal = 20.25;
  c.busquedaAutomatica = 1;
  c.tiempoMaximoBusqueda = 25;
  c.precisionGiro = 7;
  c.almacenarReplanteados = 1;
  c.unidadAngular = 1;
  c.unidadPendiente = 0;
  std::strcpy(c.codigoEspecial1, "EJE");
  std::strcpy(c.codigoTransversal, "TR");
  std::strcpy(c.codigoLongitudinal, "LG");
  c.modoTracking = 1;
  c.intervaloLecturas = 8;
  std::strcpy(c.idioma, "es");
  // The texts the record holds end within their fields, as the reader leaves them.
  for (char* fin : {&c.codigoTalud1[256], &c.codigoTalud2[256], &c.wmsServidor[32],
                    &c.wmsSrs[32], &c.wmsCapas[32], &c.wmsFormato[32]})
    *fin = '\0';
  return c;
}

inline std::string BytesDe(const RegConfiguracion& c) {
  return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

// The byte positions where two records differ that lie outside every field given.
inline std::vector<std::size_t> CambiosFuera(const std::string& antes, const std::string& despues,
                                             const std::vector<CampoRegistro>& campos) {
  std::vector<std::size_t> fuera;
  for (std::size_t i = 0; i < antes.size() && i < despues.size(); ++i) {
    if (antes[i] == despues[i]) continue;
    bool dentro = false;
    for (const CampoRegistro& campo : campos)
      dentro = dentro || (i >= campo.desde && i < campo.desde + campo.tamano);
    if (!dentro) fuera.push_back(i);
  }
  if (antes.size() != despues.size()) fuera.push_back(std::min(antes.size(), despues.size()));
  return fuera;
}

// The settings screens' tests: the display, a device and config.ini.
class AjustesTest : public EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre<testsupport::ScreenTest>::SetUp();
    g_TecladoAlFocoSimple = 0;  // the scripted user types into the fields
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = 1;
    EquipoTestSobre<testsupport::ScreenTest>::TearDown();
  }

  // config.ini and the program's copy of it hold this record.
  void Guardar(const RegConfiguracion& c) {
    ASSERT_EQ(GuardarConfiguracion(c), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
  }
  // config.ini as stored, and the program's copy, as bytes.
  std::string Fichero() { return ReadDeviceFile("\\config.ini"); }
  static std::string Memoria() { return BytesDe(g_Configuracion.Copia()); }
  // config.ini shorter than one record: it cannot be read.
  void HacerIlegible() { WriteDeviceFile("\\config.ini", std::string(100, 'x')); }


 public:
  // The steps of a surveyor (run from the script), open to the tables of steps.
  static void Elegir(testsupport::ScriptedUser& u, int id, int indice) { u.ChooseItem(id, indice); }
  // The text of the list's selection ("" when none) and its items.
  static std::string Seleccion(testsupport::ScriptedUser& u, int id) {
    HWND lista = u.Control(id);
    std::string texto;
    u.OnUi([&] {
      const int i = static_cast<int>(SendMessage(lista, CB_GETCURSEL, 0, 0));
      if (i < 0) return;
      char buffer[256] = "";
      SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      texto = buffer;
    });
    return texto;
  }
  static std::vector<std::string> Elementos(testsupport::ScriptedUser& u, int id) {
    HWND lista = u.Control(id);
    std::vector<std::string> elementos;
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(lista, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char buffer[256] = "";
        SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        elementos.push_back(buffer);
      }
    });
    return elementos;
  }
  // Taps a check box or radio button on its box, as a finger does (the toolkit takes a tap
  // beside a short caption as no tap on the button).
  static void Marcar(testsupport::ScriptedUser& u, int id) {
    RECT r{};
    GetWindowRect(u.Control(id), &r);
    u.TapAt(r.left + 6, (r.top + r.bottom) / 2);
  }
  // Puts a text into a field as typed (without the on-screen keyboard).
  static void Escribir(testsupport::ScriptedUser& u, int id, const std::string& texto) {
    HWND campo = u.Control(id);
    u.OnUi([&] { SetWindowText(campo, texto.c_str()); });
  }
  static bool Habilitado(testsupport::ScriptedUser& u, int id) {
    HWND control = u.Control(id);
    bool habilitado = false;
    u.OnUi([&] { habilitado = IsWindowEnabled(control) != FALSE; });
    return habilitado;
  }
  static bool Visible(testsupport::ScriptedUser& u, int id) {
    HWND control = u.Control(id);
    bool visible = false;
    u.OnUi([&] { visible = (GetWindowLong(control, GWL_STYLE) & WS_VISIBLE) != 0; });
    return visible;
  }
  // The title bar of a full-screen base dialog: Cancel on the left, OK on the right.
  static void AceptarBarra(testsupport::ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  static void CancelarBarra(testsupport::ScriptedUser& u) { u.TapAt(18, 10); }
  // Waits until no screen is up (a screen that ends itself from its opening).
  static void EsperarCierre(testsupport::ScriptedUser& u) {
    u.WaitFor([] { return platform::ui::InnermostModalWindow() == nullptr; }, "the screen's end");
  }
  // True when the window is still up (after the user-interface queue has settled).
  static bool Abierta(testsupport::ScriptedUser& u, HWND ventana) {
    u.Settle();
    bool abierta = false;
    u.OnUi([&] { abierta = IsWindow(ventana) && IsWindowVisible(ventana); });
    return abierta;
  }
};

}  // namespace pruebas
