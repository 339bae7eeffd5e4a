// Runs inside the game's module before main: the progress store in the browser's storage.
//
// The game keeps its preferences in $XDG_DATA_HOME/wrecklot/prefs.json. Here that folder is an
// IndexedDB file system: read into memory before the game starts, and written back by
// Module.wreckSyncStorage, which the game calls after every save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('stored-progress');
  FS.syncfs(true, function (error) {
    if (error) console.warn('wrecklot: the stored progress cannot be read (' + error + '); starting afresh');
    removeRunDependency('stored-progress');
  });
});

// One sync at a time: a save that comes while one runs is written by one more sync after it.
// Module.wreckStorageSynced counts the syncs that have finished (the browser test waits on it).
Module.wreckStorageSynced = 0;
(function () {
  var running = false;
  var again = false;
  Module.wreckSyncStorage = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('wrecklot: progress not stored in the browser (' + error + ')');
      else Module.wreckStorageSynced += 1;
      if (again) {
        again = false;
        Module.wreckSyncStorage();
      }
    });
  };
})();
