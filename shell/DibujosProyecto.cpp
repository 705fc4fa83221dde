/*
 * Runs the full-screen graphic view of chosen project items and answers the taps made on it.
 * MostrarDibujoProyecto first loads what the drawing's pick needs into an EstadoDibujo, and opens
 * nothing when that fails. MostrarVista then runs the modal screen, which calls PrepararDibujo to
 * draw the items, build the bar and install the callbacks; AlSeleccionar later sends a tap to the
 * function for its pick. The callbacks receive the state as an untyped pointer to an object on the
 * opener's stack, so it must live until the modal view closes. A rectangle drawn on the surface
 * opens a nested view with its own state.
 */
#include "shell/DibujosProyecto.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "cartography/InfoEntidad.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/FicheroRasante.h"
#include "roadmodel/Superficie.h"

namespace {

// A tapped point's coordinates when the tap found none.
constexpr double SIN_COORDENADA = -99999999.0;

// The state that one open view shares among its callbacks. dibujo points at the caller's record
// and is not copied, so that record must outlive the view too.
struct EstadoDibujo {
  const RegDibujoMenu* dibujo = nullptr;
  // The spare record is the last one and is not an element: the element count is size() - 1, and
  // an unread alignment gives -1.
  std::vector<RegElementoEje> eje;  // the alignment's records (SELECCION_EJE), with one spare
  std::shared_ptr<CSuperficie> superficie;  // SELECCION_SUPERFICIE, shared with its window view
  char fichero[TAM_RUTA] = "";  // SELECCION_PERALTES, SELECCION_RASANTE: the component's file
  // The window view of the surface: the rectangle drawn on the whole surface.
  bool conVentana = false;
  // Read only when conVentana is true.
  RegExtension ventana;
  // The drawing job behind the factor button: the drawing's items again, at the view's
  // factor, on the thread that presses it. Owned by the screen's opener (MostrarVista).
  CDlgProgresoDibujo* trabajoFactor = nullptr;
};

// A name longer than the record's field is cut, not rejected.
void AnadirCapa(CVectorBloques<RegNombreCapa>* capas, const char* nombre) {
  RegNombreCapa capa{};
  std::snprintf(capa.nombre, sizeof capa.nombre, "%s", nombre);
  capas->Anadir(capa);
}

// The layers searched are named by catalogue messages, so these must be the same messages that
// name the layers in the drawing. The default case also serves the cartography pick.
void SeleccionarEntidad(CVistaMapa* vista, double x, double y, int seleccion) {
  CVectorBloques<RegNombreCapa> capas(4);
  switch (seleccion) {
    case SELECCION_PUNTOS: AnadirCapa(&capas, ObtenerMensaje(0, 4, 134)); break;
    case SELECCION_BASES: AnadirCapa(&capas, ObtenerMensaje(0, 4, 135)); break;
    case SELECCION_LECTURAS:
      AnadirCapa(&capas, ObtenerMensaje(0, 4, 135));
      AnadirCapa(&capas, ObtenerMensaje(0, 4, 134));
      break;
    default: AnadirCapa(&capas, ObtenerMensaje(0, 4, 148)); break;
  }
  RegInfoEntidad info;
  vista->BuscarEntidadCercana(info, x, y, capas);
  vista->FijarSeleccion(info);
}

// Projects the tap onto the alignment. The selection is set even when the projection fails, so a
// blank record then replaces the one from the previous tap; the surface, cross-fall and vertical
// alignment picks do the same.
void SeleccionarEnEje(CVistaMapa* vista, double x, double y, EstadoDibujo* estado) {
  // Leaves the spare record out: three elements read make a vector of four and n = 3.
  const int n = static_cast<int>(estado->eje.size()) - 1;
  RegInfoEntidad info;
  const RegPunto3D punto{x, y, 0};
  RegElementoEje pie{};
  double desplazamiento = 0;
  if (n > 0 && CalcularPkDesplazamiento(&punto, n, estado->eje.data(), &pie, &desplazamiento, 0, 0,
                                        0, 0)) {
    const char* formato = ObtenerMensaje(0, 7, 1);
    char texto[TAM_BUFFER_MENSAJE + 96];
    // Catalogue text becomes a printf format only after its conversions are checked against the
    // arguments passed; a mismatch would be undefined behaviour, so a fixed format stands in.
    if (FormatoCatalogoValido(formato, "fff"))
      std::snprintf(texto, sizeof texto, formato, pie.pk, desplazamiento,
                    ConvertirAnguloDesdeGon(g_UnidadAngular, pie.azimut));
    else
      std::snprintf(texto, sizeof texto, "%0.3lf %0.3lf %0.4lf", pie.pk, desplazamiento,
                    ConvertirAnguloDesdeGon(g_UnidadAngular, pie.azimut));
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
  }
  vista->FijarSeleccion(info);
}

void SeleccionarEnSuperficie(CVistaMapa* vista, double x, double y, EstadoDibujo* estado) {
  RegInfoEntidad info;
  double cota = 0;
  if (estado->superficie->CotaEnPunto(RegPunto3D{x, y, 0}, &cota)) {
    // The window view has its own message for the same value.
    const char* formato = estado->conVentana ? ObtenerMensaje(1, 9, 44) : ObtenerMensaje(1, 5, 181);
    char texto[TAM_BUFFER_MENSAJE + 64];
    if (FormatoCatalogoValido(formato, "f"))
      std::snprintf(texto, sizeof texto, formato, cota);
    else
      std::snprintf(texto, sizeof texto, "%0.3lf", cota);
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
  }
  vista->FijarSeleccion(info);
}

// In this drawing the horizontal coordinate is the chainage. The vertical one plays no part in the
// lookup and only places the selection.
void SeleccionarEnPeraltes(CVistaMapa* vista, double x, double y, EstadoDibujo* estado) {
  RegInfoEntidad info;
  double izquierdo = 0, derecho = 0;
  if (ObtenerPeralteEnPk(&izquierdo, &derecho, estado->fichero, x)) {
    const char* formato = ObtenerMensaje(1, 9, 43);
    char texto[TAM_BUFFER_MENSAJE + 96];
    if (FormatoCatalogoValido(formato, "fff"))
      std::snprintf(texto, sizeof texto, formato, x, izquierdo, derecho);
    else
      std::snprintf(texto, sizeof texto, "%0.3lf %0.3lf %0.3lf", x, izquierdo, derecho);
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
  }
  vista->FijarSeleccion(info);
}

// Looks up the design height at the tapped chainage in the file, so the height told does not
// depend on how high the user taps.
void SeleccionarEnRasante(CVistaMapa* vista, double x, double y, EstadoDibujo* estado) {
  RegInfoEntidad info;
  double cota = 0, pendiente = 0;
  if (ObtenerCotaRasanteEnPk(estado->fichero, x, &cota, 0)) {
    char texto[2 * TAM_BUFFER_MENSAJE + 128];
    // Factor 1, because this elevation comes from the file and not from the drawing's exaggerated
    // vertical scale. The text is held to half the buffer to leave room for the grade.
    TextoSeleccionPerfil(x, cota, 1, texto, TAM_BUFFER_MENSAJE + 64);
    const char* formato = ObtenerMensaje(1, 9, 46);
    // Without a grade or a usable format the chainage and elevation are still shown alone.
    if (CalcularPendienteRasanteEnPkFichero(&pendiente, estado->fichero, x) &&
        FormatoCatalogoValido(formato, "f")) {
      char grado[TAM_BUFFER_MENSAJE + 64];
      // The grade is a ratio and is shown in percent: 0.025 gives 2.5.
      std::snprintf(grado, sizeof grado, formato, pendiente * 100.0);
      std::snprintf(texto + std::strlen(texto), sizeof texto - std::strlen(texto), "  %s", grado);
    }
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
  }
  vista->FijarSeleccion(info);
}

// Pick callback that PrepararDibujo installs; dato is the view's EstadoDibujo.
void AlSeleccionar(CVistaMapa* vista, void* dato) {
  auto* estado = static_cast<EstadoDibujo*>(dato);
  // Both start at the marker so that a tap without a point can be recognised below; the current
  // selection is then left as it was. The exact comparison holds because the marker is assigned,
  // never computed.
  double x = SIN_COORDENADA, y = SIN_COORDENADA;
  vista->ObtenerPuntoSeleccionado(x, y);
  if (x == SIN_COORDENADA || y == SIN_COORDENADA) return;
  switch (estado->dibujo->seleccion) {
    case SELECCION_EJE: SeleccionarEnEje(vista, x, y, estado); break;
    case SELECCION_SUPERFICIE: SeleccionarEnSuperficie(vista, x, y, estado); break;
    case SELECCION_PERALTES: SeleccionarEnPeraltes(vista, x, y, estado); break;
    case SELECCION_RASANTE: SeleccionarEnRasante(vista, x, y, estado); break;
    case SELECCION_PERFIL: {
      char texto[TAM_BUFFER_MENSAJE + 64];
      // The factor is asked for at the tap, since the factor button can change it while the view
      // is open.
      TextoSeleccionPerfil(x, y, vista->ObtenerFactorDibujo(), texto, sizeof texto);
      RegInfoEntidad info;
      info.FijarTexto(texto);
      info.x = x;
      info.y = y;
      vista->FijarSeleccion(info);
      break;
    }
    default: SeleccionarEntidad(vista, x, y, estado->dibujo->seleccion); break;
  }
}

// Declared ahead because the calls form a circle: MostrarVista installs it, it installs
// AlRectanguloSuperficie, and that one calls MostrarVista again.
void PrepararDibujo(CVistaMapa* vista, void* dato);

// OK of the area view: the area and length of the points measured, in the measuring result
// box, before the view closes; fewer than three points cannot enclose one, and the view
// stays for more.
bool AceptarArea(CVistaMapa* vista, void*) {
  if (vista->NumeroPuntosMedicion() < 3) {
    MostrarAviso(ObtenerMensaje(0, 4, 50));
    return false;
  }
  vista->MostrarMedicion();
  return true;
}

// The graphic view of the drawing with the state's files already read.
int MostrarVista(CWnd* padre, EstadoDibujo* estado, RegInfoEntidad* seleccion) {
  // Before the screen, so that it outlives the view whose button holds it.
  CDlgProgresoDibujo trabajoFactor;
  estado->trabajoFactor = &trabajoFactor;
  CDlgVistaGraficaCompleta pantalla(padre);
  const RegDibujoMenu& dibujo = *estado->dibujo;
  if (dibujo.titulo && dibujo.titulo[0]) pantalla.FijarTitulo(dibujo.titulo);
  pantalla.FijarAccion(&PrepararDibujo, estado);
  if (dibujo.medirArea) pantalla.FijarAccionAceptar(&AceptarArea, nullptr);
  const int resultado = static_cast<int>(pantalla.DoModal());
  // Copied out while the screen object still exists, and whatever the result was, so a caller that
  // wants the selection only after OK must check the returned value.
  if (seleccion) pantalla.Vista().ObtenerSeleccion(*seleccion);
  // The job is destroyed on return but the state belongs to the caller, so the pointer must not
  // stay behind.
  estado->trabajoFactor = nullptr;
  return resultado;
}

// The rectangle drawn on the surface: a second view of the surface inside it.
constexpr int kElementosVentanaSuperficie[] = {12};
// The drawing record and the state are locals here; that works because MostrarVista does not
// return until the second view has closed.
void AlRectanguloSuperficie(CVistaMapa* vista, void* dato) {
  const auto* estado = static_cast<const EstadoDibujo*>(dato);
  RegPunto3D inicio{}, fin{};
  vista->ObtenerSegmento(inicio, fin);
  const RegDibujoMenu dibujo{kElementosVentanaSuperficie, 1, ObtenerMensaje(0, 9, 38),
                             BOTON_DIBUJO_FACTOR, 1, SELECCION_SUPERFICIE};
  EstadoDibujo ventana;
  ventana.dibujo = &dibujo;
  // Shares the surface already read, so the file is not read a second time.
  ventana.superficie = estado->superficie;
  // Besides choosing the extent and the message, this keeps PrepararDibujo from offering the
  // rectangle button again, so the views nest one level deep.
  ventana.conVentana = true;
  ventana.ventana = RegExtension(inicio, fin);
  MostrarVista(vista->GetParent(), &ventana, nullptr);
}

// Fills the view: items first, then the bar and its callbacks, then the display. Without an
// installed drawing job the bar is still built, but no items are drawn.
void PrepararDibujo(CVistaMapa* vista, void* dato) {
  auto* estado = static_cast<EstadoDibujo*>(dato);
  const RegDibujoMenu& dibujo = *estado->dibujo;
  if (DibujoProyectoVista dibujar = ObtenerDibujoProyectoVista())
    dibujar(vista, dibujo.elementos, dibujo.numElementos, "");
  vista->CrearBotonesBarra();
  if (dibujo.botones & BOTON_DIBUJO_PROPIEDADES)
    vista->AnadirBotonBarra(BMP_PROPIEDADES, BMP_PROPIEDADES_PULSADO, &CVistaMapa::AlPulsarPropiedades,
                            vista, nullptr, false, false);
  if ((dibujo.botones & BOTON_DIBUJO_FACTOR) && estado->trabajoFactor) {
    CVectorBloques<int> elementos(128);
    for (int i = 0; i < dibujo.numElementos; ++i) elementos.Anadir(dibujo.elementos[i]);
    // The job gets its view and items before its button goes on the bar, so a press finds it
    // ready.
    estado->trabajoFactor->Preparar(vista, elementos, "");
    estado->trabajoFactor->AnadirBotonFactor(*vista);
  }
  if (dibujo.botones & BOTON_DIBUJO_INFORMACION)
    vista->AnadirBotonBarra(BMP_INFORMACION, BMP_INFORMACION_PULSADO,
                            &CVistaMapa::AlPulsarInformacion, vista, nullptr, true, true);
  if (dibujo.seleccion == SELECCION_SUPERFICIE && !estado->conVentana) {
    vista->AnadirBotonBarra(BMP_RECTANGULO, BMP_RECTANGULO_PULSADO, &CVistaMapa::AlPulsarRectangulo,
                            vista, nullptr, true, true);
    vista->FijarAccionRectangulo(&AlRectanguloSuperficie, estado);
  }
  if (dibujo.sinMedicion) vista->SinBarraMedicion();
  if (dibujo.seleccion != SELECCION_NINGUNA) vista->FijarAccionSeleccion(&AlSeleccionar, estado, 1);
  vista->MostrarBarra();
  vista->PrepararVista();
  // The area is measured from the start: the measuring bar is up with its measuring button
  // pressed, so that the first tap already takes a point.
  if (dibujo.medirArea) platform::ui::RunOnUiThread([vista] { vista->IniciarMedicion(); });
  // The window view shows the rectangle, at the scale its drawing area now has (set where
  // the view is drawn: this runs on the view's filling worker).
  if (estado->conVentana) {
    // Copied by value into the task, which then does not depend on the state when it runs on the
    // other thread.
    const RegExtension ventana = estado->ventana;
    platform::ui::RunOnUiThread([vista, ventana] {
      // The extent goes first, because the scale is then fitted to it.
      vista->FijarVentana(ventana);
      vista->AjustarEscalaAVentana();
    });
  }
  vista->Regenerar();
}

// The alignment's records for the pick, read under a wait cursor; (0,3,94) when they cannot be.
bool LeerEjeDibujo(EstadoDibujo* estado) {
  // When no alignment file is obtained this ends without a message of its own; only a failed
  // reading shows one here.
  char eje[TAM_RUTA];
  if (!ObtenerFicheroEje(eje, 1)) return false;
  CWaitCursor espera;
  CVectorBloques<RegElementoEje> registros(128);
  if (!LeerRegistrosEjeEnVector(&registros, eje)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 94));
    return false;
  }
  // Copied into contiguous storage, because the projection takes a plain pointer to the records.
  for (int i = 0; i < registros.ObtenerNumElementos(); ++i)
    estado->eje.push_back(*registros.ObtenerElemento(i));
  estado->eje.push_back(RegElementoEje{});
  return true;
}

// The project's surface for the pick; (1,5,182) when there is none to read.
bool LeerSuperficieDibujo(EstadoDibujo* estado) {
  char ruta[TAM_RUTA];
  estado->superficie = std::make_shared<CSuperficie>();
  CWaitCursor espera;
  // A missing path skips the reading, and both failures share one message. The surface object
  // stays in the state, but the caller then opens no view.
  if (ObtenerFicheroSuperficie(ruta) && estado->superficie->Leer(ruta)) return true;
  MostrarMensajeError(ObtenerMensaje(1, 5, 182));
  return false;
}

constexpr int kElementosArea[] = {11, 8, 3, 2, 0, 6, 1};
// Seven items, no extra buttons and the measuring bar kept. The title is null here because its
// text comes from the catalogue at run time.
constexpr RegDibujoMenu kDibujoArea{kElementosArea, 7, nullptr, 0, 0, SELECCION_NINGUNA, 1};

}  // namespace

int HayDibujoProyecto() { return ObtenerDibujoProyectoVista() ? 1 : 0; }

// Undoes the vertical exaggeration: y = 1250 with factor 10 tells 125.000. A factor of zero or
// less counts as 1, which avoids dividing by zero.
void TextoSeleccionPerfil(double x, double y, int factor, char* texto, int tam) {
  const double cota = y / (factor > 0 ? factor : 1);
  const char* formato = ObtenerMensaje(1, 9, 45);
  if (FormatoCatalogoValido(formato, "ff"))
    std::snprintf(texto, tam, formato, x, cota);
  else
    std::snprintf(texto, tam, "%0.3lf %0.3lf", x, cota);
}

// Returns 0 without opening the view when the pick's data cannot be had; picks not tested here
// need nothing loaded beforehand.
int MostrarDibujoProyecto(CDlgBase* ventana, const RegDibujoMenu& dibujo, RegInfoEntidad* seleccion) {
  EstadoDibujo estado;
  estado.dibujo = &dibujo;
  if (dibujo.seleccion == SELECCION_EJE && !LeerEjeDibujo(&estado)) return 0;
  if (dibujo.seleccion == SELECCION_SUPERFICIE && !LeerSuperficieDibujo(&estado)) return 0;
  // Cross-falls and the vertical alignment keep just the component's path; their files are
  // consulted again at each tap.
  if (dibujo.seleccion == SELECCION_PERALTES &&
      ObtenerComponenteProyecto(estado.fichero, COMPONENTE_PERALTES, g_RutaProyecto) != 1)
    return 0;
  if (dibujo.seleccion == SELECCION_RASANTE &&
      ObtenerComponenteProyecto(estado.fichero, COMPONENTE_RASANTE, g_RutaProyecto) != 1)
    return 0;
  return MostrarVista(ventana, &estado, seleccion);
}

void ComandoDibujarArea(CDlgBase* ventana, int) {
  // A local copy takes the title, since the shared record is constant; it lasts through the modal
  // call.
  RegDibujoMenu dibujo = kDibujoArea;
  dibujo.titulo = ObtenerMensaje(0, 1, 50);
  MostrarDibujoProyecto(ventana, dibujo);
}
