// The program's sounds: wave files of the sound folder, played by name.
#pragma once

// Plays g_CarpetaSonidos + nombre without waiting; when the file does not exist,
// the system's question-mark beep instead.
void ReproducirSonido(const char* nombre);
// The system beep of the given type.
void PitidoAviso(int tipo);

constexpr int PITIDO_PREGUNTA = 0x20;  // the question-mark beep
