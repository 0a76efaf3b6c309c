// Keys: the keyboard's, every one a program reads kept from the browser; and on a touch
// screen a row of PC keys with a key for the device's own keyboard.
import {fitScreen} from './screen.mjs';

const touchKeys = document.getElementById('touch-keys');
const typing = document.getElementById('typing');

// The one character a key types; 0 for a named key.
function characterOf(key) {
  const characters = Array.from(key);
  return characters.length === 1 ? characters[0].codePointAt(0) : 0;
}

function showTouchKeys(shown) {
  touchKeys.hidden = !shown;
  document.body.classList.toggle('touch', shown);
  fitScreen();
}

function startKeyboard(quarvel) {
  document.addEventListener('keydown', (event) => {
    if (event.target !== typing && !touchKeys.hidden) showTouchKeys(false);
    if (quarvel.ended) return;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const taken = quarvel.pressKey(
      event.code,
      event.key,
      characterOf(event.key),
      event.altKey && !altGraph,
      (event.ctrlKey && !altGraph) || event.metaKey,
    );
    if (taken) event.preventDefault();
  });
}

function startTouchKeys(quarvel) {
  touchKeys.querySelectorAll('[data-key]').forEach((button) => {
    button.addEventListener('click', () => {
      quarvel.pressKey(button.dataset.key, button.dataset.key, 0, false, false);
    });
  });
  document.getElementById('type-key').addEventListener('click', () => typing.focus());
  typing.addEventListener('input', () => {
    Array.from(typing.value).forEach((character) => {
      quarvel.pressKey('', character, character.codePointAt(0), false, false);
    });
    typing.value = '';
  });
  showTouchKeys(window.matchMedia('(pointer: coarse)').matches);
}

export function startKeys(quarvel) {
  startKeyboard(quarvel);
  startTouchKeys(quarvel);
}
