// The screens of other subsystems that the station set-up screens open, reached through
// entries that the program fills at start-up (the tests may answer them themselves).
// An entry that is not filled behaves as its screen closed by the user without accepting;
// The point-code control comes through the tools' entry (tools/ControlCodigos.h); without
// it the template's plain code field takes the codes.
//
// RegistrarPantallasEstacion fills the manual reading entry of the instrument link and the
// entries whose screens exist: the value entry, the data-collection settings and the
// instrument settings. The offset point and the field-book editor are data-collection
// screens: InstalarPantallasRecogida (collection/EditoresLecturas.h) fills their entries.
// The bases table, the remote orientation report, the station calculation screens, the
// reference calculation command and the readings' graphic view are screens of the tools,
// the data tables and the map view, above this subsystem: the shell installs them
// (InstalarPantallasEstacionPrograma, shell/PantallasEstacionPrograma.h).
#pragma once

#include <functional>

#include "core/VectorBloques.h"
#include "platform/ui/afxwin.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"
#include "tools/ControlCodigos.h"

class CDlgBase;

// Bytes of the value text of the value entry.
constexpr int TAM_VALOR_INTRODUCIDO = 257;

// The small value entry (CDlgIntroducirValor): its label, caption and value text (preset,
// TAM_VALOR_INTRODUCIDO bytes). 1 when accepted; the value then holds the entry.
using PantallaIntroducirValor = int (*)(const char* etiqueta, const char* titulo, char* valor);
void FijarPantallaIntroducirValor(PantallaIntroducirValor pantalla);
PantallaIntroducirValor ObtenerPantallaIntroducirValor();
int EjecutarIntroducirValor(const char* etiqueta, const char* titulo, char* valor);

// The offset point (CDlgPuntoDesplazado) on a copy of the reading just stored: after OK the
// distance increment and the height increment (metres) and the horizontal angle of the
// offset point (gons, normalised). 1 when accepted.
struct RegPuntoDesplazado {
  double incrementoDistancia;
  double angulo;
  double incrementoDesnivel;
};
using PantallaPuntoDesplazado = int (*)(const RegLectura* lectura, RegPuntoDesplazado* resultado);
void FijarPantallaPuntoDesplazado(PantallaPuntoDesplazado pantalla);
int EjecutarPuntoDesplazado(const RegLectura* lectura, RegPuntoDesplazado* resultado);
PantallaPuntoDesplazado ObtenerPantallaPuntoDesplazado();

// The field-book editor (CDlgEdicionLevantamiento) on the file, showing record `registro`
// first (-1: none). Its result.
using PantallaEdicionLevantamiento = int (*)(const char* fichero, int registro);
void FijarPantallaEdicionLevantamiento(PantallaEdicionLevantamiento pantalla);
int EjecutarEdicionLevantamiento(const char* fichero, int registro);
PantallaEdicionLevantamiento ObtenerPantallaEdicionLevantamiento();

// The bases table of the file shown for editing and saved when accepted (CTablaBases,
// MostrarTabla(0) and Guardar): the name of the row the user last tapped into nombre (72
// bytes). 1 when the table held a base and a row was chosen.
using PantallaTablaBases = int (*)(const char* fichero, char* nombre);
void FijarPantallaTablaBases(PantallaTablaBases pantalla);
PantallaTablaBases ObtenerPantallaTablaBases();
int EjecutarTablaBases(const char* fichero, char* nombre);

// The "Orientación" screen of remote-control mode (CDlgOrientacionRemota) with the angle
// sent (gons). Its result: 1 when the orientation stands.
using PantallaOrientacionRemota = int (*)(double angulo);
void FijarPantallaOrientacionRemota(PantallaOrientacionRemota pantalla);
PantallaOrientacionRemota ObtenerPantallaOrientacionRemota();
int EjecutarOrientacionRemota(double angulo);

// The data-collection settings (CDlgTomaDatos): 1 when they were saved into config.ini.
using PantallaTomaDatos = int (*)();
void FijarPantallaTomaDatos(PantallaTomaDatos pantalla);
int EjecutarTomaDatos();
PantallaTomaDatos ObtenerPantallaTomaDatos();

// The instrument settings screen (CDlgConfiguracionEquipo) with its result: 1 when accepted.
using PantallaAjustesEquipo = int (*)();
void FijarPantallaAjustesEquipo(PantallaAjustesEquipo pantalla);
PantallaAjustesEquipo ObtenerPantallaAjustesEquipo();
int EjecutarAjustesEquipo();

// The station calculation screens on the field book, the bases, the reference record and
// the station record: "Cálculo Coordenadas" (CDlgCalculoCoordenadas) and, with the back
// reading, "Comprobación Cálculo" (CDlgComprobacionCalculo). Their results.
using PantallaCalculoCoordenadas = int (*)(CVectorBloques<RegLectura>* lecturas,
                                           CVectorBloques<RegBase>* bases,
                                           const RegLectura* referencia,
                                           const RegLectura* estacion);
using PantallaComprobacionCalculo = int (*)(CVectorBloques<RegLectura>* lecturas,
                                            CVectorBloques<RegBase>* bases,
                                            const RegLectura* referencia,
                                            const RegLectura* estacion, const RegLectura* vuelta);
void FijarPantallasCalculoEstacion(PantallaCalculoCoordenadas calculo,
                                   PantallaComprobacionCalculo comprobacion);
int EjecutarCalculoCoordenadas(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                               const RegLectura* referencia, const RegLectura* estacion);
int EjecutarComprobacionCalculo(CVectorBloques<RegLectura>* lecturas,
                                CVectorBloques<RegBase>* bases, const RegLectura* referencia,
                                const RegLectura* estacion, const RegLectura* vuelta);
// True when both station calculation screens are installed.
bool HayPantallasCalculoEstacion();

// The reference calculation command of the measuring screens' title-bar menus, for the
// screen that runs it. Without one the menus do not offer it.
using ComandoCalculoReferencia = void (*)(CDlgBase* pantalla);
void FijarComandoCalculoReferencia(ComandoCalculoReferencia comando);
ComandoCalculoReferencia ObtenerComandoCalculoReferencia();

// The full-screen graphic view of the station readings (CDlgVistaGraficaCompleta with the
// project drawn, its pick action and its bar): `remoto` is the view's remote flag (0 in
// remote-control mode); the bar's pole-height button runs alturaPrisma, its measure button
// medirBase, which gives the base just measured and stored in the bases file (to be drawn
// in the bases layer), or null. The view's result.
struct RegAccionesVistaLecturas {
  std::function<void()> alturaPrisma;
  std::function<const RegBase*()> medirBase;
};
using PantallaVistaLecturas = int (*)(int remoto, const RegAccionesVistaLecturas& acciones);
void FijarPantallaVistaLecturas(PantallaVistaLecturas pantalla);
int EjecutarVistaLecturas(int remoto, const RegAccionesVistaLecturas& acciones);
PantallaVistaLecturas ObtenerPantallaVistaLecturas();


// Fills the entries above whose screens exist and the instrument link's manual reading
// entry. Called once at start-up.
void RegistrarPantallasEstacion();
