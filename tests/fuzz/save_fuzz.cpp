// libFuzzer target for the save-file reader: any bytes are read without a crash, an overrun or undefined behaviour,
// and a file that reads is written again and reads again. Built in the fuzz build that tools/fuzz.sh keeps
// (tests/fuzz/CMakeLists.txt) and run by it. Built with SAVE_FUZZ_SEEDS it is instead a small program that writes
// the sample trees as a seed corpus (SAVE_DIR), and their JSON as the seed corpus of json_fuzz (JSON_DIR, when given).
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"

#include <cstdint>
#include <string_view>

#ifdef SAVE_FUZZ_SEEDS
#include "tests/interop/SampleTrees.h"

#include <fstream>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  for (const char* name : sample::kTreeNames) {
    const std::string bytes = game::SaveFormat::Write(sample::Tree(name));
    std::ofstream(std::string(argv[1]) + "/" + name + ".bytes", std::ios::binary) << bytes;
    if (argc == 3)
      std::ofstream(std::string(argv[2]) + "/" + name + ".json") << game::SolarDataJson::Dump(sample::Tree(name));
  }
  return 0;
}
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<game::SolarData> tree = game::SaveFormat::Read(bytes);
  if (tree) {
    const std::string written = game::SaveFormat::Write(*tree);
    const std::optional<game::SolarData> again = game::SaveFormat::Read(written);
    if (!again || game::SaveFormat::Write(*again) != written) __builtin_trap();
  }
  return 0;
}
#endif
