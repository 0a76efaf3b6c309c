// The programs' run as the page shows it: the module's loading, the running program's name,
// and its end in words with the way on: the menu or the first program again.
import {focusScreen} from './screen.mjs';

const canvas = document.getElementById('screen');
const ended = document.getElementById('ended');
const toMenu = document.getElementById('to-menu');
const startAgain = document.getElementById('start-again');

// The module's own bytes, fetched as the page can count them: a progress bar meanwhile.
async function fetchModule() {
  const bar = document.getElementById('loading-bar');
  const bytes = document.getElementById('loading-bytes');
  const response = await fetch('quarvel.wasm', {credentials: 'same-origin'});
  if (!response.ok) throw new Error(`quarvel.wasm: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  const reader = response.body.getReader();
  const chunks = [];
  let loaded = 0;
  for (let part = await reader.read(); !part.done; part = await reader.read()) {
    chunks.push(part.value);
    loaded += part.value.length;
    bar.value = total ? Math.min(1, loaded / total) : 0;
    bytes.textContent = total
      ? `${kilobytes(Math.min(loaded, total))} of ${kilobytes(total)}`
      : kilobytes(loaded);
  }
  const binary = new Uint8Array(loaded);
  chunks.reduce((at, chunk) => (binary.set(chunk, at), at + chunk.length), 0);
  return binary;
}

function kilobytes(count) {
  return `${Math.round(count / 1024).toLocaleString('en')} KB`;
}

// Starts the module once its bytes are in; `startPage` builds the page's parts on it before
// the first program runs.
export async function loadModule(createQuarvel, startPage) {
  const loading = document.getElementById('loading');
  try {
    const wasmBinary = await fetchModule();
    await createQuarvel({wasmBinary, preRun: [startPage]});
    loading.hidden = true;
  } catch (error) {
    loading.textContent = `The programs could not be loaded (${error.message}). Reload the page to try again.`;
  }
}

function modifiedTimes(quarvel) {
  return new Map(quarvel.listFiles().map((file) => [file.name, file.modified]));
}

// What the end of a run left: the files it saved, or that the program has ended.
function endingText(program, menu, saved) {
  if (saved.length) return `${saved.join(', ')} saved`;
  return program === menu ? 'Quarvel has ended' : `${program} has ended`;
}

export function startLifecycle(quarvel, programs) {
  let program = '';
  let before = new Map();
  quarvel.on((what, detail) => {
    if (what === 'program') {
      program = detail;
      before = modifiedTimes(quarvel);
      document.getElementById('program').textContent = detail;
      canvas.setAttribute(
        'aria-label',
        `Screen of ${detail === programs.menu() ? 'the Quarvel menu' : detail}`,
      );
      canvas.classList.remove('ended');
      ended.hidden = true;
    }
    if (what === 'ended') {
      const saved = detail
        ? []
        : quarvel.listFiles().filter((file) => before.get(file.name) !== file.modified);
      document.getElementById('ending').textContent = endingText(
        program,
        programs.menu(),
        saved.map((file) => file.name),
      );
      document.getElementById('report').textContent = detail;
      canvas.classList.add('ended');
      ended.hidden = false;
      startAgain.focus();
    }
  });
  const goOn = (choice) => {
    ended.hidden = true;
    focusScreen();
    quarvel.startAgain(choice);
  };
  toMenu.addEventListener('click', () => goOn('menu'));
  startAgain.addEventListener('click', () => goOn('first'));
}
