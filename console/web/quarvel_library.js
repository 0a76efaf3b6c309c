// The browser host's page side: the canvas, the key queue, the speaker on Web Audio and the
// programs' folder (kept by folder_library.js). The page (web/page/) builds its controls on the
// module's `quarvel`.

mergeInto(LibraryManager.library, {
  $Quarvel__deps: ['$FS', '$QuarvelFolder', '$Asyncify'],
  $Quarvel__postset: 'Quarvel.init();',
  $Quarvel: {
    keys: [],
    wake: null,
    charset: [],
    screen: null,
    frames: 0,
    storage: 'pending',
    // What a test asked to have recorded (record()): the keys the program read, each as its
    // bytes, and the tones it played; null otherwise, so that nothing grows in use.
    read: null,
    tones: null,
    audio: null,
    muted: false,
    listeners: [],
    unsavedWork: false, // the program holds work not saved yet
    // The picture (0xRRGGBB, `width` x `height`, told by the module before the first one is
    // drawn), and the canvas that shows it enlarged by whole numbers, `scaleX` across and
    // `scaleY` down; the browser's own smoothing then takes it the rest of the way (the page
    // decides how far). `image` is the canvas's picture as put on it, kept so that a change is
    // copied by itself.
    width: 0,
    height: 0,
    picture: null,
    view: null,
    context: null,
    image: null,
    scaleX: 1,
    scaleY: 1,

    init: function () {
      Module['quarvel'] = Quarvel;
    },

    // The folder went to another tab: this one stays silent from now on.
    endHere: function () {
      Quarvel.setMuted(true);
      Quarvel.setStorage('moved');
    },
    // Asks the tab that holds the folder to hand it over; this tab starts once it has.
    moveHere: function () {
      QuarvelFolder.moveHere();
    },
    setStorage: function (state) {
      Quarvel.storage = state;
      Quarvel.tell('storage', state);
    },

    setView: function (canvas, scaleX, scaleY) {
      // An ordinary context: the low-latency hint halves the cost of an animation in Chromium,
      // but some browsers and graphics drivers show such a canvas blank or flickering.
      if (Quarvel.view !== canvas) Quarvel.context = canvas.getContext('2d');
      Quarvel.view = canvas;
      Quarvel.scaleX = scaleX;
      Quarvel.scaleY = scaleY;
      canvas.width = Quarvel.width * scaleX;
      canvas.height = Quarvel.height * scaleY;
      Quarvel.image = Quarvel.context.createImageData(canvas.width, canvas.height);
      if (Quarvel.frames) {
        Quarvel.showPicture(0, 0, Quarvel.width, Quarvel.height);
      } else {
        // Nothing drawn yet: black at once, rather than a blank picture pixel by pixel.
        new Uint32Array(Quarvel.image.data.buffer).fill(0xff000000);
        Quarvel.context.putImageData(Quarvel.image, 0, 0);
      }
    },
    // Puts [left, left + width) x [top, top + height) of the picture on the canvas, each
    // pixel a block of scaleX x scaleY.
    showPicture: function (left, top, width, height) {
      if (!Quarvel.view || !Quarvel.picture) return;
      var scaleX = Quarvel.scaleX;
      var scaleY = Quarvel.scaleY;
      var stride = Quarvel.width * scaleX;
      var data = new Uint32Array(Quarvel.image.data.buffer);
      for (var y = top; y < top + height; ++y) {
        var line = y * scaleY * stride + left * scaleX;
        var at = line;
        for (var x = left; x < left + width; ++x) {
          var pixel = Quarvel.picture[y * Quarvel.width + x];
          // ImageData's bytes are R, G, B, A: little-endian words 0xAABBGGRR.
          var rgba =
            0xff000000 | ((pixel & 0xff) << 16) | (pixel & 0xff00) | ((pixel >> 16) & 0xff);
          for (var i = 0; i < scaleX; ++i) data[at++] = rgba;
        }
        for (var copy = 1; copy < scaleY; ++copy) {
          data.copyWithin(line + copy * stride, line, line + width * scaleX);
        }
      }
      Quarvel.context.putImageData(
        Quarvel.image,
        0,
        0,
        left * scaleX,
        top * scaleY,
        width * scaleX,
        height * scaleY,
      );
    },

    record: function (what) {
      if (what !== 'read' && what !== 'tones') throw new Error('nothing to record as ' + what);
      Quarvel[what] = [];
    },

    on: function (listener) {
      Quarvel.listeners.push(listener);
    },
    tell: function (what, detail) {
      Quarvel.listeners.forEach(function (listener) {
        listener(what, detail);
      });
    },

    // A key from the keyboard or the page's key row; true when a program reads it.
    pressKey: function (code, key, character, alt, control) {
      var stack = stackSave();
      var packed = _quarvel_key_for(
        allocateUTF8OnStack(code),
        allocateUTF8OnStack(key),
        character,
        alt ? 1 : 0,
        control ? 1 : 0,
      );
      stackRestore(stack);
      if (packed < 0) return false;
      Quarvel.keys.push(packed);
      Quarvel.tell('key');
      if (Quarvel.wake) Quarvel.wake();
      // After the program has had its key: making the audio context takes a while.
      Quarvel.startAudio();
      return true;
    },

    // The folder's files for the page's panel (name, size, time of the last change).
    listFiles: function () {
      return QuarvelFolder.names().map(function (name) {
        var stat = FS.stat(QuarvelFolder.fileOf(name));
        return {name: name, size: stat.size, modified: stat.mtime.getTime()};
      });
    },
    readFile: function (name) {
      return FS.readFile(QuarvelFolder.fileOf(name));
    },
    // The folder's file that `name` names as DOS does (letter case aside), or null.
    existingName: function (name) {
      var wanted = name.toLowerCase();
      return (
        QuarvelFolder.names().find(function (file) {
          return file.toLowerCase() === wanted;
        }) || null
      );
    },
    // One write to the folder: the files `remove` names go, then the files of `add`
    // ({name, bytes}) come, each under the spelling of the file it replaces. Resolves as
    // QuarvelFolder.update does; the names written are told ('brought'), since they are
    // not the running program's saves.
    changeFiles: function (change) {
      var written = [];
      return QuarvelFolder.update(function () {
        (change.remove || []).forEach(function (name) {
          FS.unlink(QuarvelFolder.fileOf(name));
        });
        (change.add || []).forEach(function (file) {
          var name = Quarvel.existingName(file.name) || file.name;
          FS.writeFile(QuarvelFolder.fileOf(name), file.bytes);
          written.push(name);
        });
      }).then(function (result) {
        if (!result) Quarvel.tell('brought', written);
        return result;
      });
    },
    // The samples the folder started with: {name, bytes}.
    samples: function () {
      var folder = QuarvelFolder.samples;
      return FS.readdir(folder)
        .filter(function (name) {
          return name[0] !== '.';
        })
        .map(function (name) {
          return {name: name, bytes: FS.readFile(folder + '/' + name)};
        });
    },

    screenText: function () {
      var screen = Quarvel.screen;
      if (!screen) return [];
      var rows = [];
      for (var row = 0; row < screen.rows; ++row) {
        var text = '';
        for (var column = 0; column < screen.columns; ++column) {
          text += String.fromCodePoint(
            Quarvel.charset[screen.cells[(row * screen.columns + column) * 2]] || 32,
          );
        }
        rows.push(text);
      }
      return rows;
    },

    // Tones go on the audio clock a little ahead of the page's clock, so that one that
    // follows another starts exactly at its end.
    lead: 0.06,
    startAudio: function () {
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
    renderTones: function (tones, sampleRate) {
      var last = tones[tones.length - 1];
      var seconds = (last.start + last.length - tones[0].start) / 1000 + Quarvel.lead + 0.1;
      var context = new OfflineAudioContext(1, Math.ceil(seconds * sampleRate), sampleRate);
      var audio = {context: context, master: context.destination, offset: null, voice: null};
      tones.forEach(function (tone) {
        Quarvel.playTone(audio, tone.hertz, tone.start, tone.length);
      });
      return context.startRendering().then(function (buffer) {
        return Array.from(buffer.getChannelData(0));
      });
    },
    setMuted: function (muted) {
      Quarvel.muted = muted;
      if (Quarvel.audio) Quarvel.audio.master.gain.value = muted ? 0 : 1;
    },
    playTone: function (audio, hertz, start, length) {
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
  fd_sync__deps: ['$Asyncify', '$SYSCALLS', '$ERRNO_CODES', '$QuarvelFolder', '$Quarvel'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (!QuarvelFolder.holds(stream.path)) return 0;
    return Asyncify.handleSleep(function (wakeUp) {
      QuarvelFolder.update(null).then(function (result) {
        Quarvel.tell('files');
        if (!result) {
          wakeUp(0);
          return;
        }
        Quarvel.tell('refused', result);
        var full = result.error && result.error.name === 'QuotaExceededError';
        wakeUp(full ? ERRNO_CODES.ENOSPC : ERRNO_CODES.EIO);
      });
    });
  },

  quarvel_js_display__deps: ['$Quarvel'],
  quarvel_js_display: function (width, height, characters) {
    Quarvel.charset = Array.from(HEAPU32.subarray(characters >> 2, (characters >> 2) + 256));
    if (Quarvel.width === width && Quarvel.height === height) return;
    Quarvel.width = width;
    Quarvel.height = height;
    Quarvel.picture = new Uint32Array(width * height);
    Quarvel.tell('display');
  },

  quarvel_js_draw__deps: ['$Quarvel'],
  quarvel_js_draw: function (picture, left, top, right, bottom) {
    var width = Quarvel.width;
    for (var y = top; y < bottom; ++y) {
      var from = (picture >> 2) + y * width;
      Quarvel.picture.set(HEAPU32.subarray(from + left, from + right), y * width + left);
    }
    Quarvel.showPicture(left, top, right - left, bottom - top);
  },

  quarvel_js_screen__deps: ['$Quarvel'],
  quarvel_js_screen: function (
    cells,
    size,
    columns,
    rows,
    cursor_row,
    cursor_column,
    cursor_visible,
  ) {
    Quarvel.screen = {
      cells: HEAPU8.slice(cells, cells + size),
      columns: columns,
      rows: rows,
      cursor: {row: cursor_row, column: cursor_column, visible: !!cursor_visible},
    };
    if (++Quarvel.frames === 1) performance.mark('quarvel first frame');
    Quarvel.tell('screen');
  },

  quarvel_js_next_key__deps: ['$Quarvel', '$QuarvelFolder'],
  quarvel_js_next_key: function () {
    if (!Quarvel.keys.length || QuarvelFolder.moved) return -1;
    var packed = Quarvel.keys.shift();
    if (Quarvel.read) {
      var bytes = [];
      for (var i = 1; i <= (packed & 255); ++i) bytes.push((packed >> (8 * i)) & 255);
      Quarvel.read.push(bytes);
    }
    return packed;
  },

  quarvel_js_wait_for_key__deps: ['$Quarvel', '$QuarvelFolder', '$Asyncify'],
  quarvel_js_wait_for_key: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = setTimeout(function () {
        done();
      }, milliseconds);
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
  quarvel_js_tone: function (hertz, start, length) {
    if (Quarvel.tones) Quarvel.tones.push({hertz: hertz, start: start, length: length});
    if (Quarvel.audio) Quarvel.playTone(Quarvel.audio, hertz, start, length);
  },

  quarvel_js_unsaved_work__deps: ['$Quarvel'],
  quarvel_js_unsaved_work: function (unsaved) {
    Quarvel.unsavedWork = !!unsaved;
  },

  // The folder comes out of the storage once this tab holds it; where the browser refuses
  // its storage the folder lives in memory and every save reports the refusal.
  quarvel_js_mount_folder__deps: ['$Quarvel', '$QuarvelFolder', '$Asyncify'],
  quarvel_js_mount_folder: function (folder, samples) {
    // Inside the sleep: the call is made again when the program wakes.
    return Asyncify.handleSleep(function (wakeUp) {
      var state = 'ready';
      QuarvelFolder.mount(UTF8ToString(folder), UTF8ToString(samples));
      QuarvelFolder.takeLock(function () {
        Quarvel.setStorage('busy');
      }, Quarvel.endHere)
        .then(QuarvelFolder.load)
        .catch(function () {
          state = 'refused';
        })
        .then(QuarvelFolder.startWithSamples)
        .then(function () {
          Quarvel.setStorage(state);
          wakeUp();
        });
    });
  },
});
