// The control points by chainage and offset: template
// resources/dialogos/CrearBasesPorPkYDesp.rc.
#include "tools/DlgCrearBasesPorPkYDesp.h"

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/CrearBasesPorPkYDesp.h"
#include "roadmodel/FicheroRasante.h"
#include "tools/NombresGuardados.h"

CDlgCrearBasesPorPkYDesp::CDlgCrearBasesPorPkYDesp(CWnd* padre)
    : CDlgCrearBase(IDD_CREAR_BASES_PK, padre, 25) {}

CDlgCrearBasesPorPkYDesp::~CDlgCrearBasesPorPkYDesp() {
  LiberarMemoria(registros_);
}

void CDlgCrearBasesPorPkYDesp::FijarFicheroEje(const char* fichero) {
  CopiarTextoAcotado(ficheroEje_, sizeof ficheroEje_, fichero);
}

bool CDlgCrearBasesPorPkYDesp::LeerEje() {
  const int cuenta = ContarRegistros(ficheroEje_);
  if (cuenta < 0) return false;
  // Room for the count and one more, as the reader asks.
  registros_ = static_cast<RegElementoEje*>(ReservarMemoria(cuenta + 1, sizeof(RegElementoEje)));
  if (!registros_) return false;
  if (cuenta > 0 && !LeerRegistrosEje(registros_, ficheroEje_)) return false;
  numRegistros_ = cuenta;
  return true;
}

BOOL CDlgCrearBasesPorPkYDesp::OnInitDialog() {
  // Before the screen is shown: a project file that cannot be read (its box said so) or an
  // axis that cannot be read ends it at once.
  if (ObtenerComponenteProyecto(ficheroRasante_, COMPONENTE_RASANTE, g_RutaProyecto) < 0 ||
      !LeerEje()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 79));
  CDlgBase::OnInitDialog();
  // The chainage, the offset and the scale are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PK, IDC_DESPLAZAMIENTO, IDC_ESCALA});
  PrepararCamposBase();
  SetDlgItemText(IDC_ETIQUETA_PK, ObtenerMensaje(0, 1, 80));
  SetDlgItemText(IDC_ETIQUETA_DESPLAZAMIENTO, ObtenerMensaje(0, 1, 81));
  SetDlgItemText(IDC_CALCULAR, ObtenerMensaje(0, 1, 47));
  return TRUE;
}

BOOL CDlgCrearBasesPorPkYDesp::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CALCULAR && HIWORD(wParam) == BN_CLICKED) CalcularPosicion();
  return CDlgCrearBase::OnCommand(wParam, lParam);
}

void CDlgCrearBasesPorPkYDesp::CalcularPosicion() {
  CDataExchange dx(this, TRUE);
  RegValidacionEdicion pk{.tipo = VALIDAR_REAL};
  if (numRegistros_ > 0) {
    // The chainages the axis covers, its first and last record's.
    pk.minReal = registros_[0].pk;
    pk.maxReal = registros_[numRegistros_ - 1].pk;
  }
  ComprobarCampo(&dx, IDC_PK, pk);
  ComprobarCampo(&dx, IDC_DESPLAZAMIENTO, {.tipo = VALIDAR_REAL});
  if (dx.Failed()) return;
  CString textoPk, textoDesplazamiento;
  GetDlgItemText(IDC_PK, textoPk);
  GetDlgItemText(IDC_DESPLAZAMIENTO, textoDesplazamiento);
  double pkPunto = 0, desplazamiento = 0;
  LeerNumeroDecimal(textoPk, &pkPunto);
  LeerNumeroDecimal(textoDesplazamiento, &desplazamiento);
  RegPunto3D punto{};
  double azimut = 0, radio = 0;
  // An axis without records has no position at any chainage.
  if (numRegistros_ == 0 || !CalcularPuntoEnPk(numRegistros_, registros_, pkPunto, desplazamiento,
                                               &punto, &azimut, &radio)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 26));
    return;
  }
  // The height is the vertical alignment's at the chainage, whatever the offset; its
  // failure (shown in its box) leaves the screen as it was.
  punto.Z = 0;
  if (ficheroRasante_[0] && !ObtenerCotaRasanteEnPk(ficheroRasante_, pkPunto, &punto.Z, 1)) return;
  FijarPosicion(punto);
  RestablecerEscala();
}
