// The speaker in the page: tunequiz's buzz for a wrong answer and warble for a right one,
// from the page's tone log and as Web Audio renders them.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {describe, it} from 'node:test';

import {
  kData,
  openPage,
  press,
  pressWhenWaiting,
  reloadPage,
  screenRows,
  siteAndBrowser,
  waitForText,
  intoTheFirstQuiz,
} from './harness.mjs';

const kTickMs = 1000 / 18.2;

// The question set's answers by question, read plainly from the built question file; its
// PC characters as the page's character set shows them.
function answers(charset) {
  const shown = (line) => Array.from(line, (c) => String.fromCodePoint(charset[c.charCodeAt(0)]));
  const lines = readFileSync(join(kData, 'tunequiz.i'), 'latin1')
    .split(/\r?\n/)
    .map((line) => shown(line).join(''));
  let i = 0;
  for (let ends = 0; ends < 3; ++i) ends += lines[i] === 'END';
  const byQuestion = new Map();
  for (; lines[i] !== 'END' || lines[i + 1] !== 'END'; i += 2)
    byQuestion.set(lines[i], lines[i + 1]);
  return byQuestion;
}

const tones = (page) => page.evaluate(() => window.quarvel.tones.slice());

// The tones logged after `count`, once the program has asked for `wanted` of them.
async function newTones(page, count, wanted) {
  await page.waitForFunction(
    ([from, n]) => window.quarvel.tones.length >= from + n,
    [count, wanted],
  );
  return (await tones(page)).slice(count, count + wanted);
}

function assertTicks(tone) {
  assert.ok(Math.abs(tone.length - kTickMs) < 0.01, `length ${tone.length}`);
}

describe('sound', () => {
  const suite = siteAndBrowser();

  it('buzzes at a wrong answer and warbles at the right one', async () => {
    const page = await openPage(
      await suite.browser.newContext(),
      suite.site.url,
      '?program=tunequiz',
    );
    await page.evaluate(() => window.quarvel.record('tones'));
    await intoTheFirstQuiz(page);
    await press(page, 'Space');
    await waitForText(page, 'press a key');
    await press(page, 'Space');
    await waitForText(page, 'Select (number) or <ESC> to quit');

    const rows = await screenRows(page);
    const question = rows[8].trim();
    const answer = answers(await page.evaluate(() => window.quarvel.charset)).get(question);
    assert.ok(answer, `not a question of the set: ${question}`);
    const choices = [1, 2, 3, 4, 5].map((k) => rows[8 + 2 * k].trim());
    const right = choices.findIndex((choice, k) => choice === `${k + 1}) ${answer}`) + 1;
    assert.ok(right > 0, choices.join(' / '));
    const wrong = right === 1 ? 2 : 1;

    let count = (await tones(page)).length;
    await pressWhenWaiting(page, String(wrong));
    const buzz = await newTones(page, count, 10);
    assert.deepEqual(
      buzz.map((tone) => tone.hertz),
      [59, 58, 57, 56, 55, 54, 53, 52, 51, 50],
    );
    buzz.forEach(assertTicks);
    for (let i = 1; i < buzz.length; ++i) {
      assert.ok(Math.abs(buzz[i].start - (buzz[i - 1].start + buzz[i - 1].length)) < 0.01);
    }

    count = (await tones(page)).length;
    await pressWhenWaiting(page, String(right));
    const warble = await newTones(page, count, 10);
    for (const tone of warble) {
      assert.ok([87, 112, 137, 162, 187, 212, 237, 262, 287, 312].includes(tone.hertz), tone.hertz);
      assertTicks(tone);
    }

    // Web Audio plays the buzz as one run, each tone at its pitch, 10 ticks long.
    const sampleRate = 48000;
    const samples = await page.evaluate(
      ([played, rate]) => window.quarvel.renderTones(played, rate),
      [buzz, sampleRate],
    );
    const sounding = samples
      .map((sample, i) => [i, sample])
      .filter(([, sample]) => Math.abs(sample) > 0.01);
    const first = sounding[0][0];
    const last = sounding[sounding.length - 1][0];
    assert.ok(
      Math.abs(((last - first) / sampleRate) * 1000 - 10 * kTickMs) < 5,
      `${(last - first) / sampleRate} s`,
    );
    // Rising edges within the first tone give its frequency.
    const edges = [];
    for (let i = first + 1; i < first + (kTickMs / 1000) * sampleRate; ++i) {
      if (samples[i - 1] <= 0 && samples[i] > 0) edges.push(i);
    }
    const hertz = (sampleRate * (edges.length - 1)) / (edges[edges.length - 1] - edges[0]);
    assert.ok(Math.abs(hertz - 59) < 1.5, `${hertz} Hz`);
  });

  it('remembers the sound switch across a reload', async () => {
    const page = await openPage(await suite.browser.newContext(), suite.site.url);
    assert.equal(await page.isChecked('#mute'), false);
    await page.check('#mute');
    assert.equal(await page.evaluate(() => window.quarvel.muted), true);
    await reloadPage(page);
    assert.equal(await page.isChecked('#mute'), true);
    assert.equal(await page.evaluate(() => window.quarvel.muted), true);
  });
});
