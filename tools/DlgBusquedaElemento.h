// "Búsqueda de Elemento": every record of a project file in a list, one line each; the user
// picks a line, or types a name or chainage and searches. The record editors open it from
// their search button:
//
//   CDlgBusquedaElemento busqueda(this);
//   busqueda.FijarFichero(fichero);
//   busqueda.FijarTipo(TIPO_FICHERO_PUNTOS);        // and FijarConjunto for kind 5
//   if (busqueda.DoModal() == BUSQUEDA_ELEGIDA) ... record busqueda.Elegido() ...
//
// Kinds (TIPO_FICHERO_...): 0 bases (name), 1 alignment elements (chainage), 2 vertical
// alignment vertices, 3 superelevations, 4 points (name, an integer), 5 vertices of a
// cross-section set, 7 field book (name), 8 longitudinal profile (listed, never searched).
// Cancel ends with IDCANCEL.
#pragma once

#include <vector>

#include "instrument/DlgBase.h"

class CConjuntoTransversales;

// The end code of a search that chose a record.
constexpr int BUSQUEDA_ELEGIDA = -1000;

class CDlgBusquedaElemento : public CDlgBase {
 public:
  explicit CDlgBusquedaElemento(CWnd* padre = nullptr);

  void FijarTipo(int tipo) { tipo_ = tipo; }
  void FijarFichero(const char* fichero);
  // Kind 5: the set whose vertices are listed (the caller's; it must outlive the run).
  void FijarConjunto(CConjuntoTransversales* conjunto) { conjunto_ = conjunto; }

  // The record chosen (-1 none).
  int Elegido() const { return elegido_; }
  const CString& TextoBusqueda() const { return textoBusqueda_; }
  // The list line of record i: 1, or 0 for a field-book record that cannot be read (any
  // other kind gives an empty line for such a record).
  int TextoElemento(CString* linea, int i);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void RellenarLista();
  // The search text checked for the kind (the checker's warning and the focus on the field
  // when it fails); 1 when it may be searched.
  int ValidarBusqueda();
  void OnBuscar();
  // The kind's search of the text: 1 with the record's index.
  int Buscar(int* indice);
  // The record of the selected line (-1 none).
  int RegistroElegido();

  CListBox lista_;
  CString etiqueta_;
  CString textoBusqueda_;
  int tipo_ = 0;
  char fichero_[260] = "";
  int elegido_ = -1;
  CConjuntoTransversales* conjunto_ = nullptr;
  // The record of every line: a record that gives no line shifts none of the others.
  std::vector<int> registroDeLinea_;
};

// The screen run on a file of that kind: its end code (BUSQUEDA_ELEGIDA when a record was
// chosen), the record in *elegido (-1 none). The alignment and field-book editors' entry.
int EjecutarBusquedaElemento(const char* fichero, int tipo, int* elegido);
// The record chooser of the record editors (SelectorRegistro): 1 with the record chosen.
int ElegirRegistroConBusqueda(CWnd* padre, const char* fichero, int tipo, int* registro);
void InstalarBusquedaElemento();
