// The browser build in Debian's headless Chromium: the page starts and shows what the
// desktop shows, level 0 is won through touch, and the win survives a reload.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';
import {launch, openGame, phone, saveRecord, scene, serve, step, stepUntilScene, storageIdle, waitForLoop} from './page.mjs';

// Where the on-screen controls are, as fractions of a 9:16 page (the interface is laid
// out on 720 x 1280): the top bar's Home button and the two move buttons.
const kHome = {x: 70 / 720, y: 81 / 1280};
const kMoveLeft = {x: 104 / 720, y: 1080 / 1280};
const kMoveRight = {x: 616 / 720, y: 1080 / 1280};

// The home screen reached as tests/web's native picture reaches it (scripts/test-web
// writes that picture with the desktop build's headless mode and the same moves): a
// fresh install lands in level 0; after kHomeTapFrame frames Home is tapped; the picture
// is taken kHomeShotFrames later.
const kHomeTapFrame = 300;
const kHomeShotFrames = 240;

let server;
let chromium;
before(async () => {
  server = await serve();
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.close();
});

async function newGame(viewport = phone()) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const errors = await openGame(page, server.url);
  return {context, page, errors, at: p => ({x: p.x * viewport.width, y: p.y * viewport.height})};
}

// Holds one finger on `where` for `frames` frames.
async function hold(page, where, frames) {
  const finger = await page.touchscreen.touchStart(where.x, where.y);
  await step(page, frames);
  await finger.end();
}

// Per-channel comparison of two PNG pictures of the same size over their rows above
// `skipBottom` (a fraction of the height), done by the browser's own decoder: the mean
// difference and the share of pixels off by more than 16 of 255.
async function comparePictures(page, aPng, bPng, skipBottom) {
  return page.evaluate(async (a, b, skip) => {
    const load = async data => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return {size: [x.width, x.height, y.width, y.height]};
    const rows = Math.round(x.height * (1 - skip));
    let sum = 0, off = 0;
    for (let i = 0; i < rows * x.width * 4; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 16) ++off;
    }
    const pixels = rows * x.width;
    return {mean: sum / (pixels * 3), offShare: off / pixels};
  }, aPng.toString('base64'), bPng.toString('base64'), skipBottom);
}

describe('the browser build', () => {
  test('starts in level 0 and shows the home screen as the desktop build draws it', async () => {
    const {context, page, errors} = await newGame();
    const at = p => ({x: p.x * 540, y: p.y * 960});
    await step(page, kHomeTapFrame - 1);
    assert.equal(await scene(page), 'Level 0', 'a fresh install plays level 0 first');
    const finger = await page.touchscreen.touchStart(at(kHome).x, at(kHome).y);
    await step(page, 1);
    await finger.end();
    await step(page, kHomeShotFrames);
    assert.equal(await scene(page), 'LoadingGame');
    const shot = await page.screenshot({type: 'png'});
    const native = process.env.PINFALL_NATIVE_HOME;
    if (native) {
      // Both builds draw with the same rasterizer, FreeType and HarfBuzz, so the page
      // may differ only by the browser's presentation: a mean under 1 of 255 and under
      // 0.1 % of pixels off by more than 16. The bottom 6 % is left out: the ad banner
      // is drawn there by the window's service overlay, which the headless picture has
      // not.
      const result = await comparePictures(page, shot, readFileSync(native), 0.06);
      assert.ok(!result.size, `sizes differ: ${result.size}`);
      assert.ok(result.mean < 1 && result.offShare < 0.001, `home screen differs: ${JSON.stringify(result)}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the canvas fills the page in screen pixels and follows its size and pixel ratio', async () => {
    const canvasSize = page => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const {context, page, errors} = await newGame(phone(360, 640, 3));
    await step(page, 2);
    assert.deepEqual(await canvasSize(page), [1080, 1920], 'a 360 x 640 page at ratio 3 is drawn in 1080 x 1920');
    await page.setViewport(phone(400, 800, 2));
    await step(page, 2);
    assert.deepEqual(await canvasSize(page), [800, 1600]);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a hidden page pauses the game, and coming back saves', async () => {
    const {context, page, errors} = await newGame();
    await stepUntilScene(page, 'Level 0', 1200);
    const setHidden = hidden => page.evaluate(h => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await storageIdle(page);
    const savesBefore = await page.evaluate(() => Module.pinfallStorageSaves || 0);
    const framesBefore = await step(page, 0);
    await setHidden(true);
    assert.equal(await step(page, 30), framesBefore, 'no game frame runs while the page is hidden');
    await setHidden(false);
    assert.equal(await step(page, 30), framesBefore + 30);
    await storageIdle(page);
    assert.ok(await page.evaluate(() => Module.pinfallStorageSaves) > savesBefore,
              'the return from the background was saved to the browser storage');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('level 0 is won by touch, a second finger is no second pointer, and a reload keeps the win', async () => {
    const {context, page, errors, at} = await newGame();
    await stepUntilScene(page, 'Level 0', 1200);
    // The level's recorded solution (assets/solutions/Level 0.jsonl), with the move
    // buttons held by a finger instead of the keys.
    await step(page, Math.round(3.3 * 60));
    await hold(page, at(kMoveLeft), Math.round(2.4 * 60));
    await step(page, Math.round(0.3 * 60));
    const walking = await page.touchscreen.touchStart(at(kMoveRight).x, at(kMoveRight).y);
    await step(page, 30);
    // A second finger on Home while the first walks: ignored, the level goes on.
    const second = await page.touchscreen.touchStart(at(kHome).x, at(kHome).y);
    await step(page, 2);
    await second.end();
    await step(page, Math.round(5.0 * 60) - 32);
    await walking.end();
    // The win is saved 3 s after the hero reaches the chest.
    await step(page, 4 * 60);
    assert.equal(await scene(page), 'Level 0');
    const won = await saveRecord(page);
    assert.ok(won, 'a save record is stored');
    assert.equal(won.CurrentLevel, 1, 'the win moved the player on to level 1');
    assert.ok(won.Coin >= 100, 'the win paid its coins');
    await storageIdle(page);

    await page.reload({waitUntil: 'load'});
    await waitForLoop(page);
    const kept = await saveRecord(page);
    assert.equal(kept?.CurrentLevel, 1, 'the reloaded page read the win back from the browser storage');
    assert.equal(kept.Coin, won.Coin);
    await stepUntilScene(page, 'Level 1', 1200);
    // The reloaded game saves too (its start is counted), so the next reload sees that.
    assert.equal((await saveRecord(page)).OpenGameCount, won.OpenGameCount + 1);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
