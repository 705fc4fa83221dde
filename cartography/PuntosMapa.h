// The point entities: a plain point with a symbol (CPuntoMapa), a surveyed point with
// name, elevation, code and code-symbol labels (CPuntoTopograficoMapa) and its coloured
// variant for control points (CPuntoTopograficoColorMapa), a point with one label
// (CPuntoEtiquetadoMapa) and a stake-out target (CPuntoDianaMapa). Their labels are
// temporary CTextoMapa objects made, drawn and destroyed inside each Dibujar; the
// surveyed point's labels are switched by label layers of the view.
//
// Symbol kinds (s the size, (x, y) the point's pixel): 0 a dot (a small cross for a
// surveyed point), 1 a filled square of side 2s, 3 a diagonal cross, 4 a circle of
// radius s filled with the surface's current brush, 2 and any other value an upright
// cross of arm s.
#pragma once

#include "cartography/EntidadMapa.h"

constexpr int TAM_CAPA_SIMBOLO = 32;  // 31 bytes and the end

class CPuntoMapa : public CEntidadMapa {
 public:
  // Symbol 0, size 2, pen width 2, black.
  CPuntoMapa();
  explicit CPuntoMapa(const RegPunto3D& punto);

  RegPunto3D ObtenerPunto() const { return punto_; }
  void FijarPunto(const RegPunto3D& punto);

  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_PUNTO; }
  void Dibujar(CVistaMapaBase& vista) override;
  // The point itself.
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                      CVistaMapaBase& vista) override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 protected:
  // The drawing surface and the point's pixel when the point is to be drawn; else null.
  CDC* PrepararDibujo(CVistaMapaBase& vista, int pixel[2]) const;
  // The symbol of the entity's kind at pixel (x, y), in the drawing colour and pen width;
  // cruzPequena draws kind 0 as the surveyed point's small cross.
  void DibujarSimbolo(CVistaMapaBase& vista, CDC* dc, int x, int y, bool cruzPequena) const;
  // The point as the one named point of the description, with its text: index 0 and the
  // picked point at the point; the description's text is left to the caller.
  void NombrarPunto(RegInfoEntidad& info, const char* texto) const;

  RegPunto3D punto_;
};

class CPuntoTopograficoMapa : public CPuntoMapa {
 public:
  // Symbol 2, size 2, pen width 2, black, labels of 12 pixels.
  CPuntoTopograficoMapa();
  explicit CPuntoTopograficoMapa(const RegPunto3D& punto);
  CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre);
  CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre, const char* codigo);
  // The symbol text drawn in the symbol font while the layer capaSimbolo (cut to 31
  // bytes; empty: the code) exists and is visible.
  CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre, const char* codigo,
                        const char* textoSimbolo, const char* fuenteSimbolo,
                        const char* capaSimbolo);
  ~CPuntoTopograficoMapa() override;

  const char* ObtenerCodigo() const { return codigo_ ? codigo_ : ""; }
  void FijarCodigo(const char* codigo);
  const char* ObtenerTextoSimbolo() const { return textoSimbolo_ ? textoSimbolo_ : ""; }
  void FijarTextoSimbolo(const char* texto);
  const char* ObtenerFuenteSimbolo() const { return fuenteSimbolo_ ? fuenteSimbolo_ : ""; }
  void FijarFuenteSimbolo(const char* fuente);
  const char* ObtenerCapaSimbolo() const { return capaSimbolo_; }
  void FijarTamanoEtiquetas(int pixeles) { tamanoEtiquetas_ = pixeles; }

  int ObtenerTipo() const override { return ENTIDAD_PUNTO_TOPOGRAFICO; }
  void Dibujar(CVistaMapaBase& vista) override;
  // Releases code, symbol text and symbol font (the name goes with the base).
  void LiberarTextos() override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 protected:
  // The name, elevation and code labels (their x half a label height right of the
  // point's pixel, a whole height with alturaEntera) and the symbol label, each only
  // while its layer shows and the view shows labels.
  void DibujarEtiquetas(CVistaMapaBase& vista, int x, int y, bool alturaEntera);
  // The description with the name labelled by the catalogue text (0, 1, indiceNombre)
  // of group grupoNombre.
  int DescribirConTitulo(RegInfoEntidad& info, int grupoNombre, int indiceNombre);

 private:
  char* codigo_ = nullptr;
  char* textoSimbolo_ = nullptr;
  char* fuenteSimbolo_ = nullptr;
  char capaSimbolo_[TAM_CAPA_SIMBOLO] = "";
  int tamanoEtiquetas_ = 12;
};

class CPuntoTopograficoColorMapa : public CPuntoTopograficoMapa {
 public:
  // As the surveyed point, then colour ACI 5 (blue) and pen width 1.
  CPuntoTopograficoColorMapa();
  explicit CPuntoTopograficoColorMapa(const RegPunto3D& punto);
  CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre);
  CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre, const char* codigo);
  CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre, const char* codigo,
                             const char* textoSimbolo, const char* fuenteSimbolo,
                             const char* capaSimbolo);

  // A diamond of half-diagonal 2s in the drawing colour and an upright cross of arm 4s in
  // the foreground colour, then the labels.
  void Dibujar(CVistaMapaBase& vista) override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  void Colorear();
};

class CPuntoEtiquetadoMapa : public CPuntoMapa {
 public:
  // Symbol 0, size 2, pen width 2, black; label above, black, height 0 (no label).
  CPuntoEtiquetadoMapa();
  CPuntoEtiquetadoMapa(const RegPunto3D& punto, const char* nombre);

  // 1 above the point, 2 level with it, 3 below it; other values are ignored.
  void FijarPosicionEtiqueta(int posicion);
  void FijarColorEtiqueta(COLORREF color) { colorEtiqueta_ = color; }
  // Pixels; values above 0 only.
  void FijarAltoEtiqueta(int alto);
  // The label's height taken as a world height (the text's 1.0 m).
  void FijarEtiquetaEnMetros(bool metros) { etiquetaEnMetros_ = metros; }
  void FijarEtiquetaNegrita(bool negrita) { etiquetaNegrita_ = negrita; }

  int ObtenerTipo() const override { return ENTIDAD_PUNTO_ETIQUETADO; }
  void Dibujar(CVistaMapaBase& vista) override;
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 protected:
  // The name as a label at its position from pixel (x, y), at every scale.
  void DibujarEtiqueta(CVistaMapaBase& vista, int x, int y, bool negrita);

 private:
  int posicionEtiqueta_ = 1;
  COLORREF colorEtiqueta_ = 0;
  int altoEtiqueta_ = 0;
  bool etiquetaEnMetros_ = false;
  bool etiquetaNegrita_ = false;
};

class CPuntoDianaMapa : public CPuntoEtiquetadoMapa {
 public:
  // Pen width 1, size 4.
  CPuntoDianaMapa();
  CPuntoDianaMapa(const RegPunto3D& punto, const char* nombre);

  int ObtenerTipo() const override { return ENTIDAD_PUNTO_DIANA; }
  // Two red diamonds (half-diagonals s and 2s) and a red cross of arm 2s, whatever the
  // entity's colour; then the label, never bold.
  void Dibujar(CVistaMapaBase& vista) override;
};
