// The configuration record: every user setting that is not a registry setting,
// kept as the one 2728-byte record of "config.ini" in the program folder. The
// file is the master copy: a screen reloads the record before it uses a setting
// and writes the whole record back when it changes one.
//
// The record is the file's image: little-endian, int 32 bits, double IEEE 754
// 64 bits, texts zero-terminated single-byte strings. Angles are gons, lengths
// metres, times seconds unless a field says otherwise.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

struct RegConfiguracion {
  int numLecturasPromedio;        // readings taken and averaged by the averaged reading (1 to 5)
  int controlCompensador;         // 1: check the instrument's tilt after each full reading
  int reservado8;                 // not read
  char textoReservado12[260];     // not read
  double toleranciaLongitudinal;  // stake-out tolerance along the direction to the target
  double toleranciaTransversal;   // stake-out tolerance across the line to the target
  double toleranciaReservada;     // not read
  int avisarAzimutCorrecto;       // 1: stake-out checks the station's azimuth and warns
  int reservado300;
  double distanciaModoCercano;  // distance to the target at which stake-out changes to close range
  int modoRepresentacion;       // MODO_MAPA or MODO_BURBUJA
  int prolongarEje;             // 1: road stake-out extends the alignment beyond its ends
  int acuerdoParabolico;        // vertical curves: 1 parabola, 0 circle
  int husoUtm;                  // UTM zone
  // Ellipsoid: 0 Clarke 1866, 1 Clarke 1880, 2 Bessel, 3 Internacional 1967, 4 Hayford
  // (ED-50), 5 WGS-72, 8 WGS-84.
  int elipsoide;
  int correccionEsfericidad;  // 1: add earth curvature and refraction to computed heights
  int reduccionNivelMar;      // 1: reduce distances to sea level
  int reservado340;
  double constantePrisma;  // added to every slope distance measured to a prism
  char codigoTalud1[257];  // codes that end the search for the slope point
  char codigoTalud2[257];
  char reservado866[2];
  int puerto;                         // serial port n of the instrument, opened as "COM%d:"
  int baudios;                        // 1200, 2400, 4800, 9600 or 19200
  int bitsDatos;                      // 6, 7 or 8
  int bitsParada;                     // 0 one, 2 two
  int paridad;                        // 0 none, 1 odd, 2 even
  int controlFlujo;                   // 0 none, 1 hardware, 2 XON/XOFF
  int dibujoPuntosCAD;                // non-zero: the points go to the CAD program, not drawn
  char marcaEquipo[257];              // instrument brand
  char modeloEquipo[257];             // instrument model
  char libreriaEquipo[257];           // driver library file name ("ZQ_%s.dll"); empty: none chosen
  char sufijoCodigo[257];             // suffix for point codes of data collection
  int teclaCaptura;                   // virtual-key code of the key that triggers a reading
  int tecladoAlFoco;                  // 1: on-screen keyboard when an edit field gets the focus
  char ultimoProyecto[256];           // full path of the last opened project file
  int anadirSufijo;                   // 1: add sufijoCodigo to codes automatically
  int ordenCodigos;                   // code lists: 0 alphabetical, 1 most recent first
  int reservado2196;                  // not read
  int comprobarRepeticiones;          // stored by the data-collection settings; not read
  int guiaSonora;                     // 1: sound guidance while turning to a stake-out direction
  int lecturaContinua;                // 1: screens with a status bar read continuously
  int reservado2212;                  // not read
  int conPrisma;                      // 1 measure to a prism, 0 reflectorless
  int largoAlcance;                   // 1: reflectorless long range
  int punteroLaser;                   // 1: laser pointer on
  int servoasistida;                  // 1: motorised instrument turned by the system
  int giroVertical;                   // 1: stake-out turns the telescope vertically
  int giroHorizontal;                 // 1: stake-out turns the instrument horizontally
  int distanciaReducida;              // distances shown: 1 horizontal, 0 slope
  int mostrarDesnivel;                // heights shown: 1 height difference, 0 vertical angle
  int coordenadasAbsolutas;           // coordinates shown: 1 absolute, 0 relative
  int calcularCoordenadasEstaciones;  // 1: compute station coordinates at set-up
  int modoFino;                       // 1: fine (high-precision) measuring mode
  int modoRobotizada;                 // robotic mode switch
  double sentidoGiro;                 // robotic turning direction: 0 clockwise, 1 counter-clockwise
  double tiempoBusqueda;              // prism search time
  int busquedaPrisma;                 // 1: search the prism when a station reading fails
  int patronBusqueda;                 // index of the prism search pattern
  int precisionTracking;              // 0 high, 1 medium, 2 low
  int reservado2292;                  // not read
  double rangoBusquedaVertical;       // vertical prism search range (gons)
  double rangoBusquedaHorizontal;     // horizontal prism search range (gons)
  double valoresReservados[6];        // not read
  int reservado2360;                  // not read
  int reservado2364;
  double reservado2368;       // not read
  double reservado2376;       // not read
  double reservado2384;       // not read
  int reservados2392[3];      // not read
  int busquedaAutomatica;     // 1: automatic prism search of the instrument
  int tiempoMaximoBusqueda;   // maximum time of the automatic search
  int precisionGiro;          // turning precision handed to the driver (1 to 40)
  int almacenarReplanteados;  // 1: store staked-out points
  int reservado2420;
  double reservados2424[2];     // not read
  int unidadAngular;            // display angle unit (g_UnidadAngular)
  int unidadPendiente;          // display slope unit (g_UnidadPendiente)
  char codigoEspecial1[33];     // code of the points of a survey along an alignment
  char codigoTransversal[33];   // code of cross-section survey points
  char codigoLongitudinal[33];  // code of longitudinal-profile points
  char reservado2547[1];
  int reservado2548;      // not read
  int modoTracking;       // 1: screens with live reading start tracking
  int intervaloLecturas;  // interval of the timed automatic reading (5 or more)
  char idioma[3];         // language code; names the sound sub-folder
  char wmsServidor[33];   // last WMS map request: server address
  char wmsSrs[33];        // spatial reference system
  char wmsCapas[33];      // layer names separated by ","
  char wmsFormato[33];    // image format
  char reservado2695[1];
  double wmsExtension[4];  // bounding box of the last map request
};

constexpr int TAM_REG_CONFIGURACION = 2728;
constexpr int MODO_MAPA = 4096;
constexpr int MODO_BURBUJA = 4;

// The file is the record's image in memory, so the layout is checked field by field.
static_assert(std::endian::native == std::endian::little, "config.ini is little-endian");
static_assert(sizeof(RegConfiguracion) == TAM_REG_CONFIGURACION);
static_assert(offsetof(RegConfiguracion, numLecturasPromedio) == 0);
static_assert(offsetof(RegConfiguracion, controlCompensador) == 4);
static_assert(offsetof(RegConfiguracion, reservado8) == 8);
static_assert(offsetof(RegConfiguracion, textoReservado12) == 12);
static_assert(offsetof(RegConfiguracion, toleranciaLongitudinal) == 272);
static_assert(offsetof(RegConfiguracion, toleranciaTransversal) == 280);
static_assert(offsetof(RegConfiguracion, toleranciaReservada) == 288);
static_assert(offsetof(RegConfiguracion, avisarAzimutCorrecto) == 296);
static_assert(offsetof(RegConfiguracion, reservado300) == 300);
static_assert(offsetof(RegConfiguracion, distanciaModoCercano) == 304);
static_assert(offsetof(RegConfiguracion, modoRepresentacion) == 312);
static_assert(offsetof(RegConfiguracion, prolongarEje) == 316);
static_assert(offsetof(RegConfiguracion, acuerdoParabolico) == 320);
static_assert(offsetof(RegConfiguracion, husoUtm) == 324);
static_assert(offsetof(RegConfiguracion, elipsoide) == 328);
static_assert(offsetof(RegConfiguracion, correccionEsfericidad) == 332);
static_assert(offsetof(RegConfiguracion, reduccionNivelMar) == 336);
static_assert(offsetof(RegConfiguracion, reservado340) == 340);
static_assert(offsetof(RegConfiguracion, constantePrisma) == 344);
static_assert(offsetof(RegConfiguracion, codigoTalud1) == 352);
static_assert(offsetof(RegConfiguracion, codigoTalud2) == 609);
static_assert(offsetof(RegConfiguracion, reservado866) == 866);
static_assert(offsetof(RegConfiguracion, puerto) == 868);
static_assert(offsetof(RegConfiguracion, baudios) == 872);
static_assert(offsetof(RegConfiguracion, bitsDatos) == 876);
static_assert(offsetof(RegConfiguracion, bitsParada) == 880);
static_assert(offsetof(RegConfiguracion, paridad) == 884);
static_assert(offsetof(RegConfiguracion, controlFlujo) == 888);
static_assert(offsetof(RegConfiguracion, dibujoPuntosCAD) == 892);
static_assert(offsetof(RegConfiguracion, marcaEquipo) == 896);
static_assert(offsetof(RegConfiguracion, modeloEquipo) == 1153);
static_assert(offsetof(RegConfiguracion, libreriaEquipo) == 1410);
static_assert(offsetof(RegConfiguracion, sufijoCodigo) == 1667);
static_assert(offsetof(RegConfiguracion, teclaCaptura) == 1924);
static_assert(offsetof(RegConfiguracion, tecladoAlFoco) == 1928);
static_assert(offsetof(RegConfiguracion, ultimoProyecto) == 1932);
static_assert(offsetof(RegConfiguracion, anadirSufijo) == 2188);
static_assert(offsetof(RegConfiguracion, ordenCodigos) == 2192);
static_assert(offsetof(RegConfiguracion, reservado2196) == 2196);
static_assert(offsetof(RegConfiguracion, comprobarRepeticiones) == 2200);
static_assert(offsetof(RegConfiguracion, guiaSonora) == 2204);
static_assert(offsetof(RegConfiguracion, lecturaContinua) == 2208);
static_assert(offsetof(RegConfiguracion, reservado2212) == 2212);
static_assert(offsetof(RegConfiguracion, conPrisma) == 2216);
static_assert(offsetof(RegConfiguracion, largoAlcance) == 2220);
static_assert(offsetof(RegConfiguracion, punteroLaser) == 2224);
static_assert(offsetof(RegConfiguracion, servoasistida) == 2228);
static_assert(offsetof(RegConfiguracion, giroVertical) == 2232);
static_assert(offsetof(RegConfiguracion, giroHorizontal) == 2236);
static_assert(offsetof(RegConfiguracion, distanciaReducida) == 2240);
static_assert(offsetof(RegConfiguracion, mostrarDesnivel) == 2244);
static_assert(offsetof(RegConfiguracion, coordenadasAbsolutas) == 2248);
static_assert(offsetof(RegConfiguracion, calcularCoordenadasEstaciones) == 2252);
static_assert(offsetof(RegConfiguracion, modoFino) == 2256);
static_assert(offsetof(RegConfiguracion, modoRobotizada) == 2260);
static_assert(offsetof(RegConfiguracion, sentidoGiro) == 2264);
static_assert(offsetof(RegConfiguracion, tiempoBusqueda) == 2272);
static_assert(offsetof(RegConfiguracion, busquedaPrisma) == 2280);
static_assert(offsetof(RegConfiguracion, patronBusqueda) == 2284);
static_assert(offsetof(RegConfiguracion, precisionTracking) == 2288);
static_assert(offsetof(RegConfiguracion, reservado2292) == 2292);
static_assert(offsetof(RegConfiguracion, rangoBusquedaVertical) == 2296);
static_assert(offsetof(RegConfiguracion, rangoBusquedaHorizontal) == 2304);
static_assert(offsetof(RegConfiguracion, valoresReservados) == 2312);
static_assert(offsetof(RegConfiguracion, reservado2360) == 2360);
static_assert(offsetof(RegConfiguracion, reservado2364) == 2364);
static_assert(offsetof(RegConfiguracion, reservado2368) == 2368);
static_assert(offsetof(RegConfiguracion, reservado2376) == 2376);
static_assert(offsetof(RegConfiguracion, reservado2384) == 2384);
static_assert(offsetof(RegConfiguracion, reservados2392) == 2392);
static_assert(offsetof(RegConfiguracion, busquedaAutomatica) == 2404);
static_assert(offsetof(RegConfiguracion, tiempoMaximoBusqueda) == 2408);
static_assert(offsetof(RegConfiguracion, precisionGiro) == 2412);
static_assert(offsetof(RegConfiguracion, almacenarReplanteados) == 2416);
static_assert(offsetof(RegConfiguracion, reservado2420) == 2420);
static_assert(offsetof(RegConfiguracion, reservados2424) == 2424);
static_assert(offsetof(RegConfiguracion, unidadAngular) == 2440);
static_assert(offsetof(RegConfiguracion, unidadPendiente) == 2444);
static_assert(offsetof(RegConfiguracion, codigoEspecial1) == 2448);
static_assert(offsetof(RegConfiguracion, codigoTransversal) == 2481);
static_assert(offsetof(RegConfiguracion, codigoLongitudinal) == 2514);
static_assert(offsetof(RegConfiguracion, reservado2547) == 2547);
static_assert(offsetof(RegConfiguracion, reservado2548) == 2548);
static_assert(offsetof(RegConfiguracion, modoTracking) == 2552);
static_assert(offsetof(RegConfiguracion, intervaloLecturas) == 2556);
static_assert(offsetof(RegConfiguracion, idioma) == 2560);
static_assert(offsetof(RegConfiguracion, wmsServidor) == 2563);
static_assert(offsetof(RegConfiguracion, wmsSrs) == 2596);
static_assert(offsetof(RegConfiguracion, wmsCapas) == 2629);
static_assert(offsetof(RegConfiguracion, wmsFormato) == 2662);
static_assert(offsetof(RegConfiguracion, reservado2695) == 2695);
static_assert(offsetof(RegConfiguracion, wmsExtension) == 2696);

// Copies a text into a text field of the record, cut to the field (its last byte
// is always the terminating zero). 1 when it fitted whole, 0 when it was cut.
template <std::size_t N>
int CopiarTextoConfiguracion(char (&campo)[N], const char* texto) {
  std::size_t largo = texto ? std::strlen(texto) : 0;
  std::size_t copiados = largo < N ? largo : N - 1;
  if (copiados) std::memmove(campo, texto, copiados);
  campo[copiados] = '\0';
  return copiados == largo ? 1 : 0;
}

// The program's copy of the record, shared with the reader threads of the live
// readings. A reload or change never writes into the record a reader holds: it
// builds a new record and swaps it in whole.
//
//   g_Configuracion->conPrisma          one field of the current record
//   auto reg = g_Configuracion.Obtener();  the whole record as it is now, kept
//                                          unchanged for as long as it is held
//   RegConfiguracion c = g_Configuracion.Copia(); c.puerto = 3; g_Configuracion.Fijar(c);
class CConfiguracionGlobal {
 public:
  CConfiguracionGlobal();
  CConfiguracionGlobal(const CConfiguracionGlobal&) = delete;
  CConfiguracionGlobal& operator=(const CConfiguracionGlobal&) = delete;

  std::shared_ptr<const RegConfiguracion> Obtener() const { return actual.load(); }
  RegConfiguracion Copia() const { return *actual.load(); }
  void Fijar(const RegConfiguracion& nuevo);

  // Keeps the record it points into alive until the end of the expression.
  class Vista {
   public:
    explicit Vista(std::shared_ptr<const RegConfiguracion> registro)
        : registro(std::move(registro)) {}
    const RegConfiguracion* operator->() const { return registro.get(); }

   private:
    std::shared_ptr<const RegConfiguracion> registro;
  };
  Vista operator->() const { return Vista(actual.load()); }

 private:
  std::atomic<std::shared_ptr<const RegConfiguracion>> actual;
};

// The path of "config.ini", fixed at start-up as the Msl folder (then the program
// folder) followed by "config.ini".
extern char g_RutaConfiguracion[260];
extern CConfiguracionGlobal g_Configuracion;

// Every field of the record at its default; the three special codes from the catalogue.
void IniciarConfiguracionDefecto(RegConfiguracion* reg);
// Appends a default record to g_RutaConfiguracion (creating the file); 1 when written.
int CrearConfiguracionDefecto();
// Reads record 0 of the file; on failure error box (2,8,97) and 0 (the destination
// is then left as it was). Text fields read are always zero-terminated within their field.
int CargarConfiguracion(RegConfiguracion* destino);
// The same into the program's copy, swapped in whole on success.
int CargarConfiguracion(CConfiguracionGlobal* destino);
// Overwrites record 0 of the existing file; 1 on success, 0 without a message.
int GuardarConfiguracion(RegConfiguracion reg);
int GuardarConfiguracion(const CConfiguracionGlobal& origen);
// Start-up: makes "config.ini" exist and be readable, loads g_Configuracion and hands
// its units and language on. An unreadable file is moved aside as "config.ini.bad"
// (warning (2,8,100)) before the defaults are written. 0 when the program cannot go on
// (a file that cannot be moved aside stays as it was).
int IniciarConfiguracion();
