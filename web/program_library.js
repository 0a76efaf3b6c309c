// The page's side of the programs' run (web/program_bridge.h): the program the address names,
// and each program's start and end, told to the page through the host's `quarvel`.

mergeInto(LibraryManager.library, {
  // What the page asks about the programs, as the module's `programs`.
  $QuarvelPrograms__postset: "Module['programs'] = QuarvelPrograms;",
  $QuarvelPrograms__deps: ['$Quarvel', 'malloc', 'free'],
  $QuarvelPrograms: {
    // What the file `name` the user brings gives the programs' folder, as the module's own
    // readers and scntool's import find: {files: [{name, bytes}], notes: [...]}, or
    // {refusal} with the reason.
    takeFile: function (name, bytes) {
      var stack = stackSave();
      var buffer = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, buffer);
      var count = _quarvel_take_file(allocateUTF8OnStack(name), buffer, bytes.length);
      _free(buffer);
      stackRestore(stack);
      var text = UTF8ToString(_quarvel_answer_text());
      if (!count) return {refusal: text};
      var files = [];
      for (var index = 0; index < count; ++index) {
        var fileName = UTF8ToString(_quarvel_taken_file(index));
        files.push({name: fileName, bytes: QuarvelPrograms.answerBytes()});
      }
      return {files: files, notes: text.split('\n').filter(Boolean)};
    },
    // The show file `show` and its screens as a zip archive: {bytes, missing: [screens the
    // show names that are not in the folder]}; throws the reason when a file cannot be read.
    showArchive: function (show) {
      var answer = QuarvelPrograms.askAboutShow(show, function (name) {
        return _quarvel_show_archive(name);
      });
      return {bytes: answer.bytes, missing: answer.text.split('\n').filter(Boolean)};
    },
    // The show's contact sheet: {width, height, rgba, tiles: [what each tile shows]}.
    showSheet: function (show) {
      var width = _malloc(4);
      try {
        var answer = QuarvelPrograms.askAboutShow(show, function (name) {
          return _quarvel_show_sheet(name, width);
        });
        var across = HEAP32[width >> 2];
        return {
          width: across,
          height: answer.bytes.length / 4 / across,
          rgba: answer.bytes,
          tiles: answer.text.split('\n').filter(Boolean),
        };
      } finally {
        _free(width);
      }
    },
    askAboutShow: function (show, ask) {
      var stack = stackSave();
      var made = ask(allocateUTF8OnStack(show));
      stackRestore(stack);
      var text = UTF8ToString(_quarvel_answer_text());
      if (!made) throw new Error(text);
      return {bytes: QuarvelPrograms.answerBytes(), text: text};
    },
    answerBytes: function () {
      var at = _quarvel_answer_bytes();
      return HEAPU8.slice(at, at + _quarvel_answer_size());
    },
    // ".ANS, .ASC, ...": the art the files panel makes screens of.
    artExtensions: function () {
      return UTF8ToString(_quarvel_art_extensions());
    },
    // Puts back the samples as shipped and the shipped question files (the folder's own
    // question files go), in one write; resolves as the host's changeFiles does.
    restoreSamples: function () {
      var shipped = Quarvel.samples();
      var replaced = shipped
        .map(function (file) {
          return file.name;
        })
        .concat(QuarvelPrograms.questionFiles())
        .map(Quarvel.existingName)
        .filter(function (name) {
          return name;
        });
      return Quarvel.changeFiles({remove: replaced, add: shipped});
    },
    questionFiles: function () {
      return UTF8ToString(_quarvel_question_files()).trim().split(' ');
    },
    // The name the menu runs under.
    menu: function () {
      return UTF8ToString(_quarvel_menu_program());
    },
  },

  quarvel_js_start_program__deps: ['$Quarvel', '$QuarvelPrograms'],
  quarvel_js_start_program: function (out, size) {
    stringToUTF8(new URLSearchParams(location.search).get('program') || '', out, size);
  },

  quarvel_js_start_command__deps: ['$Quarvel'],
  quarvel_js_start_command: function (out, size) {
    stringToUTF8(new URLSearchParams(location.search).get('show') || '', out, size);
  },

  quarvel_js_program_started__deps: ['$Quarvel'],
  quarvel_js_program_started: function (name) {
    Quarvel.unsavedWork = false;
    Quarvel.program = UTF8ToString(name);
    Quarvel.ended = null;
    Quarvel.tell('program', Quarvel.program);
  },

  // Sleeps until the user chooses the way on (startAgain): 0 for the first program again,
  // 1 for the menu.
  quarvel_js_program_ended__deps: ['$Quarvel', '$Asyncify'],
  quarvel_js_program_ended: function (report) {
    var text = UTF8ToString(report);
    Quarvel.unsavedWork = false;
    return Asyncify.handleSleep(function (wakeUp) {
      Quarvel.ended = {report: text};
      Quarvel.startAgain = function (choice) {
        Quarvel.startAgain = null;
        wakeUp(choice === 'menu' ? 1 : 0);
      };
      Quarvel.tell('ended', text);
    });
  },
});
