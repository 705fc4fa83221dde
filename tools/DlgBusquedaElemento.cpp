// The element search: template resources/dialogos/BusquedaElemento.rc.
#include "tools/DlgBusquedaElemento.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alignment/FicheroEje.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "project/FicheroLecturas.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/BusquedaElemento.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tools/SelectoresTablas.h"
#include "tools/TextosRegistro.h"

namespace {

// Names and chainages are handed to the searches at most this long.
constexpr int MAX_NOMBRE_BUSQUEDA = 32;
constexpr int MAX_PK_BUSQUEDA = 31;

// The texts of cross-section vertex n of the file: chainage, offset, elevation, code.
int LlenarCeldasPuntoTransversal(std::string* celdas, const char* fichero, int n) {
  RegPuntoTransversal punto{};
  // A failed read leaves the cells untouched. TextoElemento passes freshly made ones, so the line
  // of such a record carries no figures.
  if (!LeerRegistro(fichero, TIPO_FICHERO_TRANSVERSALES, &punto, n)) return 0;
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", punto.pk);
  celdas[0] = texto;
  std::snprintf(texto, sizeof texto, "%0.3lf", punto.desplazamiento);
  celdas[1] = texto;
  std::snprintf(texto, sizeof texto, "%0.3lf", punto.cota);
  celdas[2] = texto;
  celdas[3] = punto.codigo;
  return 1;
}

int LlenarCeldasElementoEje(std::string* celdas, const char* fichero, int n) {
  // The caller's array needs room for nine cells, all of which are written on success.
  char campos[9][TAM_CAMPO_ELEMENTO_EJE];
  if (!FormatearCamposElementoEje(campos, fichero, n)) return 0;
  for (int i = 0; i < 9; ++i) celdas[i] = campos[i];
  return 1;
}

// The prefix of a field-book line by its record kind: position, station, point.
std::string PrefijoLectura(int tipo) {
  switch (tipo) {
    case 0:
      return "Pos. - ";
    case 1:
      return "Est. - ";
    case 2:
      return "Punto - ";
    default:
      return "";
  }
}

std::string Acotado(const CString& texto, int largo) {
  // A shorter text is returned whole; one of 40 characters limited to 32 keeps its first 32. The
  // result is a temporary, so its c_str() is valid only within the call it is passed to.
  return std::string(static_cast<const char*>(texto)).substr(0, static_cast<size_t>(largo));
}

}  // namespace

CDlgBusquedaElemento::CDlgBusquedaElemento(CWnd* padre) : CDlgBase(IDD_BUSQUEDA_ELEMENTO, padre) {}

// A null path becomes an empty one and a long path is cut to the buffer. It must be set before the
// screen runs, because the list is filled while the dialog starts.
void CDlgBusquedaElemento::FijarFichero(const char* fichero) {
  CopiarTextoAcotado(fichero_, sizeof fichero_, fichero ? fichero : "");
}

BOOL CDlgBusquedaElemento::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 38));
  CDlgBase::OnInitDialog();
  // A chainage, or a point's number, is a number; a base's or a reading's name is a text.
  if (tipo_ != TIPO_FICHERO_BASES && tipo_ != TIPO_FICHERO_LECTURAS)
    MarcarCamposNumericos(this, {IDC_BE_TEXTO});
  GetDlgItem(IDC_BE_ETIQUETA)->ShowWindow(SW_HIDE);
  // Needs lista_ already attached to its control, which DoDataExchange does, and the file, kind
  // and set already given.
  RellenarLista();
  SetDlgItemText(IDC_BE_BUSCAR, ObtenerMensaje(0, 1, 37));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgBusquedaElemento::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_BE_LISTA, lista_);
  DDX_Text(dx, IDC_BE_ETIQUETA, etiqueta_);
  DDX_Text(dx, IDC_BE_TEXTO, textoBusqueda_);
}

// Works in two steps: the first switch reads the record's cells according to the kind, the second
// decides which of them make the line.
int CDlgBusquedaElemento::TextoElemento(CString* linea, int i) {
  RegTextosRegistro celdas;
  std::string* t = celdas.textos;
  int leido = 0;
  switch (tipo_) {
    case TIPO_FICHERO_BASES:
      leido = LlenarCeldasBase(t, fichero_, i);
      break;
    case TIPO_FICHERO_EJE:
      leido = LlenarCeldasElementoEje(t, fichero_, i);
      break;
    case TIPO_FICHERO_RASANTE:
      leido = LlenarCeldasVerticeRasante(t, fichero_, i);
      break;
    case TIPO_FICHERO_PERALTES:
      leido = LlenarCeldasPeralte(t, fichero_, i);
      break;
    case TIPO_FICHERO_PUNTOS:
      leido = LlenarCeldasPunto(t, fichero_, i);
      break;
    case TIPO_FICHERO_TRANSVERSALES:
      // The lines are those of the set listed, which may differ from the file's.
      if (conjunto_) {
        // The set returns four texts, but only chainage and offset go into the line; elevation and
        // code are dropped.
        char pk[256], desplazamiento[256], cota[256], codigo[256];
        leido = conjunto_->TextoPunto(pk, desplazamiento, cota, codigo, i);
        if (leido) {
          t[0] = pk;
          t[1] = desplazamiento;
        }
      } else {
        leido = LlenarCeldasPuntoTransversal(t, fichero_, i);
      }
      break;
    case TIPO_FICHERO_LECTURAS:
      leido = LlenarCeldasLectura(t, fichero_, i);
      break;
    case TIPO_FICHERO_LONGITUDINAL:
      leido = LlenarCeldasPkValor(t, fichero_, i);
      break;
    default:
      break;
  }
  std::string texto;
  switch (tipo_) {
    case TIPO_FICHERO_TRANSVERSALES:
    case TIPO_FICHERO_LONGITUDINAL:
      // Vertices of one cross-section share their chainage, so the second cell is added to tell
      // the lines apart, as in "120.000 -3.500".
      texto = t[0] + " " + t[1];
      break;
    case TIPO_FICHERO_LECTURAS:
      // An unreadable reading must stop here: its empty kind cell would turn into 0 and the line
      // would pass for a position record. A kind of 1 with the name E1 gives "Est. - E1".
      if (!leido) return 0;
      texto = PrefijoLectura(std::atoi(t[0].c_str())) + t[1];
      break;
    default:
      texto = t[0];
      break;
  }
  *linea = texto.c_str();
  return 1;
}

// Cross-section vertices are counted in the set, never in the file; without a set the count is -1.
// List and index table are emptied before that test, so a failed count leaves both empty.
void CDlgBusquedaElemento::RellenarLista() {
  const int registros = tipo_ == TIPO_FICHERO_TRANSVERSALES
                            ? (conjunto_ ? conjunto_->vertices.ObtenerNumElementos() : -1)
                            : ContarRegistros(fichero_);
  lista_.ResetContent();
  registroDeLinea_.clear();
  if (registros < 0) return;
  CWaitCursor espera;
  for (int i = 0; i < registros; ++i) {
    CString linea;
    if (!TextoElemento(&linea, i)) continue;
    lista_.AddString(linea);
    registroDeLinea_.push_back(i);
  }
}

// Turns the selected line into its record number through registroDeLinea_. No selection comes as a
// negative line and gives -1.
int CDlgBusquedaElemento::RegistroElegido() {
  const int linea = lista_.GetCurSel();
  if (linea < 0 || linea >= static_cast<int>(registroDeLinea_.size())) return -1;
  return registroDeLinea_[static_cast<size_t>(linea)];
}

// Brings the typed text into textoBusqueda_ first, so Buscar works on exactly what was checked
// here.
int CDlgBusquedaElemento::ValidarBusqueda() {
  UpdateData(TRUE);
  RegValidacionEdicion validacion;
  validacion.texto = textoBusqueda_;
  validacion.idControl = IDC_BE_TEXTO;
  switch (tipo_) {
    case TIPO_FICHERO_BASES:
    case TIPO_FICHERO_LECTURAS:
      validacion.tipo = VALIDAR_NOMBRE_FICHERO;
      // Names need from 1 to 32 characters, the same limit to which Buscar cuts base names.
      validacion.minEntero = 1;
      validacion.maxEntero = MAX_NOMBRE_BUSQUEDA;
      break;
    case TIPO_FICHERO_PUNTOS:
      validacion.tipo = VALIDAR_ENTERO;
      break;
    default:
      // The remaining kinds are searched by chainage, hence a real number.
      validacion.tipo = VALIDAR_REAL;
      break;
  }
  if (ValidarValorEdicion(validacion)) return 1;
  GotoDlgCtrl(GetDlgItem(IDC_BE_TEXTO));
  return 0;
}

// The index starts at -1, so a search that writes nothing cannot pass for a hit on record 0.
// Depending on the kind, the text goes on as a name, as chainage text or converted to a number.
int CDlgBusquedaElemento::Buscar(int* indice) {
  *indice = -1;
  switch (tipo_) {
    case TIPO_FICHERO_BASES:
      return BuscarIndiceBase(Acotado(textoBusqueda_, MAX_NOMBRE_BUSQUEDA).c_str(), fichero_,
                              indice);
    case TIPO_FICHERO_EJE:
      return BuscarRegistroEjeMasCercano(std::atof(textoBusqueda_), fichero_, indice);
    case TIPO_FICHERO_RASANTE:
      return BuscarVerticeRasanteCercano(Acotado(textoBusqueda_, MAX_PK_BUSQUEDA).c_str(), fichero_,
                                         indice);
    case TIPO_FICHERO_PERALTES:
      return BuscarPeralteEnFichero(Acotado(textoBusqueda_, MAX_PK_BUSQUEDA).c_str(), fichero_,
                                    indice);
    case TIPO_FICHERO_PUNTOS:
      return BuscarPuntoPorNombreYCodigo(textoBusqueda_, "", fichero_, indice);
    case TIPO_FICHERO_TRANSVERSALES: {
      if (!conjunto_) return 0;
      const int n = conjunto_->vertices.ObtenerNumElementos();
      // The last two arguments are the first and last vertex to search. With an empty set they
      // would be 0 and -1, so n is tested first.
      return n > 0 && conjunto_->BuscarPuntoTransversalConPk(std::atof(textoBusqueda_),
                                                             conjunto_->vertices, indice, 0, n - 1);
    }
    case TIPO_FICHERO_LECTURAS:
      return BuscarIndiceLecturaEnFichero(textoBusqueda_, fichero_, indice);
    // The longitudinal profile ends here: its lines can be picked from the list, but a typed
    // search reports nothing found.
    default:
      return 0;
  }
}

void CDlgBusquedaElemento::OnBuscar() {
  if (!ValidarBusqueda()) return;
  int indice = -1;
  // Both the return value and the index must indicate a hit. Otherwise the message is shown, the
  // screen stays open and elegido_ keeps any line picked earlier.
  if (Buscar(&indice) && indice >= 0) {
    elegido_ = indice;
    EndDialog(BUSQUEDA_ELEGIDA);
    return;
  }
  MostrarMensajeError(ObtenerMensaje(0, 3, 2));
}

// The base handler is not called, so accepting with no record chosen does nothing and the screen
// stays open. With one, the end code is BUSQUEDA_ELEGIDA and not IDOK.
void CDlgBusquedaElemento::OnOK() {
  if (elegido_ >= 0) EndDialog(BUSQUEDA_ELEGIDA);
}

BOOL CDlgBusquedaElemento::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (id == IDC_BE_BUSCAR && codigo == BN_CLICKED) OnBuscar();
  if (id == IDC_BE_LISTA && codigo == LBN_SELCHANGE) {
    // A single click chooses the record without closing. The line's text is copied to the edit
    // control only; textoBusqueda_ takes it up at the next UpdateData(TRUE).
    elegido_ = RegistroElegido();
    CString linea;
    if (lista_.GetCurSel() >= 0) lista_.GetText(lista_.GetCurSel(), linea);
    SetDlgItemText(IDC_BE_TEXTO, linea);
  }
  if (id == IDC_BE_LISTA && codigo == LBN_DBLCLK) {
    // The record is worked out again from the selection, so a double click does not depend on the
    // handling of the selection change before it.
    elegido_ = RegistroElegido();
    if (elegido_ >= 0) EndDialog(BUSQUEDA_ELEGIDA);
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

namespace {

// No set is passed on, so the cross-section kind shows an empty list when run this way. The record
// is copied out whatever the end code: after a click on a line and then Cancel it can be 0 or
// more, so callers must look at the code too.
int Ejecutar(CWnd* padre, const char* fichero, int tipo, int* elegido) {
  CDlgBusquedaElemento busqueda(padre);
  busqueda.FijarFichero(fichero);
  busqueda.FijarTipo(tipo);
  const int fin = static_cast<int>(busqueda.DoModal());
  *elegido = busqueda.Elegido();
  return fin;
}

}  // namespace

int EjecutarBusquedaElemento(const char* fichero, int tipo, int* elegido) {
  return Ejecutar(nullptr, fichero, tipo, elegido);
}

int ElegirRegistroConBusqueda(CWnd* padre, const char* fichero, int tipo, int* registro) {
  int elegido = -1;
  // Both conditions are needed, as a cancelled run may still carry a record. On 0 the caller's
  // *registro is left as it was.
  if (Ejecutar(padre, fichero, tipo, &elegido) != BUSQUEDA_ELEGIDA || elegido < 0) return 0;
  *registro = elegido;
  return 1;
}

void InstalarBusquedaElemento() {
  // Registers the chooser as a function pointer, so code that asks for a record through the
  // selector reaches this screen without naming the dialog class.
  FijarSelectorRegistro(&ElegirRegistroConBusqueda);
}
