// "Dibujo del Longitudinal": template resources/dialogos/DibujoLongitudinal.rc.
#include "legacy/screens/DlgDibujoLongitudinal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "legacy/screens/DlgDibujoRasante.h"
#include "legacy/screens/DlgMedicionAnterior.h"
#include "legacy/screens/PixelesAreaPerfil.h"
#include "planview/Polilinea.h"
#include "project/Proyecto.h"
#include "resources/dialogos/DibujoLongitudinal.h"
#include "roadmodel/Rasante.h"

// The position in this table is also the entry number in the drop-down list, so OnCommand can turn
// a selection straight into a factor.
const int FACTORES_LONGITUDINAL[NUM_FACTORES_LONGITUDINAL] = {1, 2, 4, 5, 10, 20};

namespace {

constexpr COLORREF VERDE = RGB(0, 255, 0);
constexpr COLORREF NEGRO = RGB(0, 0, 0);
// Fixed formats of the catalogue texts that are not formats of their numbers.
constexpr const char* FORMATO_UNO = "%0.3lf";
constexpr const char* FORMATO_DOS = "%0.3lf  %0.3lf";

std::string Formato(int grupo, int indice, double a) {
  return FormatoReales(RegMensajeCatalogo{0, grupo, indice}, "f", FORMATO_UNO, a);
}

std::string Formato(int grupo, int indice, double a, double b) {
  return FormatoReales(RegMensajeCatalogo{0, grupo, indice}, "ff", FORMATO_DOS, a, b);
}

// The path of a component of the current project; false when it has none.
bool RutaComponente(int componente, char* ruta) {
  // The path is emptied first, so that a lookup that writes nothing is recognised by the last
  // test. The caller's buffer needs TAM_RUTA characters.
  ruta[0] = '\0';
  return g_RutaProyecto[0] != '\0' &&
         ObtenerComponenteProyecto(ruta, componente, g_RutaProyecto) == 1 && ruta[0] != '\0';
}

// The project's vertical alignment in an unshown vertical-alignment view; false when the
// project has none or it gives no vertex.
bool LeerRasanteProyecto(CDlgDibujoRasante* rasante) {
  char ruta[TAM_RUTA];
  if (!RutaComponente(COMPONENTE_RASANTE, ruta) || !ExisteFichero(ruta)) return false;
  rasante->FijarFichero(ruta);
  return rasante->LeerFichero() != 0;
}

}  // namespace

CDlgDibujoLongitudinal::CDlgDibujoLongitudinal(CWnd* padre)
    : CDlgBase(IDD_DIBUJO_LONGITUDINAL, padre) {
  AnadirBotonCancelar();
}

CDlgDibujoLongitudinal::~CDlgDibujoLongitudinal() {
  Liberar();
}

void CDlgDibujoLongitudinal::Liberar() {
  LiberarMemoria(registros);
  // The pointer and the count are reset together: painting, taps and commands look at n alone
  // before they use registros.
  registros = nullptr;
  n = 0;
}

void CDlgDibujoLongitudinal::CargarLongitudinal(const char* ruta) {
  // The former records go first, so each early return below leaves the screen with none instead of
  // those of another file.
  Liberar();
  char propia[TAM_RUTA];
  if (!ruta) {
    if (!RutaComponente(COMPONENTE_LONGITUDINAL, propia)) return;
    ruta = propia;
  }
  if (!ExisteFichero(ruta)) return;
  // Only the lines that are records, and the table exactly as long as what was read.
  CVectorBloques<RegPkValor> lista(128);
  LeerListaPkValor(&lista, ruta);
  const int leidos = lista.ObtenerNumElementos();
  if (leidos < 1) return;
  // One record more than was read is reserved, but n counts only the filled ones.
  registros = static_cast<RegPkValor*>(ReservarMemoria(leidos + 1, sizeof(RegPkValor)));
  if (!registros) return;
  for (int i = 0; i < leidos; ++i) registros[i] = *lista.ObtenerElemento(i);
  // The count is set only once the table is filled, since n above 0 is what lets the other methods
  // read it.
  n = leidos;
  // The extremes start beyond the expected values, so the first record replaces both. Values of
  // 102, 98 and 110 end with a minimum of 98 and a maximum of 110.
  minimo = 1e8;
  maximo = -1e8;
  for (int i = 0; i < n; ++i) {
    if (registros[i].valor < minimo) minimo = registros[i].valor;
    if (registros[i].valor > maximo) maximo = registros[i].valor;
  }
}

// ---- Opening ----------------------------------------------------------------------------

BOOL CDlgDibujoLongitudinal::OnInitDialog() {
  EstablecerTitulo(ObtenerMensaje(0, 1, 86));
  CDlgBase::OnInitDialog();
  // This comes before MostrarTextos, which reads the first and the last record without asking
  // whether there are any.
  if (n < 1) {
    CDlgBase::OnCancel();
    return TRUE;
  }
  plano.Inicializar(GetDlgItem(IDC_DL_AREA), VISTA_DIRECTA);
  MostrarTextos();
  auto* lista = static_cast<CComboBox*>(GetDlgItem(IDC_DL_FACTOR));
  for (int f : FACTORES_LONGITUDINAL) lista->AddString(std::to_string(f).c_str());
  lista->SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE, so the factor that goes with the first entry has to be set
  // here by hand.
  factor = FACTORES_LONGITUDINAL[0];
  char ruta[TAM_RUTA];
  // Without a vertical-alignment file the check box is disabled, so it cannot be ticked with
  // nothing to draw.
  if (!RutaComponente(COMPONENTE_RASANTE, ruta) || !ExisteFichero(ruta))
    GetDlgItem(IDC_DL_RASANTE)->EnableWindow(FALSE);
  Texto(IDC_DL_ETIQUETA_LONGITUD, ObtenerMensaje(0, 1, 87));
  Texto(IDC_DL_ETIQUETA_FACTOR, ObtenerMensaje(0, 1, 88));
  Texto(IDC_DL_RASANTE, ObtenerMensaje(0, 6, 122));
  Texto(IDC_DL_LECTURA, "");
  Texto(IDC_DL_DIFERENCIA, "");
  return TRUE;
}

void CDlgDibujoLongitudinal::MostrarTextos() {
  // The length is the distance between the end chainages, not the last chainage: a profile from
  // 1000 to 1250.5 shows 250.500. It relies on the records being in order of chainage.
  const double primero = registros[0].pk, ultimo = registros[n - 1].pk;
  Texto(IDC_DL_PK_INICIAL, Formato(8, 114, primero).c_str());
  Texto(IDC_DL_PK_FINAL, Formato(8, 114, ultimo).c_str());
  char longitud[64];
  std::snprintf(longitud, sizeof longitud, "%0.3lf", ultimo - primero);
  Texto(IDC_DL_LONGITUD, longitud);
  Texto(IDC_DL_COTA_MINIMA, Formato(8, 115, minimo).c_str());
  Texto(IDC_DL_COTA_MAXIMA, Formato(8, 116, maximo).c_str());
  Texto(IDC_DL_VALOR_MAXIMO, Formato(8, 117, maximo).c_str());
  Texto(IDC_DL_VALOR_MINIMO, Formato(8, 118, minimo).c_str());
}

void CDlgDibujoLongitudinal::Texto(int id, const char* texto) {
  if (CWnd* control = GetDlgItem(id)) control->SetWindowText(texto);
}

bool CDlgDibujoLongitudinal::RasanteMarcada() const {
  const CWnd* casilla = GetDlgItem(IDC_DL_RASANTE);
  return casilla && static_cast<const CButton*>(casilla)->GetCheck() == BST_CHECKED;
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoLongitudinal::OnPaint() {
  { CPaintDC dc(this); }
  // The CPaintDC above lives just long enough to validate the window; without it Windows would go
  // on sending WM_PAINT. The drawing itself goes through the plan's own context.
  if (n > 0) Dibujar();
  CDlgBase::OnPaint();
}

void CDlgDibujoLongitudinal::Dibujar() {
  plano.BorrarFondo();
  // Profile, axes and vertical alignment are all added again below, so whatever the last drawing
  // left has to be removed.
  plano.BorrarEntidades(1);
  // Only heights are multiplied, chainages stay true: with a factor of 10 a value of 98.2 is drawn
  // at y = 982. Taps divide by the same factor.
  const double f = factor;
  auto* perfil = new CPolilinea(2, static_cast<int>(VERDE), 128);
  for (int i = 0; i < n; ++i)
    perfil->AnadirVertice(RegVertice(registros[i].pk, f * registros[i].valor, 0.0));
  // A single record makes no line. The plan owns what is added to it, so a polyline that is not
  // handed over has to be deleted here.
  if (perfil->ObtenerNumElementos() > 1)
    plano.elementos.Anadir(perfil);
  else
    delete perfil;
  const double primero = registros[0].pk, ultimo = registros[n - 1].pk;
  // The axes stand clear of the profile by a hundredth of its length and a quarter of its height
  // range. For chainages 0 to 1000 and values 98 to 110, mx is 10 and mz is 3, so the vertical
  // axis stands at x = -10 and runs from 95 to 113, times the factor.
  const double mx = (ultimo - primero) / 100.0;
  const double mz = (maximo - minimo) / 4.0;
  const RegPunto3D origen{primero - mx, f * (minimo - mz), 0.0};
  plano.elementos.Anadir(new CLineaDibujo(origen, RegPunto3D{primero - mx, f * (maximo + mz), 0.0},
                                          3, static_cast<int>(NEGRO), 0, 1, 1));
  plano.elementos.Anadir(new CLineaDibujo(origen, RegPunto3D{ultimo - mx, f * (minimo - mz), 0.0},
                                          3, static_cast<int>(NEGRO), 0, 1, 1));
  // The vertical alignment must be in the plan before Redibujar, which draws and fits what the
  // plan holds at that moment.
  if (RasanteMarcada()) DibujarRasante();
  plano.Redibujar(1);
}

void CDlgDibujoLongitudinal::DibujarRasante() {
  CDlgDibujoRasante rasante(nullptr);
  // The view is only a reader here and goes at the end of the method; the lines it adds belong to
  // this screen's plan and remain. Passing the same factor keeps both on one vertical scale.
  if (LeerRasanteProyecto(&rasante)) rasante.AnadirLineas(&plano, factor);
}

void CDlgDibujoLongitudinal::OnDestroy() {
  CDlgBase::OnDestroy();
  plano.LiberarDC();
}

BOOL CDlgDibujoLongitudinal::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (n > 0 && id == IDC_DL_FACTOR && codigo == CBN_SELCHANGE) {
    const int entrada = static_cast<CComboBox*>(GetDlgItem(IDC_DL_FACTOR))->GetCurSel();
    // GetCurSel gives -1 when nothing is selected; that, like an entry beyond the table, falls
    // back to a factor of 1.
    factor =
        entrada >= 0 && entrada < NUM_FACTORES_LONGITUDINAL ? FACTORES_LONGITUDINAL[entrada] : 1;
    Dibujar();
  } else if (n > 0 && id == IDC_DL_RASANTE && codigo == BN_CLICKED) {
    // The difference belongs to the vertical alignment, so it goes when that is hidden. Ticking
    // the box writes none: it takes a tap to fill it.
    if (!RasanteMarcada()) Texto(IDC_DL_DIFERENCIA, "");
    Dibujar();
  }
  // A tap on the bottom line (IDC_DL_DIFERENCIA) does nothing.
  return CDlgBase::OnCommand(wParam, lParam);
}

// ---- Taps -------------------------------------------------------------------------------

CPoint CDlgDibujoLongitudinal::PixelDePunto(double pk, double y) const {
  return PixelDePuntoArea(plano, this, IDC_DL_AREA, pk, y);
}

void CDlgDibujoLongitudinal::OnLButtonDown(UINT flags, CPoint punto) {
  if (n > 0) {
    // The pixel is converted while the plan still has the fit the user tapped on, that is, before
    // the redrawing at the end.
    const RegPunto3D mundo = PuntoDePixelArea(plano, this, IDC_DL_AREA, punto);
    const double pk = mundo.X;
    // Undoes the exaggeration of the drawing: y = 982 with a factor of 10 reads 98.2.
    const double valor = mundo.Y / (factor < 1 ? 1 : factor);
    Texto(IDC_DL_LECTURA, Formato(7, 2, pk, valor).c_str());
    CDlgDibujoRasante rasante(nullptr);
    double cota = 0.0;
    // The order matters: the file is read only when the box is ticked, and the height is
    // calculated only from vertices that were read. The difference is the tapped value minus the
    // design height, so 98.2 over a design height of 97.5 gives 0.700, positive above the design.
    if (RasanteMarcada() && LeerRasanteProyecto(&rasante) &&
        CalcularCotaRasanteEnPk(rasante.NumVertices(), rasante.Vertices(), pk, &cota))
      Texto(IDC_DL_DIFERENCIA, Formato(7, 3, cota, valor - cota).c_str());
    Dibujar();
  }
  CDlgBase::OnLButtonDown(flags, punto);
}
