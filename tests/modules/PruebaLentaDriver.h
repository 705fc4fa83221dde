// The state of the slow test driver modules ZQ_PruebaLenta and ZQ_PruebaLentaRC (the
// same with SoportaRC2): every entry takes the time the test chose, counts its calls and
// notes whether another call was running meanwhile, so that a test sees two threads
// talking to the instrument at once. The reading entries can be held open (an exchange
// that lasts until the test lets it end). Everything is atomic: the readers' threads,
// the user-interface thread and the test read and change it at once. The test reaches
// it through the module's extra entry "PruebaLentaEstado", which the program never looks
// up.
#pragma once

#include <atomic>
#include <cstdint>

#include "drivers/InterfazDriver.h"

constexpr int kMaxSecuenciaLenta = 4096;

struct EstadoPruebaLenta {
  std::atomic<int32_t> llamadas[NUM_ENTRADAS_DRIVER];
  std::atomic<int32_t> esperaMs[NUM_ENTRADAS_DRIVER];  // how long each entry takes
  std::atomic<int32_t> enCurso;                        // calls running now
  std::atomic<int32_t> maximoEnCurso;                  // the most that ran at once
  // The reading entries (LecturaAngular, LecturaCompleta, LecturaTracking) wait while
  // `retener` is set; `retenidas` counts those waiting.
  std::atomic<bool> retener;
  std::atomic<int32_t> retenidas;
  // What the readings give: their result and values.
  std::atomic<int32_t> resultadoLectura;
  std::atomic<double> hz;
  std::atomic<double> v;
  std::atomic<double> distancia;
  std::atomic<int32_t> nivelBateria;
  std::atomic<int32_t> resultadoBateria;
  std::atomic<int32_t> modoPrisma;  // ConsultaModoPrisma's answer
  std::atomic<bool> tracking;       // ActivaTracking sets it, DetieneTracking clears it
  // Every call in order: the entry, and its integer argument (0 for none).
  std::atomic<int32_t> numSecuencia;
  std::atomic<int32_t> secuencia[kMaxSecuenciaLenta];
  std::atomic<int32_t> argumentos[kMaxSecuenciaLenta];
  // Run by the reading entries inside the call, on the caller's thread, as a box the
  // driver raises there runs that thread's handlers; null: nothing.
  std::atomic<void (*)()> dentroLectura;
};

using FuncionEstadoPruebaLenta = EstadoPruebaLenta* (*)();

// Every count to 0, no waits, nothing held; readings succeed with hz 100, v 100 and 10 m.
inline void ReiniciarPruebaLenta(EstadoPruebaLenta* e) {
  for (int i = 0; i < NUM_ENTRADAS_DRIVER; ++i) {
    e->llamadas[i] = 0;
    e->esperaMs[i] = 0;
  }
  e->enCurso = 0;
  e->maximoEnCurso = 0;
  e->retener = false;
  e->retenidas = 0;
  e->resultadoLectura = 1;
  e->hz = 100.0;
  e->v = 100.0;
  e->distancia = 10.0;
  e->nivelBateria = 3;
  e->resultadoBateria = 1;
  e->modoPrisma = 1;
  e->tracking = false;
  e->numSecuencia = 0;
  e->dentroLectura = nullptr;
}
