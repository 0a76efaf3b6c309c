// The page: starts the module and each part of the page around its screen before the first
// program runs.
import {compiled} from './compile.mjs';
import createQuarvel from './quarvel.js';
import {startFiles} from './files.mjs';
import {startKeys} from './keys.mjs';
import {startLifecycle} from './lifecycle.mjs';
import {startScreen} from './screen.mjs';
import {startSound} from './sound.mjs';

function startPage(module) {
  const quarvel = module.quarvel;
  // For the page's tests and the benchmarks.
  window.quarvel = quarvel;
  startScreen(quarvel);
  startKeys(quarvel);
  startSound(quarvel);
  startFiles(quarvel, module.programs);
  startLifecycle(quarvel);
}

// The module from the code compiled as it arrived; a compile that failed ends the start.
function instantiateWasm(imports, receive) {
  compiled.then(async (code) => receive(await WebAssembly.instantiate(code, imports), code));
  return {};
}

createQuarvel({preRun: [startPage], instantiateWasm});
