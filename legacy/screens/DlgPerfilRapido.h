// "Perfil Rápido": the section of a surface along a segment as a green line, horizontal
// distance from the first section point against height with the heights exaggerated 1.5
// times, and the true heights of both ends under the drawing. Opened by the surface view
// with the points where its segment crosses the surface's triangle edges.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/DlgBaseSimple.h"
#include "planview/plano/VistaPlano.h"

class CConjuntoPuntos3D;

// The vertical exaggeration of the drawing (the texts keep the true heights).
constexpr double EXAGERACION_PERFIL_RAPIDO = 1.5;

class CDlgPerfilRapido : public CDlgBaseSimple {
 public:
  // One profile point: horizontal distance from the first point and height, metres. The
  // screen's own record: the survey's profile sequence has a record of this name too.
  struct RegPuntoPerfil {
    double distancia;
    double cota;
  };
  static_assert(sizeof(RegPuntoPerfil) == 16);

  explicit CDlgPerfilRapido(CWnd* padre = nullptr);
  ~CDlgPerfilRapido() override;

  // The section points, in order along the segment, as profile records (distances summed
  // in plan from the first point); called before DoModal.
  void FijarPuntos(CConjuntoPuntos3D& puntos);

  // ---- What tests read of the state ----
  int NumRegistros() const { return registros.ObtenerNumElementos(); }
  RegPuntoPerfil Registro(int i) const { return *registros.ConsultarElementoExistente(i); }
  const CVistaPlano& Plano() const { return plano; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnPaint() override;
  void OnDestroy() override;

 private:
  void Dibujar();

  CVectorBloques<RegPuntoPerfil> registros{128};
  CVistaPlano plano;
  CString cotaFinal;    // 1435
  CString cotaInicial;  // 1431
};
