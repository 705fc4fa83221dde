/*
 * Loads the road design of a project, projects measured points on it, answers height queries and
 * draws the cross section near a chainage, and builds the guidance texts for a point. The loaders
 * fill the alignment, vertical alignment and section sets; the queries and the drawing read only
 * those members, so loading has to come first. Both record tables are kept one element longer than
 * their record count, so a count is the size minus one and reads -1 while a table is empty. In the
 * texts, SIN_VALOR_GUIA marks a number that is not defined.
 */
#include "legacy/screens/DlgSeccionAnterior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "legacy/screens/DibujoAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "planview/plano/VistaPlano.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "roadmodel/Rasante.h"
#include "stakeout/TramosSeccion.h"

// ---------------------------------------------------------------------------
// Texts

std::string FormatearEtiquetaValor(double valor) {
  char texto[256];
  std::snprintf(texto, sizeof texto, "%s %0.3lf", ObtenerMensaje(1, 4, 41), valor);
  return texto;
}

std::string FormatearEtiquetaValorDz(double valor, double referencia, const char* etiqueta) {
  char texto[512];
  // The sentinel is compared exactly, so a caller must pass SIN_VALOR_GUIA itself and not a value
  // computed from it.
  if (referencia == SIN_VALOR_GUIA) {
    std::snprintf(texto, sizeof texto, "%s %0.2lf", ObtenerMensaje(1, 4, 41), valor);
  } else {
    // The difference is positive when the point lies below the reference: a value of 101.20
    // against 101.50 prints dZ 0.30. The label follows "dZ" with no space between.
    std::snprintf(texto, sizeof texto, "%s %0.2lf  %s%s %0.2lf", ObtenerMensaje(1, 4, 41), valor,
                  "dZ", etiqueta, referencia - valor);
  }
  return texto;
}

std::string FormatearEtiquetaValorDefinido(double valor) {
  if (valor == SIN_VALOR_GUIA) return ObtenerMensaje(0, 8, 75);
  char texto[256];
  std::snprintf(texto, sizeof texto, "%s %0.3lf", ObtenerMensaje(1, 4, 50), valor);
  return texto;
}

std::string FormatearPkDesplazamiento(double pk, double desplazamiento) {
  if (pk == SIN_VALOR_GUIA) return ObtenerMensaje(2, 9, 125);
  return FormatoReales({2, 9, 124}, "ff", "P.K. %0.3lf  D. %0.3lf", pk, desplazamiento);
}

namespace {

std::string EtiquetaValor(const RegMensajeCatalogo& m, double valor) {
  char texto[256];
  std::snprintf(texto, sizeof texto, "%s %0.3lf", TextoMensaje(m), valor);
  return texto;
}

}  // namespace

std::string FormatearGuiaReplanteo(const RegPunto3D& estacion, const RegPunto3D& medido,
                                   RegElementoEje* eje, int n, double pkPunto, double pkObjetivo,
                                   double desplazamientoPunto, double desplazamientoDiseno,
                                   double toleranciaLongitudinal, double toleranciaDesplazamiento,
                                   int* posicionOk, int* desplazamientoOk) {
  // Both flags are cleared before the first return, so a caller that tests them after an undefined
  // chainage reads 0 and not an old result.
  if (posicionOk) *posicionOk = 0;
  if (desplazamientoOk) *desplazamientoOk = 0;
  if (pkPunto == SIN_VALOR_GUIA) return ObtenerMensaje(2, 9, 125);
  std::string posicion;
  // Without a target chainage there is nothing to reach along the sight line, so posicionOk stays
  // 0 however close the point is.
  if (pkObjetivo == SIN_VALOR_GUIA) {
    posicion = EtiquetaValor({2, 9, 225}, desplazamientoPunto);
  } else {
    // The section at the target chainage, as the line through its points 5 m each side.
    RegPunto3D derecha, izquierda, cruce;
    double azimut, radio;
    // A missing end point or a sight line that gives no crossing replaces only this half of the
    // text; the offset half below is still worked out. The azimuth and radius are not used
    // afterwards.
    if (!CalcularPuntoEnPk(n, eje, pkObjetivo, 5.0, &derecha, &azimut, &radio) ||
        !CalcularPuntoEnPk(n, eje, pkObjetivo, -5.0, &izquierda, &azimut, &radio) ||
        !IntersectarRectas(derecha, izquierda, estacion, medido, 0, 0, &cruce)) {
      posicion = ObtenerMensaje(2, 9, 106);
    } else {
      // The crossing lies on the line from station to point, so this is the distance to move along
      // the sight line, not along the axis.
      const double d = std::hypot(cruce.X - medido.X, cruce.Y - medido.Y);
      if (d < toleranciaLongitudinal) {
        posicion = EtiquetaValor({2, 9, 224}, d);
        if (posicionOk) *posicionOk = 1;
      } else {
        // The direction comes from the distances to the station: with the point 50 m away and the
        // crossing at 47 m, text 222 is shown with 3.000; with the crossing at 52 m, text 223 with
        // 2.000.
        const bool masCerca = std::hypot(cruce.X - estacion.X, cruce.Y - estacion.Y) <
                              std::hypot(medido.X - estacion.X, medido.Y - estacion.Y);
        posicion = EtiquetaValor({2, 9, masCerca ? 222 : 223}, d);
      }
    }
  }
  std::string desplazamiento;
  // Opposite signs mean the point is on the other side of the axis. Comparing sizes alone would
  // take -3 against a design of 3 as exact, so this case comes first. A zero on either side goes
  // to the comparison below.
  if ((desplazamientoPunto < 0 && desplazamientoDiseno > 0) ||
      (desplazamientoPunto > 0 && desplazamientoDiseno < 0)) {
    desplazamiento = EtiquetaValor({2, 9, 225}, desplazamientoPunto);
  } else {
    // An offset of 4.20 against a design of 5.00 leaves 0.80 and counts as interior (text 226);
    // 5.30 leaves 0.30 and gives text 227.
    const double diferencia = std::fabs(std::fabs(desplazamientoPunto) - std::fabs(desplazamientoDiseno));
    if (diferencia < toleranciaDesplazamiento) {
      desplazamiento = ObtenerMensaje(2, 9, 229);
      if (desplazamientoOk) *desplazamientoOk = 1;
    } else {
      const bool interior = std::fabs(desplazamientoPunto) < std::fabs(desplazamientoDiseno);
      desplazamiento = EtiquetaValor({2, 9, interior ? 226 : 227}, diferencia);
    }
  }
  return std::string(ObtenerMensaje(2, 9, 228)) + "  " + posicion + "  " + desplazamiento;
}

// ---------------------------------------------------------------------------
// Loading

CDlgSeccionAnterior::CDlgSeccionAnterior(UINT plantilla, CWnd* padre,
                                         const RegControlesMedicion& controles)
    : CDlgMedicionAnterior(plantilla, padre, controles) {}

// Only the name is kept; CargarTransversales reads the file, so this must be called before it.
// Null or an empty name means no comparison set.
void CDlgSeccionAnterior::EstablecerTransversalesComparacion(const char* fichero) {
  ficheroComparacion_ = fichero ? fichero : "";
}

int CDlgSeccionAnterior::CargarEje(const RegMensajeCatalogo& ilegible) {
  char fichero[TAM_RUTA];
  if (!ObtenerFicheroEje(fichero, 1)) return 0;
  const int n = ContarRegistros(fichero);
  if (n < 0) {
    MostrarMensajeError(TextoMensaje(ilegible));
    return 0;
  }
  // Twelve records give thirteen elements, and NumRegistrosEje then returns 12. Any change to the
  // extra element must go together with that method.
  eje_.assign(static_cast<size_t>(n) + 1, RegElementoEje{});
  if (!LeerRegistrosEje(eje_.data(), fichero)) {
    // Emptying the table makes the count -1, so PkDesplazamiento refuses instead of working on
    // half-read records.
    eje_.clear();
    MostrarMensajeError(TextoMensaje(ilegible));
    return 0;
  }
  return 1;
}

int CDlgSeccionAnterior::CargarRasante(const RegMensajeCatalogo& busqueda, const RegMensajeCatalogo& ilegible) {
  char fichero[TAM_RUTA];
  const int hay = ObtenerComponenteProyecto(fichero, COMPONENTE_RASANTE, g_RutaProyecto);
  if (hay < 0) {
    // A message of {0,0,0} makes this failure silent; the caller still gets 0.
    if (busqueda.fichero || busqueda.grupo) MostrarMensajeError(TextoMensaje(busqueda));
    return 0;
  }
  // Cleared before the test below, so that a project without a vertical alignment does not keep
  // one loaded earlier. That case is a success: Rasante() then returns null and CotaRasante
  // returns 0.
  rasante_.clear();
  if (hay == 0) return 1;
  const int n = ContarRegistros(fichero);
  // A failed count is clamped to 0 here only to give a valid size; the next test catches it before
  // anything is read.
  rasante_.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, RegVerticeRasante{});
  if (n < 0 || !LeerTablaVerticesRasante(rasante_.data(), fichero)) {
    rasante_.clear();
    MostrarMensajeError(TextoMensaje(ilegible));
    return 0;
  }
  return 1;
}

int CDlgSeccionAnterior::CargarTransversales(const RegMensajesCargaSeccion& m) {
  CVectorBloques<RegCadena> lista(16);
  if (!ObtenerListaTransversales(&lista)) return 0;  // the project file: its own box
  const bool hayDiseno = lista.ObtenerNumElementos() > 0;
  const bool hayComparacion = !ficheroComparacion_.empty();
  if (!hayDiseno && !hayComparacion) {
    MostrarAviso(TextoMensaje(m.sinTransversales));
    return 0;
  }
  // Only the first file of the project's list is used. If a comparison file is named but gives no
  // vertex, the whole load fails, although the design has already been read.
  if (hayDiseno) {
    if (diseno_.LeerOrdenado(lista.ObtenerElemento(0)->texto) <= 0) {
      MostrarMensajeError(TextoMensaje(m.primeroIlegible));
      return 0;
    }
    if (hayComparacion && comparacion_.LeerOrdenado(ficheroComparacion_.c_str()) <= 0) {
      if (m.segundoIlegible.fichero || m.segundoIlegible.grupo)
        MostrarMensajeError(TextoMensaje(m.segundoIlegible));
      return 0;
    }
    return 1;
  }
  // With no section file in the project, the comparison file takes the place of the design.
  // Queries and drawing then work on it, and comparacion_ is not filled.
  if (diseno_.LeerOrdenado(ficheroComparacion_.c_str()) <= 0) {
    MostrarMensajeError(TextoMensaje(m.soloSegundoIlegible));
    return 0;
  }
  return 1;
}

int CDlgSeccionAnterior::PkDesplazamiento(const RegPunto3D& p, double* pk, double* desplazamiento) {
  const int n = NumRegistrosEje();
  // Covers both a table never loaded (-1) and one without records (0). After a 0 neither output
  // should be used.
  if (n <= 0) return 0;
  RegElementoEje resultado{};
  if (!CalcularPkDesplazamiento(&p, n, eje_.data(), &resultado, desplazamiento, 0, 0.0, 1, 1))
    return 0;
  *pk = resultado.pk;
  return 1;
}

int CDlgSeccionAnterior::CotaRasante(double pk, double* cota) {
  const int n = NumVerticesRasante();
  if (n <= 0) return 0;
  return CalcularCotaRasanteEnPk(n, rasante_.data(), pk, cota);
}

int CDlgSeccionAnterior::BuscarTramoSeccion(double pk, double z, int lado, RegPunto3D* a,
                                            RegPunto3D* b, char* corto, char* largo) {
  // The leading :: picks the road model's function; without it the name would find this method.
  // The count is clamped because an empty table gives -1, which matches the null from Rasante().
  return ::BuscarTramoSeccion(a, b, pk, z, lado, diseno_, Rasante(),
                              std::max(NumVerticesRasante(), 0), corto, largo);
}

int CDlgSeccionAnterior::CotaReferenciaDesplazamiento(double pk, double desplazamiento,
                                                      double* cota, char* corto, char* largo) {
  int interpolado = 0;
  return diseno_.CotaEnPkDesplazamiento(cota, pk, desplazamiento, &interpolado, corto, largo) == 1;
}

int CDlgSeccionAnterior::CotaReferenciaCodigo(double pk, const char* codigo, int lado,
                                              double* cota) {
  // Height of the coded point in the one section at p; 0 when the section has no such point on
  // that side.
  auto enSeccion = [&](double p, double* z) {
    int indice = -1;
    if (!diseno_.BuscarPuntoPorCodigo(&indice, p, codigo, lado) || indice < 0) return 0;
    *z = diseno_.vertices.ObtenerElemento(indice)->cota;
    return 1;
  };
  // A chainage that has its own section is answered from it alone: if the code is missing there,
  // the neighbours are not tried.
  if (diseno_.PkEnSeccion(pk)) return enSeccion(pk, cota);
  // Linear between the neighbours: heights 50.00 at 100 and 51.00 at 120 give 50.25 at 105. Equal
  // neighbours are refused because they would divide by zero.
  double anterior, siguiente, zAnterior, zSiguiente;
  if (!diseno_.PkAnterior(pk, &anterior) || !diseno_.PkSiguiente(pk, &siguiente) ||
      anterior == siguiente || !enSeccion(anterior, &zAnterior) || !enSeccion(siguiente, &zSiguiente))
    return 0;
  *cota = zAnterior + (zSiguiente - zAnterior) * (pk - anterior) / (siguiente - anterior);
  return 1;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// Two parallel lists, one entry of each per vertex. Index 0 is treated as the left end and the
// last index as the right end.
struct Perfil {
  std::vector<double> desplazamientos;
  std::vector<double> cotas;
};

// Appends to the profile, so the caller passes an empty one. A true result guarantees at least one
// vertex.
bool LeerPerfil(CConjuntoTransversales& conjunto, double pk, Perfil* perfil) {
  if (conjunto.vertices.ObtenerNumElementos() == 0) return false;
  CVectorBloques<double> d(64), z(64);
  if (!conjunto.ObtenerPerfilSeccionCercana(d, z, pk) || d.ObtenerNumElementos() == 0) return false;
  for (int i = 0; i < d.ObtenerNumElementos(); ++i) {
    perfil->desplazamientos.push_back(*d.ObtenerElemento(i));
    perfil->cotas.push_back(*z.ObtenerElemento(i));
  }
  return true;
}

// The outer segment of a side run on the default slope: its outer vertex moved to the
// inner one's offset doubled outward, at the slope's height. The index of the segment's
// first vertex, -1 when the side has no segment.
int CambiarSegmentoExterior(Perfil* p, int lado, double talud) {
  const int n = static_cast<int>(p->desplazamientos.size());
  if (n < 2) return -1;
  // With the inner vertex at -5 and height 100, a slope of 0.5 puts the outer one at -10 and
  // height 102.5. A negative slope lowers it.
  if (lado == 0) {
    const double q = p->desplazamientos[1], z = p->cotas[1];
    p->desplazamientos[0] = q - std::fabs(q);
    p->cotas[0] = z + std::fabs(q) * talud;
    return 0;
  }
  const double q = p->desplazamientos[n - 2], z = p->cotas[n - 2];
  p->desplazamientos[n - 1] = q + std::fabs(q);
  p->cotas[n - 1] = z + std::fabs(q) * talud;
  return n - 2;
}

}  // namespace

int CDlgSeccionAnterior::DibujarSeccionEn(double pk, const RegPunto3D* medido,
                                          const RegCambioPerfil& cambio) {
  CWnd* area = GetDlgItem(1199);
  if (!area) return 0;
  CVistaPlano vista(area, VISTA_DIRECTA);
  vista.BorrarFondo();
  vista.BorrarEntidades(1);
  Perfil segundo, primero;
  // The comparison set is optional: without a section there, the design is still drawn.
  if (LeerPerfil(comparacion_, pk, &segundo)) {
    int rojo = -1;
    if (cambio.lado >= 0) rojo = CambiarSegmentoExterior(&segundo, cambio.lado, cambio.talud);
    AnadirPerfilPlano(vista, segundo.desplazamientos.data(), segundo.cotas.data(),
                      static_cast<int>(segundo.desplazamientos.size()), COLOR_AZUL_ANTERIOR, rojo);
  }
  if (!LeerPerfil(diseno_, pk, &primero)) return 0;
  // Mean height and length are taken before the outer segment is changed, so the axis mark does
  // not follow the moved vertex. LeerPerfil has ensured there is a vertex to divide by and a last
  // one to read.
  double media = 0.0;
  for (double z : primero.cotas) media += z;
  media /= static_cast<double>(primero.cotas.size());
  const double longitud = std::fabs(primero.desplazamientos.back());
  int rojo = -1;
  if (cambio.lado >= 0) rojo = CambiarSegmentoExterior(&primero, cambio.lado, cambio.talud);
  AnadirPerfilPlano(vista, primero.desplazamientos.data(), primero.cotas.data(),
                    static_cast<int>(primero.desplazamientos.size()), COLOR_VERDE_ANTERIOR, rojo);
  AnadirEjeSeccion(vista, media, longitud);
  if (medido)
    AnadirSimboloPlano(vista, *medido, SIMBOLO_ASPA, COLOR_AZUL_ANTERIOR, 8, 2);
  vista.Redibujar(1);
  return 1;
}

void CDlgSeccionAnterior::BorrarVista() {
  CWnd* area = GetDlgItem(1199);
  if (!area) return;
  CClientDC dc(area);
  RECT rect{};
  GetClientRect(&rect);
  dc.FillSolidRect(&rect, dc.GetBkColor());
}
