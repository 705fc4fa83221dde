// The slow test driver modules: the entries the live reading and its screens use, each
// taking the time the test chose and noting calls that overlap (PruebaLentaDriver.h).
// Which of them a module exports is chosen by its linker version script.
#include "tests/modules/PruebaLentaDriver.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

EstadoPruebaLenta g_estado;

// One call of an entry, from its start to its end: counted, noted in the sequence, and
// the overlap with any other call recorded.
class Llamada {
 public:
  explicit Llamada(IndiceEntradaDriver entrada, int32_t argumento = 0) {
    ++g_estado.llamadas[entrada];
    const int32_t n = ++g_estado.enCurso;
    int32_t maximo = g_estado.maximoEnCurso.load();
    while (n > maximo && !g_estado.maximoEnCurso.compare_exchange_weak(maximo, n)) {
    }
    const int32_t i = g_estado.numSecuencia.fetch_add(1);
    if (i < kMaxSecuenciaLenta) {
      g_estado.secuencia[i] = entrada;
      g_estado.argumentos[i] = argumento;
    }
    Esperar(g_estado.esperaMs[entrada]);
  }
  ~Llamada() { --g_estado.enCurso; }
  Llamada(const Llamada&) = delete;
  Llamada& operator=(const Llamada&) = delete;

  static void Esperar(int32_t milisegundos) {
    if (milisegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
  }
  // A reading held open until the test lets it go.
  static void Retener() {
    if (!g_estado.retener) return;
    ++g_estado.retenidas;
    while (g_estado.retener) Esperar(2);
    --g_estado.retenidas;
  }
};

int32_t Lectura(IndiceEntradaDriver entrada, double* a, double* b, double* c,
                bool distanciaPrimero) {
  Llamada llamada(entrada);
  Llamada::Retener();
  if (auto dentro = g_estado.dentroLectura.load()) dentro();
  if (!g_estado.resultadoLectura) return 0;
  if (distanciaPrimero) {
    *a = g_estado.distancia;
    *b = g_estado.hz;
    *c = g_estado.v;
  } else {
    *a = g_estado.hz;
    *b = g_estado.v;
    if (c) *c = g_estado.distancia;
  }
  return 1;
}

}  // namespace

extern "C" {

EstadoPruebaLenta* PruebaLentaEstado() {
  return &g_estado;
}

int32_t AbreCom(const char16_t*, uint32_t, uint8_t, uint8_t, uint8_t, int32_t) {
  Llamada llamada(kEntradaAbreCom);
  return 1;
}
int32_t CierraCom(void) {
  Llamada llamada(kEntradaCierraCom);
  return 1;
}
int32_t LecturaAngular(double* hz, double* v) {
  return Lectura(kEntradaLecturaAngular, hz, v, nullptr, false);
}
int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  return Lectura(kEntradaLecturaCompleta, hz, v, distancia, false);
}
int32_t LecturaTracking(double* distancia, double* hz, double* v) {
  return Lectura(kEntradaLecturaTracking, distancia, hz, v, true);
}
int32_t Bateria(int32_t* nivel) {
  Llamada llamada(kEntradaBateria);
  if (!g_estado.resultadoBateria) return 0;
  *nivel = g_estado.nivelBateria;
  return 1;
}
int32_t SoportaConsultas(void) {
  Llamada llamada(kEntradaSoportaConsultas);
  return 1;
}
int32_t ConsultaModoPrisma(void) {
  Llamada llamada(kEntradaConsultaModoPrisma);
  return g_estado.modoPrisma;
}
int32_t ActivaTracking(void) {
  Llamada llamada(kEntradaActivaTracking);
  g_estado.tracking = true;
  return 1;
}
int32_t DetieneTracking(void) {
  Llamada llamada(kEntradaDetieneTracking);
  g_estado.tracking = false;
  return 1;
}
int32_t DirectReflect(int32_t tipo) {
  Llamada llamada(kEntradaDirectReflect, tipo);
  return 1;
}
int32_t EstadoEstacion(int32_t estado) {
  Llamada llamada(kEntradaEstadoEstacion, estado);
  return 1;
}
int32_t EjecutaLectura(void) {
  Llamada llamada(kEntradaEjecutaLectura);
  return 1;
}
int32_t DetieneLectura(void) {
  Llamada llamada(kEntradaDetieneLectura);
  return 1;
}
// The raw send (the remote prism search's orders go through it): taken whole.
int32_t Enviar(const char*) {
  Llamada llamada(kEntradaEnviar);
  return 1;
}
// The raw receive answers once its time has passed, as a silent line does at its time-out.
int32_t Recibir(char* buffer) {
  Llamada llamada(kEntradaRecibir);
  std::strcpy(buffer, "lenta");
  return 1;
}
int32_t CambioCanalRadioFC200(void) {
  Llamada llamada(kEntradaCambioCanalRadioFC200);
  return 1;
}
int32_t SoportaRC2(void) {
  Llamada llamada(kEntradaSoportaRC2);
  return 1;
}

}  // extern "C"
