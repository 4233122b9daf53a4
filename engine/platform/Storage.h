#pragma once
// Whether what the game has written is kept. On the desktop a file is on disk when its write returns, and none of
// this applies. In a browser the files live in memory and each change is copied to the browser's own storage
// (IndexedDB) a moment later; that copy can fail (a full quota), and then the save did not hold: the page's host
// reports every copy here, and the editor shows its "Could not save" notice while the last copy failed.
// What the browser held before a failed copy stays as it was; the next change tries the whole copy again.
namespace engine {

class Storage {
public:
  // A change has been made and is not yet copied (or is being copied).
  static bool pending();
  // The last copy failed; false again once a copy succeeds.
  static bool failed();
  // The host's reports: a change was made; a copy ended (ok or not), with more changes still to copy or none.
  static void Changed();
  static void Flushed(bool ok, bool morePending);
};

} // namespace engine
