// The module's code, compiled while it streams in. The page runs this script first, so the
// compile starts with the first bytes rather than once the page's other modules and the
// module's JavaScript are in; main.mjs makes the module from it.
export const compiled = WebAssembly.compileStreaming(fetch('quarvel.wasm'));
