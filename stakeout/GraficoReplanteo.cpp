/*
 * Draws the picture of a stake-out screen into its map view, either as the project plan or as a
 * guidance circle around the design point. A screen fills PuntoDiseno and PuntoMedido, sets the
 * view up with IniciarVista or a line variant, and calls Dibujar after a measurement. Set-up
 * clears the layers, so it has to come before anything else is added, and it reassigns the zoom
 * buttons, which both modes share. AlternarModoVistaReplanteo stores the other mode in the
 * configuration and sets the view up again. The remaining functions step through chainages, open
 * dialogs with reading paused and format guidance texts.
 */
#include "stakeout/GraficoReplanteo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cartography/FormasMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/pantallas/DlgCoordenadas.h"
#include "planview/mapa/VistaMapa.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/TextosReplanteo.h"

const char* const CAPA_TEMPORAL_REPLANTEO = "TEMPORAL";
const char* const CAPA_LINEA_REPLANTEO = "LINEA";

// Both globals are written while the plan is drawn; DibujarGuia leaves them alone, so in guidance
// mode they keep the points of the last plan drawing.
RegPunto3D g_PuntoObjetivoReplanteo{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO,
                                    SIN_VALOR_REPLANTEO};
RegPunto3D g_PuntoMedidoReplanteo{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};

namespace {

constexpr COLORREF kAzul = RGB(0, 0, 255);
constexpr COLORREF kNegro = RGB(0, 0, 0);
// Command-bar buttons of the map view (their normal bitmap ids).
constexpr int kBotonZoomExtension = 460;
constexpr int kBotonZoomVentana = 465;
constexpr int kBotonAmpliar = 462;
constexpr int kBotonReducir = 464;
// A zoom-out step of the view, and the smallest guidance radius as a part of the
// configured one (2 m gives 0.125 m).
constexpr double kPasosAmpliacionGuia = 16.0;
// Half-angle of the arrow's head (gons).
constexpr double kMediaPuntaFlecha = 15.0;
// The marker's styles: 1 in remote-control mode and inside the guidance circle.
constexpr int kEstiloMarcaNormal = 0;
constexpr int kEstiloMarcaCerca = 1;
// The stake-out tool modes of the view.
constexpr int kHerramientaDesplazar = 4;
constexpr int kSinHerramienta = 0;

const RegPunto3D kSinPunto{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};

// Unit vector of an azimuth in gons (X east, Y north).
RegPunto3D Hacia(const RegPunto3D& origen, double azimut, double distancia) {
  // 200 gons are pi radians. Azimuths run clockwise from north, so the sine goes to X and the
  // cosine to Y: azimuth 100 and distance 2 from (0,0) give (2,0). The result has height 0
  // whatever the origin's height.
  const double r = azimut * M_PI / 200.0;
  return RegPunto3D{origen.X + distancia * std::sin(r), origen.Y + distancia * std::cos(r), 0.0};
}

// A thickness of 0 keeps the segment's own default. The new object is meant to be passed straight
// to AnadirEntidad; nothing here deletes it.
CSegmentoMapa* Segmento(const RegPunto3D& a, const RegPunto3D& b, COLORREF color, int grosor) {
  auto* s = new CSegmentoMapa(a, b);
  s->FijarColor(color);
  if (grosor > 0) s->FijarGrosor(grosor);
  return s;
}

// Do not keep the returned layer name: the catalogue reuses its buffers in a ring, so a stored
// pointer would later show another text. Fetch it again at each use.
const char* CapaCirculo() { return ObtenerMensaje(1, 6, 14); }
const char* CapaObjetivo() { return ObtenerMensaje(1, 9, 105); }

void CrearCapaFranjaOculta(CVistaMapa* vista) {
  const char* franja = NombreCapaMapa(INDICE_CAPA_FRANJA);
  // Every EliminarCapas in this class is followed by this call, which makes sure the strip layer
  // exists before it is hidden.
  vista->AsegurarCapa(franja);
  vista->FijarVisibleCapa(franja, false);
}

}  // namespace

CGraficoReplanteo::CGraficoReplanteo() : radioGuia_(g_Configuracion->distanciaModoCercano) {
  // The globals are shared by all objects, so constructing one also resets what another has drawn.
  g_PuntoObjetivoReplanteo = kSinPunto;
  g_PuntoMedidoReplanteo = kSinPunto;
}

void CGraficoReplanteo::CrearFuente() {
  // A repeated call keeps the existing font, because CreateFont must not run on an object that
  // already holds a handle.
  if (fuente_.GetSafeHandle()) return;
  fuente_.CreateFont(13, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
}

// ---- View set-up -------------------------------------------------------------------------

void CGraficoReplanteo::PrepararPlano(CVistaMapa* vista, const int* elementos, int n,
                                      bool conHerramienta) {
  // Clearing comes first; done later it would also remove the strip layer and the project drawing
  // made below.
  vista->EliminarCapas();
  CrearCapaFranjaOculta(vista);
  DibujarProyectoReplanteo(vista, elementos, n);
  if (conHerramienta) {
    vista->FijarModo(kHerramientaDesplazar);
    vista->FijarModoPorDefecto(kHerramientaDesplazar);
  }
  // DibujarMarcoGuia disables these two buttons and points the other two at the guidance radius.
  // Coming back to the plan has to enable them and restore the view's ordinary zoom actions.
  vista->ActivarBotonBarra(kBotonZoomExtension);
  vista->ActivarBotonBarra(kBotonZoomVentana);
  vista->FijarAccionBotonBarra(kBotonReducir, &CVistaMapa::AlPulsarReducirZoom, vista, nullptr);
  vista->FijarAccionBotonBarra(kBotonAmpliar, &CVistaMapa::AlPulsarAmpliarZoom, vista, nullptr);
}

void CGraficoReplanteo::PrepararGuia(CVistaMapa* vista) {
  // The guidance geometry is built from azimuths with north up, so the rotation that Dibujar may
  // have left from the plan is reset first. The frame must precede DibujarGuia because it removes
  // all layers, the arrow's included.
  vista->FijarGiroConRumbo(0);
  vista->FijarRotacion(0.0);
  DibujarMarcoGuia(vista);
  DibujarGuia(vista);
}

void CGraficoReplanteo::AnadirLineas(CVistaMapa* vista, const RegPunto3D* extremos, int n) {
  // The points are taken in pairs: four points give the segments 0-1 and 2-3, not a joined
  // polyline. An odd last point is ignored.
  for (int i = 0; i + 1 < n; i += 2) {
    vista->AnadirEntidad(CAPA_LINEA_REPLANTEO, Segmento(extremos[i], extremos[i + 1], kAzul, 2));
  }
  vista->FijarVisibleCapa(ObtenerMensaje(0, 4, 134), false);
}

void CGraficoReplanteo::IniciarVista(CVistaMapa* vista, int modo) {
  if (modo == MODO_REPLANTEO_PLANO) {
    static const int kElementos[] = {DIBUJO_RASTER, DIBUJO_EJE, DIBUJO_DXF, DIBUJO_SHAPE,
                                     DIBUJO_WMS,    DIBUJO_PUNTOS, DIBUJO_BASES};
    // The count must match the array's length; a change to the list has to be made in both places.
    PrepararPlano(vista, kElementos, 7, true);
    DibujarEstacionObjetivo(vista);
    Dibujar(vista, MODO_REPLANTEO_PLANO, 1, 1);
  } else if (modo == MODO_REPLANTEO_GUIA) {
    PrepararGuia(vista);
  }
}

namespace {
// Fewer items than the plan of the point screens: no axis, shape or WMS drawing. VistaLineas
// passes the length 4 by hand, so keep the two in step.
const int kElementosLinea[] = {DIBUJO_RASTER, DIBUJO_PUNTOS, DIBUJO_BASES, DIBUJO_DXF};
}

void CGraficoReplanteo::VistaLineas(CVistaMapa* vista, const RegPunto3D* extremos, int n,
                                    int modo, bool dibujarPuntos) {
  if (modo != MODO_REPLANTEO_PLANO) {
    PrepararGuia(vista);
    return;
  }
  PrepararPlano(vista, kElementosLinea, 4, false);
  AnadirLineas(vista, extremos, n);
  // On first opening, the view shows just the project and the lines; the redraw variants go on to
  // add the target, the marker and the zoom.
  if (!dibujarPuntos) return;
  DibujarEstacionObjetivo(vista);
  Dibujar(vista, MODO_REPLANTEO_PLANO, 1, 1);
}

void CGraficoReplanteo::IniciarVistaLinea(CVistaMapa* vista, const RegPunto3D& a,
                                          const RegPunto3D& b, int modo) {
  const RegPunto3D extremos[] = {a, b};
  VistaLineas(vista, extremos, 2, modo, false);
}

void CGraficoReplanteo::RedibujarVistaLinea(CVistaMapa* vista, const RegPunto3D& a,
                                            const RegPunto3D& b, int modo) {
  const RegPunto3D extremos[] = {a, b};
  VistaLineas(vista, extremos, 2, modo, true);
}

void CGraficoReplanteo::RedibujarVistaLineas(CVistaMapa* vista, const RegPunto3D& a,
                                             const RegPunto3D& b, const RegPunto3D& c,
                                             const RegPunto3D& d, int modo) {
  const RegPunto3D extremos[] = {a, b, c, d};
  VistaLineas(vista, extremos, 4, modo, true);
}

// ---- Design and measured point -------------------------------------------------------------

void CGraficoReplanteo::DibujarEstacionObjetivo(CVistaMapa* vista) {
  g_PuntoObjetivoReplanteo = PuntoDiseno;
  const bool conDiseno = PuntoReplanteoDefinido(PuntoDiseno);
  if (conDiseno) {
    // The layer is dropped before the new symbol is added, otherwise each change of design point
    // would leave the earlier target on the map.
    vista->EliminarCapa(CapaObjetivo());
    vista->AnadirEntidad(CapaObjetivo(), new CPuntoDianaMapa(PuntoDiseno, ""));
    vista->FijarDestinoMarca(PuntoDiseno);
  }
  vista->MostrarMarcaPosicion(EquipoSoportaRC2() ? kEstiloMarcaCerca : kEstiloMarcaNormal);
  vista->Regenerar();
  if (conDiseno) {
    // The window is spanned by the station and the design point, which puts both on its edge; the
    // ReducirZoom below adds the margin. Without a design point there is nothing to span, so the
    // whole drawing is shown.
    vista->ZoomVentana(g_CoordenadasEstacion, PuntoDiseno);
  } else {
    vista->ZoomExtension();
  }
  vista->ReducirZoom();
}

void CGraficoReplanteo::Dibujar(CVistaMapa* vista, int modo, int desdeMedido, int girar) {
  if (modo == MODO_REPLANTEO_GUIA) {
    DibujarGuia(vista);
    return;
  }
  if (modo != MODO_REPLANTEO_PLANO) return;
  vista->MoverMarcaPosicion(PuntoMedido, 0.0);
  g_PuntoObjetivoReplanteo = PuntoDiseno;
  g_PuntoMedidoReplanteo = PuntoMedido;
  if (!PuntoReplanteoDefinido(PuntoMedido)) return;
  if (girar) {
    // The two directions differ by 200 gons, so desdeMedido turns the picture upside down. With
    // the station at (0,0) and the measured point at (10,0), the azimuth is 300 from the measured
    // point and 100 from the station.
    const double azimut = desdeMedido ? CalcularAzimut(PuntoMedido, g_CoordenadasEstacion)
                                      : CalcularAzimut(g_CoordenadasEstacion, PuntoMedido);
    vista->FijarRotacion(NormalizarAngulo(azimut));
  }
  if (!PuntoReplanteoDefinido(PuntoDiseno)) return;
  // In remote-control work the view must not jump at every reading.
  if (EquipoSoportaRC2() && vista->PuntoEnVentana(PuntoDiseno) &&
      vista->PuntoEnVentana(PuntoMedido)) {
    return;
  }
  vista->ZoomVentana(PuntoDiseno, PuntoMedido);
}

void CGraficoReplanteo::DibujarAjustado(CVistaMapa* vista, int desdeMedido, int girar) {
  Dibujar(vista, MODO_REPLANTEO_PLANO, desdeMedido, girar);
  // Dibujar may have skipped its zoom in remote-control work when both points were already
  // visible. This call frames them regardless, then steps out once for a margin.
  vista->ZoomVentana(PuntoDiseno, PuntoMedido);
  vista->ReducirZoom();
}

// ---- Guidance picture ------------------------------------------------------------------------

void CGraficoReplanteo::DibujarMarcoGuia(CVistaMapa* vista) {
  const RegPunto3D& d = PuntoDiseno;
  // Without a design point the circle has no centre; the return comes before any clearing, so the
  // view keeps its previous picture.
  if (!PuntoReplanteoDefinido(d)) return;
  const double r = radioGuia_;
  vista->EliminarCapas();
  CrearCapaFranjaOculta(vista);
  vista->PrepararVista();
  vista->OcultarFlechaNorte();
  vista->OcultarMarcaPosicion();
  vista->QuitarDestinoMarca();
  vista->FijarModo(kSinHerramienta);
  vista->FijarModoPorDefecto(kSinHerramienta);
  vista->DesactivarBotonBarra(kBotonZoomVentana);
  // The static handlers receive the view and this object as plain pointers, so this object must
  // outlive the buttons' use of it.
  vista->FijarAccionBotonBarra(kBotonReducir, &CGraficoReplanteo::ReducirGuia, vista, this);
  vista->FijarAccionBotonBarra(kBotonAmpliar, &CGraficoReplanteo::AmpliarGuia, vista, this);
  auto* circulo = new CCirculoMapa(RegPunto3D{d.X, d.Y, 0.0}, r);
  circulo->FijarColor(kNegro);
  vista->AnadirEntidad(CapaCirculo(), circulo);
  // The ticks run inwards from the circle and scale with it: a radius of 2 m gives ticks of 0.25
  // m, so they look the same at each guidance zoom.
  const double marca = r / 8.0;
  const RegPunto3D ticks[4][2] = {
      {{d.X, d.Y + r, 0}, {d.X, d.Y + r - marca, 0}},
      {{d.X, d.Y - r, 0}, {d.X, d.Y - r + marca, 0}},
      {{d.X - r, d.Y, 0}, {d.X - r + marca, d.Y, 0}},
      {{d.X + r, d.Y, 0}, {d.X + r - marca, d.Y, 0}},
  };
  for (const auto& t : ticks) vista->AnadirEntidad(CapaCirculo(), Segmento(t[0], t[1], kAzul, 0));
  vista->AnadirEntidad(CapaObjetivo(), new CPuntoDianaMapa(d, ""));
  vista->Regenerar();
  vista->ZoomExtension();
  // Disabled only after ZoomExtension has fitted the circle; in this mode the radius, not the
  // view's window, sets the scale.
  vista->DesactivarBotonBarra(kBotonZoomExtension);
}

void CGraficoReplanteo::DibujarGuia(CVistaMapa* vista) {
  // Only the temporary layer is emptied, so the circle and target survive from reading to reading.
  // Hiding the marker as well means that an unset point leaves the bare circle.
  vista->VaciarCapa(CAPA_TEMPORAL_REPLANTEO);
  vista->OcultarMarcaPosicion();
  vista->QuitarDestinoMarca();
  const RegPunto3D& d = PuntoDiseno;
  const RegPunto3D& m = PuntoMedido;
  if (PuntoReplanteoDefinido(d) && PuntoReplanteoDefinido(m)) {
    const double r = radioGuia_;
    // Distance and azimuth are planar; a height difference never moves the marker or switches to
    // the arrow.
    const double distancia = std::hypot(d.X - m.X, d.Y - m.Y);
    const double t = r / 3.0;
    // Turning the azimuth by 200 gons gives the direction the pole has to move. With the design
    // point at (0,0) and the measured one at (1,0), the azimuth is 100 and a is 300, so the marker
    // goes to (-1,0). An azimuth of 250 gives 450, brought back to 50.
    double a = CalcularAzimut(d, m) + 200.0;
    if (a > 400.0) a -= 400.0;
    // The test is strict: a measured point exactly on the circle gets the arrow.
    if (distancia < r) {
      // The marker stands where the pole must go seen from the design point: the point
      // reflection of the measured point through it.
      vista->MostrarMarcaPosicion(kEstiloMarcaCerca);
      vista->FijarDestinoMarca(d);
      vista->MoverMarcaPosicion(Hacia(d, a, distancia), 0.0);
    } else {
      // The head is a triangle with its tip at the design point and its base corners at r/3, 15
      // gons either side of a. The shaft runs from r/3 out to the circle. For r = 3 and a = 300 it
      // goes from (-1,0) to (-3,0), so the arrow points east.
      const double a1 = NormalizarAngulo(a - kMediaPuntaFlecha);
      const double a2 = NormalizarAngulo(a + kMediaPuntaFlecha);
      const RegPunto3D centro{d.X, d.Y, 0.0};
      const RegPunto3D p1 = Hacia(d, a1, t);
      const RegPunto3D p2 = Hacia(d, a2, t);
      vista->AnadirEntidad(CAPA_TEMPORAL_REPLANTEO,
                           Segmento(Hacia(d, a, t), Hacia(d, a, 3.0 * t), kAzul, 2));
      vista->AnadirEntidad(CAPA_TEMPORAL_REPLANTEO, Segmento(centro, p1, kAzul, 2));
      vista->AnadirEntidad(CAPA_TEMPORAL_REPLANTEO, Segmento(centro, p2, kAzul, 2));
      vista->AnadirEntidad(CAPA_TEMPORAL_REPLANTEO, Segmento(p1, p2, kAzul, 2));
    }
  }
  vista->Refrescar();
  vista->ZoomExtension();
}

void CGraficoReplanteo::AmpliarGuia(void* vista, void* grafico) {
  auto* g = static_cast<CGraficoReplanteo*>(grafico);
  const double configurado = g_Configuracion->distanciaModoCercano;
  // The limit is tested before halving, so a configured 2 m goes 1, 0.5, 0.25, 0.125 and then
  // stops. Zooming in means a smaller radius, since the view always fits the circle.
  if (g->radioGuia_ > configurado / kPasosAmpliacionGuia) {
    g->radioGuia_ /= 2.0;
    g->DibujarMarcoGuia(static_cast<CVistaMapa*>(vista));
  }
}

void CGraficoReplanteo::ReducirGuia(void* vista, void* grafico) {
  auto* g = static_cast<CGraficoReplanteo*>(grafico);
  // The radius doubles back through the same values and stops at the configured one; from 0.125 m
  // it takes four presses to return to 2 m.
  if (g->radioGuia_ < g_Configuracion->distanciaModoCercano) {
    g->radioGuia_ *= 2.0;
    g->DibujarMarcoGuia(static_cast<CVistaMapa*>(vista));
  }
}

// ---- Chainage stepping ---------------------------------------------------------------------

double CGraficoReplanteo::SiguientePk(double pk, double pkAnterior, int sentido) const {
  // Whatever filled the list (element starts, an interval, vertical-alignment vertices
  // alone), the buttons step through it.
  if (std::fabs(pk - pkAnterior) > 0.001) return pk;
  // The list's accessors are not const; stepping only reads it.
  auto& lista = const_cast<CListaRealesUnicos&>(ListaPk);
  // Arriving here means pk is within 1 mm of the previous one, so no new value was entered and the
  // button is to step. With an empty list the chainage stays as it is.
  const int n = lista.ObtenerNumElementos();
  if (n == 0) return pk;
  int cercano = -1;
  double mejor = 1e8;
  for (int i = 0; i < n; ++i) {
    const double d = std::fabs(*lista.ObtenerElemento(i) - pk);
    if (d < mejor) {
      mejor = d;
      cercano = i;
    }
  }
  // Reached when no element lies closer than 1e8, for instance with pk at the "no chainage" value
  // and a list that holds only 0.
  if (cercano < 0) return *lista.ObtenerElemento(0);
  // The step goes by position in the list from the nearest element; on a tie the earlier one wins.
  // With 0, 20, 40 and pk 20, sentido 1 gives 40 and any other value gives 0. At either end the
  // clamp below repeats the end element.
  int destino = sentido == 1 ? cercano + 1 : cercano - 1;
  if (destino >= n) destino = n - 1;
  if (destino < 0) destino = 0;
  return *lista.ObtenerElemento(destino);
}

// Y grows northwards, so the upper left corner takes the largest Y. All three points must be set,
// since an unset coordinate of -99999999 would win each minimum.
void CGraficoReplanteo::CalcularEsquinas(const RegPunto3D& a, const RegPunto3D& b,
                                         const RegPunto3D& c, RegPunto3D* si, RegPunto3D* id) {
  *si = RegPunto3D{std::fmin(a.X, std::fmin(b.X, c.X)), std::fmax(a.Y, std::fmax(b.Y, c.Y)), 0.0};
  *id = RegPunto3D{std::fmax(a.X, std::fmax(b.X, c.X)), std::fmin(a.Y, std::fmin(b.Y, c.Y)), 0.0};
}

// ---- View-mode toggle and title-bar actions ----------------------------------------------

int AlternarModoVistaReplanteo(const RegPantallaGrafico& datos) {
  CDlgBase* pantalla = datos.pantalla;
  // Only the point screen's toggle restores tracking; the line variants do not.
  const bool conTracking = datos.numExtremos == 0 && pantalla->TrackingActivo();
  // Tracking is queried above before this pause, so that the answer describes the screen as the
  // user left it.
  pantalla->PausarLectura();
  RegConfiguracion c = g_Configuracion.Copia();
  // Any stored value other than the guidance mode switches to guidance, so even an unknown mode
  // becomes a valid one.
  const int anterior = c.modoRepresentacion;
  c.modoRepresentacion =
      anterior == MODO_REPLANTEO_GUIA ? MODO_REPLANTEO_PLANO : MODO_REPLANTEO_GUIA;
  // The change is made in a copy and reaches the shared configuration only after it has been
  // written.
  const int escrito = GuardarConfiguracion(c);
  if (escrito) {
    g_Configuracion.Fijar(c);
    const int modo = c.modoRepresentacion;
    const RegPunto3D* e = datos.extremos;
    if (datos.numExtremos == 4) {
      datos.grafico->RedibujarVistaLineas(datos.vista, e[0], e[1], e[2], e[3], modo);
    } else if (datos.numExtremos == 2) {
      datos.grafico->RedibujarVistaLinea(datos.vista, e[0], e[1], modo);
    } else {
      datos.grafico->IniciarVista(datos.vista, modo);
    }
  } else {
    // The mode in memory stays what config.ini holds: a failed write leaves no toggle.
    MostrarMensajeError(ObtenerMensaje(1, 6, 8));
  }
  if (conTracking) pantalla->ActivarTracking();
  pantalla->ReanudarLectura();
  return escrito ? 1 : 0;
}

void EditarAlturaJalonReplanteo(CDlgBase* pantalla) {
  // This return comes before the pause, so it needs no matching ReanudarLectura.
  if (!g_Configuracion->conPrisma) {
    MostrarAviso(ObtenerMensaje(2, 10, 37));
    return;
  }
  pantalla->PausarLectura();
  CDlgAlturaJalon dialogo(nullptr);
  // The station line is rewritten only after OK; a cancelled dialog leaves it alone.
  if (dialogo.DoModal() == IDOK) MostrarDatosEstacion(pantalla->GetDlgItem(1377));
  pantalla->ReanudarLectura();
}

void ElegirPrecisionLecturaReplanteo(CDlgBase* pantalla) {
  pantalla->PausarLectura();
  CDlgPrecisionLectura dialogo(nullptr);
  dialogo.DoModal();
  pantalla->ReanudarLectura();
}

void MostrarCoordenadasPuntoReplanteo(const RegPunto3D* punto) {
  // PuntoReplanteoDefinido looks at X alone, so Y and Z are tested here. Exact comparison works
  // because the marker is a whole number that a double holds exactly.
  if (!PuntoReplanteoDefinido(*punto) || punto->Y == SIN_VALOR_REPLANTEO ||
      punto->Z == SIN_VALOR_REPLANTEO) {
    return;
  }
  CDlgCoordenadas dialogo(nullptr);
  dialogo.punto = *punto;
  dialogo.DoModal();
}

// ---- Texts ---------------------------------------------------------------------------------

namespace {
// The catalogue text copied at once: the catalogue hands out a ring of buffers.
struct Texto {
  char t[128];
  Texto(int f, int g, int i) { std::snprintf(t, sizeof t, "%s", ObtenerMensaje(f, g, i)); }
};
}  // namespace

void FormatearGuiaCotaDesplazamiento(char* texto, double distanciaMedida,
                                     double desplazamientoMedido, double distanciaDiseno,
                                     double desplazamientoDiseno, double angulo) {
  if (distanciaMedida == SIN_VALOR_REPLANTEO) {
    std::snprintf(texto, TAM_GUIA_COTA, "%s", ObtenerMensaje(2, 9, 125));
    return;
  }
  // Half the output size, which leaves the other half for the sideways part appended below.
  char distancia[TAM_GUIA_COTA / 2];
  // Design minus measured: 12.5 against 12.0 gives "Alejarse 0.500". A zero difference falls into
  // the other branch and reads "Acercarse 0.000".
  const double d1 = distanciaDiseno - distanciaMedida;
  if (d1 > 0) {
    FormatearMensaje(distancia, sizeof distancia, 2, 9, 270, "f", "Alejarse %0.3lf", d1);
  } else {
    FormatearMensaje(distancia, sizeof distancia, 2, 10, 1, "f", "Acercarse %0.3lf", std::fabs(d1));
  }
  if (angulo == SIN_PK_REPLANTEO) {
    std::snprintf(texto, TAM_GUIA_COTA, "%s", distancia);
    return;
  }
  const double d2 = std::fabs(desplazamientoDiseno - desplazamientoMedido);
  // The side comes from the turn angle alone, up to 200 gons being left; d2 is only a size.
  if (angulo <= 200.0) {
    FormatearMensaje(texto, TAM_GUIA_COTA, 2, 11, 7, "sf", "%s  Izq. %0.3lf", distancia, d2);
  } else {
    FormatearMensaje(texto, TAM_GUIA_COTA, 2, 11, 8, "sf", "%s  Der. %0.3lf", distancia, d2);
  }
}

void FormatearComparacionValores(char* texto1, char* texto2, double medido, double diseno,
                                 double tolerancia, int* dentro) {
  constexpr int kTam = TAM_GUIA_COTA;
  // All five texts are needed together, hence the copies. The buffers texto1 and texto2 must be
  // separate ones of TAM_GUIA_COTA characters, since one is printed into the other below.
  const Texto l1(2, 9, 221), l2(2, 9, 121), l3(2, 9, 47), l4(2, 9, 122), l5(2, 9, 123);
  *dentro = 0;
  if (medido == SIN_VALOR_REPLANTEO) {
    std::snprintf(texto1, kTam, "%s * %s %0.3lf %s *", l1.t, l2.t, diseno, l3.t);
    std::snprintf(texto2, kTam, "%s", texto1);
    return;
  }
  if (diseno == SIN_VALOR_REPLANTEO) {
    std::snprintf(texto1, kTam, "%s %0.3lf    %s *", l1.t, medido, l3.t);
    std::snprintf(texto2, kTam, "%s", texto1);
    return;
  }
  if (EquipoSoportaRC2()) {
    std::snprintf(texto1, kTam, "%s %0.3lf %s %0.3lf", l1.t, medido, l3.t, diseno - medido);
  } else {
    std::snprintf(texto1, kTam, "%s %0.3lf %s %0.3lf %s %0.3lf", l1.t, medido, l2.t, diseno, l3.t,
                  diseno - medido);
  }
  // The difference itself: the sizes alone would put 0.5 within any tolerance of -0.5.
  const double e = std::fabs(medido - diseno);
  char cola[280];
  // Strictly below the tolerance counts as inside. Measured 10.48 against 10.50 gives e = 0.02:
  // inside for 0.05, while for 0.01 the tail holds l4, the text for a low value, and 0.020.
  if (e < tolerancia) {
    *dentro = 1;
    std::snprintf(cola, sizeof cola, " Z Sit");
  } else {
    std::snprintf(cola, sizeof cola, "%s %0.3lf", medido < diseno ? l4.t : l5.t, e);
  }
  std::snprintf(texto2, kTam, "%s %0.3lf    %s", l1.t, medido, cola);
}

int PuntoEnAreaDibujo(CPoint* punto, CWnd* ventana) {
  CRect r;
  ventana->GetClientRect(&r);
  punto->y -= 22;
  // PtInRect excludes the right and bottom edges. On success the caller's point stays shifted: y =
  // 30 becomes 8, while y = 10 would become -12 and is restored.
  if (r.PtInRect(*punto)) return 1;
  punto->y += 22;
  return 0;
}
