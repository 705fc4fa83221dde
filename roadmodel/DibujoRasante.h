// The vertical alignment as a longitudinal profile (X chainage, Y height, one scale
// on both axes): the vertex table read from its file, the range of vertex heights and
// the profile line, straight between the vertices and every vertical curve sampled
// every metre (of chainage for a parabola, of arc for a circle). The line can also be
// handed to a drawing as line elements.
#pragma once

#include <cstdint>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPorPk.h"

// A line element of the profile drawing, as the drawing engine's line takes it.
struct RegLineaDibujoRasante {
  RegPunto3D p1;
  RegPunto3D p2;
  int ancho;            // pen width, pixels
  std::uint32_t color;  // 0x00BBGGRR
  int dibujarSiempre;   // 1: drawn at every scale
  int marca;            // the element's mark flag
  int visible;          // 1: shown
};

// Where ConvertirRasanteEnLineas puts its lines: the element list of a drawing. The
// drawing owns what it is given.
class CDestinoLineasRasante {
 public:
  virtual ~CDestinoLineasRasante() = default;
  virtual void AnadirLinea(const RegLineaDibujoRasante& linea) = 0;
};

// A point of an arc given by its ends and a bulge, as the sampler uses it.
struct RegVerticeArco {
  double X;
  double Y;
  double Z;
  // 2 x sagitta / chord; negative for an arc that turns clockwise from this point to
  // the next.
  double abombamiento;
};

struct RegDibujoRasante {
  RegDibujoRasante() = default;
  ~RegDibujoRasante();
  RegDibujoRasante(const RegDibujoRasante&) = delete;
  RegDibujoRasante& operator=(const RegDibujoRasante&) = delete;

  double cotaMaxima = 0.0;  // highest vertex height, metres
  double cotaMinima = 0.0;  // lowest vertex height, metres
  char ruta[264] = "";      // the vertical alignment file; set by the caller before loading
  CDestinoLineasRasante* vista = nullptr;  // the drawing the lines go to; not owned
  CVectorBloques<double> pks{128};         // chainages of the profile line
  CVectorBloques<double> cotas{128};       // heights of the profile line, one per chainage
  RegVerticeRasante* vertices = nullptr;   // the file's vertex table, owned
  int numVertices = 0;
  int exageracion = 5;  // vertical exaggeration of the drawing lines
};

// Empties the record: no vertices (a table held is freed), empty lists, no drawing,
// exaggeration 5, heights 0. The path is left for the caller. Returns d.
RegDibujoRasante* InicializarDibujoRasante(RegDibujoRasante* d);
// Reads the vertices of d->ruta and builds the height range and the profile line. A
// missing, unreadable or empty file leaves the record without vertices. Always 1:
// the users test numVertices.
int CargarDibujoRasante(RegDibujoRasante* d);
// Highest and lowest vertex height; -100000000 and 100000000 for no vertex.
void CalcularRangoCotasRasante(const RegVerticeRasante* tabla, int n, double* maxima,
                               double* minima);
// Fills pks and cotas: the first vertex, every vertex without a curve and the samples
// of every curve in order, the last vertex; the first and last vertex come twice in a
// row. Nothing outside the first and last chainage.
void ConstruirPolilineaRasante(RegDibujoRasante* d);
// Appends the samples of the curve of interior vertex i under the configured type; a
// circle that cannot be fitted (no change of grade) gives the vertex itself. 0, with
// nothing appended, when the configuration cannot be read.
int MuestrearAcuerdoVertical(RegDibujoRasante* d, int i);
// Puts the straight grades (width 1, black) and the profile line (width 2, blue) into
// d->vista as lines with heights times the exaggeration. The number of profile points
// minus 1; 0 (nothing put) without a drawing.
int ConvertirRasanteEnLineas(RegDibujoRasante* d);

// ---------------------------------------------------------------------------
// Arcs given by a bulge (X, Y in the plane; azimuths in gons from +Y clockwise)

// Plane distance a-b x a.abombamiento / 2: the signed sagitta.
double FlechaArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b);
// (a + b) / 2 in all three coordinates.
void PuntoMedioSegmento(const RegPunto3D* a, const RegPunto3D* b, RegPunto3D* m);
// The circle of the arc a-b: centre, radius and the azimuths from the centre to a and
// to b. 0 (nothing written) for a straight arc.
int CircunferenciaArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b, RegPunto3D* centro,
                               double* radio, double* azimutA, double* azimutB);
// The point of the arc a-b at a signed arc length from a (positive towards b on the
// arc the bulge gives). 0 (p untouched) for a straight arc.
int PuntoEnArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b, double distancia,
                        RegPunto3D* p);
// The circle through three points, as CentroCircunferenciaTresPuntos.
int CircunferenciaPorTresPuntos(RegPunto3D* centro, double* radio, double* azimut1, double* azimut2,
                                const RegPunto3D* p1, const RegPunto3D* p2, const RegPunto3D* p3);
// The bulge of an arc from its chord, the directions (radians) from the centre to its
// two ends and its signed radius.
double CalcularAbombamiento(double cuerda, double angulo1, double angulo2, double radio);
// The middle of the arc on the bisector of the grade lines, as PuntoMedioAcuerdoCircular.
void PuntoMedioArcoEnBisectriz(const RegPunto3D* a, const RegPunto3D* vertice, const RegPunto3D* b,
                               double distancia, RegPunto3D* medio, int signo);
