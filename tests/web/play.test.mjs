// The browser build played in Debian's headless Chromium, as a phone would: the page loads the
// lot, a finger drags the joystick (touch events through the DevTools protocol) to walk the
// player onto the forklift pad and drive the forklift into a car, the progress survives a
// reload, and a screenshot is kept.
//
//   WEB_BUILD    the folder scripts/web built (default: build-web/ at the top of the tree)
//   CHROMIUM     the browser to run (default: chromium on PATH)
//   WEB_SHOT     where the screenshot goes (default: WEB_BUILD/screenshot.png)
//
// It prints the figures the page gave (time to the lot's first frame, frames per second with
// the screen's pacing off) and the gzipped size of the .wasm.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, extname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.env.WEB_BUILD || join(here, '..', '..', 'build-web'));
const shotPath = process.env.WEB_SHOT || join(buildDir, 'screenshot.png');

// Level01's layout (assets/levels/Level01.json): the forklift pad, and the car nearest to it.
const forkLiftPad = { x: -18, z: -66 };
const nearCar = { x: -18.72, z: -57.15 };
const ForkLift = 1;  // the player's vehicle while on the forklift

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// A static server for the build folder on loopback only, on a free port.
async function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = resolve(root, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return server;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH (scripts/setup --web installs it; CHROMIUM names another)');
  }
}

async function launch(profile) {
  const args = [
    // The machine has no GPU and no network: WebGL2 through ANGLE on SwiftShader, and none of
    // the browser's own connections.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-features=Translate,MediaRouter',
    // Frames as fast as they come for the measurement, and no throttling of a page in the background.
    '--disable-gpu-vsync', '--disable-frame-rate-limit', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    // As on a phone: no sound before the page has been touched.
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox on; users who are not root keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, protocolTimeout: 120000 });
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function state(page) {
  return page.evaluate(() => (window.Module && Module.wreckState) || null);
}

// Waits for the page's state to pass `check`; stops early when the page has reported an error.
async function waitFor(page, what, check, seconds, errors) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    if (errors.length) throw new Error(`the page reported errors while waiting for ${what}: ${errors.join('; ')}`);
    last = await state(page);
    if (last && check(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; the page's last state: ${JSON.stringify(last)}`);
}

// A finger on the joystick: down in the lower middle of the screen, then held towards `target`
// (screen right is world +X, screen up is world +Z) until `done(state)` or the time runs out.
async function steer(page, cdp, target, done, seconds) {
  const view = page.viewport();
  // High enough to stay clear of the tutorial's hints and the popups at the bottom of the screen.
  const centre = { x: view.width / 2, y: view.height * 0.45 };
  const reach = view.width * 0.15;
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(centre.x, centre.y) });
  const until = Date.now() + seconds * 1000;
  let now = await state(page);
  try {
    while (!done(now)) {
      if (Date.now() > until) throw new Error(`the player did not get there in ${seconds} s; last state: ${JSON.stringify(now)}`);
      const dx = target.x - now.player[0];
      const dz = target.z - now.player[2];
      const length = Math.hypot(dx, dz) || 1;
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: point(centre.x + (dx / length) * reach, centre.y - (dz / length) * reach),
      });
      await sleep(60);
      now = await state(page);
    }
  } finally {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  return now;
}

// A first launch asks for consent before the first level: agree, then play, each tap after the
// screen has had a second of game time to settle (a software-drawn page runs slower than the clock).
async function acceptConsent(page, cdp, errors) {
  const until = Date.now() + 180000;
  let tapped = 0;
  while (Date.now() < until && tapped < 2) {
    const now = await waitFor(page, 'the consent screen or the lot',
      (s) => Array.isArray(s.consentButton) || s.scene === 'Level01', 180, errors);
    if (!Array.isArray(now.consentButton)) return;
    await waitFor(page, 'the consent screen in place', (s) => s.gameSeconds > now.gameSeconds + 1.0, 60, errors);
    const [x, y] = (await state(page)).consentButton || now.consentButton;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 3, radiusX: 4, radiusY: 4, force: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    tapped += 1;
    await waitFor(page, 'the tap taken', (s) => s.gameSeconds > now.gameSeconds + 2.0, 60, errors);
  }
}

test('the browser build plays Level01 by touch and keeps its progress over a reload', { timeout: 600000 }, async () => {
  assert.ok(existsSync(join(buildDir, 'index.html')), `${buildDir}/index.html is missing: run scripts/web first`);
  const server = await serve(buildDir);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'wrecklot-chromium-'));
  const browser = await launch(profile);
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
      if (process.env.WEB_VERBOSE) console.log(`page: ${message.text()}`);
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    // A phone held upright, with touch.
    await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();

    await page.goto(address, { waitUntil: 'load' });
    await acceptConsent(page, cdp, errors);
    const first = await waitFor(page, 'the lot (Level01)', (s) => s.scene === 'Level01' && Array.isArray(s.player), 180, errors);
    const shownAt = await page.evaluate(() => Module.wreckSceneShownAt.Level01);
    const webgl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      return gl ? gl.getParameter(gl.VERSION) : 'none';
    });
    console.log(`web: WebGL: ${webgl}`);
    console.log(`web: first frame of the lot ${Math.round(shownAt)} ms after the page started loading`);

    // Browsers hold a page's sound until the first touch or key.
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    assert.notEqual(await audio(), 'none', 'the game opened no Web Audio output');
    const soundBefore = await audio();

    // Walk onto the forklift pad; the player climbs into the forklift there.
    // The pad's popup offers the forklift: a tap on its "use it" button climbs in.
    await steer(page, cdp, forkLiftPad, (s) => s.vehicle === ForkLift || Array.isArray(s.useButton), 60);
    const offered = await waitFor(page, 'the forklift pad\'s popup', (s) => s.vehicle === ForkLift || Array.isArray(s.useButton), 30, errors);
    if (offered.vehicle !== ForkLift) {
      // The popup slides in over a second of game time (a software-drawn page may run slower than the clock).
      await waitFor(page, 'the popup in place', (s) => s.gameSeconds > offered.gameSeconds + 1.5, 60, errors);
      const [x, y] = (await state(page)).useButton;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 2, radiusX: 4, radiusY: 4, force: 1 }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    const onPad = await waitFor(page, 'the forklift', (s) => s.vehicle === ForkLift, 30, errors);
    assert.equal(await audio(), 'running', `the sound did not start with the first touch (it was ${soundBefore} before)`);
    console.log(`web: sound ${soundBefore} before the first touch, running after it`);
    const walked = Math.hypot(onPad.player[0] - first.player[0], onPad.player[2] - first.player[2]);
    assert.ok(walked > 3, `the player moved only ${walked.toFixed(2)} m`);

    // Drive into the nearest car until the forks take one.
    const picked = await steer(page, cdp, nearCar, (s) => s.picked > 0, 90);
    console.log(`web: walked ${walked.toFixed(1)} m to the forklift, ${picked.picked} car(s) picked`);

    // Frames per second on the lot: the browser's animation frames, its vsync off (the flags above).
    const before = await state(page);
    await sleep(5000);
    const after = await state(page);
    const fps = (after.frames - before.frames) / (after.wallSeconds - before.wallSeconds);
    const perFrame = (key) => (1000 * (after[key] - before[key])) / (after.frames - before.frames);
    console.log(`web: ${fps.toFixed(1)} frames per second on animation frames; a frame spends ` +
                `${perFrame('renderSeconds').toFixed(2)} ms drawing, ${perFrame('uiSeconds').toFixed(2)} ms of it in the UI pass's GL calls`);

    // The page is sent away (another tab comes to the front): the game stores its progress and
    // the page syncs it to IndexedDB. Then it comes back and is reloaded: the lot returns with
    // the car still gone.
    const left = await state(page);
    const synced = await page.evaluate(() => Module.wreckStorageSynced);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction((before) => Module.wreckStorageSynced > before, { polling: 100, timeout: 30000 }, synced);
    await page.bringToFront();
    await other.close();
    await page.reload({ waitUntil: 'load' });
    const back = await waitFor(page, 'the lot after the reload', (s) => s.scene === 'Level01' && Array.isArray(s.player), 180, errors);
    assert.equal(back.picked, left.picked, 'the picked cars did not come back');
    assert.ok(back.picked > 0);
    // Cars riding on the forks count as the lot's until delivered; a reload empties the forks, and
    // every picked car stays gone from the lot.
    assert.equal(back.lotLeft, left.lotTotal - back.picked, 'the picked cars are back in the lot after the reload');
    assert.equal(back.cash, left.cash, 'the cash did not come back');

    // The page's own unpaced mode (frames back to back), on a fresh load of the same lot.
    await page.goto(address + '?vsync=off', { waitUntil: 'load' });
    await waitFor(page, 'the lot unpaced', (s) => s.scene === 'Level01' && s.frames > 30, 180, errors);
    const fastBefore = await state(page);
    await sleep(5000);
    const fastAfter = await state(page);
    const fastFps = (fastAfter.frames - fastBefore.frames) / (fastAfter.wallSeconds - fastBefore.wallSeconds);
    const fastRenderMs = (1000 * (fastAfter.renderSeconds - fastBefore.renderSeconds)) / (fastAfter.frames - fastBefore.frames);
    console.log(`web: ${fastFps.toFixed(1)} frames per second with ?vsync=off, ${fastRenderMs.toFixed(2)} ms a frame drawing (scene and UI)`);

    await page.screenshot({ path: shotPath });
    console.log(`web: screenshot ${shotPath}`);
    const wasm = readFileSync(join(buildDir, 'index.wasm'));
    console.log(`web: index.wasm ${(wasm.length / 1048576).toFixed(2)} MB, ${(gzipSync(wasm, { level: 9 }).length / 1048576).toFixed(2)} MB gzipped`);
    assert.deepEqual(errors, [], 'the page reported errors');
    assert.deepEqual(back.errors, [], 'the game logged errors');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
