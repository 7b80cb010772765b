// The web build's smoke test: plays build/web in headless Chromium as a phone would, and beside a native
// run. It fails on any page error, console error, failed request or WebGL warning, and prints its figures
// as JSON lines, as tools/bench does.
//   - a phone's first visit (390 x 844 points at three pixels a point, mobile, touch): the first frame and
//     what was downloaded for it; real touches (CDP Input.dispatchTouchEvent) press go and steer the ball
//     over the picture, and each animation frame draws once at most; the GPU context is lost mid-level
//     (the game holds and says so) and restored (the paint comes back); the page is left and come back to
//     (the sound is suspended meanwhile); the back button opens the exit window; a player on a level
//     past the first download gets its files when the progress is saved, and after a reload with the
//     network off the game starts on that level again, from the service worker's caches;
//   - the frame time at three pixels a point against one, same page; the page on a phone held upright and
//     on its side, written as pictures for the docs;
//   - the first frame with the CPU slowed down four times;
//   - a browser whose storage is blocked: one line on the page, and exit status 3 after a save;
//   - a whole level played by the built-in player, against a native headless run of the same seed: the
//     same last frame and the same events.
//   node smoke.mjs --web build/web --native build/default/app/tintball [--out DIR] [--chromium PATH]
// Chromium is --chromium, else $CHROMIUM, else the first chromium on PATH.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kLevel = ['--autoplay', '--seed=7', '--until-level=2'];
// SwiftShader and llvmpipe round some colours apart by one level and rasterise some edges apart; the
// physics of wasm and of the desktop part by a few pixels over a run (their maths libraries differ in the
// last bit). Pixels further apart than kLevels may make up kShare of the frame: the ball and its trail.
const kLevels = 1;
const kShare = 0.03;
// What the events must agree on: the fill measurements and log lines carry numbers that drift with the
// ball, haptics come from its bounces.
const kComparedKinds = new Set(['lifecycle', 'signal', 'popup', 'hud', 'save', 'analytics']);
const kDriftingSignals = new Set(['SegmentFillPercentChanged', 'ImageFillPercentChanged']);
const kEvents = '/tmp/events.jsonl';
const kStore = '/persistent/tintball/store.json';
// A level whose files are not in the first download.
const kLaterLevel = 10;
const kSecond = 1000;
const kMinute = 60 * kSecond;
// The button colour of the goal popup's go (UiPalette::GreenButton), to find it on the screen by.
const kGo = [0x4f, 0xb7, 0x84];

function options(argv) {
  const given = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error('usage: see the top of smoke.mjs');
    given[argv[i].slice(2)] = argv[i + 1];
  }
  if (!given.web || !given.native) throw new Error('smoke.mjs needs --web DIR and --native PROGRAM');
  given.out ??= path.join(path.dirname(path.resolve(given.web)), 'web-smoke');
  given.chromium ??= process.env.CHROMIUM ?? onPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!given.chromium) throw new Error('no chromium on PATH; give --chromium or $CHROMIUM');
  return given;
}

function onPath(names) {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return undefined;
}

// The decoded pixels of an 8-bit RGB or RGBA PNG without interlacing, as RGBA.
function readPng(bytes) {
  const chunks = {IHDR: [], IDAT: []};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (chunks[type]) chunks[type].push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const header = chunks.IHDR[0];
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const channels = {2: 3, 6: 4}[header[9]];
  if (header[8] !== 8 || !channels || header[12] !== 0) throw new Error('only 8-bit RGB(A) PNGs are read');
  const raw = zlib.inflateSync(Buffer.concat(chunks.IDAT));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
      const p = left + up - upLeft;
      const paeth = [left, up, upLeft].reduce((best, c) => (Math.abs(p - c) < Math.abs(p - best) ? c : best));
      const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 0xff);
  for (let i = 0; i < width * height; ++i) rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return {width, height, rgba};
}

// The share of pixels more than `levels` apart in any channel, and the most any is apart.
function difference(a, b, levels) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`${a.width}x${a.height} against ${b.width}x${b.height}`);
  let apart = 0, most = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let pixel = 0;
    for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(a.rgba[i + c] - b.rgba[i + c]));
    most = Math.max(most, pixel);
    if (pixel > levels) ++apart;
  }
  return {share: apart / (a.width * a.height), most};
}

function compareFrames(web, native) {
  const {share, most} = difference(web, native, kLevels);
  const summary = `${(share * 100).toFixed(2)} % of the pixels more than ${kLevels} apart, at most ${most}`;
  if (share > kShare) throw new Error(`the last frames differ: ${summary}`);
  return summary;
}

function parseEvents(lines) {
  return lines.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

function milestones(events) {
  return events
    .filter((e) => kComparedKinds.has(e.kind) && !(e.kind === 'signal' && kDriftingSignals.has(e.name)))
    .map((e) => JSON.stringify([e.kind, e.name, e.fields ?? {}]));
}

function compareEvents(web, native) {
  const a = milestones(parseEvents(web)), b = milestones(parseEvents(native));
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) throw new Error(`event ${i + 1} differs: the page had ${a[i]}, the native run ${b[i]}`);
  }
  return `${a.length} events alike`;
}

function runNative(program, out, size) {
  const folder = path.join(out, 'native');
  fs.rmSync(folder, {recursive: true, force: true});
  const args = ['--headless', ...kLevel, `--size=${size.width}x${size.height}`, `--data-dir=${folder}/data`,
    `--events=${folder}/events.jsonl`, `--screenshot-dir=${folder}/shots`, '--screenshot-every=1000'];
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ['ignore', 'ignore', 'inherit'], env: {...process.env, ALSOFT_DRIVERS: 'null'}});
    const timer = setTimeout(() => child.kill('SIGKILL'), 15 * kMinute);
    child.on('error', reject);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      if (code !== 0) return reject(new Error(`the native run ended with ${signal ?? `status ${code}`}`));
      const shots = fs.readdirSync(path.join(folder, 'shots')).sort();
      resolve({
        frame: fs.readFileSync(path.join(folder, 'shots', shots[shots.length - 1])),
        events: fs.readFileSync(path.join(folder, 'events.jsonl'), 'utf8'),
      });
    });
  });
}

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png'};

// The build folder on 127.0.0.1, on a port of the system's choosing.
async function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!file.startsWith(root + path.sep)) return response.writeHead(403).end();
    fs.readFile(file, (error, body) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, {'content-type': kTypes[path.extname(file)] ?? 'application/octet-stream'}).end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

async function launch(executablePath) {
  return chromium.launch({
    executablePath,
    // The back-forward cache is how a page is left and come back to here; Playwright turns it off.
    ignoreDefaultArgs: ['--disable-back-forward-cache'],
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--autoplay-policy=user-gesture-required', '--force-color-profile=srgb'],
  });
}

// In the page before anything of it runs: when each animation frame ran and how many frames it showed
// (draws into the page's own framebuffer: the game's last pass of a frame), and when the first was shown.
function probes() {
  const probe = {frames: [], firstDraw: null, draws: 0};
  window.__probe = probe;
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    probe.draws = 0;
    callback(time);
    probe.frames.push([performance.now(), probe.draws]);
    if (probe.frames.length > 4000) probe.frames.splice(0, 2000);
  });
  for (const type of [window.WebGL2RenderingContext, window.WebGLRenderingContext]) {
    if (!type) continue;
    const draw = type.prototype.drawArrays;
    type.prototype.drawArrays = function (...args) {
      if (this.getParameter(this.DRAW_FRAMEBUFFER_BINDING ?? this.FRAMEBUFFER_BINDING) === null) {
        ++probe.draws;
        probe.firstDraw ??= performance.now();
      }
      return draw.apply(this, args);
    };
  }
}

// Everything the page says that counts as a failure. WebGL's own warnings are warnings in the console;
// `allowed` lists the ones a step provokes on purpose.
function watch(page, problems, allowed) {
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    if (allowed.some((pattern) => pattern.test(text))) return;
    if (message.type() === 'error') problems.push(`console error: ${text}`);
    else if (message.type() === 'warning' && /WebGL|GL_[A-Z_]+/.test(text)) problems.push(`WebGL warning: ${text}`);
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => response.status() >= 400 && problems.push(`${response.status()}: ${response.url()}`));
}

async function newPage(browser, contextOptions, problems, allowed = []) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  await page.addInitScript(probes);
  watch(page, problems, allowed);
  return {context, page};
}

async function firstFrame(page, minutes = 2) {
  await page.waitForFunction(() => window.__probe && window.__probe.firstDraw !== null, null, {timeout: minutes * kMinute, polling: 50});
  return page.evaluate(() => window.__probe.firstDraw);
}

async function ended(page, minutes) {
  await page.waitForFunction(() => window.tintball && window.tintball.exitStatus !== null, null, {timeout: minutes * kMinute, polling: 250});
  return page.evaluate(() => window.tintball.exitStatus);
}

async function events(page) {
  return parseEvents(await page.evaluate((file) => Module.FS.readFile(file, {encoding: 'utf8'}), kEvents));
}

async function eventsUntil(page, test, what, seconds = 60) {
  for (const deadline = Date.now() + seconds * kSecond; Date.now() < deadline; await page.waitForTimeout(200)) {
    const all = await events(page);
    if (all.some(test)) return all;
  }
  throw new Error(`no ${what} within ${seconds} s`);
}

// Until the ball has stopped painting after the last stroke: the segment's fill, measured once a second
// of game time, the same for 2.5 s and 45 animation frames (two measurements at least). A slow machine
// runs the game slower than the clock, so the ball rolls on for longer than it would on a phone. Bounded:
// a ball that keeps painting is compared as it is.
async function paintSettled(page) {
  const state = async () => ({fill: fillsOf(await events(page)).at(-1), frames: await page.evaluate(() => window.__probe.frames.length)});
  const started = Date.now();
  let last = await state(), since = Date.now();
  for (const deadline = started + 30 * kSecond; Date.now() < deadline; await page.waitForTimeout(250)) {
    const now = await state();
    if (now.fill !== last.fill) [last, since] = [now, Date.now()];
    else if (Date.now() - since >= 2500 && now.frames - last.frames >= 45) return `the paint settled after ${((Date.now() - started) / kSecond).toFixed(1)} s`;
  }
  return 'the ball still painted after 30 s';
}

const fillsOf = (all) => all.filter((e) => e.name === 'SegmentFillPercentChanged').map((e) => e.fields.FillPercent);

// Real touches, as a phone's screen gives them to the browser.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y]) => ({x, y, id: 1}))});
}

async function tap(cdp, page, [x, y]) {
  await touch(cdp, 'touchStart', [[x, y]]);
  await page.waitForTimeout(80);
  await touch(cdp, 'touchEnd', []);
}

// A thumb put down on the joystick's half of the screen, pushed out and swept round for `seconds`.
async function steer(cdp, page, seconds) {
  const centre = [195, 700];
  await touch(cdp, 'touchStart', [centre]);
  const steps = Math.round(seconds * 20);
  for (let i = 1; i <= steps; ++i) {
    const angle = -Math.PI / 2 + (i / steps) * Math.PI * 1.5;
    const reach = Math.min(1, i / 6) * 70;
    await touch(cdp, 'touchMove', [[centre[0] + Math.cos(angle) * reach, centre[1] + Math.sin(angle) * reach]]);
    await page.waitForTimeout(50);
  }
  await touch(cdp, 'touchEnd', []);
}

// The centre of the goal popup's go button on the screen, in CSS pixels, found by its colour.
async function goButton(page) {
  const shot = readPng(await page.screenshot());
  const scale = shot.width / kPhone.viewport.width;
  let sumX = 0, sumY = 0, count = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = (y * shot.width + x) * 4;
      if (kGo.every((c, k) => Math.abs(shot.rgba[i + k] - c) <= 12)) {
        sumX += x;
        sumY += y;
        ++count;
      }
    }
  }
  if (count < 100) throw new Error('no go button on the screen');
  return [sumX / count / scale, sumY / count / scale];
}

function figure(name, value, unit, goal, baseline) {
  console.log(JSON.stringify({figure: name, value, unit, goal, baseline}));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The phone's first visit, then play on it.
async function phoneVisit(browser, base, out, check, problems) {
  const allowed = [/CONTEXT_LOST_WEBGL/];
  const {context, page} = await newPage(browser, kPhone, problems, allowed);
  const cdp = await context.newCDPSession(page);
  // Every download the page starts, with the time it started.
  const downloads = [];
  const started = new Map();
  page.on('request', (request) => started.set(request, Date.now()));
  page.on('requestfinished', (request) => {
    const at = started.get(request);
    downloads.push(request.response().then((response) => response?.body()).then((body) => ({url: request.url(), at, body}),
      () => ({url: request.url(), at, body: Buffer.alloc(0)})));
  });
  let ok = await check('a phone\'s first visit shows the game', async () => {
    await page.goto(`${base}/index.html?seed=7&events=${kEvents}`);
    const first = await firstFrame(page);
    const origin = await page.evaluate(() => performance.timeOrigin);
    await page.waitForLoadState('networkidle');
    const before = (await Promise.all(downloads)).filter((d) => d.at <= origin + first);
    const raw = before.reduce((sum, d) => sum + d.body.length, 0);
    const packed = before.reduce((sum, d) => sum + zlib.gzipSync(d.body, {level: 9}).length, 0);
    figure('web_first_frame_ms', Math.round(first), 'ms', 1000, 'navigation on 127.0.0.1 to the first frame drawn, a phone');
    figure('web_first_load_kb', Math.round(packed / 1024), 'KiB gzip', 3000, 'everything downloaded before the first frame');
    return `first frame ${Math.round(first)} ms, ${before.length} files, ${(raw / 1048576).toFixed(2)} MiB, ${(packed / 1048576).toFixed(2)} MiB gzip`;
  });
  if (!ok) return;
  ok = await check('real touches press go and paint, and the sound starts with them', async () => {
    await page.waitForTimeout(1500);  // the popup's entrance
    await tap(cdp, page, await goButton(page));
    // The preview of the picture, then the ball drops onto it and lands with a light tap. Both take game
    // time, which a slow machine runs several times slower than the clock.
    const tapped = Date.now();
    await eventsUntil(page, (e) => e.kind === 'haptic' && e.name === 'Light', 'landing of the ball', 120);
    const landed = Date.now();
    await steer(cdp, page, 4);
    const all = await eventsUntil(page, (e) => e.name === 'SegmentFillPercentChanged' && e.fields.FillPercent > 2, 'paint on the segment', 120);
    await page.waitForFunction(() => window.tintball.audioContexts.every((c) => c.state === 'running'), null, {timeout: 10 * kSecond});
    return `landed ${((landed - tapped) / kSecond).toFixed(1)} s after the tap, the segment ${Math.max(...fillsOf(all)).toFixed(1)} % painted ${((Date.now() - landed) / kSecond).toFixed(1)} s after the landing`;
  });
  if (!ok) return;
  await check('each animation frame draws once at most', async () => {
    const frames = await page.evaluate(() => window.__probe.frames);
    const most = Math.max(...frames.map(([, draws]) => draws));
    const drawn = frames.filter(([, draws]) => draws > 0).length;
    figure('web_draws_per_frame', most, 'draws', 1, `the most of ${frames.length} animation frames, ${drawn} of which drew`);
    if (most > 1) throw new Error(`an animation frame drew ${most} times`);
    return `${frames.length} animation frames, ${drawn} drew`;
  });
  await check('a lost GPU context holds the game, says so, and gives the paint back', async () => {
    const rest = await paintSettled(page);
    const fills = fillsOf(await events(page));
    const painted = fills[fills.length - 1];
    const before = readPng(await page.locator('#canvas').screenshot());
    await page.evaluate(() => { window.__lost = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'); window.__lost.loseContext(); });
    await page.waitForFunction(() => window.tintball.held === 'lost' && document.getElementById('notice').textContent !== '', null, {timeout: 10 * kSecond});
    const heldAt = (await events(page)).length;
    await page.waitForTimeout(1500);
    if ((await events(page)).length !== heldAt) throw new Error('the game went on while its context was lost');
    await page.evaluate(() => window.__lost.restoreContext());
    await page.waitForFunction(() => window.tintball.held === null && document.getElementById('notice').textContent === '', null, {timeout: 10 * kSecond});
    const measured = fillsOf(await eventsUntil(page, (e, i, all) => fillsOf(all).length > fills.length, 'measurement after the restore', 20));
    const since = measured[measured.length - 1];
    if (since < painted * 0.95) throw new Error(`the segment measured ${painted.toFixed(1)} % before and ${since.toFixed(1)} % after`);
    const restored = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(out, 'restored.png'), restored);
    const shown = readPng(restored);
    const {share} = difference(before, shown, 8);
    if (share > 0.05) throw new Error(`${(share * 100).toFixed(1)} % of the picture changed over the loss`);
    return `${rest}; ${painted.toFixed(1)} % before, ${since.toFixed(1)} % after, ${(share * 100).toFixed(2)} % of the pixels changed`;
  });
  await check('a page left and come back to suspends the sound meanwhile and holds the game', async () => {
    await page.evaluate(() => {
      window.__kept = true;
      window.__sound = [];
      for (const c of window.tintball.audioContexts) c.addEventListener('statechange', () => window.__sound.push(c.state));
    });
    await page.goto('about:blank');
    await page.waitForTimeout(1500);
    await page.goBack({waitUntil: 'commit'});
    await page.waitForFunction(() => window.__kept && window.tintball.held === null, null, {timeout: 20 * kSecond})
      .catch(() => { throw new Error('the page was not kept while away (the back-forward cache)'); });
    await page.waitForFunction(() => window.tintball.audioContexts.every((c) => c.state === 'running'), null, {timeout: 10 * kSecond});
    const sound = await page.evaluate(() => window.__sound);
    if (!sound.includes('suspended')) throw new Error(`the sound was not suspended: ${sound.join(', ')}`);
    return `the sound went ${sound.join(', ')}`;
  });
  await check('the back button opens the exit window and keeps it open', async () => {
    const exits = (all) => all.filter((e) => e.kind === 'popup' && e.fields?.type === 'Exit');
    await page.goBack({waitUntil: 'commit'});
    await eventsUntil(page, (e) => e.kind === 'popup' && e.fields?.type === 'Exit' && e.name === 'Show', 'exit window', 20);
    await page.goBack({waitUntil: 'commit'});
    await page.waitForTimeout(1000);
    const shown = exits(await events(page)).map((e) => e.name);
    if (shown.join() !== 'Show') throw new Error(`the exit window went ${shown.join(', ')}`);
    if (await page.evaluate(() => history.state?.tintball) !== 'game') throw new Error('the back button would leave the page');
  });
  // A level past the first download: the save of a player on it fetches its files (the service worker
  // keeps them), and the page starts on it again with the network off.
  await check(`level ${kLaterLevel}'s files come when needed, and the game starts on it again offline`, async () => {
    const saves = (all) => all.filter((e) => e.kind === 'save').length;
    const saved = saves(await events(page));
    await page.keyboard.press('u');  // the debug key that saves the progress
    await eventsUntil(page, (e, i, all) => saves(all) > saved, 'save', 20);
    // Held (its context lost), the game saves nothing over the record put in its place.
    await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
    await page.waitForFunction(() => window.tintball.held === 'lost' && !Module.persistentStorageBusy(), null, {timeout: 10 * kSecond});
    const later = await page.evaluate(([file, level]) => {
      const store = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
      const progress = JSON.parse(store.Progress);
      progress.Level = level;
      store.Progress = JSON.stringify(progress);
      const text = JSON.stringify(store);
      Module.FS.writeFile(file, text);
      Module.syncPersistentStorage();
      return {text, files: Module.contentEntries()[level - 1]};
    }, [kStore, kLaterLevel]);
    await page.waitForFunction((files) => files.every((f) => Module.FS.analyzePath(`/content/${f}`).exists) && !Module.persistentStorageBusy(),
      later.files, {timeout: kMinute});
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 2 * kMinute, polling: 250});
    await context.setOffline(true);
    try {
      await page.reload({waitUntil: 'commit'});
      await firstFrame(page);
      const read = await page.evaluate((file) => Module.FS.readFile(file, {encoding: 'utf8'}), kStore);
      if (read !== later.text) throw new Error(`after the reload ${kStore} holds ${read}, not ${later.text}`);
      await eventsUntil(page, (e) => e.kind === 'popup' && e.name === 'Show' && e.fields?.level === kLaterLevel, `goal of level ${kLaterLevel}`, 60);
    } finally {
      await context.setOffline(false);
    }
    return later.files.join(', ');
  });
  await context.close();
}

// The canvas's size and how many animation frames the page has run.
const canvasState = (page) => page.evaluate(() => ({
  size: `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`,
  frames: window.__probe.frames.length,
}));

// Until the dynamic resolution has settled: the canvas kept its size for kSettledSeconds and kSettledFrames
// (it changes at most once a frame and every half second, so a slow machine takes a few of its frames).
const kSettledSeconds = 2;
const kSettledFrames = 4;
async function resolutionSettled(page) {
  let last = await canvasState(page), since = Date.now();
  for (const deadline = Date.now() + 2 * kMinute; Date.now() < deadline; await page.waitForTimeout(200)) {
    const now = await canvasState(page);
    if (now.size !== last.size) [last, since] = [now, Date.now()];
    else if (Date.now() - since >= kSettledSeconds * kSecond && now.frames - last.frames >= kSettledFrames) return;
  }
  throw new Error('the canvas never kept its size for long');
}

// The frame time of the same page at three pixels a point and at one, side by side: both pages run at
// once, so that the machine's load weighs on both alike, each measured once its resolution settled, over
// 5 s and a dozen frames at least.
async function frameTimes(browser, base, check, problems) {
  await check('three pixels a point cost little more a frame than one', async () => {
    const pages = [];
    for (const ratio of [1, 3]) pages.push({ratio, ...(await newPage(browser, {...kPhone, deviceScaleFactor: ratio}, problems))});
    await Promise.all(pages.map(({page}) => page.goto(`${base}/index.html?seed=7`).then(() => firstFrame(page))));
    await Promise.all(pages.map(({page}) => resolutionSettled(page)));
    const from = await Promise.all(pages.map(({page}) => page.evaluate(() => performance.now())));
    const framesSince = (i) => pages[i].page.evaluate((t) => window.__probe.frames.filter(([at]) => at >= t).map(([at]) => at), from[i]);
    await pages[0].page.waitForTimeout(5 * kSecond);
    for (const deadline = Date.now() + 2 * kMinute; Date.now() < deadline; await pages[0].page.waitForTimeout(500)) {
      if ((await Promise.all(pages.map((_, i) => framesSince(i)))).every((frames) => frames.length > 12)) break;
    }
    const times = {};
    for (const [i, {ratio, page}] of pages.entries()) {
      const frames = await framesSince(i);
      const {size} = await canvasState(page);
      times[ratio] = {median: median(frames.slice(1).map((t, k) => t - frames[k])), size, count: frames.length};
    }
    for (const {context} of pages) await context.close();
    const ratio = times[3].median / times[1].median;
    figure('web_dpr3_vs_dpr1', Number(ratio.toFixed(2)), 'ratio', 1.5, `median frame ${times[3].median.toFixed(1)} ms at 3 (${times[3].size} pixels, ${times[3].count} frames) over ${times[1].median.toFixed(1)} ms at 1 (${times[1].size}, ${times[1].count} frames), goal popup, side by side`);
    return `${times[3].median.toFixed(1)} ms at three, ${times[1].median.toFixed(1)} ms at one`;
  });
}

// The page on a phone held upright and on its side, at the most pixels it is given (sharp), for the docs.
async function bothWaysUp(browser, base, out, check, problems) {
  await check('the page on a phone held upright and on its side', async () => {
    const {width, height} = kPhone.viewport;
    for (const [name, viewport] of [['upright', {width, height}], ['sideways', {width: height, height: width}]]) {
      const {context, page} = await newPage(browser, {...kPhone, viewport}, problems);
      await page.goto(`${base}/index.html?seed=7&sharp`);
      await firstFrame(page);
      await page.waitForTimeout(3 * kSecond);  // the popup's entrance
      await page.screenshot({path: path.join(out, `phone-${name}.png`), scale: 'css'});
      await context.close();
    }
  });
}

async function throttledFirstFrame(browser, base, check, problems) {
  await check('the first frame with the CPU four times slower', async () => {
    const {context, page} = await newPage(browser, kPhone, problems);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await page.goto(`${base}/index.html?seed=7`);
    const first = await firstFrame(page, 3);
    figure('web_first_frame_ms_cpu4x', Math.round(first), 'ms', 3000, 'as web_first_frame_ms, Emulation.setCPUThrottlingRate 4');
    await context.close();
    return `${Math.round(first)} ms`;
  });
}

async function blockedStorage(browser, base, check, problems) {
  await check('blocked storage is one line on the page and exit status 3 after a save', async () => {
    const {context, page} = await newPage(browser, kPhone, problems, [/progress could not be saved/]);
    await page.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    });
    await page.goto(`${base}/index.html?max-seconds=4`);
    await firstFrame(page);
    const line = await page.locator('#notice').textContent();
    if (!line) throw new Error('the page says nothing of the storage');
    await page.keyboard.press('u');
    const status = await ended(page, 2);
    await context.close();
    if (status !== 3) throw new Error(`the run ended with exit status ${status}`);
    return line;
  });
}

async function wholeLevel(browser, base, program, out, check, problems) {
  const size = kPhone.viewport;
  // Beside the page's run, not before: a native run (llvmpipe takes every core) would slow the timed
  // checks above.
  const native = runNative(program, out, size);
  native.catch(() => {});
  const {context, page} = await newPage(browser, {viewport: size, deviceScaleFactor: 1, hasTouch: true}, problems);
  let web;
  const played = await check(`index.html?${kLevel.map((a) => a.slice(2)).join('&')}, a whole level, in headless Chromium`, async () => {
    await page.goto(`${base}/index.html?${kLevel.map((a) => a.slice(2)).join('&')}&events=${kEvents}`);
    const status = await ended(page, 15);
    if (status !== 0) throw new Error(`it ended with exit status ${status}`);
    const frame = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(out, 'chromium.png'), frame);
    web = {frame, events: await page.evaluate((file) => Module.FS.readFile(file, {encoding: 'utf8'}), kEvents)};
  });
  await context.close();
  const nativeRun = await native.catch((error) => error);
  if (!played) return;
  if (nativeRun instanceof Error) return check('the native headless run', () => { throw nativeRun; });
  fs.writeFileSync(path.join(out, 'native.png'), nativeRun.frame);
  await check('the last frame matches the native one', () => compareFrames(readPng(web.frame), readPng(nativeRun.frame)));
  await check('the events match the native ones', () => compareEvents(web.events, nativeRun.events));
}

// A browser that runs already has its GPU process up: a first WebGL context brings it up before the first
// visit is timed, as a phone's browser would have it.
async function warmUp(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.setContent('<canvas></canvas>');
  await page.evaluate(() => document.querySelector('canvas').getContext('webgl2').finish());
  await context.close();
}

async function main() {
  const given = options(process.argv.slice(2));
  fs.mkdirSync(given.out, {recursive: true});
  const results = [];
  const check = async (name, work) => {
    const started = Date.now();
    try {
      results.push({name, passed: true, detail: await work()});
    } catch (error) {
      results.push({name, passed: false, detail: error.message});
    }
    const last = results[results.length - 1];
    const seconds = ((Date.now() - started) / kSecond).toFixed(1);
    console.log(`${last.passed ? 'passed' : 'FAILED'}: ${name} (${seconds} s${last.detail ? `; ${last.detail}` : ''})`);
    return last.passed;
  };

  const server = await serve(given.web);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(given.chromium);
  const problems = [];
  try {
    await warmUp(browser);
    await phoneVisit(browser, base, given.out, check, problems);
    await frameTimes(browser, base, check, problems);
    await bothWaysUp(browser, base, given.out, check, problems);
    await throttledFirstFrame(browser, base, check, problems);
    await blockedStorage(browser, base, check, problems);
    await wholeLevel(browser, base, given.native, given.out, check, problems);
    await check('no page error, console error, failed request or WebGL warning', () => {
      if (problems.length) throw new Error(problems.join('; '));
    });
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.passed).length;
  console.log(`smoke: ${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(`smoke: ${error.stack ?? error}`);
  process.exitCode = 1;
});
