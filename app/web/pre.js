// Runs before the game's main: the player's files in the browser's storage, loaded before the game reads them.
//
// The game keeps its data, preferences and cache under /orbalune (its --data-dir), a folder kept in IndexedDB. The
// files live in memory while the game runs; every change under the folder (a file closed after writing, a rename,
// a removal) is copied to IndexedDB at the end of the task that made it, one copy at a time, so a save is stored a
// few milliseconds after the game wrote it. The game hears the outcome of each copy (orbalune_storage_flushed): a
// copy that fails (a full quota) leaves what IndexedDB held before untouched, and the game says its save failed.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/orbalune';
  ENV.ORBALUNE_ASSETS_DIR = '/assets';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);

  // Nothing is copied back before the stored files are in: a copy then would take the half-loaded folder for the
  // player's and remove from IndexedDB what was not read yet.
  var storage = Module.orbaluneStorage = { loaded: false, busy: false, again: false, failures: 0, flushes: 0,
                                           lastError: null };
  var within = function (path) {
    try { path = FS.lookupPath(path, { follow: false, parent: false }).path; } catch (e) { /* a new path */ }
    return path === root || path.indexOf(root + '/') === 0;
  };
  var scheduled = false;
  var report = function (ok) {
    var more = storage.busy || storage.again || scheduled;
    if (Module._orbalune_storage_flushed) Module._orbalune_storage_flushed(ok ? 1 : 0, more ? 1 : 0);
  };
  storage.flush = function () {
    if (!storage.loaded) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    storage.again = false;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      storage.flushes++;
      if (err) {
        storage.failures++;
        storage.lastError = (err && (err.name || err.message)) ? (err.name + ': ' + err.message) : String(err);
        console.warn('orbalune: the browser did not store the game\'s files: ' + storage.lastError);
      } else {
        storage.lastError = null;
      }
      if (storage.again) storage.flush();
      report(!err);
    });
  };
  storage.changed = function () {
    if (!storage.loaded) {
      // The stored folder could not be read: nothing is written over it, and every save says it did not hold.
      if (storage.loadFailed && Module._orbalune_storage_flushed) Module._orbalune_storage_flushed(0, 0);
      return;
    }
    if (Module._orbalune_storage_changed) Module._orbalune_storage_changed();
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () { scheduled = false; storage.flush(); }, 0);
  };

  // Every change under the folder schedules a copy. A rename keeps a file's time, and IndexedDB's copy is told
  // apart from the file by its time alone, so a file renamed over another gets a time after the replaced one's:
  // else a replacement written within the same millisecond as the old file would never be stored.
  var rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir, close = FS.close;
  FS.rename = function (from, to) {
    var before = 0;
    try { before = FS.stat(to).mtime.getTime(); } catch (e) { /* nothing there yet */ }
    rename(from, to);
    if (within(to) || within(from)) {
      var now = Math.max(Date.now(), before + 1);
      try { FS.utime(to, now, now); } catch (e) { /* a folder */ }
      storage.changed();
    }
  };
  FS.unlink = function (path) { var mine = within(path); unlink(path); if (mine) storage.changed(); };
  FS.rmdir = function (path) { var mine = within(path); rmdir(path); if (mine) storage.changed(); };
  FS.close = function (stream) {
    var wrote = stream && stream.path && (stream.flags & 3) !== 0 && within(stream.path);
    close(stream);
    if (wrote) storage.changed();
  };

  // A page that is hidden (another tab or app, the screen off, the tab closing) draws no more frames and may not
  // come back: the game pauses and saves at once, and what is still to copy is copied now, not after a timer that
  // would not run.
  var leaving = function (hidden) {
    if (Module._orbalune_page_hidden) Module._orbalune_page_hidden(hidden ? 1 : 0);
    if (hidden && scheduled) { scheduled = false; storage.flush(); }
  };
  document.addEventListener('visibilitychange', function () { leaving(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { leaving(true); });

  // The stored files, before main.
  addRunDependency('orbalune-storage');
  var started = performance.now();
  FS.syncfs(true, function (err) {
    if (err) console.warn('orbalune: the browser\'s stored files could not be read: ' + err);
    // A folder that could not be read is never copied over: what IndexedDB holds stays for the next visit.
    storage.loaded = !err;
    storage.loadFailed = !!err;
    Module.orbaluneStorage.loadMs = performance.now() - started;
    removeRunDependency('orbalune-storage');
  });
});
