// "Área de puntos": the plan area and perimeter of the polygon whose corners are points of the
// project's points file, named by their numbers, single or as ranges ("1-4,7"). The polygon is
// drawn closed in a small map view, the point names beside the corners on request. After the
// run, whatever closed it, the corners named last stay in Indices() (indexes into Puntos()),
// which the point grid screen takes as its contour.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "planview/mapa/VistaMapa.h"
#include "project/RegistrosPuntos.h"

// The layer of the polygon and of the numbers.
constexpr const char* CAPA_AREA_PUNTOS = "_a_";

class CDlgAreaPuntos : public CDlgBase {
 public:
  explicit CDlgAreaPuntos(CWnd* padre = nullptr);

  const CVectorBloques<int>& Indices() const { return indices_; }
  const CVectorBloques<RegPunto>& Puntos() const { return puntos_; }
  int NumPuntos() const { return numPuntos_; }
  const CString& TextoSuperficie() const { return textoSuperficie_; }
  const CString& TextoPerimetro() const { return textoPerimetro_; }
  const CVistaMapa& Vista() const { return vista_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The points file into the table; 0 after its message (the screen then closes).
  int LeerPuntos();
  void OnCalcular();
  void OnNumeros();
  void InterpretarListaPuntos(const char* texto);
  void DibujarYCalcular();

  int mostrarNumeros_ = 0;
  int numPuntos_ = 0;
  CVectorBloques<RegPunto> puntos_{128};
  CVectorBloques<int> indices_{128};
  CVistaMapa vista_;
  CString textoPerimetro_;
  CString textoSuperficie_;
  CString textoPuntos_;
  int numeros_ = 0;
};

// The area screen as the point grid screen's contour: runs it and appends to the list the X,
// Y, Z of the corners it holds when it closes (by OK or Cancel), in their order.
void ElegirPuntosArea(CVectorBloques<RegPunto3D>* puntos);
