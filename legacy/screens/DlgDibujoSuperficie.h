// "Dibujo de Superficie": a triangulated surface in plan as the green edges of its
// triangles, with the zoom and pan commands of the plan-view frame. Information shows the
// surface height at a tapped point in the status line; the eighth command, the quick
// profile, takes two taps and opens "Perfil Rápido" with the section of the surface
// between them. No menu opens it: built with the path of a surface file, which it reads
// at once (a file that cannot be read leaves the drawing empty).
#pragma once

#include "legacy/screens/DlgMarcoPlano.h"
#include "roadmodel/Superficie.h"

class CDlgDibujoSuperficie : public CDlgMarcoPlano {
 public:
  explicit CDlgDibujoSuperficie(const char* rutaSuperficie);
  ~CDlgDibujoSuperficie() override;

  // ---- What tests read of the state ----
  CSuperficie& Superficie() { return superficie; }
  const char* Estado() const { return estado; }
  // Quick profiles opened so far.
  int PerfilesAbiertos() const { return perfilesAbiertos; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void Dibujar() override;
  void AplicarModo() override;
  void InformarEn(const RegPunto3D& p) override;
  void OctavoComando() override;
  void AlPulsarBoton(int id) override;
  void OnLButtonDown(UINT flags, CPoint punto) override;

 private:
  void AbrirPerfil();

  CSuperficie superficie;
  CString estado;  // 1610
  int perfilesAbiertos = 0;
};
