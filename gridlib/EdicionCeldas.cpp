// The editing of cells in the table editor window: taps, the begin and end of an edit,
// the keyboard, values checked and normalised by column, an edit over several rows,
// repeated values and undo.
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "gridlib/CeldaColor.h"
#include "gridlib/DlgRejilla.h"
#include "gridlib/EstadoRejilla.h"
#include "gridlib/LlamadasTabla.h"
#include "gridlib/TextosRejilla.h"
#include "gridlib/ValoresCelda.h"
#include "gridlib/framework/TecladoCeldex.h"
#include "resources/celdex/Rejilla.h"

namespace {

// The refusal of a value that is no number of its column, shown once the edit has ended.
constexpr UINT WM_AVISO_VALOR = WM_APP + 0x220;

}  // namespace

BOOL CDlgRejilla::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  auto* cabecera = reinterpret_cast<NMHDR*>(lParam);
  // The sender is checked first because only the grid's notifications carry the NM_GRIDVIEW or
  // GV_DISPINFO layouts that the casts below rely on; other controls go to the base class.
  if (!cabecera || static_cast<int>(wParam) != IDC_REJILLA)
    return CDlgBase::OnNotify(wParam, lParam, resultado);
  auto* celda = reinterpret_cast<NM_GRIDVIEW*>(lParam);
  switch (cabecera->code) {
    case NM_CLICK:
      AlTocar(celda->iRow, celda->iColumn);
      return TRUE;
    case NM_DBLCLK:
      AlTocarDosVeces(celda->iRow, celda->iColumn);
      return TRUE;
    case GVN_BEGINLABELEDIT:
      AlEmpezarEdicion(celda->iRow, celda->iColumn);
      if (resultado) *resultado = 0;  // the edit goes on; the editor allowed flag decides
      return TRUE;
    // The end of an edit is read as a GV_DISPINFO, with the cell in its item, so the NM_GRIDVIEW
    // pointer made above must not be used here.
    case GVN_ENDLABELEDIT: {
      auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
      AlTerminarEdicion(info->item.row, info->item.col);
      if (resultado) *resultado = 0;
      return TRUE;
    }
    case GVN_SELCHANGED:
      // AlTerminarEdicion only raises this flag, and the message waits for the next change of
      // selection. The flag drops before the box opens, since the box runs its own message loop
      // and a further selection change would show it again.
      if (duplicadoPendiente) {
        duplicadoPendiente = false;
        MostrarMensajeError(mensajeDuplicado.c_str());
      }
      return TRUE;
    default:
      return CDlgBase::OnNotify(wParam, lParam, resultado);
  }
}

LRESULT CDlgRejilla::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_AVISO_VALOR) {
    if (!mensajeRechazo.empty()) {
      // The text is copied and the member emptied before the box opens, so a second notice handled
      // while the box is up finds nothing to repeat.
      const std::string texto = mensajeRechazo;
      mensajeRechazo.clear();
      MostrarMensajeError(texto.c_str());
    }
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

std::string CDlgRejilla::TextoRejilla(int fila, int columna) {
  return std::string(rejilla.GetItemText(fila, columna));
}

// Grid row 0 is the header, so grid row 1 is row 0 for the table and a tap on the header passes
// -1. The window is tested after the call and before the button is touched, in case the call
// closed it.
void CDlgRejilla::AlTocar(int fila, int columna) {
  llamadas::SeleccionarFila(fila - 1);
  if (!::IsWindow(m_hWnd) || fila < 0 || columna < 0) return;
  const bool imagen = columna < Estado().columnas.ObtenerNumElementos() &&
                      Columna(columna)->tipoValor == VALOR_IMAGEN &&
                      rejilla.GetItemImage(fila, columna) >= 0;
  botonAccion2.EnableWindow(imagen ? TRUE : FALSE);
}

void CDlgRejilla::AlTocarDosVeces(int fila, int columna) {
  if (fila >= 0 && columna >= 0 && columna < Estado().columnas.ObtenerNumElementos()) {
    std::string texto;
    ObtenerTextoCelda(fila, columna, &texto);
    const RegColumnaRejilla definicion = *Columna(columna);
    // A read-only text of 26 or more characters is shown whole in a box; one of 25 is not.
    if (definicion.tipoValor == VALOR_TEXTO && !definicion.editable && CaracteresUtf8(texto) > 25) {
      MostrarInformacion(texto.c_str());
    }
  }
  // This runs for a tap on any cell, whether or not a text was shown.
  if (opciones.dobleToque && ::IsWindow(m_hWnd)) llamadas::ElegirFila(fila - 1);
}

void CDlgRejilla::PasoTeclado(int fila, int columna) {
  EstadoRejilla& e = Estado();
  if (!e.estadoTeclado) return;
  // A list of fixed choices is chosen from, never typed.
  const RegColumnaRejilla definicion = *Columna(columna);
  if (definicion.tipoCelda == CELDA_COLOR) return;
  if (definicion.tipoCelda == CELDA_LISTA) {
    auto* lista = dynamic_cast<CGridCellCombo*>(rejilla.GetCell(fila, columna));
    // The two low style bits hold the combo's type as a number, not as separate flags:
    // CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so the masked value must be compared whole.
    if (lista && (lista->GetStyle() & 0x3) == CBS_DROPDOWNLIST) return;
  }
  // The focus leaves the grid for the command bar while the keyboard runs (at once: a
  // request left in the queue would take it from the editor that opens afterwards).
  GotoDlgCtrl(&BarraComandos());
  CString texto = rejilla.GetItemText(fila, columna);
  // The typed text reaches the cell only on a result of 1, and only if the grid still exists once
  // the keyboard has closed.
  if (EditarConTeclado(texto) == 1 && ::IsWindow(rejilla.m_hWnd))
    rejilla.SetItemText(fila, columna, texto);
}

// Sets edicionPendiente only when the edit may go on; AlTerminarEdicion and AplicarEdicion do
// nothing without it. The old text must be saved before PasoTeclado, which can already change the
// cell, or undo and refusals would bring back the new text.
void CDlgRejilla::AlEmpezarEdicion(int fila, int columna) {
  EstadoRejilla& e = Estado();
  const CCellRange rango = rejilla.GetSelectedCellRange();
  const bool variasColumnas = rango.IsValid() && rango.GetMaxCol() > rango.GetMinCol();
  const bool variasFilas = rango.IsValid() && rango.GetMaxRow() > rango.GetMinRow();
  if (variasColumnas) {
    MostrarMensajeError(ObtenerMensaje(0, 9, 88));
    e.edicionPendiente = false;
    rejilla.SetEditorAllowed(FALSE);
    return;
  }
  // With edicionSimple set, a selection of several rows skips the question and is edited as a
  // single cell below.
  if (variasFilas && !opciones.edicionSimple) {
    if (!MostrarPregunta(ObtenerMensaje(0, 9, 89))) {
      e.edicionPendiente = false;
      rejilla.SetFocusCell(-1, -1);
      rejilla.ResetSelectedRange();
      rejilla.SetEditorAllowed(FALSE);
      return;
    }
    for (int f = rango.GetMinRow(); f <= rango.GetMaxRow(); ++f)
      GuardarTextoCelda(f, columna, TextoRejilla(f, columna).c_str());
    PasoTeclado(fila, columna);
    e.edicionPendiente = true;
    return;
  }
  rejilla.SetFocusCell(fila, columna);
  // AplicarEdicion takes its rows from the selection, so narrowing it to this cell keeps the edit
  // to one row.
  rejilla.SetSelectedRange(fila, columna, fila, columna);
  GuardarTextoCelda(fila, columna, TextoRejilla(fila, columna).c_str());
  PasoTeclado(fila, columna);
  e.edicionPendiente = true;
}

// Works on the focus cell, whose text is cut, trimmed and compared in capitals, so "Norte" repeats
// "NORTE". On a match it prepares mensajeDuplicado and puts the saved text back in the grid; the
// table is not told, as it has not yet received the new value.
bool CDlgRejilla::ComprobarRepetido() {
  const CCellID foco = rejilla.GetFocusCell();
  if (!foco.IsValid() || !llamadas::TieneFilas()) return false;
  const RegColumnaRejilla definicion = *Columna(foco.col);
  if (definicion.admiteRepetidos) return false;
  const std::string t =
      RecortarBlancos(CortarTexto(TextoRejilla(foco.row, foco.col).c_str(), MAX_TEXTO_REJILLA));
  const std::string buscado = MayusculasUtf8(t);
  // The data rows only: the header holds the column's title, no value.
  for (int fila = 1; fila < rejilla.GetRowCount(); ++fila) {
    if (fila == foco.row || MayusculasUtf8(TextoRejilla(fila, foco.col)) != buscado) continue;
    char mensaje[600];
    // The catalogue text is the format and must take two strings, the column's name and then the
    // value; snprintf cuts the result to the buffer.
    std::snprintf(mensaje, sizeof mensaje, ObtenerMensaje(0, 9, 149), definicion.nombre, t.c_str());
    mensajeDuplicado = CortarTexto(mensaje, MAX_TEXTO_REJILLA);
    std::string guardado;
    ObtenerTextoCelda(foco.row, foco.col, &guardado);
    rejilla.SetItemText(foco.row, foco.col, guardado.c_str());
    rejilla.Refresh();
    return true;
  }
  return false;
}

void CDlgRejilla::AlTerminarEdicion(int fila, int columna) {
  EstadoRejilla& e = Estado();
  if (!e.edicionPendiente) return;
  if (ComprobarRepetido()) {
    duplicadoPendiente = true;
    return;
  }
  const std::string escrito = TextoRejilla(fila, columna);
  // Starts as the written text because a colour column skips NormalizarValor and goes on with it
  // unchanged.
  std::string texto = escrito;
  // A colour cell brings a name of its list, which AplicarEdicion turns into its index,
  // whatever the column's value type.
  const bool color = Columna(columna)->tipoCelda == CELDA_COLOR;
  if (!color && !NormalizarValor(escrito, *Columna(columna), &texto)) {
    // A value that is no number of the column is refused: the cell gets its text back.
    std::string guardado;
    ObtenerTextoCelda(fila, columna, &guardado);
    rejilla.SetItemText(fila, columna, guardado.c_str());
    rejilla.Refresh();
    char mensaje[600];
    std::snprintf(mensaje, sizeof mensaje, ObtenerMensaje(0, 9, 151),
                  RecortarBlancos(escrito).c_str(), Columna(columna)->nombre);
    mensajeRechazo = mensaje;
    PostMessage(WM_AVISO_VALOR);
    return;
  }
  // Cutting comes before trimming, so blanks left at the end by the cut go too.
  texto = RecortarBlancos(CortarTexto(texto.c_str(), MAX_TEXTO_REJILLA));
  AplicarEdicion(fila, columna, texto);
  AnchoParaCelda(columna);
  rejilla.Refresh();
  modificada = true;
}

void CDlgRejilla::AplicarEdicion(int fila, int columna, const std::string& texto) {
  EstadoRejilla& e = Estado();
  if (!e.edicionPendiente) return;
  const CCellRange rango = rejilla.GetSelectedCellRange();
  int primera = fila;
  int ultima = fila;
  // The edit spreads only over a selection in this one column that holds the edited cell. With
  // rows 3 to 6 selected and row 4 edited, grid rows 3 to 6 are written, which are table rows 2 to
  // 5; otherwise just the edited row.
  if (rango.IsValid() && rango.GetMinCol() == columna && rango.GetMaxCol() == columna &&
      rango.InRange(fila, columna)) {
    primera = rango.GetMinRow();
    ultima = rango.GetMaxRow();
  }
  if (!llamadas::TieneFilas()) llamadas::AnadirFila();
  const bool color = Columna(columna)->tipoCelda == CELDA_COLOR;
  // The grid is tested on each turn because FijarCelda hands control to the table, and the window
  // may be gone when it returns.
  for (int f = primera; f <= ultima && ::IsWindow(rejilla.m_hWnd); ++f) {
    rejilla.SetItemText(f, columna, texto.c_str());
    std::string valor = texto;
    if (color) {
      const int indice = IndiceDeNombreColor(texto.c_str());
      // The grid keeps the colour's name while the table gets its index as text, such as "3"; a
      // name with no index is passed as it stands.
      if (indice >= 0) valor = std::to_string(indice);
    }
    llamadas::FijarCelda(f - 1, columna, valor.c_str());
  }
  if (::IsWindow(rejilla.m_hWnd)) rejilla.Refresh();
  e.edicionPendiente = false;
}

void CDlgRejilla::AlPulsarDeshacer() {
  modificada = true;
  const CCellID foco = rejilla.GetFocusCell();
  if (foco.row <= 0) {
    MostrarMensajeError("No ha seleccionado ninguna celda.");
    return;
  }
  // A single selected cell, the focus one, also ensures that AplicarEdicion writes one row.
  if (rejilla.GetSelectedCount() != 1 || !rejilla.IsCellSelected(foco.row, foco.col)) {
    MostrarMensajeError("Seleccione sólo una celda.");
    return;
  }
  std::string guardado;
  ObtenerTextoCelda(foco.row, foco.col, &guardado);
  rejilla.SetItemText(foco.row, foco.col, guardado.c_str());
  rejilla.Refresh();
  // AplicarEdicion returns at once unless an edit is pending, so the flag is raised to let the old
  // text reach the table as well. The replaced text is not saved here, so a second undo gives the
  // same text again.
  Estado().edicionPendiente = true;
  AplicarEdicion(foco.row, foco.col, guardado);
}
