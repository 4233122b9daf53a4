/*
 * Turns records into ".bytes" files and back, with SaveCodec converting the bytes and
 * engine::Paths doing the reading and atomic writing. Save and Load resolve a name under the
 * persistent folder and pass it to SaveTo and LoadFrom; LoadResources shares LoadFrom but starts
 * from the resource folder. SaveTo proves the new bytes readable, moves an unreadable old file out
 * of the way, and only then writes.
 */
#include "game/core/FileData.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/SaveCodec.h"
#include "game/core/SavedData.h"

#include <mutex>
#include <system_error>

namespace game {
namespace fs = std::filesystem;
namespace {

// Guards resourcePath and stepHook only; file work runs outside it, so it does not put two saves
// of one file in order.
std::mutex stateMutex;
fs::path resourcePath = "assets/Resources";
std::function<void(FileData::SaveStep)> stepHook;

void Step(FileData::SaveStep step) {
  std::function<void(FileData::SaveStep)> hook;
  {
    std::lock_guard lock(stateMutex);
    // Copied so that the hook runs with the mutex released: a hook that calls SetSaveStepHook or
    // ResourcePath would otherwise lock it twice.
    hook = stepHook;
  }
  if (hook) hook(step);
}

fs::path WithExtension(const fs::path& path) {
  fs::path p = path;
  // Appends instead of replacing an extension: "slot.1" becomes "slot.1.bytes", where
  // replace_extension would give "slot.bytes".
  p += ".bytes";
  return p;
}

template <typename T> std::optional<T> LoadFrom(const fs::path& path, bool missingIsSilent) {
  std::error_code ec;
  // exists follows links, so a link whose target is gone looks absent to it. The second test sends
  // such a link on to ReadFile, whose failure is logged, instead of treating it as a missing file.
  if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
    if (!missingIsSilent) engine::Log::Error("Load Data Error! Reset saved data ({} is missing)", path.string());
    return std::nullopt;
  }
  std::string bytes, why;
  if (!engine::Paths::ReadFile(path, bytes, SaveFormat::kMaxFileBytes, &why)) {
    engine::Log::Error("Load Data Error! Reset saved data ({} cannot be read: {})", path.string(), why);
    return std::nullopt;
  }
  std::optional<T> data = SaveCodec<T>::Read(bytes, &why);
  if (!data) engine::Log::Error("Data format changed! {}: {}", path.string(), why);
  return data;
}

template <typename T> bool SaveTo(const fs::path& path, const T& data) {
  // The new file must read back as what it holds before it may replace anything: a file no build could read (a
  // library name the reader refuses, a tree beyond its limits) would cost the player the old one at the next start.
  const std::string bytes = SaveCodec<T>::Write(data);
  std::string why;
  if (!SaveCodec<T>::Read(bytes, &why)) {
    engine::Log::Error("not saved: {} would not read back ({}); the file there is kept as it is", path.string(), why);
    return false;
  }
  Step(FileData::SaveStep::CheckOld);
  // A file there that does not read as a T is something the player may still want back: keep it aside rather than
  // overwrite it. A folder, a device, a pipe or a link to one is kept aside the same way (renamed, never opened).
  std::error_code ec;
  if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
    std::string old;
    // Both the read and the decoding must succeed; whichever fails leaves its reason in why for
    // the warning below.
    const bool readable = engine::Paths::ReadFile(path, old, SaveFormat::kMaxFileBytes, &why) &&
                          SaveCodec<T>::Read(old, &why).has_value();
    if (!readable) {
      Step(FileData::SaveStep::KeepAside);
      const fs::path aside = engine::Paths::AsideName(path);
      // rename moves a link itself, not its target. If it fails, the save ends before the write
      // step, so the old file stays in place.
      fs::rename(path, aside, ec);
      if (ec) {
        engine::Log::Error("cannot keep unreadable {} aside: {}", path.string(), ec.message());
        return false;
      }
      engine::Log::Warning("kept unreadable {} aside as {} ({})", path.string(), aside.filename().string(), why);
    }
  }
  Step(FileData::SaveStep::Write);
  const bool ok = engine::Paths::WriteFileAtomic(path, bytes);
  // Reached after a failed write too; only the returned ok tells the two apart.
  Step(FileData::SaveStep::Done);
  return ok;
}

} // namespace

fs::path FileData::DocumentPath(const std::string& file) { return engine::Paths::PersistentDataPath() / file; }

fs::path FileData::AddPath(const fs::path& parentFolder, const std::string& file) { return parentFolder / file; }

bool FileData::IsFileExist(const std::string& filename) {
  std::error_code ec;
  return fs::exists(WithExtension(DocumentPath(filename)), ec);
}

template <typename T> bool FileData::Save(const std::string& filename, const T& data) {
  return SaveTo(WithExtension(DocumentPath(filename)), data);
}

template <typename T> std::optional<T> FileData::Load(const std::string& filename) {
  return LoadFrom<T>(WithExtension(DocumentPath(filename)), true);
}

void FileData::DeleteFile(const std::string& filename) {
  if (IsFileExist(filename)) Delete(WithExtension(DocumentPath(filename)));
}

void FileData::Delete(const fs::path& fullpath) {
  std::error_code ec;
  // A file that is already gone sets no error, so nothing is logged for it.
  fs::remove(fullpath, ec);
  if (ec) engine::Log::Error("cannot delete {}: {}", fullpath.string(), ec.message());
}

fs::path FileData::ResourcePath() {
  std::lock_guard lock(stateMutex);
  // Returned by value, since a reference would be read after the lock is released.
  return resourcePath;
}

void FileData::SetResourcePath(fs::path folder) {
  std::lock_guard lock(stateMutex);
  resourcePath = std::move(folder);
}

template <typename T> std::optional<T> FileData::LoadResources(const std::string& filename) {
  return LoadFrom<T>(WithExtension(ResourcePath() / filename), true);
}

// Writes directly, without SaveTo's read-back check, keep-aside or steps, so an existing preset is
// simply replaced.
template <typename T> bool FileData::SaveResources(const std::string& filename, const T& data) {
  const fs::path path = WithExtension(ResourcePath() / filename);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return engine::Paths::WriteFileAtomic(path, SaveCodec<T>::Write(data));
}

void FileData::SetSaveStepHook(std::function<void(SaveStep)> hook) {
  std::lock_guard lock(stateMutex);
  stepHook = std::move(hook);
}

// The template bodies live in this .cpp, so other files can link only against the types listed
// here. A new record type needs its own lines; SavedData has none for resources.
template bool FileData::Save<SolarData>(const std::string&, const SolarData&);
template std::optional<SolarData> FileData::Load<SolarData>(const std::string&);
template std::optional<SolarData> FileData::LoadResources<SolarData>(const std::string&);
template bool FileData::SaveResources<SolarData>(const std::string&, const SolarData&);
template bool FileData::Save<SavedData>(const std::string&, const SavedData&);
template std::optional<SavedData> FileData::Load<SavedData>(const std::string&);

} // namespace game
