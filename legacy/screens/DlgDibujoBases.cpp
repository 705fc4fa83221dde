// "Dibujo de bases": template resources/dialogos/DibujoBases.rc.
#include "legacy/screens/DlgDibujoBases.h"

#include <cmath>
#include <new>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "planview/plano/ToquesPlano.h"
#include "planview/ventanas/DlgCoordenadasPunto.h"
#include "planview/ventanas/DlgOpcionesDibujo.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

// Draws the project's bases as labelled red triangles on a plan and shows the data of a picked
// one. OnInitDialog loads the bases once into a table, and ReconstruirEntidades turns that table
// into symbols again for each drawing, using the current options. The frame class carries out the
// view modes, while information mode is answered here from seleccionada, which
// BuscarBaseMasCercana sets.
constexpr RegMarcoPlano MARCO_BASES = {
    IDC_AREA_PLANO,
    {{IDC_AMPLIAR_PLANO, CDlgMarcoPlano::MODO_AMPLIAR, 311, 311, 309},
     {IDC_REDUCIR_PLANO, CDlgMarcoPlano::MODO_REDUCIR, 310, 310, 312},
     {IDC_VENTANA_PLANO, CDlgMarcoPlano::MODO_VENTANA, 272, 272, 252},
     {IDC_EXTENSION_PLANO, CDlgMarcoPlano::MODO_EXTENSION, 270, 270, 255},
     {IDC_ANTERIOR_PLANO, CDlgMarcoPlano::MODO_ANTERIOR, 271, 271, 254},
     {IDC_DESPLAZAR_PLANO, CDlgMarcoPlano::MODO_DESPLAZAR, 338, 338, 337},
     {IDC_INFO_PLANO, CDlgMarcoPlano::MODO_INFO, 334, 334, 257},
     {IDC_OCTAVO_PLANO, -1, 256, 256, 266}},
    true,   // window and pan dragged
    true,   // a tap in information mode ends there
    false,  // the information button forgets a first tap
};

constexpr COLORREF ROJO = RGB(255, 0, 0);
constexpr int MEDIO_LADO_TRIANGULO = 8;     // pixels
constexpr double DISTANCIA_INICIAL = 1e8;   // metres: nothing farther is picked

}  // namespace

CDlgDibujoBases::CDlgDibujoBases(CWnd* padre)
    : CDlgMarcoPlano(IDD_DIBUJO_BASES, padre, MARCO_BASES) {}

CDlgDibujoBases::~CDlgDibujoBases() {
  // The table allocated by LeerBases belongs to the dialog and lives as long as it does, since
  // each redraw reads from it.
  LiberarMemoria(bases);
}

BOOL CDlgDibujoBases::OnInitDialog() {
  CDlgMarcoPlano::OnInitDialog();
  // When the bases cannot be read the dialog still opens, but the plan is not linked, the bitmaps
  // are not loaded and the title is not replaced.
  if (!LeerBases()) return TRUE;
  EnlazarPlano();
  CargarMapasBits();
  SetWindowText(ObtenerMensaje(0, 1, 89));
  UpdateData(FALSE);
  return TRUE;
}

bool CDlgDibujoBases::LeerBases() {
  char ruta[TAM_RUTA] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) != 1) return false;
  if (!ExisteFichero(ruta)) return false;
  const int n = ContarRegistros(ruta);
  if (n < 0) return false;
  // One entry more than counted is reserved, so a file with no records still gets a table and
  // opens as an empty plan instead of counting as a failure.
  auto* tabla = static_cast<RegBase*>(ReservarMemoria(n + 1, sizeof(RegBase)));
  if (tabla == nullptr) return false;
  // The table holds what was counted: a file grown since is refused, not overrun.
  const int leidas = LeerTodasLasBasesAcotado(tabla, n + 1, ruta);
  if (leidas < 0) {
    LiberarMemoria(tabla);
    return false;
  }
  // The members are set only after the whole read has succeeded; on the earlier returns the dialog
  // keeps no table, and a partly filled one is freed.
  bases = tabla;
  numBases = leidas;
  return true;
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoBases::ReconstruirEntidades() {
  plano.BorrarFondo();
  // The old symbols are removed first; otherwise each redraw would add the whole set of bases once
  // more.
  plano.BorrarEntidades(1);
  const int etiqueta = 1;
  for (int i = 0; i < numBases; ++i) {
    const RegBase& b = bases[i];
    // The label is a point's: the base's name and position, its description as the code.
    RegPunto punto{};
    CopiarTextoEnCampo(punto.nombre, sizeof punto.nombre, b.nombre);
    CopiarTextoEnCampo(punto.codigo, sizeof punto.codigo, b.descripcion);
    punto.x = b.x;
    punto.y = b.y;
    punto.z = b.z;
    plano.elementos.Anadir(new (std::nothrow) CSimboloDibujo(
        RegPunto3D{b.x, b.y, b.z}, SIMBOLO_TRIANGULO, ROJO, MEDIO_LADO_TRIANGULO, opciones.tamano,
        &etiqueta, &punto, &opciones));
  }
}

void CDlgDibujoBases::Dibujar() {
  // Without a device context there is nothing to draw on, so the symbols are not rebuilt either.
  if (plano.dc == nullptr) return;
  // Rebuilding on each drawing is what makes a changed label option or symbol size take effect.
  // The scale bar comes last so that the redrawn plan does not cover it.
  ReconstruirEntidades();
  plano.Redibujar(AjustarActual());
  DibujarBarraEscala();
}

// ---- Commands ---------------------------------------------------------------------------

void CDlgDibujoBases::AplicarModo() {
  // Information mode opens a dialog instead of changing the view, so it is kept away from the
  // frame's handling; the scale bar is drawn again in both cases.
  if (Modo() == MODO_INFO) {
    MostrarInformacion();
  } else {
    AplicarModoMarco();
  }
  DibujarBarraEscala();
}

void CDlgDibujoBases::MostrarInformacion() {
  CDlgCoordenadasPunto informacion(this);
  informacion.FijarBase(seleccionada);
  informacion.DoModal();
  UpdateData(FALSE);
  FijarAjustar(false);
}

void CDlgDibujoBases::OnOpciones() {
  CDlgOpcionesDibujo dialogo(this);
  dialogo.FijarModoBases(1);
  dialogo.FijarValores(opciones.numero, opciones.cota, opciones.codigo, opciones.lineasRotura,
                       opciones.tipoPunto, opciones.tamano);
  dialogo.DoModal();
  // Confirmed or cancelled, the dialog's values are the options from now on.
  opciones = dialogo.Valores();
  FijarAjustar(false);
  // The repaint requested here leads to the symbols being rebuilt with the new options.
  Invalidate();
}

void CDlgDibujoBases::BuscarBaseMasCercana(const RegPunto3D& p) {
  // Picks the base nearest to the tapped point in plan: for a tap at (100, 100), a base at (103,
  // 104), 5 m away, wins over one at (110, 100), 10 m away. A negative index means none was found,
  // as with an empty table, and the earlier selection then stays. The record is copied, so
  // seleccionada does not point into the table.
  const int indice = IndiceMasCercanoEnPlanta(bases, numBases, p, DISTANCIA_INICIAL);
  if (indice >= 0) seleccionada = bases[indice];
}
