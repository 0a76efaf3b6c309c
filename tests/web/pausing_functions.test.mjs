// The list of functions Asyncify instruments: every function on a way to a pause, through
// direct calls, invokes of a constant function and the indirect calls of the functions named
// as ones that may pause; nothing else.
import {strict as assert} from 'node:assert';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

const kScript = join(
  dirname(fileURLToPath(import.meta.url)),
  '../../scripts/pausing-functions.mjs',
);

// A module as wasm-dis prints one, cut down to what the list is made from.
const kModule = `(module
 (import "a" "a" (func $wait (param i32)))
 (import "a" "b" (func $invoke_vi (param i32 i32)))
 (import "a" "c" (func $legalimport$invoke_viij (param i32 i32 i32 i32 i32)))
 (import "a" "d" (func $draw (param i32)))
 (table $0 5 5 funcref)
 (elem (i32.const 1) $waits $draws $quarvel::Key\\28\\29 $dynCall_vi)
 (func $main
  (call $invoke_vi
   (i32.const 1)
   (i32.const 0)
  )
  (call $invoke_vi
   (i32.const 2)
   (i32.const 0)
  )
  (call $legalfunc$invoke_viij
   (i32.const 3)
   (i32.const 0)
  )
 )
 (func $waits (param $0 i32)
  (call $wait
   (local.get $0)
  )
 )
 (func $draws (param $0 i32)
  (call $draw
   (local.get $0)
  )
 )
 (func $quarvel::Key\\28\\29 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $0)
  )
 )
 (func $legalfunc$invoke_viij (param $0 i32) (param $1 i32)
  (call $legalimport$invoke_viij
   (local.get $0)
   (local.get $1)
   (i32.const 0)
   (i32.const 0)
   (i32.const 0)
  )
 )
 (func $library_sort (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $0)
  )
 )
 (func $dynCall_vi (param $0 i32) (param $1 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $1)
   (local.get $0)
  )
 )
 (func $library_invokes (param $0 i32)
  (call $invoke_vi
   (local.get $0)
   (i32.const 0)
  )
 )
)
`;

function pausingFunctions(imports, callers) {
  const folder = mkdtempSync(join(tmpdir(), 'pausing-'));
  try {
    writeFileSync(join(folder, 'module.wat'), kModule);
    execFileSync(
      process.execPath,
      [kScript, join(folder, 'module.wat'), join(folder, 'list'), imports, callers],
      {stdio: 'pipe'},
    );
    return readFileSync(join(folder, 'list'), 'utf8').trim().split('\n');
  } catch (error) {
    return error.stderr ? `failed: ${error.stderr}` : error;
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

test('lists the functions on the way to a pause and no others', () => {
  assert.deepEqual(pausingFunctions('wait', 'quarvel::*;dynCall_*'), [
    'dynCall_vi',
    'legalfunc$invoke_viij',
    'main',
    'quarvel::Key()',
    'waits',
  ]);
});

test('takes an indirect call as one that pauses only in the functions named so', () => {
  assert.deepEqual(pausingFunctions('wait', 'library_*'), [
    'library_invokes',
    'library_sort',
    'main',
    'waits',
  ]);
});

test('fails on a pausing import the module lacks and on a pattern that names nothing', () => {
  assert.match(pausingFunctions('wait;sleep', 'quarvel::*'), /the module imports no sleep/);
  assert.match(pausingFunctions('wait', 'viewreel::*'), /no function is named viewreel::\*/);
});
