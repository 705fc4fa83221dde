// The program's own screens behind the menu entries (shell/PantallasMenu.h) whose screens
// exist, the stake-out's last design and measured point for the stake-out title-bar menu,
// and that menu for the stake-out measuring screens.
#pragma once

void InstalarPantallasPrograma();
