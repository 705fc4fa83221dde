/*
 * Turns the cached drawing of a CDibujoDXF into plan elements. LeerCacheParaDibujo fills one local
 * ContenidoCache, and its polylines, then lines, then texts are built as heap elements, named
 * after their layer and appended to the plan in that order. Colour numbers go through the
 * drawing's own index table, except for texts, which are black.
 */
#include "planview/mapa/CargaDibujoDXF.h"

#include "core/CuadrosMensaje.h"
#include "core/Textos.h"

namespace {

COLORREF ColorDeNumero(int numero) {
  int r = 0, g = 0, b = 0;
  CDibujoDXF::ColorIndiceARGB(numero, &r, &g, &b);
  return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

void NombrarElemento(CElementoDibujo* e, const char* capa) {
  CopiarTextoEnCampo(e->capa, sizeof e->capa, capa);
}

}  // namespace

int CargarEnDibujo(CDibujoDXF& dibujo, CVistaPlano& plano) {
  ContenidoCache c;
  if (!dibujo.LeerCacheParaDibujo(&c)) return 0;
  for (const PolilineaCache& p : c.polilineas) {
    const int n = static_cast<int>(p.vertices.size());
    auto* e = new CPolilineaDibujo(1, static_cast<int>(ColorDeNumero(p.color)), n);
    // A polyline without vertices needs no array, so a null array counts as lack of memory only
    // when n is above 0.
    if (n > 0 && !e->vertices) {
      delete e;
      MostrarMensajeError("ERROR:Insuficiente memoria");
      return 1;
    }
    NombrarElemento(e, p.capa);
    e->extensionMin = RegPunto3D{p.minimo[0], p.minimo[1], p.minimo[2]};
    e->extensionMax = RegPunto3D{p.maximo[0], p.maximo[1], p.maximo[2]};
    for (const RegVerticeDXF& v : p.vertices) e->AnadirVertice(RegVertice(v.X, v.Y, v.Z));
    // The polyline is built before its layer is looked up, so a hidden one is deleted here; lines
    // and texts test the layer first and allocate nothing.
    if (dibujo.CapaVisible(p.capa))
      plano.elementos.Anadir(e);
    else
      delete e;
  }
  for (const LineaCache& l : c.lineas) {
    if (!dibujo.CapaVisible(l.capa)) continue;
    auto* e = new CLineaDibujo(RegPunto3D{l.inicio.X, l.inicio.Y, l.inicio.Z},
                               RegPunto3D{l.fin.X, l.fin.Y, l.fin.Z}, 1,
                               static_cast<int>(ColorDeNumero(l.color)), 0, 1, 1);
    NombrarElemento(e, l.capa);
    plano.elementos.Anadir(e);
  }
  for (const RegTextoDXF& t : c.textos) {
    if (!dibujo.CapaVisible(t.capa)) continue;
    auto* e = new CTextoDibujo(RegPunto3D{t.X, t.Y, t.Z}, t.texto, static_cast<int>(RGB(0, 0, 0)),
                               0, DT_NOCLIP, static_cast<int>(t.altura), 0, t.rotacion, 1);
    NombrarElemento(e, t.capa);
    plano.elementos.Anadir(e);
  }
  return 1;
}
