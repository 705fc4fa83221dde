// The straight (tangent) element of a horizontal alignment. It keeps its two end
// points; start point, azimuth and length follow from them (ActualizarDesdeExtremos,
// which every operation that moves an end calls last).
#pragma once

#include "alignment/ElementoEje.h"

class CRecta : public CElementoEje {
 public:
  // Both ends at the origin.
  CRecta();
  explicit CRecta(const RegElementoEjeEdicion& registro);
  CRecta(const CRecta& otra);
  // The straight from a to b.
  CRecta(const RegPunto3D& a, const RegPunto3D& b);
  // The parallel of otra at desplazamiento metres (positive to the right), heights kept.
  CRecta(const CRecta& otra, double desplazamiento);
  ~CRecta() override;

  // The base fields as the base assignment copies them, then both ends.
  CRecta& operator=(const CRecta& otra);

  CElementoEje* Clonar() const override;
  void FijarPuntoInicial(const RegPunto3D& p) override;
  void FijarAzimut(double az) override;
  void FijarPuntoFinal(const RegPunto3D& p) override;
  void FijarLongitud(double l) override;
  int RestarSolape(CElementoEje* otro, double tolerancia) override;
  void Invertir() override;
  // Not limited to 0..length; the height is that of the start.
  void PuntoEnDistancia(double s, RegPunto3D* punto) const override;
  // On the segment within the tolerance; the distance is negative for a point before
  // the start.
  int ContienePunto(const RegPunto3D* p, double tolerancia, double* distancia) const override;
  // The foot on the line; 1 when it lies on the segment.
  int ProyectarPunto(const RegPunto3D* p, RegPunto3D* pie) const override;
  double AzimutEnDistancia(double s) const override;
  int ExportarRegistro(RegElementoEjeEdicion* registro, int sentido) const override;
  int IntersectarConClotoide(const CClotoide* otra,
                             CVectorBloques<RegPunto3D>* puntos) const override;
  int IntersectarConArco(const CArco* otro, CVectorBloques<RegPunto3D>* puntos) const override;
  // The crossing of the two segments (none for identical straights).
  int IntersectarConRecta(const CRecta* otra, CVectorBloques<RegPunto3D>* puntos) const override;
  int Intersectar(const CElementoEje* otro, CVectorBloques<RegPunto3D>* puntos) const override;
  // A straight joins any neighbour: all eight answer 1.
  int ContinuidadConClotoideAnterior(const CClotoide* anterior) const override;
  int ContinuidadConArcoAnterior(const CArco* anterior) const override;
  int ContinuidadConRectaAnterior(const CRecta* anterior) const override;
  int ContinuidadConAnterior(const CElementoEje* anterior) const override;
  int ContinuidadConClotoideSiguiente(const CClotoide* siguiente) const override;
  int ContinuidadConArcoSiguiente(const CArco* siguiente) const override;
  int ContinuidadConRectaSiguiente(const CRecta* siguiente) const override;
  int ContinuidadConSiguiente(const CElementoEje* siguiente) const override;
  CElementoEje* CrearParalela(double desplazamiento) const override;
  CElementoEje* Partir(double s) override;
  int CargarRegistro(const RegElementoEjeEdicion& registro) override;
  // "RECTA azimuth length".
  int EscribirLinea(FILE* fichero) const override;
  int ObtenerTipo() const override { return TIPO_ELEMENTO_RECTA; }
  int EstaEntreRectas() const override;
  int EsEditable() const override;
  int ModificarLongitud(double l) override;
  int TrasladarEje(const RegPunto3D& p) override;
  int ModificarAzimut(double az) override;

  // The two answers above for the element list given (null: an empty list).
  // EstaEntreRectas: 1 for the first element, or when both neighbours are straights.
  int EstaEntreRectasEnLista(CVectorBloques<CElementoEje*>* lista) const;
  // EsEditable: 1 for the first and the last element, or when the next element and the
  // one after it (if any) are straights.
  int EsEditableEnLista(CVectorBloques<CElementoEje*>* lista) const;

  // Start = base start, length = plane distance of the ends and, only when that exceeds
  // 0.0001, azimuth from the ends and valid flag 1. 1 when the azimuth was recomputed.
  int ActualizarDesdeExtremos();
  void FijarExtremos(const RegPunto3D& a, const RegPunto3D& b);
  // New end: azimuth and length recomputed; base start and valid flag untouched.
  void FijarExtremoFinal(const RegPunto3D& p);
  // The end nearer ref (the end point on a tie) becomes nuevo.
  void SustituirExtremoCercano(const RegPunto3D& ref, const RegPunto3D& nuevo);
  // Seen from ref: when both ends lie within 1 gon of one direction, the nearer end
  // becomes nuevo; otherwise the end whose direction differs more from that of nuevo
  // does (the part on nuevo's side beyond nuevo is kept).
  void SustituirExtremoSegunDireccion(const RegPunto3D& ref, const RegPunto3D& nuevo);
  // When p lies between the ends, the end that lies in the direction az (gons, within
  // 10 gons) from p is moved onto p (the nearer end when neither does); 1 when an end
  // was moved.
  int RecortarHastaPunto(const RegPunto3D& p, double az);
  // Of the azimuth and its reverse, the one nearer az the short way round (across north
  // too); the reverse on a tie.
  double AzimutMasCercano(double az) const;
  int PuntoEnLinea(const RegPunto3D& p) const;
  // The mean of the two ends, all three coordinates.
  void PuntoMedio(RegPunto3D* m) const;
  // +1 when p lies to the right of start->end, -1 to the left, 0 on the line.
  int LadoDePunto(const RegPunto3D& p) const;
  double DistanciaAPunto(const RegPunto3D& p) const;
  // The crossing of the two unbounded lines; 0 when parallel.
  int IntersectarLineas(const CRecta* otra, RegPunto3D* p) const;
  // The crossing of the two lines and the angle (radians, 0..pi) between the parts of
  // the two straights that lie beyond it: of the angle between their directions and its
  // supplement, the one nearer the angle between the rays from the crossing to the
  // farther end of each straight. 0 when the lines do not cross.
  int AnguloConRecta(const CRecta* otra, RegPunto3D* p, double* angulo) const;
  // Same start (0.0001 m), azimuth (0.0001 gon) and length (0.0001 m).
  int EsIgual(const CRecta* otra) const;
  double AzimutInverso() const;

  const RegPunto3D& ObtenerExtremoInicial() const { return extremoInicial; }
  const RegPunto3D& ObtenerExtremoFinal() const { return extremoFinal; }

 private:
  RegPunto3D extremoInicial;
  RegPunto3D extremoFinal;
};
