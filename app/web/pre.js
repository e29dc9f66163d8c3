// Runs before the game's main in the page. Saves live in the browser's IndexedDB: the data folder
// is mounted from it and read in before main starts, and written back after every durable write
// (the game calls Module.curbsideKeepSaves) and when the page is hidden or left, so a closed tab
// loses nothing that was saved.
// The browser paces the frames itself (one per animation frame). The page may add options of its own.
Module['arguments'] = ['--data-dir', '/saves', '--content', '/content', '--fps-cap', '0'].concat(Module['arguments'] || []);
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('curbside-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('curbside: the saved game could not be read from this browser: ' + error);
    removeRunDependency('curbside-saves');
  });
});
Module['curbsideKeepSaves'] = (function () {
  var busy = false, again = false;
  function write() {
    busy = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('curbside: the game could not be saved in this browser: ' + error);
      busy = false;
      if (again) write();
    });
  }
  // One copy at a time; a write asked for meanwhile follows it, so the last one always lands.
  return function () {
    if (busy) again = true;
    else write();
  };
})();
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['curbsideKeepSaves']();
});
window.addEventListener('pagehide', function () { Module['curbsideKeepSaves'](); });
// The page's scripts and tests drive the game with its script commands: one line in, its output
// back, from when the game runs.
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  window['curbside_command'] = Module.cwrap('curbside_command', 'string', ['string']);
});
