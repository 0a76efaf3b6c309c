// The functions of the page's module that can be on the stack while a program pauses (a key
// wait, a sleep, a save's sync): the only ones Asyncify needs to instrument. Asyncify's own
// analysis takes every call through a pointer as one that may pause, and with the JavaScript
// exceptions every call that may throw is one (through an invoke_* import), so it instruments
// most of the module. This one follows the calls: an invoke_* of a constant function calls
// that function, and only the functions named as such make calls through a pointer or a
// virtual that may pause.
//
// Usage: node scripts/pausing-functions.mjs MODULE.wat LIST PAUSING_IMPORTS INDIRECT_CALLERS
//   MODULE.wat: the module as Asyncify sees it (the link's optimised module with its names,
//   as wasm-dis prints it); LIST: written with one function per line, for -sASYNCIFY_ONLY=@LIST.
//   PAUSING_IMPORTS: the imported functions that pause, by their names in the module
//   ("quarvel_js_wait_for_key;__wasi_fd_sync").
//   INDIRECT_CALLERS: name patterns ('*' any text) of the functions whose calls through a
//   pointer or a virtual may pause.
import {readFileSync, writeFileSync} from 'node:fs';

const [modulePath, listPath, importsArgument, callersArgument] = process.argv.slice(2);
if (!callersArgument) {
  console.error('usage: pausing-functions.mjs MODULE.wat LIST PAUSING_IMPORTS INDIRECT_CALLERS');
  process.exit(2);
}
const pausingImports = importsArgument.split(';');
const indirectCallers = callersArgument.split(';').map((pattern) => ({
  pattern,
  regex: new RegExp(`^${pattern.replace(/[\\^$.+?()[\]{}|]/g, '\\$&').replace(/\*/g, '.*')}$`),
}));

// The name as the source has it: wasm-dis writes some characters as \XX.
const readableName = (name) =>
  name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

// An invoke_* import, or the function that stands for one with a 64-bit argument.
const isInvoke = (name) => /^(legal(func|import)\$)?invoke_/.test(name);

// The module's imported functions, table (index -> name) and functions with the calls each
// makes (name -> {calls, invokes: [{helper, index: constant or null}], indirect}).
function readModule(text) {
  const imports = new Set();
  const functions = new Map();
  let table = [];
  let current = null;
  let invoke = null;
  for (const line of text.split('\n')) {
    let match;
    if ((match = /^ \(import "[^"]*" "[^"]*" \(func \$(\S+)/.exec(line))) {
      imports.add(match[1]);
    } else if ((match = /^ \(elem \(i32\.const (\d+)\)((?: \$\S+)*)\)$/.exec(line))) {
      table = new Array(Number(match[1])).fill(null);
      table.push(
        ...match[2]
          .trim()
          .split(' ')
          .map((name) => name.slice(1)),
      );
    } else if ((match = /^ \(func \$(\S+)/.exec(line))) {
      current = {calls: new Set(), invokes: [], indirect: false};
      functions.set(match[1], current);
    } else if (current) {
      if (invoke) {
        // The invoke's first operand: the function it calls, when it is a constant.
        const constant = /^\s*\(i32\.const (\d+)\)$/.exec(line);
        current.invokes.push({helper: invoke, index: constant ? Number(constant[1]) : null});
        invoke = null;
      }
      if ((match = /\(call \$(\S+?)\)*$/.exec(line))) {
        if (isInvoke(match[1])) invoke = match[1];
        else current.calls.add(match[1]);
      } else if (/\(call_indirect /.test(line)) {
        current.indirect = true;
      }
    }
  }
  return {imports, functions, table};
}

// The functions that reach a pausing import: through direct calls, invokes of a constant
// function, and the indirect calls of the functions the patterns name. A pausing import the
// module lacks, or a pattern that names no function, means the code they stood for has
// changed: that fails.
function pausingFunctions({imports, functions, table}) {
  const missing = pausingImports.filter((name) => !imports.has(name));
  if (missing.length) throw new Error(`the module imports no ${missing.join(', ')}`);
  const pausing = new Set(pausingImports);
  const indirectMayPause = new Set();
  for (const {pattern, regex} of indirectCallers) {
    const named = [...functions.keys()].filter((name) => regex.test(readableName(name)));
    if (!named.length) throw new Error(`no function is named ${pattern}`);
    named.forEach((name) => indirectMayPause.add(name));
  }
  const invokePauses = (name, {index}) =>
    index === null ? indirectMayPause.has(name) : pausing.has(table[index]);
  const pauses = (name, {calls, indirect}, invokes) =>
    [...calls].some((target) => pausing.has(target)) ||
    invokes.length > 0 ||
    (indirect && indirectMayPause.has(name));
  for (let changed = true; changed;) {
    changed = false;
    for (const [name, info] of functions) {
      const invokes = info.invokes.filter((invoke) => invokePauses(name, invoke));
      // A function of the module that stands for an invoke is on the stack too.
      const helpers = invokes.map(({helper}) => helper).filter((helper) => functions.has(helper));
      for (const reached of [...helpers, ...(pauses(name, info, invokes) ? [name] : [])]) {
        if (pausing.has(reached)) continue;
        pausing.add(reached);
        changed = true;
      }
    }
  }
  return [...pausing].filter((name) => functions.has(name));
}

const module = readModule(readFileSync(modulePath, 'utf8'));
if (!module.functions.size || !module.table.length) {
  console.error(`${modulePath}: no functions or no table: not a module as wasm-dis prints it`);
  process.exit(1);
}
// The names as Asyncify takes them. emcc reads '.', '#' and '?' in them as other characters,
// so each of those is the wildcard instead, which can only add a function.
const list = pausingFunctions(module)
  .map((name) => readableName(name).replace(/[.#?]/g, '*'))
  .sort();
writeFileSync(listPath, list.join('\n') + '\n');
console.log(`${list.length} of ${module.functions.size} functions can be on the stack at a pause`);
