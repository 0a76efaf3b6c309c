// The page: starts the module and each part of the page around its screen before the first
// program runs.
import createQuarvel from './quarvel.js';
import {startFiles} from './files.mjs';
import {startKeys} from './keys.mjs';
import {startLifecycle} from './lifecycle.mjs';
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
  startFiles(quarvel, module.programs);
  startLifecycle(quarvel);
  startTabs(quarvel);
}

createQuarvel({preRun: [startPage]});
