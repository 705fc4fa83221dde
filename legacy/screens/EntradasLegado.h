// The program's screens behind the entries of the older screens: the component file
// managers' calculation screens, point selection and point tools and the CAD program
// check, the older data-collection menu's station calculation and the older settings hub's
// code database editor. Installed at start-up; entries whose screens the program does not
// have stay unset.
#pragma once

void InstalarPantallasLegado();
