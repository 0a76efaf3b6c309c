// The module's code, compiled while it streams in. The page runs this script first, so the
// compile starts with the first bytes rather than once the page's other modules and the
// module's JavaScript are in. Each part is counted on its way to the compiler, for the
// loading bar.
const listeners = [];
let loaded = 0;
let total = 0;

// `listener(loaded, total)` hears at once of the bytes in so far, then of each part of the
// module as it arrives; `total` is 0 when the server sent the module compressed, since its
// length then counts other bytes than these.
export function onModuleBytes(listener) {
  listeners.push(listener);
  if (loaded) listener(loaded, total);
}

async function compile() {
  const response = await fetch('quarvel.wasm');
  if (!response.ok) throw new Error(`quarvel.wasm: ${response.status} ${response.statusText}`);
  const encoded = response.headers.has('Content-Encoding');
  total = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
  const counted = response.body.pipeThrough(
    new TransformStream({
      transform(part, stream) {
        loaded += part.length;
        for (const listener of listeners) listener(loaded, total);
        stream.enqueue(part);
      },
    }),
  );
  return WebAssembly.compileStreaming(
    new Response(counted, {headers: {'Content-Type': 'application/wasm'}}),
  );
}

export const compiled = compile();
