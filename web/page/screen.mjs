// The program's screen: the canvas at its size and scale, and full screen.
const canvas = document.getElementById('screen');
const box = document.getElementById('screen-box');
// The shown screen's shape, as the PC's monitor showed it.
const kAspect = 4 / 3;

let host = null;

// The screen: 4:3, enlarged by whole device pixels across where that fits; a phone's fills
// its width.
export function fitScreen() {
  if (!host || !host.width) return;
  const ratio = window.devicePixelRatio || 1;
  const width = box.clientWidth;
  let height = window.innerHeight - box.getBoundingClientRect().top - 8;
  if (document.fullscreenElement) height = window.innerHeight;
  const shownHeight = host.width / kAspect;
  const scale = Math.floor(Math.min((width * ratio) / host.width, (height * ratio) / shownHeight));
  if (document.body.classList.contains('touch') || scale < 1) {
    host.setView(canvas, Math.max(1, Math.ceil((width * ratio) / host.width)));
    canvas.style.width = width + 'px';
    canvas.style.height = width / kAspect + 'px';
  } else {
    host.setView(canvas, scale);
    canvas.style.width = (host.width * scale) / ratio + 'px';
    canvas.style.height = (shownHeight * scale) / ratio + 'px';
  }
}

export function focusScreen() {
  canvas.focus();
}

export function startScreen(quarvel) {
  host = quarvel;
  quarvel.on((what) => {
    if (what === 'display') fitScreen();
  });
  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  document.getElementById('full-screen').addEventListener('click', () => {
    if (box.requestFullscreen) box.requestFullscreen();
  });
  canvas.addEventListener('pointerdown', () => {
    quarvel.startAudio();
    canvas.focus();
  });
  canvas.focus();
}
