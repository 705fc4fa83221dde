// The test driver modules: every entry of the driver interface, scripted through the
// state of PruebaEntradasDriver.h. Which of them a module exports is chosen by its
// linker version script (tests/CMakeLists.txt).
#include "tests/modules/PruebaEntradasDriver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

EstadoPruebaDriver g_estado = [] {
  EstadoPruebaDriver estado;
  ReiniciarEstadoPrueba(&estado);
  return estado;
}();

// Counts a call of the entry and notes it in the log, under the lock the test reads them by
// (the live reading calls from its own thread while the test watches).
void Anotar(IndiceEntradaDriver entrada, const char* texto) {
  BloqueoEstadoPrueba bloqueo(&g_estado);
  ++g_estado.llamadas[entrada];
  const size_t largo = std::strlen(g_estado.registro);
  std::snprintf(g_estado.registro + largo, sizeof g_estado.registro - largo, "%s;", texto);
}

// Counts the call, notes it and gives the entry's chosen result.
int32_t Llamada(IndiceEntradaDriver entrada) {
  Anotar(entrada, g_EntradasDriver[entrada].nombre);
  return g_estado.resultado[entrada];
}

int32_t LlamadaEntero(IndiceEntradaDriver entrada, int32_t valor) {
  char texto[96];
  std::snprintf(texto, sizeof texto, "%s(%d)", g_EntradasDriver[entrada].nombre, valor);
  Anotar(entrada, texto);
  g_estado.enteros[0] = valor;
  return g_estado.resultado[entrada];
}

// The next reading of the queue (or the fixed one), after the time it takes.
LecturaPrueba Siguiente(LecturaPrueba* cola, int numero, int* siguiente) {
  LecturaPrueba lectura;
  {
    // Under the lock: a turn may change the fixed reading meanwhile.
    BloqueoEstadoPrueba bloqueo(&g_estado);
    lectura = *siguiente < numero ? cola[(*siguiente)++] : g_estado.fija;
  }
  if (lectura.esperaMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(lectura.esperaMs));
  return lectura;
}

}  // namespace

extern "C" {

EstadoPruebaDriver* PruebaEstadoDriver() {
  return &g_estado;
}

int32_t AbreCom(const char16_t* puerto, uint32_t baudios, uint8_t bitsDatos, uint8_t bitsParada,
                uint8_t paridad, int32_t controlFlujo) {
  size_t i = 0;
  for (; puerto && puerto[i] && i + 1 < sizeof g_estado.puerto; ++i)
    g_estado.puerto[i] = static_cast<char>(puerto[i]);
  g_estado.puerto[i] = '\0';
  g_estado.lineaPuerto[0] = static_cast<int32_t>(baudios);
  g_estado.lineaPuerto[1] = bitsDatos;
  g_estado.lineaPuerto[2] = bitsParada;
  g_estado.lineaPuerto[3] = paridad;
  g_estado.lineaPuerto[4] = controlFlujo;
  char texto[64];
  std::snprintf(texto, sizeof texto, "AbreCom(%s)", g_estado.puerto);
  Anotar(kEntradaAbreCom, texto);
  return g_estado.resultado[kEntradaAbreCom];
}
int32_t CierraCom(void) {
  return Llamada(kEntradaCierraCom);
}
int32_t LecturaAngular(double* hz, double* v) {
  Anotar(kEntradaLecturaAngular, "LecturaAngular");
  LecturaPrueba l =
      Siguiente(g_estado.angulares, g_estado.numAngulares, &g_estado.siguienteAngular);
  if (!l.resultado) return 0;
  *hz = l.hz;
  *v = l.v;
  return l.resultado;
}
int32_t LecturaCompleta(double* hz, double* v, double* distancia) {
  Anotar(kEntradaLecturaCompleta, "LecturaCompleta");
  while (CompletasRetenidas(&g_estado)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  LecturaPrueba l =
      Siguiente(g_estado.completas, g_estado.numCompletas, &g_estado.siguienteCompleta);
  if (!l.resultado) return 0;
  *hz = l.hz;
  *v = l.v;
  *distancia = l.distancia;
  return l.resultado;
}
int32_t OrientaAparato(double hz) {
  g_estado.reales[0] = hz;
  char texto[64];
  std::snprintf(texto, sizeof texto, "OrientaAparato(%.4f)", hz);
  Anotar(kEntradaOrientaAparato, texto);
  return g_estado.resultado[kEntradaOrientaAparato];
}
int32_t EnviaCoordsBase(double x, double y, double z) {
  g_estado.reales[0] = x;
  g_estado.reales[1] = y;
  g_estado.reales[2] = z;
  return Llamada(kEntradaEnviaCoordsBase);
}
int32_t EnviaAlturaAparato(double altura) {
  g_estado.reales[0] = altura;
  return Llamada(kEntradaEnviaAlturaAparato);
}
int32_t AltaPrecision(int32_t modo) {
  return LlamadaEntero(kEntradaAltaPrecision, modo);
}
int32_t ConexionBluetooth(int32_t activar) {
  return LlamadaEntero(kEntradaConexionBluetooth, activar);
}
int32_t CambiarModoMedicion(int32_t modo) {
  return LlamadaEntero(kEntradaCambiarModoMedicion, modo);
}
int32_t Posicionar(double hz, double v, int32_t girarHz, int32_t girarV) {
  g_estado.reales[0] = hz;
  g_estado.reales[1] = v;
  g_estado.enteros[0] = girarHz;
  g_estado.enteros[1] = girarV;
  char texto[96];
  std::snprintf(texto, sizeof texto, "Posicionar(%.4f,%.4f,%d,%d)", hz, v, girarHz, girarV);
  Anotar(kEntradaPosicionar, texto);
  if (g_estado.girarLectura && g_estado.resultado[kEntradaPosicionar]) {
    BloqueoEstadoPrueba bloqueo(&g_estado);
    g_estado.fija.hz = std::fmod(g_estado.fija.hz + hz + 400.0, 400.0);
    g_estado.fija.v -= v;  // upwards: a smaller zenith angle
  }
  return g_estado.resultado[kEntradaPosicionar];
}
int32_t PunteroLaser(int32_t activar) {
  return LlamadaEntero(kEntradaPunteroLaser, activar);
}
int32_t DirectReflect(int32_t modo) {
  return LlamadaEntero(kEntradaDirectReflect, modo);
}
int32_t Compensar(void) {
  return Llamada(kEntradaCompensar);
}
int32_t EstadoCompensador(int32_t activar) {
  return LlamadaEntero(kEntradaEstadoCompensador, activar);
}
int32_t DeshabilitarCompensador(void) {
  return Llamada(kEntradaDeshabilitarCompensador);
}
int32_t Bateria(int32_t* nivel) {
  *nivel = g_estado.nivelBateria;
  return Llamada(kEntradaBateria);
}
int32_t Enviar(const char* orden) {
  std::snprintf(g_estado.texto, sizeof g_estado.texto, "%s", orden);
  return Llamada(kEntradaEnviar);
}
int32_t Recibir(char* buffer) {
  std::strcpy(buffer, "respuesta");
  return Llamada(kEntradaRecibir);
}
// The size the caller gave goes to enteros[0]; the text says which entry answered.
int32_t RecibirTamano(char* buffer, int32_t tamano) {
  std::snprintf(buffer, static_cast<size_t>(tamano), "respuesta con tamano");
  return LlamadaEntero(kEntradaRecibirTamano, tamano);
}
int32_t EsRobotizada(void) {
  return Llamada(kEntradaEsRobotizada);
}
int32_t EsConfigurable(void) {
  return Llamada(kEntradaEsConfigurable);
}
int32_t MuestraAngulos(void) {
  return Llamada(kEntradaMuestraAngulos);
}
int32_t BusquedaPrisma(double* ventanaHz, double* ventanaV) {
  g_estado.reales[0] = *ventanaHz;
  g_estado.reales[1] = *ventanaV;
  *ventanaHz = *ventanaV = -1.0;  // a driver that changes the window it was given
  return Llamada(kEntradaBusquedaPrisma);
}
int32_t SoportaBusquedaPrisma(void) {
  return Llamada(kEntradaSoportaBusquedaPrisma);
}
int32_t ObtenerError(int32_t* codigo) {
  *codigo = g_estado.codigoError;
  return Llamada(kEntradaObtenerError);
}
int32_t LeerConfiguracion(const char* fichero) {
  std::snprintf(g_estado.texto, sizeof g_estado.texto, "%s", fichero);
  return Llamada(kEntradaLeerConfiguracion);
}
int32_t SoportaRC2(void) {
  return Llamada(kEntradaSoportaRC2);
}
int32_t DetieneLectura(void) {
  return Llamada(kEntradaDetieneLectura);
}
int32_t EjecutaLectura(void) {
  return Llamada(kEntradaEjecutaLectura);
}
int32_t LocalizarPrisma(void) {
  return Llamada(kEntradaLocalizarPrisma);
}
int32_t EstadoEstacion(int32_t conPrisma) {
  return LlamadaEntero(kEntradaEstadoEstacion, conPrisma);
}
int32_t CirculoInverso(void) {
  return Llamada(kEntradaCirculoInverso);
}
int32_t SleepConexion(void) {
  return Llamada(kEntradaSleepConexion);
}
int32_t SoportaPrismaLejano(void) {
  return Llamada(kEntradaSoportaPrismaLejano);
}
int32_t SoportaAzimutReplanteo(void) {
  return Llamada(kEntradaSoportaAzimutReplanteo);
}
int32_t AzimutReplanteo(double azimut) {
  g_estado.reales[0] = azimut;
  return Llamada(kEntradaAzimutReplanteo);
}
int32_t kLecturaAngularTracking(double* hz, double* v) {
  *hz = g_estado.fija.hz;
  *v = g_estado.fija.v;
  return Llamada(kEntradakLecturaAngularTracking);
}
int32_t ConfEquipo(void) {
  return Llamada(kEntradaConfEquipo);
}
int32_t SoportaConsultas(void) {
  return Llamada(kEntradaSoportaConsultas);
}
int32_t ConsultaModoPrisma(void) {
  return Llamada(kEntradaConsultaModoPrisma);
}
int32_t DesactivaLaserPorSeguridad(void) {
  return Llamada(kEntradaDesactivaLaserPorSeguridad);
}
int32_t BusquedaAutomatica(int32_t activar, int32_t segundos) {
  g_estado.enteros[1] = segundos;
  return LlamadaEntero(kEntradaBusquedaAutomatica, activar);
}
int32_t SoportaBusquedaAutomatica(void) {
  return Llamada(kEntradaSoportaBusquedaAutomatica);
}
int32_t PrecisionGiro(int32_t precision) {
  return LlamadaEntero(kEntradaPrecisionGiro, precision);
}
int32_t SoportaPrecisionGiro(void) {
  return Llamada(kEntradaSoportaPrecisionGiro);
}
int32_t TiempoMaximoLectura(int32_t segundos) {
  return LlamadaEntero(kEntradaTiempoMaximoLectura, segundos);
}
int32_t ActivaRadioFC200(int32_t activar) {
  return LlamadaEntero(kEntradaActivaRadioFC200, activar);
}
int32_t ActivaCompensadores(void) {
  return Llamada(kEntradaActivaCompensadores);
}
int32_t DesactivaCompensadores(void) {
  return Llamada(kEntradaDesactivaCompensadores);
}
int32_t SoportaNivelElectronico(void) {
  return Llamada(kEntradaSoportaNivelElectronico);
}
int32_t NivelElectronico(double* inclinacion1, double* inclinacion2, double* valor3, double* valor4,
                         int32_t modo) {
  if (modo == 1 && g_estado.esperaNivelMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(g_estado.esperaNivelMs));
  *inclinacion1 = g_estado.nivel[0];
  *inclinacion2 = g_estado.nivel[1];
  *valor3 = g_estado.nivel[2];
  *valor4 = g_estado.nivel[3];
  return LlamadaEntero(kEntradaNivelElectronico, modo);
}
int32_t CambioCanalRadioFC200(void) {
  return Llamada(kEntradaCambioCanalRadioFC200);
}
int32_t ConfiguraPPM(uint64_t /*valor*/) {
  return Llamada(kEntradaConfiguraPPM);
}
int32_t ActivaTracking(void) {
  return Llamada(kEntradaActivaTracking);
}
int32_t ProcLecturaCompletaSD(double* hz, double* v, double* distancia) {
  *hz = g_estado.fija.hz;
  *v = g_estado.fija.v;
  *distancia = g_estado.fija.distancia;
  return Llamada(kEntradaProcLecturaCompletaSD);
}
int32_t DetieneTracking(void) {
  return Llamada(kEntradaDetieneTracking);
}
int32_t SoportaTilt(void) {
  return Llamada(kEntradaSoportaTilt);
}
int32_t ConsultaTilt(double* inclinacion1, double* inclinacion2, int32_t* enRango1,
                     int32_t* enRango2) {
  g_estado.presetRango1 = *enRango1;
  g_estado.presetRango2 = *enRango2;
  *inclinacion1 = 0.001;
  *inclinacion2 = 0.002;
  *enRango1 = g_estado.enRango1;
  *enRango2 = g_estado.enRango2;
  return Llamada(kEntradaConsultaTilt);
}
int32_t SoportaTracking(void) {
  return Llamada(kEntradaSoportaTracking);
}
int32_t LecturaTracking(double* distancia, double* hz, double* v) {
  *distancia = g_estado.fija.distancia;
  *hz = g_estado.fija.hz;
  *v = g_estado.fija.v;
  return Llamada(kEntradaLecturaTracking);
}
int32_t SoportaTrackingRC(void) {
  return Llamada(kEntradaSoportaTrackingRC);
}
int32_t ActivaTrackingRC(void) {
  return Llamada(kEntradaActivaTrackingRC);
}
int32_t DetieneTrackingRC(void) {
  return Llamada(kEntradaDetieneTrackingRC);
}
int32_t LocalizarPrismaTracking(void) {
  return Llamada(kEntradaLocalizarPrismaTracking);
}

}  // extern "C"

// Exported only under its decorated C++ name: a lookup by the plain name misses it.
int Posicionar(double hz, double v) {
  g_estado.reales[0] = hz;
  g_estado.reales[1] = v;
  return 1;
}
