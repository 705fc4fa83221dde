// The drawing of a horizontal alignment (an array of layout-A element records) in a plan
// view (planview/plano/VistaPlano.h): straight chords sampled by chainage, the part in the
// view's window drawn in detail, chainage marks across the alignment (labelled at multiples
// of an interval) on request, and two points of interest as symbols. The drawing elements
// are appended to the view's list, which then owns them.
//
// Points at a chainage and offset come from CalcularPuntoEnPk (alignment/CalculosPk.h,
// offsets positive to the right); a chainage off the alignment gives no point, hence no
// chord or mark. The number of chords is fixed whatever the length: 20 for the whole
// alignment (invisible, for the view's extents), 50 for the part in view.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

class CVistaPlano;

// One chainage mark: its end on the left of the alignment, its end on the right, and the
// chainage shown (SIN_ETIQUETA_MARCA for an unlabelled mark).
struct RegMarcaPk {
  RegPunto3D P1;
  RegPunto3D P2;
  int etiqueta;
};

constexpr int SIN_ETIQUETA_MARCA = -1;
constexpr int CUERDAS_EJE_COMPLETO = 20;
constexpr int CUERDAS_EJE_VENTANA = 50;

// The whole drawing: the elements deleted, the overview drawn and both points brought into
// view at the current zoom level (b first), the elements deleted again, the part in the new
// window drawn (with marks when asked), then the symbol of a (a target, black; omitted when
// mostrarA points to a value other than 1) and of b (a post, red). 1.
int DibujarEjeConPuntos(RegElementoEje* registros, int n, const RegPunto3D& a, const RegPunto3D& b,
                        CVistaPlano* vista, int marcas, const int* mostrarA);
// The same with a red triangle for b.
int DibujarEjeConPuntosTriangulo(RegElementoEje* registros, int n, const RegPunto3D& a,
                                 const RegPunto3D& b, CVistaPlano* vista, int marcas,
                                 const int* mostrarA);
// The part of the alignment near the window between the two corners: the chainage range of
// the records nearest to the window's four corners (from the first or to the last chainage
// when the alignment's start or end is in view; the whole alignment when the range is
// empty), drawn with 50 chords and, with marcas, its chainage marks.
void DibujarEjeEnVentana(RegElementoEje* registros, int n, const RegPunto3D& esquina1,
                         const RegPunto3D& esquina2, CVistaPlano* vista, int marcas);
// 20 invisible chords of the whole alignment that count for the view's extents.
void DibujarEjeCompleto(RegElementoEje* registros, int n, CVistaPlano* vista);
// `cuerdas` drawn chords from the first to the last chainage; when the last one could not
// be ended past the last chainage, a chord from its start to 0.1 m before the end.
void DibujarEjeCuerdas(RegElementoEje* registros, int n, CVistaPlano* vista, int cuerdas);
// Appends the marks of the range: at each record's chainage in it an unlabelled mark
// 2 x 5000 / range metres to either side, and at the multiples of the interval (1000, 500,
// 200, 100, 50 or 20 m by the range) strictly above the first chainage and below the
// largest multiple not above the last one, labelled marks 5000 / range metres to either
// side. A range of 0 or less gives no mark.
void CalcularMarcasPk(RegElementoEje* registros, int n, CVectorBloques<RegMarcaPk>* marcas,
                      double pkDesde, double pkHasta);
// A line for each mark and its label at the right-hand end; the number of marks.
int DibujarMarcasPk(CVectorBloques<RegMarcaPk>* marcas, CVistaPlano* vista);
// The chainage range around the record whose start point lies nearest p: down to the
// record before it that starts a curve or a straight, up to the next straight or arc (or
// the ends). 1e8 and -1e8 without records.
void CalcularRangoPkCercano(const RegElementoEje* registros, int n, const RegPunto3D& p,
                            double* pkInferior, double* pkSuperior);
