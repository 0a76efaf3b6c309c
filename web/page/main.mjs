// The page: loads the module and starts each part of the page around its screen before the
// first program runs.
import createQuarvel from './quarvel.js';
import {startAccessibility} from './accessibility.mjs';
import {startFiles} from './files.mjs';
import {startKeys} from './keys.mjs';
import {loadModule, startLifecycle} from './lifecycle.mjs';
import {startOffline} from './offline.mjs';
import {startScreen} from './screen.mjs';
import {startSound} from './sound.mjs';
import {startTabs} from './tabs.mjs';

function startPage(module) {
  const quarvel = module.quarvel;
  // For the page's tests and the benchmarks.
  window.quarvel = quarvel;
  startScreen(quarvel);
  startKeys(quarvel);
  startSound(quarvel);
  startAccessibility(quarvel);
  startFiles(quarvel, module.programs);
  startLifecycle(quarvel, module.programs);
  startTabs(quarvel);
}

startOffline();
loadModule(createQuarvel, startPage);
