// The full reading of ZQ_Trimble5600 and ZQ_Geodimeter600: the measurement runs in a
// worker thread while the calling thread shows the progress window "Leyendo Punto".
#pragma once

// hz and v in gons, distancia the horizontal distance in metres. `intentos` polls of the
// measurement (3 or 8), `segundoTG` the last "TG" of ZQ_Trimble5600, `idTemporizador` the
// window's timer. 1 when the window ended after the instrument answered, even when no
// distance came (then all three values are 0); 0 when the window was closed, the port
// is not usable or no complete answer arrived.
int LecturaCompletaConVentana(double* hz, double* v, double* distancia, int intentos,
                              bool segundoTG, unsigned idTemporizador);
