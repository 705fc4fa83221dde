// The robotic turn screen "Robotizado. Giro": turns a remote-controlled instrument from
// the target, by typed increments, by steps with four arrows, or towards a point or a base
// of the current project, and starts or stops the remote prism search, with the live
// reading shown. Every turn goes to the instrument as an increment from the current
// direction (gons; positive turns clockwise and the telescope upwards).
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBaseLectura.h"

// The result when no project is open.
constexpr int RESULTADO_SIN_PROYECTO = -2000;
// The step of an arrow when none is typed (gons).
constexpr double PASO_GIRO_DEFECTO = 5.0;

class CDlgRobotizadoGiro : public CDlgBaseLectura {
 public:
  explicit CDlgRobotizadoGiro(CWnd* padre = nullptr);

  // The paths found at the opening ("" when the project has none).
  const char* FicheroBases() const { return ficheroBases; }
  const char* FicheroPuntos() const { return ficheroPuntos; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnGirar();
  void OnFlecha(int id);
  void OnGirarPunto();
  void OnGirarBase();
  void OnElegir(bool bases);
  // Starts or stops the remote prism search, the live reading paused around it.
  void OnBusqueda(bool iniciar);
  // Turns by the increments, the live reading paused around the exchange.
  void Girar(double incrementoH, double incrementoV);
  // Turns to aim at the target from the station, from the last complete live reading
  // taken after the screen's last turn.
  void GirarHacia(const RegPunto3D& objetivo);
  // After a turn of the screen the readings taken before it no longer give the
  // instrument's direction: waits (processing messages, the live reading running) for
  // one taken after it. False when none came in time or the screen is ending.
  bool EsperarLecturaTrasGiro();

  CString incrementoH;
  CString incrementoV;
  CString nombreBase;
  CString nombrePunto;
  CString pasoH;
  CString pasoV;
  char ficheroBases[256] = "";
  int hayBases = 0;
  char ficheroPuntos[256] = "";
  int hayPuntos = 0;
  CBotonImagen flechas[4];
  bool giroHecho = false;         // the screen has turned the instrument
  DWORD finUltimoGiro = 0;        // GetTickCount when its last turn returned
  bool esperandoLectura = false;  // inside EsperarLecturaTrasGiro
};

// Builds the screen without a parent, runs it and destroys it.
int AbrirDialogoGiroRobotizado();
