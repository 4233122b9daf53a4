#pragma once
// The commands of orbalune-save, the save-file tool for players, modders and tests. Each command lives in its own
// file and adds itself to the command table in main.cpp: it registers a subcommand with its arguments and sets the
// function that runs it. A command reports failures on standard error and returns the exit code (0 or 1).
#include <CLI/CLI.hpp>
#include <cstddef>
#include <functional>
#include <string>

namespace savetool {

// What a command's registration leaves behind: the code to run when its subcommand was chosen.
using Run = std::function<int()>;

// dump FILE: the record tree of a save file as JSON on standard output.
Run AddDump(CLI::App& app);
// write JSON FILE [--library NAME]: the save file of a JSON record tree.
Run AddWrite(CLI::App& app);

// Reads a whole regular file of at most maxBytes; on failure prints "orbalune-save: PATH: reason" (a folder, a
// device, too large, missing) and returns false.
bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& out);
// Prints "orbalune-save: message" on standard error and returns 1.
int Failure(const std::string& message);

} // namespace savetool
