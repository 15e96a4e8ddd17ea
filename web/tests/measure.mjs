// The page's frame rate on a 1080 x 1920 page in Debian's headless Chromium, as the page
// measures it itself (Module.pinfallFrames: each frame's interval and work, in ms). Plays
// level 0 with the real frame loop for the seconds given (default 20) and prints the
// figures. A measurement, not a test: scripts/test-web --measure runs it.
import {launch, serve} from './page.mjs';

const seconds = Number(process.argv[2] || 20);
const server = await serve();
const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 1080, height: 1920, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(`${server.url}/`, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._pinfall_scene &&
                                   UTF8ToString(Module._pinfall_scene()) === 'Level 0',
                             {timeout: 120000, polling: 100});
  await page.evaluate(() => { Module.pinfallFrames = []; });
  // Walk right for most of the run, so the level moves and the drawing is not all cached.
  const finger = await page.touchscreen.touchStart(1080 * 616 / 720, 1920 * 1080 / 1280);
  await new Promise(done => setTimeout(done, seconds * 1000));
  await finger.end();
  const frames = await page.evaluate(() => Module.pinfallFrames.slice(2));
  const sorted = values => [...values].sort((a, b) => a - b);
  const percentile = (values, p) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * p))];
  const intervals = frames.map(f => f[0]);
  const work = frames.map(f => f[1]);
  const mean = values => values.reduce((a, b) => a + b, 0) / values.length;
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`canvas ${size[0]} x ${size[1]}, ${frames.length} frames in ${seconds} s: ` +
              `${(1000 / mean(intervals)).toFixed(1)} frames a second; interval mean ${mean(intervals).toFixed(2)} ms, ` +
              `p99 ${percentile(intervals, 0.99).toFixed(2)} ms; work per frame mean ${mean(work).toFixed(2)} ms, ` +
              `p99 ${percentile(work, 0.99).toFixed(2)} ms; frames over 20 ms: ` +
              `${intervals.filter(i => i > 20).length}`);
} finally {
  await chromium.close();
  await server.close();
}
