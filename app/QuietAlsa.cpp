#include "app/QuietAlsa.h"

#include <dlfcn.h>

namespace app {
namespace {

// alsa-lib's error handler type: file, line, function, error number, printf format and arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaErrors() {
  // The same library SDL opens later (dlopen keeps one copy per process), so the handler holds for SDL's use.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
  // The library stays open: SDL uses it from now on.
}

} // namespace app
