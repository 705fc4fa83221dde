// The stake-out of the crossing of two lines: the normal-point screen's guidance on the
// crossing, whose height is the mean of both lines' heights there, with both lines drawn in
// the plan. Tracked and remote-control readings are guided without any box or question.
//
// The intersection dialog builds it without parent, calls EstablecerLineas (it opens only
// when that returns 1), runs it modally and destroys it.
#pragma once

#include "stakeout/DlgReplanteoNormal.h"

class CDlgReplanteoInterseccion : public CDlgReplanteoNormal {
 public:
  explicit CDlgReplanteoInterseccion(CWnd* padre = nullptr);

  // The lines p1-p2 and p3-p4 and the design point at their crossing; 0 when they do not
  // cross (parallel, or a line of no length).
  int EstablecerLineas(const RegPunto3D* p1, const RegPunto3D* p2, const RegPunto3D* p3,
                       const RegPunto3D* p4, int pedirCodigo);

 protected:
  void IniciarVistaReplanteo(int modo) override;
  int ExtremosVista(RegPunto3D* extremos) override;

 private:
  RegPunto3D p3_{}, p4_{};
  static int contadorRedibujo_;
};
