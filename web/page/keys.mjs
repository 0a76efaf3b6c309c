// Keys: the keyboard's while the screen has focus, every one a program reads kept from the
// browser; and on a touch screen a row of PC keys with the digits the program asks for and
// a key for the device's own keyboard.
import {fitScreen} from './screen.mjs';

const screen = document.getElementById('screen');
const touchKeys = document.getElementById('touch-keys');
const digitKeys = document.getElementById('digit-keys');
const typing = document.getElementById('typing');

// The digits each program asks for where they are all it needs from the keyboard: the
// menu's choices, the quiz's answers, the puzzle's choice.
const kDigitsOf = {HUBSTART: '123', tunequiz: '12345', letmix2: '12'};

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

// Tab and Shift+Tab move between the screen and the page's controls: the programs read no
// Tab key, so none is kept from the browser.
function leavesScreen(event) {
  return event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey;
}

function startKeyboard(quarvel) {
  document.addEventListener('keydown', (event) => {
    if (event.target !== typing && !touchKeys.hidden) showTouchKeys(false);
  });
  screen.addEventListener('keydown', (event) => {
    if (quarvel.ended || leavesScreen(event)) return;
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

// A PC key on the screen: pressed without taking the focus from the screen, so that
// nothing scrolls and the device's keyboard does not close.
function touchKey(button, press) {
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('click', press);
}

function showDigitKeys(quarvel, program) {
  const digits = Array.from(kDigitsOf[program] || '');
  digitKeys.replaceChildren(
    ...digits.map((digit) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = digit;
      touchKey(button, () =>
        quarvel.pressKey('Digit' + digit, digit, digit.codePointAt(0), false, false),
      );
      return button;
    }),
  );
}

function startTouchKeys(quarvel) {
  touchKeys.querySelectorAll('[data-key]').forEach((button) => {
    touchKey(button, () =>
      quarvel.pressKey(button.dataset.key, button.dataset.key, 0, false, false),
    );
  });
  document.getElementById('type-key').addEventListener('click', () => typing.focus());
  typing.addEventListener('input', () => {
    Array.from(typing.value).forEach((character) => {
      quarvel.pressKey('', character, character.codePointAt(0), false, false);
    });
    typing.value = '';
  });
  quarvel.on((what, detail) => {
    if (what === 'program') showDigitKeys(quarvel, detail);
  });
  showTouchKeys(window.matchMedia('(pointer: coarse)').matches);
}

export function startKeys(quarvel) {
  startKeyboard(quarvel);
  startTouchKeys(quarvel);
}
