// The page around the game (tintball.js): the query string is the command line
// (index.html?autoplay&seed=7&max-seconds=30 runs as tintball --autoplay --seed=7 --max-seconds=30), the
// game's output goes to the console, and its sound starts with the first touch, as browsers require.
'use strict';

(function () {
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  function commandLine(query) {
    const args = [];
    for (const [name, value] of new URLSearchParams(query)) args.push(value === '' ? `--${name}` : `--${name}=${value}`);
    return args;
  }

  // Browsers start audio suspended until the page is used: every audio context the game opens is resumed
  // at the first touch, click or key press that lets it (a touch lets it only once it ends).
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Native = window[name];
    if (!Native) continue;
    window[name] = class extends Native {
      constructor(...options) {
        super(...options);
        audioContexts.push(this);
      }
    };
  }
  const activations = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function resumeAudio() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }
  for (const type of activations) window.addEventListener(type, resumeAudio, {capture: true, passive: true});

  // What the page tells of the run, for people and for scripts: null while it runs, then its exit status.
  window.tintball = {exitStatus: null, audioContexts};

  // What the game reads each frame as Module.safeArea: the screen's env(safe-area-inset-*) in CSS pixels,
  // kept current as the phone turns.
  const safeArea = {left: 0, bottom: 0, right: 0, top: 0};
  const safeAreaProbe = document.getElementById('safe-area');
  function measureSafeArea() {
    const style = getComputedStyle(safeAreaProbe);
    for (const side of Object.keys(safeArea)) {
      safeArea[side] = parseFloat(style.getPropertyValue(`padding-${side}`)) || 0;
    }
  }
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);

  window.Module = {
    canvas,
    safeArea,
    arguments: commandLine(location.search),
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith('[Warning]') ? console.warn : console.error)(line),
    setStatus: (text) => {
      status.textContent = text ? 'Loading…' : '';
    },
    onRuntimeInitialized: () => {
      status.textContent = '';
      canvas.focus();
    },
    onExit: (code) => {
      // The last frame stays on the page; the sound stops with the game.
      for (const type of activations) window.removeEventListener(type, resumeAudio, {capture: true});
      for (const context of audioContexts) context.suspend().catch(() => {});
      window.tintball.exitStatus = code;
      if (code !== 0) status.textContent = `The game stopped (exit status ${code}); the console says why.`;
    },
    onAbort: (what) => {
      window.tintball.exitStatus = -1;
      status.textContent = `The game failed: ${what}`;
    },
  };
})();
