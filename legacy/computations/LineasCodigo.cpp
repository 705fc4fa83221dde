#include "legacy/computations/LineasCodigo.h"

#include "core/Textos.h"
#include "legacy/computations/Utilidades.h"
#include "project/CodigosPunto.h"

namespace {

// The code of a point or the typed code in a code buffer (cut to 255 characters).
struct Codigo {
  char texto[TAM_CODIGO_PUNTO];
  explicit Codigo(const char* origen) { legado::CopiarAcotado(texto, sizeof texto, origen); }
};

// The code without the marker it may end with, trimmed.
Codigo SinMarca(const char* codigo) {
  Codigo c(codigo);
  RecortarCodigo(c.texto);
  QuitarSufijoLinea(c.texto);
  return c;
}

int ColorValido(int color) {
  return color >= 0 && color <= 255 ? color : 0;
}

const RegPunto& Punto(const CVectorBloques<RegPunto>* puntos, int i) {
  return *puntos->ConsultarElementoExistente(i);
}

void AnadirSegmento(CVectorBloques<RegSegmentoLineaCodigo>* segmentos, const RegPunto& a,
                    const RegPunto& b, int color, const char* codigo) {
  RegSegmentoLineaCodigo s{};
  s.X1 = a.x;
  s.Y1 = a.y;
  s.X2 = b.x;
  s.Y2 = b.y;
  s.color = color;
  legado::CopiarAcotado(s.codigo, sizeof s.codigo, codigo);
  segmentos->Anadir(s);
}

// Follows the line that starts at point `inicio` with that code and colour.
void SeguirLinea(CVectorBloques<RegSegmentoLineaCodigo>* segmentos,
                 const CVectorBloques<RegPunto>* puntos, const RegCodigoIndice& linea, int color,
                 bool seguirTecleado, int* existe, double* xUltimo, double* yUltimo,
                 int* colorRespuesta) {
  const RegPunto& primero = Punto(puntos, linea.indice);
  const RegPunto* anterior = &primero;
  for (int k = linea.indice + 1; k < puntos->ObtenerNumElementos(); ++k) {
    const RegPunto& p = Punto(puntos, k);
    const Codigo propio = SinMarca(p.codigo);
    if (TieneSufijoInicioLinea(p.codigo)) {
      // A new line of the same code ends this one; another code's start is passed over.
      if (TextosIguales(propio.texto, linea.codigo)) return;
      continue;
    }
    if (!TextosIguales(propio.texto, linea.codigo)) continue;
    AnadirSegmento(segmentos, *anterior, p, color, linea.codigo);
    anterior = &p;
    if (TieneSufijoFinLinea(p.codigo)) return;
    if (TieneSufijoCierreLinea(p.codigo)) {
      AnadirSegmento(segmentos, p, primero, color, linea.codigo);
      return;
    }
    if (seguirTecleado) {
      *existe = 1;
      *xUltimo = p.x;
      *yUltimo = p.y;
      *colorRespuesta = color;
    }
  }
}

}  // namespace

int BuscarColorCodigo(const CVectorBloques<RegCodigo>* codigos, const char* codigo, int* color) {
  for (int i = 0; i < codigos->ObtenerNumElementos(); ++i) {
    const RegCodigo& entrada = *codigos->ConsultarElementoExistente(i);
    Codigo nombre(entrada.codigo);
    RecortarCodigo(nombre.texto);
    if (TextosIguales(nombre.texto, codigo)) {
      *color = entrada.color;
      return 1;
    }
  }
  return 0;
}

void RecogerInicioLineasCodigo(CVectorBloques<RegCodigoIndice>* inicios,
                               const CVectorBloques<RegPunto>* puntos) {
  inicios->FijarNumElementos(0);
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    const RegPunto& p = Punto(puntos, i);
    if (!TieneSufijoInicioLinea(p.codigo)) continue;
    RegCodigoIndice entrada{};
    legado::CopiarAcotado(entrada.codigo, sizeof entrada.codigo, SinMarca(p.codigo).texto);
    entrada.indice = i;
    entrada.color = 0;
    inicios->Anadir(entrada);
  }
}

void ResolverColoresLineasCodigo(CVectorBloques<RegCodigoIndice>* inicios,
                                 const CVectorBloques<RegCodigo>* codigos) {
  for (int i = 0; i < inicios->ObtenerNumElementos();) {
    RegCodigoIndice* entrada = inicios->ObtenerElemento(i);
    if (BuscarColorCodigo(codigos, entrada->codigo, &entrada->color)) {
      ++i;
    } else {
      inicios->EliminarElementos(i, 1);
    }
  }
}

void ConstruirSegmentosLineasCodigo(CVectorBloques<RegSegmentoLineaCodigo>* segmentos,
                                    const CVectorBloques<RegCodigoIndice>* inicios,
                                    const CVectorBloques<RegPunto>* puntos, int continuar,
                                    int cerrar, int* existe, double* xInicio, double* yInicio,
                                    double* xUltimo, double* yUltimo, int* color,
                                    const char* codigo) {
  segmentos->FijarNumElementos(0);
  for (int i = 0; i < inicios->ObtenerNumElementos(); ++i) {
    const RegCodigoIndice& linea = *inicios->ConsultarElementoExistente(i);
    if (linea.indice < 0 || linea.indice >= puntos->ObtenerNumElementos()) continue;
    const int c = ColorValido(linea.color);
    const bool delTecleado = TextosIguales(linea.codigo, codigo) != 0;
    if (cerrar && delTecleado) {
      // A later line of the typed code answers in place of an earlier one.
      const RegPunto& s = Punto(puntos, linea.indice);
      *existe = 1;
      *xInicio = s.x;
      *yInicio = s.y;
      *color = c;
      *xUltimo = SIN_COORDENADA_LINEA;
      *yUltimo = SIN_COORDENADA_LINEA;
    }
    SeguirLinea(segmentos, puntos, linea, c, continuar && delTecleado, existe, xUltimo, yUltimo,
                color);
  }
}

void AnalizarCodigoLinea(CVectorBloques<RegSegmentoLineaCodigo>* segmentos,
                         const CVectorBloques<RegPunto>* puntos,
                         const CVectorBloques<RegCodigo>* codigos, int* existe, double* xInicio,
                         double* yInicio, double* xUltimo, double* yUltimo, int* color,
                         const char* codigo) {
  *xInicio = *yInicio = *xUltimo = *yUltimo = SIN_COORDENADA_LINEA;
  *existe = 0;
  *color = 0;
  Codigo tecleado(codigo);
  RecortarCodigo(tecleado.texto);
  int continuar = 0;
  int cerrar = 0;
  const Codigo base = SinMarca(tecleado.texto);
  if (tecleado.texto[0] != '\0') {
    if (TieneSufijoInicioLinea(tecleado.texto)) {
      *existe = BuscarColorCodigo(codigos, base.texto, color);
    } else {
      // The look-up gives the database colour as it stands; a line of the code replaces it.
      const int conocido = BuscarColorCodigo(codigos, base.texto, color);
      cerrar = TieneSufijoCierreLinea(tecleado.texto) && conocido;
      continuar = conocido;
    }
  }
  segmentos->FijarNumElementos(0);
  CVectorBloques<RegCodigoIndice> inicios(128);
  RecogerInicioLineasCodigo(&inicios, puntos);
  if (inicios.ObtenerNumElementos() == 0) return;
  ResolverColoresLineasCodigo(&inicios, codigos);
  if (inicios.ObtenerNumElementos() == 0) return;
  ConstruirSegmentosLineasCodigo(segmentos, &inicios, puntos, continuar, cerrar, existe, xInicio,
                                 yInicio, xUltimo, yUltimo, color, base.texto);
}
