// The browser-build page under test: a small static server over build/web, Debian's
// Chromium started headless through puppeteer-core, and the few calls a test makes on a
// page opened with ?test, whose frames run only when the test asks (pinfall_step), so
// what the test sees does not depend on the machine's speed.
import {execFileSync} from 'node:child_process';
import {createReadStream, existsSync, mkdtempSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';

export const root = resolve(import.meta.dirname, '../..');
export const webDir = process.env.PINFALL_WEB_DIR || join(root, 'build/web');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves webDir on a free loopback port; nothing outside it is reachable.
export async function serve() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(webDir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(webDir) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[extname(file)] || 'application/octet-stream'});
    createReadStream(file).pipe(response);
  });
  await new Promise(ready => server.listen(0, '127.0.0.1', ready));
  return {url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise(done => server.close(done))};
}

// Debian's Chromium, headless, in a new empty profile (removed by close()).
export async function launch() {
  const executablePath = process.env.PINFALL_CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
  const profile = mkdtempSync(join(tmpdir(), 'pinfall-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, args, headless: true, userDataDir: profile,
                                          protocolTimeout: 600000});
  const close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A phone-shaped viewport with touch; `scale` is the device pixel ratio.
export function phone(width = 540, height = 960, scale = 1) {
  return {width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true};
}

// Opens the game in test mode and waits until its loop has started.
export async function openGame(page, url) {
  const errors = [];
  page.on('pageerror', error => errors.push(String(error)));
  page.on('console', message => {
    if (process.env.PINFALL_WEB_VERBOSE) console.log('page:', message.text());
  });
  await page.goto(`${url}/?test`, {waitUntil: 'load'});
  await waitForLoop(page, errors);
  return errors;
}

// Waits until the game's loop has started; a page that never gets there is reported with
// how far it came.
export async function waitForLoop(page, errors = []) {
  try {
    await page.waitForFunction(
        () => typeof Module !== 'undefined' && Module._pinfall_step && Module._pinfall_step(0) >= 0,
        {timeout: 120000, polling: 100});
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify({
      module: typeof Module !== 'undefined', runtime: typeof Module !== 'undefined' && !!Module.calledRun,
      storageRead: typeof Module !== 'undefined' ? Module.pinfallStorageLoaded : undefined,
      status: document.getElementById('status')?.textContent}));
    throw new Error(`the game did not start: ${state}; page errors: ${JSON.stringify(errors)}; ${error.message}`);
  }
}

// Runs `frames` frames of 1/60 s; returns the engine's frame count.
export function step(page, frames) { return page.evaluate(n => Module._pinfall_step(n), frames); }

export function scene(page) { return page.evaluate(() => UTF8ToString(Module._pinfall_scene())); }

// Steps until the scene is `name`, at most `limit` frames; returns the frames it took.
export async function stepUntilScene(page, name, limit) {
  for (let frames = 0; frames < limit; frames += 10) {
    if (await scene(page) === name) return frames;
    await step(page, 10);
  }
  throw new Error(`scene "${name}" not reached in ${limit} frames (still "${await scene(page)}")`);
}

// The save record as the game stored it in /data: the decoded JSON, or null.
export function saveRecord(page) {
  return page.evaluate(() => {
    const path = '/data/preferences.json';
    if (!FS.analyzePath(path).exists) return null;
    const prefs = JSON.parse(FS.readFile(path, {encoding: 'utf8'}));
    const find = key => {
      for (const section of Object.values(prefs)) if (section && typeof section === 'object' && key in section) return section[key];
      return prefs[key];
    };
    const encoded = find('kanabutama');
    if (typeof encoded !== 'string') return null;
    const bytes = Uint8Array.from(atob(encoded), c => c.charCodeAt(0));
    return JSON.parse(new TextDecoder().decode(bytes));
  });
}

// Waits for the copy of the data folder to the browser storage that a save started.
export function storageIdle(page) {
  return page.waitForFunction(() => !(Module.pinfallStorageSync && Module.pinfallStorageSync.running),
                              {timeout: 30000, polling: 50});
}
