/* The entry points of the instrument driver libraries.
 *
 * Every driver library (a module "ZQ_<model>.so" in the program folder) exports the
 * entries its instrument supports as plain C functions under exactly these names; the
 * program looks each one up by name and treats a missing one as an unsupported
 * operation. Angles are gons (400 to the circle; hz the horizontal circle, v the zenith
 * angle, 100 level), distances and coordinates metres (x east, y north, z height).
 * Results are 1 (non-zero) for success and 0 for failure unless said otherwise; output
 * arguments are written only on success. Entries named Soporta... are presence markers:
 * the program only tests that they are exported.
 *
 * Plain C, so that the names stay unmangled and the argument types fixed in width. */
#pragma once

#include <stdint.h>
#include <uchar.h>

/* Marks an entry that a driver library exports. */
#define ORVZQ_ENTRADA_DRIVER __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* The entries, in the order of the program's lookup table. */
enum IndiceEntradaDriver {
  kEntradaAbreCom = 0,
  kEntradaCierraCom,
  kEntradaLecturaAngular,
  kEntradaLecturaCompleta,
  kEntradaOrientaAparato,
  kEntradaEnviaCoordsBase,
  kEntradaEnviaAlturaAparato,
  kEntradaAltaPrecision,
  kEntradaConexionBluetooth,
  kEntradaCambiarModoMedicion,
  kEntradaPosicionar,
  kEntradaPunteroLaser,
  kEntradaDirectReflect,
  kEntradaCompensar,
  kEntradaEstadoCompensador,
  kEntradaDeshabilitarCompensador,
  kEntradaBateria,
  kEntradaEnviar,
  kEntradaRecibir,
  kEntradaEsRobotizada,
  kEntradaEsConfigurable,
  kEntradaMuestraAngulos,
  kEntradaBusquedaPrisma,
  kEntradaSoportaBusquedaPrisma,
  kEntradaObtenerError,
  kEntradaLeerConfiguracion,
  kEntradaSoportaRC2,
  kEntradaDetieneLectura,
  kEntradaEjecutaLectura,
  kEntradaLocalizarPrisma,
  kEntradaEstadoEstacion,
  kEntradaCirculoInverso,
  kEntradaSleepConexion,
  kEntradaSoportaPrismaLejano,
  kEntradaSoportaAzimutReplanteo,
  kEntradaAzimutReplanteo,
  kEntradakLecturaAngularTracking,
  kEntradaConfEquipo,
  kEntradaSoportaConsultas,
  kEntradaConsultaModoPrisma,
  kEntradaDesactivaLaserPorSeguridad,
  kEntradaBusquedaAutomatica,
  kEntradaSoportaBusquedaAutomatica,
  kEntradaPrecisionGiro,
  kEntradaSoportaPrecisionGiro,
  kEntradaTiempoMaximoLectura,
  kEntradaActivaRadioFC200,
  kEntradaActivaCompensadores,
  kEntradaDesactivaCompensadores,
  kEntradaSoportaNivelElectronico,
  kEntradaNivelElectronico,
  kEntradaCambioCanalRadioFC200,
  kEntradaConfiguraPPM,
  kEntradaActivaTracking,
  kEntradaProcLecturaCompletaSD,
  kEntradaDetieneTracking,
  kEntradaSoportaTilt,
  kEntradaConsultaTilt,
  kEntradaSoportaTracking,
  kEntradaLecturaTracking,
  kEntradaSoportaTrackingRC,
  kEntradaActivaTrackingRC,
  kEntradaDetieneTrackingRC,
  kEntradaLocalizarPrismaTracking,
  /* The program looks up the entries above through its table; fechaCompilacionDll is
   * exported by two libraries but never looked up, and RecibirTamano is looked up by the
   * binding apart from the table, with Recibir as its fall-back. */
  kEntradafechaCompilacionDll,
  kEntradaRecibirTamano,
  NUM_ENTRADAS_DRIVER
};

/* How many entries the program looks up (all but fechaCompilacionDll). */
#define NUM_ENTRADAS_BUSCADAS 64

/* The seventeen driver libraries, one bit each, in the order of the link's table. */
enum LibreriaDriver {
  kLibreriaTrimble5600 = 1u << 0,
  kLibreriaTopconGTS9000 = 1u << 1,
  kLibreriaLeicaTC800 = 1u << 2,
  kLibreriaSokkiaSRX = 1u << 3,
  kLibreriaLeicaTC800Cr = 1u << 4,
  kLibreriaZeiss = 1u << 5,
  kLibreriaGeodimeter600 = 1u << 6,
  kLibreriaTrimble3300 = 1u << 7,
  kLibreriaGTS302R = 1u << 8,
  kLibreriaLeicaTC303 = 1u << 9,
  kLibreriaNikon = 1u << 10,
  kLibreriaLeicaTPS1200 = 1u << 11,
  kLibreriaSokkia3100 = 1u << 12,
  kLibreriaSokkia3110 = 1u << 13,
  kLibreriaLeicaTC1100 = 1u << 14,
  kLibreriaLeicaT1000 = 1u << 15,
  kLibreriaGeodimeter412 = 1u << 16
};
#define NUM_LIBRERIAS_DRIVER 17
#define TODAS_LAS_LIBRERIAS_DRIVER ((1u << NUM_LIBRERIAS_DRIVER) - 1u)

/* One entry: its name and the libraries that export it (LibreriaDriver bits). */
struct EntradaDriver {
  const char* nombre;
  uint32_t exportadaPor;
};

/* Every entry, indexed by IndiceEntradaDriver. */
extern const struct EntradaDriver g_EntradasDriver[NUM_ENTRADAS_DRIVER];
/* The library names ("ZQ_Trimble5600", ...), indexed by bit position. */
extern const char* const g_NombresLibreriasDriver[NUM_LIBRERIAS_DRIVER];

/* The library bit of a name ("ZQ_Nikon", without extension, compared without case);
 * 0 when no driver library has that name. */
uint32_t BuscarLibreriaDriver(const char* nombre);

/* ---- The entries. ---- */

/* Opens and configures the serial port. puerto: "COMn:" as a zero-terminated UTF-16
 * text. baudios: bits per second. bitsDatos: 7 or 8. bitsParada: 0 one, 1 one and a
 * half, 2 two. paridad: 0 none, 1 odd, 2 even, 3 mark, 4 space. controlFlujo: 0 none,
 * 1 hardware, 2 XON/XOFF, other values keep the port's own. 1 open; 0 after a failure,
 * already shown to the user. */
ORVZQ_ENTRADA_DRIVER int32_t AbreCom(const char16_t* puerto, uint32_t baudios, uint8_t bitsDatos,
                                     uint8_t bitsParada, uint8_t paridad, int32_t controlFlujo);
/* Closes the port: non-zero when a port was closed, 0 when none was open. */
ORVZQ_ENTRADA_DRIVER int32_t CierraCom(void);
/* The two angles without a distance. */
ORVZQ_ENTRADA_DRIVER int32_t LecturaAngular(double* hz, double* v);
/* Angles and the horizontal distance (a slope distance times sin(v)). */
ORVZQ_ENTRADA_DRIVER int32_t LecturaCompleta(double* hz, double* v, double* distancia);
/* Sets the horizontal circle to hz. */
ORVZQ_ENTRADA_DRIVER int32_t OrientaAparato(double hz);
/* The station coordinates to the instrument. */
ORVZQ_ENTRADA_DRIVER int32_t EnviaCoordsBase(double x, double y, double z);
/* The instrument height; bound by the program, never called. */
ORVZQ_ENTRADA_DRIVER int32_t EnviaAlturaAparato(double altura);
/* Reading mode of the next full readings: 0 standard, non-zero precise; result unused. */
ORVZQ_ENTRADA_DRIVER int32_t AltaPrecision(int32_t modo);
/* Non-zero: the next AbreCom opens a Bluetooth serial port. Returns 1. */
ORVZQ_ENTRADA_DRIVER int32_t ConexionBluetooth(int32_t activar);
ORVZQ_ENTRADA_DRIVER int32_t CambiarModoMedicion(int32_t modo);
/* Turns the telescope to hz, v; the program passes 1, 1 for the two flags. */
ORVZQ_ENTRADA_DRIVER int32_t Posicionar(double hz, double v, int32_t girarHz, int32_t girarV);
/* Laser pointer on (1) or off (0). */
ORVZQ_ENTRADA_DRIVER int32_t PunteroLaser(int32_t activar);
/* Target mode: 0 prism, 1 without prism, 2 without prism at long range. */
ORVZQ_ENTRADA_DRIVER int32_t DirectReflect(int32_t modo);
ORVZQ_ENTRADA_DRIVER int32_t Compensar(void);
/* Compensator on (1) or off (0). The program's reading of the state passes the state
 * configured for the compensator. */
ORVZQ_ENTRADA_DRIVER int32_t EstadoCompensador(int32_t activar);
ORVZQ_ENTRADA_DRIVER int32_t DeshabilitarCompensador(void);
/* Battery level: 1, 2, 3 or another value. */
ORVZQ_ENTRADA_DRIVER int32_t Bateria(int32_t* nivel);
/* Sends a raw command (at most 256 bytes). */
ORVZQ_ENTRADA_DRIVER int32_t Enviar(const char* orden);
/* One reply line, zero-terminated, into a buffer of at least 80 bytes. */
ORVZQ_ENTRADA_DRIVER int32_t Recibir(char* buffer);
/* Recibir into a buffer of `tamano` bytes: at most tamano - 1 characters of the line and
 * the NUL, a longer line cut to fit. 0 (buffer untouched) when tamano is below 1. Every
 * library that exports Recibir exports this too. */
ORVZQ_ENTRADA_DRIVER int32_t RecibirTamano(char* buffer, int32_t tamano);
/* 1 for a motorised instrument. */
ORVZQ_ENTRADA_DRIVER int32_t EsRobotizada(void);
ORVZQ_ENTRADA_DRIVER int32_t EsConfigurable(void);
ORVZQ_ENTRADA_DRIVER int32_t MuestraAngulos(void);
/* Prism search inside the window: horizontal and vertical extent in gons. */
ORVZQ_ENTRADA_DRIVER int32_t BusquedaPrisma(double* ventanaHz, double* ventanaV);
ORVZQ_ENTRADA_DRIVER int32_t SoportaBusquedaPrisma(void);
/* The instrument's last reply code. */
ORVZQ_ENTRADA_DRIVER int32_t ObtenerError(int32_t* codigo);
/* Reads the driver's settings file (the library path with the extension "txt"). */
ORVZQ_ENTRADA_DRIVER int32_t LeerConfiguracion(const char* fichero);
ORVZQ_ENTRADA_DRIVER int32_t SoportaRC2(void);
ORVZQ_ENTRADA_DRIVER int32_t DetieneLectura(void);
ORVZQ_ENTRADA_DRIVER int32_t EjecutaLectura(void);
ORVZQ_ENTRADA_DRIVER int32_t LocalizarPrisma(void);
/* Remote-control mode: 1 measuring with prism, 0 without. */
ORVZQ_ENTRADA_DRIVER int32_t EstadoEstacion(int32_t conPrisma);
ORVZQ_ENTRADA_DRIVER int32_t CirculoInverso(void);
ORVZQ_ENTRADA_DRIVER int32_t SleepConexion(void);
ORVZQ_ENTRADA_DRIVER int32_t SoportaPrismaLejano(void);
ORVZQ_ENTRADA_DRIVER int32_t SoportaAzimutReplanteo(void);
/* The stake-out direction in gons. */
ORVZQ_ENTRADA_DRIVER int32_t AzimutReplanteo(double azimut);
ORVZQ_ENTRADA_DRIVER int32_t kLecturaAngularTracking(double* hz, double* v);
/* The library's own settings dialog. */
ORVZQ_ENTRADA_DRIVER int32_t ConfEquipo(void);
ORVZQ_ENTRADA_DRIVER int32_t SoportaConsultas(void);
/* 1 measuring with prism, 0 without. */
ORVZQ_ENTRADA_DRIVER int32_t ConsultaModoPrisma(void);
ORVZQ_ENTRADA_DRIVER int32_t DesactivaLaserPorSeguridad(void);
/* Automatic fine pointing on or off, with its maximum search time in seconds; the
 * result is not a status. */
ORVZQ_ENTRADA_DRIVER int32_t BusquedaAutomatica(int32_t activar, int32_t segundos);
ORVZQ_ENTRADA_DRIVER int32_t SoportaBusquedaAutomatica(void);
/* Turn precision, 1 to 40. */
ORVZQ_ENTRADA_DRIVER int32_t PrecisionGiro(int32_t precision);
ORVZQ_ENTRADA_DRIVER int32_t SoportaPrecisionGiro(void);
/* Longest time of a reading without prism, in seconds. */
ORVZQ_ENTRADA_DRIVER int32_t TiempoMaximoLectura(int32_t segundos);
ORVZQ_ENTRADA_DRIVER int32_t ActivaRadioFC200(int32_t activar);
ORVZQ_ENTRADA_DRIVER int32_t ActivaCompensadores(void);
ORVZQ_ENTRADA_DRIVER int32_t DesactivaCompensadores(void);
ORVZQ_ENTRADA_DRIVER int32_t SoportaNivelElectronico(void);
/* Electronic level. modo: 0 start, 1 read, 2 stop. A tilt of -2.0 is out of range;
 * -1.0 in valor3 or valor4 means the instrument has no such value. */
ORVZQ_ENTRADA_DRIVER int32_t NivelElectronico(double* inclinacion1, double* inclinacion2,
                                              double* valor3, double* valor4, int32_t modo);
ORVZQ_ENTRADA_DRIVER int32_t CambioCanalRadioFC200(void);
ORVZQ_ENTRADA_DRIVER int32_t ConfiguraPPM(uint64_t valor);
ORVZQ_ENTRADA_DRIVER int32_t ActivaTracking(void);
ORVZQ_ENTRADA_DRIVER int32_t ProcLecturaCompletaSD(double* hz, double* v, double* distancia);
ORVZQ_ENTRADA_DRIVER int32_t DetieneTracking(void);
ORVZQ_ENTRADA_DRIVER int32_t SoportaTilt(void);
/* Tilts and their in-range flags; the caller presets both flags to 1. */
ORVZQ_ENTRADA_DRIVER int32_t ConsultaTilt(double* inclinacion1, double* inclinacion2,
                                          int32_t* enRango1, int32_t* enRango2);
ORVZQ_ENTRADA_DRIVER int32_t SoportaTracking(void);
/* One tracking reading; 0 only when none arrived. */
ORVZQ_ENTRADA_DRIVER int32_t LecturaTracking(double* distancia, double* hz, double* v);
ORVZQ_ENTRADA_DRIVER int32_t SoportaTrackingRC(void);
ORVZQ_ENTRADA_DRIVER int32_t ActivaTrackingRC(void);
ORVZQ_ENTRADA_DRIVER int32_t DetieneTrackingRC(void);
/* Prism search before tracking. */
ORVZQ_ENTRADA_DRIVER int32_t LocalizarPrismaTracking(void);
/* The library's build date as text into the caller's buffer. */
ORVZQ_ENTRADA_DRIVER int32_t fechaCompilacionDll(char* texto);

/* ---- The entries' types, for the program's lookup. ---- */

typedef int32_t (*FuncionAbreCom)(const char16_t*, uint32_t, uint8_t, uint8_t, uint8_t, int32_t);
typedef int32_t (*FuncionSinArgumentos)(void);
typedef int32_t (*FuncionEntero)(int32_t);
typedef int32_t (*FuncionDosEnteros)(int32_t, int32_t);
typedef int32_t (*FuncionReal)(double);
typedef int32_t (*FuncionTresReales)(double, double, double);
typedef int32_t (*FuncionPosicionar)(double, double, int32_t, int32_t);
typedef int32_t (*FuncionPunteroEntero)(int32_t*);
typedef int32_t (*FuncionTexto)(const char*);
typedef int32_t (*FuncionBufferTexto)(char*);
typedef int32_t (*FuncionBufferTamano)(char*, int32_t);
typedef int32_t (*FuncionDosPunterosReales)(double*, double*);
typedef int32_t (*FuncionTresPunterosReales)(double*, double*, double*);
typedef int32_t (*FuncionNivelElectronico)(double*, double*, double*, double*, int32_t);
typedef int32_t (*FuncionConsultaTilt)(double*, double*, int32_t*, int32_t*);
typedef int32_t (*FuncionConfiguraPPM)(uint64_t);

#ifdef __cplusplus
}
#endif
