// The lint of the page's JavaScript and its tests (make lint-web runs it from the top folder).
import js from '@eslint/js';
import globals from 'globals';

// What emscripten gives the JavaScript libraries of the module.
const kEmscriptenGlobals = Object.fromEntries(
  [
    'mergeInto',
    'LibraryManager',
    'Module',
    'FS',
    'Asyncify',
    'SYSCALLS',
    'ERRNO_CODES',
    'HEAPU8',
    'HEAP32',
    'HEAPU32',
    'stackSave',
    'stackRestore',
    'allocateUTF8OnStack',
    'stringToUTF8',
    'UTF8ToString',
    'Quarvel',
    'QuarvelPrograms',
    'QuarvelFolder',
    'QuarvelFiles',
    '_quarvel_key_for',
    '_quarvel_check_file',
    '_quarvel_is_art',
    '_quarvel_screens_of_art',
    '_quarvel_made_screen',
    '_quarvel_show_archive',
    '_quarvel_show_sheet',
    '_quarvel_answer_bytes',
    '_quarvel_answer_size',
    '_quarvel_answer_text',
    '_quarvel_art_extensions',
    '_malloc',
    '_free',
    '_quarvel_question_files',
    '_quarvel_menu_program',
  ].map((name) => [name, 'readonly']),
);

export default [
  js.configs.recommended,
  {
    files: ['web/page/**/*.mjs'],
    languageOptions: {globals: globals.browser},
  },
  {
    files: ['web/service-worker.js'],
    languageOptions: {globals: globals.serviceworker},
  },
  {
    files: ['web/*_library.js', 'console/web/*_library.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser, ...kEmscriptenGlobals}},
  },
  {
    files: ['tests/web/**/*.mjs', 'harness/web/**/*.mjs'],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
  {
    rules: {
      'no-unused-vars': ['error', {argsIgnorePattern: '^_'}],
      'prefer-const': 'error',
      eqeqeq: 'error',
    },
  },
];
