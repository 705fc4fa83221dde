// The forward and back readings: template resources/dialogos/OrientacionCoordenadas.rc.
#include "setup/pantallas/DlgOrientacionCoordenadas.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "resources/dialogos/OrientacionCoordenadas.h"
#include "setup/IdaVuelta.h"

CDlgOrientacionCoordenadas::CDlgOrientacionCoordenadas(CWnd* padre)
    : CDlgBaseSimple(IDD_ORIENTACION_COORDENADAS, padre) {}

void CDlgOrientacionCoordenadas::EstablecerDatos(const char* estacion, const char* base,
                                                 const RegLectura* ida, const RegLectura* vuelta,
                                                 double alturaInstrumentoVuelta) {
  estacion_ = estacion ? estacion : "";
  base_ = base ? base : "";
  if (ida) ida_ = *ida;
  if (vuelta) vuelta_ = *vuelta;
  alturaVuelta_ = alturaInstrumentoVuelta;
}

void CDlgOrientacionCoordenadas::EstablecerCorrecciones(double correccionIda,
                                                        double correccionVuelta) {
  correccionIda_ = correccionIda;
  correccionVuelta_ = correccionVuelta;
}

BOOL CDlgOrientacionCoordenadas::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(2, 2, 20));
  // The catalogue's (2,2,23) to (2,2,26) are the main window's button captions: these
  // labels keep the template's own texts.
  const struct {
    int id;
    int indice;
  } etiquetas[] = {{IDC_OC_ETIQUETA_ESTACION, 21},  {IDC_OC_ETIQUETA_BASE, 22},
                   {IDC_OC_ETIQUETA_AZ_IDA, 27},    {IDC_OC_ETIQUETA_AZ_VUELTA, 27},
                   {IDC_OC_ETIQUETA_AZ_DIF, 27},    {IDC_OC_ETIQUETA_DZ_IDA, 28},
                   {IDC_OC_ETIQUETA_DZ_VUELTA, 28}, {IDC_OC_ETIQUETA_DZ_DIF, 28},
                   {IDC_OC_ETIQUETA_DIST_DIF, 29}};
  for (const auto& e : etiquetas) SetDlgItemText(e.id, ObtenerMensaje(2, 2, e.indice));
  SetDlgItemText(IDC_OC_ESTACION, estacion_.c_str());
  SetDlgItemText(IDC_OC_BASE, base_.c_str());

  RegComparacionIdaVuelta c;
  CompararIdaVuelta(ida_, g_AlturaInstrumento, correccionIda_, vuelta_, alturaVuelta_,
                    correccionVuelta_, &c);
  // A value a reading without a distance does not give is left empty.
  auto mostrar = [this](int id, const char* formato, double valor, bool hay = true) {
    char texto[64] = "";
    if (hay) std::snprintf(texto, sizeof texto, formato, valor);
    SetDlgItemText(id, texto);
  };
  const auto angulo = [](double gons) { return ConvertirAnguloDesdeGon(g_UnidadAngular, gons); };
  const bool ambas = c.conDistanciaIda && c.conDistanciaVuelta;
  mostrar(IDC_OC_HZ_VUELTA, "%0.4lf", angulo(c.azimutVuelta));
  mostrar(IDC_OC_DIST_VUELTA, "%0.3lf", c.distanciaVuelta, c.conDistanciaVuelta);
  mostrar(IDC_OC_DZ_VUELTA, "%0.4lf", c.desnivelVuelta, c.conDistanciaVuelta);
  mostrar(IDC_OC_HZ_IDA, "%0.4lf", angulo(c.azimutIda));
  mostrar(IDC_OC_DIST_IDA, "%0.3lf", c.distanciaIda, c.conDistanciaIda);
  mostrar(IDC_OC_DZ_IDA, "%0.4lf", c.desnivelIda, c.conDistanciaIda);
  mostrar(IDC_OC_DIF_DIST, "%0.3lf", c.diferenciaDistancia, ambas);
  mostrar(IDC_OC_DIF_HZ, "%0.4lf", angulo(c.diferenciaAzimut));
  mostrar(IDC_OC_DIF_DZ, "%0.4lf", c.diferenciaDesnivel, ambas);
  return TRUE;
}
