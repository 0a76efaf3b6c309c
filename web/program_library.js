// The page's side of the programs' run (web/program_bridge.h): the program the address names,
// and each program's start and end, told to the page through the host's `quarvel`.

mergeInto(LibraryManager.library, {
  // What the page asks about the programs, as the module's `programs`.
  $QuarvelPrograms__postset: "Module['programs'] = QuarvelPrograms;",
  $QuarvelPrograms__deps: ['$Quarvel', 'malloc', 'free'],
  $QuarvelPrograms: {
    // Why the programs could not use `bytes` as their file `name`, or '' when they can: the
    // module reads it with the programs' own readers.
    checkFile: function (name, bytes) {
      var stack = stackSave();
      var buffer = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, buffer);
      var problem = UTF8ToString(
        _quarvel_check_file(allocateUTF8OnStack(name), buffer, bytes.length),
      );
      _free(buffer);
      stackRestore(stack);
      return problem;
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
    // ".ANS, .ASC, ...": the art the files panel makes screens of.
    artExtensions: function () {
      return UTF8ToString(_quarvel_art_extensions());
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
