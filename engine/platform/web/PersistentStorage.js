// The data folder in IndexedDB (PersistentStorage.h). Linked before the program's own JavaScript: before
// main runs, /persistent is mounted from IndexedDB and its files read in, and XDG_DATA_HOME points there, so
// the data folder is the program's own folder in /persistent; PersistentStorage::Sync copies the files back.
// Storage the browser refuses (blocked, full, a private window that keeps nothing) goes to the page's hook
// (Module.onPersistentStorageFailure) and to the program (PersistentStorage::Failure): it plays on in
// memory, warns at the save that is not kept and ends with exit status 3. Only in a page.
if (typeof window !== 'undefined') {
  var persistentRoot = '/persistent';
  var persistentCopying = false;
  var persistentCopyAgain = false;

  var persistentStorageFailed = function (what, error) {
    if (Module['persistentStorageFailure']) return;
    Module['persistentStorageFailure'] = what + ': ' + (error && error.message ? error.message : error);
    if (Module['onPersistentStorageFailure']) Module['onPersistentStorageFailure'](Module['persistentStorageFailure']);
  };

  // Resolved once the saves are read in (or could not be).
  var persistentStorageReadIn;
  Module['persistentStorageRead'] = new Promise(function (resolve) {
    persistentStorageReadIn = resolve;
  });

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(persistentRoot);
    FS.mount(IDBFS, {}, persistentRoot);
    ENV['XDG_DATA_HOME'] = persistentRoot;
    addRunDependency('persistent-storage');
    FS.syncfs(true, function (error) {
      if (error) persistentStorageFailed('its storage cannot be opened', error);
      persistentStorageReadIn();
      removeRunDependency('persistent-storage');
    });
  });

  Module['syncPersistentStorage'] = function () {
    if (persistentCopying) {
      persistentCopyAgain = true;
      return;
    }
    persistentCopying = true;
    FS.syncfs(false, function (error) {
      persistentCopying = false;
      if (error) persistentStorageFailed('its storage refused a save', error);
      if (Module['onPersistentStorageSaved']) Module['onPersistentStorageSaved']();
      if (persistentCopyAgain) {
        persistentCopyAgain = false;
        Module['syncPersistentStorage']();
      }
    });
  };

  // True while a copy is under way or waiting: a page that is about to go waits for it.
  Module['persistentStorageBusy'] = function () {
    return persistentCopying;
  };
}
