// The model of the older map screen "Cartografía" and what of it can be computed without
// the screen: the project's drawing (the cache's layers, to which the screen appends its
// own), the program-wide state the screen keeps between openings, the sampling of the
// alignment, the code lines, the pick of the nearest point and the export of a polyline.
//
// The screen's own layers end with one blank ("*PUNTOS "), so that no layer of a drawing
// can take their place.
#pragma once

#include "cartography/DibujoDXF.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "planview/Polilinea.h"
#include "planview/plano/VistaPlano.h"
#include "project/BaseCodigos.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPuntos.h"

// The screen's own layers.
inline constexpr const char* CAPA_EJE_CARTOGRAFIA = "*EJE ";
inline constexpr const char* CAPA_ACOTACION_CARTOGRAFIA = "*ACOTACION ";
inline constexpr const char* CAPA_PUNTOS_CARTOGRAFIA = "*PUNTOS ";
inline constexpr const char* CAPA_NUMERO_PUNTOS_CARTOGRAFIA = "*NUMERO-PUNTOS ";
inline constexpr const char* CAPA_COTA_PUNTOS_CARTOGRAFIA = "*COTA-PUNTOS ";
inline constexpr const char* CAPA_CODIGO_PUNTOS_CARTOGRAFIA = "*CODIGO-PUNTOS ";
inline constexpr const char* CAPA_BASES_CARTOGRAFIA = "*BASES ";
inline constexpr const char* CAPA_NUMERO_BASES_CARTOGRAFIA = "*NUMERO-BASES ";
inline constexpr const char* CAPA_COTA_BASES_CARTOGRAFIA = "*COTA-BASES ";
inline constexpr const char* CAPA_CODIGO_BASES_CARTOGRAFIA = "*CODIGO-BASES ";
inline constexpr const char* CAPA_IMAGENES_CARTOGRAFIA = "*IMAGENES ";

// Layers whose visibility is kept between openings, by position.
constexpr int MAX_CAPAS_GUARDADAS = 256;
// Chords of the alignment's drawing: 51 samples at most.
constexpr int DIVISIONES_EJE_CARTOGRAFIA = 50;
// Pixels: a pick farther than this across or up from every candidate picks nothing.
constexpr int RADIO_SELECCION_CARTOGRAFIA = 50;
// Metres: the best distance a pick starts from.
constexpr double DISTANCIA_INICIAL_SELECCION = 100000000.0;

// The project's drawing: the four lists of the older DXF reader. The cache fills only the
// layers here; its entities go straight into the plan view.
class CDibujoCartografia : public CDibujoDXF {
 public:
  CDibujoCartografia() = default;
  // Appends one of the screen's own layers (colour 0) with that visibility.
  void AnadirCapaPropia(const char* nombre, int visible);
  // The colour of the first layer of that name (without case) into *color and its visible
  // flag; 1 (visible, colour untouched) when there is none.
  int CapaVisibleColor(const char* nombre, int* color);
  // The polylines, lines and texts of the lists on visible layers into the plan as drawing
  // elements (width 1 in their colour; texts black), each named after its layer. The
  // number of elements added.
  int AnadirEntidadesVisibles(CVistaPlano& plano);
};

// What the screen keeps for the rest of the program's run.
struct RegEstadoCartografia {
  int capasGuardadas;                      // 1: visibles holds the user's choice
  int visibles[MAX_CAPAS_GUARDADAS];       // visible flag of each layer position
  int ventanaValida;                       // 1: every repaint shows the saved window
  RegPunto3D ventana[2];                   // world corners of the saved window
  double marcaX, marcaY;                   // pixel of the located-point marker
  int vistaGuardada;                       // 1: vista holds the view state at OK
  RegEstadoVista vista;                    // scale, centre and extent of the plan
};
extern RegEstadoCartografia g_EstadoCartografia;
// The state of program start: nothing saved, the marker at pixel (0, 0).
void ReiniciarEstadoCartografia();

// Layer visibility kept by position: the flags of the first 256 layers into the state
// (which becomes valid), and back onto the layers present when it is valid.
void GuardarVisibilidadCapas(CVectorBloques<RegCapaDibujo>* capas);
void RestaurarVisibilidadCapas(CVectorBloques<RegCapaDibujo>* capas);

// The alignment sampled in chainage from its first record's chainage to its last one's in
// 50 equal steps: X and Y of each point that CalcularPuntoEnPk gives (offset 0) appended to
// the two lists, which are emptied first. Equal end chainages give the one point there;
// an alignment running backwards in chainage gives none. The number of samples.
int MuestrearEjeCartografia(CVectorBloques<RegElementoEje>* eje, CVectorBloques<double>* xs,
                            CVectorBloques<double>* ys);

// The code lines of the points: each comma-separated piece of a point's code carries that
// point, so that a vertex is always its own point's, whatever the points are named (the
// points map's lines). Nothing with no points (the lines stay); with an empty code database
// the lines are emptied and the error box (2,6,31) shown. The number of lines built.
int ConstruirLineasCodigoCartografia(CVectorBloques<RegPunto>* puntos,
                                     CVectorBloques<RegCodigo>* codigos,
                                     CVectorBloques<CPolilineaCodigo>* lineas);

// What a pick looks at besides the drawing: the points (when their layer is visible) and the
// alignment's samples (when "*EJE " is visible).
struct RegCandidatosSeleccion {
  CVectorBloques<RegPunto>* puntos;
  CVectorBloques<double>* muestrasX;
  CVectorBloques<double>* muestrasY;
  int puntosVisibles;
  int ejeVisible;
};

// The pick at the tapped point *p: the candidate nearest in plan, a later one only when
// strictly nearer, in this order: the vertices of the drawing's polylines, the ends of its
// lines, the insertion points of its texts (each on a visible layer; *indice and capa,
// TAM_CAPA_ELEMENTO bytes, take the entity's index and layer), the points, the samples
// (a sample keeps the height of *p). The candidate becomes *p only when it lies within 50
// pixels of the tap across and up in the view; otherwise *p, *indice and capa stay as
// they were, as on an empty map. 1 when a candidate was taken, else 0.
int BuscarPuntoCercano(CDibujoDXF* dibujo, const RegCandidatosSeleccion& candidatos,
                       const CVistaPlano& vista, RegPunto3D* p, int* indice, char* capa);

// Writes polyline `indice` of the list, one line a vertex: the distance along it up to the
// vertex, X, Y, the azimuth (gons) to the next vertex (the previous segment's for the last,
// 0 for a single vertex), 0 and 0. The file is replaced atomically. 0 when the index is not
// a polyline's or the file cannot be written (it is then as it was), else 1.
int ExportarPolilineaDXF(CVectorBloques<RegPolilineaDXF>* polilineas, int indice,
                         const char* ruta);
