// The page around the programs' screen: keys, the touch key row, the files panel, sound,
// full screen and "start again". The module (quarvel.js) loads after this file.
'use strict';

var Module = {
  preRun: [function() { startPage(Module.quarvel); }],
};

function startPage(quarvel) {
  var byId = function(id) { return document.getElementById(id); };
  var canvas = byId('screen');
  var box = byId('screen-box');
  var touch = window.matchMedia('(pointer: coarse)').matches;
  window.quarvel = quarvel;

  // The screen: 4:3, enlarged by whole device pixels across where that fits; a phone's
  // fills its width.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var width = box.clientWidth;
    var height = window.innerHeight - box.getBoundingClientRect().top - 8;
    if (document.fullscreenElement) height = window.innerHeight;
    var scale = Math.floor(Math.min(width * ratio / 640, height * ratio / 480));
    if (document.body.classList.contains('touch') || scale < 1) {
      quarvel.setView(canvas, Math.max(1, Math.ceil(width * ratio / 640)));
      canvas.style.width = width + 'px';
      canvas.style.height = width * 0.75 + 'px';
    } else {
      quarvel.setView(canvas, scale);
      canvas.style.width = 640 * scale / ratio + 'px';
      canvas.style.height = 480 * scale / ratio + 'px';
    }
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  byId('full-screen').addEventListener('click', function() {
    if (box.requestFullscreen) box.requestFullscreen();
  });

  // Keys: every key a program reads is kept from the browser.
  function characterOf(key) {
    var characters = Array.from(key);
    return characters.length === 1 ? characters[0].codePointAt(0) : 0;
  }
  document.addEventListener('keydown', function(event) {
    if (event.target.id !== 'typing' && !byId('touch-keys').hidden) showTouchKeys(false);
    if (quarvel.ended) return;
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    var taken = quarvel.pressKey(event.code, event.key, characterOf(event.key),
                                 event.altKey && !altGraph,
                                 (event.ctrlKey && !altGraph) || event.metaKey);
    if (taken) event.preventDefault();
  });
  canvas.addEventListener('pointerdown', function() {
    quarvel.startAudio();
    canvas.focus();
  });

  // The touch key row, and the device's own keyboard for letters and digits.
  function showTouchKeys(shown) {
    byId('touch-keys').hidden = !shown;
    document.body.classList.toggle('touch', shown);
    fit();
  }
  document.querySelectorAll('#touch-keys [data-key]').forEach(function(button) {
    button.addEventListener('click', function() {
      quarvel.pressKey(button.dataset.key, button.dataset.key, 0, false, false);
    });
  });
  var typing = byId('typing');
  byId('type-key').addEventListener('click', function() { typing.focus(); });
  typing.addEventListener('input', function() {
    Array.from(typing.value).forEach(function(character) {
      quarvel.pressKey('', character, character.codePointAt(0), false, false);
    });
    typing.value = '';
  });
  showTouchKeys(touch);

  // Sound: off when the user said so last time.
  var mute = byId('mute');
  mute.checked = localStorage.getItem('quarvel.muted') === 'yes';
  quarvel.setMuted(mute.checked);
  mute.addEventListener('change', function() {
    localStorage.setItem('quarvel.muted', mute.checked ? 'yes' : 'no');
    quarvel.setMuted(mute.checked);
  });

  // The files panel.
  var note = byId('file-note');
  function listFiles() {
    var list = byId('file-list');
    list.textContent = '';
    quarvel.listFiles().forEach(function(file) {
      var item = document.createElement('li');
      var link = document.createElement('a');
      link.href = '#';
      link.textContent = file.name;
      link.title = 'Download ' + file.name;
      link.addEventListener('click', function(event) {
        event.preventDefault();
        download(file.name, quarvel.readFile(file.name));
      });
      var size = document.createElement('span');
      size.textContent = file.size + ' bytes';
      var remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Delete';
      remove.setAttribute('aria-label', 'Delete ' + file.name);
      remove.addEventListener('click', function() { removeFile(file.name); });
      item.append(link, size, remove);
      list.append(item);
    });
  }
  function download(name, bytes) {
    var blob = new Blob([bytes], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  }
  // Why the storage refused a write, in the user's words.
  function refusal(error) {
    if (quarvel.storage === 'refused') return 'this browser keeps no files for this page';
    if (error && error.name === 'QuotaExceededError') return "the browser's storage for this page is full";
    return "the browser's storage refused it";
  }
  // Files the storage would not keep stay the user's: one download link each.
  function offerDownloads(files) {
    var list = byId('unsaved');
    list.textContent = '';
    files.forEach(function(file) {
      var item = document.createElement('li');
      var link = document.createElement('a');
      link.href = '#';
      link.textContent = 'Download ' + file.name + ', which is not kept';
      link.addEventListener('click', function(event) {
        event.preventDefault();
        download(file.name, file.bytes);
      });
      item.append(link);
      list.append(item);
    });
    list.hidden = files.length === 0;
  }
  // Tells how a change of the folder went; `done` says what a kept change did.
  function tellOutcome(result, done) {
    listFiles();
    if (!result) {
      note.textContent = done;
      return;
    }
    var names = result.refused.map(function(file) { return file.name; });
    note.textContent = (names.length ? names.join(', ') + ': not kept: ' : 'Not done: ') +
        refusal(result.error) + '. The folder is as it was.';
    offerDownloads(result.refused);
  }
  function readFiles(files) {
    return Promise.all(Array.from(files).map(function(file) {
      return file.arrayBuffer().then(function(contents) {
        return {name: file.name, bytes: new Uint8Array(contents)};
      });
    }));
  }
  // Files the programs can use join the folder in one write; a file of the same name (as
  // DOS sees names) is replaced only when the user says so.
  function addFiles(files) {
    readFiles(files).then(function(read) {
      var refused = [];
      var taken = read.filter(function(file) {
        var problem = quarvel.checkFile(file.name, file.bytes);
        if (problem) refused.push(file.name + ': ' + problem);
        if (problem) return false;
        var existing = quarvel.existingName(file.name);
        return !existing || window.confirm('Replace ' + existing + ' with the file ' + file.name + '?');
      });
      var told = refused.join('. ');
      if (!taken.length) {
        note.textContent = told || 'Nothing added.';
        return;
      }
      quarvel.addFiles(taken).then(function(result) {
        var names = taken.map(function(file) { return file.name; }).join(', ');
        tellOutcome(result, (told ? told + '. ' : '') + names + ' added.');
      });
    });
  }
  function removeFile(name) {
    if (!window.confirm('Delete ' + name + '?')) return;
    quarvel.removeFile(name).then(function(result) { tellOutcome(result, name + ' deleted.'); });
  }
  byId('restore-samples').addEventListener('click', function() {
    if (!window.confirm('Put back the sample show and the question files as shipped? ' +
                        'Your files of the same names are replaced.')) {
      return;
    }
    quarvel.restoreSamples().then(function(result) {
      tellOutcome(result, 'The samples and the question files are as shipped.');
    });
  });
  byId('pick').addEventListener('change', function(event) { addFiles(event.target.files); });
  ['dragenter', 'dragover'].forEach(function(type) {
    document.addEventListener(type, function(event) {
      event.preventDefault();
      byId('files').classList.add('dropping');
    });
  });
  document.addEventListener('dragleave', function() { byId('files').classList.remove('dropping'); });
  document.addEventListener('drop', function(event) {
    event.preventDefault();
    byId('files').classList.remove('dropping');
    addFiles(event.dataTransfer.files);
  });

  // One tab holds the folder: another says so and can take it over.
  function showElsewhere(text) {
    byId('elsewhere-text').textContent = text;
    byId('elsewhere').hidden = false;
    byId('move-here').focus();
  }
  function showStorage(state) {
    if (state === 'busy') showElsewhere('Quarvel is open in another tab.');
    if (state === 'moved') showElsewhere('Quarvel has moved to another tab; it ended here.');
    if (state === 'ready' || state === 'refused') byId('elsewhere').hidden = true;
    if (state === 'refused') byId('storage-note').hidden = false;
  }
  byId('move-here').addEventListener('click', function() {
    if (quarvel.storage === 'moved') {
      location.reload();
      return;
    }
    byId('elsewhere-text').textContent = 'Waiting for the other tab to keep its work...';
    quarvel.moveHere();
  });
  showStorage(quarvel.storage);

  // Leaving with edits not saved: the browser asks first.
  window.addEventListener('beforeunload', function(event) {
    if (!quarvel.unsavedWork) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The program's start and end.
  quarvel.on(function(what, detail) {
    if (what === 'storage') showStorage(detail);
    if (what === 'files') listFiles();
    if (what === 'refused') {
      note.textContent = detail.refused.map(function(file) { return file.name; }).join(', ') +
          ': not kept: ' + refusal(detail.error) + '.';
      offerDownloads(detail.refused);
    }
    if (what === 'program') {
      byId('program').textContent = detail;
      byId('ended').hidden = true;
      listFiles();
    }
    if (what === 'ended') {
      byId('report').textContent = detail;
      byId('ended').hidden = false;
      byId('start-again').focus();
    }
  });
  byId('start-again').addEventListener('click', function() {
    byId('ended').hidden = true;
    canvas.focus();
    quarvel.startAgain();
  });
  fit();
  canvas.focus();
}
