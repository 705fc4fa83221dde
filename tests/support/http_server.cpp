#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace testsupport {

namespace {

const char* Razon(int estado) {
  switch (estado) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

bool Enviar(int conexion, const char* datos, size_t n) {
  while (n > 0) {
    const ssize_t enviados = ::send(conexion, datos, n, MSG_NOSIGNAL);
    if (enviados <= 0) return false;
    datos += enviados;
    n -= static_cast<size_t>(enviados);
  }
  return true;
}

}  // namespace

ServidorHttp::ServidorHttp() {
  escucha_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  direccion.sin_port = 0;
  socklen_t largo = sizeof direccion;
  if (escucha_ < 0 ||
      ::bind(escucha_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0 ||
      ::listen(escucha_, 8) != 0 ||
      ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0)
    return;
  puerto_ = ntohs(direccion.sin_port);
  hilo_ = std::thread([this] { Atender(); });
}

ServidorHttp::~ServidorHttp() {
  {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    parar_ = true;
  }
  parada_.notify_all();
  if (hilo_.joinable()) hilo_.join();
  if (escucha_ >= 0) ::close(escucha_);
}

void ServidorHttp::Responder(const std::string& ruta, const RespuestaHttp& respuesta) {
  std::lock_guard<std::mutex> bloqueo(mutex_);
  respuestas_[ruta] = respuesta;
}

std::string ServidorHttp::Url(const std::string& objetivo) const {
  return "http://127.0.0.1:" + std::to_string(puerto_) + objetivo;
}

std::vector<std::string> ServidorHttp::Peticiones() const {
  std::lock_guard<std::mutex> bloqueo(mutex_);
  return peticiones_;
}

void ServidorHttp::OlvidarPeticiones() {
  std::lock_guard<std::mutex> bloqueo(mutex_);
  peticiones_.clear();
}

bool ServidorHttp::Esperar(int conexion, int milisegundos) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
  for (;;) {
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
        fin - std::chrono::steady_clock::now());
    if (resto.count() <= 0) return true;
    {
      std::unique_lock<std::mutex> bloqueo(mutex_);
      if (parada_.wait_for(bloqueo, std::min(resto, std::chrono::milliseconds(20)),
                           [this] { return parar_; }))
        return false;
    }
    // A client that gave up (closed its end) ends the wait.
    pollfd espera{conexion, POLLIN | POLLRDHUP, 0};
    char byte;
    if (::poll(&espera, 1, 0) > 0 && ::recv(conexion, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
      return false;
  }
}

void ServidorHttp::Atender() {
  for (;;) {
    {
      std::lock_guard<std::mutex> bloqueo(mutex_);
      if (parar_) return;
    }
    pollfd espera{escucha_, POLLIN, 0};
    if (::poll(&espera, 1, 50) <= 0) continue;
    const int conexion = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conexion < 0) continue;
    Contestar(conexion);
    ::close(conexion);
  }
}

void ServidorHttp::Contestar(int conexion) {
  // The request line and headers, up to the empty line.
  std::string peticion;
  char bloque[4096];
  while (peticion.find("\r\n\r\n") == std::string::npos && peticion.size() < 65536) {
    pollfd espera{conexion, POLLIN, 0};
    if (::poll(&espera, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(conexion, bloque, sizeof bloque, 0);
    if (n <= 0) return;
    peticion.append(bloque, static_cast<size_t>(n));
  }
  const size_t inicio = peticion.find(' ');
  const size_t fin = peticion.find(' ', inicio + 1);
  if (inicio == std::string::npos || fin == std::string::npos) return;
  const std::string objetivo = peticion.substr(inicio + 1, fin - inicio - 1);
  RespuestaHttp respuesta{404, "text/html", "<html><body>No existe</body></html>"};
  {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    peticiones_.push_back(objetivo);
    auto it = respuestas_.find(objetivo.substr(0, objetivo.find('?')));
    if (it != respuestas_.end()) respuesta = it->second;
  }
  if (respuesta.esperaMs > 0 && !Esperar(conexion, respuesta.esperaMs)) return;
  const std::string cabecera =
      "HTTP/1.1 " + std::to_string(respuesta.estado) + " " + Razon(respuesta.estado) +
      "\r\nContent-Type: " + respuesta.tipo +
      "\r\nContent-Length: " + std::to_string(respuesta.cuerpo.size()) +
      (respuesta.ubicacion.empty() ? "" : "\r\nLocation: " + respuesta.ubicacion) +
      "\r\nConnection: close\r\n\r\n";
  if (!Enviar(conexion, cabecera.data(), cabecera.size())) return;
  const size_t total = respuesta.cortarEn >= 0 ? std::min(respuesta.cuerpo.size(),
                                                          static_cast<size_t>(respuesta.cortarEn))
                                               : respuesta.cuerpo.size();
  const int piezas = std::max(1, respuesta.piezas);
  const size_t pieza = (total + piezas - 1) / piezas;
  for (size_t enviado = 0; enviado < total;) {
    if (enviado > 0 && respuesta.esperaPiezasMs > 0 && !Esperar(conexion, respuesta.esperaPiezasMs))
      return;
    const size_t n = std::min(pieza, total - enviado);
    if (!Enviar(conexion, respuesta.cuerpo.data() + enviado, n)) return;
    enviado += n;
  }
}

}  // namespace testsupport
