// Sound: the "Sound off" switch, remembered for the next visit.
import {rememberSwitch} from './remembered.mjs';

export function startSound(quarvel) {
  rememberSwitch(document.getElementById('mute'), 'quarvel.muted', (muted) =>
    quarvel.setMuted(muted),
  );
}
