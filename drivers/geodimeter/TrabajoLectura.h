// The worker of a full reading that runs under a progress window, and the rule that ties
// the window's end to it: the worker writes into the window's result fields and ends the
// window, so the window may end only after its worker has been joined. A close the user
// asks for while the worker still talks to the port is held back: the worker is asked to
// stop at its next step, and the window ends (as cancelled) once it has been joined.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

// The results of the window: 1 when the worker ended it, 2 when the user closed it.
constexpr int kVentanaLecturaTerminada = 1;
constexpr int kVentanaLecturaCancelada = 2;

class TrabajoLectura {
 public:
  // The measurement; it should return soon after `detener` is set.
  using Medicion = std::function<void(const std::atomic<bool>& detener)>;

  explicit TrabajoLectura(Medicion medicion);
  // Asks the worker to stop and joins it.
  ~TrabajoLectura();
  TrabajoLectura(const TrabajoLectura&) = delete;
  TrabajoLectura& operator=(const TrabajoLectura&) = delete;

  // Starts the worker thread (once); `alTerminar` runs on it as its very last step, after
  // the measurement, to tell the window (a posted message; it must not wait for the
  // window). false when the thread cannot be started or was started before.
  bool Iniciar(std::function<void()> alTerminar);

  // The window's side. The user asks to close: false while the worker runs (the window
  // stays; the worker is asked to stop and the window is told as usual when it ends);
  // true when no worker runs, so the window may end at once, cancelled.
  bool PedirCierre();
  // The worker has told the window that it ended: joins it and returns the result the
  // window must end with (kVentanaLecturaTerminada, or kVentanaLecturaCancelada when a
  // close was asked for).
  int AlTerminar();

  // Joins the worker when it runs; afterwards nothing of it runs.
  void Unir();
  bool Iniciado() const { return hilo_.joinable(); }
  // The worker has run its last step (it may still have to be joined).
  bool Terminado() const { return terminado_.load(); }
  bool CierrePedido() const { return cierrePedido_.load(); }

 private:
  Medicion medicion_;
  std::thread hilo_;
  std::atomic<bool> detener_{false};
  std::atomic<bool> cierrePedido_{false};
  std::atomic<bool> unido_{false};
  std::atomic<bool> terminado_{false};
};

// Runs the worker with no window at all and joins it: kVentanaLecturaTerminada, or 0 when
// it could not be started. Where no display is up (a protocol test, a tool without a user
// interface) the full reading runs this way.
int EjecutarLecturaSinVentana(TrabajoLectura* trabajo);

// Runs a full reading under the progress window of the driver: the window is shown
// modally, starts the worker once it is up and advances its progress bar every 500 ms
// on the timer `idTemporizador`; it ends after the worker has ended and been joined.
// Returns the window's result (kVentanaLecturaTerminada, kVentanaLecturaCancelada), or 0
// when the window or the worker could not be started.
int EjecutarVentanaLectura(TrabajoLectura* trabajo, unsigned idTemporizador);
