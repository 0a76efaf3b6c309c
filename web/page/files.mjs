// The files panel: the programs' folder listed with downloads and deletes, files added by
// picking or by dropping them on the page (checked by the programs' own readers first), the
// samples put back, and the files the browser's storage would not keep offered as downloads.
const panel = document.getElementById('files');
const list = document.getElementById('file-list');
const note = document.getElementById('file-note');
const unsaved = document.getElementById('unsaved');

let host = null;
let programs = null;

function download(name, bytes) {
  const blob = new Blob([bytes], {type: 'application/octet-stream'});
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
  return item;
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

// The files the programs can use join the folder in one write; a file of the same name (as
// DOS sees names) is replaced only when the user says so. The note tells the refusals too.
async function addFiles(files) {
  const refusals = [];
  const taken = (await readFiles(files)).filter((file) => {
    const problem = programs.checkFile(file.name, file.bytes);
    if (problem) {
      refusals.push(`${file.name}: ${problem}.`);
      return false;
    }
    const existing = host.existingName(file.name);
    return !existing || window.confirm(`Replace ${existing} with the file ${file.name}?`);
  });
  if (!taken.length) {
    note.textContent = refusals.join(' ') || 'Nothing added.';
    return;
  }
  const result = await host.changeFiles({add: taken});
  const added = taken.map((file) => file.name).join(', ') + ' added.';
  tellOutcome(result, [...refusals, added].join(' '));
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
