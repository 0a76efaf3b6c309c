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
        download(file.name);
      });
      var size = document.createElement('span');
      size.textContent = file.size + ' bytes';
      item.append(link, size);
      list.append(item);
    });
  }
  function download(name) {
    var blob = new Blob([quarvel.readFile(name)], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  }
  function addFiles(files) {
    Array.from(files).forEach(function(file) {
      file.arrayBuffer().then(function(contents) {
        quarvel.addFile(file.name, new Uint8Array(contents), function(error) {
          note.textContent = error || file.name + ' added';
          listFiles();
        });
      });
    });
  }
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

  // The program's start and end.
  quarvel.on(function(what, detail) {
    if (what === 'files') listFiles();
    if (what === 'program') {
      byId('program').textContent = detail;
      byId('ended').hidden = true;
      listFiles();
      if (quarvel.storage === 'refused') byId('storage-note').hidden = false;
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
