/*
 * Distributes coded survey points among line layers of two kinds: one layer per code of the code
 * list, and one per cross-section of a file. For each kind, one function builds the layers from a
 * whole point list and another adds a single new point to layers that may already exist. Codes are
 * looked up without their line keyword but handed to RegCapaCodigo::AnadirPunto with it, since the
 * keyword is what opens and ends lines there. Points must therefore come in survey order.
 */
#include "planview/CapasCodigo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/CodigosPunto.h"
#include "roadmodel/ConjuntoTransversales.h"

namespace {

// Cuts the text to tamano - 1 characters and always terminates it; a null origin gives an empty
// text. tamano must be at least 1, because tamano - 1 would wrap round at 0.
void CopiarAcotado(char* destino, std::size_t tamano, const char* origen) {
  std::size_t largo = origen ? strnlen(origen, tamano - 1) : 0;
  std::memmove(destino, origen ? origen : "", largo);
  destino[largo] = '\0';
}

// Appends a layer for the code; the layer in the list, or null when it could not be had.
RegCapaCodigo* AnadirCapa(CVectorBloques<RegCapaCodigo>* capas, const char* codigo,
                          const char* texto, const char* capa, int color) {
  RegCapaCodigo nueva;
  int i = capas->Anadir(nueva);
  if (i < 0) return nullptr;
  // The fields are written into the list's own element, since nueva is only the local record that
  // was copied in.
  RegCapaCodigo* c = capas->ObtenerElemento(i);
  CopiarAcotado(c->codigo, sizeof c->codigo, codigo);
  CopiarAcotado(c->texto, sizeof c->texto, texto);
  CopiarAcotado(c->capa, sizeof c->capa, capa);
  c->color = color;
  return c;
}

RegPunto3D Coordenadas(const RegPunto& p) {
  return {p.x, p.y, p.z};
}

// The code-database entry of code k of the point, the code without its marker compared;
// -1 when there is none.
int CodigoDeParte(const CVectorBloques<RegCodigo>& codigos, const char* parte) {
  char sinMarca[TAM_CODIGO_PUNTO];
  CopiarAcotado(sinMarca, sizeof sinMarca, parte);
  QuitarSufijoLinea(sinMarca);
  return BuscarCodigoEnLista(&codigos, sinMarca);
}

// The type alone is not enough: a line code with an empty simbolo still gets a layer, but no
// points reach it.
bool EsCodigoDeLinea(const RegCodigo* codigo) {
  return codigo->tipo == TIPO_CODIGO_LINEA && codigo->simbolo[0];
}

std::string NombreSinExtension(const char* ruta) {
  std::vector<char> nombre(std::strlen(ruta) + 1);
  ObtenerNombreFichero(nombre.data(), ruta);
  QuitarExtension(nombre.data());
  return nombre.data();
}

// The whole part of a chainage, allowing for binary rounding (120.0 stored as
// 119.99999999999999 is 120).
int ParteEntera(double pk) {
  // The margin grows with the chainage: about 1.2e-7 at 120, so 119.99999999999999 gives 120 while
  // 119.999 still gives 119. For negative values it is subtracted, because the cast truncates
  // towards zero.
  const double margen = 1e-9 * std::fmax(1.0, std::fabs(pk));
  return static_cast<int>(pk >= 0.0 ? pk + margen : pk - margen);
}

// This text is the key of a section's layer, so chainages are told apart only to the millimetre:
// 120 and 120.0001 both give "120.000".
std::string FormatoPk(double pk) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", pk);
  return texto;
}

// The label drops the decimals: chainage 120.5 gives the catalogue text followed by 120. It must
// match the third code of a section point.
std::string EtiquetaSeccion(double pk) {
  char texto[TAM_TEXTO_CAPA + 16];
  std::snprintf(texto, sizeof texto, "%s %d", ObtenerMensaje(0, 10, 40), ParteEntera(pk));
  return texto;
}

// The first code of the list serves all the section layers: its colour draws them, and its text is
// what a section point's own line code must equal to be joined.
const RegCodigo* PrimerCodigo(const CVectorBloques<RegCodigo>& codigos) {
  return codigos.ObtenerNumElementos() > 0 ? codigos.ConsultarElementoExistente(0) : nullptr;
}

}  // namespace

void ConstruirCapasLineasPorCodigo(const CVectorBloques<RegCodigo>& codigos,
                                   CVectorBloques<RegPunto>* puntos,
                                   CVectorBloques<RegCapaCodigo>* capas, bool descartarAlTerminar) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  // The layer at position primera + i belongs to code i.
  const int primera = capas->ObtenerNumElementos();
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    const RegCodigo* c = codigos.ConsultarElementoExistente(i);
    // Codes that no point uses get a layer too, which keeps primera + j valid for code j; stopping
    // at the first failure avoids feeding points with that correspondence broken.
    if (!AnadirCapa(capas, c->codigo, "", c->capa, c->color)) return;
  }
  RegPuntoCodificado codificado;
  char parte[TAM_CODIGO_PUNTO];
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    const RegPunto* p = puntos->ObtenerElemento(i);
    codificado.FijarCodigo(p->codigo);
    codificado.FijarNombre(p->nombre);
    codificado.FijarPunto(Coordenadas(*p));
    const int n = codificado.NumeroCodigos();
    // A point with several codes can extend several lines, one for each code that is a line code.
    for (int k = 0; k < n; ++k) {
      codificado.ObtenerCodigoN(parte, k);
      int j = CodigoDeParte(codigos, parte);
      if (j < 0) continue;
      const RegCodigo* c = codigos.ConsultarElementoExistente(j);
      // Cross-section survey points belong to the section layers, not to a code line.
      if (TextosIguales(c->codigo, configuracion.codigoTransversal) || !EsCodigoDeLinea(c))
        continue;
      capas->ObtenerElemento(primera + j)
          ->AnadirPunto(codificado.punto, c->codigo, parte, false, descartarAlTerminar);
    }
  }
}

void AnadirPuntoACapasLineas(const CVectorBloques<RegCodigo>& codigos, const RegPunto& punto,
                             CVectorBloques<RegCapaCodigo>* capas) {
  // Missing layers are found by code text, not by position: with codes A, B, C and layers A, C,
  // only B remains in sinCapa. Each layer strikes out one entry at most, hence the break after the
  // erase.
  if (capas->ObtenerNumElementos() < codigos.ObtenerNumElementos()) {
    std::vector<const RegCodigo*> sinCapa;
    for (int i = 0; i < codigos.ObtenerNumElementos(); ++i)
      sinCapa.push_back(codigos.ConsultarElementoExistente(i));
    for (int i = 0; i < capas->ObtenerNumElementos(); ++i) {
      for (size_t j = 0; j < sinCapa.size(); ++j) {
        if (TextosIguales(sinCapa[j]->codigo, capas->ObtenerElemento(i)->codigo)) {
          sinCapa.erase(sinCapa.begin() + static_cast<long>(j));
          break;
        }
      }
    }
    for (const RegCodigo* c : sinCapa)
      if (!AnadirCapa(capas, c->codigo, "", c->capa, c->color)) break;
    OrdenarCapasCodigo(capas);
  }
  RegPuntoCodificado codificado;
  codificado.FijarCodigo(punto.codigo);
  codificado.FijarNombre(punto.nombre);
  codificado.FijarPunto(Coordenadas(punto));
  char parte[TAM_CODIGO_PUNTO];
  const int n = codificado.NumeroCodigos();
  for (int k = 0; k < n; ++k) {
    codificado.ObtenerCodigoN(parte, k);
    int j = CodigoDeParte(codigos, parte);
    if (j < 0) continue;
    const RegCodigo* c = codigos.ConsultarElementoExistente(j);
    if (!EsCodigoDeLinea(c)) continue;
    // The layer is found by its code: once the layers are sorted their positions no
    // longer follow the code list's.
    for (int i = 0; i < capas->ObtenerNumElementos(); ++i) {
      RegCapaCodigo* capa = capas->ObtenerElemento(i);
      if (!TextosIguales(capa->codigo, c->codigo)) continue;
      // Unlike the full build, this keeps only the ends of the open line before appending, so a
      // line fed point by point does not grow, and finished lines keep their vertices.
      capa->AnadirPunto(codificado.punto, c->codigo, parte, true, false);
      break;
    }
  }
}

void OrdenarCapasCodigo(CVectorBloques<RegCapaCodigo>* capas) {
  // The records are moved bytewise, which an open line survives because lineas and lineaAbierta
  // point outside the record. Pointers or indices to layers taken before the sort may afterwards
  // refer to another layer.
  RegCapaCodigo* datos = capas->ObtenerDatosContiguos();
  if (datos)
    std::qsort(datos, capas->ObtenerNumElementos(), sizeof(RegCapaCodigo), CompararCapasPorInicial);
}

int CompararCapasPorInicial(const void* a, const void* b) {
  // Only the first byte counts, and as a signed value: byte 0xD1 is -47 and sorts before "A" (65).
  // Codes with the same initial compare equal, and qsort promises no order among them.
  const signed char x = static_cast<signed char>(static_cast<const RegCapaCodigo*>(a)->codigo[0]);
  const signed char y = static_cast<signed char>(static_cast<const RegCapaCodigo*>(b)->codigo[0]);
  return x < y ? -1 : (x > y ? 1 : 0);
}

void ConstruirCapasTransversales(const CVectorBloques<RegCodigo>& codigos,
                                 CVectorBloques<RegPunto>* puntos,
                                 CVectorBloques<RegCapaCodigo>* capas, const char* fichero) {
  CConjuntoTransversales conjunto;
  if (conjunto.Leer(fichero) <= 0) return;
  CVectorBloques<double> pks(128);
  ListarPksTransversales(conjunto.vertices, &pks);
  const std::string nombre = NombreSinExtension(fichero);
  const RegCodigo* primero = PrimerCodigo(codigos);
  // Layers already in the list are taken to be those of the first chainages: with 3 layers and 5
  // chainages, only those at positions 3 and 4 are added.
  for (int i = capas->ObtenerNumElementos(); i < pks.ObtenerNumElementos(); ++i) {
    if (!AnadirCapa(capas, FormatoPk(*pks.ObtenerElemento(i)).c_str(), nombre.c_str(), "",
                    primero ? primero->color : 0))
      return;
  }
  // Without any code the layers exist but stay empty, as there is no code to compare the points
  // with.
  if (!primero) return;
  RegPuntoCodificado codificado;
  char codigo0[TAM_CODIGO_PUNTO], codigo1[TAM_CODIGO_PUNTO], codigo2[TAM_CODIGO_PUNTO];
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i) {
    const RegPunto* p = puntos->ObtenerElemento(i);
    codificado.FijarCodigo(p->codigo);
    codificado.FijarPunto(Coordenadas(*p));
    // A section point carries three codes in fixed order: its line code, the section file's name
    // without extension, and the section label.
    if (codificado.NumeroCodigos() < 3) continue;
    codificado.ObtenerCodigoN(codigo0, 0);
    codificado.ObtenerCodigoN(codigo1, 1);
    codificado.ObtenerCodigoN(codigo2, 2);
    if (!TextosIguales(codigo1, nombre.c_str())) continue;
    for (int j = 0; j < pks.ObtenerNumElementos(); ++j) {
      const double pk = *pks.ObtenerElemento(j);
      if (!TextosIguales(EtiquetaSeccion(pk).c_str(), codigo2)) continue;
      if (j < capas->ObtenerNumElementos()) {
        RegCapaCodigo* capa = capas->ObtenerElemento(j);
        // Position j alone does not prove that the layer is this section's, because the list may
        // have come in with other layers; when the key differs, the point is left out.
        if (FormatoPk(pk) == capa->codigo)
          capa->AnadirPunto(codificado.punto, primero->codigo, codigo0, false, false);
      }
      break;
    }
  }
}

void AnadirPuntoACapaTransversal(const CVectorBloques<RegCodigo>& codigos, const RegPunto& punto,
                                 CVectorBloques<RegCapaCodigo>* capas, const char* fichero,
                                 const char* etiqueta) {
  const std::string nombre = NombreSinExtension(fichero);
  const RegCodigo* primero = PrimerCodigo(codigos);
  // Both label and file name must match, so equal labels from two section files stay in separate
  // layers.
  auto esDeLaSeccion = [&](const RegCapaCodigo* capa) {
    return TextosIguales(capa->codigo, etiqueta) && TextosIguales(capa->texto, nombre.c_str());
  };
  bool existe = false;
  for (int i = 0; i < capas->ObtenerNumElementos() && !existe; ++i)
    existe = esDeLaSeccion(capas->ObtenerElemento(i));
  if (!existe && !AnadirCapa(capas, etiqueta, nombre.c_str(), "", primero ? primero->color : 0))
    return;
  if (!primero) return;
  RegPuntoCodificado codificado;
  codificado.FijarCodigo(punto.codigo);
  char codigo0[TAM_CODIGO_PUNTO];
  codificado.ObtenerCodigoN(codigo0, 0);
  const RegPunto3D coordenadas = Coordenadas(punto);
  for (int i = 0; i < capas->ObtenerNumElementos(); ++i) {
    RegCapaCodigo* capa = capas->ObtenerElemento(i);
    // With descartarAlTerminar set, a finish or close keyword empties the line, so the layer keeps
    // vertices only of a line still being measured.
    if (esDeLaSeccion(capa)) capa->AnadirPunto(coordenadas, primero->codigo, codigo0, false, true);
  }
}
