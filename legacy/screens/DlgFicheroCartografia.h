// The project cartography list (template 253): the project's drawing (extension dxf, flx or
// dwg) and its further cartography files, all kept as one comma-separated value of the
// project file. "Añadir" imports a drawing (building its cache) in place of the one there
// was, "Suprimir" removes the tapped entry (a removed drawing loses its cache, the drawing
// file stays), "Visualizar" shows the drawing full screen. Every change is written into the
// project file at once; OK writes it once more, Cancel writes nothing more.
#pragma once

#include "core/RegCadena.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/ui/afxcmn.h"

class CDlgFicheroCartografia : public CDlgBaseSimple {
 public:
  explicit CDlgFicheroCartografia(CWnd* padre = nullptr);

  // The list refilled from the members.
  void RellenarListaCartografia();
  // The component value: the drawing followed by "," when there is one, then every further
  // file followed by ","; the number of further files.
  int ComponerListaCartografia(std::string* destino) const;

  int FilaSeleccionada() const { return fila_; }
  const char* Dibujo() const { return dibujo_; }
  int HayDibujo() const { return hayDibujo_; }
  int NumFicheros() const { return ficheros_.ObtenerNumElementos(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;

 private:
  void Suprimir();
  void Anadir();
  void Visualizar();
  // The component value composed and written into the project file.
  void GuardarComponente();

  int fila_ = -1;
  char dibujo_[256] = "";
  int hayDibujo_ = 0;
  mutable CVectorBloques<RegCadena> ficheros_{128};
  CButton botonGeoreferenciacion_;
  CListCtrl lista_;
};
