// The screen for screen readers: its rows as text in a list, kept current, and its changes
// told politely and briefly; a switch turns the telling off.
import {rememberSwitch} from './remembered.mjs';

const rowList = document.getElementById('screen-rows');
const announcement = document.getElementById('announcement');
// Said before a field or a bar that stands out by its colour alone.
const kMarked = 'selected: ';
// How long the screen may go on changing before its changes are told at once.
const kSettleMs = 300;
// A row that changes this often within the window is an animation, never told.
const kAnimationChanges = 3;
const kAnimationWindowMs = 2000;

let rows = [];
let told = [];
const changes = [];
let timer = null;
let quiet = false;

function background(screen, row, column) {
  return (screen.cells[(row * screen.columns + column) * 2 + 1] >> 4) & 7;
}

const hasWords = (text) => /[\p{L}\p{N}]/u.test(text);

// A bar: one row of cells in a background of their own, with the region's ground on both
// sides and above and below, over or under other choices (words in the same columns), as the
// field a cursor or a choice marks. A band that spans its region (a title, a question) is
// none, nor a heading that stands alone.
function isBar(screen, texts, row, start, end) {
  if (row === 0 || row === screen.rows - 1 || start === 0 || end === screen.columns) return false;
  const ground = background(screen, row, start - 1);
  if (background(screen, row, end) !== ground || !hasWords(texts[row].slice(start, end))) {
    return false;
  }
  for (let column = start; column < end; ++column) {
    if (background(screen, row - 1, column) !== ground) return false;
    if (background(screen, row + 1, column) !== ground) return false;
  }
  return [row - 1, row + 1].some((other) => hasWords(texts[other].slice(start, end)));
}

// The row's text with each bar said.
function rowWithBars(screen, texts, row) {
  const characters = Array.from(texts[row]);
  let start = 0;
  for (let column = 1; column <= screen.columns; ++column) {
    const same =
      column < screen.columns && background(screen, row, column) === background(screen, row, start);
    if (same) continue;
    if (isBar(screen, texts, row, start, column)) {
      const first = start + characters.slice(start, column).findIndex((c) => c !== ' ');
      characters[first] = kMarked + characters[first];
    }
    start = column;
  }
  return characters.join('');
}

// The cells the rows were last made from. An animation changes a few cells many times a
// second: only the rows it touched, and those beside them (a bar depends on the rows above
// and below), are made again.
let madeFrom = null;

function rowChanged(screen, row) {
  if (!madeFrom || madeFrom.length !== screen.cells.length) return true;
  const end = (row + 1) * screen.columns * 2;
  for (let at = row * screen.columns * 2; at < end; ++at) {
    if (screen.cells[at] !== madeFrom[at]) return true;
  }
  return false;
}

function accessibleRows(quarvel) {
  const screen = quarvel.screen;
  const texts = quarvel.screenText();
  const changed = texts.map((_, row) => rowChanged(screen, row));
  madeFrom = screen.cells;
  return texts.map((_, row) =>
    changed[row - 1] || changed[row] || changed[row + 1] || rows[row] === undefined
      ? rowWithBars(screen, texts, row)
      : rows[row],
  );
}

function isAnimated(row, now) {
  changes[row] = (changes[row] || []).filter((time) => now - time < kAnimationWindowMs);
  return changes[row].length >= kAnimationChanges;
}

// Rows without words (frames, rules) are not told, nor rows that only lost their mark: the
// bar's new row is.
function isWorthTelling(row, now) {
  const text = rows[row];
  if (text === told[row] || !hasWords(text) || isAnimated(row, now)) return false;
  return text !== (told[row] || '').replace(kMarked, '');
}

function tell() {
  timer = null;
  const now = performance.now();
  const worth = rows.filter((_, row) => isWorthTelling(row, now));
  told = rows.slice();
  if (!worth.length) return;
  announcement.textContent = worth.map((text) => text.replace(/\s+/g, ' ').trim()).join('\n');
}

function showRows(next) {
  while (rowList.children.length < next.length) rowList.append(document.createElement('li'));
  const now = performance.now();
  next.forEach((text, row) => {
    if (text === rows[row]) return;
    rowList.children[row].textContent = text;
    (changes[row] ||= []).push(now);
  });
  rows = next;
}

export function startAccessibility(quarvel) {
  quarvel.on((what) => {
    // What changes after a key answers it: only changes that come by themselves animate.
    if (what === 'key') changes.forEach((times) => (times.length = 0));
    if (what !== 'screen') return;
    showRows(accessibleRows(quarvel));
    if (!quiet && !timer) timer = setTimeout(tell, kSettleMs);
  });
  rememberSwitch(document.getElementById('quiet'), 'quarvel.quiet', (off) => {
    quiet = off;
    told = rows.slice();
    if (off) announcement.textContent = '';
  });
}
