// The browser build's figures for `make bench`, as rows in the benchmark table's style: the
// bytes the page loads as the browser receives them, its first screen on loopback and on a slow
// phone network, processor use while a program waits for a key, and key to screen; then a
// summary. Exits 1 when a figure misses its goal or could not be measured.
//
// Usage: node bench/web_bench.mjs SITE_FOLDER [RUNS]
import {readFileSync, readdirSync} from 'node:fs';

import {launchBrowser, launchWithProcessId} from '../harness/web/browser.mjs';
import {serveSite} from '../scripts/serve-site.mjs';

const [siteFolder, runsArgument] = process.argv.slice(2);
const kRuns = Number(runsArgument || 5);
const kIdleSeconds = 5;
// Waits measured at once, each in a browser of its own, so that the run stays short.
const kKeyPresses = 20;
const kDisplay = 'browser (headless Chromium)';
const kTicksPerSecond = 100;  // /proc's clock ticks

// The middle value, or the mean of the middle two: as the native bench's table has it.
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const half = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}
function describe(values, decimals) {
  const format = (value) => value.toFixed(decimals);
  return `${format(median(values))} (${format(Math.min(...values))}–${format(Math.max(...values))})`;
}
// The figures that missed their goals or were not measured, for the summary.
const misses = [];

// `within` is null for a figure without a goal.
function row(subject, figure, unit, values, decimals, budget = '', within = null) {
  const name = `${subject}, ${kDisplay}, ${figure}`;
  if (!values.length) {
    console.log(`| ${subject} | ${kDisplay} | ${figure} (${unit}) | not measured | n/a | n/a | ` +
                `${budget} | NO |`);
    misses.push(`${name}: not measured`);
    return;
  }
  const met = !within || within(median(values));
  if (!met) misses.push(`${name}: ${describe(values, decimals)} ${unit}, goal ${budget}`);
  console.log(`| ${subject} | ${kDisplay} | ${figure} (${unit}) | ${describe(values, decimals)} | ` +
              `n/a | n/a | ${budget} | ${within ? (met ? 'yes' : 'NO') : ''} |`);
}

// A figure's runs, or none when measuring failed: its row then says so.
async function measured(what, runs) {
  try {
    return await runs();
  } catch (error) {
    console.error(`${what}: ${error.message}`);
    return [];
  }
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.quarvel && window.quarvel.frames > 0);
}

// Processor time (seconds) of the process `root` and those it started: a browser's.
function browserSeconds(root) {
  const parents = new Map();
  const seconds = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      seconds.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond);
    } catch {
      // The process ended meanwhile.
    }
  }
  let total = 0;
  for (const [pid, used] of seconds) {
    for (let at = pid; at; at = parents.get(at)) {
      if (at === root) {
        total += used;
        break;
      }
    }
  }
  return total;
}

// A slow phone network (down and up in bytes a second, one-way latency added to each answer)
// and a phone's processor, as the browser's own emulation makes them.
const kPhoneNetwork = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                       uploadThroughput: 0.75e6 / 8};
const kPhoneSlowdown = 4;

// One fresh browser opening the page: milliseconds from the navigation's start to the first
// screen and to the last byte received, on the page's own clock, and the bytes received,
// headers and compression as sent.
async function loadOnce(url, {phone}) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const session = await page.context().newCDPSession(page);
    await session.send('Network.enable');
    let bytes = 0;
    session.on('Network.loadingFinished', ({encodedDataLength}) => (bytes += encodedDataLength));
    if (phone) {
      await session.send('Network.emulateNetworkConditions', kPhoneNetwork);
      await session.send('Emulation.setCPUThrottlingRate', {rate: kPhoneSlowdown});
    }
    await page.goto(url);
    await firstFrame(page);
    return {...await page.evaluate(() => ({
      milliseconds: performance.getEntriesByName('quarvel first frame')[0].startTime,
      lastByte: Math.max(...performance.getEntriesByType('resource').map((entry) => entry.responseEnd)),
    })), bytes};
  } finally {
    await browser.close();
  }
}

async function measureLoad(url) {
  const loads = await measured('first screen', async () => {
    const runs = [];
    for (let run = 0; run < kRuns; ++run) runs.push(await loadOnce(url, {phone: false}));
    return runs;
  });
  row('page', 'bytes transferred, compressed as received', 'KB',
      loads.map((load) => load.bytes / 1024), 0, '≤ 230', (value) => value <= 230);
  row('page', 'load to first screen, loopback', 'ms', loads.map((load) => load.milliseconds), 0,
      '≤ 300', (value) => value <= 300);
  const phoneLoads = await measured('first screen on a slow phone network', async () => {
    const runs = [];
    for (let run = 0; run < kRuns; ++run) runs.push(await loadOnce(url, {phone: true}));
    return runs;
  });
  const phone = '1.6 Mbit/s, 150 ms round trip, processor 4× slower';
  // Its floor: when the last of those bytes was in, before anything ran on them.
  row('page', `load to the last byte received, ${phone} (the network's floor)`, 'ms',
      phoneLoads.map((load) => load.lastByte), 0);
  row('page', `load to first screen, ${phone}`, 'ms', phoneLoads.map((load) => load.milliseconds),
      0, '≤ 1500', (value) => value <= 1500);
}

// The floor under the press-a-key box: a canvas like the page's that only changes two cells
// at the box's pace, and nothing else.
const kBoxPaceMilliseconds = 30;
const kCanvasAtBoxPace = `<canvas width="640" height="400" style="width: 640px; height: 480px">
</canvas><script>
  const context = document.querySelector('canvas').getContext('2d');
  let lit = false;
  setInterval(() => {
    lit = !lit;
    context.fillStyle = lit ? '#ff55ff' : '#000000';
    context.fillRect(288, 336, 16, 16);
    context.fillRect(336, 368, 16, 16);
  }, ${kBoxPaceMilliseconds});
</script>`;

// Waits on each program's first screen, as its user reads it; an empty page and the floor
// beside them show what the browser spends by itself.
const kFloorWait = {program: `a canvas changing two cells every ${kBoxPaceMilliseconds} ms (the floor)`,
                    content: kCanvasAtBoxPace, text: null, floor: true};
const kBoxWait = {program: 'tunequiz press-a-key box (a star every 30 ms)', query: '?program=tunequiz',
                  text: 'press a key'};
const kWaits = [
  {program: 'empty page (the browser alone)', query: 'about:blank', text: null, floor: true},
  kFloorWait,
  {program: 'HUBSTART menu', query: '', text: 'Press 1, 2, 3 or Esc'},
  {program: 'viewreel list (blinking cursor)', query: '?program=viewreel&show=SAMPLE',
   text: ' SAMPLE.SHW '},
  kBoxWait,
  {program: 'letmix2 title', query: '?program=letmix2', text: 'OR ESC TO RETURN TO QUARVEL.'},
];

// One wait in a browser of its own: its processes' processor time and the page's task time
// over kIdleSeconds, in percent of a core.
async function idleOnce(url, {query, content, text}) {
  const {browser, pid: root, close} = await launchWithProcessId();
  try {
    const page = await browser.newPage();
    if (content) {
      await page.setContent(content);
    } else {
      await page.goto(query === 'about:blank' ? query : url + query);
    }
    if (text) {
      await page.waitForFunction((wanted) => window.quarvel && window.quarvel.screenText().some(
          (line) => line.includes(wanted)), text);
    }
    await page.waitForTimeout(1000);  // past the start's tune and effects
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
        .find((metric) => metric.name === 'TaskDuration').value;
    const [cpuBefore, taskBefore] = [browserSeconds(root), await taskTime()];
    await page.waitForTimeout(kIdleSeconds * 1000);
    return {processes: (browserSeconds(root) - cpuBefore) / kIdleSeconds * 100,
            task: (await taskTime() - taskBefore) / kIdleSeconds * 100};
  } finally {
    await close();
  }
}

// Every wait once per run, all at once, so that the box and its floor share the machine's load.
async function measureIdle(url) {
  const runs = await measured('idle waits', async () => {
    const all = [];
    for (let run = 0; run < Math.min(kRuns, 3); ++run) {
      all.push(await Promise.all(kWaits.map((wait) => idleOnce(url, wait))));
    }
    return all;
  });
  // The same goal as a program waiting in the terminal or the window.
  const withinIdleGoal = (value) => value <= 0.1;
  // A floor is what the browser spends by itself: no goal of ours.
  kWaits.forEach(({program, floor}, i) => {
    const [budget, within] = floor ? ['', null] : ['≤ 0.1', withinIdleGoal];
    row(program, 'idle CPU at a key wait, all browser processes', '% of a core',
        runs.map((run) => run[i].processes), 2, budget, within);
    row(program, 'idle task time at a key wait, the page', '% of a core',
        runs.map((run) => run[i].task), 2, budget, within);
  });
  row('tunequiz', 'idle task time at the press-a-key box ÷ the canvas floor\'s, side by side', '×',
      runs.map((run) => run[kWaits.indexOf(kBoxWait)].task / run[kWaits.indexOf(kFloorWait)].task),
      2, '≤ 1.25', (value) => value <= 1.25);
}

// From the key's event to the program's next screen, and the animation frames in between:
// none means the change is on screen with the next frame.
async function measureKeys(url) {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.goto(url + '?program=viewreel&show=SAMPLE');
  await page.waitForFunction(() => window.quarvel && window.quarvel.screenText().some(
      (line) => line.includes(' SAMPLE.SHW ')));
  const delays = [];
  const frames = [];
  for (let i = 0; i < kKeyPresses; ++i) {
    await page.waitForTimeout(100);
    // The listeners first, then the key: the two would otherwise race into the page.
    await page.evaluate(() => {
      window.measuredKey = new Promise((done) => {
        let pressed = 0;
        let framesBefore = 0;
        const countFrame = () => {
          ++framesBefore;
          if (pressed) requestAnimationFrame(countFrame);
        };
        document.addEventListener('keydown', (event) => {
          pressed = event.timeStamp;
          requestAnimationFrame(countFrame);
        }, {once: true, capture: true});
        window.quarvel.on((what) => {
          if (what !== 'screen' || !pressed) return;
          done({delay: performance.now() - pressed, frames: framesBefore});
          pressed = 0;
        });
      });
    });
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    const {delay, frames: passed} = await page.evaluate(() => window.measuredKey);
    delays.push(delay);
    frames.push(passed);
  }
  await browser.close();
  row('viewreel', 'key to screen drawn', 'ms', delays, 1, 'next frame', (value) => value < 16.7);
  row('viewreel', 'animation frames passed before the screen changed', 'frames', frames, 0, '0',
      (value) => value === 0);
}

const server = await serveSite(siteFolder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
console.log('| subject | display | figure | ours: median (min–max) | naive baseline | ' +
            'baseline / ours | budget | within |');
console.log('|---|---|---|---|---|---|---|---|');
try {
  await measureLoad(url);
  await measureIdle(url);
  await measureKeys(url);
} finally {
  server.close();
}
if (misses.length) {
  console.log(`\n${misses.length} browser figures miss their goals:`);
  for (const miss of misses) console.log(`- ${miss}`);
  process.exitCode = 1;
} else {
  console.log('\nAll browser figures within their goals.');
}
