// The project components screen: template resources/dialogos/Componentes.rc.
#include "tools/DlgComponentes.h"

#include <cstdio>
#include <cstring>

#include "cartography/dxf/ImportadorDXF.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "platform/ui/afxcmn.h"
#include "project/Proyecto.h"
#include "project/RegistrosPorPk.h"
#include "resources/dialogos/Componentes.h"
#include "roadmodel/FicheroRasante.h"

namespace {

// A row of the list: its label, its component (-1 a list the screen only shows), the
// index of its name among ObtenerNombresComponentes', and the browser's description and
// extension.
struct FilaComponente {
  int mensaje[3];
  int componente;
  int nombre;
  const char* descripcion;
  const char* extension;
};

constexpr FilaComponente kFilas[] = {
    {{3, 7, 12}, COMPONENTE_BASES, 0, "Bases", "bse"},
    {{3, 7, 13}, COMPONENTE_PUNTOS, 4, "Puntos", "pun"},
    {{3, 7, 14}, COMPONENTE_EJE, 1, "Ejes", "eje"},
    {{3, 7, 5}, COMPONENTE_RASANTE, 2, "Rasantes", "ras"},
    {{3, 7, 6}, COMPONENTE_PERALTES, 3, "Peraltes", "per"},
    {{0, 1, 12}, -1, 5, "", ""},
    {{3, 7, 9}, COMPONENTE_RESULTADOS, 9, "Resultados", "res"},
    {{0, 1, 18}, COMPONENTE_LECTURAS, 7, "Levantamientos", "lea"},
    {{0, 1, 17}, COMPONENTE_CARTOGRAFIA, 10, "", "dxf"},
    {{0, 1, 16}, COMPONENTE_SUPERFICIE, 14, "Superficies", "sup"},
    {{0, 2, 13}, -1, 11, "", ""},
};
constexpr int kNumFilas = static_cast<int>(sizeof kFilas / sizeof kFilas[0]);
// Where the project's name stands among the component names.
constexpr int kNombreProyecto = 13;

// The drawing cache beside a DXF file: its last three characters replaced by "bin".
void RutaCacheDxf(const char* dxf, char* cache, std::size_t tamano) {
  std::snprintf(cache, tamano, "%s", dxf);
  if (std::strlen(cache) >= 3) SustituirFinalCadena(cache, "bin");
}

}  // namespace

CDlgComponentes::CDlgComponentes(CWnd* padre) : CDlgBase(IDD_COMPONENTES, padre) {}

BOOL CDlgComponentes::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 47));
  CDlgBase::OnInitDialog();
  RellenarListaComponentes();
  SetDlgItemText(IDC_COMP_ETIQUETA_PROYECTO, ObtenerMensaje(3, 7, 1));
  SetDlgItemText(IDC_COMP_SELECCIONAR, ObtenerMensaje(0, 1, 19));
  SetDlgItemText(IDC_COMP_SUPRIMIR, ObtenerMensaje(0, 2, 48));
  return TRUE;
}

void CDlgComponentes::RellenarListaComponentes() {
  CListCtrl* lista = static_cast<CListCtrl*>(GetDlgItem(IDC_COMP_LISTA));
  RECT r{};
  lista->GetWindowRect(&r);
  const int ancho = static_cast<int>(r.right - r.left);
  lista->DeleteAllItems();
  for (int c = 2; c >= 0; --c) lista->DeleteColumn(c);
  lista->InsertColumn(0, ObtenerMensaje(3, 7, 2), LVCFMT_LEFT, static_cast<int>(ancho / 2.5 - 5));
  lista->InsertColumn(1, ObtenerMensaje(3, 7, 3), LVCFMT_LEFT, static_cast<int>(ancho / 2.5 - 5));
  lista->InsertColumn(2, ObtenerMensaje(3, 7, 4), LVCFMT_LEFT, ancho / 4 - 5);
  static char nombres[NUM_NOMBRES_COMPONENTES][TAM_NOMBRE_COMPONENTE];
  for (auto& nombre : nombres) nombre[0] = '\0';
  ObtenerNombresComponentes(nombres, g_RutaProyecto);
  SetDlgItemText(IDC_COMP_PROYECTO, nombres[kNombreProyecto]);
  for (int i = 0; i < kNumFilas; ++i) {
    const FilaComponente& fila = kFilas[i];
    const char* nombre = nombres[fila.nombre];
    lista->InsertItem(i, ObtenerMensaje(fila.mensaje[0], fila.mensaje[1], fila.mensaje[2]));
    lista->SetItemText(i, 1, nombre);
    lista->SetItemText(i, 2, nombre[0] ? "*" : " ");
  }
}

BOOL CDlgComponentes::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* aviso = reinterpret_cast<NMITEMACTIVATE*>(lParam);
  if (aviso && aviso->hdr.idFrom == IDC_COMP_LISTA) {
    const int codigo = static_cast<int>(aviso->hdr.code);
    if (codigo == NM_CLICK || codigo == NM_DBLCLK) filaElegida_ = aviso->iItem;
  }
  return CDlgBase::OnNotify(wParam, lParam, result);
}

BOOL CDlgComponentes::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_COMP_SELECCIONAR) SeleccionarComponente();
    if (LOWORD(wParam) == IDC_COMP_SUPRIMIR) SuprimirComponente();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgComponentes::SeleccionarComponente() {
  const bool filaConFichero =
      filaElegida_ >= 0 && filaElegida_ < kNumFilas && kFilas[filaElegida_].componente >= 0;
  if (filaConFichero) {
    const FilaComponente& fila = kFilas[filaElegida_];
    char nombre[256] = "", elegido[256] = "", actual[260] = "";
    if (SeleccionarFichero(nombre, elegido, fila.descripcion, fila.extension, 1, "", 0, "") == 1) {
      const int estado = ObtenerComponenteProyecto(actual, fila.componente, g_RutaProyecto);
      bool seguir = estado != -1;
      if (seguir && fila.componente == COMPONENTE_CARTOGRAFIA)
        seguir = ComprobarRutaCartografia(elegido) == 1;
      if (seguir && fila.componente == COMPONENTE_CARTOGRAFIA) {
        char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
        {
          CWaitCursor espera;
          CImportadorDXF importador;
          seguir = importador.Importar(elegido, mensaje) == 1;
        }
        if (!seguir) {
          MostrarMensajeError(mensaje);
        } else if (mensaje[0]) {
          MostrarAviso(mensaje);  // the entities the import refused
        }
      }
      // A refused choice leaves the component as it was (after its box).
      if (seguir && FijarComponenteProyecto(elegido, fila.componente, nullptr) &&
          fila.componente == COMPONENTE_RASANTE)
        DetectarTipoAcuerdoRasante(elegido);
    }
  }
  RellenarListaComponentes();
}

void CDlgComponentes::SuprimirComponente() {
  if (filaElegida_ >= 0 && filaElegida_ < kNumFilas && kFilas[filaElegida_].componente >= 0) {
    const int componente = kFilas[filaElegida_].componente;
    if (componente == COMPONENTE_CARTOGRAFIA) {
      char dxf[260] = "";
      if (ObtenerComponenteProyecto(dxf, componente, g_RutaProyecto) == 1) {
        if (dxf[0]) {
          char cache[260];
          RutaCacheDxf(dxf, cache, sizeof cache);
          BorrarFichero(cache);
        }
        QuitarComponenteProyecto("", componente);
      }
    } else {
      QuitarComponenteProyecto("", componente);
      if (componente == COMPONENTE_RESULTADOS) g_RutaResultados[0] = '\0';
    }
  }
  RellenarListaComponentes();
}
