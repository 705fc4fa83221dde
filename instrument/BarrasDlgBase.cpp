// The title, button and status bars of the base dialog: their items, their
// off-screen images, the layout of the button grid and the pen on the items.
#include <algorithm>
#include <cstring>

#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"

// ---- Bar images ---------------------------------------------------------------
void CDlgBase::ImagenBarra::Crear(CDC* ventana, int ancho, int alto, COLORREF fondo) {
  Destruir();
  dc = new CDC;
  dc->CreateCompatibleDC(ventana);
  mapaBits = new CBitmap;
  mapaBits->CreateCompatibleBitmap(ventana, std::max(ancho, 1), std::max(alto, 1));
  anterior = dc->SelectObject(mapaBits);
  dc->FillSolidRect(0, 0, ancho, alto, fondo);
}

void CDlgBase::ImagenBarra::Destruir() {
  if (dc && anterior) dc->SelectObject(anterior);
  delete dc;
  delete mapaBits;
  dc = nullptr;
  mapaBits = nullptr;
  anterior = nullptr;
}

CDlgBase::ImagenBarra* CDlgBase::ImagenDe(const RegElementoVentana& elemento) {
  switch (elemento.tipo) {
    case ELEMENTO_BARRA_TITULO:
      return imagenTitulo.Existe() ? &imagenTitulo : nullptr;
    case ELEMENTO_BARRA_BOTONES:
      return imagenBotones.Existe() ? &imagenBotones : nullptr;
    case ELEMENTO_BARRA_ESTADO:
      return imagenEstado.Existe() ? &imagenEstado : nullptr;
    default:
      return nullptr;
  }
}

RegElementoVentana* CDlgBase::BuscarElemento(int id, int tipo) {
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->id == id && (tipo < 0 || elemento->tipo == tipo)) return elemento;
  }
  return nullptr;
}

void CDlgBase::AnadirElemento(const RegElementoVentana& elemento, int tipo, int id) {
  RegElementoVentana copia = elemento;
  copia.tipo = tipo;
  copia.id = id;
  elementos.Anadir(copia);
  if (tipo == ELEMENTO_BARRA_TITULO) barraTitulo = true;
  if (tipo == ELEMENTO_BARRA_BOTONES) barraBotones = true;
  if (tipo == ELEMENTO_BARRA_ESTADO) barraEstado = true;
}

// ---- Title bar ------------------------------------------------------------------
void CDlgBase::PulsarAceptar(void* contexto, void*, RegElementoVentana*) {
  static_cast<CDlgBase*>(contexto)->OnOK();
}

void CDlgBase::PulsarCancelar(void* contexto, void*, RegElementoVentana*) {
  static_cast<CDlgBase*>(contexto)->OnCancel();
}

void CDlgBase::EjecutarAccion(void* pantalla, void* accion) {
  // A copy runs: the action may clear the list that holds it (a menu built anew).
  const AccionPantalla copia = *static_cast<const AccionPantalla*>(accion);
  copia(static_cast<CDlgBase*>(pantalla));
}

void CDlgBase::EjecutarAccionElemento(void* contexto, void* parametro, RegElementoVentana*) {
  EjecutarAccion(contexto, parametro);
}

void CDlgBase::EjecutarAccionEstado(void* contexto, void* parametro, CDlgBase*) {
  EjecutarAccion(contexto, parametro);
}

void* CDlgBase::GuardarAccionElemento(AccionPantalla accion) {
  accionesElementos.push_back(std::move(accion));
  return &accionesElementos.back();
}

const RegElementoVentana* CDlgBase::Elemento(int indice) const {
  if (indice < 0 || indice >= elementos.ObtenerNumElementos()) return nullptr;
  return const_cast<CVectorBloques<RegElementoVentana>&>(elementos).ObtenerElemento(indice);
}

RegElementoVentana* CDlgBase::ElementoBarra(int indice) {
  if (indice < 0 || indice >= elementos.ObtenerNumElementos()) return nullptr;
  return elementos.ObtenerElemento(indice);
}

CDC* CDlgBase::ImagenBarraDe(int tipo) const {
  const ImagenBarra* imagen = tipo == ELEMENTO_BARRA_TITULO    ? &imagenTitulo
                              : tipo == ELEMENTO_BARRA_BOTONES ? &imagenBotones
                              : tipo == ELEMENTO_BARRA_ESTADO  ? &imagenEstado
                                                               : nullptr;
  return imagen ? imagen->dc : nullptr;
}

void CDlgBase::EstablecerTitulo(const char* texto) {
  if (!texto || !texto[0]) return;
  std::strncpy(titulo, texto, MAX_TEXTO_ELEMENTO);
  titulo[MAX_TEXTO_ELEMENTO] = '\0';
  barraTitulo = true;
}

void CDlgBase::AnadirBotonAceptar() {
  AnadirElemento(RegElementoVentana(BMP_ACEPTAR, BMP_ACEPTAR_PULSADO, BMP_ACEPTAR_FOCO,
                                    &PulsarAceptar, this, nullptr),
                 ELEMENTO_BARRA_TITULO, ID_BOTON_ACEPTAR);
}

void CDlgBase::AnadirBotonCancelar() {
  AnadirElemento(RegElementoVentana(BMP_CANCELAR, BMP_CANCELAR_PULSADO, BMP_CANCELAR_FOCO,
                                    &PulsarCancelar, this, nullptr),
                 ELEMENTO_BARRA_TITULO, ID_BOTON_CANCELAR);
}

void CDlgBase::AnadirBotonTitulo(CallbackElemento callback, void* contexto, void* parametro) {
  AnadirElemento(RegElementoVentana(BMP_TITULO_EXTRA, BMP_TITULO_EXTRA_PULSADO,
                                    BMP_TITULO_EXTRA_FOCO, callback, contexto, parametro),
                 ELEMENTO_BARRA_TITULO, ID_BOTON_TITULO_EXTRA);
}

void CDlgBase::AnadirBotonTitulo(AccionPantalla accion) {
  const bool conAccion = static_cast<bool>(accion);
  void* guardada = conAccion ? GuardarAccionElemento(std::move(accion)) : nullptr;
  AnadirBotonTitulo(conAccion ? &EjecutarAccionElemento : nullptr, this, guardada);
}

void CDlgBase::RedibujarTitulo() {
  PrepararBarraTitulo();
  PintarBarras();
}

void CDlgBase::PrepararBarraTitulo() {
  if (!barraTitulo) return;
  CClientDC ventana(this);
  imagenTitulo.Crear(&ventana, anchoCliente, ALTO_BARRA_TITULO, g_ColorBarraTitulo);
  RegElementoVentana* aceptar = nullptr;
  RegElementoVentana* cancelar = nullptr;
  RegElementoVentana* extra = nullptr;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->tipo != ELEMENTO_BARRA_TITULO) continue;
    if (elemento->id == ID_BOTON_CANCELAR) {
      elemento->FijarPosicion(0, 0);
      cancelar = elemento;
    } else if (elemento->id == ID_BOTON_TITULO_EXTRA) {
      // Right of Cancel when Cancel comes earlier in the list.
      elemento->FijarPosicion(3 + (cancelar ? cancelar->ancho : 0), 0);
      extra = elemento;
    } else if (elemento->id == ID_BOTON_ACEPTAR) {
      elemento->FijarPosicion(anchoCliente - elemento->ancho, 0);
      aceptar = elemento;
    } else {
      continue;
    }
    elemento->Dibujar(imagenTitulo.dc, ESTADO_NORMAL);
  }
  if (!titulo[0]) return;
  CDC* dc = imagenTitulo.dc;
  const bool conBotones = aceptar || cancelar || extra;
  CRect caja(0, 0, anchoCliente, ALTO_BARRA_TITULO);
  if (conBotones) {
    caja = CRect((cancelar ? cancelar->ancho : 0) + (extra ? extra->ancho : 0) + 6, 0,
                 anchoCliente - (aceptar ? aceptar->ancho : 0) - 3, ALTO_BARRA_TITULO);
  }
  // A title wider than its room on the 240-pixel display is drawn in a smaller letter, down
  // to the screens' own, so that the surveyor reads it whole; one longer still is clipped.
  const int tamanoMinimo = std::min(g_TamanoLetraBarraTitulo, TAMANO_MINIMO_LETRA_TITULO);
  CFont letra;
  for (int tamano = g_TamanoLetraBarraTitulo;; --tamano) {
    letra.DeleteObject();
    letra.Create({.height = tamano, .weight = FW_BOLD, .face = g_TipoLetraBarraTitulo});
    CFont* probada = dc->SelectObject(&letra);
    const int ancho = dc->GetTextExtent(titulo, static_cast<int>(std::strlen(titulo))).cx;
    dc->SelectObject(probada);
    if (ancho <= caja.Width() || tamano <= tamanoMinimo) break;
  }
  CFont* anterior = dc->SelectObject(&letra);
  dc->SetTextColor(g_ColorLetraBarraTitulo);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(titulo, -1, &caja,
               (conBotones ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(anterior);
}

// ---- Button bar -------------------------------------------------------------------
void CDlgBase::AnadirBoton(int normal, int pulsado, int foco, CallbackElemento callback,
                           void* contexto, void* parametro) {
  AnadirElemento(RegElementoVentana(normal, pulsado, foco, callback, contexto, parametro),
                 ELEMENTO_BARRA_BOTONES, normal);
}

void CDlgBase::AnadirBotonTexto(int normal, int pulsado, int foco, const char* texto,
                                int tamanoLetra, int izquierda, int arriba, int derecha, int abajo,
                                CallbackElemento callback, void* contexto, void* parametro) {
  AnadirElemento(RegElementoVentana(normal, pulsado, foco, texto, tamanoLetra, izquierda, arriba,
                                    derecha, abajo, callback, contexto, parametro),
                 ELEMENTO_BARRA_BOTONES, normal);
}

void CDlgBase::AnadirBoton(const BotonBarra& boton, AccionPantalla accion) {
  const bool conAccion = static_cast<bool>(accion);
  void* guardada = conAccion ? GuardarAccionElemento(std::move(accion)) : nullptr;
  CallbackElemento callback = conAccion ? &EjecutarAccionElemento : nullptr;
  if (!boton.texto) {
    AnadirBoton(boton.normal, boton.pulsado, boton.foco, callback, this, guardada);
    return;
  }
  const RECT& r = boton.rectTexto;
  AnadirBotonTexto(boton.normal, boton.pulsado, boton.foco, boton.texto, boton.tamanoLetra,
                   r.left, r.top, r.right, r.bottom, callback, this, guardada);
}

void CDlgBase::PrepararBarraBotones() {
  if (!barraBotones) return;
  CClientDC ventana(this);
  imagenBotones.Crear(&ventana, anchoCliente, altoCliente, g_ColorFondoVentana);
  altoBarraBotones =
      altoCliente - (barraTitulo ? ALTO_BARRA_TITULO : 0) - (barraEstado ? altoBarraEstado : 0);
  const int arriba = barraTitulo ? ALTO_BARRA_TITULO : 0;
  // The cell is the largest item of the screen, of any bar.
  int anchoMaximo = 0;
  int altoMaximo = 0;
  int n = 0;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    const RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    anchoMaximo = std::max(anchoMaximo, elemento->ancho);
    altoMaximo = std::max(altoMaximo, elemento->alto);
    if (elemento->tipo == ELEMENTO_BARRA_BOTONES) ++n;
  }
  // An item the grid does not place keeps an empty rectangle, even on a second preparation.
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->tipo == ELEMENTO_BARRA_BOTONES) elemento->rectangulo = RECT{0, 0, 0, 0};
  }
  const std::vector<CPoint> esquinas =
      RejillaBotones(n, anchoMaximo, altoMaximo, anchoCliente, altoBarraBotones, arriba);
  int k = 0;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->tipo != ELEMENTO_BARRA_BOTONES) continue;
    // Items beyond the grid keep an empty rectangle: neither drawn nor pressable.
    if (k >= static_cast<int>(esquinas.size())) break;
    elemento->FijarPosicion(esquinas[k].x, esquinas[k].y);
    elemento->Dibujar(imagenBotones.dc, k == 0 ? ESTADO_FOCO : ESTADO_NORMAL);
    ++k;
  }
}

std::vector<CPoint> RejillaBotones(int n, int anchoCelda, int altoCelda, int ancho, int alto,
                                   int arriba) {
  std::vector<CPoint> esquinas;
  if (n <= 0 || anchoCelda <= 0 || altoCelda <= 0) return esquinas;
  int columnas = ancho / anchoCelda;
  int filas = alto / altoCelda;
  if (n < columnas * filas) {
    if (n < columnas) {
      columnas = n;
      filas = 1;
    } else {
      filas = (n + columnas - 1) / columnas;
      if (n % 2 == 0 && n / filas < columnas && (n / filas) * filas >= n) columnas = n / filas;
    }
  }
  // A cell larger than the bar leaves no room: no button is placed (nor can be pressed).
  if (columnas <= 0 || filas <= 0) return esquinas;
  const int huecoX = (ancho - columnas * anchoCelda) / (columnas + 1);
  const int huecoY = (alto - filas * altoCelda) / (filas + 1);
  for (int k = 0; k < n && k < filas * columnas; ++k) {
    esquinas.emplace_back(huecoX + (k % columnas) * (huecoX + anchoCelda),
                          arriba + huecoY + (k / columnas) * (huecoY + altoCelda));
  }
  return esquinas;
}

// ---- Status bar -------------------------------------------------------------------
void CDlgBase::FijarAltoBarraEstado(int alto) {
  if (alto > 0) altoBarraEstado = alto;
}

void CDlgBase::AnadirIconoEstado(int id, int x, int y, int mapaBits, CallbackElemento callback,
                                 void* contexto, void* parametro) {
  RegElementoVentana elemento(mapaBits, callback, contexto, parametro);
  elemento.FijarPosicion(x, y);
  AnadirElemento(elemento, ELEMENTO_BARRA_ESTADO, id);
}

void CDlgBase::AnadirCampoEstado(int x, int y, int normal, int pulsado, int foco,
                                 CallbackElemento callback, void* contexto, void* parametro) {
  RegElementoVentana elemento(normal, pulsado, foco, callback, contexto, parametro);
  elemento.FijarPosicion(x, y);
  AnadirElemento(elemento, ELEMENTO_BARRA_ESTADO, -1);
}

void CDlgBase::AnadirTextoEstado(int x, int y, const char* texto, int tamanoLetra, int ancho,
                                 int alto, CallbackElemento callback, void* contexto,
                                 void* parametro) {
  AnadirTextoEstadoId(-1, x, y, texto, tamanoLetra, ancho, alto, callback, contexto, parametro);
}

void CDlgBase::AnadirTextoEstadoId(int id, int x, int y, const char* texto, int tamanoLetra,
                                   int ancho, int alto, CallbackElemento callback, void* contexto,
                                   void* parametro) {
  RegElementoVentana elemento(texto, tamanoLetra, ancho, alto, g_ColorFondoVentana, callback,
                              contexto, parametro);
  elemento.FijarPosicion(x, y);
  AnadirElemento(elemento, ELEMENTO_BARRA_ESTADO, id);
}

void CDlgBase::AnadirCampoTextoEstado(int id, int x, int y, int mapaBits, const char* texto,
                                      int tamanoLetra, int izquierda, int arriba, int derecha,
                                      int abajo, CallbackElemento callback, void* contexto,
                                      void* parametro) {
  RegElementoVentana elemento(mapaBits, texto, tamanoLetra, izquierda, arriba, derecha, abajo,
                              callback, contexto, parametro);
  elemento.FijarPosicion(x, y);
  AnadirElemento(elemento, ELEMENTO_BARRA_ESTADO, id);
}

void CDlgBase::AnadirCampoEstado(const CampoEstado& campo, AccionPantalla accion) {
  const bool conAccion = static_cast<bool>(accion);
  void* guardada = conAccion ? GuardarAccionElemento(std::move(accion)) : nullptr;
  CallbackElemento callback = conAccion ? &EjecutarAccionElemento : nullptr;
  if (campo.mapaBits == 0) {
    AnadirTextoEstadoId(campo.id, campo.x, campo.y, campo.texto, campo.tamanoLetra, campo.ancho,
                        campo.alto, callback, this, guardada);
  } else if (!campo.texto) {
    AnadirIconoEstado(campo.id, campo.x, campo.y, campo.mapaBits, callback, this, guardada);
  } else {
    const RECT& r = campo.rectTexto;
    AnadirCampoTextoEstado(campo.id, campo.x, campo.y, campo.mapaBits, campo.texto,
                           campo.tamanoLetra, r.left, r.top, r.right, r.bottom, callback, this,
                           guardada);
  }
}

void CDlgBase::PrepararBarraEstado() {
  if (!barraEstado) return;
  CClientDC ventana(this);
  // The whole client size, so that the strip copied to the window is the bar's colour throughout.
  imagenEstado.Crear(&ventana, anchoCliente, altoCliente, COLOR_FONDO_BARRA_ESTADO);
  const int arriba = altoCliente - altoBarraEstado;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->tipo != ELEMENTO_BARRA_ESTADO) continue;
    if (!estadoColocado)
      elemento->FijarPosicion(elemento->rectangulo.left, arriba + elemento->rectangulo.top);
    elemento->Dibujar(imagenEstado.dc, ESTADO_NORMAL);
  }
  estadoColocado = true;
}

void CDlgBase::FijarMapaBitsEstado(int id, int mapaBits) {
  RegElementoVentana* elemento = BuscarElemento(id, ELEMENTO_BARRA_ESTADO);
  if (!elemento || !imagenEstado.Existe()) return;
  CBitmap mapa;
  if (!mapa.LoadBitmap(static_cast<UINT>(mapaBits))) return;
  BITMAP info{};
  mapa.GetBitmap(&info);
  CDC origen;
  origen.CreateCompatibleDC(imagenEstado.dc);
  CBitmap* anterior = origen.SelectObject(&mapa);
  imagenEstado.dc->BitBlt(elemento->rectangulo.left, elemento->rectangulo.top, info.bmWidth,
                          info.bmHeight, &origen, 0, 0, SRCCOPY);
  origen.SelectObject(anterior);
}

void CDlgBase::FijarTextoEstado(int id, const char* texto) {
  RegElementoVentana* elemento = BuscarElemento(id, ELEMENTO_BARRA_ESTADO);
  if (!elemento) return;
  elemento->FijarTexto(texto);
  if (imagenEstado.Existe()) elemento->Dibujar(imagenEstado.dc, ESTADO_NORMAL);
}

void CDlgBase::FijarMapaBitsTextoEstado(int id, int mapaBits, const char* texto) {
  RegElementoVentana* elemento = BuscarElemento(id, ELEMENTO_BARRA_ESTADO);
  if (!elemento) return;
  elemento->FijarTexto(texto);
  if (!imagenEstado.Existe()) return;
  FijarMapaBitsEstado(id, mapaBits);
  elemento->DibujarTexto(imagenEstado.dc, elemento->rectangulo.left, elemento->rectangulo.top);
}

void CDlgBase::EstablecerCallbacksEstado(CallbackEstado inicial, void* contextoInicial,
                                         void* parametroInicial, CallbackEstado periodico1,
                                         void* contexto1, void* parametro1,
                                         CallbackEstado periodico2, void* contexto2,
                                         void* parametro2) {
  callbackEstado1 = periodico1;
  contextoEstado1 = contexto1;
  parametroEstado1 = parametro1;
  callbackEstado2 = periodico2;
  contextoEstado2 = contexto2;
  parametroEstado2 = parametro2;
  if (inicial) inicial(contextoInicial, parametroInicial, this);
}

void CDlgBase::EstablecerCallbacksEstado(AccionPantalla inicial, AccionPantalla periodica1,
                                         AccionPantalla periodica2) {
  auto registrar = [this](AccionPantalla accion, void** parametro) -> CallbackEstado {
    if (!accion) return nullptr;
    *parametro = GuardarAccionElemento(std::move(accion));
    return &EjecutarAccionEstado;
  };
  void* parametroInicial = nullptr;
  void* parametro1 = nullptr;
  void* parametro2 = nullptr;
  CallbackEstado cbInicial = registrar(std::move(inicial), &parametroInicial);
  CallbackEstado cb1 = registrar(std::move(periodica1), &parametro1);
  CallbackEstado cb2 = registrar(std::move(periodica2), &parametro2);
  EstablecerCallbacksEstado(cbInicial, this, parametroInicial, cb1, this, parametro1, cb2, this,
                            parametro2);
}

void CDlgBase::IniciarTemporizadorEstado() {
  if (!barraEstado || temporizadorEstado != 0) return;
  temporizadorEstado = SetTimer(ID_TEMPORIZADOR_BARRA_ESTADO, periodoEstado);
  refrescoEstado = true;
}

void CDlgBase::DetenerTemporizadorEstado() {
  if (!barraEstado || temporizadorEstado == 0) return;
  KillTimer(temporizadorEstado);
  temporizadorEstado = 0;
  refrescoEstado = false;
}

void CDlgBase::ActualizarBarraEstado() {
  if (callbackEstado1) callbackEstado1(contextoEstado1, parametroEstado1, this);
  if (callbackEstado2) callbackEstado2(contextoEstado2, parametroEstado2, this);
  if (!barraEstado || !imagenEstado.Existe() || !m_hWnd) return;
  CClientDC ventana(this);
  const int arriba = altoCliente - altoBarraEstado;
  ventana.BitBlt(0, arriba, anchoCliente, altoBarraEstado, imagenEstado.dc, 0, arriba, SRCCOPY);
}

void CDlgBase::FijarPeriodoEstado(UINT milisegundos) {
  if (milisegundos > 0) periodoEstado = milisegundos;
}

// ---- Any bar ------------------------------------------------------------------------
void CDlgBase::CambiarMapasBitsElemento(int normal, int pulsado, int foco, int id) {
  RegElementoVentana* elemento = BuscarElemento(id, -1);
  if (!elemento) return;
  elemento->bmpNormal = normal;
  elemento->bmpPulsado = pulsado;
  elemento->bmpFoco = foco;
  elemento->id = normal;
}

void CDlgBase::SoltarElemento(int id) {
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (elemento->id != id) continue;
    if (ImagenBarra* imagen = ImagenDe(*elemento)) elemento->Dibujar(imagen->dc, ESTADO_NORMAL);
  }
  PintarBarras();
}

void CDlgBase::PrepararBarras() {
  PrepararBarraTitulo();
  PrepararBarraBotones();
  PrepararBarraEstado();
}

void CDlgBase::PintarBarras(CDC* destino) {
  if (!m_hWnd) return;
  CClientDC ventana(this);
  CDC* dc = destino ? destino : &ventana;
  if (barraTitulo && imagenTitulo.Existe()) {
    dc->BitBlt(0, 0, anchoCliente, ALTO_BARRA_TITULO, imagenTitulo.dc, 0, 0, SRCCOPY);
  }
  if (barraBotones && imagenBotones.Existe()) {
    const int arriba = barraTitulo ? ALTO_BARRA_TITULO : 0;
    dc->BitBlt(0, arriba, anchoCliente, altoBarraBotones, imagenBotones.dc, 0, arriba, SRCCOPY);
  }
  if (barraEstado && imagenEstado.Existe()) {
    const int arriba = altoCliente - altoBarraEstado;
    dc->BitBlt(0, arriba, anchoCliente, altoBarraEstado, imagenEstado.dc, 0, arriba, SRCCOPY);
  }
}

// ---- The pen ------------------------------------------------------------------------
void CDlgBase::PulsarEnPunto(CPoint punto) {
  ultimoPunto = punto;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    ImagenBarra* imagen = ImagenDe(*elemento);
    if (!imagen || !elemento->navegable) continue;
    if (elemento->Contiene(punto)) {
      elemento->Dibujar(imagen->dc, ESTADO_PULSADO);
    } else if (elemento->estado != ESTADO_NORMAL) {
      elemento->Dibujar(imagen->dc, ESTADO_NORMAL);
    }
  }
  PintarBarras();
}

void CDlgBase::SeguirPunto(CPoint punto) {
  PulsarEnPunto(punto);
}

void CDlgBase::SoltarEnPunto(CPoint punto) {
  ultimoPunto = punto;
  for (int i = 0; i < elementos.ObtenerNumElementos(); ++i) {
    RegElementoVentana* elemento = elementos.ObtenerElemento(i);
    if (!elemento->Contiene(punto) || !ImagenDe(*elemento)) continue;
    ultimoPunto = elemento->Centro();
    if (elemento->navegable) {
      elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_PULSADO);
      PintarBarras();
    }
    if (elemento->callback) elemento->callback(elemento->contexto, elemento->parametro, elemento);
    // The callback may have ended the screen: the look is drawn only while it stands.
    if (elemento->navegable && m_hWnd && ImagenDe(*elemento)) {
      elemento->Dibujar(ImagenDe(*elemento)->dc, ESTADO_FOCO);
      PintarBarras();
    }
    return;
  }
}
