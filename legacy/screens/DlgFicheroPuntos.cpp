// The points file manager: template resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgFicheroPuntos.h"

#include <cstring>

#include "collection/DlgListado.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/plano/ConexionCAD.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "tools/DlgEdicionPuntos.h"
#include "tools/NombresGuardados.h"

namespace {

// The drawing item of the points (the project drawing's code).
constexpr int ELEMENTO_DIBUJO_PUNTOS = 0;
// The browser's filter of point files: "pun;prn;csv".
constexpr int FILTRO_FICHEROS_PUNTOS = 6;

const RegTipoGestor kTipoPuntos{
    .plantilla = IDD_FICHERO_PUNTOS,
    .componente = COMPONENTE_PUNTOS,
    .extension = "pun",
    .titulo = {0, 1, 7},
    .errorCrear = {0, 4, 8},
    .errorBorrar = {0, 4, 9},
};

// The extension of a path (the text after its last "."), empty when it has none.
std::string Extension(const char* ruta) {
  // A dot before the last backslash belongs to a folder name. "C:\obra.v2\puntos" gives an empty
  // text, and "C:\obra\a.b.csv" gives "csv".
  const char* punto = std::strrchr(ruta, '.');
  const char* barra = std::strrchr(ruta, '\\');
  if (!punto || (barra && punto < barra)) return "";
  return punto + 1;
}

}  // namespace

// The point is reset first, so fields that a base does not supply keep their initial values. Name
// and description are cut to the size of the point's fields.
void PuntoDeBase(const RegBase& base, RegPunto* punto) {
  *punto = RegPunto{};
  CopiarTextoAcotado(punto->nombre, sizeof punto->nombre, base.nombre);
  punto->x = base.x;
  punto->y = base.y;
  punto->z = base.z;
  CopiarTextoAcotado(punto->codigo, sizeof punto->codigo, base.descripcion);
}

CDlgFicheroPuntos::CDlgFicheroPuntos(CWnd* padre) : CDlgFicheroComponente(padre, kTipoPuntos) {}

void CDlgFicheroPuntos::PrepararBotones() {
  PonerTextosComunes();
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 1, 109));
  SetDlgItemText(IDC_LISTADO, ObtenerMensaje(0, 1, 21));
  SetDlgItemText(IDC_CREAR_DE_BASES, ObtenerMensaje(0, 1, 33));
  SetDlgItemText(IDC_GENERAR_MALLA, ObtenerMensaje(0, 1, 24));
  SetDlgItemText(IDC_TRASLADAR_PUNTOS, ObtenerMensaje(0, 2, 65));
  SetDlgItemText(IDC_GIRAR_PUNTOS, ObtenerMensaje(0, 2, 53));
}

void CDlgFicheroPuntos::AbrirEditor(int modo) {
  EjecutarEditor<CDlgEdicionPuntos>(modo);
}

// Replaces the shared selection in order to open the browser with the wider filter. The path
// becomes the current file before VincularFichero, which binds whatever file is current.
void CDlgFicheroPuntos::Seleccionar() {
  char ruta[260] = "";
  const int elegido = ElegirFichero(ruta, 1, "Abrir", FILTRO_FICHEROS_PUNTOS);
  FijarFicheroActual(ruta);  // a cancel leaves no current file
  if (!elegido) {
    DibujarEstado();
    return;
  }
  if (!VincularFichero()) return;
  const std::string extension = Extension(ruta);
  // The comparison ignores case, so "PRN" also gets the notice. It appears only after the file is
  // bound.
  if (CompararSinMayusculas(extension.c_str(), "prn") == 0 ||
      CompararSinMayusculas(extension.c_str(), "csv") == 0)
    MostrarInformacion(ObtenerMensaje(0, 4, 75));
}

// The configuration picks the destination, CAD program or map view, so nothing is drawn if it
// cannot be loaded. Only the map view demands a bound file.
void CDlgFicheroPuntos::Dibujar() {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  if (configuracion.dibujoPuntosCAD) {
    // The project's points, bound here or not, go to the CAD program.
    char puntos[260] = "";
    // An empty path is what the CAD connection gets when the project has no points component.
    if (ComponenteProyecto(puntos) != 1) puntos[0] = '\0';
    CConexionCAD cad;
    cad.DibujarPuntosEnCAD(puntos);
    return;
  }
  if (!Vinculado()) {
    MostrarAviso(ObtenerMensaje(0, 4, 60));
    return;
  }
  // The catalogue text is the layer name that limits which entities describe a tap.
  DibujarPantallaCompleta(ELEMENTO_DIBUJO_PUNTOS, ObtenerMensaje(0, 4, 134));
}

// The base is picked from a listing, read by name from the project's bases file, turned into a
// point and inserted. The target is the project's points component, not the current file shown on
// the screen, and the two can differ when the current file is not bound.
void CDlgFicheroPuntos::CrearDeBases() {
  UpdateData(TRUE);
  char bases[260] = "";
  if (ObtenerComponenteProyecto(bases, COMPONENTE_BASES, g_RutaProyecto) != 1) bases[0] = '\0';
  CDlgListado listado(this);
  listado.ActivarSeleccion();
  listado.EstablecerFichero(LISTADO_BASES, bases);
  // Accepting the listing without a chosen base has an empty name and counts as a cancel.
  if (listado.DoModal() != IDOK || !listado.BaseElegida().nombre[0]) return;
  const char* nombre = listado.BaseElegida().nombre;
  int indice = 0;
  // Serves as an existence check with its own message; the index is not needed because the record
  // is read by name below.
  if (!BuscarIndiceBase(nombre, bases, &indice)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 6));
    return;
  }
  RegBase base{};
  if (!LeerBasePorNombre(&base, bases, nombre, 0)) return;
  RegPunto punto;
  PuntoDeBase(base, &punto);
  char puntos[260] = "";
  // The order matters: the insertion is tried only with a component path in puntos. A missing
  // component and a failed insertion end in the same error.
  if (ComponenteProyecto(puntos) == 1 &&
      InsertarRegistro(puntos, TIPO_FICHERO_PUNTOS, sizeof(RegPunto), &punto, nullptr)) {
    MostrarInformacion(ObtenerMensaje(0, 4, 76));
    DibujarEstado();
    return;
  }
  MostrarMensajeError(ObtenerMensaje(0, 4, 7));
}

// The chosen points are collected in a local list whose address goes to the tool, so the list must
// outlive that call. The status line is composed again only when the tool reports success.
void CDlgFicheroPuntos::HerramientaSobrePuntos(bool girar) {
  const RegPantallasGestores& pantallas = PantallasGestores();
  const HerramientaPuntos herramienta = girar ? pantallas.girarPuntos : pantallas.trasladarPuntos;
  // Both hooks are checked before anything is shown, so the user is not asked to choose points for
  // a tool that is not registered.
  if (!pantallas.seleccionPuntos || !herramienta) return;
  CVectorBloques<RegPunto> puntos(128);
  // Any result other than 1 ends quietly, before the tool runs.
  if (pantallas.seleccionPuntos(this, &puntos) != 1) return;
  if (!herramienta(this, &puntos)) {
    // Index 11 is the rotation's error and 10 the shift's.
    MostrarMensajeError(ObtenerMensaje(0, 4, girar ? 11 : 10));
    return;
  }
  DibujarEstado();
}

bool CDlgFicheroPuntos::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      Editar();
      return true;
    case IDC_DIBUJAR:
      Dibujar();
      return true;
    case IDC_LISTADO: {
      CDlgListado listado(this);
      // The listing takes the current file whether bound or not, unlike the map drawing.
      listado.EstablecerFichero(LISTADO_PUNTOS, Fichero());
      listado.DoModal();
      DibujarEstado();
      return true;
    }
    case IDC_CREAR_DE_BASES:
      CrearDeBases();
      return true;
    case IDC_GENERAR_MALLA:
      return true;
    case IDC_TRASLADAR_PUNTOS:
      HerramientaSobrePuntos(false);
      return true;
    case IDC_GIRAR_PUNTOS:
      HerramientaSobrePuntos(true);
      return true;
    default:
      return false;
  }
}
