// The navigation of the record editors: the buttons shared by their templates
// (resources/dialogos/NavegacionRegistros.h), moves, search, delete, new record, OK and
// Cancel.
#include "tools/DlgEdicionRegistros.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/NavegacionRegistros.h"
#include "tools/NombresGuardados.h"
#include "tools/SelectoresTablas.h"

namespace {

// Bitmaps of the picture buttons, each its normal and its focus look.
constexpr int BMP_NUEVO = 330, BMP_BORRAR = 331, BMP_BUSCAR = 332;

// The buttons hidden in the new-record state.
constexpr int kBotonesNavegacion[] = {IDC_SIGUIENTE, IDC_ANTERIOR, IDC_BORRAR, IDC_BUSCAR_REGISTRO,
                                      IDC_NUEVO,     IDC_ULTIMO,   IDC_PRIMERO};

}  // namespace

// The editor's kind is copied by value, but its preguntaBorrado is only a pointer, so that text
// has to outlive the dialog.
CDlgEdicionRegistros::CDlgEdicionRegistros(UINT plantilla, CWnd* padre, const RegTipoEditor& tipo)
    : CDlgBase(plantilla, padre), tipo_(tipo) {}

void CDlgEdicionRegistros::FijarFichero(const char* fichero) {
  CopiarTextoAcotado(fichero_, sizeof fichero_, fichero);
}

void CDlgEdicionRegistros::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_NUEVO, botonNuevo_);
  DDX_Control(dx, IDC_BORRAR, botonBorrar_);
  DDX_Control(dx, IDC_BUSCAR_REGISTRO, botonBuscar_);
}

// Setting the text of an edit control sends EN_CHANGE to the dialog before the call returns, so
// the flag is up for just that span. A derived OnCommand asks PoniendoTextos() to tell these
// changes from typing.
void CDlgEdicionRegistros::PonerTextos() {
  poniendoTextos_ = true;
  UpdateData(FALSE);
  poniendoTextos_ = false;
}

void CDlgEdicionRegistros::PonerTexto(int idControl, const char* texto) {
  poniendoTextos_ = true;
  SetDlgItemText(idControl, texto);
  poniendoTextos_ = false;
}

// PrepareCtrl has to come before Fail, since it names the control the failure refers to.
// ValidarCampos then sees the failure through dx.Failed() and nothing is stored.
void CDlgEdicionRegistros::RechazarClaveRepetida(CDataExchange* dx, int idControl) {
  MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceRepetido));
  dx->PrepareCtrl(idControl);
  dx->Fail();
}

// ---- Opening ------------------------------------------------------------------------------
BOOL CDlgEdicionRegistros::OnInitDialog() {
  // Ending here, before the base start, means no control is bound yet: PuedeAbrir can't use the
  // button members.
  if (!PuedeAbrir()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  PrepararTitulo();
  // The base start runs the first exchange, which binds the picture buttons and writes the field
  // texts. That is why the flag is raised around it and why the bitmaps are loaded only
  // afterwards.
  poniendoTextos_ = true;
  CDlgBase::OnInitDialog();
  poniendoTextos_ = false;
  PrepararEtiquetas();
  botonNuevo_.LoadBitmaps(BMP_NUEVO, 0, BMP_NUEVO);
  botonBorrar_.LoadBitmaps(BMP_BORRAR, 0, BMP_BORRAR);
  botonBuscar_.LoadBitmaps(BMP_BUSCAR, 0, BMP_BUSCAR);
  // anadiendo_ stays 0 in this mode, so OnOK gets to AceptarSinRegistro only because the record
  // position is still negative.
  if (modo_ == 0) {
    // One new record, then the editor closes: no navigation, "Cancelar" shown.
    MostrarBotones(SW_HIDE);
    GetDlgItem(IDC_CANCELAR)->ShowWindow(SW_SHOW);
    TextosPorDefecto();
    PonerTextos();
    MostrarExtras();
    return TRUE;
  }
  if (modo_ == 1) {
    IniciarRegistroNuevo();
    return TRUE;
  }
  registroActual_ = RegistroInicial();
  ActualizarBotonesNavegacion();
  MostrarRegistroActual();
  // Mover stores the record shown before it moves, so the fields must already hold that record;
  // called any earlier, it would check fields not yet filled.
  if (SaltarAlUltimoAlAbrir(ContarRegistrosFichero())) Mover(Movimiento::Ultimo);
  return TRUE;
}

// ---- The navigation -------------------------------------------------------------------------
int CDlgEdicionRegistros::ContarRegistrosFichero() const {
  return ContarRegistrosDeTipo(fichero_, tipo_.tipoRegistro);
}

void CDlgEdicionRegistros::ActualizarBotonesNavegacion() {
  const int cuenta = ContarRegistrosFichero();
  // A file that cannot be read leaves the buttons as they are.
  if (cuenta < 0) return;
  // With 5 records, position 0 allows only the next one (0 < 4) and position 4 only the previous
  // one. A file of one record allows neither.
  const bool anterior = cuenta > 1 && registroActual_ > 0;
  const bool siguiente = cuenta > 1 && registroActual_ < cuenta - 1;
  if (tipo_.ocultarFlechas) {
    GetDlgItem(IDC_ANTERIOR)->ShowWindow(anterior ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_SIGUIENTE)->ShowWindow(siguiente ? SW_SHOW : SW_HIDE);
    return;
  }
  GetDlgItem(IDC_ANTERIOR)->EnableWindow(anterior);
  GetDlgItem(IDC_SIGUIENTE)->EnableWindow(siguiente);
}

void CDlgEdicionRegistros::MostrarRegistroActual() {
  if (LlenarCeldas(&celdas_, registroActual_)) {
    CeldasATextos();
    PonerTextos();
  }
  MostrarExtras();
}

// Runs only the editor's checks, not DoDataExchange, so callers still need UpdateData(TRUE) to
// bring the typed texts into the members.
int CDlgEdicionRegistros::ValidarCampos() {
  CDataExchange dx(this, TRUE);
  // In the new-record state no record of the file is the one shown.
  ComprobarCampos(&dx, anadiendo_ ? -1 : registroActual_);
  return dx.Failed() ? 0 : 1;
}

// Returns 1 when the caller may leave the record (stored, unchanged, or none shown) and 0 when the
// user must stay on it. Mover, Buscar and OnOK all stop on 0.
int CDlgEdicionRegistros::GuardarRegistroActual() {
  if (registroActual_ < 0) return 1;
  if (!ValidarCampos()) return 0;
  // Read from the file again at each store, so that SinCambios compares the typed values with what
  // the file holds now.
  if (!LeerRegistroActual()) return 0;
  UpdateData(TRUE);
  ConstruirRegistro();
  // An unchanged record isn't rewritten, but the editor is still told, with its own value, that
  // the step succeeded.
  if (SinCambios()) {
    TrasAlmacenar(Almacenado::SinCambios);
    return 1;
  }
  if (!AlmacenarCambio()) {
    MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceGuardado));
    return 0;
  }
  TrasAlmacenar(Almacenado::Cambiado);
  return 1;
}

void CDlgEdicionRegistros::MostrarBotones(int mostrar) {
  for (int id : kBotonesNavegacion) GetDlgItem(id)->ShowWindow(mostrar);
}

void CDlgEdicionRegistros::MostrarBotonesNavegacion() {
  MostrarBotones(SW_SHOW);
}

void CDlgEdicionRegistros::OcultarBotonesNavegacion() {
  MostrarBotones(SW_HIDE);
}

void CDlgEdicionRegistros::IniciarRegistroNuevo() {
  // What was typed on the record shown is not stored.
  anadiendo_ = 1;
  // The position is 0, not -1, so that Cancel comes back to the first record. Record 0 isn't
  // overwritten by OK, because OnOK tests anadiendo_ before it looks at the position.
  registroActual_ = 0;
  TextosPorDefecto();
  PonerTextos();
  OcultarBotonesNavegacion();
  MostrarExtras();
}

void CDlgEdicionRegistros::Mover(Movimiento movimiento) {
  if (!GuardarRegistroActual()) return;
  // Counted after the store, because the store may have rewritten the file.
  const int cuenta = ContarRegistrosFichero();
  switch (movimiento) {
    case Movimiento::Primero:
      registroActual_ = 0;
      break;
    case Movimiento::Anterior:
      if (registroActual_ > 0) --registroActual_;
      break;
    case Movimiento::Siguiente:
      if (registroActual_ < cuenta - 1) ++registroActual_;
      break;
    case Movimiento::Ultimo:
      registroActual_ = cuenta - 1;
      break;
  }
  ActualizarBotonesNavegacion();
  MostrarRegistroActual();
}

void CDlgEdicionRegistros::Buscar() {
  if (!GuardarRegistroActual()) return;
  int elegido = -1;
  // Leaving the chooser without a choice keeps the position, although the record shown has already
  // been stored.
  if (!ElegirRegistro(this, fichero_, tipo_.tipoRegistro, &elegido)) return;
  registroActual_ = elegido;
  ActualizarBotonesNavegacion();
  MostrarRegistroActual();
}

void CDlgEdicionRegistros::Borrar() {
  if (!MostrarPregunta(tipo_.preguntaBorrado ? tipo_.preguntaBorrado : ObtenerMensaje(0, 4, 127)))
    return;
  // What was typed on the record is not stored first.
  if (!BorrarRegistro(fichero_, registroActual_, tipo_.tipoRegistro)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceBorrado));
    return;
  }
  if (ContarRegistrosFichero() > 0) {
    registroActual_ = 0;
    ActualizarBotonesNavegacion();
    MostrarRegistroActual();
    return;
  }
  // With no record left there is nothing for Cancel to go back to; modo 1 makes OnCancel close the
  // editor instead.
  modo_ = 1;
  IniciarRegistroNuevo();
}

// ---- OK and Cancel --------------------------------------------------------------------------
void CDlgEdicionRegistros::AceptarNuevo() {
  if (!ValidarCampos()) return;
  UpdateData(TRUE);
  ConstruirRegistro();
  // A key in the file already is reported; the editor stays in the new-record state rather
  // than overwrite the first record with the typed values.
  if (ExisteClave()) {
    if (tipo_.indiceRepetido) MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceRepetido));
    return;
  }
  if (!InsertarNuevo()) {
    MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceGuardado));
    return;
  }
  // Cleared before Mover below, whose store validates the record shown: still in the new-record
  // state, propia would be -1 and the record's own key would count as repeated.
  anadiendo_ = 0;
  MostrarBotonesNavegacion();
  ActualizarBotonesNavegacion();
  // The fields must hold record 0 again before Mover runs. With the new record's texts still in
  // them, its store would write those over record 0.
  MostrarRegistroActual();
  if (ContarRegistrosFichero() > 1 && registroActual_ == 0) Mover(Movimiento::Ultimo);
  // When Mover ran, its own store has already called TrasAlmacenar, so Nuevo is the last call an
  // editor gets for this OK.
  TrasAlmacenar(Almacenado::Nuevo);
}

// Has no ExisteClave step of its own: with the position at -1, ComprobarCampos is asked to compare
// the key with every position of the file.
void CDlgEdicionRegistros::AceptarSinRegistro() {
  if (!ValidarCampos()) return;
  UpdateData(TRUE);
  ConstruirRegistro();
  if (!InsertarNuevo()) {
    MostrarMensajeError(ObtenerMensaje(0, 3, tipo_.indiceGuardado));
    return;
  }
  TrasAlmacenar(Almacenado::NuevoSinRegistro);
  CDlgBase::OnOK();
}

// The order of the tests matters: the new-record state also has position 0, so asking for the
// position first would store the typed values over the first record.
void CDlgEdicionRegistros::OnOK() {
  if (anadiendo_) {
    AceptarNuevo();
  } else if (registroActual_ < 0) {
    AceptarSinRegistro();
  } else if (GuardarRegistroActual()) {
    CDlgBase::OnOK();
  }
}

void CDlgEdicionRegistros::OnCancel() {
  if (!anadiendo_ || modo_ == 1) {
    CDlgBase::OnCancel();
    return;
  }
  // Back from the new-record state to the first record, nothing stored.
  anadiendo_ = 0;
  MostrarBotonesNavegacion();
  ActualizarBotonesNavegacion();
  MostrarRegistroActual();
}

BOOL CDlgEdicionRegistros::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PRIMERO:
        Mover(Movimiento::Primero);
        break;
      case IDC_ANTERIOR:
        Mover(Movimiento::Anterior);
        break;
      case IDC_SIGUIENTE:
        Mover(Movimiento::Siguiente);
        break;
      case IDC_ULTIMO:
        Mover(Movimiento::Ultimo);
        break;
      case IDC_BUSCAR_REGISTRO:
        Buscar();
        break;
      case IDC_BORRAR:
        Borrar();
        break;
      case IDC_NUEVO:
        IniciarRegistroNuevo();
        break;
      case IDC_CANCELAR:
        OnCancel();
        break;
      default:
        break;
    }
  }
  // Commands handled above are passed on as well; the base is also the way by which the OK button
  // reaches OnOK.
  return CDlgBase::OnCommand(wParam, lParam);
}
