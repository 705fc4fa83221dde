// The state of the test driver modules ZQ_PruebaNormal, ZQ_PruebaRC, ZQ_PruebaConf,
// ZQ_PruebaMinima and ZQ_PruebaSoloRC: one source, each module exporting its own set of
// entries. Every entry counts its calls, notes itself in the call log and returns what
// the test chose; the readings come from queues the test fills. The test reaches the
// state through the module's extra entry "PruebaEstadoDriver", which the program never
// looks up.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "drivers/InterfazDriver.h"

// One scripted reading: the entry's result and the values it writes on success.
struct LecturaPrueba {
  int32_t resultado = 1;
  double hz = 0;
  double v = 0;
  double distancia = 0;
  int32_t esperaMs = 0;  // how long the entry takes before it answers
};

constexpr int kMaxLecturasPrueba = 32;

struct EstadoPruebaDriver {
  int32_t resultado[NUM_ENTRADAS_DRIVER];  // what each entry returns
  int32_t llamadas[NUM_ENTRADAS_DRIVER];   // how often each was called
  // Full and angle readings: taken in order from the queue while it lasts, else `fija`.
  LecturaPrueba completas[kMaxLecturasPrueba];
  int numCompletas;
  int siguienteCompleta;
  LecturaPrueba angulares[kMaxLecturasPrueba];
  int numAngulares;
  int siguienteAngular;
  LecturaPrueba fija;
  int32_t codigoError;                 // written by ObtenerError
  int32_t enRango1, enRango2;          // written back by ConsultaTilt
  int32_t presetRango1, presetRango2;  // the flags as ConsultaTilt found them
  int32_t nivelBateria;
  // The arguments of the last calls.
  char puerto[32];         // AbreCom's port name, narrowed
  int32_t lineaPuerto[5];  // AbreCom: baud rate, data bits, stop bits, parity, flow control
  double reales[3];        // the last real arguments (Posicionar: hz, v; EnviaCoordsBase: x, y, z)
  int32_t enteros[2];      // the last integer arguments
  char texto[512];         // the text of Enviar or LeerConfiguracion
  char registro[8192];     // "Entrada;" or "Entrada(n);" per call, in order
  // What NivelElectronico writes (two tilt values, two angles) and how long a reading
  // (mode 1) takes before it answers.
  double nivel[4];
  int32_t esperaNivelMs;
  // Set: Posicionar turns the instrument, so the fixed reading answers with the direction
  // it was turned to (its increments added to hz, the vertical one taken from v).
  int32_t girarLectura;
  // Set: a full reading, once counted, waits until the test clears it (RetenerCompletas).
  int32_t retenerCompletas;
  // The lock over `llamadas` and `registro` (BloqueoEstadoPrueba): a plain word, so that the
  // state stays a plain record the test can reset by assignment.
  mutable int32_t cerrojo;
};

// Holds the full readings (an exchange that lasts until the test lets it end) or lets them
// go; read by the module's callers' threads as it changes.
inline void RetenerCompletas(EstadoPruebaDriver* estado, bool retener) {
  std::atomic_ref<int32_t>(estado->retenerCompletas).store(retener ? 1 : 0);
}
inline bool CompletasRetenidas(const EstadoPruebaDriver* estado) {
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(estado->retenerCompletas)).load() != 0;
}

// Holds the state's lock while it lives. The module counts and notes each call under it; a
// test that watches the calls while a screen's reader is running reads them under it too
// (RegistroPrueba, LlamadasPrueba).
class BloqueoEstadoPrueba {
 public:
  explicit BloqueoEstadoPrueba(const EstadoPruebaDriver* estado) : cerrojo_(estado->cerrojo) {
    while (cerrojo_.exchange(1, std::memory_order_acquire)) std::this_thread::yield();
  }
  ~BloqueoEstadoPrueba() { cerrojo_.store(0, std::memory_order_release); }
  BloqueoEstadoPrueba(const BloqueoEstadoPrueba&) = delete;
  BloqueoEstadoPrueba& operator=(const BloqueoEstadoPrueba&) = delete;

 private:
  std::atomic_ref<int32_t> cerrojo_;
};

inline std::string RegistroPrueba(const EstadoPruebaDriver* estado) {
  BloqueoEstadoPrueba bloqueo(estado);
  return estado->registro;
}
inline void VaciarRegistroPrueba(EstadoPruebaDriver* estado) {
  BloqueoEstadoPrueba bloqueo(estado);
  estado->registro[0] = '\0';
}
inline int32_t LlamadasPrueba(const EstadoPruebaDriver* estado, IndiceEntradaDriver entrada) {
  BloqueoEstadoPrueba bloqueo(estado);
  return estado->llamadas[entrada];
}

using FuncionEstadoPrueba = EstadoPruebaDriver* (*)();

inline void ReiniciarEstadoPrueba(EstadoPruebaDriver* estado) {
  *estado = EstadoPruebaDriver{};
  for (int32_t& r : estado->resultado) r = 1;
  estado->enRango1 = estado->enRango2 = 1;
  estado->fija = LecturaPrueba{1, 100.0, 100.0, 10.0};
  estado->nivel[0] = 0.5;
  estado->nivel[1] = -2.0;
  estado->nivel[2] = estado->nivel[3] = -1.0;
}
