// The browser keeps no picture files: a player takes screenshots with the phone's own
// keys, and the page's tests read the canvas. Saving a PNG fails with a reason.
#include "engine/render/png_file.h"

namespace pf {

bool WritePngFile(SDL_Surface*, const std::filesystem::path& file, std::string& error) {
  error = "the browser build does not write picture files (" + file.string() + ")";
  return false;
}

}  // namespace pf
