// The files panel: the programs' folder listed with downloads, and files added by picking
// or by dropping them on the page.
const panel = document.getElementById('files');
const list = document.getElementById('file-list');
const note = document.getElementById('file-note');

let host = null;
let programs = null;

function download(name) {
  const blob = new Blob([host.readFile(name)], {type: 'application/octet-stream'});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function fileItem(file) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = '#';
  link.textContent = file.name;
  link.title = 'Download ' + file.name;
  link.addEventListener('click', (event) => {
    event.preventDefault();
    download(file.name);
  });
  const size = document.createElement('span');
  size.textContent = file.size + ' bytes';
  item.append(link, size);
  return item;
}

function listFiles() {
  list.replaceChildren(...host.listFiles().map(fileItem));
}

function addFiles(files) {
  Array.from(files).forEach((file) => {
    if (!programs.takesFile(file.name)) {
      note.textContent = file.name + ': not a screen (.SCN), a show (.shw) or a question file';
      return;
    }
    file.arrayBuffer().then((contents) => {
      host.addFile(file.name, new Uint8Array(contents), (error) => {
        note.textContent = error || file.name + ' added';
        listFiles();
      });
    });
  });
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
  startDropping();
  quarvel.on((what) => {
    if (what === 'files') listFiles();
    if (what === 'program') {
      document.getElementById('question-files').textContent = programs.questionFiles().join(', ');
      listFiles();
      if (quarvel.storage === 'refused') document.getElementById('storage-note').hidden = false;
    }
  });
}
