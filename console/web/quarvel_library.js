// The browser host's page side: the canvas, the key queue, the speaker on Web Audio, the
// folder in IndexedDB and the program's start and end. The page (page/page.js) builds its
// controls on Module.quarvel.

mergeInto(LibraryManager.library, {
  $Quarvel__deps: ['$FS', '$QuarvelFolder', '$Asyncify', 'malloc', 'free'],
  $Quarvel__postset: 'Quarvel.init();',
  $Quarvel: {
    samples: '/quarvel/samples',
    // The programs' own data files, which a file of the same name in the folder replaces.
    dataFiles: ['tunequiz.i', 'tunequiz.ii'],
    keys: [],
    wake: null,
    charset: [],
    screen: null,
    frames: 0,
    program: '',
    ended: null,
    storage: 'pending',
    read: [],
    tones: [],
    audio: null,
    muted: false,
    listeners: [],
    unsavedWork: false,  // the program holds work not saved yet
    // The 640 x 400 picture (0xRRGGBB), and the canvas that shows it enlarged by a whole
    // `scale`; the browser's own smoothing then takes it to 4:3, as the window display does.
    // `image` is the canvas's picture as put on it, kept so that a change is copied by itself.
    picture: null,
    view: null,
    context: null,
    image: null,
    scale: 1,

    init: function() {
      Module['quarvel'] = Quarvel;
      Quarvel.picture = new Uint32Array(640 * 400);
      addOnPreRun(Quarvel.mountFolder);
    },

    // The folder comes out of the storage before the program starts, once this tab holds
    // it; where the browser refuses its storage the folder lives in memory and every save
    // reports the refusal.
    mountFolder: function() {
      FS.mkdirTree(QuarvelFolder.path);
      addRunDependency('quarvel-folder');
      function settle(state) {
        Quarvel.setStorage(state);
        removeRunDependency('quarvel-folder');
      }
      var state = 'ready';
      QuarvelFolder.takeLock(function() { Quarvel.setStorage('busy'); }, Quarvel.endHere)
          .then(QuarvelFolder.load)
          .catch(function() { state = 'refused'; })
          .then(function() { return QuarvelFolder.startWith(Quarvel.samples); })
          .then(function() { settle(state); });
    },
    // The folder went to another tab: this one stays silent from now on.
    endHere: function() {
      Quarvel.setMuted(true);
      Quarvel.setStorage('moved');
    },
    // Asks the tab that holds the folder to hand it over; this tab starts once it has.
    moveHere: function() { QuarvelFolder.moveHere(); },
    setStorage: function(state) {
      Quarvel.storage = state;
      Quarvel.tell('storage', state);
    },

    setView: function(canvas, scale) {
      // An ordinary context: the low-latency hint halves the cost of an animation in Chromium,
      // but some browsers and graphics drivers show such a canvas blank or flickering.
      if (Quarvel.view !== canvas) Quarvel.context = canvas.getContext('2d');
      Quarvel.view = canvas;
      Quarvel.scale = scale;
      canvas.width = 640 * scale;
      canvas.height = 400 * scale;
      Quarvel.image = Quarvel.context.createImageData(canvas.width, canvas.height);
      Quarvel.showPicture(0, 0, 640, 400);
    },
    // Puts [left, left + width) x [top, top + height) of the picture on the canvas, each
    // pixel a block of scale x scale.
    showPicture: function(left, top, width, height) {
      if (!Quarvel.view) return;
      var scale = Quarvel.scale;
      var stride = 640 * scale;
      var data = new Uint32Array(Quarvel.image.data.buffer);
      for (var y = top; y < top + height; ++y) {
        var line = y * scale * stride + left * scale;
        var at = line;
        for (var x = left; x < left + width; ++x) {
          var pixel = Quarvel.picture[y * 640 + x];
          // ImageData's bytes are R, G, B, A: little-endian words 0xAABBGGRR.
          var rgba = 0xFF000000 | ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
          for (var i = 0; i < scale; ++i) data[at++] = rgba;
        }
        for (var copy = 1; copy < scale; ++copy) {
          data.copyWithin(line + copy * stride, line, line + width * scale);
        }
      }
      Quarvel.context.putImageData(Quarvel.image, 0, 0, left * scale, top * scale, width * scale,
                                   height * scale);
    },

    on: function(listener) { Quarvel.listeners.push(listener); },
    tell: function(what, detail) {
      Quarvel.listeners.forEach(function(listener) { listener(what, detail); });
    },

    // A key from the keyboard or the page's key row; true when a program reads it.
    pressKey: function(code, key, character, alt, control) {
      var stack = stackSave();
      var packed = _quarvel_key_for(allocateUTF8OnStack(code), allocateUTF8OnStack(key),
                                    character, alt ? 1 : 0, control ? 1 : 0);
      stackRestore(stack);
      if (packed < 0) return false;
      Quarvel.keys.push(packed);
      if (Quarvel.wake) Quarvel.wake();
      // After the program has had its key: making the audio context takes a while.
      Quarvel.startAudio();
      return true;
    },

    // The folder's files for the page's panel.
    listFiles: function() {
      return QuarvelFolder.names().map(function(name) {
        return {name: name, size: FS.stat(QuarvelFolder.fileOf(name)).size};
      });
    },
    readFile: function(name) { return FS.readFile(QuarvelFolder.fileOf(name)); },
    // The folder's file that `name` names as DOS does (letter case aside), or null.
    existingName: function(name) {
      var wanted = name.toLowerCase();
      return QuarvelFolder.names().find(function(file) {
        return file.toLowerCase() === wanted;
      }) || null;
    },
    // Why the programs could not use `bytes` as the file `name`, or '' when they can.
    checkFile: function(name, bytes) {
      var stack = stackSave();
      var buffer = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, buffer);
      var reason = UTF8ToString(_quarvel_check_file(allocateUTF8OnStack(name), buffer, bytes.length));
      _free(buffer);
      stackRestore(stack);
      return reason;
    },

    // Puts files ({name, bytes}, checked) into the folder in one write, each under the
    // spelling of the file it replaces. Resolves as QuarvelFolder.update does.
    addFiles: function(files) {
      return QuarvelFolder.update(function() {
        files.forEach(function(file) {
          FS.writeFile(QuarvelFolder.fileOf(Quarvel.existingName(file.name) || file.name),
                       file.bytes);
        });
      });
    },
    removeFile: function(name) {
      return QuarvelFolder.update(function() { FS.unlink(QuarvelFolder.fileOf(name)); });
    },
    // The samples as shipped, and the shipped question files instead of the user's.
    restoreSamples: function() {
      return QuarvelFolder.update(function() {
        var samples = FS.readdir(Quarvel.samples).filter(function(name) { return name[0] !== '.'; });
        samples.concat(Quarvel.dataFiles).forEach(function(name) {
          var existing = Quarvel.existingName(name);
          if (existing) FS.unlink(QuarvelFolder.fileOf(existing));
        });
        samples.forEach(function(name) {
          FS.writeFile(QuarvelFolder.fileOf(name), FS.readFile(Quarvel.samples + '/' + name));
        });
      });
    },

    screenText: function() {
      var screen = Quarvel.screen;
      if (!screen) return [];
      var rows = [];
      for (var row = 0; row < screen.rows; ++row) {
        var text = '';
        for (var column = 0; column < screen.columns; ++column) {
          text += String.fromCodePoint(Quarvel.charset[screen.cells[(row * screen.columns + column) * 2]] || 32);
        }
        rows.push(text);
      }
      return rows;
    },

    // Tones go on the audio clock a little ahead of the page's clock, so that one that
    // follows another starts exactly at its end.
    lead: 0.06,
    startAudio: function() {
      if (Quarvel.audio) {
        if (Quarvel.audio.context.state === 'suspended') Quarvel.audio.context.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var context = new Context();
      var master = context.createGain();
      master.gain.value = Quarvel.muted ? 0 : 1;
      master.connect(context.destination);
      Quarvel.audio = {context: context, master: master, offset: null, voice: null};
    },
    // The tones as the speaker plays them, rendered off line (for the page's tests).
    renderTones: function(tones, sampleRate) {
      var last = tones[tones.length - 1];
      var seconds = (last.start + last.length - tones[0].start) / 1000 + Quarvel.lead + 0.1;
      var context = new OfflineAudioContext(1, Math.ceil(seconds * sampleRate), sampleRate);
      var audio = {context: context, master: context.destination, offset: null, voice: null};
      tones.forEach(function(tone) { Quarvel.playTone(audio, tone.hertz, tone.start, tone.length); });
      return context.startRendering().then(function(buffer) {
        return Array.from(buffer.getChannelData(0));
      });
    },
    setMuted: function(muted) {
      Quarvel.muted = muted;
      if (Quarvel.audio) Quarvel.audio.master.gain.value = muted ? 0 : 1;
    },
    playTone: function(audio, hertz, start, length) {
      var context = audio.context;
      if (audio.offset === null || start / 1000 + audio.offset < context.currentTime) {
        audio.offset = context.currentTime + Quarvel.lead - start / 1000;
      }
      var begin = start / 1000 + audio.offset;
      var end = begin + length / 1000;
      var voice = audio.voice;
      if (hertz <= 0) return;
      var ramp = Math.min(0.003, (end - begin) / 4);
      var level = 0.2;
      if (voice && Math.abs(voice.end - begin) < 0.0005 && voice.end > context.currentTime) {
        // Straight on from the tone before: no fade, no jump in phase.
        voice.gain.gain.cancelScheduledValues(begin);
        voice.gain.gain.setValueAtTime(level, begin);
      } else {
        // The browser's square oscillator is built from partials below half the sample rate.
        var oscillator = context.createOscillator();
        oscillator.type = 'square';
        var gain = context.createGain();
        gain.gain.setValueAtTime(0, begin);
        gain.gain.linearRampToValueAtTime(level, begin + ramp);
        oscillator.connect(gain);
        gain.connect(audio.master);
        oscillator.start(begin);
        voice = audio.voice = {oscillator: oscillator, gain: gain, end: end};
      }
      voice.oscillator.frequency.setValueAtTime(hertz, begin);
      voice.gain.gain.setValueAtTime(level, end - ramp);
      voice.gain.gain.linearRampToValueAtTime(0, end);
      voice.oscillator.stop(end + 0.01);
      voice.end = end;
    },
  },

  // fsync writes the folder's changes through to the browser's storage before the program
  // goes on; a write the storage refuses fails as a full disk (quota) or a failing one
  // would, with the folder as before, and the page offers the refused files for download.
  fd_sync__deps: ['$Asyncify', '$SYSCALLS', '$QuarvelFolder', '$Quarvel'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (!QuarvelFolder.holds(stream.path)) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      QuarvelFolder.update(null).then(function(result) {
        Quarvel.tell('files');
        if (!result) {
          wakeUp(0);
          return;
        }
        Quarvel.tell('refused', result);
        var full = result.error && result.error.name === 'QuotaExceededError';
        wakeUp(full ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },

  quarvel_js_draw__deps: ['$Quarvel'],
  quarvel_js_draw: function(picture, left, top, right, bottom) {
    for (var y = top; y < bottom; ++y) {
      var from = (picture >> 2) + y * 640;
      Quarvel.picture.set(HEAPU32.subarray(from + left, from + right), y * 640 + left);
    }
    Quarvel.showPicture(left, top, right - left, bottom - top);
  },

  quarvel_js_screen__deps: ['$Quarvel'],
  quarvel_js_screen: function(cells, size, columns, rows, cursor_row, cursor_column, cursor_visible) {
    Quarvel.screen = {
      cells: HEAPU8.slice(cells, cells + size),
      columns: columns,
      rows: rows,
      cursor: {row: cursor_row, column: cursor_column, visible: !!cursor_visible},
    };
    if (++Quarvel.frames === 1) performance.mark('quarvel first frame');
    Quarvel.tell('screen');
  },

  quarvel_js_unsaved_work__deps: ['$Quarvel'],
  quarvel_js_unsaved_work: function(unsaved) { Quarvel.unsavedWork = !!unsaved; },

  quarvel_js_charset__deps: ['$Quarvel'],
  quarvel_js_charset: function(characters) {
    Quarvel.charset = Array.from(HEAPU32.subarray(characters >> 2, (characters >> 2) + 256));
  },

  quarvel_js_next_key__deps: ['$Quarvel', '$QuarvelFolder'],
  quarvel_js_next_key: function() {
    if (!Quarvel.keys.length || QuarvelFolder.moved) return -1;
    var packed = Quarvel.keys.shift();
    // The last keys the program read, for the page's tests: each as its bytes.
    var bytes = [];
    for (var i = 1; i <= (packed & 255); ++i) bytes.push((packed >> (8 * i)) & 255);
    Quarvel.read.push(bytes);
    if (Quarvel.read.length > 64) Quarvel.read.shift();
    return packed;
  },

  quarvel_js_wait_for_key__deps: ['$Quarvel', '$QuarvelFolder', '$Asyncify'],
  quarvel_js_wait_for_key: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = setTimeout(function() { done(); }, milliseconds);
      function done() {
        clearTimeout(timer);
        // The folder went to another tab: the program ends here, waiting for good.
        if (QuarvelFolder.moved) return;
        Quarvel.wake = null;
        wakeUp();
      }
      Quarvel.wake = done;
    });
  },

  quarvel_js_tone__deps: ['$Quarvel'],
  quarvel_js_tone: function(hertz, start, length) {
    Quarvel.tones.push({hertz: hertz, start: start, length: length});
    if (Quarvel.audio) Quarvel.playTone(Quarvel.audio, hertz, start, length);
  },

  quarvel_js_start_program__deps: ['$Quarvel'],
  quarvel_js_start_program: function(out, size) {
    stringToUTF8(new URLSearchParams(location.search).get('program') || 'HUBSTART', out, size);
  },

  quarvel_js_start_command__deps: ['$Quarvel'],
  quarvel_js_start_command: function(out, size) {
    stringToUTF8(new URLSearchParams(location.search).get('show') || '', out, size);
  },

  quarvel_js_program_started__deps: ['$Quarvel'],
  quarvel_js_program_started: function(name) {
    Quarvel.unsavedWork = false;
    Quarvel.program = UTF8ToString(name);
    Quarvel.ended = null;
    Quarvel.tell('program', Quarvel.program);
  },

  quarvel_js_program_ended__deps: ['$Quarvel', '$Asyncify'],
  quarvel_js_program_ended: function(report) {
    var text = UTF8ToString(report);
    Quarvel.unsavedWork = false;
    return Asyncify.handleSleep(function(wakeUp) {
      Quarvel.ended = {report: text};
      Quarvel.startAgain = function() {
        Quarvel.startAgain = null;
        wakeUp();
      };
      Quarvel.tell('ended', text);
    });
  },
});
