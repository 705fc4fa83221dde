// "Edición de Ejes": template resources/dialogos/EdicionEjes.rc, the editor's view, the
// buttons and the field changes.
#include "alignment/ventanas/DlgEdicionEjes.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionEjes.h"

namespace {

// Null until a screen is registered; Buscar then goes no further than GuardarEje.
std::atomic<PantallaBusquedaElemento> g_PantallaBusquedaElemento{nullptr};

// Posted to itself after the screen's first paint (which brings a full-screen screen to the
// front): the reading's failure is told on top of the running screen (lParam: the line that
// stopped it, 0 when the file could not be opened).
constexpr UINT WM_AVISO_LECTURA = WM_APP + 0x128;

// The largest azimuth a field takes, gons.
constexpr double AZIMUT_MAXIMO = 399.9999;

// The fields in the order the setters show them, with the edit of each.
constexpr int CAMPOS_EDITABLES[] = {IDC_PK, IDC_X, IDC_Y, IDC_AZIMUT, IDC_PARAMETRO, IDC_RADIO};

}  // namespace

void FijarPantallaBusquedaElemento(PantallaBusquedaElemento pantalla) {
  g_PantallaBusquedaElemento.store(pantalla);
}
PantallaBusquedaElemento ObtenerPantallaBusquedaElemento() {
  return g_PantallaBusquedaElemento.load();
}

CDlgEdicionEjes::CDlgEdicionEjes(CWnd* padre) : CDlgBase(IDD_EDICION_EJES, padre) {}

void CDlgEdicionEjes::FijarFichero(const char* ruta) {
  // A null path becomes an empty one, and snprintf ends the text with a zero even when the path
  // fills the buffer.
  std::snprintf(fichero, sizeof fichero, "%s", ruta != nullptr ? ruta : "");
}

void CDlgEdicionEjes::IniciarEditor(CEje* nuevo) {
  AsignarEje(nuevo);
  Seleccionar(indiceActual);
}

BOOL CDlgEdicionEjes::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 2, 13));
  CDlgBase::OnInitDialog();
  // Every field of an element is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this,
                        {IDC_PK, IDC_X, IDC_Y, IDC_AZIMUT, IDC_PARAMETRO, IDC_RADIO, IDC_LONGITUD});

  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(3, 2, 14));
  SetDlgItemText(IDC_ETIQUETA_X, ObtenerMensaje(0, 7, 46));
  SetDlgItemText(IDC_ETIQUETA_Y, ObtenerMensaje(0, 7, 47));
  SetDlgItemText(IDC_ETIQUETA_AZIMUT, ObtenerMensaje(3, 2, 15));
  SetDlgItemText(IDC_ETIQUETA_PARAMETRO, ObtenerMensaje(3, 2, 16));
  SetDlgItemText(IDC_ETIQUETA_RADIO, ObtenerMensaje(3, 2, 17));
  SetDlgItemText(IDC_ETIQUETA_LONGITUD, ObtenerMensaje(3, 2, 18));
  GetDlgItem(IDC_ETIQUETA_LONGITUD)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_LONGITUD)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_OCULTO)->ShowWindow(SW_HIDE);
  botonBuscar.LoadBitmaps(BMP_BUSCAR_ELEMENTO);
  botonBorrar.LoadBitmaps(BMP_BORRAR_ELEMENTO);

  // The list is filled before the editor receives it, so the mode branches below already work with
  // the real element count.
  LeerFichero();
  IniciarEditor(&registros);
  Refrescar();
  if (modoApertura == EDICION_EJE_NUEVO) {
    ReiniciarBotones();
  } else if (modoApertura == EDICION_EJE_EN_INDICE || modoApertura == EDICION_EJE_DESDE_PRIMERO) {
    // An index of -1, which EditarEje passes, asks for the last element: with 5 elements it
    // becomes 4.
    if (indiceActual == -1) indiceActual = registros.ObtenerNumElementos() - 1;
    Seleccionar(indiceActual);
    HabilitarCampos(MascaraCampos(indiceActual));
  } else {
    indiceActual = 0;
    if (registros.ObtenerNumElementos() == 0) LimpiarCampos();
    ActualizarBotones();
  }
  // An opening that would rest on the first of several elements goes to the last one instead; with
  // 3 elements index 2 is shown. EDICION_EJE_DESDE_PRIMERO is the one mode that stays on the
  // first.
  if (registros.ObtenerNumElementos() > 1 && indiceActual == 0 &&
      modoApertura != EDICION_EJE_DESDE_PRIMERO) {
    Ultimo();
  }
  return TRUE;
}

void CDlgEdicionEjes::LeerFichero() {
  int linea = 0;
  if (CargarEjeEdicion(fichero, &registros, &linea)) return;
  // What follows the line that stopped the reading is not in the alignment: the user is
  // told, and saving asks before it replaces the file.
  MarcarEjeIncompleto();
  // Kept for OnPaint, since the screen is not drawn yet. A value of 0 already means a file that
  // could not be opened, so it is a negative value that stands for "nothing to tell".
  lineaAviso = linea;
}

void CDlgEdicionEjes::OnPaint() {
  CDlgBase::OnPaint();
  if (lineaAviso < 0) return;
  // Posted rather than shown here: a message box opened inside OnPaint would run its own message
  // loop before the paint handler had returned.
  PostMessage(WM_AVISO_LECTURA, 0, lineaAviso);
  // Cleared at once, so that later paints, such as the one after the message box closes, do not
  // repeat the notice.
  lineaAviso = -1;
}

LRESULT CDlgEdicionEjes::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_AVISO_LECTURA) return CDlgBase::WindowProc(message, wParam, lParam);
  const int linea = static_cast<int>(lParam);
  if (linea > 0) {
    char texto[TAM_BUFFER_MENSAJE];
    // The catalogue text serves as the format string, so a change to message (0, 9, 103) must keep
    // a conversion that takes an int.
    std::snprintf(texto, sizeof texto, ObtenerMensaje(0, 9, 103), linea);
    MostrarMensajeError(texto);
  } else {
    MostrarMensajeError(ObtenerMensaje(0, 8, 85));
  }
  return 0;
}

void CDlgEdicionEjes::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Bound ahead of the early return below, so that the button members are attached in the exchange
  // at opening too and not only during a confirmation.
  DDX_Control(dx, IDC_BORRAR, botonBorrar);
  DDX_Control(dx, IDC_BUSCAR, botonBuscar);
  // The fields are the editor's: they are checked for a confirmation only, so that OK still
  // ends the screen after a refused one.
  if (!comprobandoCampos) return;
  // The field holds the angle in the unit on display, so the limit is converted to it; in a unit
  // of 360 to the circle 399.9999 gons is 359.99991.
  const double maximo = ConvertirAnguloDesdeGon(g_UnidadAngular, AZIMUT_MAXIMO);
  for (int id : CAMPOS_EDITABLES) {
    RegValidacionEdicion validacion{.tipo = VALIDAR_REAL};
    // The azimuth is the one field given limits here. Coordinates may be negative, and so may the
    // radius, whose sign tells the side of the turn.
    if (id == IDC_AZIMUT) {
      validacion.minReal = 0.0;
      validacion.maxReal = maximo;
    }
    ComprobarCampo(dx, id, validacion);
  }
}

BOOL CDlgEdicionEjes::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  // Edits send EN_CHANGE for the program's own writes as well; TextoCambiado sorts those out. The
  // notification still goes on to the base class, whereas the buttons handled below end here.
  if (codigo == EN_CHANGE) {
    TextoCambiado(id);
  } else if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_SIGUIENTE:
        Siguiente();
        return TRUE;
      case IDC_ANTERIOR:
        Anterior();
        return TRUE;
      case IDC_ULTIMO:
        Ultimo();
        return TRUE;
      case IDC_PRIMERO:
        Primero();
        return TRUE;
      case IDC_BORRAR:
        Borrar();
        return TRUE;
      case IDC_BUSCAR:
        Buscar();
        return TRUE;
      case IDC_OCULTO:
        ReiniciarBotones();
        return TRUE;
      case IDC_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// ---- Buttons ---------------------------------------------------------------------------

bool CDlgEdicionEjes::Confirmar() {
  // Every number field is checked first (DoDataExchange); the first that fails takes the
  // focus back.
  comprobandoCampos = true;
  const bool validos = UpdateData(TRUE) != FALSE;
  // Reset before the result is looked at: if it stayed on after a refusal, every later exchange
  // would check the fields again, and closing with OK could be blocked.
  comprobandoCampos = false;
  if (!validos) return false;
  CString longitud;
  GetDlgItemText(IDC_LONGITUD, longitud);
  char texto[TAM_TEXTO_CAMPO_EJE];
  // IDC_LONGITUD is not among the checked fields. Typing 12.5 gives "12.500", while an empty or
  // unreadable text is read by strtod as 0 and goes on as "0.000".
  std::snprintf(texto, sizeof texto, "%0.3lf", std::strtod(longitud, nullptr));
  return ConfirmarLongitud(texto) == 1;
}

void CDlgEdicionEjes::Siguiente() {
  // A refused field or length keeps the user on the same element, with index and buttons
  // unchanged.
  if (!Confirmar()) return;
  ++indiceActual;
  // Everything is switched on first, and ActualizarBotones may then switch IDC_ANTERIOR off again.
  // In the reverse order that button would stay enabled with a single element.
  HabilitarNavegacion(true);
  ActualizarBotones();
  Seleccionar(indiceActual);
}

void CDlgEdicionEjes::IrA(int i) {
  indiceActual = i;
  Seleccionar(indiceActual);
  // The mask must be applied before ActualizarBotones, which replaces it with MASCARA_TODOS at
  // index 0 or in a list of one element.
  HabilitarCampos(MascaraCampos(indiceActual));
  ActualizarBotones();
}

void CDlgEdicionEjes::Anterior() {
  // Going back does not confirm the element on screen, unlike Siguiente; at index 0 nothing
  // happens.
  if (indiceActual > 0) IrA(indiceActual - 1);
}

void CDlgEdicionEjes::Ultimo() {
  IrA(registros.ObtenerNumElementos() - 1);
}

void CDlgEdicionEjes::Primero() {
  indiceActual = 0;
  // No field mask is needed here, because at index 0 ActualizarBotones applies MASCARA_TODOS
  // itself.
  ActualizarBotones();
  Seleccionar(indiceActual);
}

void CDlgEdicionEjes::Borrar() {
  EliminarElemento(indiceActual);
  // Keeps the index inside the shortened list: after deleting index 2 of 3 elements, two remain
  // and the index steps back to 1. Deleting the only element gives -1, which the next block turns
  // into 0.
  if (indiceActual >= registros.ObtenerNumElementos()) --indiceActual;
  if (registros.ObtenerNumElementos() == 0) {
    indiceActual = 0;
    IniciarEditor(&registros);
  }
  ActualizarBotones();
}

void CDlgEdicionEjes::Buscar() {
  // The search screen is given the file path, not the list in memory, so saving comes first for it
  // to find the current elements.
  GuardarEje(fichero);
  PantallaBusquedaElemento pantalla = g_PantallaBusquedaElemento.load();
  int elegido = -1;
  if (pantalla == nullptr || pantalla(fichero, 1, &elegido) != BUSQUEDA_ELEMENTO_ELEGIDO) return;
  // The choice comes from outside this class, so an index that does not fit the list in memory is
  // ignored, as is the initial -1.
  if (elegido >= 0 && elegido < registros.ObtenerNumElementos()) IrA(elegido);
}

void CDlgEdicionEjes::ReiniciarBotones() {
  indiceActual = 0;
  HabilitarNavegacion(false);
  // IDC_SIGUIENTE is in the group just disabled, yet it is the button that confirms the element
  // being typed, so it has to be switched on again afterwards.
  GetDlgItem(IDC_SIGUIENTE)->EnableWindow(TRUE);
  GetDlgItem(IDC_CANCELAR)->EnableWindow(TRUE);
}

void CDlgEdicionEjes::HabilitarNavegacion(bool activa) {
  for (int id : {IDC_SIGUIENTE, IDC_ANTERIOR, IDC_BORRAR, IDC_BUSCAR, IDC_ULTIMO, IDC_PRIMERO}) {
    GetDlgItem(id)->EnableWindow(activa ? TRUE : FALSE);
  }
}

void CDlgEdicionEjes::ActualizarBotones() {
  CWnd* anterior = GetDlgItem(IDC_ANTERIOR);
  if (registros.ObtenerNumElementos() == 1 || indiceActual == 0) {
    anterior->EnableWindow(FALSE);
    // Only this case touches the fields; for later elements they stay as the caller's mask left
    // them.
    HabilitarCampos(MASCARA_TODOS);
  } else {
    anterior->EnableWindow(TRUE);
  }
}

void CDlgEdicionEjes::OnOK() {
  // The element on screen is confirmed first (a refusal has shown why), then saving is
  // offered and the screen ends.
  GotoDlgCtrl(GetDlgItem(IDC_SIGUIENTE));
  // The result is not used: after a refusal GuardarEje and the closing still follow.
  Confirmar();
  GuardarEje(fichero);
  CDlgBase::OnOK();
}

void CDlgEdicionEjes::OnCancel() {
  // A negative answer keeps the screen open. Leaving this way does not call GuardarEje, but
  // whatever an earlier Buscar saved stays in the file.
  if (!MostrarPregunta(ObtenerMensaje(0, 9, 100))) return;
  CDlgBase::OnCancel();
}

// ---- Fields ----------------------------------------------------------------------------

void CDlgEdicionEjes::TextoCambiado(int id) {
  // Values written by Escribir raise a change too. Without this guard, a stored 123.45678 shown as
  // 123.457 would come back as if the user had typed it.
  if (escribiendo > 0) return;
  bool editable = false;
  for (int campo : CAMPOS_EDITABLES) editable = editable || campo == id;
  // IDC_LONGITUD is not in the list, so typing a length changes nothing until Confirmar reads the
  // field.
  if (!editable) return;
  CString leido;
  GetDlgItemText(id, leido);
  if (id == IDC_AZIMUT) {
    // Passed on as typed, because it is in the unit on display and the three decimals used below
    // would cut it: 45.1234 would become 45.123.
    CambiarAzimutMostrado(leido);
    return;
  }
  char texto[TAM_TEXTO_CAMPO_EJE];
  // Runs at every keystroke, so half-typed text arrives here too: an empty field or a lone minus
  // sign gives "0.000".
  std::snprintf(texto, sizeof texto, "%0.3lf", std::strtod(leido, nullptr));
  switch (id) {
    case IDC_PK:
      CambiarPk(texto);
      break;
    case IDC_X:
      CambiarX(texto);
      break;
    case IDC_Y:
      CambiarY(texto);
      break;
    case IDC_PARAMETRO:
      CambiarParametro(texto);
      break;
    case IDC_RADIO:
      CambiarRadio(texto);
      break;
    default:
      break;
  }
}

void CDlgEdicionEjes::Escribir(int id, const char* texto) {
  // The edit sends EN_CHANGE before SetDlgItemText returns, so the count is above 0 just while
  // TextoCambiado must ignore it. Being a count and not a flag, it also survives one write nested
  // in another.
  ++escribiendo;
  SetDlgItemText(id, texto);
  --escribiendo;
}

void CDlgEdicionEjes::Campo(int id, int activo, const char* texto) {
  Escribir(id, texto);
  GetDlgItem(id)->EnableWindow(activo ? TRUE : FALSE);
}

void CDlgEdicionEjes::CampoAzimut(int activo, const char* gons) {
  char mostrado[TAM_TEXTO_CAMPO_EJE];
  // The editor hands the azimuth over as text in gons, so it is turned back into a number and
  // formatted for display, unlike the other fields, whose text is shown as it comes.
  FormatearAzimutMostrado(std::strtod(gons, nullptr), mostrado, sizeof mostrado);
  Campo(IDC_AZIMUT, activo, mostrado);
}

void CDlgEdicionEjes::MostrarTipo(int, const char*) {
  // The screen has no field for the kind: confirmation deduces it.
}

void CDlgEdicionEjes::MostrarPk(int activo, const char* texto) {
  Campo(IDC_PK, activo, texto);
}
void CDlgEdicionEjes::MostrarX(int activo, const char* texto) {
  Campo(IDC_X, activo, texto);
}
void CDlgEdicionEjes::MostrarY(int activo, const char* texto) {
  Campo(IDC_Y, activo, texto);
}
void CDlgEdicionEjes::MostrarAzimut(int activo, const char* texto) {
  CampoAzimut(activo, texto);
}
void CDlgEdicionEjes::MostrarRadio(int activo, const char* texto) {
  Campo(IDC_RADIO, activo, texto);
}
void CDlgEdicionEjes::MostrarParametro(int activo, const char* texto) {
  Campo(IDC_PARAMETRO, activo, texto);
}
void CDlgEdicionEjes::MostrarLongitud(int activo, const char* texto) {
  Campo(IDC_LONGITUD, activo, texto);
}

void CDlgEdicionEjes::ElementoDividido(int) {
  ReiniciarBotones();
}

void CDlgEdicionEjes::LimpiarCampos() {
  for (int id : {IDC_PK, IDC_X, IDC_Y, IDC_AZIMUT, IDC_PARAMETRO, IDC_RADIO, IDC_LONGITUD}) {
    // Goes through Escribir so that the zeros are not taken as edits of the current element.
    Escribir(id, "0.000");
  }
}

void CDlgEdicionEjes::MostrarElemento(int i) {
  // An index outside the list, such as -1 or the place after the last element, leaves the fields
  // as they are.
  if (i < 0 || i >= registros.ObtenerNumElementos()) return;
  const RegElementoEjeEdicion& r = *registros.ObtenerElemento(i);
  char texto[TAM_TEXTO_CAMPO_EJE];
  const struct {
    int id;
    double valor;
  } campos[] = {{IDC_PK, r.pk},       {IDC_X, r.x},
                {IDC_Y, r.y},         {IDC_PARAMETRO, r.parametro},
                {IDC_RADIO, r.radio}, {IDC_LONGITUD, r.longitud}};
  for (const auto& c : campos) {
    std::snprintf(texto, sizeof texto, "%0.3lf", c.valor);
    Escribir(c.id, texto);
  }
  // Kept out of the table above because the stored gons need their own formatting rather than
  // plain three decimals.
  FormatearAzimutMostrado(r.azimut, texto, sizeof texto);
  Escribir(IDC_AZIMUT, texto);
}

void CDlgEdicionEjes::MostrarError(const char* texto) {
  MostrarMensajeError(texto);
}

void CDlgEdicionEjes::Refrescar() {
  // Every field was written as it was shown; the controls repaint themselves.
}

intptr_t EditarEje(CWnd* padre, const char* fichero) {
  CDlgEdicionEjes pantalla(padre);
  pantalla.FijarFichero(fichero);
  pantalla.FijarIndice(-1);
  // The file's records are counted before the screen opens: with at least one the existing
  // alignment is edited, otherwise a new one is started and the index of -1 is replaced by 0 in
  // ReiniciarBotones.
  pantalla.FijarModo(ContarRegistros(fichero) > 0 ? EDICION_EJE_EN_INDICE : EDICION_EJE_NUEVO);
  return pantalla.DoModal();
}
