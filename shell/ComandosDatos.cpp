/*
 * Builds the table of the project menu and holds the commands behind its rows. A command first
 * obtains the file it works on, from the project or from a file browser, and stops when there is
 * none. It then opens a table, an editor, a drawing or a menu screen on that path. Selecting or
 * importing also changes the project's component, and the outcome decides whether something opens
 * straight away. The commands share the project path g_RutaProyecto and, for the results,
 * g_RutaResultados, which has to be refreshed after each change of that component. Callers outside
 * get the finished table through TablaMenuProyecto.
 */
#include "shell/ComandosDatos.h"

#include <cstdio>
#include <cstring>

#include "alignment/ventanas/DlgEdicionEjes.h"
#include "cartography/InfoEntidad.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "cartography/ventanas/DlgFicherosShape.h"
#include "cartography/ventanas/DlgWMS.h"
#include "collection/DlgTomarBase.h"
#include "collection/DlgTomarEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/ui/afxwin.h"
#include "project/ComandosProyecto.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "shell/ComponentesProyecto.h"
#include "shell/ConversionesDatos.h"
#include "shell/DibujosProyecto.h"
#include "shell/PantallasMenu.h"
#include "tools/DlgCrearBaseAPartirDePuntos.h"
#include "tools/DlgCrearBasesPorPkYDesp.h"
#include "tools/DlgEdicionRasante.h"
#include "tools/DlgFicherosImagenes.h"
#include "tools/DlgImportar.h"
#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaLevantamiento.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasConsulta.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

// The points browser's filter: "pun;prn;csv".
constexpr int FILTRO_PUNTOS = 6;
// Direction of the import screen.
constexpr int IMPORTAR = 0, EXPORTAR = 1;

// ---- Drawings ----

constexpr int kItemsProyecto[] = {11, 8, 3, 2, 0, 6, 1};
constexpr int kItemsPuntos[] = {0, 6};
constexpr int kItemsBases[] = {1};
constexpr int kItemsEje[] = {2};
constexpr int kItemsRasante[] = {13};
constexpr int kItemsLongitudinal[] = {9};
constexpr int kItemsCartografia[] = {3};
constexpr int kItemsPeraltes[] = {10};
constexpr int kItemsSuperficie[] = {8};
constexpr int kItemsLecturas[] = {1, 0};

// These values index kDibujos directly, so both lists must keep the same order. DIBUJO_EJE is 3,
// for example, and row 3 of kDibujos is the one with kItemsEje. A new kind goes into both at the
// same position.
enum DibujoComponente {
  DIBUJO_PROYECTO, DIBUJO_PUNTOS, DIBUJO_BASES, DIBUJO_EJE, DIBUJO_RASANTE, DIBUJO_LONGITUDINAL,
  DIBUJO_CARTOGRAFIA, DIBUJO_PERALTES, DIBUJO_SUPERFICIE, DIBUJO_LECTURAS
};

// The drawing of each kind: items, title (a catalogue triple, a fixed text or none), bar.
struct RegDefinicionDibujo {
  // Points at one of the constant arrays above. The pointer does not carry a length, so numItems
  // has to be kept equal to the size of that array by hand.
  const int* items;
  int numItems;
  int fichero, grupo, indice;  // fichero -1: no title
  const char* tituloFijo;
  int botones;
  int sinMedicion;
  int seleccion;
};
// One row per DibujoComponente value. A row takes its title from the catalogue when fichero is 0
// or more, and otherwise from tituloFijo, which may be null for a drawing without a title.
constexpr RegDefinicionDibujo kDibujos[] = {
    {kItemsProyecto, 7, 0, 1, 22, nullptr, 0, 0, SELECCION_NINGUNA},
    {kItemsPuntos, 2, 0, 1, 7, nullptr, BOTON_DIBUJO_PROPIEDADES, 0, SELECCION_PUNTOS},
    {kItemsBases, 1, -1, 0, 0, nullptr, BOTON_DIBUJO_PROPIEDADES, 0, SELECCION_BASES},
    {kItemsEje, 1, -1, 0, 0, nullptr, 0, 0, SELECCION_EJE},
    {kItemsRasante, 1, 0, 2, 10, nullptr, BOTON_DIBUJO_FACTOR, 1, SELECCION_RASANTE},
    {kItemsLongitudinal, 1, -1, 0, 0, "Longitudinal", BOTON_DIBUJO_FACTOR, 1, SELECCION_PERFIL},
    {kItemsCartografia, 1, -1, 0, 0, nullptr, 0, 0, SELECCION_CARTOGRAFIA},
    {kItemsPeraltes, 1, 0, 1, 14, nullptr, 0, 1, SELECCION_PERALTES},
    {kItemsSuperficie, 1, 0, 1, 52, nullptr, 0, 1, SELECCION_SUPERFICIE},
    {kItemsLecturas, 2, -1, 0, 0, nullptr, 0, 0, SELECCION_LECTURAS},
};

// Turns a row of kDibujos into the request for the drawing screen. The index is not checked, so
// cual must be a DibujoComponente value.
void Dibujar(CDlgBase* ventana, int cual) {
  const RegDefinicionDibujo& d = kDibujos[cual];
  RegDibujoMenu dibujo{d.items, d.numItems, d.tituloFijo, d.botones, d.sinMedicion, d.seleccion};
  // The catalogue text is looked up on each call because kDibujos is a compile-time constant and
  // the catalogues are loaded while the program runs. Rows with fichero -1, such as the
  // longitudinal profile, keep their fixed text or null.
  if (d.fichero >= 0) dibujo.titulo = ObtenerMensaje(d.fichero, d.grupo, d.indice);
  MostrarDibujoProyecto(ventana, dibujo);
}

// ---- Tables and editors of each kind ----

void TablaPuntos(CDlgBase*, const char* ruta) {
  // The table works on the file at ruta. Guardar is called however the table was closed, since no
  // result of MostrarTabla is looked at here.
  CTablaPuntos tabla(ruta);
  tabla.MostrarTabla(false);
  tabla.Guardar();
}
void TablaBases(CDlgBase*, const char* ruta) {
  CTablaBases tabla(ruta);
  tabla.MostrarTabla(false);
  tabla.Guardar();
}
void TablaLongitudinal(CDlgBase*, const char* ruta) {
  CTablaLongitudinal tabla(ruta);
  // The records are loaded before the table is shown and written back afterwards. This order has
  // to stay, as showing first would present a table that had not been filled by this call.
  tabla.LeerRegistros();
  tabla.MostrarTabla(false);
  tabla.Guardar();
}
void TablaPeraltes(CDlgBase*, const char* ruta) {
  CTablaPeraltes tabla(ruta);
  tabla.LeerRegistros();
  tabla.MostrarTabla(false);
  tabla.Guardar();
}
// Opens the alignment editor without a chosen row, hence the index -1. It has the same signature
// as the table functions, so it can stand in for a table in AbrirTabla, NuevoConTabla and
// AbrirSegunContenido.
void EditorEje(CDlgBase* ventana, const char* ruta) {
  CDlgEdicionEjes editor(ventana);
  editor.FijarFichero(ruta);
  editor.FijarIndice(-1);
  // The mode follows the content: a file without records starts a new alignment, and one with at
  // least one record is opened for editing.
  editor.FijarModo(ContarRegistros(ruta) > 0 ? EDICION_EJE_EN_INDICE : EDICION_EJE_NUEVO);
  editor.DoModal();
}
void EditorRasante(CDlgBase* ventana, const char* ruta) {
  CDlgEdicionRasante editor(ventana);
  editor.FijarFichero(ruta);
  editor.FijarRegistroActual(-1);
  // A file with records gets mode 2 here, while TablaRasante uses 3 for a row picked in the table.
  // Without records both use 1.
  editor.FijarModo(ContarRegistros(ruta) > 0 ? 2 : 1);
  editor.DoModal();
}

// The alignment table; a row the user asks to edit opens the editor there, then the table
// again.
void TablaEje(CDlgBase*, const char* ruta) {
  for (;;) {
    // The table object is built anew in each turn, so changes made in the editor are read from the
    // file before the rows are shown again. The loop ends only when the table closes with no row
    // chosen for editing.
    CTablaEjes tabla(ruta);
    tabla.LeerRegistros();
    tabla.MostrarTabla(false);
    if (!tabla.elegida) return;
    // Any negative row is reduced to -1, the same value EditorEje passes when no row is chosen.
    const int fila = tabla.filaElegida < 0 ? -1 : tabla.filaElegida;
    CDlgEdicionEjes editor(nullptr);
    editor.FijarFichero(ruta);
    editor.FijarIndice(fila);
    // The record count is tested first, so an empty file gives the new mode whatever the row. With
    // 5 records, row 0 gives EDICION_EJE_DESDE_PRIMERO, while row 3, or -1, gives
    // EDICION_EJE_EN_INDICE.
    editor.FijarModo(ContarRegistros(ruta) == 0 ? EDICION_EJE_NUEVO
                     : fila == 0             ? EDICION_EJE_DESDE_PRIMERO
                                             : EDICION_EJE_EN_INDICE);
    editor.DoModal();
  }
}
void TablaRasante(CDlgBase* ventana, const char* ruta) {
  for (;;) {
    // As in TablaEje, a fresh table in each turn picks up what the editor wrote. The loop is left
    // when no row was chosen.
    CTablaRasantes tabla(ruta);
    tabla.LeerRegistros();
    tabla.MostrarTabla(false);
    if (!tabla.elegida) return;
    CDlgEdicionRasante editor(ventana);
    editor.FijarFichero(ruta);
    editor.FijarRegistroActual(tabla.filaElegida);
    editor.FijarModo(ContarRegistros(ruta) > 0 ? 3 : 1);
    editor.DoModal();
  }
}

// The select-then-show rule: an empty file opens its table, any other its drawing.
void AbrirSegunContenido(CDlgBase* ventana, const char* ruta, void (*tabla)(CDlgBase*, const char*),
                         int dibujo) {
  // The callback runs for an empty file and may be a table or an editor: the alignment and the
  // vertical alignment pass their editors. A file with content is drawn only if a drawing screen
  // is installed; otherwise nothing opens.
  switch (AperturaTrasSeleccion(ruta)) {
    case ABRIR_TABLA: tabla(ventana, ruta); break;
    case ABRIR_DIBUJO: if (HayDibujoProyecto()) Dibujar(ventana, dibujo); break;
    default: break;
  }
}

// The commands shaped alike for several kinds: the kind's file required (its accessor shows
// why not), then its table, its drawing, or a new file with its table.
template <int (*Requiere)(char*), void (*Tabla)(CDlgBase*, const char*)>
void AbrirTabla(CDlgBase* ventana, int) {
  // Requiere fills ruta and returns non-zero when the file can be used, so Tabla never sees an
  // unfilled path. Both are template arguments, which makes each combination a plain function that
  // a menu row can point to.
  char ruta[TAM_RUTA];
  if (Requiere(ruta)) Tabla(ventana, ruta);
}
// The path serves only as a check that the project has the file. Dibujar receives the kind of
// drawing and not the path.
template <int (*Requiere)(char*), int Cual>
void DibujarRequiere(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  if (Requiere(ruta)) Dibujar(ventana, Cual);
}
// The table opens on the path that NuevoComponente wrote. A zero result, as when no file was
// created, opens nothing.
template <int Componente, void (*Tabla)(CDlgBase*, const char*)>
void NuevoConTabla(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  if (NuevoComponente(Componente, ruta)) Tabla(ventana, ruta);
}
// Adapts the two-argument accessor to the one-argument form that AbrirTabla and DibujarRequiere
// expect, fixing the second argument at 1 as the other alignment commands do.
int FicheroEjeAvisando(char* ruta) { return ObtenerFicheroEje(ruta, 1); }

// ---- Project ----

void SeleccionarProyectoMenu(CDlgBase*, int) { SeleccionarProyecto(); }
void ComponentesProyecto(CDlgBase* ventana, int) {
  EjecutarPantallaMenu(PANTALLA_COMPONENTES, ventana, "", 0);
}
// Draws without asking for the component's file first, unlike DibujarRequiere. The whole project
// and the bases use it.
template <int Cual>
void DibujarComponente(CDlgBase* ventana, int) {
  Dibujar(ventana, Cual);
}
void BorrarProyectoMenu(CDlgBase*, int) { BorrarProyecto(); }
void NuevoProyectoMenu(CDlgBase*, int) { NuevoProyecto(); }

template <int Componente>
void Borrar(CDlgBase*, int) {
  BorrarComponente(Componente);
}

// ---- Points ----

void SeleccionarPuntos(CDlgBase* ventana, int) {
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "pun", 1, ObtenerMensaje(0, 6, 119), FILTRO_PUNTOS, ""))
    return;
  char actual[TAM_RUTA] = "";
  // A negative result ends the command before the project's component is touched.
  if (ObtenerComponenteProyecto(actual, COMPONENTE_PUNTOS, g_RutaProyecto) < 0) return;
  // Only a points file that replaces another opens at once.
  int fijado = 0;
  // Two outcomes are kept apart here: the return value decides whether the file opens, and fijado
  // tells whether the component was set at all. A first points file can therefore be set without
  // opening, and the extension notice below still applies to it.
  if (FijarComponente(COMPONENTE_PUNTOS, ruta, &fijado))
    AbrirSegunContenido(ventana, ruta, &TablaPuntos, DIBUJO_PUNTOS);
  if (!fijado) return;
  // The last dot in the path starts the extension. A path with no dot gives null, which is tested
  // before the comparison.
  const char* extension = std::strrchr(ruta, '.');
  if (extension && (TextosIguales(extension, ".prn") || TextosIguales(extension, ".csv")))
    MostrarInformacion(ObtenerMensaje(0, 4, 75));
}
template <int Pantalla>
void TransformarPuntos(CDlgBase* ventana, int) {
  // The screen is a template argument, so one body serves both moving and turning the points. Each
  // works on the project's own points file.
  char ruta[TAM_RUTA];
  if (ObtenerFicheroPuntos(ruta)) EjecutarPantallaMenu(Pantalla, ventana, ruta, 0);
}
void MallaPuntos(CDlgBase* ventana, int) {
  // The user picks the file here, so the mesh can be made from points that are not the project's,
  // and the project's component is not changed by this command.
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "pun", 0, "Puntos", 0, "")) return;
  EjecutarPantallaMenu(PANTALLA_MALLA_PUNTOS, ventana, ruta, 0);
}

// The import screen for a kind; on OK and yes to (0,9,146) its destination becomes the
// component. 1 when it replaced another; *destino the destination.
int ImportarComponente(CDlgBase* ventana, int componente, char* destino, int* fijado) {
  *fijado = 0;
  // On either early return destino has not been written and *fijado is 0. A caller must therefore
  // check the result or fijado before it uses the path.
  CDlgImportar importar(ventana);
  importar.FijarComponente(componente);
  importar.FijarDireccion(IMPORTAR);
  if (importar.DoModal() != IDOK) return 0;
  if (MostrarPregunta(ObtenerMensaje(0, 9, 146)) != 1) return 0;
  // The path is copied out because importar, which owns the text, is destroyed on return.
  CopiarTextoAcotado(destino, TAM_RUTA, importar.FicheroDestino());
  return FijarComponente(componente, destino, fijado);
}
void ImportarPuntos(CDlgBase* ventana, int) {
  char destino[TAM_RUTA];
  int fijado = 0;
  // The table opens only when the import replaced another points file. The notice for .prn and
  // .csv files comes after it has closed, and also appears when a first file was set.
  if (ImportarComponente(ventana, COMPONENTE_PUNTOS, destino, &fijado)) TablaPuntos(ventana, destino);
  if (!fijado) return;
  const char* extension = std::strrchr(destino, '.');
  if (extension && (TextosIguales(extension, ".prn") || TextosIguales(extension, ".csv")))
    MostrarInformacion(ObtenerMensaje(1, 5, 169));
}
void ExportarPuntos(CDlgBase* ventana, int) {
  // Uses the import screen in the opposite direction. Its result is not needed, because nothing in
  // the project is set afterwards.
  CDlgImportar exportar(ventana);
  exportar.FijarComponente(COMPONENTE_PUNTOS);
  exportar.FijarDireccion(EXPORTAR);
  exportar.DoModal();
}

// ---- Bases ----

void SeleccionarBases(CDlgBase* ventana, int) {
  if (!SeleccionarComponente(COMPONENTE_BASES)) return;
  char ruta[TAM_RUTA];
  // The path is read back from the project after the selection, so what opens is the component as
  // it now stands.
  if (ObtenerFicheroBases(ruta)) AbrirSegunContenido(ventana, ruta, &TablaBases, DIBUJO_BASES);
}
void TomarBase(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  // Only the existence of a bases file is required here; the path is not handed to the screen.
  if (!ObtenerFicheroBases(ruta)) return;
  CDlgTomarBase pantalla(ventana);
  pantalla.DoModal();
}
void BasesDesdePuntos(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  if (!ObtenerFicheroBases(ruta)) return;
  CDlgCrearBaseAPartirDePuntos pantalla(ventana);
  pantalla.FijarFicheroBases(ruta);
  pantalla.DoModal();
}
void BasesPorPkDesp(CDlgBase* ventana, int) {
  char bases[TAM_RUTA], eje[TAM_RUTA];
  // The bases file is asked for first, and the alignment is not looked up when it is missing, so
  // the user gets one message at a time.
  if (!ObtenerFicheroBases(bases) || !ObtenerFicheroEje(eje, 1)) return;
  CDlgCrearBasesPorPkYDesp pantalla(ventana);
  pantalla.FijarFicheroBases(bases);
  pantalla.FijarFicheroEje(eje);
  pantalla.DoModal();
}

// ---- Alignment ----

void SeleccionarEje(CDlgBase* ventana, int) {
  if (!SeleccionarComponente(COMPONENTE_EJE)) return;
  char ruta[TAM_RUTA];
  // The chainages are reviewed once the alignment is in place. If the review fails nothing opens,
  // but the selection already made is not undone here.
  if (!ObtenerFicheroEje(ruta, 1) || !RevisarPksEje()) return;
  AbrirSegunContenido(ventana, ruta, &EditorEje, DIBUJO_EJE);
}
void TomarEje(CDlgBase* ventana, int) {
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  // The chosen file goes straight to the screen. The project's alignment component is not set by
  // this command.
  if (!SeleccionarFichero(nombre, ruta, "", "eje", 0, "Ejes", 0, "")) return;
  CDlgTomarEje pantalla(ventana);
  pantalla.EstablecerFicheroEje(ruta);
  pantalla.DoModal();
}
void PuntosEje(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  if (ObtenerFicheroEje(ruta, 1)) EjecutarPantallaMenu(PANTALLA_CALCULO_PUNTOS, ventana, ruta, 1);
}

// The alignment from a polyline picked in the project's drawing.
void EjeDesdePolilinea(CDlgBase* ventana, int) {
  char lista[TAM_RUTA] = "", dibujo[TAM_RUTA] = "";
  int hayDibujo = 0;
  // The cartography component is a list of files and not a single path. It is split below into the
  // DXF drawing and the others, of which only the drawing is used.
  if (ObtenerComponenteProyecto(lista, COMPONENTE_CARTOGRAFIA, g_RutaProyecto) < 0) return;
  CVectorBloques<RegCadena> otros(4);
  SepararFicherosCartografia(lista, dibujo, &hayDibujo, &otros);
  // Both tests are needed: the list may hold no drawing, or may name one that is no longer on
  // disk.
  if (!hayDibujo || !ExisteFichero(dibujo)) {
    MostrarAviso(ObtenerMensaje(0, 4, 59));
    return;
  }
  // The drawing's cache has to be ready before the user is asked for a target file and shown the
  // drawing to pick from.
  if (!PrepararCacheDibujoDXF(dibujo, nullptr)) return;
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "eje", 0, "Ejes", 0, "")) return;
  const RegDibujoMenu vista{kItemsCartografia, 1, nullptr, BOTON_DIBUJO_INFORMACION, 0,
                            SELECCION_NINGUNA};
  RegInfoEntidad seleccion;
  // The alignment is written only after OK with an entity picked. An empty text in seleccion
  // counts as nothing picked, so the chosen target file is not written by this command.
  if (MostrarDibujoProyecto(ventana, vista, &seleccion) != IDOK || !seleccion.texto[0]) return;
  if (EscribirPolilineaComoEje(ruta, &seleccion)) MostrarInformacion(ObtenerMensaje(0, 4, 73));
}
void ImportarEje(CDlgBase* ventana, int) {
  char destino[TAM_RUTA];
  int fijado = 0;
  // The result is ignored on purpose of the test below: fijado also covers a first alignment, so
  // its table opens too, whereas the points and vertical alignment imports open theirs only on
  // replacement.
  ImportarComponente(ventana, COMPONENTE_EJE, destino, &fijado);
  if (fijado && RevisarPksEje()) TablaEje(ventana, destino);
}

// ---- Vertical alignment ----

void SeleccionarRasante(CDlgBase* ventana, int) {
  if (!SeleccionarComponente(COMPONENTE_RASANTE)) return;
  char ruta[TAM_RUTA];
  if (ObtenerFicheroRasante(ruta))
    AbrirSegunContenido(ventana, ruta, &EditorRasante, DIBUJO_RASANTE);
}
void CalculosRasante(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  if (ObtenerFicheroRasante(ruta)) EjecutarPantallaMenu(PANTALLA_CALCULOS_RASANTE, ventana, ruta, 0);
}
void ImportarRasante(CDlgBase* ventana, int) {
  char destino[TAM_RUTA];
  int fijado = 0;
  if (ImportarComponente(ventana, COMPONENTE_RASANTE, destino, &fijado))
    TablaRasante(ventana, destino);
}

// ---- Longitudinal profile ----

// The longitudinal profile of the project, else error (1,5,173).
int FicheroLongitudinal(char* ruta) {
  // Any result other than 1 counts as no profile. The one-argument form and the 0 or 1 result let
  // it serve as Requiere in the menu table.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_LONGITUDINAL, g_RutaProyecto) == 1) return 1;
  MostrarMensajeError(ObtenerMensaje(1, 5, 173));
  return 0;
}
void SeleccionarLongitudinal(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  // The selection itself returns the chosen path, so there is no second lookup in the project.
  if (SeleccionarComponente(COMPONENTE_LONGITUDINAL, nullptr, ruta))
    AbrirSegunContenido(ventana, ruta, &TablaLongitudinal, DIBUJO_LONGITUDINAL);
}
void LongitudinalDesdeTransversales(CDlgBase* ventana, int) {
  char ruta[TAM_RUTA];
  // On success the conversion leaves the path of the profile in ruta, which then follows the same
  // rule as a selected file: table if empty, drawing if not.
  if (ConvertirTransversalesALongitudinal(ruta))
    AbrirSegunContenido(ventana, ruta, &TablaLongitudinal, DIBUJO_LONGITUDINAL);
}

// ---- Cross sections ----

template <int Operacion>
void Transversales(CDlgBase* ventana, int) {
  // One screen serves all the cross-section file commands, told apart by Operacion, which the menu
  // gives as 0 to 4. Only operation 0 passes the window as parent; the others pass null.
  EjecutarPantallaMenu(PANTALLA_FICHEROS_TRANSVERSALES, Operacion == 0 ? ventana : nullptr, "",
                       Operacion);
}
void DibujarTransversales(CDlgBase* ventana, int) {
  EjecutarPantallaMenu(PANTALLA_VISTA_TRANSVERSALES, ventana, "", 0);
}

// ---- Results ----

void RefrescarRutaResultados() {
  // Copies the project's results path into the global g_RutaResultados. Each command here that may
  // change the component calls it, since the global would otherwise keep naming the former file.
  char ruta[TAM_RUTA] = "";
  // Whatever the lookup left in ruta is discarded unless it returned 1, so the global becomes
  // empty when the project has no results file.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_RESULTADOS, g_RutaProyecto) != 1) ruta[0] = '\0';
  CopiarTextoAcotado(g_RutaResultados, TAM_RUTA, ruta);
}
void TablaResultadosMenu(CDlgBase*, int) {
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_RESULTADOS, g_RutaProyecto) != 1) {
    MostrarMensajeError(ObtenerMensaje(1, 5, 175));
    return;
  }
  CTablaResultados tabla(ruta);
  tabla.LeerRegistros();
  // The records must be read before they are counted. A file without any gives a notice in place
  // of an empty table.
  if (tabla.registros.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 5, 179));
    return;
  }
  // The code list is loaded before the table is shown. Unlike the editable tables above, this one
  // is not saved afterwards.
  tabla.CargarListaCodigos();
  tabla.MostrarTabla(true);
}
void SeleccionarResultados(CDlgBase* ventana, int valor) {
  if (!SeleccionarComponente(COMPONENTE_RESULTADOS)) return;
  // The global path is brought up to date before the table opens. The table command looks up the
  // path in the project by itself.
  RefrescarRutaResultados();
  TablaResultadosMenu(ventana, valor);
}
void ResultadosAPuntos(CDlgBase*, int) { ExportarResultadosAPuntos(); }
void NuevoResultados(CDlgBase*, int) {
  // The refresh below runs whether or not a file was created. It reads the project again, so after
  // a cancelled command it just stores the current path once more.
  NuevoComponente(COMPONENTE_RESULTADOS);
  RefrescarRutaResultados();
}
void BorrarResultados(CDlgBase*, int) {
  BorrarComponente(COMPONENTE_RESULTADOS);
  RefrescarRutaResultados();
}

// ---- Cartography ----

void SeleccionarDxf(CDlgBase*, int) {
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "dxf", 1, "", 0, "")) return;
  // The path is checked before the import, so a rejected one costs no conversion and leaves the
  // project as it was.
  if (!ComprobarRutaCartografia(ruta)) return;
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  int importado;
  {
    // The inner block ends the wait cursor as soon as the import finishes, so the normal cursor is
    // back before any message is shown.
    CWaitCursor espera;
    CImportadorDXF importador;
    importado = importador.Importar(ruta, mensaje);
  }
  // mensaje has two uses: after a failure it is the error text, and after a success it may hold a
  // notice. A failed import returns before the project's cartography is replaced.
  if (!importado) {
    MostrarMensajeError(mensaje);
    return;
  }
  if (mensaje[0]) MostrarAviso(mensaje);  // the entities the import refused
  int fijado = 0;
  FijarComponente(COMPONENTE_CARTOGRAFIA, ruta, &fijado);
  // The remembered layer visibility belongs to the former drawing, so it is dropped only when the
  // new one was actually set.
  if (fijado) CVistaMapa::OlvidarVisibilidadCapas();
}
void FicherosShape(CDlgBase* ventana, int) {
  CDlgFicherosShape pantalla(ventana);
  pantalla.DoModal();
}
// The project's raster images (JPEG with world file, ECW, JPEG 2000): added, viewed, removed.
void FicherosImagenes(CDlgBase* ventana, int) {
  CDlgFicherosImagenes pantalla(ventana);
  pantalla.DoModal();
}
// The drawing of the cartography list, else (0,4,59).
int DibujoCartografia(char* dibujo) {
  char lista[TAM_RUTA] = "";
  int hayDibujo = 0;
  CVectorBloques<RegCadena> otros(4);
  // hayDibujo stays 0 both when the project has no cartography and when its list holds no drawing,
  // so the two cases end in the same message.
  if (ObtenerComponenteProyecto(lista, COMPONENTE_CARTOGRAFIA, g_RutaProyecto) == 1)
    SepararFicherosCartografia(lista, dibujo, &hayDibujo, &otros);
  if (hayDibujo) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 4, 59));
  return 0;
}
void DibujarCartografia(CDlgBase* ventana, int) {
  char dibujo[TAM_RUTA] = "";
  if (DibujoCartografia(dibujo)) Dibujar(ventana, DIBUJO_CARTOGRAFIA);
}
void QuitarDxf(CDlgBase*, int) {
  char dibujo[TAM_RUTA] = "";
  if (!DibujoCartografia(dibujo)) return;
  char cache[TAM_RUTA];
  // The cache name is worked out on a copy, so the path of the drawing itself stays intact.
  CopiarTextoAcotado(cache, TAM_RUTA, dibujo);
  const size_t largo = std::strlen(cache);
  // Replaces the last three characters, which assumes an extension of three letters: plano.dxf has
  // 9 characters, so those from position 6 on change and give plano.bin. The length test keeps the
  // subtraction from wrapping around on a shorter path.
  if (largo >= 3) std::memcpy(cache + largo - 3, "bin", 3);
  // Only the cache file is deleted from disk here. The drawing is then taken out of the project's
  // cartography.
  if (ExisteFichero(cache)) BorrarFichero(cache);
  QuitarComponenteProyecto("", COMPONENTE_CARTOGRAFIA);
}

// ---- Superelevation, surface, field book ----

void SeleccionarPeraltes(CDlgBase* ventana, int) {
  // Follows the usual course: select, read the path back from the project, then open the table for
  // an empty file or the drawing for any other.
  if (!SeleccionarComponente(COMPONENTE_PERALTES)) return;
  char ruta[TAM_RUTA];
  if (ObtenerFicheroPeraltes(ruta))
    AbrirSegunContenido(ventana, ruta, &TablaPeraltes, DIBUJO_PERALTES);
}
void SeleccionarSuperficie(CDlgBase*, int) { SeleccionarComponente(COMPONENTE_SUPERFICIE); }
void DibujarSuperficie(CDlgBase* ventana, int) { Dibujar(ventana, DIBUJO_SUPERFICIE); }
// For components that open nothing after being selected.
template <int Componente>
void Seleccionar(CDlgBase*, int) {
  SeleccionarComponente(Componente);
}
// Creates the component's file without opening a table on it, unlike NuevoConTabla.
template <int Componente>
void Nuevo(CDlgBase*, int) {
  NuevoComponente(Componente);
}
// The field book of the project, else (2,9,205).
int FicheroLibro(char* ruta) {
  // Same contract as FicheroLongitudinal: 1 with the path in ruta, or 0 after the error has been
  // shown.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_LECTURAS, g_RutaProyecto) == 1) return 1;
  MostrarMensajeError(ObtenerMensaje(2, 9, 205));
  return 0;
}
// The field book has several tables, each shown by a function that takes just the path. This
// template puts the check for the file in front of them.
template <void (*Mostrar)(const char*)>
void TablaLibro(CDlgBase*, int) {
  char ruta[TAM_RUTA];
  if (FicheroLibro(ruta)) Mostrar(ruta);
}

void Transformaciones(CDlgBase* ventana, int) {
  EjecutarPantallaMenu(PANTALLA_TRANSFORMACIONES, ventana, "", 0);
}
void ServiciosWMS(CDlgBase* ventana, int) {
  CDlgWMS pantalla(ventana);
  pantalla.DoModal();
}

// Fixes the screen number at compile time, so that a check without arguments can be stored in a
// menu row.
template <int Pantalla>
int Hay() {
  return HayPantallaMenu(Pantalla);
}

// Shorthands of the table.
constexpr auto C = FilaComando;
// Stands in the rows whose command ends in the project's drawing, including the one that picks a
// polyline from it.
constexpr auto D = &HayDibujoProyecto;

// The rows are a flat list whose order is the order of the menu. Nesting is expressed by pairs:
// each FilaSubmenu needs a later FilaFinSubmenu with the same numbers, and inner pairs must close
// before outer ones, as 27 does inside 8. Rows that depend on an installable screen carry its
// check, and the rest have null there. When adding a command, keep the check and the handler on
// the same screen number.
const RegEntradaTablaMenu kMenuProyecto[] = {
    FilaTitulo(2, 0, 1),
    C(2, 0, 2, 0, &SeleccionarProyectoMenu, nullptr, nullptr),
    C(2, 0, 3, 0, &ComponentesProyecto, &Hay<PANTALLA_COMPONENTES>, nullptr),
    C(0, 1, 22, 1, &DibujarComponente<DIBUJO_PROYECTO>, D, nullptr),
    C(2, 0, 4, 0, &BorrarProyectoMenu, nullptr, nullptr),
    C(2, 0, 5, 0, &NuevoProyectoMenu, nullptr, nullptr),
    FilaSeparador(),
    FilaSubmenu(2, 0, 6),
    FilaSubmenu(2, 0, 7),
    C(2, 0, 2, 0, &SeleccionarPuntos, nullptr, nullptr),
    C(2, 0, 19, 0, &AbrirTabla<&ObtenerFicheroPuntos, &TablaPuntos>, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarRequiere<&ObtenerFicheroPuntos, DIBUJO_PUNTOS>, D, nullptr),
    C(2, 0, 22, 0, &TransformarPuntos<PANTALLA_TRASLADAR_PUNTOS>, &Hay<PANTALLA_TRASLADAR_PUNTOS>,
      nullptr),
    C(0, 1, 24, 1, &MallaPuntos, &Hay<PANTALLA_MALLA_PUNTOS>, nullptr),
    C(2, 0, 23, 0, &TransformarPuntos<PANTALLA_GIRAR_PUNTOS>, &Hay<PANTALLA_GIRAR_PUNTOS>, nullptr),
    C(2, 0, 24, 0, &NuevoConTabla<COMPONENTE_PUNTOS, &TablaPuntos>, nullptr, nullptr),
    C(0, 9, 130, 1, &ImportarPuntos, nullptr, nullptr),
    C(0, 9, 131, 1, &ExportarPuntos, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_PUNTOS>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 7),
    FilaSubmenu(2, 0, 8),
    C(2, 0, 2, 0, &SeleccionarBases, nullptr, nullptr),
    C(2, 0, 19, 0, &AbrirTabla<&ObtenerFicheroBases, &TablaBases>, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarComponente<DIBUJO_BASES>, D, nullptr),
    C(2, 0, 26, 0, &TomarBase, nullptr, nullptr),
    FilaSubmenu(2, 0, 27),
    C(2, 0, 28, 0, &BasesDesdePuntos, nullptr, nullptr),
    C(2, 0, 29, 0, &BasesPorPkDesp, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 27),
    C(2, 0, 24, 0, &NuevoConTabla<COMPONENTE_BASES, &TablaBases>, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_BASES>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 8),
    FilaSubmenu(2, 0, 9),
    C(2, 0, 2, 0, &SeleccionarEje, nullptr, nullptr),
    C(2, 0, 19, 0, &AbrirTabla<&FicheroEjeAvisando, &EditorEje>, nullptr, nullptr),
    C(0, 1, 21, 1, &AbrirTabla<&FicheroEjeAvisando, &TablaEje>, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarRequiere<&FicheroEjeAvisando, DIBUJO_EJE>, D, nullptr),
    C(2, 0, 30, 0, &TomarEje, nullptr, nullptr),
    C(2, 0, 31, 0, &PuntosEje, &Hay<PANTALLA_CALCULO_PUNTOS>, nullptr),
    C(2, 0, 32, 0, &EjeDesdePolilinea, D, nullptr),
    C(2, 0, 24, 0, &NuevoConTabla<COMPONENTE_EJE, &EditorEje>, nullptr, nullptr),
    C(0, 9, 130, 1, &ImportarEje, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_EJE>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 9),
    FilaSubmenu(2, 0, 10),
    C(2, 0, 2, 0, &SeleccionarRasante, nullptr, nullptr),
    C(2, 0, 19, 0, &AbrirTabla<&ObtenerFicheroRasante, &EditorRasante>, nullptr, nullptr),
    C(0, 1, 21, 1, &AbrirTabla<&ObtenerFicheroRasante, &TablaRasante>, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarRequiere<&ObtenerFicheroRasante, DIBUJO_RASANTE>, D, nullptr),
    C(2, 0, 31, 0, &CalculosRasante, &Hay<PANTALLA_CALCULOS_RASANTE>, nullptr),
    C(2, 0, 24, 0, &NuevoConTabla<COMPONENTE_RASANTE, &EditorRasante>, nullptr, nullptr),
    C(0, 9, 130, 1, &ImportarRasante, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_RASANTE>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 10),
    FilaSubmenu(0, 1, 10, 1),
    C(0, 1, 1, 1, &SeleccionarLongitudinal, nullptr, nullptr),
    C(0, 10, 46, 1, &LongitudinalDesdeTransversales, nullptr, nullptr),
    C(0, 1, 21, 1, &AbrirTabla<&FicheroLongitudinal, &TablaLongitudinal>, nullptr, nullptr),
    C(0, 1, 22, 1, &DibujarRequiere<&FicheroLongitudinal, DIBUJO_LONGITUDINAL>, D, nullptr),
    C(0, 1, 25, 1, &NuevoConTabla<COMPONENTE_LONGITUDINAL, &TablaLongitudinal>, nullptr, nullptr),
    C(0, 1, 26, 1, &Borrar<COMPONENTE_LONGITUDINAL>, nullptr, nullptr),
    FilaFinSubmenu(0, 1, 10, 1),
    FilaSubmenu(0, 1, 12, 1),
    C(1, 9, 114, 1, &Transversales<0>, &Hay<PANTALLA_FICHEROS_TRANSVERSALES>, nullptr),
    C(0, 1, 22, 1, &DibujarTransversales, &Hay<PANTALLA_VISTA_TRANSVERSALES>, nullptr),
    C(0, 1, 25, 1, &Transversales<1>, &Hay<PANTALLA_FICHEROS_TRANSVERSALES>, nullptr),
    C(0, 9, 130, 1, &Transversales<2>, &Hay<PANTALLA_FICHEROS_TRANSVERSALES>, nullptr),
    C(0, 1, 26, 1, &Transversales<3>, &Hay<PANTALLA_FICHEROS_TRANSVERSALES>, nullptr),
    FilaSeparador(),
    C(1, 1, 33, 1, &Transversales<4>, &Hay<PANTALLA_FICHEROS_TRANSVERSALES>, nullptr),
    FilaFinSubmenu(0, 1, 12, 1),
    FilaSubmenu(2, 0, 13),
    C(2, 0, 2, 0, &SeleccionarResultados, nullptr, nullptr),
    C(2, 0, 35, 0, &TablaResultadosMenu, nullptr, nullptr),
    C(0, 2, 95, 1, &ResultadosAPuntos, nullptr, nullptr),
    C(2, 0, 24, 0, &NuevoResultados, nullptr, nullptr),
    C(2, 0, 25, 0, &BorrarResultados, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 13),
    FilaSubmenu(2, 0, 14),
    FilaComandoFijo(" Seleccionar DXF", &SeleccionarDxf),
    FilaComandoFijo(" Seleccionar Mapex", &FicherosShape),
    FilaComandoFijo(" Imágenes", &FicherosImagenes),
    C(2, 0, 21, 0, &DibujarCartografia, D, nullptr),
    C(2, 0, 36, 0, &QuitarDxf, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 14),
    FilaSubmenu(2, 0, 15),
    C(2, 0, 2, 0, &SeleccionarPeraltes, nullptr, nullptr),
    C(0, 1, 21, 1, &AbrirTabla<&ObtenerFicheroPeraltes, &TablaPeraltes>, nullptr, nullptr),
    C(0, 1, 22, 1, &DibujarRequiere<&ObtenerFicheroPeraltes, DIBUJO_PERALTES>, D, nullptr),
    C(2, 0, 24, 0, &NuevoConTabla<COMPONENTE_PERALTES, &TablaPeraltes>, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_PERALTES>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 15),
    FilaSubmenu(2, 0, 16),
    C(2, 0, 2, 0, &SeleccionarSuperficie, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarSuperficie, D, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_SUPERFICIE>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 16),
    FilaSubmenu(2, 0, 17),
    C(2, 0, 2, 0, &Seleccionar<COMPONENTE_LECTURAS>, nullptr, nullptr),
    C(2, 0, 37, 0, &TablaLibro<&MostrarEstacionesLibro>, nullptr, nullptr),
    C(2, 0, 38, 0, &TablaLibro<&MostrarLecturasPuntosLibro>, nullptr, nullptr),
    C(2, 0, 39, 0, &TablaLibro<&MostrarLecturasEstacionLibro>, nullptr, nullptr),
    C(2, 0, 21, 0, &DibujarRequiere<&ObtenerFicheroLecturas, DIBUJO_LECTURAS>, D, nullptr),
    C(2, 0, 24, 0, &Nuevo<COMPONENTE_LECTURAS>, nullptr, nullptr),
    C(2, 0, 25, 0, &Borrar<COMPONENTE_LECTURAS>, nullptr, nullptr),
    FilaFinSubmenu(2, 0, 17),
    C(2, 0, 121, 0, &Transformaciones, &Hay<PANTALLA_TRANSFORMACIONES>, nullptr),
    FilaComandoFijo(" Servicios WMS", &ServiciosWMS),
    FilaFinSubmenu(2, 0, 6),
};

}  // namespace

// Maps the three-way answer of EsFicheroTextoVacio: 1, an empty file, opens the table; 0, one with
// content, opens the drawing. Any other value opens nothing, so a file that could not be judged is
// left alone.
int AperturaTrasSeleccion(const char* ruta) {
  switch (EsFicheroTextoVacio(ruta)) {
    case 1: return ABRIR_TABLA;
    case 0: return ABRIR_DIBUJO;
    default: return ABRIR_NADA;
  }
}

// The table is constant and lasts as long as the program, so the caller may keep the pointer and
// must not free it. The row count goes into n, which must not be null.
const RegEntradaTablaMenu* TablaMenuProyecto(int* n) {
  *n = NumFilas(kMenuProyecto);
  return kMenuProyecto;
}
