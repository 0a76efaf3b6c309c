// The web tests' harness: the built site from a server of our own on 127.0.0.1, a headless
// Chromium, and readers of the page's screen.
import {mkdir, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before} from 'node:test';
import {launchBrowser} from '../../harness/web/browser.mjs';
import {serveSite} from '../../scripts/serve-site.mjs';

export {launchBrowser, launchWithProfile} from '../../harness/web/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const kBuild = resolve(process.env.QUARVEL_WEB_BUILD || join(here, '../../build-web'));
export const kSite = join(kBuild, 'site');
// The data built into the page: the native build's.
export const kData = resolve(
  process.env.QUARVEL_WEB_DATA || join(here, '../../build/share/quarvel'),
);

// Keeps a picture of the page in <web build>/screenshots/NAME.png, for a look at the layout.
export async function keepScreenshot(page, name) {
  const folder = join(kBuild, 'screenshots');
  await mkdir(folder, {recursive: true});
  await page.screenshot({path: join(folder, `${name}.png`)});
}

export async function startSite() {
  const server = await serveSite(kSite, 0);
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

// The site and a browser for the tests of the calling suite: `.site` and `.browser` once
// its tests run.
export function siteAndBrowser() {
  const suite = {};
  before(async () => {
    suite.site = await startSite();
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.site?.close();
  });
  return suite;
}

export async function temporaryFolder() {
  const path = await mkdtemp(join(tmpdir(), 'quarvel-web-'));
  return {path, remove: () => rm(path, {recursive: true, force: true})};
}

// Opens the page (query: "?program=..."), failing on any error the page reports.
export async function openPage(context, url, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url + query);
  await firstFrame(page);
  return page;
}

// Until the page's module has shown its first picture.
export function firstFrame(page) {
  return page.waitForFunction(() => window.quarvel && window.quarvel.frames > 0);
}

export async function reloadPage(page) {
  await page.reload();
  await firstFrame(page);
}

export function screenRows(page) {
  return page.evaluate(() => window.quarvel.screenText());
}

// Waits until some row of the screen holds `text`; the screen in the failure's message.
export async function waitForText(page, text, timeout = 5000) {
  try {
    await page.waitForFunction(
      (wanted) => window.quarvel.screenText().some((row) => row.includes(wanted)),
      text,
      {timeout},
    );
  } catch {
    throw new Error(`"${text}" never showed:\n${(await screenRows(page)).join('\n')}`);
  }
}

export async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// Presses `key` once the program waits for one: a program that throws away keys typed
// ahead (tunequiz before each answer) would lose it otherwise.
// From tunequiz's title through its introduction to the first quiz's opening screen.
export async function intoTheFirstQuiz(page) {
  await waitForText(page, 'press a key');
  for (const text of ['Welcome to an', 'Please note that', 'Also... you can', 'Try to Remember!']) {
    await press(page, 'Space');
    await waitForText(page, text);
  }
  await press(page, 'Space');
  await waitForText(page, 'Please select (A/B/Q)...');
  await press(page, 'a');
  await waitForText(page, 'PLATTERAMA I: POP AND ROCK');
}

// Saves the show in the editor from its list: its menu, then the save with mode digit 1.
export async function saveShow(page) {
  await press(page, 'Escape');
  await waitForText(page, 'Save and leave');
  await press(page, 's');
  await waitForText(page, 'mode digit 1');
  await press(page, 'ArrowDown', 'Enter');
}

export async function pressWhenWaiting(page, key) {
  await page.waitForFunction(() => window.quarvel.wake !== null);
  await page.keyboard.press(key);
}

// The moves that solve letmix2's puzzle 1, stage by stage (U D L R the arrows, > PgDn),
// from its first screen on.
export const kSolvePuzzleOne = [
  'DLDLDDLULLL',
  'DDLDLDRULURRDLLDLULLL',
  'DLDDLDRULURRDLLDLDLULL',
  'DLDDLDLDRUURURULLDLDLDLDLL',
  'DRDLLDDLULLL',
].join('>');
const kMoveKeys = {U: 'ArrowUp', D: 'ArrowDown', L: 'ArrowLeft', R: 'ArrowRight', '>': 'PageDown'};
export const moveKeys = (moves) => Array.from(moves, (move) => kMoveKeys[move]);

// The picture on the canvas as 0xRRGGBB numbers, row by row, and its size. The canvas holds
// it enlarged by whole numbers across and down; each picture pixel must be a block of one
// colour there.
export function canvasPixels(page) {
  return page.evaluate(() => {
    const {width, height} = window.quarvel;
    const canvas = document.getElementById('screen');
    const scaleX = canvas.width / width;
    const scaleY = canvas.height / height;
    if (!Number.isInteger(scaleX) || !Number.isInteger(scaleY)) {
      throw new Error(`canvas ${canvas.width} x ${canvas.height}`);
    }
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colour = (x, y) => {
      const at = (y * canvas.width + x) * 4;
      return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    };
    const pixels = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const pixel = colour(x * scaleX, y * scaleY);
        for (let dy = 0; dy < scaleY; ++dy) {
          for (let dx = 0; dx < scaleX; ++dx) {
            if (colour(x * scaleX + dx, y * scaleY + dy) !== pixel) {
              throw new Error(`picture pixel ${x},${y} is not sharp`);
            }
          }
        }
        pixels.push(pixel);
      }
    }
    return pixels;
  });
}

// A file of the programs' folder, as bytes; the folder's file names.
export const folderFile = (page, name) =>
  page.evaluate((file) => Array.from(window.quarvel.readFile(file)), name);
export const folderNames = (page) =>
  page.evaluate(() => window.quarvel.listFiles().map((file) => file.name));

// Drops files ({name, bytes}) on the files panel, as one drop.
export function dropFiles(page, files) {
  return page.evaluate((list) => {
    const transfer = new DataTransfer();
    for (const {name, bytes} of list) transfer.items.add(new File([new Uint8Array(bytes)], name));
    document
      .getElementById('files')
      .dispatchEvent(
        new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}),
      );
  }, files);
}

// Waits until the files panel's note matches `pattern`; what it says in the failure.
export async function waitForNote(page, pattern, timeout = 8000) {
  try {
    await page.waitForFunction(
      (source) => new RegExp(source).test(document.getElementById('file-note').textContent),
      pattern.source,
      {timeout},
    );
  } catch {
    throw new Error(`the note says "${await page.textContent('#file-note')}", not ${pattern}`);
  }
}
