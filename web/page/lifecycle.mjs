// The programs' run as the page shows it: the module's loading, the running program's name,
// and its end in words with the way on: the menu or the first program again.
import {compiled, onModuleBytes} from './compile.mjs';
import {focusScreen} from './screen.mjs';

const canvas = document.getElementById('screen');
const ended = document.getElementById('ended');
const toMenu = document.getElementById('to-menu');
const startAgain = document.getElementById('start-again');

// The loading bar: the module's bytes as they arrive, of the total where it is known.
function showLoading() {
  const bar = document.getElementById('loading-bar');
  const bytes = document.getElementById('loading-bytes');
  onModuleBytes((loaded, total) => {
    if (total) {
      bar.value = Math.min(1, loaded / total);
    } else {
      bar.removeAttribute('value');
    }
    bytes.textContent = total
      ? `${kilobytes(Math.min(loaded, total))} of ${kilobytes(total)}`
      : kilobytes(loaded);
  });
}

function kilobytes(count) {
  return `${Math.round(count / 1024).toLocaleString('en')} KB`;
}

// Starts the module from its code, compiled as it came in; `startPage` builds the page's
// parts on it before the first program runs.
export async function loadModule(createQuarvel, startPage) {
  const loading = document.getElementById('loading');
  showLoading();
  try {
    const code = await compiled;
    await new Promise((done, fail) => {
      const instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), fail);
        return {};
      };
      createQuarvel({preRun: [startPage], instantiateWasm}).then(done, fail);
    });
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
    // Files the page itself brings are not the program's saves.
    if (what === 'brought') {
      const now = modifiedTimes(quarvel);
      for (const name of detail) before.set(name, now.get(name));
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
