// The axis file manager: template resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgFicheroEjes.h"

#include <cmath>
#include <cstdio>

#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "alignment/ventanas/DlgEdicionEjes.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "collection/DlgTomarEje.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Ficheros.h"
#include "core/FicherosCartografia.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "tools/NombresGuardados.h"

namespace {

// Drawing items of the project drawing: the axis and the cartography.
constexpr int ELEMENTO_DIBUJO_EJE = 2;
constexpr int ELEMENTO_DIBUJO_CARTOGRAFIA = 3;
// The information button of the map view's bar, normal and pressed.
constexpr int BMP_INFORMACION = 518, BMP_INFORMACION_PULSADO = 519;

// The fields left out keep their defaults: the status line counts records, a cancelled choice does
// not keep the current file, and deleting asks the short question.
const RegTipoGestor kTipoEjes{
    .plantilla = IDD_FICHERO_EJES,
    .componente = COMPONENTE_EJE,
    .extension = "eje",
    .titulo = {0, 1, 9},
    .errorCrear = {0, 3, 95},
    .errorBorrar = {0, 3, 96},
};

// Drawing action that ConvertirPolilinea hands to the full-screen view, with no data of its own.
// The drawing hook may be null; then nothing is drawn, but the bar and the view are still set up.
// The button is added between CrearBotonesBarra and MostrarBarra, so the bar already has it when
// shown.
void DibujarCartografia(CVistaMapa* vista, void*) {
  const int elemento = ELEMENTO_DIBUJO_CARTOGRAFIA;
  if (DibujoProyectoVista proyecto = ObtenerDibujoProyectoVista()) proyecto(vista, &elemento, 1, "");
  vista->CrearBotonesBarra();
  vista->AnadirBotonBarra(BMP_INFORMACION, BMP_INFORMACION_PULSADO, &CVistaMapa::AlPulsarInformacion,
                          vista, nullptr, true, true);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

}  // namespace

// Walks the points once, writing each row before adding the length of the straight that leaves it.
// Points (0,0), (3,4), (3,10) have lengths 5 and 6, so the rows get chainages 0, 5 and 11. Two
// equal consecutive points give length 0 and share one chainage.
int EscribirEjeDePolilinea(const char* fichero, const RegInfoEntidad& entidad) {
  // Checked before the file is opened: a refusal leaves the file as it was.
  // The block vector reads only through its non-const accessors.
  auto& puntos = const_cast<CVectorBloques<RegPuntoInfoEntidad>&>(entidad.puntos);
  const int n = puntos.ObtenerNumElementos();
  if (n < 2) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 97));
    return 0;
  }
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 98));
    return 0;
  }
  // The azimuth lives outside the loop so that the last point, which has no next one, still holds
  // the value of the straight arriving at it.
  double pk = 0.0, azimut = 0.0;
  for (int i = 0; i < n; ++i) {
    const RegPuntoInfoEntidad& p = *puntos.ObtenerElemento(i);
    double longitud = 0.0;
    if (i + 1 < n) {
      const RegPuntoInfoEntidad& q = *puntos.ObtenerElemento(i + 1);
      // Both heights are passed as 0 and the length uses only X and Y, so chainages are distances
      // in plan.
      azimut = CalcularAzimut(RegPunto3D{p.x, p.y, 0}, RegPunto3D{q.x, q.y, 0});
      longitud = std::hypot(q.x - p.x, q.y - p.y);
    }
    if (std::fprintf(f, "%0.3lf\t%0.3lf\t%0.3lf\t%0.4lf\t%0.3lf\t%0.3lf\n", pk, p.x, p.y, azimut,
                     0.0, 0.0) < 0) {
      // A failed row drops everything written so far, so a half-written axis never replaces the
      // file.
      destino.Abort();
      MostrarMensajeError(ObtenerMensaje(0, 3, 98));
      return 0;
    }
    // The full-precision length is added, not the printed one, so rounding to three decimals does
    // not build up along the axis.
    pk += longitud;
  }
  // Success depends on this step too: rows that were all written still count as an error if the
  // replacement fails.
  if (!destino.Commit()) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 98));
    return 0;
  }
  return 1;
}

CDlgFicheroEjes::CDlgFicheroEjes(CWnd* padre) : CDlgFicheroComponente(padre, kTipoEjes) {}

void CDlgFicheroEjes::PrepararBotones() {
  PonerTextosComunes();
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 1, 109));
  SetDlgItemText(IDC_EJE_PUNTOS, ObtenerMensaje(0, 1, 29));
  SetDlgItemText(IDC_CALCULAR_EJE, ObtenerMensaje(0, 1, 30));
}

// Same sequence as EjecutarEditor, written out because this editor takes its starting position
// through FijarIndice. File, index and mode must be set before DoModal, which returns only when
// the editor closes; the status line is then composed from the edited file.
void CDlgFicheroEjes::AbrirEditor(int modo) {
  CDlgEdicionEjes editor(this);
  editor.FijarFichero(Fichero());
  editor.FijarIndice(-1);
  editor.FijarModo(modo);
  editor.DoModal();
  DibujarEstado();
}

// The text mixes two sources: X and Y are the tapped coordinates, while chainage, azimuth,
// parameter and radius come from the element that CalcularPkDesplazamiento fills in.
int DescribirPuntoEnEje(double x, double y, RegElementoEje* registros, int n, RegInfoEntidad* info) {
  // Emptied first, so a miss cannot leave the text of an earlier point behind.
  info->Vaciar();
  const RegPunto3D punto{x, y, 0};
  RegElementoEje resultado{};
  double desplazamiento = 0;
  if (!CalcularPkDesplazamiento(&punto, n, registros, &resultado, &desplazamiento, 0, 0.0, 1, 1)) {
    // The null coordinate is the same mark that InformarPk tests to recognise that there is no
    // point.
    info->x = info->y = COORDENADA_INFO_NULA;
    return 0;
  }
  char texto[TAM_TEXTO_INFO_ENTIDAD];
  std::snprintf(texto, sizeof texto,
                "%s: %0.3lf\nX: %0.3lf\nY: %0.3lf\n%s: %0.4lf\n%s: %0.3lf\n%s: %0.3lf\n",
                ObtenerMensaje(0, 1, 80), resultado.pk, x, y, ObtenerMensaje(0, 1, 94),
                resultado.azimut, ObtenerMensaje(0, 2, 18), resultado.parametro,
                ObtenerMensaje(0, 1, 95), resultado.radio);
  info->FijarTexto(texto);
  info->x = x;
  info->y = y;
  return 1;
}

// Static because the view takes a plain function pointer; the manager comes back through dato. It
// reads registros_ and numRegistros_, which Dibujar sets only while the map is open.
void CDlgFicheroEjes::InformarPk(CVistaMapa* vista, void* dato) {
  auto* gestor = static_cast<CDlgFicheroEjes*>(dato);
  double x = 0, y = 0;
  vista->ObtenerPuntoSeleccionado(x, y);
  if (x == COORDENADA_INFO_NULA || y == COORDENADA_INFO_NULA) return;
  RegInfoEntidad info;
  // The result is not tested: on a miss the emptied info is set as the selection, replacing the
  // previous description.
  DescribirPuntoEnEje(x, y, gestor->registros_, gestor->numRegistros_, &info);
  vista->FijarSeleccion(info);
}

void CDlgFicheroEjes::Dibujar() {
  if (!Vinculado()) {
    MostrarAviso(ObtenerMensaje(0, 4, 57));
    return;
  }
  // Only a negative count is a failure here; an empty file gives 0 and goes on to the reading.
  const int cuenta = ContarRegistros(Fichero());
  if (cuenta < 0) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 94));
    return;
  }
  // The extra row keeps the request above zero when the file has no records. From here on, each
  // way out must release the buffer.
  auto* registros = static_cast<RegElementoEje*>(ReservarMemoria(cuenta + 1, sizeof(RegElementoEje)));
  if (!registros) return;
  int leido = 0;
  {
    // The inner block ends the wait cursor before an error message or the map appears.
    CWaitCursor espera;
    leido = LeerRegistrosEje(registros, Fichero());
  }
  if (!leido) {
    LiberarMemoria(registros);
    MostrarMensajeError(ObtenerMensaje(0, 3, 94));
    return;
  }
  // Lends the buffer to InformarPk for the duration of the drawing call. The members do not own
  // it: they are cleared before the memory is released, so no pointer to freed records remains.
  registros_ = registros;
  numRegistros_ = cuenta;
  DibujarPantallaCompleta(ELEMENTO_DIBUJO_EJE, "", &CDlgFicheroEjes::InformarPk);
  registros_ = nullptr;
  numRegistros_ = 0;
  LiberarMemoria(registros);
}

// Measuring needs a station, so the orientation runs first when there is none; -2000 or a cancel
// ends here. The chosen path goes straight to the measuring screen, without being made this
// manager's current file or bound here.
void CDlgFicheroEjes::EjeDePuntos() {
  if (!HayEstacion()) {
    const int resultado = EjecutarOrientacion();
    if (resultado == -2000 || resultado == IDCANCEL) return;
  }
  char ruta[260] = "";
  if (!ElegirFichero(ruta, 0)) return;
  CDlgTomarEje pantalla(this);
  pantalla.EstablecerFicheroEje(ruta);
  pantalla.DoModal();
}

// The file is written last, after the drawing is found, its cache prepared, the destination chosen
// and the polyline picked. Leaving at an earlier step therefore does not write to the chosen
// destination.
void CDlgFicheroEjes::ConvertirPolilinea() {
  char lista[2048] = "";
  // Without a cartography component the list is emptied, so the split below works on an empty
  // text.
  if (ObtenerComponenteProyecto(lista, COMPONENTE_CARTOGRAFIA, g_RutaProyecto) != 1) lista[0] = '\0';
  char dibujo[256] = "";
  int hayDibujo = 0;
  CVectorBloques<RegCadena> otros(128);
  SepararFicherosCartografia(lista, dibujo, &hayDibujo, &otros);
  if (!ComprobarExisteFichero(dibujo) || !hayDibujo) {
    MostrarAviso(ObtenerMensaje(0, 4, 59));
    return;
  }
  if (!PrepararCacheDibujoDXF(dibujo, nullptr)) return;
  char ruta[260] = "";
  if (!ElegirFichero(ruta, 0)) return;
  CDlgVistaGraficaCompleta pantalla(this);
  pantalla.FijarAccion(&DibujarCartografia, nullptr);
  pantalla.FijarRefrescoEstado(false);
  if (pantalla.DoModal() != IDOK) return;
  RegInfoEntidad seleccion;
  if (!pantalla.Vista().ObtenerSeleccion(seleccion)) return;
  // Only success is announced here, because EscribirEjeDePolilinea shows its own errors.
  if (EscribirEjeDePolilinea(ruta, seleccion)) MostrarInformacion(ObtenerMensaje(0, 4, 73));
}

// True means the id belongs to this manager, even if the action was cancelled or refused with a
// warning.
bool CDlgFicheroEjes::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      Editar();
      return true;
    case IDC_DIBUJAR:
      Dibujar();
      return true;
    case IDC_EJE_PUNTOS:
      EjeDePuntos();
      return true;
    case IDC_CALCULAR_EJE:
      // The calculation screen is a registered hook; while it is null the button is answered
      // without doing anything.
      if (PantallaCalculoPuntosEje calculo = PantallasGestores().calculoPuntosEje) calculo(this);
      return true;
    case IDC_CONVERTIR_POLILINEA:
      ConvertirPolilinea();
      return true;
    default:
      return false;
  }
}
