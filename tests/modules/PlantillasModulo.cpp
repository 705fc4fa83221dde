// A module with a template set of its own whose template 100 has the same id as
// one of the test program's: its dialogs must find the module's own template.
#include "platform/ui/resources.h"

namespace {

const char kGuion[] = "100 DIALOG 0, 0, 60, 40\nCAPTION \"Del módulo\"\nBEGIN\nEND\n";
const platform::ui::EmbeddedScript kGuiones[] = {{"modulo.rc", kGuion}};
const platform::ui::ResourceSetRegistration kRegistro("PlantillasModulo", kGuiones, 1, nullptr, 0);

}  // namespace

// The caption of the template as this module finds it.
extern "C" const char* TituloPlantillaModulo(int id) {
  const platform::ui::DialogTemplate* plantilla = platform::ui::FindDialogTemplateFor(
      id, reinterpret_cast<const void*>(&TituloPlantillaModulo));
  return plantilla ? plantilla->caption.c_str() : nullptr;
}
