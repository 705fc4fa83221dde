// The reference elevation dialog: template resources/dialogos/CotaReferencia.rc.
#include "roadstakeout/DlgCotaReferencia.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/CotaReferencia.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/TransversalActual.h"

namespace {

// One row ties a reference type to its catalogue text and to the project components without which
// the entry is left out of the list.
struct RegTipoCota {
  int tipo;
  int grupo, indice;                  // the entry text (0, grupo, indice)
  bool secciones, rasante, peraltes;  // what the project must have
};
// A list position says nothing about the type, because unavailable rows are skipped when the list
// is filled. Preselection and OK therefore both go through the entry's text, so two rows must not
// share the same text.
constexpr RegTipoCota kTipos[] = {
    {TIPO_COTA_TRANSVERSALES, 7, 62, true, false, false},
    {TIPO_COTA_TRANSVERSALES_RASANTE, 7, 63, true, true, false},
    {TIPO_COTA_RASANTE, 6, 122, false, true, false},
    {TIPO_COTA_RASANTE_PERALTES, 7, 64, false, true, true},
    {TIPO_COTA_CODIGO, 7, 66, true, false, false},
    {TIPO_COTA_CODIGO_RASANTE, 7, 65, true, true, false},
};

}  // namespace

const char* TextoTipoCotaReferencia(int tipo) {
  for (const RegTipoCota& t : kTipos)
    if (t.tipo == tipo) return ObtenerMensaje(0, t.grupo, t.indice);
  return "";
}

CDlgCotaReferencia::CDlgCotaReferencia(CWnd* padre) : CDlgBase(IDD_COTA_REFERENCIA, padre) {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
}

BOOL CDlgCotaReferencia::OnInitDialog() {
  EstablecerTitulo(ObtenerMensaje(0, 7, 59));
  CDlgBase::OnInitDialog();
  // The thickness is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_CR_ESPESOR});
  SetDlgItemText(IDC_CR_CANCELAR, ObtenerMensaje(0, 1, 35));
  // The order matters: RellenarLista sets transversales_ and ruta_, and CargarDatos uses them to
  // read the sections. The selection also needs the filled list.
  if (!RellenarLista() || !CargarDatos()) {
    EndDialog(RESULTADO_COTA_REFERENCIA_FALLIDA);
    return TRUE;
  }
  return TRUE;
}

// Missing components shorten the list, while an unreadable project (a negative result) gives 0.
// Superelevation is looked up only after a vertical alignment was found, since the one row that
// needs it needs both.
int CDlgCotaReferencia::RellenarLista() {
  CVectorBloques<RegCadena> ficheros(128);
  if (!ObtenerListaTransversales(&ficheros)) return 0;
  char rasante[TAM_RUTA] = "", peraltes[TAM_RUTA] = "";
  const int hayRasante = ObtenerComponenteProyecto(rasante, COMPONENTE_RASANTE, g_RutaProyecto);
  if (hayRasante < 0) return 0;
  int hayPeraltes = 0;
  if (hayRasante == 1) {
    hayPeraltes = ObtenerComponenteProyecto(peraltes, COMPONENTE_PERALTES, g_RutaProyecto);
    if (hayPeraltes < 0) return 0;
  }
  // The current cross-section file when it is the project's, else the first.
  for (int i = 0; i < ficheros.ObtenerNumElementos(); ++i) {
    // The first file is taken provisionally and a later match replaces it. With files A, B and C
    // and B current, ruta_ is A, then B; with no match it stays A.
    const char* ruta = ficheros.ConsultarElementoExistente(i)->texto;
    if (i == 0 || strcasecmp(ruta, g_RutaTransversalActual) == 0)
      CopiarTextoAcotado(ruta_, sizeof ruta_, ruta);
  }
  if (ficheros.ObtenerNumElementos() > 0) transversales_ = SECCIONES_TRANSVERSALES;
  const bool secciones = transversales_ != SIN_TRANSVERSALES;
  for (const RegTipoCota& t : kTipos) {
    // A row is skipped as soon as one component it needs is absent. Cross sections without a
    // vertical alignment leave types 1 and 5; a vertical alignment alone leaves type 3.
    if ((t.secciones && !secciones) || (t.rasante && hayRasante != 1) ||
        (t.peraltes && hayPeraltes != 1))
      continue;
    lista_.AddString(ObtenerMensaje(0, t.grupo, t.indice));
  }
  return 1;
}

int CDlgCotaReferencia::CargarDatos() {
  if (transversales_ != SIN_TRANSVERSALES && conjunto_.Leer(ruta_) == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 21));
    return 0;
  }
  espesor_.Format("%0.3lf", Espesor);
  codigo_ = Codigo;
  // The requested type is found again by its text. If the project does not offer it, nothing is
  // selected and OK asks for a choice.
  if (Tipo != TIPO_COTA_NINGUNA) {
    const char* texto = TextoTipoCotaReferencia(Tipo);
    for (int i = 0; i < lista_.GetCount(); ++i) {
      CString entrada;
      lista_.GetText(i, entrada);
      if (strcasecmp(entrada, texto) == 0) {
        lista_.SetCurSel(i);
        break;
      }
    }
  }
  UpdateData(FALSE);
  return 1;
}

void CDlgCotaReferencia::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_CR_TIPOS, lista_);
  DDX_Control(dx, IDC_CR_SIGUIENTE, siguiente_);
  DDX_Text(dx, IDC_CR_CODIGO, codigo_);
  DDX_Text(dx, IDC_CR_ESPESOR, espesor_);
}

void CDlgCotaReferencia::Vaciar() {
  Tipo = TIPO_COTA_NINGUNA;
  Espesor = 0.0;
  Codigo[0] = '\0';
}

// The public members are filled in steps: a refused thickness leaves them cleared, while a refused
// code leaves Tipo already set. Callers can rely on them only after IDOK.
void CDlgCotaReferencia::OnOK() {
  const int seleccion = lista_.GetCurSel();
  if (seleccion < 0) {
    MostrarAviso(ObtenerMensaje(0, 4, 53));
    return;
  }
  // Clearing here loses no input: UpdateData fills codigo_ and espesor_, not the public members.
  Vaciar();
  UpdateData(TRUE);
  if (!ValidarValorEdicion(
          {.texto = espesor_, .idControl = IDC_CR_ESPESOR, .tipo = VALIDAR_REAL})) {
    GotoDlgCtrl(GetDlgItem(IDC_CR_ESPESOR));
    return;
  }
  CString texto;
  lista_.GetText(seleccion, texto);
  int tipo = TIPO_COTA_NINGUNA;
  for (const RegTipoCota& t : kTipos)
    if (strcasecmp(texto, ObtenerMensaje(0, t.grupo, t.indice)) == 0) tipo = t.tipo;
  Tipo = tipo;
  // The code is checked just for the two coded types; for the others whatever the field holds is
  // copied unchecked. The limit of 256 characters matches Codigo, which has one more byte for the
  // terminator.
  if ((tipo == TIPO_COTA_CODIGO || tipo == TIPO_COTA_CODIGO_RASANTE) &&
      !ValidarValorEdicion({.texto = codigo_,
                            .idControl = IDC_CR_CODIGO,
                            .tipo = VALIDAR_NOMBRE_FICHERO,
                            .minEntero = 1,
                            .maxEntero = 256})) {
    GotoDlgCtrl(GetDlgItem(IDC_CR_CODIGO));
    return;
  }
  CopiarTextoAcotado(Codigo, sizeof Codigo, codigo_);
  Espesor = std::atof(espesor_);
  CDlgBase::OnOK();
}

void CDlgCotaReferencia::OnCancel() {
  Vaciar();
  CDlgBase::OnCancel();
}

BOOL CDlgCotaReferencia::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The dialog's own cancel button is sent through OnCancel so that the public members are cleared
  // here too.
  if (LOWORD(wParam) == IDC_CR_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  // ">" and a change of the list's selection do nothing.
  return CDlgBase::OnCommand(wParam, lParam);
}
