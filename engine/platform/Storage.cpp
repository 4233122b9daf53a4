/*
 * Holds the browser copy's state in two process-wide flags: reports from the host overwrite them,
 * and the queries only read.
 */
#include "engine/platform/Storage.h"

namespace engine {
namespace {
bool changesPending = false;
bool lastFailed = false;
} // namespace

bool Storage::pending() { return changesPending; }
bool Storage::failed() { return lastFailed; }
void Storage::Changed() { changesPending = true; }

void Storage::Flushed(bool ok, bool morePending) {
  lastFailed = !ok;
  changesPending = morePending;
}

} // namespace engine
