// "Intersección Inversa": template resources/dialogos/InterseccionInversa.rc.
#include "setup/pantallas/DlgInterseccionInversa.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/UltimaEstacion.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/afxcmn.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/InterseccionInversa.h"
#include "setup/LecturasEstacion.h"
#include "setup/pantallas/DlgConfiguracionCalculo.h"
#include "setup/pantallas/DlgNuevaBase.h"
#include "setup/pantallas/PantallasExternas.h"

// The %s takes the base name; PreguntaReemplazarBase fills it in.
const char* const PREGUNTA_REEMPLAZAR_BASE =
    "¡ATENCIÓN!\nLa base %s existe en el fichero. Se reemplazarán sus coordenadas\n¿Desea "
    "continuar?";
const char* const PREGUNTA_USAR_LECTURAS =
    "El posicionamiento ya existe. ¿Desea utilizar las lecturas realizadas?";
const char* const AVISO_ANGULO_NO_ENVIADO = "Ángulo no enviado. Orientar de nuevo";

// A null base leaves the name blank, and a text beyond 255 characters is cut. The caller gets its
// own string, so nothing points into the local buffer.
std::string PreguntaReemplazarBase(const char* base) {
  char texto[256];
  std::snprintf(texto, sizeof texto, PREGUNTA_REEMPLAZAR_BASE, base ? base : "");
  return texto;
}

namespace {

// The same set-up: the field book's last station record matches within these (metres, gons).
constexpr double TOLERANCIA_ALTURA_ESTACION = 0.001;
constexpr double TOLERANCIA_ORIENTACION_ESTACION = 0.0001;
// Rounding of the decimal values themselves (1.521 - 1.520 is just under 0.001 in binary):
// far below both tolerances, so 1 mm or 0.0001 gon typed apart lands on the right side.
constexpr double HOLGURA_REDONDEO = 1e-9;

// Rounding can leave a bare minus sign: -0.0004 with "%0.3lf" prints "-0.000", so the sign of a
// zero is removed after formatting, when the rounded digits are known.
std::string Formato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  QuitarSignoCeroNegativo(texto);
  return texto;
}

// A residual value as its cell shows it: empty when it was not computed.
std::string Celda(const char* formato, double valor) {
  // The exact comparison holds because the marker is assigned as it is and never results from
  // arithmetic here.
  return valor == RESIDUO_NO_CALCULADO ? std::string() : Formato(formato, valor);
}

// Only for list-view click notices, whose lParam points to an NMITEMACTIVATE. The row is -1 when
// the click falls outside the items.
int FilaDeAviso(LPARAM lParam) {
  return reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
}

}  // namespace

CDlgInterseccionInversa::CDlgInterseccionInversa(CWnd* padre)
    : CDlgBase(IDD_INTERSECCION_INVERSA, padre) {}

// Call it before DoModal: the header shows both values and CargarObservaciones looks up the
// earlier readings under this station name. A null name becomes empty.
void CDlgInterseccionInversa::FijarEstacion(const char* nombre, double alturaInstrumento) {
  std::snprintf(estacion_, sizeof estacion_, "%s", nombre ? nombre : "");
  alturaInstrumento_ = alturaInstrumento;
}

// The projection is kept as a copy and handed to the calculation again on each run of Calcular.
void CDlgInterseccionInversa::FijarSistemaProyeccion(const RegSistemaProyeccion& sistema) {
  sistema_ = sistema;
}

// An index outside the list gives null instead of reaching the container.
const RegBase* CDlgInterseccionInversa::BaseDisponible(int i) const {
  return i >= 0 && i < NumDisponibles() ? basesDisponibles_.ConsultarElementoExistente(i) : nullptr;
}

// Reading i belongs to base i of the other list. The two are parallel, so each addition, removal
// or emptying has to be done on both.
const RegLectura* CDlgInterseccionInversa::LecturaDisponible(int i) const {
  return i >= 0 && i < NumDisponibles() ? lecturasDisponibles_.ConsultarElementoExistente(i) : nullptr;
}

// ---------------------------------------------------------------------------
// Opening

BOOL CDlgInterseccionInversa::OnInitDialog() {
  // Continuous reading is switched off in the shared configuration while this screen is open. The
  // earlier value is kept so that RestaurarLecturaContinua can put it back on the way out.
  RegConfiguracion c = g_Configuracion.Copia();
  lecturaContinuaGuardada_ = c.lecturaContinua;
  c.lecturaContinua = 0;
  g_Configuracion.Fijar(c);
  lecturaContinuaApagada_ = true;
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 77));
  CDlgBase::OnInitDialog();
  fuenteCabecera_.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  GetDlgItem(IDC_II_CABECERA)->SetFont(&fuenteCabecera_);
  char cabecera[160];
  std::snprintf(cabecera, sizeof cabecera, "%s: %s  %s: %0.3lf", ObtenerMensaje(2, 1, 84),
                estacion_, ObtenerMensaje(2, 2, 8), alturaInstrumento_);
  SetDlgItemText(IDC_II_CABECERA, cabecera);
  // Each getter says in its own box which file the project lacks.
  if (!ObtenerFicheroBases(ficheroBases_) || !ObtenerFicheroLecturas(ficheroLecturas_)) {
    // This way out calls EndDialog directly and does not pass through OnCancel, so the
    // configuration is restored here.
    RestaurarLecturaContinua();
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Calcular takes the row number of this box as the method number, so the three texts must be
  // added in the order of the METODO_ constants.
  CComboBox* metodo = static_cast<CComboBox*>(GetDlgItem(IDC_II_METODO));
  metodo->AddString(ObtenerMensaje(2, 5, 8));
  metodo->AddString(ObtenerMensaje(2, 9, 57));
  metodo->AddString(ObtenerMensaje(2, 9, 58));
  metodo->SetCurSel(METODO_DIRECCIONES_Y_DISTANCIAS);
  CComboBox* dimension = static_cast<CComboBox*>(GetDlgItem(IDC_II_DIMENSION));
  dimension->AddString("2D");
  dimension->AddString("3D");
  dimension->SetCurSel(1);
  // The columns have to exist before CargarObservaciones puts rows in the lists.
  PrepararListas();
  // The labels first: the question on earlier readings is asked over the whole screen.
  SetDlgItemText(IDC_II_ETIQUETA_CALCULO, ObtenerMensaje(2, 9, 65));
  SetDlgItemText(IDC_II_ETIQUETA_VISADAS, ObtenerMensaje(2, 9, 56));
  SetDlgItemText(IDC_II_LECTURA, ObtenerMensaje(2, 1, 41));
  SetDlgItemText(IDC_II_CANCELAR, ObtenerMensaje(2, 1, 35));
  SetDlgItemText(IDC_II_ETIQUETA_METODO, ObtenerMensaje(2, 9, 67));
  SetDlgItemText(IDC_II_ETIQUETA_DIMENSION, ObtenerMensaje(2, 9, 68));
  SetDlgItemText(IDC_II_ETIQUETA_RMS, ObtenerMensaje(2, 9, 69));
  CargarObservaciones();
  return TRUE;
}

void CDlgInterseccionInversa::PrepararListas() {
  CListCtrl* visadas = static_cast<CListCtrl*>(GetDlgItem(IDC_II_VISADAS));
  CRect r;
  // The single column takes the client width less 4 pixels.
  visadas->GetClientRect(&r);
  visadas->InsertColumn(0, ObtenerMensaje(0, 6, 22), LVCFMT_LEFT, r.Width() - 4);
  CListCtrl* calculo = static_cast<CListCtrl*>(GetDlgItem(IDC_II_CALCULO));
  calculo->GetClientRect(&r);
  // Message numbers of the five headings, in the column order that RellenarListaResiduos fills:
  // name, dX, dY, dZ and dHz.
  const int titulos[] = {64, 60, 61, 62, 63};
  // Each column is a fifth of the width plus 10 pixels, so together they exceed the list by 50: a
  // list 200 wide gets five columns of 50, 250 in all, and scrolls sideways.
  for (int i = 0; i < 5; ++i)
    calculo->InsertColumn(i, ObtenerMensaje(2, 9, titulos[i]), LVCFMT_LEFT, r.Width() / 5 + 10);
  // With no observations yet, this leaves the list empty and the result blank, the same state a
  // failed recalculation leaves.
  MostrarSoloNombres();
}

// Gives a reading from the field book and one just measured the same shape, so the calculation
// need not tell them apart.
RegLectura CDlgInterseccionInversa::LecturaObservacion(const char* base, double hz, double v,
                                                      double distancia,
                                                      double alturaPrisma) const {
  RegLectura l;
  // Cleared first, so the fields not assigned below do not hold leftover memory.
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_REFERENCIA;
  CopiarTextoAcotado(l.nombre, sizeof l.nombre, base);
  CopiarTextoAcotado(l.estacion, sizeof l.estacion, estacion_);
  l.alturaInstrumento = alturaInstrumento_;
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  return l;
}

// Offers the bases of the project that already have a reading from this station. The walk follows
// the order of the bases file, and the field book is searched once for each base.
void CDlgInterseccionInversa::CargarObservaciones() {
  CVectorBloques<RegBase> bases(TAM_BLOQUE_CALCULO);
  CVectorBloques<RegLectura> lecturas(TAM_BLOQUE_CALCULO);
  LeerListaBases(&bases, ficheroBases_);
  if (bases.ObtenerNumElementos() > 0 && LeerListaLecturas(&lecturas, ficheroLecturas_)) {
    for (int i = 0; i < bases.ObtenerNumElementos(); ++i) {
      const RegBase* base = bases.ObtenerElemento(i);
      double hz = 0, v = 0, distancia = 0, prisma = 0;
      RegLectura estacion;
      int tipo = 0, repetida = 0;
      // A base is skipped when the search finds no reading (negative result) or when its name is
      // already in the available list, so a repeated name in the bases file is offered once.
      if (BuscarLecturaReferenciaEnListaConTipo(&lecturas, estacion_, base->nombre, &hz, &v,
                                                &distancia, &prisma, &estacion, &tipo) < 0 ||
          BuscarBaseEnLista(base->nombre, &basesDisponibles_, &repetida)) {
        continue;
      }
      RegLectura lectura = LecturaObservacion(base->nombre, hz, v, distancia, prisma);
      // LecturaObservacion marks the reading as a reference; the type found in the field book
      // takes its place.
      lectura.tipo = tipo;
      lecturasDisponibles_.Anadir(lectura);
      basesDisponibles_.Anadir(*base);
    }
  }
  // The question is asked only when something was found. A No empties both lists together, and the
  // surveyor starts with no observations.
  if (NumDisponibles() > 0 && !MostrarPregunta(PREGUNTA_USAR_LECTURAS)) {
    basesDisponibles_.Vaciar();
    lecturasDisponibles_.Vaciar();
  }
  RellenarListaBasesVisadas();
}

// ---------------------------------------------------------------------------
// The computation and its display

int CDlgInterseccionInversa::Calcular(RegResultadoInterseccion* r,
                                      CVectorBloques<RegResiduoBase>* residuos) {
  // A reference into calculo_, so the settings below are the ones its Calcular works with. They
  // are refreshed on each run because the method may have changed on screen.
  RegParametrosInterseccion& p = calculo_.parametros;
  // CB_GETCURSEL gives -1 when no row is selected; that and any other value out of range fall back
  // to directions and distances.
  const int metodo = static_cast<int>(SendDlgItemMessage(IDC_II_METODO, CB_GETCURSEL));
  p.metodo = metodo >= METODO_DIRECCIONES && metodo <= METODO_DIRECCIONES_Y_DISTANCIAS
                 ? metodo
                 : METODO_DIRECCIONES_Y_DISTANCIAS;
  p.alturaInstrumento = alturaInstrumento_;
  p.utm = sistema_.utm;
  p.factorEscalaPlano = sistema_.factorEscala;
  p.huso = sistema_.huso;
  RegMensajeCatalogo error{};
  // Returns 1 on success. On failure the message has already been shown when 0 comes back, so the
  // callers add none.
  if (calculo_.Calcular(r, residuos, &error)) return 1;
  MostrarMensajeError(ObtenerMensaje(error.fichero, error.grupo, error.indice));
  return 0;
}

int CDlgInterseccionInversa::CalcularYMostrar() {
  // The calculation works on locals, and the screen and resultado_ change only after it succeeds.
  // The move handlers rely on this: after a failure they put the set back and the figures shown
  // still match it.
  RegResultadoInterseccion r{};
  CVectorBloques<RegResiduoBase> residuos(TAM_BLOQUE_CALCULO);
  if (!Calcular(&r, &residuos)) return 0;
  RellenarListaResiduos(residuos);
  MostrarResultado(r);
  return 1;
}

// For changes that stay in force even when they cannot be solved, such as new use flags or another
// method. With fewer than two observations, or after a failure, only the names remain and the
// result is blanked, so OnOK cannot accept an outdated position.
void CDlgInterseccionInversa::RecalcularConservando() {
  if (calculo_.conjunto.ObtenerNumObservaciones() < 2) {
    MostrarSoloNombres();
  } else if (!CalcularYMostrar()) {
    MostrarSoloNombres();
  }
}

void CDlgInterseccionInversa::RellenarListaBasesVisadas() {
  CListCtrl* lista = static_cast<CListCtrl*>(GetDlgItem(IDC_II_VISADAS));
  lista->DeleteAllItems();
  // Row i shows base i, and OnNotify uses the clicked row directly as the list index, so the order
  // here must stay that of basesDisponibles_.
  for (int i = 0; i < NumDisponibles(); ++i)
    lista->InsertItem(i, basesDisponibles_.ObtenerElemento(i)->nombre);
}

// Rows follow the order of the residuals, while OnNotify reads a clicked row as an index into the
// calculation set; both orders have to agree.
void CDlgInterseccionInversa::RellenarListaResiduos(const CVectorBloques<RegResiduoBase>& residuos) {
  CListCtrl* lista = static_cast<CListCtrl*>(GetDlgItem(IDC_II_CALCULO));
  lista->DeleteAllItems();
  for (int i = 0; i < residuos.ObtenerNumElementos(); ++i) {
    const RegResiduoBase* fila = residuos.ConsultarElementoExistente(i);
    lista->InsertItem(i, fila->nombre);
    lista->SetItemText(i, 1, Celda("%0.3lf", fila->dX).c_str());
    lista->SetItemText(i, 2, Celda("%0.3lf", fila->dY).c_str());
    lista->SetItemText(i, 3, Celda("%0.3lf", fila->dZ).c_str());
    // The marker skips the unit conversion. Once converted it could stop being equal to
    // RESIDUO_NO_CALCULADO, and Celda would print it as a number.
    const double dHz = fila->dHz == RESIDUO_NO_CALCULADO
                           ? RESIDUO_NO_CALCULADO
                           : ConvertirAnguloDesdeGon(g_UnidadAngular, fila->dHz);
    lista->SetItemText(i, 4, Celda("%0.4lf", dHz).c_str());
  }
}

void CDlgInterseccionInversa::MostrarResultado(const RegResultadoInterseccion& r) {
  // Acceptance uses this copy at full precision, with the orientation in gons. The fields on
  // screen are only rounded text, with the angle in the user's unit.
  resultado_ = r;
  hayResultado_ = true;
  SetDlgItemText(IDC_II_X, Formato("%0.3lf", r.x).c_str());
  SetDlgItemText(IDC_II_Y, Formato("%0.3lf", r.y).c_str());
  SetDlgItemText(IDC_II_Z, Formato("%0.3lf", r.z).c_str());
  SetDlgItemText(IDC_II_ORIENTACION,
                 Formato("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, r.orientacion)).c_str());
  SetDlgItemText(IDC_II_RMS_X, Formato("%0.3lf", r.rmsX).c_str());
  SetDlgItemText(IDC_II_RMS_Y, Formato("%0.3lf", r.rmsY).c_str());
  SetDlgItemText(IDC_II_RMS_Z, Formato("%0.3lf", r.rmsZ).c_str());
  SetDlgItemText(IDC_II_ESCALA, Formato("%0.7lf", r.factorEscala).c_str());
}

void CDlgInterseccionInversa::LimpiarResultado() {
  // Without this flag OnOK refuses to go on, so blanking the fields also withdraws the position
  // from acceptance.
  hayResultado_ = false;
  resultado_ = RegResultadoInterseccion{};
  for (int id : {IDC_II_X, IDC_II_Y, IDC_II_Z, IDC_II_ORIENTACION, IDC_II_RMS_X, IDC_II_RMS_Y,
                 IDC_II_RMS_Z, IDC_II_ESCALA}) {
    SetDlgItemText(id, "");
  }
}

void CDlgInterseccionInversa::MostrarSoloNombres() {
  CVectorBloques<RegResiduoBase> nombres(TAM_BLOQUE_CALCULO);
  for (int i = 0; i < calculo_.conjunto.ObtenerNumObservaciones(); ++i) {
    RegResiduoBase fila{};
    std::snprintf(fila.nombre, sizeof fila.nombre, "%s", calculo_.conjunto.ObtenerBase(i)->nombre);
    // All four values carry the marker, so the cells beside each name come out empty.
    fila.dX = fila.dY = fila.dZ = fila.dHz = RESIDUO_NO_CALCULADO;
    nombres.Anadir(fila);
  }
  RellenarListaResiduos(nombres);
  LimpiarResultado();
}

// ---------------------------------------------------------------------------
// Moves and changes

BOOL CDlgInterseccionInversa::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    // Except for the cancel button, a handled click still goes on to the base class at the end.
    switch (id) {
      case IDC_II_PASAR_TODAS: OnPasarTodas(); break;
      case IDC_II_PASAR: OnPasarSeleccionada(); break;
      case IDC_II_DEVOLVER: OnDevolverSeleccionada(); break;
      case IDC_II_DEVOLVER_TODAS: OnDevolverTodas(); break;
      case IDC_II_LECTURA: OnLectura(); break;
      // OnCancel ends the dialog, so the command stops here instead of reaching the base class
      // afterwards.
      case IDC_II_CANCELAR: OnCancel(); return TRUE;
      default: break;
    }
  }
  // Windows sends CBN_SELCHANGE for the user's choice, not for SetCurSel, so the initial
  // selections in OnInitDialog start no calculation.
  if (codigo == CBN_SELCHANGE && (id == IDC_II_METODO || id == IDC_II_DIMENSION)) OnCambioMetodo();
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgInterseccionInversa::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  const NMHDR* aviso = reinterpret_cast<const NMHDR*>(lParam);
  if (aviso->idFrom == IDC_II_VISADAS && (aviso->code == NM_CLICK || aviso->code == NM_DBLCLK)) {
    const int fila = FilaDeAviso(lParam);
    // A click on empty space clears the selection, so a later press of the move button does
    // nothing.
    seleccionDisponible_ = fila >= 0 && fila < NumDisponibles() ? fila : -1;
    // The selection was updated just above, so the row moved is the one double-clicked.
    if (aviso->code == NM_DBLCLK) OnPasarSeleccionada();
  }
  if (aviso->idFrom == IDC_II_CALCULO && (aviso->code == NM_CLICK || aviso->code == NM_DBLCLK)) {
    const int fila = FilaDeAviso(lParam);
    seleccionCalculo_ = fila >= 0 && fila < calculo_.conjunto.ObtenerNumObservaciones() ? fila : -1;
    // The row is passed on unchecked; OnDblClickCalculo returns when its lookups give null.
    if (aviso->code == NM_DBLCLK) OnDblClickCalculo(fila);
  }
  return CDlgBase::OnNotify(wParam, lParam, resultado);
}

void CDlgInterseccionInversa::TerminarMovimiento() {
  // Both selections are dropped because a move shifts the row numbers, and an old index could
  // point to another base.
  seleccionDisponible_ = -1;
  seleccionCalculo_ = -1;
  // Two bases are solved in closed form from directions and distances together.
  GetDlgItem(IDC_II_METODO)->EnableWindow(calculo_.conjunto.ObtenerNumObservaciones() != 2);
}

void CDlgInterseccionInversa::OnPasarTodas() {
  // With nothing to move it leaves at once, keeping the selection and the result as they are.
  if (NumDisponibles() == 0) return;
  // The copy allows the whole move to be undone. The available lists are not touched until the
  // calculation has succeeded.
  const CConjuntoCalculo copia = calculo_.conjunto;
  for (int i = 0; i < NumDisponibles(); ++i)
    calculo_.conjunto.Anadir(*basesDisponibles_.ObtenerElemento(i),
                             *lecturasDisponibles_.ObtenerElemento(i));
  // A single observation cannot be solved, so it is moved without calculating and appears by name
  // only.
  const bool calcula = calculo_.conjunto.ObtenerNumObservaciones() > 1;
  if (calcula && !CalcularYMostrar()) {
    // CalcularYMostrar changed nothing on screen, so restoring the set is enough to make the
    // previous figures valid again.
    calculo_.conjunto = copia;
  } else {
    basesDisponibles_.Vaciar();
    lecturasDisponibles_.Vaciar();
    RellenarListaBasesVisadas();
    if (!calcula) MostrarSoloNombres();
  }
  TerminarMovimiento();
}

void CDlgInterseccionInversa::OnPasarSeleccionada() {
  // Checked again against the current list, since the button can be pressed with no selection.
  const int i = seleccionDisponible_;
  if (i < 0 || i >= NumDisponibles()) return;
  // Same scheme as OnPasarTodas for one row: add, calculate, then either restore this copy or
  // remove the row from the available lists.
  const CConjuntoCalculo copia = calculo_.conjunto;
  calculo_.conjunto.Anadir(*basesDisponibles_.ObtenerElemento(i),
                           *lecturasDisponibles_.ObtenerElemento(i));
  const bool calcula = calculo_.conjunto.ObtenerNumObservaciones() > 1;
  if (calcula && !CalcularYMostrar()) {
    calculo_.conjunto = copia;
  } else {
    // The same index goes from both lists, which keeps each base beside its reading.
    basesDisponibles_.EliminarElementos(i, 1);
    lecturasDisponibles_.EliminarElementos(i, 1);
    RellenarListaBasesVisadas();
    if (!calcula) MostrarSoloNombres();
  }
  TerminarMovimiento();
}

void CDlgInterseccionInversa::OnDevolverSeleccionada() {
  const int i = seleccionCalculo_;
  if (i < 0 || i >= calculo_.conjunto.ObtenerNumObservaciones()) return;
  const CConjuntoCalculo copia = calculo_.conjunto;
  // Taken by value before Eliminar, because the pointers refer to elements of the set that is
  // about to change.
  const RegBase base = *calculo_.conjunto.ObtenerBase(i);
  const RegLectura lectura = *calculo_.conjunto.ObtenerLectura(i);
  calculo_.conjunto.Eliminar(i);
  // Taking one of three leaves two, which are solved again. Taking one of two leaves one: nothing
  // is calculated, the move stands and the result is blanked.
  const bool calcula = calculo_.conjunto.ObtenerNumObservaciones() > 1;
  if (calcula && !CalcularYMostrar()) {
    // The remaining observations have no solution, so the base goes back to the calculation and is
    // not added to the available list.
    calculo_.conjunto = copia;
  } else {
    basesDisponibles_.Anadir(base);
    lecturasDisponibles_.Anadir(lectura);
    RellenarListaBasesVisadas();
    if (!calcula) MostrarSoloNombres();
  }
  TerminarMovimiento();
}

void CDlgInterseccionInversa::OnDevolverTodas() {
  // No calculation is involved, so this move needs no copy to go back to. Each pair is copied out
  // before the set is emptied.
  for (int i = 0; i < calculo_.conjunto.ObtenerNumObservaciones(); ++i) {
    basesDisponibles_.Anadir(*calculo_.conjunto.ObtenerBase(i));
    lecturasDisponibles_.Anadir(*calculo_.conjunto.ObtenerLectura(i));
  }
  calculo_.conjunto.Vaciar();
  RellenarListaBasesVisadas();
  MostrarSoloNombres();
  TerminarMovimiento();
}

void CDlgInterseccionInversa::OnDblClickCalculo(int fila) {
  // A row outside the set, such as -1 for a double click on empty space, is stopped by the null
  // test below.
  const RegUsoObservacion* uso = calculo_.conjunto.ObtenerUso(fila);
  const RegBase* base = calculo_.conjunto.ObtenerBase(fila);
  if (!uso || !base) return;
  CDlgConfiguracionCalculo configuracion(base->nombre, uso->planimetria, uso->altimetria, this);
  // Any result other than 1 leaves the flags untouched and avoids a recalculation.
  if (configuracion.DoModal() != 1) return;
  calculo_.conjunto.FijarUso(fila, configuracion.Planimetria(), configuracion.Altimetria());
  // The new flags are kept even when the calculation fails with them; the result is then blank
  // until another change makes it solvable.
  RecalcularConservando();
}

void CDlgInterseccionInversa::OnCambioMetodo() {
  // Below two observations the result is already blank and there is nothing to calculate again.
  if (calculo_.conjunto.ObtenerNumObservaciones() >= 2) RecalcularConservando();
}

void CDlgInterseccionInversa::OnLectura() {
  // Paired with ReanudarLectura on both ways out. The new-base screen takes its own measurement
  // meanwhile.
  PausarLectura();
  CDlgNuevaBase nueva(this);
  nueva.FijarEstacion(estacion_);
  if (nueva.DoModal() != 1) {
    ReanudarLectura();
    return;
  }
  // These references point into nueva, so they are valid only while that dialog object lives in
  // this function.
  const RegBase& base = nueva.Base();
  const RegMedidaBase& m = nueva.Medida();
  const RegLectura lectura = LecturaObservacion(base.nombre, m.hz, m.v, m.distancia, m.alturaPrisma);
  // Three cases follow: a new name joins the available lists, a name already available is replaced
  // there, and one in the calculation is replaced in the set.
  int disponible = -1, enCalculo = -1;
  const bool esDisponible = BuscarBaseEnLista(base.nombre, &basesDisponibles_, &disponible) != 0;
  // The set is searched only when the base is not available, because the moves keep a base in one
  // place or the other.
  const bool esCalculo = !esDisponible && calculo_.conjunto.BuscarBase(base.nombre, &enCalculo);
  if (!esDisponible && !esCalculo) {
    basesDisponibles_.Anadir(base);
    lecturasDisponibles_.Anadir(lectura);
    RellenarListaBasesVisadas();
  } else if (MostrarPregunta(ObtenerMensaje(2, 9, 59))) {
    if (esDisponible) {
      ReemplazarDisponible(disponible, base, lectura);
    } else {
      calculo_.conjunto.Reemplazar(enCalculo, base, lectura);
      // The old result no longer matches the replaced reading, so it is calculated again. With a
      // single observation only its name is on show and nothing needs refreshing.
      if (calculo_.conjunto.ObtenerNumObservaciones() > 1) RecalcularConservando();
    }
  }
  ReanudarLectura();
}

void CDlgInterseccionInversa::ReemplazarDisponible(int i, const RegBase& base,
                                                   const RegLectura& lectura) {
  // The name is left as it stands, so the row already on screen stays right without refilling the
  // list. The reading is replaced whole, which keeps both lists parallel.
  RegBase* destino = basesDisponibles_.ObtenerElemento(i);
  std::memcpy(destino->descripcion, base.descripcion, sizeof destino->descripcion);
  destino->factorEscala = base.factorEscala;
  destino->x = base.x;
  destino->y = base.y;
  destino->z = base.z;
  *lecturasDisponibles_.ObtenerElemento(i) = lectura;
}

// ---------------------------------------------------------------------------
// Acceptance

void CDlgInterseccionInversa::OnOK() {
  PausarLectura();
  // This is false after a failed recalculation, with fewer than two observations or before the
  // first calculation, so only a position shown on screen is accepted.
  if (!hayResultado_) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 49));
    ReanudarLectura();
    return;
  }
  // The name may still be the last station's: a base this resection observed is not the
  // station, whatever the surveyor answers.
  if (EsBaseObservada(estacion_)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 54));
    ReanudarLectura();
    return;
  }
  int indice = INDICE_NO_ENCONTRADO;
  // indice tells GuardarEstacionEnBases which record to replace; it matters only when existe is
  // not zero.
  const int existe = BuscarIndiceBase(estacion_, ficheroBases_, &indice);
  double correccion = 0.0;
  // Nothing is written until the instrument is oriented: a failure leaves every file and
  // the current station as they were. Replacing a control point's coordinates takes a Yes
  // given on purpose: Enter answers No.
  if ((existe && !MostrarPreguntaNoPorDefecto(PreguntaReemplazarBase(estacion_).c_str())) ||
      !OrientarEquipo(&correccion) || !GuardarEstacionEnBases(existe, indice) ||
      !AnotarEstacion(correccion)) {
    // The conditions above run from left to right and stop at the first failure: question,
    // instrument, bases file, field book. The screen stays open with its result, so the surveyor
    // can try again.
    ReanudarLectura();
    return;
  }
  // The current station changes only after the instrument is oriented and both files hold the
  // station.
  FijarEstacionActual(correccion);
  if (!GuardarUltimaEstacionAvisando()) {
    ReanudarLectura();
    return;
  }
  // Acceptance does not pass through OnCancel, so the saved setting is put back here.
  RestaurarLecturaContinua();
  CDlgBase::OnOK();
}

// Sets the circle to the azimuth of the present line of sight. It returns 1 when done, with the
// remaining correction in correccion, and 0 on failure.
int CDlgInterseccionInversa::OrientarEquipo(double* correccion) {
  double hz = 0.0, v = 0.0;
  if (!LeerAngulosEquipo(&hz, &v)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 51));
    return 0;
  }
  // The correction turns a circle reading into an azimuth: a reading of 350 gon with an
  // orientation of 100 makes 450, which normalises to 50.
  const double azimut = NormalizarAngulo(hz + resultado_.orientacion);
  const bool remoto = EquipoSoportaRC2() != 0;
  // The port opened for the circle is closed on every way out, before any box.
  if (remoto) AbrirPuertoEquipo();
  const int orientado = OrientarAparatoYComprobar(correccion, alturaInstrumento_, azimut);
  // Closed before the outcome is examined, so both the failure return and the remote orientation
  // below start with the port closed.
  if (remoto) CerrarPuertoEquipo();
  if (!orientado) return 0;
  // Instruments with RC2 support take this second step with the same azimuth; a result other than
  // 1 stops the acceptance before any file is written.
  if (remoto && EjecutarOrientacionRemota(azimut) != 1) {
    MostrarMensajeError(AVISO_ANGULO_NO_ENVIADO);
    return 0;
  }
  return 1;
}

// Looks in both places, since a base observed but left out of the calculation must not be
// overwritten as the station either. Letter case is ignored in the available list.
bool CDlgInterseccionInversa::EsBaseObservada(const char* nombre) const {
  int indice = -1;
  for (int i = 0; i < NumDisponibles(); ++i) {
    if (CompararSinMayusculas(basesDisponibles_.ConsultarElementoExistente(i)->nombre, nombre) == 0)
      return true;
  }
  return calculo_.conjunto.BuscarBase(nombre, &indice) != 0;
}

// reemplazar is the outcome of the earlier search and indice the record it found. Returns 0 after
// showing its message, which stops the acceptance before the field book is touched.
int CDlgInterseccionInversa::GuardarEstacionEnBases(int reemplazar, int indice) {
  RegBase estacion;
  // Gives starting values to the fields the resection does not provide; only the name, coordinates
  // and scale factor are set below.
  InicializarRegBase(&estacion);
  std::snprintf(estacion.nombre, sizeof estacion.nombre, "%s", estacion_);
  estacion.x = resultado_.x;
  estacion.y = resultado_.y;
  estacion.z = resultado_.z;
  estacion.factorEscala = resultado_.factorEscala;
  // One rewrite of the file: it holds either the old base or the station, never neither.
  const int guardada =
      reemplazar ? ReemplazarRegistro(ficheroBases_, TIPO_FICHERO_BASES, sizeof(RegBase), indice,
                                      &estacion, CompararNombresBase)
                 : InsertarRegistro(ficheroBases_, TIPO_FICHERO_BASES, sizeof(RegBase), &estacion,
                                    CompararNombresBase);
  if (!guardada) MostrarMensajeError(ObtenerMensaje(2, 6, 50));
  return guardada;
}

// Returns 1 both when the record was corrected and when there was nothing to correct; 0 means that
// the rewrite failed and its message was shown.
int CDlgInterseccionInversa::CorregirEstacionDeObservaciones() {
  CVectorBloques<RegLectura> libro(TAM_BLOQUE_CALCULO);
  if (!LeerListaLecturas(&libro, ficheroLecturas_)) return 1;
  const int registros = libro.ObtenerNumElementos();
  // Searches backwards for the last station record. The readings after it belong to that set-up,
  // and -1 means the book has none.
  int ultima = registros - 1;
  while (ultima >= 0 && libro.ObtenerElemento(ultima)->tipo != TIPO_LECTURA_ESTACION) --ultima;
  if (ultima < 0) return 1;
  // In a station record hz holds the instrument height and v the orientation correction, not
  // angles read.
  const RegLectura* estacion = libro.ObtenerElemento(ultima);
  // Leaves the record alone when it is another station, another height, or already has this
  // orientation. Heights of 1.520 and 1.521 count as different: their gap, about 0.001, is not
  // below 0.001 less the rounding margin.
  if (CompararSinMayusculas(estacion->nombre, estacion_) != 0 ||
      std::fabs(estacion->hz - alturaInstrumento_) >=
          TOLERANCIA_ALTURA_ESTACION - HOLGURA_REDONDEO ||
      std::fabs(estacion->v - resultado_.orientacion) <=
          TOLERANCIA_ORIENTACION_ESTACION + HOLGURA_REDONDEO) {
    return 1;
  }
  // Only a set-up that holds readings of this calculation was read on that circle.
  bool conObservaciones = false;
  // One matching reading is enough to prove the link, so the scan stops at the first.
  for (int i = ultima + 1; i < registros && !conObservaciones; ++i) {
    const RegLectura* l = libro.ObtenerElemento(i);
    int indice = -1;
    // Passes over readings that are not references and bases that take no part in the calculation.
    if (l->tipo != TIPO_LECTURA_REFERENCIA || !calculo_.conjunto.BuscarBase(l->nombre, &indice))
      continue;
    const RegLectura* usada = calculo_.conjunto.ObtenerLectura(indice);
    // The same base name is not enough: the directions must agree too. The difference is reduced
    // around the circle, so 399.99995 and 0.00002 are 0.00007 apart and match, instead of nearly
    // 400.
    conObservaciones = std::fabs(DiferenciaAngularReducida(usada->hz - l->hz)) <=
                       TOLERANCIA_ORIENTACION_ESTACION + HOLGURA_REDONDEO;
  }
  if (!conObservaciones) return 1;
  const double orientacion = resultado_.orientacion;
  // The number of records read goes along with the request, and only the record at ultima is
  // changed. The others are kept as they are.
  if (GrabarCambiosLecturas(ficheroLecturas_, registros, [&](int k, RegLectura* l) {
        if (k != ultima) return CambioLectura::Conservar;
        l->v = orientacion;
        return CambioLectura::Reemplazar;
      })) {
    return 1;
  }
  MostrarMensajeError(ObtenerMensaje(2, 6, 53));
  return 0;
}

int CDlgInterseccionInversa::AnotarEstacion(double correccion) {
  // The readings to the bases were taken on the circle as it was before it was set: their
  // set-up record takes the correction that relates that circle to azimuths, and the
  // circle set now (correction about 0) starts a set-up of its own below.
  if (!CorregirEstacionDeObservaciones()) return 0;
  RegLectura ultima;
  // When the last station record already has this name, height and correction, a second one would
  // only split the set-up, so none is added. A height gap of 0.001 counts as different, while a
  // correction gap of 0.0001 still counts as equal.
  if (LeerUltimaEstacion(ficheroLecturas_, &ultima) == 1 &&
      CompararSinMayusculas(ultima.nombre, estacion_) == 0 &&
      std::fabs(ultima.hz - alturaInstrumento_) < TOLERANCIA_ALTURA_ESTACION - HOLGURA_REDONDEO &&
      std::fabs(ultima.v - correccion) <= TOLERANCIA_ORIENTACION_ESTACION + HOLGURA_REDONDEO) {
    return 1;
  }
  char linea[128];
  // For a station E1 at 1.520 with no correction this writes "S E1 1.520 0.0000". The leading line
  // end keeps the record on its own line even if the file's last line was left open.
  std::snprintf(linea, sizeof linea, "\nS %s %0.3lf %0.4lf\n", estacion_, alturaInstrumento_,
                correccion);
  const int anotada = AnadirLineaLecturas(ficheroLecturas_, linea);
  if (anotada == LINEA_ANADIDA) return 1;
  // Message 52 is for a book that could not be opened, 53 for a line that was not written.
  MostrarMensajeError(ObtenerMensaje(2, 6, anotada == LINEA_SIN_ABRIR ? 52 : 53));
  return 0;
}

// Writes the same station into two groups of globals, the current station and the one the readings
// refer to. Both must be set together, or later readings would be tied to the previous set-up.
void CDlgInterseccionInversa::FijarEstacionActual(double correccion) {
  const RegPunto3D estacion{resultado_.x, resultado_.y, resultado_.z};
  g_CorreccionOrientacion = correccion;
  std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", estacion_);
  // A resection rests on several bases, so no single reference name is kept from the earlier
  // orientation.
  g_NombreReferencia[0] = '\0';
  g_CoordenadasEstacion = estacion;
  g_FactorEscala = resultado_.factorEscala;
  g_AlturaInstrumento = alturaInstrumento_;
  g_EstacionOrientada = 1;
  g_EstacionNueva = 1;
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", estacion_);
  g_CoordenadasEstacionLecturas = estacion;
  g_CorreccionOrientacionLecturas = correccion;
  g_EstacionLecturasValida = 1;
  g_EstacionEstablecida = 1;
  g_AlturaInstrumentoLecturas = alturaInstrumento_;
}

void CDlgInterseccionInversa::RestaurarLecturaContinua() {
  // Makes a second call harmless: once restored, a later change to the setting is not overwritten.
  if (!lecturaContinuaApagada_) return;
  // Starts from a fresh copy and changes one field, so other settings altered while the screen was
  // open are preserved.
  RegConfiguracion c = g_Configuracion.Copia();
  c.lecturaContinua = lecturaContinuaGuardada_;
  g_Configuracion.Fijar(c);
  lecturaContinuaApagada_ = false;
}

// Serves the screen's own cancel button as well, which OnCommand sends here.
void CDlgInterseccionInversa::OnCancel() {
  RestaurarLecturaContinua();
  CDlgBase::OnCancel();
}

// ---------------------------------------------------------------------------

int EjecutarInterseccionInversa(CWnd* padre) {
  // The projection is asked first because the calculation needs its scale factor and zone;
  // cancelling it ends the whole operation before the resection opens.
  CDlgSistemaProyeccion proyeccion(padre);
  if (proyeccion.DoModal() == IDCANCEL) return IDCANCEL;
  CDlgInterseccionInversa interseccion(padre);
  // Both setters come before DoModal, since OnInitDialog already uses the station name and height.
  // The station proposed is the current one.
  interseccion.FijarEstacion(g_NombreEstacion, g_AlturaInstrumento);
  interseccion.FijarSistemaProyeccion(proyeccion.Resultado());
  return static_cast<int>(interseccion.DoModal());
}
