// The sections of the cross-section survey and the codes of its points.
#include "collection/SeccionesPerfilTransversal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "alignment/PorcionesEje.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

int SeccionesPorIntervalo(CVectorBloques<RegPkSeccion>* secciones, const char* rutaEje,
                          double pkInicial, double pkFinal, double intervalo,
                          double anchoIzquierdo, double anchoDerecho) {
  secciones->Vaciar();
  // Ascending whatever order the two were typed in.
  const double desde = pkInicial < pkFinal ? pkInicial : pkFinal;
  const double hasta = pkInicial < pkFinal ? pkFinal : pkInicial;
  CVectorBloques<double> pks(128);
  if (!GenerarListaPks(&pks, rutaEje, desde, hasta, intervalo, 0, nullptr)) return 0;
  for (int i = 0; i < pks.ObtenerNumElementos(); ++i) {
    // The left width arrives positive and is stored negated: widths 5 and 8 give offsets -5 and 8.
    secciones->Anadir(
        RegPkSeccion{*pks.ConsultarElementoExistente(i), -anchoIzquierdo, anchoDerecho});
  }
  return 1;
}

namespace {

// The first vertex is taken as the left end and the last as the right end, so the vertices must
// run from left to right. With both excesses at 2, offsets -5 to 7 give -7 to 9, while offsets 3
// to 8 give -2 to 10, because an end on the other side of the axis counts as 0.
RegPkSeccion SeccionDeTramo(const RegPuntoTransversal& primero, const RegPuntoTransversal& ultimo,
                            double excesoIzquierdo, double excesoDerecho) {
  RegPkSeccion s{primero.pk, -excesoIzquierdo, excesoDerecho};
  if (primero.desplazamiento < 0.0) s.izquierda = primero.desplazamiento - excesoIzquierdo;
  if (ultimo.desplazamiento > 0.0) s.derecha = ultimo.desplazamiento + excesoDerecho;
  return s;
}

}  // namespace

void SeccionesDeReferencia(const CVectorBloques<RegPuntoTransversal>& vertices,
                           double excesoIzquierdo, double excesoDerecho,
                           CVectorBloques<RegPkSeccion>* secciones) {
  secciones->Vaciar();
  const int n = vertices.ObtenerNumElementos();
  int inicio = 0;
  while (inicio < n) {
    const RegPuntoTransversal& primero = *vertices.ConsultarElementoExistente(inicio);
    int fin = inicio + 1;
    // Every vertex of the run is compared with the run's own first chainage, so the
    // file's last vertex closes only the run it belongs to.
    while (fin < n && std::fabs(vertices.ConsultarElementoExistente(fin)->pk - primero.pk) <=
                          TOLERANCIA_PK_REFERENCIA) {
      ++fin;
    }
    if (fin - inicio >= 2) {
      secciones->Anadir(SeccionDeTramo(primero, *vertices.ConsultarElementoExistente(fin - 1),
                                       excesoIzquierdo, excesoDerecho));
    }
    // The next run starts at the vertex that broke this one. As fin is at least inicio + 1, the
    // outer loop advances on every pass.
    inicio = fin;
  }
}

void FiltrarSeccionesPorPk(CVectorBloques<RegPkSeccion>* secciones, double pkInicial,
                           double pkFinal) {
  // The sections that pass are copied out first, because the list itself is emptied before it is
  // refilled.
  CVectorBloques<RegPkSeccion> dentro(128);
  for (int i = 0; i < secciones->ObtenerNumElementos(); ++i) {
    const RegPkSeccion& s = *secciones->ConsultarElementoExistente(i);
    if (pkInicial <= s.pk && s.pk <= pkFinal) dentro.Anadir(s);
  }
  secciones->Vaciar();
  for (int i = 0; i < dentro.ObtenerNumElementos(); ++i) {
    secciones->Anadir(*dentro.ConsultarElementoExistente(i));
  }
}

int LeerSeccionPerfil(CConjuntoTransversales* conjunto, const char* fichero, double pk,
                      CVectorBloques<RegPuntoTransversal>* vertices) {
  for (int i = 0; i < conjunto->NumSecciones(); ++i) {
    const double pkIndice = conjunto->PkDeIndice(i);
    if (std::fabs(pkIndice - pk) <= TOLERANCIA_REEMPLAZO_SECCION) {
      // The read asks for the index's own chainage and not for pk, which may differ from it by up
      // to the tolerance. The first index entry that fits is the one read.
      return conjunto->LeerSeccion(*vertices, fichero, pkIndice);
    }
  }
  return 0;
}

// Chainages on either side of 0 can share a number: -0.4 and 0.6 both give 0.
int PkEnteroSeccion(double pk) { return static_cast<int>(pk); }

int BuscarPkEnteroRepetido(const CVectorBloques<RegPkSeccion>& secciones, int* primera,
                           int* segunda) {
  std::unordered_map<int, int> vistos;
  for (int i = 0; i < secciones.ObtenerNumElementos(); ++i) {
    const int entero = PkEnteroSeccion(secciones.ConsultarElementoExistente(i)->pk);
    // emplace leaves an existing entry alone, so it->second is the index where this whole number
    // first appeared: chainages 104.2, 105.1 and 105.9 give primera 1 and segunda 2.
    auto [it, nuevo] = vistos.emplace(entero, i);
    if (!nuevo) {
      if (primera) *primera = it->second;
      if (segunda) *segunda = i;
      return 1;
    }
  }
  return 0;
}

void CodigoPuntoSeccion(char* codigo, int tamano, const char* c, const char* t, const char* u,
                        double pk, int primero) {
  const bool conUsuario = u && u[0];
  if (primero) {
    char inicio[300];
    std::snprintf(inicio, sizeof inicio, "%s I,%s,%s %d", c, t, ObtenerMensaje(0, 10, 40),
                  PkEnteroSeccion(pk));
    // With C "S", T "eje", U "roca" and pk 105.7 the result is "S I,eje,PK 105,roca", given "PK"
    // as the catalogue text. Without a user code the format has a single %s and the extra argument
    // is ignored, so u may then be null.
    std::snprintf(codigo, tamano, conUsuario ? "%s,%s" : "%s", inicio, u);
  } else {
    std::snprintf(codigo, tamano, conUsuario ? "%s,%s" : "%s", c, u);
  }
}

void CodigoMapaPuntoSeccion(char* codigo, int tamano, const char* c, const char* t,
                            const char* u, double pk, int primero) {
  // A later point has the same code in both places; only the start code differs, as the map marker
  // carries neither the file name nor the chainage.
  if (!primero) {
    CodigoPuntoSeccion(codigo, tamano, c, t, u, pk, 0);
  } else if (u && u[0]) {
    std::snprintf(codigo, tamano, "%s I,%s", c, u);
  } else {
    std::snprintf(codigo, tamano, ObtenerMensaje(0, 10, 34), c);
  }
}

int CodigoCierreSeccion(char* codigo, int tamano, const char* c) {
  const char* coma = std::strchr(codigo, ',');
  const size_t largoPrimero = coma ? static_cast<size_t>(coma - codigo) : std::strlen(codigo);
  // The whole first token has to equal C: with C "S", both "S2" and the start code "S I" stop
  // here, while codigo is still untouched.
  if (largoPrimero != std::strlen(c) || std::strncmp(codigo, c, largoPrimero) != 0) return 0;
  // Only "C" and "C,U": a third token would make the point read as a section's start.
  if (coma && std::strchr(coma + 1, ',')) return 0;
  char fin[300];
  std::snprintf(fin, sizeof fin, ObtenerMensaje(0, 10, 35), c);
  // coma points into codigo, so the new text is put together in a separate buffer before codigo is
  // overwritten.
  char resultado[600];
  if (coma) {
    std::snprintf(resultado, sizeof resultado, "%s,%s", fin, coma + 1);
  } else {
    std::snprintf(resultado, sizeof resultado, "%s", fin);
  }
  std::snprintf(codigo, tamano, "%s", resultado);
  return 1;
}

int ConstruirSeccionesPerfil(const RegParametrosSecciones& p,
                             CVectorBloques<RegPkSeccion>* secciones) {
  secciones->Vaciar();
  const double pkFinal = p.pkFinal > p.pkFinalEje ? p.pkFinalEje : p.pkFinal;
  if (!p.rutaReferencia || !p.rutaReferencia[0]) {
    if (!SeccionesPorIntervalo(secciones, p.rutaEje, p.pkInicial, pkFinal, p.intervalo,
                               p.anchoIzquierdo, p.anchoDerecho)) {
      return 0;
    }
  } else {
    CConjuntoTransversales referencia;
    if (referencia.Leer(p.rutaReferencia) <= 0) {
      MostrarMensajeError(ObtenerMensaje(1, 8, 111));
      return 0;
    }
    SeccionesDeReferencia(referencia.vertices, p.excesoIzquierdo, p.excesoDerecho, secciones);
    FiltrarSeccionesPorPk(secciones, p.pkInicial, pkFinal);
    // The list is also empty when each reference section had a single vertex, so that case shows
    // the same box.
    if (secciones->ObtenerNumElementos() == 0) {
      MostrarAviso(ObtenerMensaje(1, 8, 112));
      return 0;
    }
  }
  int primera = 0, segunda = 0;
  // Both ways of building the list meet here. An interval of 0.5 m from chainage 100 gives 100.0
  // and 100.5, which share the number 100, so the list is refused.
  if (BuscarPkEnteroRepetido(*secciones, &primera, &segunda)) {
    char texto[512];
    std::snprintf(texto, sizeof texto, ObtenerMensaje(1, 8, 113),
                  secciones->ConsultarElementoExistente(primera)->pk,
                  secciones->ConsultarElementoExistente(segunda)->pk);
    MostrarMensajeError(texto);
    // Emptied so that a refused set-up leaves the caller no sections to walk through.
    secciones->Vaciar();
    return 0;
  }
  return 1;
}
