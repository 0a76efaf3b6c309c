// The files panel's own module (web/files_panel.cpp), as the module's `files`: art made into
// screens, and a show's zip archive and contact sheet from a copy of the programs' folder.

mergeInto(LibraryManager.library, {
  // The module's main hands the page its services.
  quarvel_js_files_ready__deps: ['$QuarvelFiles'],
  quarvel_js_files_ready: function () {
    Module['files'] = QuarvelFiles;
  },

  $QuarvelFiles__deps: ['$FS', 'malloc', 'free'],
  $QuarvelFiles: {
    folder: '/folder',

    // Whether the panel makes screens of the file `name`.
    isArt: function (name) {
      var stack = stackSave();
      var art = _quarvel_is_art(allocateUTF8OnStack(name));
      stackRestore(stack);
      return !!art;
    },
    // The screens of the art `bytes` named `name`, as scntool's import makes them:
    // {files: [{name, bytes}], notes: [...]}, or {refusal} with scntool's reason.
    screensOfArt: function (name, bytes) {
      var stack = stackSave();
      var buffer = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, buffer);
      var count = _quarvel_screens_of_art(allocateUTF8OnStack(name), buffer, bytes.length);
      _free(buffer);
      stackRestore(stack);
      var text = UTF8ToString(_quarvel_answer_text());
      if (!count) return {refusal: text};
      var files = [];
      for (var index = 0; index < count; ++index) {
        var screen = UTF8ToString(_quarvel_made_screen(index));
        files.push({name: screen, bytes: QuarvelFiles.answerBytes()});
      }
      return {files: files, notes: QuarvelFiles.lines(text)};
    },
    // The show file `show` of `folder` (the programs' files: {name, bytes, modified}) and
    // its screens as a zip archive: {bytes, missing: [screens it names that are not there]};
    // throws the reason when a file cannot be read.
    showArchive: function (show, folder) {
      var answer = QuarvelFiles.askAboutShow(show, folder, function (name) {
        return _quarvel_show_archive(name);
      });
      return {bytes: answer.bytes, missing: QuarvelFiles.lines(answer.text)};
    },
    // The show's contact sheet: {width, height, rgba, tiles: [what each tile shows]}.
    showSheet: function (show, folder) {
      var width = _malloc(4);
      try {
        var answer = QuarvelFiles.askAboutShow(show, folder, function (name) {
          return _quarvel_show_sheet(name, width);
        });
        var across = HEAP32[width >> 2];
        return {
          width: across,
          height: answer.bytes.length / 4 / across,
          rgba: answer.bytes,
          tiles: QuarvelFiles.lines(answer.text),
        };
      } finally {
        _free(width);
      }
    },

    // Makes the module's folder a copy of `files`, times of change included.
    copyFolder: function (files) {
      var folder = QuarvelFiles.folder;
      if (FS.analyzePath(folder).exists) {
        FS.readdir(folder).forEach(function (name) {
          if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
        });
      } else {
        FS.mkdir(folder);
      }
      files.forEach(function (file) {
        var path = folder + '/' + file.name;
        FS.writeFile(path, file.bytes);
        var time = new Date(file.modified).getTime();
        if (time) FS.utime(path, time, time);
      });
    },
    askAboutShow: function (show, folder, ask) {
      QuarvelFiles.copyFolder(folder);
      var stack = stackSave();
      var made = ask(allocateUTF8OnStack(show));
      stackRestore(stack);
      var text = UTF8ToString(_quarvel_answer_text());
      if (!made) throw new Error(text);
      return {bytes: QuarvelFiles.answerBytes(), text: text};
    },
    answerBytes: function () {
      var at = _quarvel_answer_bytes();
      return HEAPU8.slice(at, at + _quarvel_answer_size());
    },
    lines: function (text) {
      return text.split('\n').filter(Boolean);
    },
  },
});
