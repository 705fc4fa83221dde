// The plan items of the drawing job: points with their symbology, code lines and surveyed
// profile points (0 with 6 and 16); bases, the current station's in red (1); the
// horizontal alignment with the section lines across it (2 with 4 and 7); the surveyed
// cross-section points and their lines (14 with 4).
#include <cmath>
#include <string>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "cartography/LineasMapa.h"
#include "cartography/PolilineaValoresMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "planview/CapasCodigo.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "project/BaseCodigos.h"
#include "project/CodigosPunto.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "project/SimbologiaCodigos.h"
#include "project/TextosCodigo.h"
#include "roadmodel/ConjuntoTransversales.h"

namespace {

// Colours of the plan items (AutoCAD colour indexes).
constexpr int kColorPerfil = 94;
// Shared by both ways of drawing the section lines; those drawn from chainages are told apart by
// pen style 1, not by colour.
constexpr int kColorLineasSeccion = 0;
constexpr int kColorSeccionesActuales = 1;
constexpr int kColorEje = 12;

RegPunto3D Punto(double x, double y, double z) {
  return RegPunto3D{x, y, z};
}

// A segment with an index colour into a layer of the view.
void AnadirSegmento(CVistaMapa& vista, const std::string& capa, const RegPunto3D& a,
                    const RegPunto3D& b, int color, int estilo = 0) {
  auto* s = new CSegmentoMapa(a, b);
  s->FijarColorIndice(color);
  s->FijarEstiloPluma(estilo);
  vista.AnadirEntidad(capa.c_str(), s);
}

// The layer text of entry i, empty when the symbology gave none.
const char* TextoCapa(const CVectorBloques<RegTextoCodigo>& capas, int i) {
  // The symbology list can be shorter than the list it goes with, so the index is checked here:
  // with 3 texts, entry 3 reads as "". The pointer belongs to the list's record, so the list must
  // outlive its use.
  return i < capas.ObtenerNumElementos() ? capas.ConsultarElementoExistente(i)->texto : "";
}

// The code database of the project: true with its codes when at least one was read.
bool LeerCodigos(char* rutaCodigos, CVectorBloques<RegCodigo>* codigos) {
  int cuenta = 0;
  // The path has to be filled before the database is read, and the && keeps that order. The path
  // may be set even when the result is false; the separate count is not used.
  return ObtenerFicheroBaseCodigos(rutaCodigos) == 1 &&
         LeerBaseCodigos(&cuenta, codigos, rutaCodigos) > 0;
}

// Liberar runs on the records while the list can still reach them, then the list is emptied. The
// caller's list is therefore used up and must not be drawn again.
void LiberarCapas(CVectorBloques<RegCapaCodigo>* capas) {
  for (int i = 0; i < capas->ObtenerNumElementos(); ++i)
    capas->ConsultarElementoExistente(i)->Liberar();
  capas->Vaciar();
}

// The alignment records of a file in one block of n + 1 (ReservarMemoria); released by
// the destructor.
class RegistrosEje {
 public:
  // Leidos() tells failure from an empty file. A negative count, a failed allocation or a failed
  // read leaves a null pointer and N() at 0; a file with no records keeps its block, so Leidos()
  // is true with N() at 0.
  explicit RegistrosEje(const char* ruta) {
    const int cuenta = ContarRegistros(ruta);
    if (cuenta < 0) return;
    // The extra record keeps the request above zero for an empty file: a count of 0 asks for one
    // record, a count of 50 for 51.
    registros_ = static_cast<RegElementoEje*>(ReservarMemoria(cuenta + 1, sizeof(RegElementoEje)));
    if (!registros_) return;
    // Bounded by the block: a file that grew since it was counted cannot overflow it.
    n_ = LeerRegistrosEjeAcotado(registros_, cuenta + 1, ruta);
    // Reading 0 records is a failure only when the count had promised some; with a count of 0 it
    // is the normal result for an empty file.
    if (n_ < 0 || (n_ == 0 && cuenta > 0)) {
      LiberarMemoria(registros_);
      registros_ = nullptr;
      n_ = 0;
    }
  }
  ~RegistrosEje() { LiberarMemoria(registros_); }
  // The destructor releases the block, so a copy would release the same block a second time.
  RegistrosEje(const RegistrosEje&) = delete;
  RegistrosEje& operator=(const RegistrosEje&) = delete;
  bool Leidos() const { return registros_ != nullptr; }
  int N() const { return n_; }
  RegElementoEje* Datos() { return registros_; }

 private:
  RegElementoEje* registros_ = nullptr;
  int n_ = 0;
};

}  // namespace

// ---- Item 0: points ----

void CDlgProgresoDibujo::DibujarPuntos() {
  // Code lines and profile segments are drawn first, then the points. Without a readable code
  // database there are no code lines and no layer texts, but the points are still drawn.
  CVistaMapa& vista = *vista_;
  MostrarMensaje(0, 6, 13);
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) return;
  CVectorBloques<RegPunto> puntos(1024);
  if (!LeerListaPuntos(&puntos, ruta)) return;

  CVectorBloques<RegTextoCodigo> capas(1024);
  char rutaCodigos[TAM_RUTA] = "";
  CVectorBloques<RegCodigo> codigos(128);
  if (LeerCodigos(rutaCodigos, &codigos)) {
    // Must come before the drawing loop, which looks up capas with the index of the point.
    AsignarSimbologiaPuntos(&puntos, rutaCodigos, &capas);
    if (IncluyeLineasCodigo()) {
      MostrarMensaje(0, 6, 76);
      CVectorBloques<RegCodigo> copia(codigos);
      CVectorBloques<RegCapaCodigo> lineas(128);
      ConstruirCapasLineasPorCodigo(copia, &puntos, &lineas, false);
      // The null destination sends the lines to the layer named in each record; the call also
      // releases the list.
      DibujarLineasCapas(&lineas, nullptr);
    }
  }
  if (IncluyePuntosPerfil()) DibujarPuntosPerfil(puntos);

  MostrarMensaje(0, 6, 78);
  AsegurarCapasPuntos(vista);
  const std::string capaPuntos = NombreCapaDibujo(CAPA_DIBUJO_PUNTOS);
  const int n = puntos.ObtenerNumElementos();
  // Set only now because the profile step above sets a range of its own, which would otherwise
  // govern the positions sent by this loop.
  FijarRango(n);
  for (int i = 0; i < n; ++i) {
    const RegPunto& p = *puntos.ConsultarElementoExistente(i);
    // A symbol needs both attributes. If either is empty the layer text is dropped, even when the
    // symbology supplied one for this index.
    const bool simbolo = p.atributo1[0] != '\0' && p.atributo2[0] != '\0';
    const char* capa = simbolo ? TextoCapa(capas, i) : "";
    if (simbolo && capa[0] != '\0') vista.AsegurarCapa(capa);
    // The entity goes into the general points layer in either case; the symbol's layer is only
    // handed to it as a text.
    vista.AnadirEntidad(capaPuntos.c_str(),
                        new CPuntoTopograficoMapa(Punto(p.x, p.y, p.z), p.nombre, p.codigo,
                                                  p.atributo1, p.atributo2, capa));
    FijarPosicion(i);
  }
}

void CDlgProgresoDibujo::DibujarPuntosPerfil(CVectorBloques<RegPunto>& puntos) {
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_LONGITUDINAL, g_RutaProyecto) != 1) return;
  MostrarMensaje(0, 6, 77);
  CVectorBloques<RegPunto> seleccion(128);
  // Passed in with the member's current value and stored back after the call, so
  // ObtenerPuntoPerfil reports what the selection left in it.
  double pkFinal = pkFinalPerfil_;
  SeleccionarPuntosPerfilLongitudinal(&seleccion, &pkFinal, &puntos, ruta);
  pkFinalPerfil_ = pkFinal;
  const int n = seleccion.ObtenerNumElementos();
  FijarRango(n);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_PERFIL);
  // Joins consecutive points, so n points give n - 1 segments. A single point draws nothing but
  // still becomes the result point below.
  for (int i = 0; i + 1 < n; ++i) {
    const RegPunto& a = *seleccion.ConsultarElementoExistente(i);
    const RegPunto& b = *seleccion.ConsultarElementoExistente(i + 1);
    AnadirSegmento(*vista_, capa, Punto(a.x, a.y, a.z), Punto(b.x, b.y, b.z), kColorPerfil);
    FijarPosicion(i);
  }
  // The result is the last selected point, or the null value when the selection is empty. If the
  // profile component is not obtained, the function returns earlier and the previous result stays.
  perfilX_ = perfilY_ = perfilZ_ = VALOR_DIBUJO_NULO;
  if (n > 0) {
    const RegPunto& ultimo = *seleccion.ConsultarElementoExistente(n - 1);
    perfilX_ = ultimo.x;
    perfilY_ = ultimo.y;
    perfilZ_ = ultimo.z;
  }
}

// Draws the polylines of the layers into destino or, when it is null, into each record's own
// layer. It consumes the list: the records are released at the end, so the caller has nothing to
// free.
void CDlgProgresoDibujo::DibujarLineasCapas(CVectorBloques<RegCapaCodigo>* capas,
                                            const char* destino) {
  for (int c = 0; c < capas->ObtenerNumElementos(); ++c) {
    RegCapaCodigo& capa = *capas->ConsultarElementoExistente(c);
    // Has to precede the loop, which follows the lineas pointer without another check.
    if (!capa.TieneLineas()) continue;
    const std::string nombre = destino ? destino : capa.capa;
    for (int l = 0; l < capa.lineas->ObtenerNumElementos(); ++l) {
      CPolilinea& linea = *capa.lineas->ConsultarElementoExistente(l);
      for (int v = 0; v + 1 < linea.ObtenerNumElementos(); ++v) {
        const RegVertice& a = *linea.ConsultarElementoExistente(v);
        const RegVertice& b = *linea.ConsultarElementoExistente(v + 1);
        // These lines are laid flat at Z 0, while the longitudinal profile segments keep the
        // height of their points. The colour comes from the record even when destino replaces its
        // layer.
        AnadirSegmento(*vista_, nombre, Punto(a.X, a.Y, 0.0), Punto(b.X, b.Y, 0.0), capa.color);
        // The index restarts at 0 with each polyline and no range is set here, so the bar shows
        // activity, not the share of lines done.
        FijarPosicion(v);
      }
    }
  }
  LiberarCapas(capas);
}

// ---- Item 1: bases ----

void CDlgProgresoDibujo::DibujarBases() {
  CVistaMapa& vista = *vista_;
  MostrarMensaje(0, 6, 13);
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) != 1) return;
  MostrarMensaje(0, 6, 79);
  CVectorBloques<RegBase> bases(128);
  if (!LeerListaBases(&bases, ruta) || bases.ObtenerNumElementos() == 0) return;
  const int n = bases.ObtenerNumElementos();
  FijarRango(n);
  CVectorBloques<RegTextoCodigo> capas(128);
  char rutaCodigos[TAM_RUTA] = "";
  // Only the path is needed here, so the codes themselves are not read. If it fails, capas stays
  // empty and TextoCapa returns "" for the bases.
  if (ObtenerFicheroBaseCodigos(rutaCodigos) == 1)
    AsignarSimbologiaBases(&bases, rutaCodigos, &capas);
  AsegurarCapasBases(vista);
  const std::string capaBases = NombreCapaDibujo(CAPA_DIBUJO_BASES);
  for (int i = 0; i < n; ++i) {
    const RegBase& b = *bases.ConsultarElementoExistente(i);
    const bool simbolo = b.atributo1[0] != '\0' && b.atributo2[0] != '\0';
    const char* capa = simbolo ? TextoCapa(capas, i) : "";
    if (simbolo && capa[0] != '\0') vista.AsegurarCapa(capa);
    auto* punto = new CPuntoTopograficoColorMapa(Punto(b.x, b.y, b.z), b.nombre, b.descripcion,
                                                 b.atributo1, b.atributo2, capa);
    // An empty station name is ruled out first, so that a base without a name is not compared with
    // it. The name is the copy made by TomarInstantanea, not the global.
    if (!nombreEstacion_.empty() && TextosIguales(b.nombre, nombreEstacion_.c_str()) == 1)
      punto->FijarColor(RGB(255, 0, 0));
    vista.AnadirEntidad(capaBases.c_str(), punto);
    FijarPosicion(i);
  }
}

// ---- Item 2: alignment ----

void CDlgProgresoDibujo::DibujarEje() {
  CVistaMapa& vista = *vista_;
  MostrarMensaje(0, 6, 13);
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto) != 1) return;
  // Read once and shared by the section lines, the surveyed sections and the axis; released when
  // the function returns by whichever path.
  RegistrosEje registros(ruta);
  if (!registros.Leidos()) return;
  const int n = registros.N();

  if (IncluyeLineasSeccion()) {
    MostrarMensaje(0, 6, 81);
    // The file's sections widened by the two offsets' absolute values; without a file
    // the job's chainages.
    if (ficheroSecciones_[0] != '\0')
      DibujarSeccionesFichero(ficheroSecciones_, n, registros.Datos(),
                              CAPA_DIBUJO_SECCIONES_TRABAJO, kColorLineasSeccion,
                              std::fabs(desplazamientoIzquierdo_),
                              std::fabs(desplazamientoDerecho_));
    else
      DibujarLineasSeccionPks(n, registros.Datos());
  }
  if (IncluyeTransversales() && !ficheroTransversales_.empty()) {
    MostrarMensaje(0, 6, 81);
    // No widening: surveyed sections are drawn exactly between their outermost points.
    DibujarSeccionesFichero(ficheroTransversales_.c_str(), n, registros.Datos(),
                            CAPA_DIBUJO_SECCIONES_ACTUALES, kColorSeccionesActuales, 0.0, 0.0);
  }

  MostrarMensaje(0, 6, 82);
  auto* eje = new CPolilineaValoresMapa();
  eje->FijarColorIndice(kColorEje);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_EJE);
  vista.AsegurarCapa(capa.c_str());
  FijarRango(n);
  // Set to null before the records are looked at, so an empty alignment file leaves no end point
  // from an earlier drawing.
  finEjeX_ = finEjeY_ = finEjeZ_ = VALOR_DIBUJO_NULO;
  if (n > 0) {
    // The last record, also when it is the only one.
    const RegElementoEje& fin = registros.Datos()[n - 1];
    finEjeX_ = fin.x;
    finEjeY_ = fin.y;
    finEjeZ_ = fin.z;
    finEjePk_ = fin.pk;
  }
  for (int l = 0; l < n; ++l) {
    const RegElementoEje& r = registros.Datos()[l];
    // The vertex is drawn at Z 0, but its record goes along with it. The end point saved above
    // keeps the real height.
    eje->AnadirVertice(Punto(r.x, r.y, 0.0), vista, r);
    FijarPosicion(l);
  }
  vista.AnadirEntidad(capa.c_str(), eje);
}

namespace {

// The line across the alignment at chainage pk from offset a to offset b; false when
// either point is off the alignment.
bool LineaTransversal(int n, RegElementoEje* registros, double pk, double a, double b,
                      RegPunto3D* pa, RegPunto3D* pb) {
  // CalcularPuntoEnPk requires these two outputs, but only the points are wanted. When the result
  // is false, one point may already have been written, so neither should be used.
  double azimut = 0.0, radio = 0.0;
  if (!CalcularPuntoEnPk(n, registros, pk, a, pa, &azimut, &radio)) return false;
  if (!CalcularPuntoEnPk(n, registros, pk, b, pb, &azimut, &radio)) return false;
  pa->Z = pb->Z = 0.0;
  return true;
}

}  // namespace

void CDlgProgresoDibujo::DibujarSeccionesFichero(const char* fichero, int n,
                                                 RegElementoEje* registros, CAPA_DIBUJO destino,
                                                 int color, double ensancheIzquierdo,
                                                 double ensancheDerecho) {
  // The widenings are distances added outwards at each end. With a section from -8 to 10 and job
  // offsets of -3 and 4, the caller passes 3 and 4 and the line runs from -11 to 14.
  CConjuntoTransversales conjunto;
  if (!conjunto.CrearIndice(fichero)) return;
  // The sections come from the file read once, sorted by chainage and offset, each found
  // by the set's own chainage lookup: reading them one by one through the index reopened
  // the file and searched the index for every section. A section's ends are its first
  // and last vertices by offset.
  conjunto.Leer(fichero);
  // Needed for taking the first and last vertices as the ends: in file order they could be inner
  // points and the line would come out too short.
  conjunto.Ordenar();
  const int secciones = conjunto.NumSecciones();
  FijarRango(secciones);
  const std::string capa = NombreCapaDibujo(destino);
  vista_->AsegurarCapa(capa.c_str());
  CConjuntoTransversales seccion;
  for (int i = 0; i < secciones; ++i) {
    const double pk = conjunto.PkDeIndice(i);
    conjunto.CopiarSeccion(pk, &seccion);
    const CVectorBloques<RegPuntoTransversal>& vertices = seccion.vertices;
    const int m = vertices.ObtenerNumElementos();
    RegPunto3D a, b;
    // A line needs two ends, and the test also stops the m - 1 index from becoming -1 on an empty
    // section. A section off the alignment is skipped without ending the loop.
    if (m >= 2 &&
        LineaTransversal(
            n, registros, pk,
            vertices.ConsultarElementoExistente(0)->desplazamiento - ensancheIzquierdo,
            vertices.ConsultarElementoExistente(m - 1)->desplazamiento + ensancheDerecho, &a, &b))
      AnadirSegmento(*vista_, capa, a, b, color);
    FijarPosicion(i);
  }
}

// Used when no section file is named; pks is the job's own list. As the offsets keep their signs,
// 3 and 8 give a line lying wholly on one side of the axis, where the file variant would widen
// both ends.
void CDlgProgresoDibujo::DibujarLineasSeccionPks(int n, RegElementoEje* registros) {
  const int cuenta = pks.ObtenerNumElementos();
  FijarRango(cuenta);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_SECCIONES_TRABAJO);
  vista_->AsegurarCapa(capa.c_str());
  for (int i = 0; i < cuenta; ++i) {
    RegPunto3D a, b;
    // The two offsets as given, signed.
    if (LineaTransversal(n, registros, *pks.ConsultarElementoExistente(i), desplazamientoIzquierdo_,
                         desplazamientoDerecho_, &a, &b))
      AnadirSegmento(*vista_, capa, a, b, kColorLineasSeccion, 1);
    FijarPosicion(i);
  }
}

// ---- Item 14: surveyed cross-section points ----

bool CDlgProgresoDibujo::DibujarPuntosTransversales() {
  // False makes DibujarElemento stop the remaining items. Not having asked for the sections, or
  // having no current file, is no failure, so the drawing goes on; failing to get or read the
  // points does end it.
  if (!IncluyeTransversales() || ficheroTransversales_.empty()) return true;
  CVistaMapa& vista = *vista_;
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) return false;
  CVectorBloques<RegPunto> puntos(1024);
  if (!LeerListaPuntos(&puntos, ruta)) return false;

  char rutaCodigos[TAM_RUTA] = "";
  CVectorBloques<RegCodigo> codigos(128);
  CVectorBloques<RegCodigo> codigoTransversal(128);
  // Without a readable database codigoTransversal stays empty and is passed on like that; the
  // points are still selected and drawn.
  if (LeerCodigos(rutaCodigos, &codigos)) ObtenerCodigoTransversales(codigos, &codigoTransversal);
  CVectorBloques<RegPunto> seleccion(128);
  SeleccionarPuntosTransversales(&puntos, &seleccion);
  CVectorBloques<RegCapaCodigo> lineas(128);
  ConstruirCapasTransversales(codigoTransversal, &seleccion, &lineas,
                              ficheroTransversales_.c_str());

  // Counted after the lines are built, since that call receives the selection by pointer.
  const int n = seleccion.ObtenerNumElementos();
  FijarRango(n);
  AsegurarCapasPuntos(vista);
  const std::string capaPuntos = NombreCapaDibujo(CAPA_DIBUJO_PUNTOS);
  for (int i = 0; i < n; ++i) {
    const RegPunto& p = *seleccion.ConsultarElementoExistente(i);
    // Built from the position alone, so these points carry no name, code or symbol, unlike those
    // of item 0.
    vista.AnadirEntidad(capaPuntos.c_str(), new CPuntoTopograficoMapa(Punto(p.x, p.y, p.z)));
  }
  const std::string capaSecciones = NombreCapaDibujo(CAPA_DIBUJO_SECCIONES_ACTUALES);
  // One destination gathers the lines in the layer that also receives the current sections of item
  // 2.
  DibujarLineasCapas(&lineas, capaSecciones.c_str());

  resultadoX_ = resultadoY_ = resultadoZ_ = VALOR_DIBUJO_NULO;
  if (n > 0) {
    const RegPunto& ultimo = *seleccion.ConsultarElementoExistente(n - 1);
    char variante[TAM_TEXTO_CODIGO];
    // The code that marks the end of a section is made from a catalogue text and the configured
    // cross-section code, which DibujarElementos loads before running the items.
    FormatearVarianteCodigo(variante, sizeof variante, ObtenerMensaje(0, 10, 35),
                            codigoTransversal_.c_str());
    CVectorBloques<RegTextoCodigo> codigosUltimo(128);
    // A point can hold several codes, but only the first is compared. A last point without codes
    // also leaves the result null.
    SepararCodigos(ultimo.codigo, &codigosUltimo);
    // A last point that ends its section leaves no result point.
    if (codigosUltimo.ObtenerNumElementos() > 0 &&
        TextosIguales(codigosUltimo.ConsultarElementoExistente(0)->texto, variante) != 1) {
      resultadoX_ = ultimo.x;
      resultadoY_ = ultimo.y;
      resultadoZ_ = ultimo.z;
    }
  }
  return true;
}
