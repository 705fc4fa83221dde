// "Orientación por Coordenadas": the forward reading (from the station to a base, a face
// pair already averaged) and the back reading (from that base to the station) side by side,
// each with its azimuth, distance and height difference, and how far they disagree. The
// azimuths are the readings plus the orientation correction of the set-up each was taken
// in, so that readings from two stations compare; the back azimuth is taken reversed and
// the two height differences, of opposite directions, are summed. A perfect pair shows no
// differences.
#pragma once

#include <string>

#include "instrument/DlgBaseSimple.h"
#include "project/RegistroLectura.h"

class CDlgOrientacionCoordenadas : public CDlgBaseSimple {
 public:
  explicit CDlgOrientacionCoordenadas(CWnd* padre = nullptr);

  // The forward reading is taken with the current instrument height (g_AlturaInstrumento);
  // the back one with the instrument height of the set-up it follows.
  void EstablecerDatos(const char* estacion, const char* base, const RegLectura* ida,
                       const RegLectura* vuelta, double alturaInstrumentoVuelta);
  // The orientation corrections (gons) of the forward and the back set-up; 0 until set.
  void EstablecerCorrecciones(double correccionIda, double correccionVuelta);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string estacion_;
  std::string base_;
  RegLectura ida_{};
  RegLectura vuelta_{};
  double alturaVuelta_ = 0;
  double correccionIda_ = 0;
  double correccionVuelta_ = 0;
};
