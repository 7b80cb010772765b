// The web build's smoke test: plays build/web in headless Chromium with the built-in player for 30 s of
// game time, as index.html?autoplay&seed=7&max-seconds=30, and compares it with a native headless run of
// the same seed at the same size: the last frame (the page's canvas against the game's own capture) and
// what happened (the event logs). It fails on any page error, console error or failed request, and checks
// that the progress saved in IndexedDB is there after a reload, and that the sound starts with a touch.
//   node smoke.mjs --web build/web --native build/default/app/tintball [--out DIR] [--chromium PATH]
// Chromium is --chromium, else $CHROMIUM, else the first chromium on PATH.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

const kSize = {width: 540, height: 960};
const kRun = ['--autoplay', '--seed=7', '--max-seconds=30'];
// SwiftShader and llvmpipe round some colours apart by one level and rasterise some edges apart; the
// physics of wasm and of the desktop part by a few pixels over a run (their maths libraries differ in the
// last bit). Pixels further apart than kLevels may make up kShare of the frame: the ball and its trail.
const kLevels = 1;
const kShare = 0.03;
// What the events must agree on: the fill measurements and log lines carry numbers that drift with the
// ball, haptics come from its bounces.
const kComparedKinds = new Set(['lifecycle', 'signal', 'popup', 'hud', 'save', 'analytics']);
const kDriftingSignals = new Set(['SegmentFillPercentChanged', 'ImageFillPercentChanged']);
const kMinutes = 60 * 1000;

function options(argv) {
  const given = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`usage: see the top of smoke.mjs`);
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

function compareFrames(web, native) {
  if (web.width !== native.width || web.height !== native.height) {
    throw new Error(`the page shows ${web.width}x${web.height}, the native run ${native.width}x${native.height}`);
  }
  let apart = 0, most = 0;
  for (let i = 0; i < web.rgba.length; i += 4) {
    let pixel = 0;
    for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(web.rgba[i + c] - native.rgba[i + c]));
    most = Math.max(most, pixel);
    if (pixel > kLevels) ++apart;
  }
  const share = apart / (web.width * web.height);
  const summary = `${(share * 100).toFixed(2)} % of the pixels more than ${kLevels} apart, at most ${most}`;
  if (share > kShare) throw new Error(`the last frames differ: ${summary}`);
  return summary;
}

function milestones(eventLines) {
  return eventLines
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((e) => kComparedKinds.has(e.kind) && !(e.kind === 'signal' && kDriftingSignals.has(e.name)))
    .map((e) => JSON.stringify([e.kind, e.name, e.fields ?? {}]));
}

function compareEvents(web, native) {
  const a = milestones(web), b = milestones(native);
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) throw new Error(`event ${i + 1} differs: the page had ${a[i]}, the native run ${b[i]}`);
  }
  return `${a.length} events alike`;
}

function runNative(program, out) {
  const folder = path.join(out, 'native');
  fs.rmSync(folder, {recursive: true, force: true});
  const args = ['--headless', ...kRun, `--size=${kSize.width}x${kSize.height}`, `--data-dir=${folder}/data`,
    `--events=${folder}/events.jsonl`, `--screenshot-dir=${folder}/shots`, '--screenshot-every=1000'];
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ['ignore', 'ignore', 'inherit'], env: {...process.env, ALSOFT_DRIVERS: 'null'}});
    const timer = setTimeout(() => child.kill('SIGKILL'), 15 * kMinutes);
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

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm'};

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
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--autoplay-policy=user-gesture-required', '--force-color-profile=srgb'],
  });
}

// Everything the page says that counts as a failure.
function watch(page, problems) {
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => message.type() === 'error' && problems.push(`console error: ${message.text()}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => response.status() >= 400 && problems.push(`${response.status()}: ${response.url()}`));
}

async function open(page, base, query, minutes) {
  await page.goto(`${base}/index.html?${query}`);
  await page.waitForFunction(() => window.tintball && window.tintball.exitStatus !== null, null, {timeout: minutes * kMinutes, polling: 250});
  const status = await page.evaluate(() => window.tintball.exitStatus);
  if (status !== 0) throw new Error(`index.html?${query} ended with exit status ${status}`);
}

const kStore = '/persistent/tintball/store.json';

async function main() {
  const given = options(process.argv.slice(2));
  fs.mkdirSync(given.out, {recursive: true});
  const results = [];
  const check = async (name, work) => {
    try {
      results.push({name, passed: true, detail: await work()});
    } catch (error) {
      results.push({name, passed: false, detail: error.message});
    }
    const last = results[results.length - 1];
    console.log(`${last.passed ? 'passed' : 'FAILED'}: ${name}${last.detail ? ` (${last.detail})` : ''}`);
    return last.passed;
  };

  let native;
  await check('native headless run', async () => {
    native = await runNative(given.native, given.out);
  });
  const server = await serve(given.web);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(given.chromium);
  const context = await browser.newContext({viewport: kSize, deviceScaleFactor: 1, hasTouch: true});
  const page = await context.newPage();
  const problems = [];
  watch(page, problems);
  try {
    let web;
    const played = await check(`index.html?${kRun.map((a) => a.slice(2)).join('&')} in headless Chromium`, async () => {
      await open(page, base, `${kRun.map((a) => a.slice(2)).join('&')}&events=/tmp/events.jsonl`, 20);
      const frame = await page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(given.out, 'chromium.png'), frame);
      web = {frame, events: await page.evaluate(() => Module.FS.readFile('/tmp/events.jsonl', {encoding: 'utf8'}))};
    });
    if (played && native) {
      fs.writeFileSync(path.join(given.out, 'native.png'), native.frame);
      await check('the last frame matches the native one', () => compareFrames(readPng(web.frame), readPng(native.frame)));
      await check('the events match the native ones', () => compareEvents(web.events, native.events));
    }
    await check('the progress is kept in IndexedDB over a reload', async () => {
      await page.waitForFunction(() => !Module.persistentStorageBusy());
      const saved = await page.evaluate((file) => Module.FS.readFile(file, {encoding: 'utf8'}), kStore);
      if (!saved.includes('Progress')) throw new Error(`${kStore} holds no progress: ${saved}`);
      await open(page, base, 'help', 2);
      const read = await page.evaluate((file) => Module.FS.readFile(file, {encoding: 'utf8'}), kStore);
      if (read !== saved) throw new Error(`after the reload ${kStore} holds ${read}, not ${saved}`);
    });
    // Headless Chromium lets pages play at once; a phone holds the sound until a touch. The page's audio is
    // held here as a phone would, twice: Emscripten resumes it at the first touch only, the page at each.
    await check('the sound starts with a touch', async () => {
      await page.goto(`${base}/index.html?max-seconds=60`);
      await page.waitForFunction(() => window.tintball.audioContexts.length > 0, null, {timeout: 2 * kMinutes});
      for (let touch = 1; touch <= 2; ++touch) {
        await page.evaluate(() => Promise.all(window.tintball.audioContexts.map((c) => c.suspend())));
        await page.touchscreen.tap(kSize.width / 2, kSize.height - 40);
        await page.waitForFunction(() => window.tintball.audioContexts.every((c) => c.state === 'running'), null,
          {timeout: 10000}).catch(() => {
          throw new Error(`the audio is still held after touch ${touch}`);
        });
      }
    });
    await check('no page error, console error or failed request', () => {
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
