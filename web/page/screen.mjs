// The program's screen: the canvas as large as its room allows, and full screen.
const canvas = document.getElementById('screen');
const frame = document.getElementById('screen-frame');
const box = document.getElementById('screen-box');
// The shown screen's shape, as the PC's monitor showed it.
const kAspect = 4 / 3;
// Room kept around the screen for its focus ring.
const kRing = 4;

let host = null;

// The largest 4:3 picture that fits the room, in whole device pixels.
function shownSize(room, ratio) {
  const width = Math.floor(Math.min(room.width, room.height * kAspect) * ratio);
  return {width, height: Math.floor(width / kAspect)};
}

// Sharp and smooth at once: the picture enlarged by the largest whole numbers that fit (each
// pixel a block of one colour), and the browser's smoothing takes it the rest of the way, so
// no glyph is blurred and no pixel column is wider than the next.
export function fitScreen() {
  if (!host || !host.width) return;
  const ratio = window.devicePixelRatio || 1;
  const room = {width: box.clientWidth - 2 * kRing, height: box.clientHeight - 2 * kRing};
  const shown = shownSize(room, ratio);
  host.setView(
    canvas,
    Math.max(1, Math.floor(shown.width / host.width)),
    Math.max(1, Math.floor(shown.height / host.height)),
  );
  frame.style.width = shown.width / ratio + 'px';
  frame.style.height = shown.height / ratio + 'px';
}

export function focusScreen() {
  canvas.focus();
}

export function startScreen(quarvel) {
  host = quarvel;
  quarvel.on((what) => {
    if (what === 'display') fitScreen();
  });
  new ResizeObserver(fitScreen).observe(box);
  document.getElementById('full-screen').addEventListener('click', () => {
    document.getElementById('player').requestFullscreen?.();
  });
  canvas.addEventListener('pointerdown', () => {
    quarvel.startAudio();
    canvas.focus();
  });
  canvas.focus();
}
