// A small HTTP/1.1 server on the loopback interface for the tests of URL downloads: it
// logs every request target it receives and answers each path as the test set it up
// (a status and a body, slowly, or cut short). One connection at a time, each closed
// after its answer.
//
//   testsupport::ServidorHttp servidor;
//   servidor.Responder("/wms", {200, "text/xml", contenido});
//   ... download servidor.Url("/wms?SERVICE=WMS") ...
//   EXPECT_EQ(servidor.Peticiones(), (std::vector<std::string>{"/wms?SERVICE=WMS"}));
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RespuestaHttp {
  RespuestaHttp() = default;
  RespuestaHttp(int estadoHttp, std::string tipoCuerpo, std::string contenido)
      : estado(estadoHttp), tipo(std::move(tipoCuerpo)), cuerpo(std::move(contenido)) {}

  int estado = 200;
  std::string tipo = "text/plain";
  std::string cuerpo;
  // Milliseconds before anything is sent (the headers included).
  int esperaMs = 0;
  // Bytes of the body sent before the connection is closed, although the headers
  // announce the whole body; -1 sends it whole.
  int cortarEn = -1;
  // The body in this many pieces with esperaPiezasMs between them.
  int piezas = 1;
  int esperaPiezasMs = 0;
  // A Location header (a redirection, with a 3xx status).
  std::string ubicacion;
};

class ServidorHttp {
 public:
  // Listens on 127.0.0.1 at a port the system chooses.
  ServidorHttp();
  // Stops at once, also in the middle of a slow answer.
  ~ServidorHttp();
  ServidorHttp(const ServidorHttp&) = delete;
  ServidorHttp& operator=(const ServidorHttp&) = delete;

  // The answer for a path (the target before any "?"); paths without one get 404.
  void Responder(const std::string& ruta, const RespuestaHttp& respuesta);
  // "http://127.0.0.1:<port>" followed by the target.
  std::string Url(const std::string& objetivo) const;
  int Puerto() const { return puerto_; }
  // The targets received so far (path and query as sent), in order.
  std::vector<std::string> Peticiones() const;
  void OlvidarPeticiones();

 private:
  void Atender();
  void Contestar(int conexion);
  // Waits that long unless the server stops or the client closes the connection first;
  // false then.
  bool Esperar(int conexion, int milisegundos);

  int escucha_ = -1;
  int puerto_ = 0;
  std::thread hilo_;
  mutable std::mutex mutex_;
  std::condition_variable parada_;
  bool parar_ = false;
  std::map<std::string, RespuestaHttp> respuestas_;
  std::vector<std::string> peticiones_;
};

}  // namespace testsupport
