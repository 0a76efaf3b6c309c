// The browser build's figures for `make bench`, as rows in the benchmark table's style: page
// load to first frame on loopback, the compressed size of what the page loads, processor use
// while a program waits for a key, and key to screen.
//
// Usage: node bench/web_bench.mjs SITE_FOLDER [RUNS]
import {readFileSync, readdirSync} from 'node:fs';
import {gzipSync} from 'node:zlib';

import {chromium} from '../tests/web/node_modules/playwright-core/index.mjs';
import {serveSite} from '../scripts/serve-site.mjs';

const [siteFolder, runsArgument] = process.argv.slice(2);
const kRuns = Number(runsArgument || 5);
const kIdleSeconds = 5;
// Waits measured at once, each in a browser of its own, so that the run stays short.
const kParallelBrowsers = 6;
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
function row(subject, figure, unit, values, decimals, budget, within) {
  const verdict = within(median(values)) ? 'yes' : 'NO';
  console.log(`| ${subject} | ${kDisplay} | ${figure} (${unit}) | ${describe(values, decimals)} | ` +
              `n/a | n/a | ${budget} | ${verdict} |`);
}

function launch() {
  return chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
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

async function measureLoad(url) {
  const loads = [];
  let bytes = 0;
  for (let run = 0; run < kRuns; ++run) {
    const browser = await launch();
    const page = await browser.newPage();
    const bodies = [];
    page.on('response', (response) => bodies.push(response.body().catch(() => Buffer.alloc(0))));
    await page.goto(url);
    await firstFrame(page);
    // From the start of the navigation, on the page's own clock.
    loads.push(await page.evaluate(() =>
      performance.getEntriesByName('quarvel first frame')[0].startTime));
    bytes = (await Promise.all(bodies)).reduce((sum, body) => sum + gzipSync(body).length, 0);
    await browser.close();
  }
  row('page', 'load to first frame', 'ms', loads, 0, '< 300', (value) => value < 300);
  row('page', 'compressed size of everything loaded', 'KB', [bytes / 1024], 0, '< 300',
      (value) => value < 300);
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
const kWaits = [
  {program: 'empty page (the browser alone)', query: 'about:blank', text: null},
  {program: `a canvas changing two cells every ${kBoxPaceMilliseconds} ms (the floor)`,
   content: kCanvasAtBoxPace, text: null},
  {program: 'HUBSTART menu', query: '', text: 'Press 1, 2, 3 or Esc'},
  {program: 'viewreel list (blinking cursor)', query: '?program=viewreel&show=SAMPLE',
   text: ' SAMPLE.SHW '},
  {program: 'tunequiz press-a-key box (a star every 30 ms)', query: '?program=tunequiz',
   text: 'press a key'},
  {program: 'letmix2 title', query: '?program=letmix2', text: 'OR ESC TO RETURN TO QUARVEL.'},
];

// One wait in a browser of its own: its processes' processor time and the page's task time
// over kIdleSeconds, in percent of a core.
async function idleOnce(url, {query, content, text}) {
  const server = await chromium.launchServer({executablePath: '/usr/bin/chromium',
                                              args: ['--no-sandbox']});
  const root = server.process().pid;
  const browser = await chromium.connect(server.wsEndpoint());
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
    await browser.close();
    await server.close();
  }
}

async function measureIdle(url) {
  const jobs = kWaits.flatMap((wait) => Array(Math.min(kRuns, 3)).fill(wait));
  const results = new Map(kWaits.map((wait) => [wait, []]));
  for (let at = 0; at < jobs.length; at += kParallelBrowsers) {
    const batch = jobs.slice(at, at + kParallelBrowsers);
    const measured = await Promise.all(batch.map((wait) => idleOnce(url, wait)));
    batch.forEach((wait, i) => results.get(wait).push(measured[i]));
  }
  // The same goal as a program waiting in the terminal or the window.
  const withinIdleGoal = (value) => value <= 0.1;
  for (const [{program}, runs] of results) {
    row(program, 'idle CPU at a key wait, all browser processes', '% of a core',
        runs.map((run) => run.processes), 2, '≤ 0.1', withinIdleGoal);
    row(program, 'idle task time at a key wait, the page', '% of a core',
        runs.map((run) => run.task), 2, '≤ 0.1', withinIdleGoal);
  }
}

// From the key's event to the program's next screen, and the animation frames in between:
// none means the change is on screen with the next frame.
async function measureKeys(url) {
  const browser = await launch();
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
