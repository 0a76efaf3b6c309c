// The programs' run as the page shows it: the running program's name, the end with its
// report, and "Start again".
import {focusScreen} from './screen.mjs';

export function startLifecycle(quarvel) {
  const ended = document.getElementById('ended');
  const startAgain = document.getElementById('start-again');
  quarvel.on((what, detail) => {
    if (what === 'program') {
      document.getElementById('program').textContent = detail;
      ended.hidden = true;
    }
    if (what === 'ended') {
      document.getElementById('report').textContent = detail;
      ended.hidden = false;
      startAgain.focus();
    }
  });
  startAgain.addEventListener('click', () => {
    ended.hidden = true;
    focusScreen();
    quarvel.startAgain();
  });
}
