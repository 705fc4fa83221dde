// CTextoMapa: a text on the map: DXF texts, texts screens place, and every label other
// entities draw (point labels, the scale bar's label, the north arrow's letter). The
// insertion point is the top-left corner of the text box; the text hangs below it.
#pragma once

#include "cartography/EntidadMapa.h"

class CTextoMapa : public CEntidadMapa {
 public:
  // Height 12 pixels, weight 400, left aligned, transparent background, angle 0, world
  // height off (1.0 m); no text.
  CTextoMapa();
  CTextoMapa(const RegPunto3D& punto, const char* texto);
  ~CTextoMapa() override;

  RegPunto3D ObtenerPunto() const { return punto_; }
  void FijarPunto(const RegPunto3D& punto);
  const char* ObtenerTexto() const { return texto_ ? texto_ : ""; }
  void FijarTexto(const char* texto);
  // The font face; none means "Sans Serif".
  void FijarFuente(const char* fuente);
  bool EsNegrita() const { return peso_ == 700; }
  void FijarNegrita(bool negrita) { peso_ = negrita ? 700 : 400; }
  // Alignment codes: 0 left, 1 right, 2 (or any other non-zero code) centre.
  int ObtenerAlineacion() const;
  void FijarAlineacion(int codigo);
  int ObtenerCursiva() const { return cursiva_; }
  void FijarCursiva(int cursiva) { cursiva_ = cursiva ? 1 : 0; }
  int ObtenerSubrayado() const { return subrayado_; }
  void FijarSubrayado(int subrayado) { subrayado_ = subrayado ? 1 : 0; }
  int ObtenerFondoTransparente() const { return fondoTransparente_; }
  void FijarFondoTransparente(int transparente) { fondoTransparente_ = transparente ? 1 : 0; }
  // Rotation in degrees, counter-clockwise.
  void FijarAngulo(double grados) { angulo_ = grados; }
  // The next Dibujar (only that one) draws into this device context instead of the
  // view's drawing surface. The context is borrowed.
  void FijarDCDestino(CDC* dc) { dcDestino_ = dc; }
  // With the world height on, the height in pixels follows the world height in metres:
  // 2 x metres x client height / window height (whole pixels).
  void UsarAlturaMundo(bool usar) { alturaMundo_ = usar; }
  void FijarAlturaMundo(double metros) { metrosAltura_ = metros; }

  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_TEXTO; }
  // Nothing below 5 pixels of height, for no text, or outside the window.
  void Dibujar(CVistaMapaBase& vista) override;
  void LiberarTextos() override;

 private:
  // The height in pixels to draw with; 0 when it cannot be worked out.
  int AlturaPixeles(const CVistaMapaBase& vista) const;

  RegPunto3D punto_;
  char* texto_;
  char* fuente_;
  int peso_;
  int alineacion_;  // the platform's text flag: 0 left, 1 centre, 2 right
  int cursiva_;
  int subrayado_;
  int fondoTransparente_;
  double angulo_;
  CDC* dcDestino_;
  bool alturaMundo_;
  double metrosAltura_;
};
