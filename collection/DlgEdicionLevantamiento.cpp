/*
 * Lets the user step through the field book's records, edit them, delete them and search among
 * them. The file is the working copy: actual_ is the position of the record on screen,
 * MostrarRegistro loads it into mostrado_ and textos_, DoDataExchange turns the fields into
 * editado_, and GuardarRegistroActual writes that back if it differs. Moving, searching and OK all
 * save first and stop if saving fails; deleting and cancelling do not save. Since positions shift
 * when the file changes, the record count is read from the file each time.
 */
#include "collection/DlgEdicionLevantamiento.h"

#include <cmath>
#include <cstdio>

#include "collection/ValoresLectura.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "project/FicheroLecturas.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/LecturasLevantamiento.h"

namespace {

constexpr int BMP_BORRAR = 331, BMP_BUSCAR = 332;
// Values that differ by no more than this are the same value (the fields show 4 decimals);
// widened by a relative 1e-9 so that a difference of exactly 0.0001 in decimal counts too.
constexpr double kToleranciaIgual = 0.0001 * (1 + 1e-9);

// Search function supplied from outside; while it is null, Buscar saves and redraws but stays on
// the same record.
BusquedaElementoLecturas g_busqueda = nullptr;

// Up to here the record's name as the field book keeps it.
constexpr int kLargoNombre = 35;

// Station records also use hz and v, but for values that are not angles; this test decides whether
// those two are converted and whether the other fields are shown.
bool EsLecturaAngular(int tipo) {
  return tipo == TIPO_LECTURA_REFERENCIA || tipo == TIPO_LECTURA_PUNTO;
}

}  // namespace

void FijarBusquedaElementoLecturas(BusquedaElementoLecturas busqueda) {
  g_busqueda = busqueda;
}
BusquedaElementoLecturas ObtenerBusquedaElementoLecturas() {
  return g_busqueda;
}

CDlgEdicionLevantamiento::CDlgEdicionLevantamiento(CWnd* padre)
    : CDlgBase(IDD_EDICION_LEVANTAMIENTO, padre) {
  LimpiarLectura(&mostrado_);
  LimpiarLectura(&editado_);
}

BOOL CDlgEdicionLevantamiento::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 2, 79));
  CDlgBase::OnInitDialog();
  // The record's values are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_B_VALOR1, IDC_B_VALOR2, IDC_B_DISTANCIA, IDC_B_ALTURA_PRISMA});
  SetDlgItemText(IDC_B_TITULO_TIPO, ObtenerMensaje(2, 2, 80));
  SetDlgItemText(IDC_B_ET_ALTURA_PRISMA, ObtenerMensaje(2, 2, 85));
  SetDlgItemText(IDC_B_ET_VALOR1, ObtenerMensaje(2, 2, 82));
  SetDlgItemText(IDC_B_ET_VALOR2, ObtenerMensaje(2, 2, 83));
  SetDlgItemText(IDC_B_ET_CODIGO, ObtenerMensaje(2, 2, 86));
  SetDlgItemText(IDC_B_ET_DISTANCIA, ObtenerMensaje(2, 2, 84));
  SetDlgItemText(IDC_B_ET_NOMBRE, ObtenerMensaje(2, 2, 81));
  botonBorrar_.LoadBitmaps(BMP_BORRAR, 0, BMP_BORRAR);
  botonBuscar_.LoadBitmaps(BMP_BUSCAR, 0, BMP_BUSCAR);
  // The record is read from here on, so fichero_ and actual_ must be set before the dialog opens.
  ActualizarBotones();
  MostrarRegistro();
  return TRUE;
}

// Both reads must succeed before anything changes. Otherwise the fields and mostrado_ keep the
// previous record, and actual_ steps back by one but not below 0.
void CDlgEdicionLevantamiento::MostrarRegistro() {
  std::string celdas[NUM_CELDAS_LECTURA];
  RegLectura leida;
  if (!LlenarCeldasLectura(celdas, fichero_.c_str(), actual_) ||
      !LeerRegistro(fichero_.c_str(), TIPO_FICHERO_LECTURAS, &leida, actual_)) {
    if (actual_ > 0) --actual_;
    return;
  }
  // mostrado_ and textos_ must always describe the same record, because DoDataExchange pairs each
  // shown text with the stored value behind it.
  mostrado_ = leida;
  hayMostrado_ = true;
  const int tipo = leida.tipo;
  const char* nombreTipo = tipo == TIPO_LECTURA_ESTACION     ? ObtenerMensaje(0, 9, 115)
                           : tipo == TIPO_LECTURA_REFERENCIA ? ObtenerMensaje(2, 1, 6)
                                                             : ObtenerMensaje(0, 6, 71);
  SetDlgItemText(IDC_B_TIPO, nombreTipo);
  std::string titulos[NUM_CELDAS_LECTURA];
  TitulosCeldasLectura(titulos, tipo);
  const int etiquetas[] = {IDC_B_ET_NOMBRE,    IDC_B_ET_VALOR1,        IDC_B_ET_VALOR2,
                           IDC_B_ET_DISTANCIA, IDC_B_ET_ALTURA_PRISMA, IDC_B_ET_CODIGO};
  // The labels follow the order of cells 1 to 6; cell 0 has no label here, hence i + 1.
  for (int i = 0; i < 6; ++i) SetDlgItemText(etiquetas[i], titulos[i + 1].c_str());
  SetDlgItemText(IDC_B_NOMBRE, celdas[1].c_str());
  const bool angular = EsLecturaAngular(tipo);
  textos_[0] = angular ? MostrarAnguloLectura(leida.hz).texto : celdas[2];
  textos_[1] = angular ? MostrarAnguloLectura(leida.v).texto : celdas[3];
  textos_[2] = angular ? celdas[4] : "";
  textos_[3] = angular ? celdas[5] : "";
  SetDlgItemText(IDC_B_VALOR1, textos_[0].c_str());
  SetDlgItemText(IDC_B_VALOR2, textos_[1].c_str());
  SetDlgItemText(IDC_B_DISTANCIA, textos_[2].c_str());
  SetDlgItemText(IDC_B_ALTURA_PRISMA, textos_[3].c_str());
  SetDlgItemText(IDC_B_CODIGO, angular ? celdas[6].c_str() : "");
  for (int id : {IDC_B_DISTANCIA, IDC_B_ALTURA_PRISMA, IDC_B_CODIGO, IDC_B_ET_DISTANCIA,
                 IDC_B_ET_ALTURA_PRISMA, IDC_B_ET_CODIGO})
    GetDlgItem(id)->ShowWindow(angular ? SW_SHOW : SW_HIDE);
}

// Positions run from 0 to registros - 1. With three records, position 0 allows only the next
// button, 1 allows both and 2 only the previous one; a single record disables both.
void CDlgEdicionLevantamiento::ActualizarBotones() {
  const int registros = ContarRegistrosLecturas(fichero_.c_str());
  GetDlgItem(IDC_ANTERIOR)->EnableWindow(registros > 1 && actual_ > 0);
  GetDlgItem(IDC_SIGUIENTE)->EnableWindow(registros > 1 && actual_ < registros - 1);
}

void CDlgEdicionLevantamiento::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_BORRAR_REG, botonBorrar_);
  DDX_Control(dx, IDC_BUSCAR_REG, botonBuscar_);
  // Nothing is read back when the fields are being filled or before a first record has been shown,
  // when mostrado_ holds only cleared values.
  if (!dx->m_bSaveAndValidate || !hayMostrado_) return;
  // Starting from the shown record preserves whatever has no field on the screen, such as the
  // record's type.
  RegLectura leida = mostrado_;
  CString nombre;
  DDX_Text(dx, IDC_B_NOMBRE, nombre);
  if (!ValidarNombreIntroducido(nombre)) {
    dx->PrepareCtrl(IDC_B_NOMBRE);
    dx->Fail();
    return;
  }
  std::snprintf(leida.nombre, sizeof leida.nombre, "%.*s", kLargoNombre,
                static_cast<const char*>(nombre));
  const bool angular = EsLecturaAngular(leida.tipo);
  // Stored values stand behind the texts as shown; a station's values are shown as stored.
  const ValorMostrado valor1{textos_[0], mostrado_.hz}, valor2{textos_[1], mostrado_.v};
  // The message index follows the record type: 32 and 33 for angles, 42 and 43 for a station's
  // values.
  LeerValorLectura(dx, IDC_B_VALOR1, angular, valor1, 2, 6, angular ? 32 : 42, &leida.hz);
  LeerValorLectura(dx, IDC_B_VALOR2, angular, valor2, 2, 6, angular ? 33 : 43, &leida.v);
  if (angular) {
    LeerValorLectura(dx, IDC_B_DISTANCIA, false, {textos_[2], mostrado_.distancia}, 2, 6, 34,
                     &leida.distancia);
    LeerValorLectura(dx, IDC_B_ALTURA_PRISMA, false, {textos_[3], mostrado_.alturaPrisma}, 2, 6, 35,
                     &leida.alturaPrisma);
    LeerCodigoLectura(dx, IDC_B_CODIGO, leida.codigo);
  }
  // editado_ changes only when every field was accepted, so a half-read record is not saved.
  if (!dx->Failed()) editado_ = leida;
}

// Returns 1 when it is all right to leave the record, whether it was written or had no changes.
// The comparison uses a fresh read of the file, not mostrado_. Against a stored 100.1234, a value
// of 100.1236 is written, while one within 0.0001 counts as unchanged and spares a rewrite.
int CDlgEdicionLevantamiento::GuardarRegistroActual() {
  if (actual_ < 0) return 1;
  RegLectura guardada;
  if (!LeerRegistro(fichero_.c_str(), TIPO_FICHERO_LECTURAS, &guardada, actual_)) return 0;
  if (!UpdateData(TRUE)) return 0;
  const RegLectura& e = editado_;
  const bool igual = TextosIguales(e.nombre, guardada.nombre) &&
                     std::fabs(e.hz - guardada.hz) <= kToleranciaIgual &&
                     std::fabs(e.v - guardada.v) <= kToleranciaIgual &&
                     std::fabs(e.distancia - guardada.distancia) <= kToleranciaIgual &&
                     std::fabs(e.alturaPrisma - guardada.alturaPrisma) <= kToleranciaIgual &&
                     TextosIguales(e.codigo, guardada.codigo);
  if (igual) return 1;
  if (ReemplazarLectura(fichero_.c_str(), actual_, &e)) {
    mostrado_ = e;
    return 1;
  }
  MostrarMensajeError(ObtenerMensaje(2, 6, 40));
  return 0;
}

// A failed save keeps the user on the record with the edits still in the fields. A destination
// outside the file leaves actual_ alone, but the record is still saved and redrawn.
void CDlgEdicionLevantamiento::Mover(int destino) {
  if (!GuardarRegistroActual()) return;
  const int registros = ContarRegistrosLecturas(fichero_.c_str());
  if (destino >= 0 && destino < registros) actual_ = destino;
  ActualizarBotones();
  MostrarRegistro();
}

void CDlgEdicionLevantamiento::Borrar() {
  if (!MostrarPregunta("Seguro que desea\neliminar el registro?")) return;
  if (!BorrarRegistro(fichero_.c_str(), actual_, TIPO_FICHERO_LECTURAS)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 41));
    return;
  }
  if (ContarRegistrosLecturas(fichero_.c_str()) <= 0) {
    EndDialog(FIN_EDICION_LEVANTAMIENTO);
    return;
  }
  // Goes to the first record without passing through Mover: the fields still hold the deleted
  // record, and saving them now would overwrite the one that has moved into its place.
  actual_ = 0;
  ActualizarBotones();
  MostrarRegistro();
}

// Saves first because the search receives only the file's path and would not see pending edits.
// The returned position counts only with FIN_EDICION_LEVANTAMIENTO as the result, and is checked
// against a new count.
void CDlgEdicionLevantamiento::Buscar() {
  if (!GuardarRegistroActual()) return;
  int indice = actual_;
  if (g_busqueda && g_busqueda(fichero_.c_str(), &indice) == FIN_EDICION_LEVANTAMIENTO &&
      indice >= 0 && indice < ContarRegistrosLecturas(fichero_.c_str()))
    actual_ = indice;
  ActualizarBotones();
  MostrarRegistro();
}

BOOL CDlgEdicionLevantamiento::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    // An empty file gives -1 here, which Mover refuses as a destination.
    const int ultimo = ContarRegistrosLecturas(fichero_.c_str()) - 1;
    switch (LOWORD(wParam)) {
      case IDC_SIGUIENTE:
        Mover(actual_ < ultimo ? actual_ + 1 : actual_);
        break;
      case IDC_ANTERIOR:
        Mover(actual_ > 0 ? actual_ - 1 : actual_);
        break;
      case IDC_PRIMERO:
        Mover(0);
        break;
      case IDC_ULTIMO:
        Mover(ultimo);
        break;
      case IDC_BORRAR_REG:
        Borrar();
        break;
      case IDC_BUSCAR_REG:
        Buscar();
        break;
      case IDC_CANCELAR_REG:
        // Drops only the edits still in the fields; records saved by earlier moves are already in
        // the file.
        EndDialog(FIN_EDICION_LEVANTAMIENTO);
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// The dialog stays open when the record is rejected or cannot be written.
void CDlgEdicionLevantamiento::OnOK() {
  if (!GuardarRegistroActual()) return;
  CDlgBase::OnOK();
}
