// The cross-section vertex list: the vertices of one cross section (one chainage) in a
// three-column list (offset, elevation, code), inserted, edited and deleted through the
// vertex dialog. It works on an array that its caller owns, with room for
// MAX_VERTICES_SECCION records, changed in place; it reads and writes no file.
//
//   CDlgEdicionNumerica lista(this);
//   lista.FijarPuntos(vertices, n);
//   if (lista.DoModal() == IDOK) n = lista.NumPuntos();
//
// The section's chainage is that of its first vertex; an empty list has none, so nothing
// can be inserted into it. IDOK only when something was changed and OK pressed; the array
// keeps the changes made in it either way.
#pragma once

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"
#include "roadmodel/ConjuntoTransversales.h"

// Room of the caller's array, vertices.
constexpr int MAX_VERTICES_SECCION = 100;

class CDlgEdicionNumerica : public CDlgBase {
 public:
  explicit CDlgEdicionNumerica(CWnd* padre = nullptr);

  void FijarPuntos(RegPuntoTransversal* vertices, int numVertices);

  int NumPuntos() const { return numVertices_; }
  int Modificado() const { return modificado_; }
  int FilaSeleccionada() const { return fila_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;

 private:
  void RellenarLista();
  void Insertar();
  void Editar();
  void Borrar();
  bool FilaValida() const { return fila_ >= 0 && fila_ < numVertices_; }
  // Sorted by chainage, then offset (equal keys keep their order), and listed again.
  void OrdenarYRellenar();

  int modificado_ = 0;
  int fila_ = -1;
  RegPuntoTransversal* vertices_ = nullptr;
  int numVertices_ = 0;
  CListCtrl lista_;
  CString etiquetaPk_;
};
