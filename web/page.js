// The page around the game (tintball.js): the query string is the command line
// (index.html?autoplay&seed=7&max-seconds=30 runs as tintball --autoplay --seed=7 --max-seconds=30), the
// game's output goes to the console, and its sound starts with the first touch, as browsers require. The
// page also keeps the game's sound in step with the page (suspended while it is hidden or its picture is
// lost), turns the phone's back button into the game's back key, says in one line what the player must
// know (a lost picture, progress that cannot be kept) and installs the game for playing offline.
'use strict';

(function () {
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');

  function commandLine(query) {
    const args = [];
    for (const [name, value] of new URLSearchParams(query)) args.push(value === '' ? `--${name}` : `--${name}=${value}`);
    return args;
  }

  // What the page tells of the run, for people and for scripts: null while it runs, then its exit status;
  // why the game is held, if it is; the line about the saves, if they cannot be kept. safeArea is what the
  // game reads each frame: the screen's env(safe-area-inset-*) in CSS pixels, kept current as the phone
  // turns.
  const tintball = {
    exitStatus: null,
    audioContexts: [],
    safeArea: {left: 0, bottom: 0, right: 0, top: 0},
    held: null,
    storageProblem: null,
  };
  window.tintball = tintball;

  const safeAreaProbe = document.getElementById('safe-area');
  function measureSafeArea() {
    const style = getComputedStyle(safeAreaProbe);
    for (const side of ['left', 'bottom', 'right', 'top']) {
      tintball.safeArea[side] = parseFloat(style.getPropertyValue(`padding-${side}`)) || 0;
    }
  }
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);

  // The one line the page shows: why the game is held, else why the progress is not kept.
  function showNotice() {
    notice.textContent = tintball.held === 'lost'
      ? 'The game lost its picture and waits for the browser to give it back.'
      : tintball.storageProblem ?? '';
  }

  // Browsers start audio suspended until the page is used: every audio context the game opens is resumed
  // at the first touch, click or key press that lets it (a touch lets it only once it ends), and whenever
  // the page is back after being hidden, while its sound is held then. The first one is made ahead, as
  // the WebGL context is (see prepare), and handed to the game when it asks.
  let premadeAudio = null;
  const NativeAudio = window.AudioContext || window.webkitAudioContext;
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Native = window[name];
    if (!Native) continue;
    window[name] = class extends Native {
      constructor(...options) {
        if (premadeAudio && options.length === 0) {
          const made = premadeAudio;
          premadeAudio = null;
          return made;
        }
        super(...options);
        tintball.audioContexts.push(this);
      }
    };
  }
  let used = false;
  let hidden = document.visibilityState === 'hidden';
  function resumeAudio() {
    if (tintball.exitStatus !== null || tintball.held) return;
    for (const context of tintball.audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }
  function suspendAudio() {
    for (const context of tintball.audioContexts) {
      if (context.state === 'running') context.suspend().catch(() => {});
    }
  }
  const activations = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function activated() {
    used = true;
    resumeAudio();
  }
  for (const type of activations) window.addEventListener(type, activated, {capture: true, passive: true});

  // The game holds itself while the page is hidden or its GPU context is lost (it sees both); the page
  // holds the sound with it.
  function hold() {
    tintball.held = canvasLost ? 'lost' : hidden ? 'hidden' : null;
    if (tintball.held) suspendAudio();
    else if (used) resumeAudio();
    showNotice();
  }
  let canvasLost = false;
  document.addEventListener('visibilitychange', () => {
    hidden = document.visibilityState === 'hidden';
    hold();
  });
  window.addEventListener('pagehide', () => {
    hidden = true;
    hold();
  });
  window.addEventListener('pageshow', () => {
    hidden = document.visibilityState === 'hidden';
    hold();
  });
  // Without preventDefault the browser never gives a lost context back.
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    canvasLost = true;
    hold();
  });
  canvas.addEventListener('webglcontextrestored', () => {
    canvasLost = false;
    hold();
  });

  // The phone's back button goes back in the page's history: one step of it is the game's own, and going
  // back over it is the back key (the exit window), after which the step is put back. Once the game has
  // ended, back leaves the page.
  history.replaceState({tintball: 'outside'}, '');
  history.pushState({tintball: 'game'}, '');
  window.addEventListener('popstate', () => {
    if (tintball.exitStatus !== null) return;
    history.pushState({tintball: 'game'}, '');
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, {code: 'BrowserBack', key: 'BrowserBack', bubbles: true}));
    }
  });

  // Saves live in IndexedDB (engine/platform/web/PersistentStorage.js); the browser is asked to keep them
  // when it runs short of space, and a save that cannot reach them is said on the page.
  function keepStorage() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  // Installed, the page and the levels played come from the service worker's cache, offline too. The
  // worker is registered once the game shows its first frame, so that its download does not delay it; a
  // newer build that was installed meanwhile takes over at the next start, before the game is under way:
  // the page starts again on it at once.
  const workers = 'serviceWorker' in navigator && location.protocol !== 'file:' ? navigator.serviceWorker : null;
  function takeOver(worker) {
    workers.addEventListener('controllerchange', () => location.reload(), {once: true});
    worker.postMessage('take-over');
  }
  if (workers) {
    workers.getRegistration().then((registration) => {
      if (registration && registration.waiting && workers.controller) takeOver(registration.waiting);
    });
  }
  function installOffline() {
    if (!workers) return;
    workers.register('sw.js').catch((error) => console.warn(`The game cannot be installed for offline play: ${error}`));
  }

  // The levels past the first download come when the game needs them (engine/platform/web/ContentStream.js):
  // before it starts, those of the level the player is on and of the next, with the goal icons of the
  // levels finished (the gallery shows them); after each save, again, so that a finished level's next is
  // there before the player is.
  function storedLevel() {
    try {
      for (const folder of Module.FS.readdir('/persistent')) {
        const file = `/persistent/${folder}/store.json`;
        if (folder.startsWith('.') || !Module.FS.analyzePath(file).exists) continue;
        const level = JSON.parse(JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'})).Progress).Level;
        if (Number.isInteger(level) && level >= 1) return level;
      }
    } catch (error) {
      // A missing or broken record starts at the first level, as the game does.
    }
    return 1;
  }
  function neededFiles() {
    const entries = Module.contentEntries();
    if (entries.length === 0) return [];
    const of = (level) => entries[(((level - 1) % entries.length) + entries.length) % entries.length];
    const level = storedLevel();
    const files = [...of(level), ...of(level + 1)];
    for (let finished = 1; finished < level && finished <= entries.length; ++finished) files.push(of(finished).at(-1));
    return files;
  }

  // Making a WebGL context takes a while (a quarter of a second on a software GPU), and so does an audio
  // context: the page makes the game's while the program compiles and its content downloads, both started
  // by then. The WebGL context is what the game would ask for: an opaque canvas, no depth or stencil of
  // its own (it draws off screen and shows each finished frame).
  function prepare() {
    Module.preinitializedWebGLContext ??= canvas.getContext('webgl2', {alpha: false, depth: false, stencil: false,
      antialias: false, premultipliedAlpha: true, preserveDrawingBuffer: false});
    if (NativeAudio && !premadeAudio) {
      premadeAudio = new NativeAudio();
      tintball.audioContexts.push(premadeAudio);
    }
  }

  window.Module = {
    canvas,
    // The game reads it each frame (the engine knows the page by Module alone).
    safeArea: tintball.safeArea,
    locateFile: (file, prefix) => {
      if (file.endsWith('.wasm')) setTimeout(prepare);
      return prefix + file;
    },
    arguments: commandLine(location.search),
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith('[Warning]') ? console.warn : console.error)(line),
    setStatus: (text) => {
      status.textContent = text ? 'Loading…' : '';
    },
    onRuntimeInitialized: () => {
      status.textContent = '';
      canvas.focus();
      keepStorage();
    },
    onFirstFrame: () => {
      tintball.firstFrame = performance.now();
      installOffline();
    },
    contentAtStart: neededFiles,
    onPersistentStorageSaved: () => Module.fetchContent(neededFiles()),
    onPersistentStorageFailure: (problem) => {
      tintball.storageProblem = `This browser does not keep the game's progress (${problem}); it lasts until the page is closed.`;
      showNotice();
    },
    onExit: (code) => {
      // The last frame stays on the page; the sound stops with the game.
      for (const type of activations) window.removeEventListener(type, activated, {capture: true});
      suspendAudio();
      tintball.exitStatus = code;
      if (code !== 0) status.textContent = `The game stopped (exit status ${code}); the console says why.`;
      history.back();
    },
    onAbort: (what) => {
      tintball.exitStatus = -1;
      status.textContent = `The game failed: ${what}`;
    },
  };
})();
