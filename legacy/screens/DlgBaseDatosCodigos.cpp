// The code database editor: template resources/dialogos/BaseDatosCodigos.rc.
#include "legacy/screens/DlgBaseDatosCodigos.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/BaseDatosCodigos.h"
#include "tools/NombresGuardados.h"

namespace {

// Bitmaps of the picture buttons, each its normal and its focus look.
constexpr int BMP_NUEVO = 330, BMP_BORRAR = 331;

// The name of a symbol file without its extension (cut at the last ".").
std::string NombreSimbolo(const std::string& fichero) {
  // Cuts at the last dot, not the first: "Arbol.v2.flx" gives "Arbol.v2". A name without a dot
  // comes back whole.
  const std::size_t punto = fichero.rfind('.');
  return punto == std::string::npos ? fichero : fichero.substr(0, punto);
}

}  // namespace

CDlgBaseDatosCodigos::CDlgBaseDatosCodigos(CWnd* padre) : CDlgBase(IDD_BASE_DATOS_CODIGOS, padre) {}

void CDlgBaseDatosCodigos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_NUEVO_BDC, botonNuevo_);
  DDX_Control(dx, IDC_BORRAR_BDC, botonBorrar_);
  DDX_Control(dx, IDC_TIPO_BDC, tipos_);
  DDX_Control(dx, IDC_SIMBOLO_BDC, simbolos_);
  DDX_Text(dx, IDC_COLOR_BDC, color_);
  DDX_Text(dx, IDC_CAPA_BDC, capa_);
  DDX_Text(dx, IDC_CODIGO_BDC, codigo_);
  DDX_Text(dx, IDC_ETIQUETA_SIMBOLO_BDC, etiquetaSimbolo_);
  DDX_Text(dx, IDC_SUFIJO_BDC, sufijo_);
  DDX_Check(dx, IDC_ANADIR_CODIGOS_BDC, anadirCodigos_);
}

// ---- Opening ------------------------------------------------------------------------------
BOOL CDlgBaseDatosCodigos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 70));
  CDlgBase::OnInitDialog();
  // The colour is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_COLOR_BDC});
  botonNuevo_.LoadBitmaps(BMP_NUEVO, 0, BMP_NUEVO);
  botonBorrar_.LoadBitmaps(BMP_BORRAR, 0, BMP_BORRAR);
  const std::string carpeta = std::string(g_CarpetaPrograma) + "Bloques\\";
  CopiarTextoAcotado(carpetaSimbolos_, sizeof carpetaSimbolos_, carpeta.c_str());
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) {
    // The read has shown its error.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The suffix and the flag go into controls through UpdateData, and the reads made while saving
  // bring them back, so OnOK can write them to the configuration.
  sufijo_ = configuracion.sufijoCodigo;
  anadirCodigos_ = configuracion.anadirSufijo ? 1 : 0;
  char ruta[260] = "";
  ObtenerFicheroBaseCodigos(ruta);
  int cuenta = 0;
  // A failed read counts as an empty database, whatever it left in cuenta.
  numCodigos_ = LeerBaseCodigos(&cuenta, &codigos_, ruta) ? cuenta : 0;
  actual_ = 0;
  etiquetaSimbolo_ = "";
  // With no codes MostrarCodigo returns at once, so the two lists have to be filled here; nuevo_
  // makes the first save append instead of overwrite.
  if (numCodigos_ == 0) {
    nuevo_ = 1;
    // A first code is a point code until a type is chosen.
    LlenarTipos(TIPO_CODIGO_PUNTO);
    LlenarSimbolos("");
  }
  MostrarCodigo();
  SetDlgItemText(IDC_ETIQUETA_CODIGO_BDC, ObtenerMensaje(0, 1, 71));
  SetDlgItemText(IDC_ETIQUETA_TIPO_BDC, ObtenerMensaje(0, 1, 72));
  SetDlgItemText(IDC_ETIQUETA_COLOR_BDC, ObtenerMensaje(0, 1, 73));
  SetDlgItemText(IDC_ETIQUETA_CAPA_BDC, ObtenerMensaje(0, 1, 75));
  UpdateData(FALSE);
  return TRUE;
}

// ---- Showing and storing ---------------------------------------------------------------------
void CDlgBaseDatosCodigos::LlenarTipos(int tipo) {
  InicializarTiposCodigo();
  tipos_.ResetContent();
  // The row order matters: GuardarCodigo reads row 1 back as a line and anything else as a point,
  // so these two additions and the selection below must stay in step with it.
  tipos_.AddString(g_NombresTiposCodigo[TIPO_CODIGO_PUNTO]);
  tipos_.AddString(g_NombresTiposCodigo[TIPO_CODIGO_LINEA]);
  tipos_.SetCurSel(tipo == TIPO_CODIGO_LINEA ? 1 : 0);
}

void CDlgBaseDatosCodigos::LlenarSimbolos(const char* simbolo) {
  simbolos_.ResetContent();
  const std::string patron = std::string(carpetaSimbolos_) + "*.flx";
  // Stays -1 when no file has the wanted name, which leaves the list without a selection;
  // GuardarCodigo stores that as an empty symbol.
  int elegido = -1;
  for (const platform::FoundFile& fichero : platform::FindFiles(patron.c_str())) {
    if (fichero.folder) continue;
    const std::string nombre = NombreSimbolo(fichero.name);
    const int i = simbolos_.AddString(nombre.c_str());
    if (elegido < 0 && CompararSinMayusculas(nombre.c_str(), simbolo) == 0) elegido = i;
  }
  simbolos_.SetCurSel(elegido);
}

void CDlgBaseDatosCodigos::MostrarCodigo() {
  if (numCodigos_ <= 0) return;
  const RegCodigo& codigo = *codigos_.ObtenerElemento(actual_);
  codigo_ = codigo.codigo;
  LlenarTipos(codigo.tipo);
  LlenarSimbolos(codigo.simbolo);
  char color[32];
  std::snprintf(color, sizeof color, "%d", codigo.color);
  color_ = color;
  capa_ = codigo.capa;
  // A line code has no symbol, so its list is hidden and the label blanked; changing the type
  // comes back through here to switch them.
  const bool linea = codigo.tipo == TIPO_CODIGO_LINEA;
  simbolos_.ShowWindow(linea ? SW_HIDE : SW_SHOW);
  etiquetaSimbolo_ = linea ? "" : ObtenerMensaje(0, 1, 74);
  RegConfiguracion configuracion;
  if (CargarConfiguracion(&configuracion)) anadirCodigos_ = configuracion.anadirSufijo ? 1 : 0;
  UpdateData(FALSE);
}

// Common step of moving, changing the type and OK. It leaves nuevo_ as it was, so callers clear it
// afterwards, and OnOK can still tell that a code has just been appended. An empty code is refused
// before any record is touched.
bool CDlgBaseDatosCodigos::GuardarCodigo() {
  UpdateData(TRUE);
  if (codigo_.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(3, 1, 12));
    return false;
  }
  RegCodigo codigo{};
  codigo.auxiliar2 = -1;
  // Starts from the stored record, so that members without a field on this screen keep their
  // values; a new code starts zeroed, with auxiliar2 at -1.
  if (!nuevo_ && actual_ < numCodigos_) codigo = *codigos_.ObtenerElemento(actual_);
  CopiarTextoAcotado(codigo.codigo, sizeof codigo.codigo, codigo_);
  // An empty layer takes the code's own text: code "ARB" with no layer is stored with layer "ARB".
  CopiarTextoAcotado(codigo.capa, sizeof codigo.capa, capa_.IsEmpty() ? codigo_ : capa_);
  codigo.color = std::atoi(color_);
  const int tipo = tipos_.GetCurSel();
  codigo.tipo = tipo == 1 ? TIPO_CODIGO_LINEA : TIPO_CODIGO_PUNTO;
  CString simbolo;
  const int elegido = simbolos_.GetCurSel();
  if (elegido >= 0) simbolos_.GetLBText(elegido, simbolo);
  CopiarTextoAcotado(codigo.simbolo, sizeof codigo.simbolo, simbolo);
  codigo.numero = 1;
  if (nuevo_) {
    codigos_.FijarNumElementos(numCodigos_);
    codigos_.Anadir(codigo);
    ++numCodigos_;
    // The position moves to the appended record: with 3 codes the new one is at index 3 and the
    // count becomes 4.
    actual_ = numCodigos_ - 1;
  } else {
    *codigos_.ObtenerElemento(actual_) = codigo;
  }
  return true;
}

void CDlgBaseDatosCodigos::Mover(int paso) {
  // Stores the fields before leaving the code; if the save is refused, the position does not
  // change and the user's input stays on the screen.
  if (!GuardarCodigo()) return;
  actual_ += paso;
  // Keeps the position inside the database: with 5 codes, a step forward from index 4 gives 5 and
  // is brought back to 4, so the last code is shown again.
  if (actual_ > numCodigos_ - 1) actual_ = numCodigos_ - 1;
  if (actual_ < 0) actual_ = 0;
  MostrarCodigo();
  // The save above may have appended a code. Clearing the flag makes the next save edit the shown
  // record rather than append another.
  nuevo_ = 0;
}

void CDlgBaseDatosCodigos::CambiarTipo() {
  // The new type has to be in the record before MostrarCodigo runs, since that reads the type from
  // there to show or hide the symbol list.
  if (!GuardarCodigo()) return;
  MostrarCodigo();
  nuevo_ = 0;
}

void CDlgBaseDatosCodigos::VaciarCampos() {
  codigo_ = capa_ = "";
  color_ = "0";
}

void CDlgBaseDatosCodigos::Nuevo() {
  // Reads the controls first so that the write below, which covers every exchanged field, does not
  // put back older values of those that are not emptied. Nothing is appended until the next save,
  // and the position stays where it was.
  UpdateData(TRUE);
  VaciarCampos();
  nuevo_ = 1;
  UpdateData(FALSE);
}

void CDlgBaseDatosCodigos::Borrar() {
  if (numCodigos_ <= 0) return;
  codigos_.EliminarElementos(actual_, 1);
  --numCodigos_;
  if (numCodigos_ > 0) {
    // The following code takes the removed one's index, so the position changes just when the last
    // was removed: deleting index 2 of 3 leaves 2 codes and moves to index 1.
    if (actual_ > numCodigos_ - 1) actual_ = numCodigos_ - 1;
    MostrarCodigo();
    nuevo_ = 0;
    return;
  }
  // Removing the sole remaining code returns to the state of an empty database, where the next
  // save appends.
  actual_ = 0;
  UpdateData(TRUE);
  VaciarCampos();
  nuevo_ = 1;
  UpdateData(FALSE);
}

// ---- OK -----------------------------------------------------------------------------------------
void CDlgBaseDatosCodigos::OnOK() {
  if (!GuardarCodigo()) return;
  if (nuevo_) {
    // The code just appended is shown; the next OK writes.
    MostrarCodigo();
    nuevo_ = 0;
    return;
  }
  // Loads the configuration again and changes two members, so the other settings are written back
  // as they were just read.
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  CopiarTextoAcotado(configuracion.sufijoCodigo, sizeof configuracion.sufijoCodigo, sufijo_);
  configuracion.anadirSufijo = anadirCodigos_;
  // The configuration goes first: if the database write below fails, the suffix and flag are
  // already stored, and pressing OK again repeats both writes.
  if (!GuardarConfiguracion(configuracion)) return;
  char ruta[260] = "";
  ObtenerFicheroBaseCodigos(ruta);
  // A database that could not be written (its box said so) keeps the screen open with
  // every code, rather than close as if it were stored.
  if (!GrabarBaseCodigos(numCodigos_, &codigos_, ruta)) return;
  CDlgBase::OnOK();
}

BOOL CDlgBaseDatosCodigos::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_SIGUIENTE_BDC:
        Mover(1);
        return TRUE;
      case IDC_ANTERIOR_BDC:
        Mover(-1);
        return TRUE;
      case IDC_NUEVO_BDC:
        Nuevo();
        return TRUE;
      case IDC_BORRAR_BDC:
        Borrar();
        return TRUE;
      case IDC_MUESTRA_COLOR_BDC:
      case IDC_CANCELAR_BDC:
        return TRUE;
      default:
        break;
    }
  }
  if (codigo == CBN_SELCHANGE && id == IDC_TIPO_BDC) {
    CambiarTipo();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
