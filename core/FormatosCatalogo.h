// Catalogue texts used as printf formats. A catalogue is a data file beside the
// program, so before a text is handed to printf its conversions are checked against
// the arguments the call passes.
#pragma once

// 1 when the format's conversions are exactly those of `conversiones`, in order:
// 's' a text, 'f' a real (f, e, g in either case, with an optional "l"), 'd' an int
// (d or i). Flags, width and precision are allowed; "%%" is a percent sign. Anything
// else ("*", "n", a missing or extra conversion) gives 0.
int FormatoCatalogoValido(const char* formato, const char* conversiones);
