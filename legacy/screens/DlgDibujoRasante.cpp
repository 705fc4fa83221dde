// "Dibujo de Rasante": template resources/dialogos/DibujoRasante.rc.
#include "legacy/screens/DlgDibujoRasante.h"

#include <cstdio>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Textos.h"
#include "legacy/screens/PixelesAreaPerfil.h"
#include "resources/dialogos/DibujoRasante.h"
#include "roadmodel/Rasante.h"

// Entry numbers of the drop-down list index this table, and ENTRADA_INICIAL counts from 0, so
// entry 2 is the factor 5.
const int FACTORES_RASANTE[NUM_FACTORES_RASANTE] = {1, 2, 5, 10, 20};

namespace {

// The plan's fit keeps min(width, height) / 50 pixels free at the border.
constexpr int DIVISOR_MARGEN = 50;
// The list opens on the factor the screen starts with: "5".
constexpr int ENTRADA_INICIAL = 2;

// Puts the profile's lines into a plan as line elements, which the plan then owns.
class CDestinoPlano : public CDestinoLineasRasante {
 public:
  // The plan is only borrowed: it must outlive this object, which AnadirLineas keeps for a single
  // conversion.
  explicit CDestinoPlano(CVistaPlano* plano) : plano_(plano) {}
  void AnadirLinea(const RegLineaDibujoRasante& l) override {
    plano_->elementos.Anadir(new CLineaDibujo(l.p1, l.p2, l.ancho, static_cast<int>(l.color),
                                              l.dibujarSiempre, 1, l.visible));
  }

 private:
  CVistaPlano* plano_;
};

// "%s=%0.3lf" of a label and a value.
std::string Etiquetado(const char* etiqueta, double valor) {
  char texto[160];
  // A value of 1500 under the label "R" gives "R=1500.000"; a label too long for the buffer is cut
  // along with what follows it.
  std::snprintf(texto, sizeof texto, "%s=%0.3lf", etiqueta, valor);
  return texto;
}

// The same with a label of the common catalogue.
std::string Etiquetado(int grupo, int indice, double valor) {
  return Etiquetado(ObtenerMensaje(0, grupo, indice), valor);
}

}  // namespace

CDlgDibujoRasante::CDlgDibujoRasante(CWnd* padre) : CDlgBase(IDD_DIBUJO_RASANTE, padre) {
  AnadirBotonCancelar();
}

void CDlgDibujoRasante::FijarFichero(const char* ruta) {
  CopiarTextoEnCampo(perfil.ruta, sizeof perfil.ruta, ruta);
}

int CDlgDibujoRasante::LeerFichero() {
  // The exaggeration is carried across the initialisation, so reading a file leaves the one in use
  // unchanged. FijarFichero has to come first, and the result is 1 only when at least one vertex
  // was obtained.
  const int exageracion = perfil.exageracion;
  InicializarDibujoRasante(&perfil);
  perfil.exageracion = exageracion;
  CargarDibujoRasante(&perfil);
  return perfil.numVertices > 0 ? 1 : 0;
}

void CDlgDibujoRasante::CalcularPerfilRasante() {
  ConstruirPolilineaRasante(&perfil);
}

int CDlgDibujoRasante::MuestrearAcuerdoVertical(int i) {
  // The leading :: reaches the free function; without it the name would find this method, which
  // takes only the index.
  return ::MuestrearAcuerdoVertical(&perfil, i);
}

void CDlgDibujoRasante::CalcularCotasExtremas(const RegVerticeRasante* tabla, int n, double* maxima,
                                              double* minima) {
  CalcularRangoCotasRasante(tabla, n, maxima, minima);
}

void CDlgDibujoRasante::AnadirLineas(CVistaPlano* destino, int f) {
  CDestinoPlano lineas(destino);
  // The conversion delivers its lines through this pointer to a local object, so the pointer is
  // cleared again before the object goes. As the destination is a parameter, another screen can
  // have the profile drawn into its own plan without this dialog ever being shown.
  perfil.vista = &lineas;
  perfil.exageracion = f;
  ConvertirRasanteEnLineas(&perfil);
  perfil.vista = nullptr;
}

// ---- Opening ----------------------------------------------------------------------------

BOOL CDlgDibujoRasante::OnInitDialog() {
  EstablecerTitulo(ObtenerMensaje(0, 2, 10));
  CDlgBase::OnInitDialog();
  // The drawing area is a control of the template, so it can be fetched only after the base class
  // has initialised the dialog.
  plano.Inicializar(GetDlgItem(IDC_DR_AREA), VISTA_DIRECTA);
  // Set ahead of the first drawing so that its fit already uses it: an area of 400 by 300 pixels
  // keeps 300 / 50 = 6 free at the border.
  plano.FijarDivisorMargen(DIVISOR_MARGEN);
  // A file that gives no vertex has nothing to draw or read out.
  if (!LeerFichero()) {
    // Leaving here also protects MostrarRangos, which takes the first and last vertex for granted.
    CDlgBase::OnCancel();
    return TRUE;
  }
  auto* lista = static_cast<CComboBox*>(GetDlgItem(IDC_DR_FACTOR));
  for (int f : FACTORES_RASANTE) lista->AddString(std::to_string(f).c_str());
  lista->SetCurSel(ENTRADA_INICIAL);
  // Selecting the entry from code raises no CBN_SELCHANGE, so the factor is set along with it.
  factor = FACTORES_RASANTE[ENTRADA_INICIAL];
  MostrarRangos();
  Texto(IDC_DR_ETIQUETA_PK, ObtenerMensaje(0, 1, 93));
  Texto(IDC_DR_ETIQUETA_COTA, ObtenerMensaje(0, 1, 99));
  Texto(IDC_DR_ETIQUETA_PENDIENTE, ObtenerMensaje(0, 2, 11));
  Texto(IDC_DR_ETIQUETA_FACTOR, ObtenerMensaje(0, 1, 88));
  // The readouts stay blank until the first tap fills them.
  for (int id : {IDC_DR_PK, IDC_DR_COTA, IDC_DR_PENDIENTE, IDC_DR_ACUERDO}) Texto(id, "");
  return TRUE;
}

void CDlgDibujoRasante::MostrarRangos() {
  const RegVerticeRasante* v = perfil.vertices;
  const int n = perfil.numVertices;
  // Needs at least one vertex: with none, n - 1 would index before the table.
  Texto(IDC_DR_PK_INICIAL, Etiquetado(5, 104, v[0].pk).c_str());
  Texto(IDC_DR_PK_FINAL, Etiquetado(5, 104, v[n - 1].pk).c_str());
  Texto(IDC_DR_COTA_MAXIMA, Etiquetado(5, 102, perfil.cotaMaxima).c_str());
  Texto(IDC_DR_COTA_MINIMA, Etiquetado(5, 103, perfil.cotaMinima).c_str());
}

void CDlgDibujoRasante::Texto(int id, const char* texto) {
  if (CWnd* control = GetDlgItem(id)) control->SetWindowText(texto);
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoRasante::OnPaint() {
  { CPaintDC dc(this); }
  // The short-lived CPaintDC above validates the window, which stops further WM_PAINT messages for
  // the same area; the plan then draws with its own context.
  if (perfil.numVertices > 0) Dibujar();
  CDlgBase::OnPaint();
}

void CDlgDibujoRasante::Dibujar() {
  plano.BorrarFondo();
  // AnadirLineas only adds, so the lines of the previous factor or repaint have to be removed
  // first.
  plano.BorrarEntidades(1);
  // The factor goes into the lines themselves, so a new one needs this whole rebuilding and not
  // just a redraw.
  AnadirLineas(&plano, factor);
  plano.Redibujar(1);
}

void CDlgDibujoRasante::OnDestroy() {
  CDlgBase::OnDestroy();
  plano.LiberarDC();
}

BOOL CDlgDibujoRasante::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DR_FACTOR && HIWORD(wParam) == CBN_SELCHANGE) {
    const int entrada = static_cast<CComboBox*>(GetDlgItem(IDC_DR_FACTOR))->GetCurSel();
    // No selection (-1) or an entry outside the table counts as a factor of 1. The factor is
    // stored even when there is no vertex to draw.
    factor = entrada >= 0 && entrada < NUM_FACTORES_RASANTE ? FACTORES_RASANTE[entrada] : 1;
    if (perfil.numVertices > 0) Dibujar();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// ---- Taps -------------------------------------------------------------------------------

RegPunto3D CDlgDibujoRasante::PuntoDeToque(CPoint punto) const {
  return PuntoDePixelArea(plano, this, IDC_DR_AREA, punto);
}

CPoint CDlgDibujoRasante::PixelDePunto(double pk, double y) const {
  return PixelDePuntoArea(plano, this, IDC_DR_AREA, pk, y);
}

void CDlgDibujoRasante::OnLButtonDown(UINT flags, CPoint punto) {
  if (perfil.numVertices > 0) MostrarLecturaToque(PuntoDeToque(punto));
  CDlgBase::OnLButtonDown(flags, punto);
}

void CDlgDibujoRasante::MostrarLecturaToque(const RegPunto3D& mundo) {
  const double pk = mundo.X;
  // The drawn heights carry the factor, so the readout divides by it: y = 512.5 at a factor of 5
  // shows 102.500. The lower limit of 1 rules out a division by zero.
  const double f = factor < 1 ? 1 : factor;
  double pendiente = 0.0;
  CalcularPendienteRasanteEnPk(&pendiente, perfil.vertices, perfil.numVertices, pk);
  // Without the configured curve type the tap shows nothing new.
  if (!CargarConfiguracion(&g_Configuracion)) return;
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", pk);
  Texto(IDC_DR_PK, texto);
  // This is the height of the tapped point itself, not that of the alignment at its chainage; the
  // gradient below, by contrast, is taken from the alignment at that chainage.
  std::snprintf(texto, sizeof texto, "%0.3lf", mundo.Y / f);
  Texto(IDC_DR_COTA, texto);
  std::snprintf(texto, sizeof texto, "%0.6lf", pendiente);
  Texto(IDC_DR_PENDIENTE, texto);
  // Only a setting of exactly 1 means parabolas; any other value is treated as circular curves.
  // The same flag guides the search and picks the label of the parameter.
  const int parabola = g_Configuracion->acuerdoParabolico == 1 ? 1 : 0;
  int k = -1;
  // k starts at -1 and is tested as well as the result, so the table is never indexed without a
  // vertex found. A tap outside the vertical curves blanks the line, so that no earlier curve's
  // data remain beside the new chainage.
  if (!BuscarAcuerdoVerticalEnPk(pk, perfil.vertices, perfil.numVertices, parabola, &k) || k < 0) {
    Texto(IDC_DR_ACUERDO, "");
    return;
  }
  const RegVerticeRasante& v = perfil.vertices[k];
  // The curve's parameter: a parabola's Kv, a circle's radius.
  const char* parametro = parabola ? ObtenerMensaje(0, 4, 130) : ObtenerMensaje(0, 4, 133);
  // Three label=value pairs joined by commas: the parameter, v.tangente and v.quintoValor, each
  // with three decimals.
  const std::string linea = Etiquetado(parametro, v.parametro) + "," +
                            Etiquetado(4, 131, v.tangente) + "," +
                            Etiquetado(4, 132, v.quintoValor);
  Texto(IDC_DR_ACUERDO, linea.c_str());
}
