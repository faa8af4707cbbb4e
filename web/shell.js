// Runs inside rebound.js before the program starts (emcc --pre-js): the store's folder on the page's
// IndexedDB, the command line from the page's address, and the store's sync after each commit.

// The saved progress lives in /store, a folder whose files IDBFS keeps in the page's IndexedDB. Its files
// are read in before main() runs, so the game opens the store the player left.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  addRunDependency('store');
  FS.syncfs(true, (error) => {
    if (error)
      console.warn(`rebound: saved progress cannot be read in this browser (${error}); playing without it`);
    removeRunDependency('store');
  });
});

// The program's command line: the store, the last matches' replays beside it and the data folder, then
// a few options the address may carry, as in index.html?autoplay&seed=3 (each NAME=VALUE becomes --NAME
// VALUE, a bare NAME becomes --NAME). ?record keeps the whole run's replay in /store/recorded.replay
// when it ends (with ?frames=N). A page opened from a replay's link (page.js read it into
// Module.sharedReplay) watches that replay.
{
  const allowed = new Set(['autoplay', 'seed', 'scene', 'pref', 'frames', 'test-level']);
  const args = ['--save', '/store/progress.db', '--data', '/assets', '--replays', '/store/replays'];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (name === 'record')
      args.push('--record', '/store/recorded.replay');
    if (!allowed.has(name))
      continue;
    args.push(`--${name}`);
    if (value !== '')
      args.push(value);
  }
  if (typeof Module.sharedReplay === 'string') {
    args.push('replay', '/shared.replay');
    Module.preRun.push(() => FS.writeFile('/shared.replay', Module.sharedReplay));
  }
  Module.arguments = args;
}

// Copies the store's files into IndexedDB; called by the game after each commit. One copy runs at a
// time, and commits made meanwhile are copied by one more run right after it. A copy is one IndexedDB
// transaction: a tab closed during it keeps the previous commit whole.
{
  let syncing = false;
  let again = false;
  let warned = false;
  Module.syncStore = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error && !warned) {
        warned = true;
        console.warn(`rebound: progress cannot be saved in this browser (${error})`);
      }
      if (again) {
        again = false;
        Module.syncStore();
      }
    });
  };
}
