// The binding of the instrument's driver library: the one library that is loaded, its
// entries found by their plain names, and a call and a presence test per entry.
//
// A driver exports only what its instrument can do. A missing entry is never an error
// here: its call returns 0, as a refusal by the driver would, and its presence test 0.
// What the program shows for a failure, manual mode and the per-driver rules are the
// business of the instrument operations (OperacionesEquipo.h); opening and closing the
// instrument are in AperturaEquipo.h.
//
// Every call into the driver is an exchange, and the driver gets one at a time: the
// reader's poll, a screen's own measure and a worker's reading may come at once from
// their threads, and each waits until the one inside has returned (the user-interface
// thread processing messages meanwhile, as a worker's exchange may wait on it). A thread
// already inside an exchange goes on into the driver: a message box the driver raises on
// the user-interface thread runs that thread's handlers, whose own exchanges must not
// wait for the one beneath them. Screens still hand the line over by pausing their reader
// (LecturaEnVivo.h); this only keeps two calls from ever meeting on it. The library is
// never unloaded, nor another bound, while an exchange is inside it.
//
// Angles are gons, lengths metres, as the drivers take them.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "drivers/InterfazDriver.h"
#include "platform/base/modules.h"

// Every entry the program looks up, in the order of the driver's name table.
// clang-format off
#define ORVZQ_NOMBRES_ENTRADAS_EQUIPO(X)                                                   \
  X(AbreCom) X(CierraCom) X(LecturaAngular) X(LecturaCompleta) X(OrientaAparato)          \
  X(EnviaCoordsBase) X(EnviaAlturaAparato) X(AltaPrecision) X(ConexionBluetooth)          \
  X(CambiarModoMedicion) X(Posicionar) X(PunteroLaser) X(DirectReflect) X(Compensar)      \
  X(EstadoCompensador) X(DeshabilitarCompensador) X(Bateria) X(Enviar) X(Recibir)         \
  X(EsRobotizada) X(EsConfigurable) X(MuestraAngulos) X(BusquedaPrisma)                   \
  X(SoportaBusquedaPrisma) X(ObtenerError) X(LeerConfiguracion) X(SoportaRC2)             \
  X(DetieneLectura) X(EjecutaLectura) X(LocalizarPrisma) X(EstadoEstacion)                \
  X(CirculoInverso) X(SleepConexion) X(SoportaPrismaLejano) X(SoportaAzimutReplanteo)     \
  X(AzimutReplanteo) X(kLecturaAngularTracking) X(ConfEquipo) X(SoportaConsultas)         \
  X(ConsultaModoPrisma) X(DesactivaLaserPorSeguridad) X(BusquedaAutomatica)               \
  X(SoportaBusquedaAutomatica) X(PrecisionGiro) X(SoportaPrecisionGiro)                   \
  X(TiempoMaximoLectura) X(ActivaRadioFC200) X(ActivaCompensadores)                       \
  X(DesactivaCompensadores) X(SoportaNivelElectronico) X(NivelElectronico)                \
  X(CambioCanalRadioFC200) X(ConfiguraPPM) X(ActivaTracking) X(ProcLecturaCompletaSD)     \
  X(DetieneTracking) X(SoportaTilt) X(ConsultaTilt) X(SoportaTracking) X(LecturaTracking) \
  X(SoportaTrackingRC) X(ActivaTrackingRC) X(DetieneTrackingRC) X(LocalizarPrismaTracking)

// The entries whose call operation calls the entry with the caller's arguments as they
// are: (name, function type, parameters, arguments).
#define ORVZQ_LLAMADAS_DIRECTAS_EQUIPO(X)                                                      \
  X(LecturaAngular, FuncionDosPunterosReales, (double* hz, double* v), (hz, v))                \
  X(LecturaCompleta, FuncionTresPunterosReales, (double* hz, double* v, double* distancia),    \
    (hz, v, distancia))                                                                        \
  X(OrientaAparato, FuncionReal, (double hz), (hz))                                            \
  X(EnviaCoordsBase, FuncionTresReales, (double x, double y, double z), (x, y, z))             \
  X(EnviaAlturaAparato, FuncionReal, (double altura), (altura))                                \
  X(AltaPrecision, FuncionEntero, (int modo), (modo))                                          \
  X(ConexionBluetooth, FuncionEntero, (int activar), (activar))                                \
  X(CambiarModoMedicion, FuncionEntero, (int modo), (modo))                                    \
  X(Posicionar, FuncionPosicionar, (double hz, double v, int girarHz, int girarV),             \
    (hz, v, girarHz, girarV))                                                                  \
  X(PunteroLaser, FuncionEntero, (int activar), (activar))                                     \
  X(DirectReflect, FuncionEntero, (int tipo), (tipo))                                          \
  X(Compensar, FuncionSinArgumentos, (), ())                                                   \
  X(DeshabilitarCompensador, FuncionSinArgumentos, (), ())                                     \
  X(Bateria, FuncionPunteroEntero, (int* nivel), (nivel))                                      \
  X(Enviar, FuncionTexto, (const char* texto), (texto))                                        \
  X(Recibir, FuncionBufferTexto, (char* buffer), (buffer))                                     \
  X(EsRobotizada, FuncionSinArgumentos, (), ())                                                \
  X(EsConfigurable, FuncionSinArgumentos, (), ())                                              \
  X(MuestraAngulos, FuncionSinArgumentos, (), ())                                              \
  X(SoportaBusquedaPrisma, FuncionSinArgumentos, (), ())                                       \
  X(ObtenerError, FuncionPunteroEntero, (int* codigo), (codigo))                               \
  X(LeerConfiguracion, FuncionTexto, (const char* fichero), (fichero))                         \
  X(SoportaRC2, FuncionSinArgumentos, (), ())                                                  \
  X(DetieneLectura, FuncionSinArgumentos, (), ())                                              \
  X(EjecutaLectura, FuncionSinArgumentos, (), ())                                              \
  X(LocalizarPrisma, FuncionSinArgumentos, (), ())                                             \
  X(EstadoEstacion, FuncionEntero, (int estado), (estado))                                     \
  X(CirculoInverso, FuncionSinArgumentos, (), ())                                              \
  X(SleepConexion, FuncionSinArgumentos, (), ())                                               \
  X(SoportaPrismaLejano, FuncionSinArgumentos, (), ())                                         \
  X(SoportaAzimutReplanteo, FuncionSinArgumentos, (), ())                                      \
  X(AzimutReplanteo, FuncionReal, (double hz), (hz))                                           \
  X(kLecturaAngularTracking, FuncionDosPunterosReales, (double* hz, double* v), (hz, v))       \
  X(ConfEquipo, FuncionSinArgumentos, (), ())                                                  \
  X(SoportaConsultas, FuncionSinArgumentos, (), ())                                            \
  X(DesactivaLaserPorSeguridad, FuncionSinArgumentos, (), ())                                  \
  X(BusquedaAutomatica, FuncionDosEnteros, (int activar, int segundos), (activar, segundos))   \
  X(SoportaBusquedaAutomatica, FuncionSinArgumentos, (), ())                                   \
  X(PrecisionGiro, FuncionEntero, (int precision), (precision))                                \
  X(SoportaPrecisionGiro, FuncionSinArgumentos, (), ())                                        \
  X(TiempoMaximoLectura, FuncionEntero, (int segundos), (segundos))                            \
  X(ActivaRadioFC200, FuncionEntero, (int activar), (activar))                                 \
  X(ActivaCompensadores, FuncionSinArgumentos, (), ())                                         \
  X(DesactivaCompensadores, FuncionSinArgumentos, (), ())                                      \
  X(SoportaNivelElectronico, FuncionSinArgumentos, (), ())                                     \
  X(NivelElectronico, FuncionNivelElectronico,                                                 \
    (double* inclinacion1, double* inclinacion2, double* valor3, double* valor4, int modo),    \
    (inclinacion1, inclinacion2, valor3, valor4, modo))                                        \
  X(CambioCanalRadioFC200, FuncionSinArgumentos, (), ())                                       \
  X(ConfiguraPPM, FuncionConfiguraPPM, (uint64_t valor), (valor))                              \
  X(ActivaTracking, FuncionSinArgumentos, (), ())                                              \
  X(ProcLecturaCompletaSD, FuncionTresPunterosReales, (double* hz, double* v, double* distancia), \
    (hz, v, distancia))                                                                        \
  X(DetieneTracking, FuncionSinArgumentos, (), ())                                             \
  X(SoportaTilt, FuncionSinArgumentos, (), ())                                                 \
  X(ConsultaTilt, FuncionConsultaTilt,                                                         \
    (double* inclinacion1, double* inclinacion2, int* enRango1, int* enRango2),                \
    (inclinacion1, inclinacion2, enRango1, enRango2))                                          \
  X(SoportaTracking, FuncionSinArgumentos, (), ())                                             \
  X(LecturaTracking, FuncionTresPunterosReales, (double* distancia, double* hz, double* v),    \
    (distancia, hz, v))                                                                        \
  X(SoportaTrackingRC, FuncionSinArgumentos, (), ())                                           \
  X(ActivaTrackingRC, FuncionSinArgumentos, (), ())                                            \
  X(DetieneTrackingRC, FuncionSinArgumentos, (), ())                                           \
  X(LocalizarPrismaTracking, FuncionSinArgumentos, (), ())
// clang-format on

class CControladorEquipo {
 public:
  CControladorEquipo();
  ~CControladorEquipo();
  CControladorEquipo(const CControladorEquipo&) = delete;
  CControladorEquipo& operator=(const CControladorEquipo&) = delete;

  // Unloads the library in place, then loads the one the path names and binds its
  // entries. Only a driver library of the program folder loads: a plain file name
  // "ZQ_<model>.dll" (or ".so"), either alone or after the program folder. Anything
  // else, or a library that cannot be loaded: message box "No se carga la DLL" and 0.
  int Cargar(const char* ruta);
  // Closes the port through the driver (unless the configured port is 3), closes the
  // auxiliary radio channel in remote-control mode, frees the library and forgets every
  // entry; 0 (everything kept) when the library cannot be freed.
  int Descargar();
  // 1 when at least one entry is bound.
  int EstaCargado() const;
  // 1 after a successful AbreCom, 0 after a successful CierraCom.
  int PuertoAbierto() const { return puertoAbierto.load(); }
  // An exchange with the instrument failed: the line may be gone while the port stays
  // open on it. Noted until the port is opened again or the library changes.
  void AnotarFalloEnlace() { enlaceFallido.store(1); }
  // 1 when a failure was noted since; the note is taken away.
  int TomarFalloEnlace() { return enlaceFallido.exchange(0); }

  // Opens the port: 1 without reaching the driver when it is already open; 0 when the
  // entry is missing; else the driver's result, kept as the port-open flag.
  int AbreCom(const char16_t* puerto, int baudios, int bitsDatos, int bitsParada, int paridad,
              int controlFlujo);
  // Closes the port: 1 when it is not open; 0 when the entry is missing; else 1 and the
  // flag cleared when the driver closed it, 0 (flag kept) when it did not.
  int CierraCom();
  // The search window goes to the driver as copies, so the caller's values never change.
  int BusquedaPrisma(double rangoHz, double rangoV);
  // Without the entry: 1 when the configuration measures with a prism, else 0.
  int ConsultaModoPrisma();
  // The two uses of EstadoCompensador: with the on/off argument, and the reading of the
  // state, which passes the configured compensator check (controlCompensador) so that a
  // driver reading its argument never switches the compensator against the settings.
  int EstadoCompensador(int activar);
  int LeerEstadoCompensador();
  // One received line into the caller's `tamano` bytes, cut to fit: through RecibirTamano
  // when the driver exports it, else through Recibir into a buffer of the binding's own,
  // as large as the terminal has always given it, copied bounded. 0 when tamano is below
  // 1, the driver failed or exports neither.
  int RecibirLinea(char* buffer, int tamano);
  int TieneRecibirTamano() const { return recibirTamano != nullptr; }

  // One call per entry, named after it: the entry's result, 0 when it is missing.
#define ORVZQ_LLAMADA_DIRECTA(nombre, tipo, parametros, argumentos)           \
  int nombre parametros {                                                     \
    Intercambio intercambio(*this);                                           \
    auto funcion = reinterpret_cast<tipo>(entradas[kEntrada##nombre].load()); \
    return funcion ? funcion argumentos : 0;                                  \
  }
  ORVZQ_LLAMADAS_DIRECTAS_EQUIPO(ORVZQ_LLAMADA_DIRECTA)
#undef ORVZQ_LLAMADA_DIRECTA

  // TieneAbreCom() ... TieneLocalizarPrismaTracking(): 1 when the driver exports it.
#define ORVZQ_PRESENCIA(nombre)                          \
  int Tiene##nombre() const {                            \
    return entradas[kEntrada##nombre].load() != nullptr; \
  }
  ORVZQ_NOMBRES_ENTRADAS_EQUIPO(ORVZQ_PRESENCIA)
#undef ORVZQ_PRESENCIA

 private:
  // One exchange with the driver, held for the object's life: it waits until no other
  // thread's exchange is inside the driver (processing messages on the user-interface
  // thread) and keeps every other thread's out until it ends. Inside an exchange of the
  // same thread it just goes on.
  class Intercambio {
   public:
    explicit Intercambio(CControladorEquipo& controlador);
    ~Intercambio();
    Intercambio(const Intercambio&) = delete;
    Intercambio& operator=(const Intercambio&) = delete;
    // False only when the thread is inside an exchange of its own beneath this one.
    bool Unico() const { return unico_; }

   private:
    CControladorEquipo& controlador_;
    bool unico_;
  };

  // Descargar's work; cerrarPuerto: close the open port through the driver first. It
  // waits until no exchange is inside the driver (processing messages on the
  // user-interface thread, as a worker's exchange may wait on it); inside an exchange of
  // the calling thread (a handler run by the driver's own box) it frees nothing: 0.
  int Liberar(bool cerrarPuerto);
  // CierraCom's work, inside an exchange the caller holds.
  int CerrarPuerto();

  HMODULE modulo;
  std::atomic<FARPROC> entradas[NUM_ENTRADAS_BUSCADAS];
  std::atomic<FARPROC> recibirTamano{nullptr};  // RecibirTamano, looked up apart from the table
  // Held by the exchange inside the driver, by the unloading and by the binding.
  std::mutex cerrojoIntercambios;
  std::atomic<std::thread::id> duenoIntercambio{};  // the thread that holds it
  int profundidadIntercambio = 0;       // its exchanges inside one another (only it counts them)
  std::atomic<int> esperasInterfaz{0};  // the user-interface thread waits for the line
  std::atomic<int> puertoAbierto;
  std::atomic<int> enlaceFallido{0};
  int numeroPuertoAbierto = 0;  // n of the "COMn:" the driver opened last
};

// The only instance: built before the program starts (nothing loaded) and unloaded when
// the program ends.
extern CControladorEquipo g_ControladorEquipo;

// ---- The Equipo family: each forwards to g_ControladorEquipo. ----

// Presence tests: 1 when the driver exports the entry.
int EquipoSoportaRC2();  // remote-control mode
int EquipoTieneActivaTracking();
int EquipoTieneLocalizarPrismaTracking();
int EquipoTienePrecisionGiro();
int EquipoTieneDirectReflect();
int EquipoTienePunteroLaser();
int EquipoTieneAltaPrecision();
int EquipoTieneBateria();
int EquipoTieneConfEquipo();
int EquipoTieneActivaRadioFC200();
int EquipoSoportaBusquedaAutomatica();
int EquipoSoportaPrismaLejano();
int EquipoSoportaAzimutReplanteo();
int EquipoSoportaTilt();
int EquipoSoportaConsultas();
int EquipoSoportaBusquedaPrisma();

// The entry's result; 0 when it is missing.
int EquipoEsRobotizada();
int EquipoAltaPrecision(int modo);
int EquipoDetieneTracking();
int EquipoCambioCanalRadioFC200();
int EquipoDetieneLectura();
int EquipoEjecutaLectura();
int EquipoBusquedaPrisma(double rangoHz, double rangoV);
int EquipoLecturaTracking(double* distancia, double* hz, double* v);
int EquipoLocalizarPrismaTracking();
int EquipoEstadoEstacion(int estado);
int EquipoPrecisionGiro(int precision);
int EquipoTiempoMaximoLectura(int segundos);
int EquipoBusquedaAutomatica(int activar, int segundos);
// The instrument's prism mode: 1 with prism, 0 without (ConsultaModoPrisma).
int ConsultarModoPrisma();

// 1 when the entry returned non-zero; else (or when it is missing) 0.
int EquipoActivaTracking();
int EquipoBateria(int* nivel);
int EquipoEnviar(const char* texto);
int EquipoRecibir(char* buffer, int tamano);  // buffer of tamano bytes, the line cut to fit
int EquipoAzimutReplanteo(double hz);
int EquipoNivelElectronico(double* inclinacion1, double* inclinacion2, double* valor3,
                           double* valor4, int modo);

// Called only when the driver exports the entry.
int EquipoObtenerError(int* codigo);                // the entry's result; 0 when missing
void EquipoLeerConfiguracion(const char* fichero);  // the driver's settings file
void EquipoConfEquipo();                            // the driver's own settings dialog
