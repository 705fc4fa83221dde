// The iterative reading screen "Lectura Iterativa": for monitoring, a robotic instrument on
// an oriented station turns to each point in turn, measures it and appends a results line,
// waits the interval and starts the cycle again until stopped. The run goes on a worker of
// the screen while the live reading is paused. What goes wrong (the measuring operations'
// own boxes included, the two-face ones among them) is posted to the screen, which shows it,
// one box at a time, while the worker goes on. The one box the worker waits for is the
// instruction to turn an instrument without motors to its other face: the second face is
// measured only after the user's OK. The screen never blocks on the worker: where it must
// wait for its end it waits processing messages.
#pragma once

#include <atomic>
#include <deque>
#include <string>

#include "core/VectorBloques.h"
#include "instrument/DlgBaseLectura.h"
#include "instrument/HilosPantalla.h"
#include "project/RegistrosPuntos.h"

// The shortest interval between cycles that a run accepts is one more than this, seconds.
constexpr int INTERVALO_MINIMO_EXCLUIDO = 3;
// The step of the worker's wait between cycles: a stop ends it within this (ms).
constexpr DWORD PASO_ESPERA_ITERATIVA_MS = 100;
// Posted by the worker: a point it could not turn to (wParam its index) or a results line it
// could not write.
constexpr UINT WM_ERROR_GIRO_ITERATIVA = WM_APP + 0x45;
constexpr UINT WM_ERROR_RESULTADO_ITERATIVA = WM_APP + 0x46;
// Posted by the worker: a box the measuring operations raised on it (lParam a heap copy of
// its text and flags, the screen's to free).
constexpr UINT WM_CUADRO_ITERATIVA = WM_APP + 0x47;

class CDlgLecturaIterativa : public CDlgBaseLectura {
 public:
  explicit CDlgLecturaIterativa(CWnd* padre = nullptr);
  ~CDlgLecturaIterativa() override;

  void IniciarDetener();
  void ElegirPunto(int cual);

  bool Ejecutando() const { return ejecutando_.load(); }
  int Ciclos() const { return ciclos_.load(); }
  int Lecturas() const { return lecturas_.load(); }
  const CVectorBloques<RegPunto>& ListaEjecucion() const { return lista_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Detener();
  void HiloLecturaIterativa(int intervalo, int dosCaras);
  // 1 measured and written, 0 no reading, -1 not turned, -2 the results line not written.
  int MedirPuntoEjecucion(const RegPunto& punto, int dosCaras);
  // The worker's box receiver (CDesvioCuadros): posts the box to the screen.
  static void PublicarCuadro(void* pantalla, const char* texto, unsigned tipo);
  // Shows the worker's boxes in order, one at a time (user-interface thread).
  void MostrarCuadrosPendientes();

  struct CuadroPendiente {
    std::string texto;
    unsigned tipo = 0;
  };
  std::deque<CuadroPendiente> cuadros_;  // user-interface thread only
  bool mostrandoCuadro_ = false;
  HWND ventanaTrabajo_ = nullptr;  // the window the worker posts to, set before it starts

  char ficheroPuntos_[256] = {};
  RegPunto p1_{};
  RegPunto p2_{};
  bool hayP1_ = false;
  bool hayP2_ = false;
  CVectorBloques<RegPunto> lista_;
  CString textoIntervalo_ = "10";
  int dosCaras_ = 0;
  int ficheroPuntosMarcado_ = 1;
  int intervalo_ = 1;
  std::atomic<bool> ejecutando_{false};
  std::atomic<bool> parar_{false};
  std::atomic<int> ciclos_{0};
  std::atomic<int> lecturas_{0};
  bool lecturaPausada_ = false;
  // Last: its workers end before the members they read go.
  CHilosPantalla hilos_;
};
