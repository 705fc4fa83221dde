// Taking the whole 240 x 320 screen of a portrait handheld: the desktop work area is
// widened to the full screen and the shell's task bar, input panel and input-panel
// button are moved off the visible area; everything is put back afterwards. The shell
// windows are found by class name ("HHTaskBar", "SipWndClass", "MS_SIPBUTTON"); the
// ones that do not exist are skipped.
#pragma once

// Records the current work area and the shell windows' places, and makes the full
// screen the work area. 0.
int PrepararPantallaCompleta();
// Full screen on (work area the full screen, shell windows below it) or off (the
// recorded work area and places back). 0.
int FijarPantallaCompleta(bool activar);
