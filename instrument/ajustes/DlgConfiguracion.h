// The older settings screens, beside the current ones and opened by no menu: the settings
// hub "Configuración" (only the older utilities screen opens it), the ellipsoid and UTM
// zone screen "Geodesia" it opens, and the older robotic-instrument and serial-line
// screens, which nothing builds. They read and write the same configuration record.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBaseSimple.h"

// The code database editor of the older screens, run modally; the program installs it at
// start-up. While none is installed the hub's button reports (2,9,269).
using PantallaBaseDatosCodigos = void (*)();
void FijarPantallaBaseDatosCodigos(PantallaBaseDatosCodigos pantalla);
PantallaBaseDatosCodigos ObtenerPantallaBaseDatosCodigos();

// The result of the older screens when config.ini cannot be read at the opening.
constexpr int RESULTADO_CONFIGURACION_ILEGIBLE = -2000;

class CDlgConfiguracion : public CDlgBaseSimple {
 public:
  explicit CDlgConfiguracion(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnTomarDatos();
  void OnOpciones();
  // The instrument's settings: the driver's own dialog (its prism mode and laser then
  // taken from the instrument state file) or the instrument settings screen.
  void OnEquipo();
  void OnPrismaJalon();
  void OnBaseDatosCodigos();
  void OnGeodesia();
};

class CDlgGeodesia : public CDlgBaseSimple {
 public:
  explicit CDlgGeodesia(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  RegConfiguracion copia{};
  int fila = -1;
  CString huso;
};

class CDlgRobotizada : public CDlgBaseSimple {
 public:
  explicit CDlgRobotizada(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  CString modo;
  CString velocidad;
  CString tiempo;
  int busqueda = 0;
  CString patron;
  CString rangoH;
  CString rangoV;
};

class CDlgComunicacion : public CDlgBaseSimple {
 public:
  explicit CDlgComunicacion(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
