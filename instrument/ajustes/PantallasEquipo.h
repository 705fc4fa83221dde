// The instrument link's settable screens that this folder fills: the instrument choice
// that the start-up offers while the configured instrument cannot be opened, and the
// instrument settings it opens for some instruments. The application's start-up calls
// this once, before it starts the instrument.
#pragma once

void RegistrarPantallasEquipo();
