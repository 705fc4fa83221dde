// The value entry (tools/DlgIntroducirValor.h) as the data tables' entry. A file of its own:
// the dialog's header and the tables' entries each name the size of the value's text.
#pragma once

// Runs the value entry with no parent, the title, the label and the value (257-byte text,
// shown when not empty). 1 after OK, with what the user confirmed in valor; 0 after Cancel,
// valor unchanged.
int IntroducirValorConDialogo(const char* titulo, const char* etiqueta, char* valor);
