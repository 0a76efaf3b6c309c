// The files panel: the programs' folder listed with downloads and deletes, files added by
// picking or by dropping them on the page (checked by the programs' own readers first, art
// made into screens by the module's import), a show's contact sheet and its download as one
// zip archive, the samples put back, and the files the browser's storage would not keep
// offered as downloads.
const panel = document.getElementById('files');
const list = document.getElementById('file-list');
const note = document.getElementById('file-note');
const unsaved = document.getElementById('unsaved');
const sheet = document.getElementById('sheet');

let host = null;
let programs = null;
let panelModule = null;

// The panel's own module (art made screens, a show's sheet and archive), loaded when the
// panel first needs it: the programs' first screen does without it.
function panelServices() {
  panelModule ??= import('./quarvel-files.js')
    .then((made) => made.default())
    .then((module) => module.files)
    .catch((error) => {
      panelModule = null; // asked for again next time
      throw error;
    });
  return panelModule;
}

// The programs' folder as the panel's module takes it.
const folderFiles = () =>
  host.listFiles().map((file) => ({...file, bytes: host.readFile(file.name)}));

function download(name, bytes, type = 'application/octet-stream') {
  const blob = new Blob([bytes], {type});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function button(text, label, action) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = text;
  made.setAttribute('aria-label', label);
  made.addEventListener('click', action);
  return made;
}

function fileItem(file) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = '#';
  link.textContent = file.name;
  link.title = 'Download ' + file.name;
  link.addEventListener('click', (event) => {
    event.preventDefault();
    download(file.name, host.readFile(file.name));
  });
  const size = document.createElement('span');
  size.textContent = file.size + ' bytes';
  item.append(
    link,
    size,
    button('Delete', 'Delete ' + file.name, () => removeFile(file.name)),
  );
  if (isShow(file.name)) item.append(showButtons(file.name));
  return item;
}

const isShow = (name) => name.toLowerCase().endsWith('.shw');
const showStem = (name) => name.slice(0, -'.shw'.length);

function showButtons(show) {
  const buttons = document.createElement('span');
  buttons.className = 'show-buttons';
  const zip = showStem(show) + '.zip';
  buttons.append(
    button('Contact sheet', 'Contact sheet of ' + show, () => showSheet(show)),
    button('Zip', `Download ${show} and its screens as ${zip}`, () => downloadShow(show, zip)),
  );
  return buttons;
}

// The show and every screen it names, as one zip archive; the note names the screens it
// names that are missing (the archive lists them too).
async function downloadShow(show, zip) {
  let archive;
  try {
    archive = (await panelServices()).showArchive(show, folderFiles());
  } catch (error) {
    note.textContent = `${show}: not downloaded: ${error.message}.`;
    return;
  }
  download(zip, archive.bytes, 'application/zip');
  note.textContent = archive.missing.length
    ? `${zip} downloaded, without the screens missing from the folder: ` +
      `${archive.missing.join(', ')} (listed inside).`
    : `${zip} downloaded.`;
}

// The picture scntool's sheet command draws, in a dialog of its own that Esc closes.
async function showSheet(show) {
  let drawn;
  try {
    drawn = (await panelServices()).showSheet(show, folderFiles());
  } catch (error) {
    note.textContent = `${show}: no contact sheet: ${error.message}.`;
    return;
  }
  const canvas = document.getElementById('sheet-picture');
  canvas.width = drawn.width;
  canvas.height = drawn.height;
  const pixels = new ImageData(new Uint8ClampedArray(drawn.rgba.buffer), drawn.width);
  canvas.getContext('2d').putImageData(pixels, 0, 0);
  canvas.setAttribute('aria-label', `Contact sheet of ${show}: ${drawn.tiles.join('; ')}`);
  document.getElementById('sheet-title').textContent = 'Contact sheet of ' + show;
  sheet.showModal();
  canvas.focus();
}

function listFiles() {
  list.replaceChildren(...host.listFiles().map(fileItem));
}

// Why the storage refused a write, in the user's words.
function refusal(error) {
  if (host.storage === 'refused') return 'this browser keeps no files for this page';
  if (error?.name === 'QuotaExceededError') return "the browser's storage for this page is full";
  return "the browser's storage refused it";
}

// Files the storage would not keep stay the user's: a download link each.
function offerDownloads(files) {
  unsaved.replaceChildren(
    ...files.map((file) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = `Download ${file.name}, which is not kept`;
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(file.name, file.bytes);
      });
      item.append(link);
      return item;
    }),
  );
  unsaved.hidden = files.length === 0;
}

function tellRefused(result, afterwards) {
  const names = result.refused.map((file) => file.name).join(', ');
  note.textContent =
    (names ? names + ': not kept: ' : 'Not done: ') + refusal(result.error) + '.' + afterwards;
  offerDownloads(result.refused);
}

// Tells how a change of the folder went; `done` says what a kept change did.
function tellOutcome(result, done) {
  listFiles();
  if (result) tellRefused(result, ' The folder is as it was.');
  else note.textContent = done;
}

function readFiles(files) {
  return Promise.all(
    Array.from(files, async (file) => ({
      name: file.name,
      bytes: new Uint8Array(await file.arrayBuffer()),
    })),
  );
}

// A brought file that gives the folder files of the same names (as DOS sees names) is taken
// only when the user says so.
function replaceAgreed(brought, files) {
  const existing = files.map((file) => host.existingName(file.name)).filter(Boolean);
  if (!existing.length) return true;
  const made = files.length > 1 ? 'the screens made from' : 'the screen made from';
  const what = isItself(brought, files) ? 'the file' : made;
  return window.confirm(`Replace ${existing.join(', ')} with ${what} ${brought}?`);
}

// Whether the file joins the folder as it is, rather than as the screens made of it.
const isItself = (brought, files) => files.length === 1 && files[0].name === brought;

// What a brought file gives the folder: the screens made of art, or the file itself when the
// programs' own readers take it; or {refusal}.
function outcomeOf(file, services) {
  if (services.isArt(file.name)) return services.screensOfArt(file.name, file.bytes);
  const problem = programs.checkFile(file.name, file.bytes);
  return problem ? {refusal: problem} : {files: [file], notes: []};
}

// What the brought files give the folder joins it in one write. The note tells the
// refusals, then what came of the rest, with the notes of scntool's import about the art.
async function addFiles(files) {
  const brought = await readFiles(files);
  let services;
  try {
    services = await panelServices();
  } catch (error) {
    note.textContent = `Nothing added: the panel's module did not load (${error.message}).`;
    return;
  }
  const {taken, refusals, said} = sortOut(brought, services);
  if (!taken.length) {
    note.textContent = refusals.join(' ') || 'Nothing added.';
    return;
  }
  tellOutcome(await host.changeFiles({add: taken}), [...refusals, ...said].join(' '));
}

// The files the brought ones give, those the user lets replace files of the folder: what
// joins the folder, the refusals, and what to say of the rest.
function sortOut(brought, services) {
  const taken = [];
  const refusals = [];
  const added = [];
  const made = [];
  const given = new Map(); // each name given in this drop, as DOS sees it: {name, by}
  for (const file of brought) {
    const outcome = outcomeOf(file, services);
    const twice = outcome.files?.map((one) => given.get(one.name.toLowerCase())).find(Boolean);
    if (outcome.refusal) {
      refusals.push(`${file.name}: ${outcome.refusal}.`);
    } else if (twice) {
      refusals.push(`${file.name}: not added: ${twice.by} in the same drop gives ${twice.name}.`);
    } else if (replaceAgreed(file.name, outcome.files)) {
      for (const one of outcome.files)
        given.set(one.name.toLowerCase(), {name: one.name, by: file.name});
      taken.push(...outcome.files);
      if (isItself(file.name, outcome.files)) added.push(file.name);
      else made.push(madeText(file.name, outcome));
    }
  }
  const addedText = added.length ? [added.join(', ') + ' added.'] : [];
  return {taken, refusals, said: [...addedText, ...made]};
}

// "A01.SCN, A02.SCN made from a.ans." and scntool's notes about the art.
function madeText(art, outcome) {
  const names = outcome.files.map((screen) => screen.name).join(', ');
  const notes = outcome.notes.map((said) => `${art}: ${said}.`);
  return [`${names} made from ${art}.`, ...notes].join(' ');
}

async function removeFile(name) {
  if (!window.confirm(`Delete ${name}?`)) return;
  tellOutcome(await host.changeFiles({remove: [name]}), `${name} deleted.`);
}

async function restoreSamples() {
  if (
    !window.confirm(
      'Put back the sample show and the question files as shipped? ' +
        'Your files of the same names are replaced.',
    )
  ) {
    return;
  }
  tellOutcome(
    await programs.restoreSamples(),
    'The samples and the question files are as shipped.',
  );
}

function startDropping() {
  ['dragenter', 'dragover'].forEach((type) => {
    document.addEventListener(type, (event) => {
      event.preventDefault();
      panel.classList.add('dropping');
    });
  });
  document.addEventListener('dragleave', () => panel.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    panel.classList.remove('dropping');
    addFiles(event.dataTransfer.files);
  });
}

export function startFiles(quarvel, programsOfModule) {
  host = quarvel;
  programs = programsOfModule;
  const pick = document.getElementById('pick');
  document.getElementById('add-files').addEventListener('click', () => pick.click());
  pick.addEventListener('change', () => {
    addFiles(pick.files);
    pick.value = '';
  });
  document.getElementById('restore-samples').addEventListener('click', restoreSamples);
  document.getElementById('close-sheet').addEventListener('click', () => sheet.close());
  document.getElementById('art-files').textContent = programs.artExtensions();
  startDropping();
  quarvel.on((what, detail) => {
    if (what === 'files') listFiles();
    if (what === 'refused') tellRefused(detail, '');
    if (what === 'storage' && detail === 'refused') {
      document.getElementById('storage-note').hidden = false;
    }
    if (what === 'program') {
      document.getElementById('question-files').textContent = programs.questionFiles().join(', ');
      listFiles();
    }
  });
}
