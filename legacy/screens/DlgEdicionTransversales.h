// The cross-section editor: the vertices of a cross-section file (chainage, offset,
// elevation, code) one at a time. The whole file is loaded into a cross-section set and
// edited in memory; OK writes the whole set back in one atomic replacement (every line that
// is no vertex kept as it is), and only OK
// writes: the title-bar Cancel and "Cancelar" leave the file as it was, also after the last
// vertex was deleted. A write that fails keeps the editor open with its changes.
//
// The opener sets the file, the mode (1 the file has no vertex, 2 it has) and the position
// -1, runs the editor modally and reads the result: IDOK after the file was written,
// IDCANCEL when nothing was written, -2000 when the file gave no vertex at opening (mode 2).
#pragma once

#include "instrument/DlgBase.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionTransversales : public CDlgBase {
 public:
  explicit CDlgEdicionTransversales(CWnd* padre = nullptr);

  void FijarFichero(const char* fichero);
  void FijarModo(int modo) { modo_ = modo; }
  void FijarRegistroActual(int registro) { actual_ = registro; }

  int RegistroActual() const { return actual_; }
  int Modo() const { return modo_; }
  int NumVertices() { return conjunto_.vertices.ObtenerNumElementos(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  enum class Movimiento { Primero, Anterior, Siguiente, Ultimo };
  // The opening's presentation (also after the last vertex was deleted); false when the
  // editor ended because the file gave no vertex.
  bool Presentar();
  void PresentarVacio();
  void ActualizarFlechas();
  void MostrarVertice();
  // The checks of each field's value, the first failure with the focus on its field.
  bool CamposVerticeValidos();
  // The field checks in order, the first failure with the focus on its field; a vertex of
  // the same chainage and offset counts only at another position than the current one.
  bool ValidarCampos();
  // The vertex built from the field texts.
  RegPuntoTransversal VerticeDeCampos();
  // The index of the vertex at that chainage and offset among positions 0 to n - 1; -1.
  int BuscarVertice(double pk, double desplazamiento);
  // The shown vertex into the set (a changed one in place, or a new one); 1 accepted.
  int GuardarVerticeActual();
  // True while a new vertex is shown with nothing typed: no chainage, no code, offset and
  // elevation 0.
  bool NuevoVerticeSinTeclear();
  void Mover(Movimiento movimiento);
  void Buscar();
  void Borrar();
  void NuevoVertice();

  int actual_ = -1;
  int modo_ = 2;
  char fichero_[260] = "";
  RegTextosRegistro celdas_;
  RegPuntoTransversal guardado_{};
  CConjuntoTransversales conjunto_;
  CBitmapButton botonNuevo_;
  CBitmapButton botonBuscar_;
  CBitmapButton botonBorrar_;
  CString codigo_;
  CString cota_;
  CString pk_;
  CString desplazamiento_;
};
