#include "planview/ventanas/LineasCodigoPuntos.h"

#include <strings.h>

#include <cstdio>
#include <new>

#include "planview/CapaCodigo.h"
#include "planview/plano/VistaPlano.h"

void SepararCodigosPuntos(const RegPunto* puntos, int n, std::vector<RegPiezaCodigo>* piezas) {
  piezas->clear();
  for (int i = 0; i < n; ++i) {
    const std::string codigo = puntos[i].codigo;
    size_t desde = 0;
    while (desde <= codigo.size()) {
      size_t hasta = codigo.find(',', desde);
      if (hasta == std::string::npos) hasta = codigo.size();
      if (hasta > desde) piezas->push_back({codigo.substr(desde, hasta - desde), i});
      desde = hasta + 1;
    }
  }
}

void SepararCodigosPuntos(CVectorBloques<RegPunto>* puntos, std::vector<RegPiezaCodigo>* piezas) {
  const int n = puntos->ObtenerNumElementos();
  SepararCodigosPuntos(n > 0 ? puntos->ObtenerDatosContiguos() : nullptr, n, piezas);
}

void ConstruirLineasDeCodigo(const RegCodigo& codigo, const std::vector<RegPiezaCodigo>& piezas,
                             const RegPunto* puntos, CVectorBloques<CPolilineaCodigo>* lineas) {
  CPolilineaCodigo linea;
  auto terminar = [&] {
    lineas->Anadir(linea);
    linea.Vaciar();
  };
  if (codigo.simbolo[0] != '\0') {
    for (const RegPiezaCodigo& pieza : piezas) {
      char texto[TAM_TEXTO_CAPA];
      std::snprintf(texto, sizeof texto, "%s", pieza.texto.c_str());
      const MarcaLinea marca = SepararMarcaLinea(texto);
      if (strcasecmp(texto, codigo.codigo) != 0) continue;
      if (marca == MarcaLinea::inicio) terminar();
      const RegPunto& p = puntos[pieza.punto];
      linea.Anadir(RegVertice(p.x, p.y, p.z));
      if (marca == MarcaLinea::fin || marca == MarcaLinea::cierre) terminar();
    }
  }
  terminar();
}

int ConstruirLineasCodigo(const RegPunto* puntos, int n, CVectorBloques<RegCodigo>* codigos,
                          CVectorBloques<CPolilineaCodigo>* lineas) {
  lineas->EliminarTodos();
  if (codigos->ObtenerNumElementos() == 0 || n <= 0) return 0;
  std::vector<RegPiezaCodigo> piezas;
  SepararCodigosPuntos(puntos, n, &piezas);
  for (int i = 0; i < codigos->ObtenerNumElementos(); ++i) {
    ConstruirLineasDeCodigo(*codigos->ObtenerElemento(i), piezas, puntos, lineas);
  }
  return 1;
}

void AnadirLineasAlPlano(CVectorBloques<CPolilineaCodigo>* lineas, CVistaPlano* plano) {
  for (int i = 0; i < lineas->ObtenerNumElementos(); ++i) {
    const CPolilineaCodigo& linea = *lineas->ObtenerElemento(i);
    CPolilinea* elemento = new (std::nothrow) CPolilinea(1, linea.colorLinea, 5);
    if (elemento == nullptr) return;
    elemento->CopiarVertices(linea);
    plano->elementos.Anadir(elemento);
  }
}
