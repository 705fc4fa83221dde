// GeoCOM, the ASCII remote procedure calls of Leica TPS1200 instruments (GeoCOM Reference
// Manual, ASCII protocol). A request is "%R1Q,<procedure>:<arguments>" CR LF; the reply
// line is
//   %R1P,<communication code>,<transaction>:<return code>[,<value>,<value>...] CR LF
// The communication code tells whether the request got through (0), the return code
// whether the procedure succeeded (0) or what went wrong; the values are valid only with
// a return code that promises them. Angles travel in radians, distances in metres.
#pragma once

#include "drivers/seriallink/EnlaceSerie.h"

constexpr int kCapacidadRespuestaGeoCom = 80;
constexpr int kMaxValoresGeoCom = 12;

// Return codes this driver tells apart (GeoCOM Reference Manual, return-code table).
// Any other code fails the request; among them 1291 (no distance) and 8710, no prism
// found. The angle-only codes bring valid angles but no distance: an angle reading takes
// them, a full reading does not.
constexpr int kGrcOk = 0;
constexpr int kGrcTmcNoFullCorrection = 1283;    // warning: angles and distance valid
constexpr int kGrcTmcAccuracyGuarantee = 1284;   // information: angles and distance valid
constexpr int kGrcTmcAngleOk = 1285;             // warning: only the angles valid
constexpr int kGrcTmcAngleNotFullCorr = 1288;    // warning: angles valid, not fully corrected
constexpr int kGrcTmcAngleNoAccGuaranty = 1289;  // information: angles valid, accuracy not sure
constexpr int kGrcTmcBusy = 1293;                // the measurement is not ready: ask again

// A reply line split into its parts; the value texts point into `texto`.
struct RespuestaGeoCom {
  char texto[TamBufferRespuesta(kCapacidadRespuestaGeoCom)];
  int comunicacion;
  int transaccion;
  int codigo;
  int valores;
  const char* valor[kMaxValoresGeoCom];
};

// Splits a reply line (the line end may be there or not; blanks and line ends before it
// are skipped). 1 when it is framed as a reply: "%R1P," then the communication code,
// ',', the transaction, ':' and the return code, all whole numbers, then the values, each
// after a ','. 0 for anything else (an "@W..." answer, a cut line, garbage).
int DividirRespuestaGeoCom(const char* linea, RespuestaGeoCom* respuesta);
// Value i read as a number: 1 when the whole value is one decimal number.
int ValorRealGeoCom(const RespuestaGeoCom& respuesta, int i, double* valor);
int ValorEnteroGeoCom(const RespuestaGeoCom& respuesta, int i, int* valor);

// The return codes that, besides 0, still bring valid values for a request.
struct AvisosGeoCom {
  const int* codigos;
  int cuantos;
};
constexpr AvisosGeoCom kSinAvisos = {nullptr, 0};
// 1 when the reply reports success: communication code 0, return code 0 or one of
// `avisos`, and at least `valoresMinimos` values.
int AceptarRespuestaGeoCom(const RespuestaGeoCom& respuesta, AvisosGeoCom avisos,
                           int valoresMinimos);

// Writes "%R1Q," + llamada + CR LF, waits `esperaMs`, reads one reply line (up to LF,
// 80 bytes) and splits it. 1 with the reply in *respuesta, whatever its codes; 0 when
// nothing was written, no whole line arrived or it is not framed as a reply.
int PreguntarGeoCom(const char* llamada, unsigned esperaMs, RespuestaGeoCom* respuesta);
// The usual exchange: PreguntarGeoCom without a wait, then AceptarRespuestaGeoCom.
int IntercambioGeoCom(const char* llamada, AvisosGeoCom avisos, int valoresMinimos,
                      RespuestaGeoCom* respuesta);

// Gons and radians.
double GonARadian(double gons);
double RadianAGon(double radianes);
