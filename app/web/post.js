// The browser's file store, mended: when IndexedDB refuses a copy (a full quota aborts the transaction), the copy
// must end with that error. This emscripten's IDBFS listens for no abort and reports a failed request through an
// arrow function's `this`, so a refused copy never called back and every later one waited behind it. The same
// reconcile, with the transaction's abort and error carried to the callback once.
IDBFS.reconcile = function (src, dst, callback) {
  var create = [], remove = [];
  Object.keys(src.entries).forEach(function (key) {
    var e = src.entries[key], e2 = dst.entries[key];
    if (!e2 || e['timestamp'].getTime() != e2['timestamp'].getTime()) create.push(key);
  });
  Object.keys(dst.entries).forEach(function (key) { if (!src.entries[key]) remove.push(key); });
  if (!create.length && !remove.length) return callback(null);

  var finished = false;
  var finish = function (err) { if (!finished) { finished = true; callback(err); } };
  var db = src.type === 'remote' ? src.db : dst.db;
  var transaction;
  try {
    transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
  } catch (e) {
    return finish(e);
  }
  var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
  var failed = function (err) {
    if (finished) return;
    try { transaction.abort(); } catch (e) { /* already over */ }
    finish(err || new Error('the copy was refused'));
  };
  var done = function (err) { if (err) failed(err); };
  transaction.onerror = function (e) { e.preventDefault(); failed(transaction.error || (e.target && e.target.error)); };
  transaction.onabort = function () { finish(transaction.error || new Error('the copy was aborted')); };
  transaction.oncomplete = function () { finish(null); };
  try {
    // folders before the files in them; files removed before their folders
    create.sort().forEach(function (path) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, function (err, entry) {
          if (err) return done(err);
          IDBFS.storeLocalEntry(path, entry, done);
        });
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) return done(err);
          IDBFS.storeRemoteEntry(store, path, entry, done);
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, done);
      else IDBFS.removeRemoteEntry(store, path, done);
    });
  } catch (e) {
    failed(e);
  }
};
