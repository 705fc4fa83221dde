#include "instrument/OperacionesEquipo.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/CanalAuxiliar.h"
#include "instrument/ControladorEquipo.h"
#include "platform/base/system.h"
#include "platform/ui/afxwin.h"

namespace {

std::atomic<PantallaLecturaManual> g_PantallaLecturaManual{nullptr};

// A full reading of this distance or less is no reading (the instrument saw no prism).
constexpr double DISTANCIA_MINIMA = 0.1;
// Allowance for binary rounding at the minimum distance, relative.
constexpr double HOLGURA_REDONDEO = 1e-9;
// Seconds a reflectorless long-range reading may take.
constexpr int SEGUNDOS_LARGO_ALCANCE = 60;
// The manual reading screen's result when accepted.
constexpr int LECTURA_MANUAL_ACEPTADA = 1;
// Readings per averaged series: fewer than this.
constexpr int MAXIMO_LECTURAS_PROMEDIO = 6;
// Waits around the face changes and after each good reading of a series.
constexpr DWORD ESPERA_CAMBIO_CARA_MS = 500;
constexpr DWORD ESPERA_LECTURA_SERIE_MS = 1000;

// The calibration of an angle reading: readings timed, margin on the longest, least time.
constexpr int LECTURAS_CALIBRACION = 5;
constexpr int MARGEN_CALIBRACION_MS = 100;
constexpr int MINIMO_CALIBRACION_MS = 600;
// Drivers whose readings are not the program's to time: remote control and manual entry.
constexpr const char* DRIVERS_SIN_CALIBRACION[] = {"RC2", "RC3", "manual"};

// The remote prism search commands of the radio: start and stop (STX, then the command).
constexpr const char* ORDEN_INICIO_BUSQUEDA = "\x02Kt93";
constexpr const char* ORDEN_FIN_BUSQUEDA = "\x02Ki82";

// The drivers whose instrument cannot have its circle set by the program.
constexpr const char* DRIVERS_SIN_ORIENTACION[] = {
    "ZQ_Sokkia3100.dll", "ZQ_Manual.dll",  "ZQ_PentaxPTSII.dll", "ZQ_Geodimeter400.dll",
    "ZQ_LeicaT1000.dll", "ZQ_GTS302R.dll", "ZQ_Sokkia3B2.dll",   "ZQ_SokkiaSet4.dll"};
// The driver whose port is reopened after a failed full reading.
constexpr const char* DRIVER_REAPERTURA = "ZQ_PentaxPTSII.dll";

// How an exchange with the instrument ended (Intercambiar).
enum ResultadoIntercambio {
  INTERCAMBIO_HECHO,
  INTERCAMBIO_FALLIDO,  // the driver failed it
  PUERTO_NO_REABIERTO,  // not tried: the port could not be opened again
};

// Whether an exchange may open the port again first. The live reading's polls may not: a
// reader that opened a port gone missing at every cycle would raise the driver's box over
// and over; the next exchange the user asks for opens it.
enum Reapertura { CON_REAPERTURA, SIN_REAPERTURA };

// One exchange with the instrument: `llamada` talks to the driver, true when it
// succeeded. After a failed exchange the line may be gone (a cable pulled and plugged
// back, an instrument switched off and on) while the port stays open on it, and every
// later exchange would fail the same way: a failed exchange is noted, and the next one
// opens the port again first, once (opening it clears the note). When it cannot be
// opened the driver has said why; the note stays, for the next exchange to try again.
// Manual mode has no port, and in remote-control mode the reading screens open and
// close it themselves: the exchange alone. A driver without the entry the exchange
// needs (`presente` 0) fails it as a refusal would, without reaching the line: nothing
// is noted.
template <typename Llamada>
ResultadoIntercambio Intercambiar(int presente, Llamada&& llamada,
                                  Reapertura reapertura = CON_REAPERTURA) {
  if (!presente && !g_ModoManual) return INTERCAMBIO_FALLIDO;
  const bool vigilado = !g_ModoManual && !EquipoSoportaRC2();
  if (vigilado && reapertura == CON_REAPERTURA && g_ControladorEquipo.TomarFalloEnlace() &&
      !VolverAAbrirPuertoEquipo()) {
    g_ControladorEquipo.AnotarFalloEnlace();
    return PUERTO_NO_REABIERTO;
  }
  if (llamada()) return INTERCAMBIO_HECHO;
  if (vigilado) g_ControladorEquipo.AnotarFalloEnlace();
  return INTERCAMBIO_FALLIDO;
}

// The exchange with a driver call's result: 1 when it succeeded.
template <typename Llamada>
int Intercambio(int presente, Llamada&& llamada) {
  return Intercambiar(presente, [&] { return llamada() != 0; }) == INTERCAMBIO_HECHO ? 1 : 0;
}

// The same, a failure of the driver shown as error (2, 8, indice) with the driver's code
// when it gives one (a port that could not be opened again has had its box).
template <typename Llamada>
int IntercambioConError(int presente, Llamada&& llamada, int indice) {
  const ResultadoIntercambio resultado = Intercambiar(presente, [&] { return llamada() != 0; });
  if (resultado == INTERCAMBIO_FALLIDO) MostrarErrorEquipo(8, indice);
  return resultado == INTERCAMBIO_HECHO ? 1 : 0;
}

int DriverEs(const char* nombre) {
  return CompararSinMayusculas(g_Configuracion->libreriaEquipo, nombre) == 0;
}

// True when the text contains the part, without regard to case.
bool ContieneSinMayusculas(const char* texto, const char* parte) {
  const size_t largo = std::strlen(parte);
  for (const char* c = texto; *c; ++c)
    if (strncasecmp(c, parte, largo) == 0) return true;
  return false;
}

// The distance of a full reading as the program takes it: the absolute value, plus the
// prism constant; false when that is 0.1 m or less (the instrument saw no prism).
bool DistanciaValida(double medida, double constante, double* distancia) {
  *distancia = std::fabs(medida) + constante;
  return *distancia > DISTANCIA_MINIMA * (1.0 + HOLGURA_REDONDEO);
}

// Catalogue text (2, grupo, indice), with the driver's code as "%s (%d)" when it gives
// one; true when it did.
bool TextoErrorEquipo(char* texto, size_t tamano, int grupo, int indice) {
  const char* base = ObtenerMensaje(2, grupo, indice);
  int codigo = 0;
  if (EquipoObtenerError(&codigo)) {
    std::snprintf(texto, tamano, "%s (%d)", base, codigo);
    return true;
  }
  std::snprintf(texto, tamano, "%s", base);
  return false;
}

// A typed number: blanks around it allowed, an optional minus sign, digits with at most
// one decimal point, and at least one digit. An empty or untyped field is no number.
bool LeerNumeroTecleado(const char* texto, double* valor) {
  char limpio[64];
  std::snprintf(limpio, sizeof limpio, "%s", texto);
  char* inicio = limpio;
  while (std::isspace(static_cast<unsigned char>(*inicio))) ++inicio;
  char* fin = inicio + std::strlen(inicio);
  while (fin > inicio && std::isspace(static_cast<unsigned char>(fin[-1]))) *--fin = '\0';
  if (!std::strpbrk(inicio, "0123456789")) return false;
  return LeerRealTexto(inicio, valor) == 1;
}

// Runs the manual reading screen: true when it was accepted and every text it was asked
// for is a number, the distance one above 0 (the angles converted from the display unit to
// gons).
bool LecturaManual(double* distancia, double* hz, double* v) {
  RegLecturaManual textos{};
  textos.soloAngulos = distancia ? 0 : 1;
  PantallaLecturaManual pantalla = g_PantallaLecturaManual.load();
  if (!pantalla || pantalla(&textos) != LECTURA_MANUAL_ACEPTADA) return false;
  double leidoHz = 0.0, leidoV = 0.0, leidoDistancia = 0.0;
  if (!LeerNumeroTecleado(textos.horizontal, &leidoHz) ||
      !LeerNumeroTecleado(textos.vertical, &leidoV))
    return false;
  // A typed distance of 0 or less is no measured distance: refused as an empty one is.
  if (distancia &&
      (!LeerNumeroTecleado(textos.distancia, &leidoDistancia) || !(leidoDistancia > 0.0)))
    return false;
  *hz = ConvertirAnguloAGon(g_UnidadAngular, leidoHz);
  *v = ConvertirAnguloAGon(g_UnidadAngular, leidoV);
  if (distancia) *distancia = leidoDistancia;
  return true;
}

// A failed full reading: nothing in remote-control mode; else message (2,8,71), always
// when the driver gives a code, otherwise only when errors are reported. The port of one
// driver is reopened at once. 0.
int FalloLectura(int avisarErrores) {
  if (EquipoSoportaRC2()) return 0;
  char texto[TAM_BUFFER_MENSAJE + 16];
  if (TextoErrorEquipo(texto, sizeof texto, 8, 71) || avisarErrores) MostrarMensajeError(texto);
  if (DriverEs(DRIVER_REAPERTURA)) ReabrirPuertoEquipo();
  return 0;
}

// A direction expressed in the other face: hz + 200 and 400 - v, in [0, 400).
void ExpresarEnOtraCara(double* hz, double* v) {
  *hz = NormalizarAngulo(*hz + 200.0);
  *v = NormalizarAngulo(400.0 - *v);
}

// The series asked of PromediarLecturas and PromediarLecturasDosCaras, offered to the user.
int OfrecerPromedio(CVectorBloques<RegTernaLectura>& serie, double* distancia, double* hz,
                    double* v) {
  double mediaDistancia = 0.0, mediaHz = 0.0, mediaV = 0.0;
  if (!PromediarTernas(serie, &mediaDistancia, &mediaHz, &mediaV)) {
    MostrarMensajeError("Error al promediar el cálculo");
    return 0;
  }
  double desviacionDistancia = 0.0, desviacionHz = 0.0, desviacionV = 0.0;
  MaximaDesviacionTernas(serie, mediaDistancia, mediaHz, mediaV, &desviacionDistancia,
                         &desviacionHz, &desviacionV);
  const char* formato = ObtenerMensaje(2, 10, 61);
  char pregunta[TAM_BUFFER_MENSAJE + 96];
  if (FormatoCatalogoValido(formato, "fff"))
    std::snprintf(pregunta, sizeof pregunta, formato, desviacionDistancia, desviacionHz,
                  desviacionV);
  else
    std::snprintf(pregunta, sizeof pregunta, "%s %0.3lf %0.4lf %0.4lf", formato,
                  desviacionDistancia, desviacionHz, desviacionV);
  if (!MostrarPregunta(pregunta)) return 0;
  *distancia = mediaDistancia;
  *hz = mediaHz;
  *v = mediaV;
  return 1;
}

}  // namespace

void MostrarErrorEquipo(int grupo, int indice) {
  char texto[TAM_BUFFER_MENSAJE + 16];
  TextoErrorEquipo(texto, sizeof texto, grupo, indice);
  MostrarMensajeError(texto);
}

void FijarPantallaLecturaManual(PantallaLecturaManual pantalla) {
  g_PantallaLecturaManual.store(pantalla);
}
PantallaLecturaManual ObtenerPantallaLecturaManual() {
  return g_PantallaLecturaManual.load();
}

void RegistrarOperacionesEquipo() {
  RegOperacionesEquipo operaciones;
  operaciones.soportaRC2 = &EquipoSoportaRC2;
  operaciones.enviarAlturaAparato = &EnviarAlturaAparatoSiAdmite;
  operaciones.orientarEquipo = &OrientarEquipo;
  operaciones.leerAngulosEquipo = &LeerAngulosEquipo;
  FijarOperacionesEquipo(operaciones);
}

namespace {

int LeerAngulos(double* hz, double* v, Reapertura reapertura) {
  if (g_ModoManual) return LecturaManual(nullptr, hz, v) ? 1 : 0;
  auto lectura = [&] {
    CWaitCursor espera;  // on the user-interface thread only; the live reading has none
    return g_ControladorEquipo.LecturaAngular(hz, v) != 0;
  };
  const int presente = g_ControladorEquipo.TieneLecturaAngular();
  return Intercambiar(presente, lectura, reapertura) == INTERCAMBIO_HECHO ? 1 : 0;
}

}  // namespace

int LeerAngulosEquipo(double* hz, double* v) {
  return LeerAngulos(hz, v, CON_REAPERTURA);
}

int LeerAngulosEnVivo(double* hz, double* v) {
  return LeerAngulos(hz, v, SIN_REAPERTURA);
}

int MedirDistanciaAngulos(double* distancia, double* hz, double* v, int avisarErrores, int modo) {
  const auto configuracion = g_Configuracion.Obtener();
  const double constante = configuracion->conPrisma ? configuracion->constantePrisma : 0.0;
  // Angles only, with the manual instrument too: its entry then asks for no distance (a
  // typed distance of 0 or less is no reading).
  if (modo == 2) {
    *distancia = 0.0;
    return LeerAngulosEquipo(hz, v);
  }
  if (g_ModoManual) {
    double tecleada = 0.0, tecleadoHz = 0.0, tecleadoV = 0.0;
    if (!LecturaManual(&tecleada, &tecleadoHz, &tecleadoV)) return FalloLectura(avisarErrores);
    *distancia = tecleada + constante;  // as typed, above 0: no minimum distance
    *hz = tecleadoHz;
    *v = tecleadoV;
    return 1;
  }
  double inclinacion1 = 0.0, inclinacion2 = 0.0;
  int enRango1 = 1, enRango2 = 1;
  const ResultadoIntercambio lectura =
      Intercambiar(g_ControladorEquipo.TieneLecturaCompleta(), [&] {
        if (configuracion->conPrisma == 0 && configuracion->largoAlcance == 1)
          EquipoTiempoMaximoLectura(SEGUNDOS_LARGO_ALCANCE);
        // A driver with its own settings dialog keeps the reading type itself.
        if (!EquipoSoportaRC2() && !EquipoTieneConfEquipo()) EquipoAltaPrecision(modo);
        *distancia = 0.0;
        // The instrument may take seconds over a long distance: the wait shows, and ends
        // before any box.
        CWaitCursor espera;
        // An instrument that cannot say how it stands gives no reading either.
        return g_ControladorEquipo.LecturaCompleta(hz, v, distancia) &&
               (!configuracion->controlCompensador || !EquipoSoportaTilt() ||
                g_ControladorEquipo.ConsultaTilt(&inclinacion1, &inclinacion2, &enRango1,
                                                 &enRango2));
      });
  if (lectura == PUERTO_NO_REABIERTO) return 0;
  if (lectura == INTERCAMBIO_FALLIDO) return FalloLectura(avisarErrores);
  if (configuracion->controlCompensador && EquipoSoportaTilt()) {
    if (!enRango1 || !enRango2) {
      const int indice = !enRango1 && !enRango2 ? 9 : (!enRango1 ? 10 : 11);
      MostrarMensajeError(ObtenerMensaje(2, 11, indice));
      return 0;
    }
  }
  return DistanciaValida(*distancia, constante, distancia) ? 1 : 0;
}

int MedirSinAvisos(double* distancia, double* hz, double* v) {
  const auto configuracion = g_Configuracion.Obtener();
  const double constante = configuracion->conPrisma ? configuracion->constantePrisma : 0.0;
  *distancia = 0.0;
  if (!Intercambio(g_ControladorEquipo.TieneLecturaCompleta(), [&] {
        CWaitCursor espera;
        return g_ControladorEquipo.LecturaCompleta(hz, v, distancia);
      })) {
    *distancia = 0.0;
    return 0;
  }
  return DistanciaValida(*distancia, constante, distancia) ? 1 : 0;
}

std::atomic<int> g_TiempoLecturaAngular{0};

int CalibrarTiempoLectura() {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  for (const char* excluido : DRIVERS_SIN_CALIBRACION)
    if (ContieneSinMayusculas(configuracion.libreriaEquipo, excluido)) return 0;
  int masLarga = 0;
  for (int i = 0; i < LECTURAS_CALIBRACION; ++i) {
    double hz = 0.0, v = 0.0;
    const DWORD inicio = GetTickCount();
    if (!g_ControladorEquipo.LecturaAngular(&hz, &v)) break;
    masLarga = std::max(masLarga, static_cast<int>(GetTickCount() - inicio));
  }
  const int tiempo = std::max(masLarga + MARGEN_CALIBRACION_MS, MINIMO_CALIBRACION_MS);
  g_TiempoLecturaAngular.store(tiempo);
  return tiempo;
}

void CambiarCaraEquipo() {
  if (!EquipoEsRobotizada()) {
    // The user turns the instrument: the caller measures only after the OK.
    MostrarInstruccion(ObtenerMensaje(2, 10, 57));
    return;
  }
  double hz = 0.0, v = 0.0;
  if (!LeerAngulosEquipo(&hz, &v)) return;
  ExpresarEnOtraCara(&hz, &v);
  PosicionarEquipo(hz, v, 1, 1, 1);
}

int MedirDosCaras(double* distancia, double* hz, double* v) {
  double d1 = 0.0, h1 = 0.0, v1 = 0.0;
  if (!MedirDistanciaAngulos(&d1, &h1, &v1, 1, 0)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 71));
    return 0;
  }
  Sleep(ESPERA_CAMBIO_CARA_MS);
  CambiarCaraEquipo();
  Sleep(ESPERA_CAMBIO_CARA_MS);
  double d2 = 0.0, h2 = 0.0, v2 = 0.0;
  if (!MedirDistanciaAngulos(&d2, &h2, &v2, 1, 0)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 71));
    MostrarInstruccion(ObtenerMensaje(2, 10, 58));  // back to the first face
    return 0;
  }
  Sleep(ESPERA_CAMBIO_CARA_MS);
  ExpresarEnOtraCara(&h2, &v2);  // the second reading in the first face
  *distancia = (d1 + d2) / 2.0;
  // Half the difference from the first reading: 399.9990 and 0.0010 average to 0.0000.
  *hz = NormalizarAngulo(h1 + DiferenciaAngularReducida(h2 - h1) / 2.0);
  *v = (v1 + v2) / 2.0;
  CambiarCaraEquipo();  // back to the first face
  return 1;
}

int PromediarTernas(CVectorBloques<RegTernaLectura>& serie, double* distancia, double* hz,
                    double* v) {
  const int n = serie.ObtenerNumElementos();
  if (n == 0) return 0;
  const double referenciaHz = serie.ObtenerElemento(0)->hz;
  double sumaDistancia = 0.0, sumaDiferenciasHz = 0.0, sumaV = 0.0;
  for (int i = 0; i < n; ++i) {
    const RegTernaLectura& lectura = *serie.ObtenerElemento(i);
    sumaDistancia += lectura.distancia;
    sumaDiferenciasHz += DiferenciaAngularReducida(lectura.hz - referenciaHz);
    sumaV += lectura.v;
  }
  *distancia = sumaDistancia / n;
  *hz = NormalizarAngulo(referenciaHz + sumaDiferenciasHz / n);
  *v = sumaV / n;
  return 1;
}

void MaximaDesviacionTernas(CVectorBloques<RegTernaLectura>& serie, double distancia, double hz,
                            double v, double* desviacionDistancia, double* desviacionHz,
                            double* desviacionV) {
  *desviacionDistancia = *desviacionHz = *desviacionV = 0.0;
  for (int i = 0; i < serie.ObtenerNumElementos(); ++i) {
    const RegTernaLectura& lectura = *serie.ObtenerElemento(i);
    *desviacionDistancia =
        std::fmax(*desviacionDistancia, std::fabs(lectura.distancia - distancia));
    *desviacionHz = std::fmax(*desviacionHz, std::fabs(DiferenciaAngularReducida(lectura.hz - hz)));
    *desviacionV = std::fmax(*desviacionV, std::fabs(lectura.v - v));
  }
}

int PromediarLecturas(double* distancia, double* hz, double* v, int n) {
  if (n >= MAXIMO_LECTURAS_PROMEDIO) {
    MostrarMensajeError(ObtenerMensaje(2, 10, 60));
    return 0;
  }
  CVectorBloques<RegTernaLectura> serie(128);
  for (int i = 0; i < n; ++i) {
    RegTernaLectura lectura{};
    // A failed reading is left out; its own message has been shown.
    if (!MedirDistanciaAngulos(&lectura.distancia, &lectura.hz, &lectura.v, 1, 0)) continue;
    serie.Anadir(lectura);
    Sleep(ESPERA_LECTURA_SERIE_MS);
  }
  return OfrecerPromedio(serie, distancia, hz, v);
}

int PromediarLecturasDosCaras(double* distancia, double* hz, double* v, int n) {
  CVectorBloques<RegTernaLectura> serie(128);
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      // Each two-face reading ends in the face it began in; the next begins in the other.
      Sleep(ESPERA_CAMBIO_CARA_MS);
      CambiarCaraEquipo();
      Sleep(ESPERA_CAMBIO_CARA_MS);
    }
    RegTernaLectura lectura{};
    if (!MedirDosCaras(&lectura.distancia, &lectura.hz, &lectura.v)) break;
    // Readings begun in the second face are brought to the face the series began in.
    if (i % 2 == 1) ExpresarEnOtraCara(&lectura.hz, &lectura.v);
    serie.Anadir(lectura);
    Sleep(ESPERA_LECTURA_SERIE_MS);
  }
  return OfrecerPromedio(serie, distancia, hz, v);
}

int PosicionarEquipo(double hz, double v, int girarHz, int girarV, int avisarErrores) {
  if (g_ModoManual) return 1;
  const auto configuracion = g_Configuracion.Obtener();
  if (configuracion->servoasistida == 0 && !EquipoSoportaRC2()) return 1;
  if (!configuracion->giroHorizontal && !configuracion->giroVertical) return 1;
  auto giro = [&] {
    if (EquipoTienePrecisionGiro()) EquipoPrecisionGiro(configuracion->precisionGiro);
    return g_ControladorEquipo.Posicionar(hz, v, girarHz, girarV);
  };
  const int presente = g_ControladorEquipo.TienePosicionar();
  if (avisarErrores) return IntercambioConError(presente, giro, 76);
  return Intercambio(presente, giro);
}

int OrientarEquipo(double hz) {
  for (const char* driver : DRIVERS_SIN_ORIENTACION) {
    if (!DriverEs(driver)) continue;
    char texto[TAM_BUFFER_MENSAJE + 32];
    std::snprintf(texto, sizeof texto, "%s%0.4lf", ObtenerMensaje(2, 9, 35),
                  ConvertirAnguloDesdeGon(g_UnidadAngular, hz));
    MostrarInformacion(texto);  // the user sets the circle by hand
    return 1;
  }
  return Intercambio(g_ControladorEquipo.TieneOrientaAparato(),
                     [&] { return g_ControladorEquipo.OrientaAparato(hz); });
}

int EnviarCoordenadasBase(const RegPunto3D& estacion) {
  if (g_ModoManual) {
    MostrarInformacion(ObtenerMensaje(2, 9, 27));
    return 1;
  }
  const ResultadoIntercambio envio = Intercambiar(g_ControladorEquipo.TieneEnviaCoordsBase(), [&] {
    return g_ControladorEquipo.EnviaCoordsBase(estacion.X, estacion.Y, estacion.Z) != 0;
  });
  if (envio == INTERCAMBIO_FALLIDO) MostrarMensajeError(ObtenerMensaje(2, 8, 81));
  return envio == INTERCAMBIO_HECHO ? 1 : 0;
}

int EnviarAlturaAparato(double altura) {
  if (!g_ControladorEquipo.TieneEnviaAlturaAparato()) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 80));
    return 0;
  }
  return g_ControladorEquipo.EnviaAlturaAparato(altura);
}

int EnviarAlturaAparatoSiAdmite(double altura) {
  if (g_ModoManual || !g_ControladorEquipo.TieneEnviaAlturaAparato()) return 1;
  return g_ControladorEquipo.EnviaAlturaAparato(altura);
}

int EquipoPunteroLaser(int activar) {
  return IntercambioConError(
      g_ControladorEquipo.TienePunteroLaser(),
      [&] { return g_ControladorEquipo.PunteroLaser(activar); }, activar ? 83 : 84);
}

int EquipoDirectReflect(int tipo) {
  const ResultadoIntercambio resultado =
      Intercambiar(g_ControladorEquipo.TieneDirectReflect(),
                   [&] { return g_ControladorEquipo.DirectReflect(tipo) != 0; });
  if (resultado == INTERCAMBIO_HECHO) return 1;
  char texto[TAM_BUFFER_MENSAJE + 16];
  if (resultado == INTERCAMBIO_FALLIDO &&
      TextoErrorEquipo(texto, sizeof texto, 8, tipo == 0 ? 86 : 85))
    MostrarMensajeError(texto);
  return 0;
}

int EquipoCambiarModoMedicion(int modo) {
  return IntercambioConError(
      g_ControladorEquipo.TieneCambiarModoMedicion(),
      [&] { return g_ControladorEquipo.CambiarModoMedicion(modo); }, 82);
}

int EquipoCompensar() {
  if (!IntercambioConError(
          g_ControladorEquipo.TieneCompensar(), [] { return g_ControladorEquipo.Compensar(); }, 88))
    return 0;
  MostrarInformacion(ObtenerMensaje(2, 9, 29));
  return 1;
}

int EquipoEstadoCompensador(int activar) {
  return IntercambioConError(
      g_ControladorEquipo.TieneEstadoCompensador(),
      [&] { return g_ControladorEquipo.EstadoCompensador(activar); }, 88);
}

int EquipoLeerEstadoCompensador() {
  if (!IntercambioConError(
          g_ControladorEquipo.TieneEstadoCompensador(),
          [] { return g_ControladorEquipo.LeerEstadoCompensador(); }, 89))
    return 0;
  MostrarInformacion(ObtenerMensaje(2, 9, 30));
  return 1;
}

int IniciarBusquedaPrismaRC() {
  if (!EquipoSoportaRC2()) return 1;  // nothing to ask outside remote-control mode
  EquipoDetieneLectura();
  // A driver without the entry the order goes through is asked nothing: no failure.
  int enviada = 1;
  if (g_PuertoRadioRC == -1) {
    if (g_ControladorEquipo.TieneLocalizarPrisma()) enviada = g_ControladorEquipo.LocalizarPrisma();
  } else if (g_PuertoRadioRC < 1) {
    if (g_ControladorEquipo.TieneEnviar()) enviada = EquipoEnviar(ORDEN_INICIO_BUSQUEDA);
  } else {
    enviada = EnviarComandoRadio(ORDEN_INICIO_BUSQUEDA);
  }
  // The unit's readings start again whether the order went out or not.
  EquipoEstadoEstacion(!g_Configuracion->modoFino);
  EquipoEjecutaLectura();
  if (enviada) return 1;
  MostrarMensajeError(ObtenerMensaje(2, 80, 3));
  return 0;
}

int DetenerBusquedaPrismaRC() {
  if (!EquipoSoportaRC2()) return 1;  // no search was started: nothing to stop
  EquipoDetieneLectura();
  int enviada = 1;
  if (g_PuertoRadioRC >= 1)
    enviada = EnviarComandoRadio(ORDEN_FIN_BUSQUEDA);
  else if (g_ControladorEquipo.TieneEnviar())
    enviada = EquipoEnviar(ORDEN_FIN_BUSQUEDA);
  EquipoEjecutaLectura();
  if (!enviada) {
    MostrarMensajeError(ObtenerMensaje(2, 80, 3));
    return 0;
  }
  MostrarInformacion("Búsqueda detenida");
  return 1;
}
