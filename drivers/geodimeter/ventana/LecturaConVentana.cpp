#include "drivers/geodimeter/ventana/LecturaConVentana.h"

#include "drivers/geodimeter/ProtocoloGeodimeter.h"
#include "drivers/geodimeter/TrabajoLectura.h"

int LecturaCompletaConVentana(double* hz, double* v, double* distancia, int intentos,
                              bool segundoTG, unsigned idTemporizador) {
  if (!hz || !v || !distancia) return 0;
  // What the worker leaves for the calling thread, which reads it only after the join.
  struct {
    double cenital = 0;
    double horizontal = 0;
    double distanciaInclinada = 0;
    ResultadoMedida resultado = ResultadoMedida::kSinRespuesta;
  } medida;
  TrabajoLectura trabajo([&medida, intentos, segundoTG](const std::atomic<bool>& detener) {
    if (g_Puerto.load() && VaciarPuerto())
      medida.resultado =
          MedirPuntoGeodimeter(&medida.cenital, &medida.horizontal, &medida.distanciaInclinada,
                               intentos, segundoTG, &detener);
  });
  int resultadoVentana = EjecutarVentanaLectura(&trabajo, idTemporizador);
  trabajo.Unir();
  if (resultadoVentana != kVentanaLecturaTerminada ||
      medida.resultado == ResultadoMedida::kSinRespuesta)
    return 0;
  *v = medida.cenital;
  *hz = medida.horizontal;
  *distancia = DistanciaHorizontal(medida.distanciaInclinada, medida.cenital);
  return 1;
}
