/*
 * Holds the host settings in atomics, so threads can read and write them without a lock; each is
 * independent of the others.
 */
#include "engine/core/Application.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> frameRate{0};
std::atomic<int> vSync{1};
std::atomic<bool> neverSleeps{false};
} // namespace

int Application::targetFrameRate() { return frameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { frameRate.store(framesPerSecond); }
int Application::vSyncCount() { return vSync.load(); }
// A negative count is stored as 0.
void Application::SetVSyncCount(int count) { vSync.store(count < 0 ? 0 : count); }
bool Application::screenNeverSleeps() { return neverSleeps.load(); }
void Application::SetScreenNeverSleeps(bool value) { neverSleeps.store(value); }

} // namespace engine
