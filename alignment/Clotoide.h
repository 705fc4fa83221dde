// The clothoid (spiral transition) element of a horizontal alignment: curvature
// changing linearly with the distance travelled, described by a start radius, an end
// radius (0 = infinite; positive turns right) and the parameter A (A^2 = radius x
// distance from the origin, the point where the radius is infinite).
//
// Points are evaluated from the Fresnel integrals (CalcularCoordenadasClotoide) in the
// spiral's local frame, on an auxiliary clothoid that starts at the origin (start radius
// infinite, azimuth 0, start point (0, 0, 0)). Lengths and distances are metres, azimuths
// gons and local angles (tau, chord angles) radians.
#pragma once

#include "alignment/ElementoEje.h"
#include "core/CatalogoMensajes.h"

class CClotoide : public CElementoEje {
 public:
  CClotoide();
  CClotoide(const CClotoide& otra);
  // Start point, azimuth, length and chainage from the record, end radius and parameter
  // too; the start radius infinite. Neither length nor valid flag is recomputed.
  explicit CClotoide(const RegElementoEjeEdicion& registro);
  // The auxiliary clothoid: from the origin (start (0, 0, 0), azimuth 0, infinite start
  // radius) to radius radioFinal, its length A^2 / |radioFinal|; valid flag untouched.
  CClotoide(double radioFinal, double parametro);
  // From an infinite radius to radioFinal, the length computed and validity checked.
  CClotoide(const RegPunto3D& inicio, double azimut, double radioFinal, double parametro);
  // The same keeping the length given.
  CClotoide(const RegPunto3D& inicio, double azimut, double longitud, double radioFinal,
            double parametro);
  ~CClotoide() override;

  // The base assignment, then the parameter and both radii.
  CClotoide& operator=(const CClotoide& otra);

  CElementoEje* Clonar() const override;
  // FijarPuntoInicial keeps the base behaviour.
  // Stores the start azimuth only.
  void FijarAzimut(double az) override;
  // No effect on a clothoid.
  void FijarPuntoFinal(const RegPunto3D& p) override;
  // FijarLongitudPorParametro.
  void FijarLongitud(double l) override;
  int RestarSolape(CElementoEje* otro, double tolerancia) override;
  // Starts at the old end; the radii exchange places and change sign.
  void Invertir() override;
  void PuntoEnDistancia(double s, RegPunto3D* punto) const override;
  // A bisection on the distance along the element, distances truncated to millimetres.
  int ContienePunto(const RegPunto3D* p, double tolerancia, double* distancia) const override;
  // Always 0: a clothoid gives no foot.
  int ProyectarPunto(const RegPunto3D* p, RegPunto3D* pie) const override;
  double AzimutEnDistancia(double s) const override;
  // Reversed (sentido < 1) it is written from the end point with radius 0, which
  // states a clothoid that started at an infinite radius.
  int ExportarRegistro(RegElementoEjeEdicion* registro, int sentido) const override;
  // The crossings found by stepping along the clothoid (alignment/InterseccionesClotoide
  // .cpp): X, Y and the distance along this clothoid of each, once.
  int IntersectarConClotoide(const CClotoide* otra,
                             CVectorBloques<RegPunto3D>* puntos) const override;
  int IntersectarConArco(const CArco* otro, CVectorBloques<RegPunto3D>* puntos) const override;
  int IntersectarConRecta(const CRecta* otra, CVectorBloques<RegPunto3D>* puntos) const override;
  int Intersectar(const CElementoEje* otro, CVectorBloques<RegPunto3D>* puntos) const override;
  // Leaves message (0,8,1) in mensaje and answers 1 only when the start radius is
  // infinite.
  int EsValidoComoPrimero(char* mensaje, int tamMensaje) const override;
  // A joint is continuous when the radius on this side is infinite or the two radii
  // differ by less than the registry setting "ToleranciaRadios".
  int ContinuidadConClotoideAnterior(const CClotoide* anterior) const override;
  int ContinuidadConArcoAnterior(const CArco* anterior) const override;
  int ContinuidadConRectaAnterior(const CRecta* anterior) const override;
  int ContinuidadConAnterior(const CElementoEje* anterior) const override;
  int ContinuidadConClotoideSiguiente(const CClotoide* siguiente) const override;
  int ContinuidadConArcoSiguiente(const CArco* siguiente) const override;
  int ContinuidadConRectaSiguiente(const CRecta* siguiente) const override;
  int ContinuidadConSiguiente(const CElementoEje* siguiente) const override;
  // Start moved sideways, each finite radius R becoming R - desplazamiento, and the
  // parameter scaled to keep the tangent angle at the end (at the start when the end
  // radius is infinite).
  CElementoEje* CrearParalela(double desplazamiento) const override;
  CElementoEje* Partir(double s) override;
  int CargarRegistro(const RegElementoEjeEdicion& registro) override;
  // "CLOTOIDE azimuth start-radius end-radius parameter".
  int EscribirLinea(FILE* fichero) const override;
  int ObtenerTipo() const override { return TIPO_ELEMENTO_CLOTOIDE; }
  // EstaEntreRectas keeps the base answer (0).
  int EsEditable() const override;
  int ModificarLongitud(double l) override;
  int TrasladarEje(const RegPunto3D& p) override;
  int ModificarAzimut(double az) override;

  // The stepping core: the chords of this clothoid between the distances s0 and sFin,
  // sampled every `paso` metres (the last sample at sFin), against the segment p-q; a
  // chord that crosses it is halved until it is shorter than `tolerancia`. Appends to
  // resultados (not emptied) X, Y and the distance at the end of the chord of each
  // crossing, skipping one within `tolerancia` of a crossing this call has found; their
  // number.
  int IntersectarConTramo(double s0, double sFin, double paso, double tolerancia,
                          const RegPunto3D& p, const RegPunto3D& q,
                          CVectorBloques<RegPunto3D>* resultados) const;

  // ---- Definition ------------------------------------------------------------------

  // Sets the whole clothoid; the length follows from radii and parameter. 0 when that
  // length is 0 or less, else the valid flag.
  int Definir(const RegPunto3D& p, double az, double rInicial, double rFinal, double a);
  int FijarRadioInicial(double r);
  int FijarRadioFinal(double r);
  // New length with the radii kept: the parameter follows and is returned.
  double FijarLongitudPorParametro(double l);
  // New length with the start radius and the parameter kept: the end radius becomes the
  // radius reached at that length.
  void FijarLongitudPorRadio(double l);
  void FijarPuntoYAzimut(const RegPunto3D& p, double az);
  // The auxiliary clothoid of parameter a (from the origin, azimuth 0, an infinite start
  // radius) that ends at the arc's radius: its object radius (positive turns left), or
  // for the reversed form its record radius (positive turns right). The length follows;
  // the valid flag is untouched.
  void DefinirDesdeArco(double a, const CArco& arco);
  void DefinirDesdeArcoInverso(const CArco& arco, double a);

  // A failed joint (EnlazarRectasConClotoides): valid flag 0 and the catalogue text
  // (0,9,indice) as the clothoid's own message.
  void FijarMensajeError(int indice);
  // The text of the last failed joint; empty while none failed.
  const char* ObtenerMensajeError() const { return mensaje != nullptr ? mensaje : ""; }

  double ObtenerRadioInicial() const { return radioInicial; }
  double ObtenerRadioFinal() const { return radioFinal; }
  double ObtenerParametro() const { return parametro; }

  // ---- Derived quantities ------------------------------------------------------------

  // A^2 / |r|, 0 for an infinite radius (|r| < 0.0001, or its 9e9 stand-in).
  double DistanciaOrigen(double r) const;
  // |DistanciaOrigen(end) - DistanciaOrigen(start)|.
  double CalcularLongitud() const;
  // Curvature growing along the element (the origin at or before the start).
  int EsCreciente() const;
  int EsDecreciente() const { return !EsCreciente(); }
  // Side of the turn: +1 right, -1 left, 0 for two infinite radii.
  int SignoGiro() const;
  double RadioMinimo() const;
  double RadioMaximo() const;
  // Valid while the tangent turns by less than pi between the origin and the sharper
  // end.
  void ActualizarValidez();
  double ParametroMaximo() const;
  // The length with the largest valid parameter for these radii.
  double LongitudConParametroMaximo() const;

  // Signed radius and distance from the start: each from the other.
  double RadioEnDistancia(double s) const;
  double DistanciaDeRadio(double r) const;
  void PuntoDeRadio(double r, RegPunto3D* p) const;
  // The point at the computed length (not the stored one).
  void CalcularPuntoFinal(RegPunto3D* p) const;
  // The origin of the spiral in the alignment's frame.
  void PuntoOrigen(RegPunto3D* p) const;
  int EsIgual(const CClotoide* otra) const;

  // The local series at origin distance l (this clothoid taken as starting at the
  // origin): tangent angle (0 at and before the origin), coordinates, chord from the
  // origin and its angle.
  double AnguloTangente(double l) const;
  double AbscisaLocal(double l) const;
  double OrdenadaLocal(double l) const;
  double CuerdaDesdeOrigen(double l) const;
  double AnguloCuerda(double l) const;

  // Entry and exit spirals of straight-clothoid-arc-clothoid-straight in the list given
  // (null: an empty list); the forms without a list use the alignment's.
  int EsEditableEnLista(CVectorBloques<CElementoEje*>* lista) const;
  int EsPrimeraDePar() const;
  int EsSegundaDePar() const;
  int EsPrimeraDeParEnLista(CVectorBloques<CElementoEje*>* lista) const;
  int EsSegundaDeParEnLista(CVectorBloques<CElementoEje*>* lista) const;

  // The classic quantities at the stored length, for a clothoid from an infinite
  // radius: shift of the circle, abscissa of its centre, centre distance, short and
  // long tangents, tangent vertex, centre of curvature at the sharper end.
  double Retranqueo() const;
  double AbscisaCentro() const;
  double DistanciaCentro() const;
  double TangenteCorta() const;
  double TangenteLarga() const;
  void VerticeTangentes(RegPunto3D* p) const;
  void CentroCurvatura(RegPunto3D* p) const;
  // Places a clothoid from an infinite radius so that it ends at p with azimuth az.
  void DefinirDesdeFinal(const RegPunto3D& p, double az);

 private:
  // Start (0, 0, 0), azimuth 0, from an infinite radius to rFinal with parameter a.
  void DefinirAuxiliar(double rFinal, double a);
  // The deflection (gons) of the tangent at origin distance l from that at the origin.
  double Deflexion(double l) const;
  // tau and the local coordinates at origin distance l.
  double CoordenadasLocales(double l, double* x, double* y) const;

  double radioFinal;    // metres, signed; 0 = infinite
  double radioInicial;  // metres, signed; 0 = infinite
  double parametro;     // A, metres
  double reservado;     // kept at 0; Invertir changes its sign
  // The text of a failed joint, which the base's message points at.
  char textoMensaje[MAX_LARGO_MENSAJE + 1] = {};
};

// origen + d (sin a, cos a): the point at distance d in the direction of azimuth a
// (radians, from north clockwise), with the height of the origin. Not to be confused
// with the PuntoPolar of the plane geometry, which takes a mathematical angle.
void PuntoPolar(const RegPunto3D& origen, double d, double a, RegPunto3D* resultado);

// The tangent angle tau (radians, in [0, 2 pi]) at which a clothoid that starts at an
// infinite radius has shifted its circle from the tangent by retranqueo / radio of the
// radius reached there: the root of cos tau + Y(tau) - 1 = retranqueo / radio, Y the
// ordinate series of CalcularSeriesClotoide (y / R). The left side grows from 0 at 0 to
// 8.884 at 2 pi. Bisection on [0, 2 pi] from pi / 2 + 0.0001, at most 100 halvings:
// 1 as soon as the equation holds within 0.00001, else 1 when the last trial holds it
// within 0.0001; 0 otherwise, and for a quotient that is not a number (*angulo untouched).
int ResolverAnguloClotoide(double retranqueo, double radio, double* angulo);
