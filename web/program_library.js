// The page's side of the programs' run (web/program_bridge.h): the program the address names,
// and each program's start and end, told to the page through the host's `quarvel`.

mergeInto(LibraryManager.library, {
  // What the page asks about the programs, as the module's `programs`.
  $QuarvelPrograms__postset: "Module['programs'] = QuarvelPrograms;",
  $QuarvelPrograms: {
    // Whether the programs' folder takes a file of this name: the module judges names as the
    // programs will.
    takesFile: function (name) {
      var stack = stackSave();
      var taken = _quarvel_takes_file(allocateUTF8OnStack(name));
      stackRestore(stack);
      return taken !== 0;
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
    Quarvel.program = UTF8ToString(name);
    Quarvel.ended = null;
    Quarvel.tell('program', Quarvel.program);
  },

  // Sleeps until the user chooses the way on (startAgain): 0 for the first program again,
  // 1 for the menu.
  quarvel_js_program_ended__deps: ['$Quarvel', '$Asyncify'],
  quarvel_js_program_ended: function (report) {
    var text = UTF8ToString(report);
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
