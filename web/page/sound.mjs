// Sound: the "Sound off" switch, remembered for the next visit.
const kMutedKey = 'quarvel.muted';

export function startSound(quarvel) {
  const mute = document.getElementById('mute');
  mute.checked = localStorage.getItem(kMutedKey) === 'yes';
  quarvel.setMuted(mute.checked);
  mute.addEventListener('change', () => {
    localStorage.setItem(kMutedKey, mute.checked ? 'yes' : 'no');
    quarvel.setMuted(mute.checked);
  });
}
