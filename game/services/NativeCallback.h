#pragma once
// How a platform's native library answers the game: a call by method name with one text argument on a root object
// found by its name ("DeviceCall Manager"), delivered on the main thread. The desktop bridges answer the same way,
// and tests use it to play the native library's part.
#include <string_view>

namespace game {

// Calls method with argument on the root object named objectName (objects that survive scene changes first, then
// the running scene). False, and nothing happens, when there is no such object or it has no handler of that name.
bool SendNativeCallback(std::string_view objectName, std::string_view method, std::string_view argument = {});

} // namespace game
