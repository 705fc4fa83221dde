// The import and export screen: template resources/dialogos/Importar.rc.
#include "tools/DlgImportar.h"

#include <cstdio>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/Importar.h"
#include "tools/tablas/PluginsDll.h"

namespace {

// Converts one file between a foreign format and a project format by running one plug-in call.
// FormatosDe picks a table from the component and direction; RellenarTipos lists its texts in the
// combo, and Elegir uses the combo index to find the browser's extension in the same table.
// OnImportar passes the chosen text to Convertir, which finds the plug-in entry by comparing that
// text with the catalogue. A pair of paths is remembered only after a non-zero result, and OnOK
// accepts only while those remembered paths equal the current ones. The caller must therefore set
// component and direction before the dialog runs.
constexpr int kComponentePuntos = 4;
constexpr int kComponenteEje = 1;
constexpr int kComponenteRasante = 2;
constexpr int kComponenteTransversales = 5;

// The formats of one component and direction: catalogue texts of group 9 of file 0, in
// list order, with the browser's extensions for the source and the destination.
struct Formatos {
  // The three arrays run in parallel: position i is one format's text, source extension and
  // destination extension. Only the first cuenta positions are meaningful; the rest are zero or
  // null from the aggregate initialisation and must not be read.
  int mensajes[4];
  const char* origen[4];
  const char* destino[4];
  int cuenta;
};

// The tables are static, so the returned pointer stays valid after the call. Only the points
// component looks at the direction, where 0 means import and any other value export. A component
// without formats, such as the initial 0, gives null, which callers must test.
const Formatos* FormatosDe(int componente, int direccion) {
  static const Formatos kImportarPuntos{{132, 133}, {"shp", "*"}, {"pun", "pun"}, 2};
  static const Formatos kExportarPuntos{{132, 134, 135, 136},
                                        {"pun;prn;csv", "pun;prn;csv", "pun;prn;csv", "pun;prn;csv"},
                                        {"shp", "*", "*", "*"},
                                        4};
  static const Formatos kEje{{137, 138, 139}, {"asc", "plt", "ali"}, {"eje", "eje", "eje"}, 3};
  static const Formatos kRasante{{137, 138, 139}, {"asc", "alz", "lsr"}, {"ras", "ras", "ras"}, 3};
  static const Formatos kTransversales{
      {137, 141, 142, 143}, {"soe", "trv", "txt", "txt"}, {"tra", "tra", "tra", "tra"}, 4};
  switch (componente) {
    case kComponentePuntos:
      return direccion == 0 ? &kImportarPuntos : &kExportarPuntos;
    case kComponenteEje:
      return &kEje;
    case kComponenteRasante:
      return &kRasante;
    case kComponenteTransversales:
      return &kTransversales;
    default:
      return nullptr;
  }
}

// The box of a Mapex failure the library named: a damaged shapefile, a code the table
// cannot hold; empty for any other.
std::string MotivoFalloMapex(const CMapexDll& mapex, const char* origen) {
  char codigo[TAM_BUFFER_MENSAJE] = "";
  char texto[2 * TAM_BUFFER_MENSAJE] = "";
  // ObtenerFallo both classifies the failure and fills codigo, so it has to be asked on the same
  // CMapexDll object that ran the failed call.
  switch (mapex.ObtenerFallo(codigo, sizeof codigo)) {
    case FALLO_MAPEX_DANADO:
      std::snprintf(texto, sizeof texto, "%s: %s", ObtenerMensaje(2, 7, 16), origen);
      return texto;
    case FALLO_MAPEX_CODIGO_LARGO:
      // The catalogue text is itself the format string here: it receives the offending code and
      // then the literal CODIGO, so a change to that message must keep two string placeholders in
      // that order.
      std::snprintf(texto, sizeof texto, ObtenerMensaje(0, 9, 151), codigo, "CODIGO");
      return texto;
    default:
      return std::string();
  }
}

}  // namespace

CDlgImportar::CDlgImportar(CWnd* padre) : CDlgBase(IDD_IMPORTAR, padre) {}

BOOL CDlgImportar::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 9, direccion_ == 0 ? 128 : 129));
  CDlgBase::OnInitDialog();
  // The combo is attached by hand because DoDataExchange does not bind it. This must come before
  // RellenarTipos, whose calls need a real window behind comboTipo_.
  comboTipo_.SubclassDlgItem(IDC_TIPO_FORMATO, this);
  RellenarTipos();
  SetDlgItemText(IDC_ETIQUETA_DESTINO, ObtenerMensaje(0, 9, 127));
  SetDlgItemText(IDC_ETIQUETA_ORIGEN, ObtenerMensaje(0, 9, 126));
  SetDlgItemText(IDC_ETIQUETA_FORMATO, ObtenerMensaje(0, 9, 114));
  SetDlgItemText(IDC_CONVERTIR, ObtenerMensaje(0, 9, direccion_ == 0 ? 147 : 148));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgImportar::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_FICHERO_ORIGEN, ficheroOrigen_);
  DDX_Text(dx, IDC_FICHERO_DESTINO, ficheroDestino_);
}

// Each notification matches at most one of these tests, and it still goes on to the base class
// afterwards, whatever was done here.
BOOL CDlgImportar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_BUSCAR_ORIGEN) OnBotonOrigen();
  if (codigo == BN_CLICKED && id == IDC_BUSCAR_DESTINO) OnBotonDestino();
  if (codigo == BN_CLICKED && id == IDC_CONVERTIR) OnImportar();
  if (codigo == CBN_SELCHANGE && id == IDC_TIPO_FORMATO) OnCambioTipo();
  return CDlgBase::OnCommand(wParam, lParam);
}

// InsertString places each text at the given position without sorting, so the combo index equals
// the table index. Elegir relies on that: with the vertical alignment, selecting row 1 shows text
// 138 and browses for "alz".
void CDlgImportar::RellenarTipos() {
  comboTipo_.ResetContent();
  const Formatos* formatos = FormatosDe(componente_, direccion_);
  if (!formatos) return;
  for (int i = 0; i < formatos->cuenta; ++i)
    comboTipo_.InsertString(i, ObtenerMensaje(0, 9, formatos->mensajes[i]));
  comboTipo_.SetCurSel(0);
}

CString CDlgImportar::Elegir(int modo, const char* const* extensiones) {
  const Formatos* formatos = FormatosDe(componente_, direccion_);
  const int i = comboTipo_.GetCurSel();
  // A negative index is the combo's answer when nothing is selected. It is refused before
  // extensiones is indexed, as is a row past the table's count.
  if (!formatos || i < 0 || i >= formatos->cuenta) return CString();
  char nombre[256] = "";
  char ruta[256] = "";
  if (!SeleccionarFichero(nombre, ruta, "", extensiones[i], modo, "", 0, "")) return CString();
  return CString(ruta);
}

void CDlgImportar::OnBotonOrigen() {
  const Formatos* formatos = FormatosDe(componente_, direccion_);
  if (!formatos) return;
  // A cancelled browse returns an empty path, which replaces the earlier one; the action button
  // then does nothing until a source is chosen again.
  ficheroOrigen_ = Elegir(1, formatos->origen);
  UpdateData(FALSE);
}

void CDlgImportar::OnBotonDestino() {
  const Formatos* formatos = FormatosDe(componente_, direccion_);
  if (!formatos) return;
  ficheroDestino_ = Elegir(0, formatos->destino);
  UpdateData(FALSE);
}

// Paths chosen for one format carry extensions that may not suit another, so both are dropped.
// This also stops OnOK from accepting an earlier conversion, since the remembered paths no longer
// match.
void CDlgImportar::OnCambioTipo() {
  ficheroOrigen_.Empty();
  ficheroDestino_.Empty();
  UpdateData(FALSE);
}

void CDlgImportar::OnImportar() {
  // The previous outcome is wiped before anything can return early. If A to B succeeded and a
  // second press fails, the remembered paths are empty and OnOK closes as cancelled.
  resultado_ = 0;
  origenConvertido_.Empty();
  destinoConvertido_.Empty();
  CString formato;
  const int i = comboTipo_.GetCurSel();
  if (i >= 0) comboTipo_.GetLBText(i, formato);
  if (ficheroOrigen_.IsEmpty() || ficheroDestino_.IsEmpty()) return;
  // The plug-ins write the destination while reading the source: one file cannot be both.
  if (CompararSinMayusculas(ficheroOrigen_, ficheroDestino_) == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 9, 152));
    return;
  }
  std::string motivo;
  resultado_ = Convertir(formato, &motivo);
  if (resultado_ == 0) {
    // The generic failure text is used unless Convertir supplied a more precise one, which only
    // the Mapex branch does.
    MostrarMensajeError(motivo.empty() ? ObtenerMensaje(0, 9, 145) : motivo.c_str());
    return;
  }
  origenConvertido_ = ficheroOrigen_;
  destinoConvertido_ = ficheroDestino_;
  MostrarInformacion(ObtenerMensaje(0, 9, 144));
}

// The format is recognised by its displayed text, not by its row, because one text serves several
// components: 137 leads to a different Inroads entry for components 1, 2 and 5. A pairing without
// an entry returns 0, which OnImportar reports as a failure.
int CDlgImportar::Convertir(const CString& formato, std::string* motivo) const {
  const auto es = [&formato](int indice) { return TextosIguales(formato, ObtenerMensaje(0, 9, indice)) == 1; };
  const char* o = ficheroOrigen_;
  const char* d = ficheroDestino_;
  const int c = componente_;
  if (es(132)) {
    if (c != kComponentePuntos) return 0;
    // The object is named, unlike the temporaries in the other branches, because it must still
    // exist when MotivoFalloMapex asks it for the reason.
    CMapexDll mapex;
    const int r =
        direccion_ == 0 ? mapex.ImportarPuntosDeMapex(o, d) : mapex.ExportarPuntosToMapex(o, d);
    if (r == 0) *motivo = MotivoFalloMapex(mapex, o);
    return r;
  }
  // Text 138 belongs to the alignment lists and 141 to 143 to the cross sections, so the component
  // is settled first and the text then separates the three cross-section entries.
  if (es(138) || es(141) || es(142) || es(143)) {
    if (c == kComponenteEje) return CClipDll().ImportarEjeDeClipPLT(o, d);
    if (c == kComponenteRasante) return CClipDll().ImportarRasDeClipALZ(o, d);
    if (c != kComponenteTransversales) return 0;
    if (es(141)) return CClipDll().ImportarTraDeClipTRV(o, d);
    if (es(142)) return CClipDll().ImportarTraDeClipPRNPlataforma(o, d);
    if (es(143)) return CClipDll().ImportarTraDeClipPRNSubrasante(o, d);
    return 0;
  }
  if (es(137)) {
    if (c == kComponenteEje) return CInroadsDll().ImportarEjeDeInroads(o, d);
    if (c == kComponenteRasante) return CInroadsDll().ImportarRasDeInroads(o, d);
    if (c == kComponenteTransversales) return CInroadsDll().ImportarTraDeInroads(o, d);
    return 0;
  }
  if (es(139)) {
    if (c == kComponenteEje) return CPerfexDll().ImportarEjeDePerfexAli(o, d);
    if (c == kComponenteRasante) return CPerfexDll().ImportarRasDePerfexLsr(o, d);
    return 0;
  }
  if (es(140)) {
    if (c == kComponenteEje) return CLandXMLDll().ImportarEjeDeLandXML(o, d);
    if (c == kComponenteRasante) return CLandXMLDll().ImportarRasDeLandXML(o, d);
    if (c == kComponenteTransversales) return CLandXMLDll().ImportarTraDeLandXML(o, d);
    return 0;
  }
  if (es(134)) return CTxtDll().ExportaPuntosConComas(o, d);
  if (es(135)) return CTxtDll().ExportaPuntosConEspacios(o, d);
  if (es(136)) return CTxtDll().ExportaPuntosConTabulador(o, d);
  if (es(133)) return CTxtDll().ImportarPuntos(o, d);
  return 0;
}

void CDlgImportar::OnOK() {
  // The paths of a conversion are kept only when it succeeded.
  if (!origenConvertido_.IsEmpty() && origenConvertido_ == ficheroOrigen_ &&
      destinoConvertido_ == ficheroDestino_) {
    CDlgBase::OnOK();
    return;
  }
  // Reached with no successful conversion, or when a path has changed since; the caller then sees
  // a cancel.
  EndDialog(IDCANCEL);
}
