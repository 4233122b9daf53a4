#pragma once
// The commands of orbalune-save that run the live model headless (see Commands.h for the shape of a command).
#include "tools/save/Commands.h"

namespace savetool {

// new FILE: the starter system of a new slot.
Run AddNew(CLI::App& app);
// info FILE: the slot loaded into a live system as the game does, as JSON.
Run AddInfo(CLI::App& app);

} // namespace savetool
