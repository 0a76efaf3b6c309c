// The programs' folder: its files live in the module's memory and each is kept as one
// record in the browser's storage (IndexedDB). A change is written through at once, in one
// transaction holding only the files it touched; a write the storage refuses puts the
// folder back as the storage holds it, so that nothing refused lingers to fail a later
// write. One tab at a time holds the folder (Web Locks); another asks it to move.
//
// The records keep the layout the page has always used (one database named after the
// folder, a record per file keyed by its path), so that a folder kept before stays.

mergeInto(LibraryManager.library, {
  $QuarvelFolder__deps: ['$FS'],
  $QuarvelFolder__postset: 'QuarvelFolder.init();',
  $QuarvelFolder: {
    path: null, // the folder, and the name of its database
    samples: null, // the folder of the samples a new folder starts with
    databaseVersion: 21,
    storeName: 'FILE_DATA',
    lockName: 'quarvel-folder',
    // The longest the storage may take over one write before it counts as refused.
    writeTimeout: 5000,
    database: null, // null: this browser keeps no files for the page
    stored: null, // Map: name -> {bytes, time}, as the storage holds them
    queue: null, // the changes run one after another, in order
    moved: false, // the folder went to another tab: this one writes nothing more
    channel: null,
    releaseLock: null,
    waitingTab: null,

    init: function () {
      QuarvelFolder.stored = new Map();
      QuarvelFolder.queue = Promise.resolve();
    },

    mount: function (path, samples) {
      QuarvelFolder.path = path;
      QuarvelFolder.samples = samples;
    },

    // Whether `path` lies in the folder.
    holds: function (path) {
      return (
        (!!QuarvelFolder.path && path === QuarvelFolder.path) ||
        path.startsWith(QuarvelFolder.path + '/')
      );
    },
    fileOf: function (name) {
      return QuarvelFolder.path + '/' + name;
    },

    // Resolves once this tab holds the folder; `busy` is called first when another tab
    // holds it, and the wait then lasts until moveHere() has been called. `moved` is called
    // when the folder has gone to another tab.
    takeLock: function (busy, moved) {
      var locks = navigator.locks;
      if (!locks) return Promise.resolve();
      return new Promise(function (granted) {
        function hold() {
          QuarvelFolder.listenForMove(moved);
          granted();
          return new Promise(function (release) {
            QuarvelFolder.releaseLock = release;
          });
        }
        locks.request(QuarvelFolder.lockName, {ifAvailable: true}, function (lock) {
          if (lock) return hold();
          QuarvelFolder.waitingTab = function () {
            locks.request(QuarvelFolder.lockName, hold);
          };
          busy();
        });
      });
    },
    // Asks the tab that holds the folder to let it go (it does once its writes are kept).
    moveHere: function () {
      var waiting = QuarvelFolder.waitingTab;
      if (!waiting) return;
      QuarvelFolder.waitingTab = null;
      waiting();
      new BroadcastChannel(QuarvelFolder.lockName).postMessage('move');
    },
    listenForMove: function (moved) {
      if (typeof BroadcastChannel === 'undefined') return;
      QuarvelFolder.channel = new BroadcastChannel(QuarvelFolder.lockName);
      QuarvelFolder.channel.onmessage = function (event) {
        if (event.data !== 'move') return;
        QuarvelFolder.queue.then(function () {
          QuarvelFolder.moved = true;
          QuarvelFolder.channel.close();
          QuarvelFolder.releaseLock();
          moved();
        });
      };
    },

    openDatabase: function () {
      return new Promise(function (opened, failed) {
        var request = indexedDB.open(QuarvelFolder.path, QuarvelFolder.databaseVersion);
        request.onupgradeneeded = function () {
          var database = request.result;
          if (!database.objectStoreNames.contains(QuarvelFolder.storeName)) {
            database
              .createObjectStore(QuarvelFolder.storeName)
              .createIndex('timestamp', 'timestamp', {unique: false});
          }
        };
        request.onsuccess = function () {
          opened(request.result);
        };
        request.onerror = function () {
          failed(request.error);
        };
        request.onblocked = function () {
          failed(new DOMException('blocked', 'AbortError'));
        };
      });
    },

    // Fills the folder from the storage; rejects where the browser keeps nothing (the
    // folder then lives as long as the page, and every write reports the refusal).
    load: function () {
      return QuarvelFolder.openDatabase().then(function (database) {
        return new Promise(function (loaded, failed) {
          var transaction = database.transaction([QuarvelFolder.storeName], 'readonly');
          var prefix = QuarvelFolder.path + '/';
          transaction.objectStore(QuarvelFolder.storeName).openCursor().onsuccess = function (
            event,
          ) {
            var cursor = event.target.result;
            if (!cursor) return;
            var name = String(cursor.key).slice(prefix.length);
            var record = cursor.value;
            if (
              String(cursor.key).startsWith(prefix) &&
              !name.includes('/') &&
              record &&
              record.contents
            ) {
              var kept = {bytes: new Uint8Array(record.contents), time: record.timestamp};
              QuarvelFolder.stored.set(name, kept);
              // A save's temporary file left by an older page is dropped at the first write.
              if (name[0] !== '.') QuarvelFolder.writeBack(name, kept);
            }
            cursor.continue();
          };
          transaction.oncomplete = function () {
            QuarvelFolder.database = database;
            database.onversionchange = function () {
              database.close();
            };
            loaded();
          };
          transaction.onabort = function () {
            failed(transaction.error);
          };
        });
      });
    },

    // A folder seen for the first time starts with the samples. Where the browser keeps
    // nothing they are what the storage is taken to hold, so that a refused save puts
    // them back.
    startWithSamples: function () {
      var samples = QuarvelFolder.samples;
      if (QuarvelFolder.names().length) return Promise.resolve();
      return QuarvelFolder.update(function () {
        FS.readdir(samples).forEach(function (name) {
          if (name[0] === '.') return;
          var bytes = FS.readFile(samples + '/' + name);
          FS.writeFile(QuarvelFolder.fileOf(name), bytes);
          if (!QuarvelFolder.database) {
            QuarvelFolder.stored.set(name, {
              bytes: bytes,
              time: FS.stat(samples + '/' + name).mtime,
            });
          }
        });
      });
    },

    // The folder's files as the programs see them (a name starting with "." is a save's
    // temporary file).
    names: function () {
      return FS.readdir(QuarvelFolder.path)
        .filter(function (name) {
          return name[0] !== '.' && FS.isFile(FS.stat(QuarvelFolder.fileOf(name)).mode);
        })
        .sort();
    },

    // What differs between the folder and the storage: {name, bytes} with bytes null for
    // a file that is gone.
    changes: function () {
      var present = new Set(QuarvelFolder.names());
      var changes = [];
      present.forEach(function (name) {
        var file = QuarvelFolder.fileOf(name);
        var bytes = FS.readFile(file);
        var kept = QuarvelFolder.stored.get(name);
        var same =
          kept &&
          kept.bytes.length === bytes.length &&
          kept.bytes.every(function (byte, at) {
            return byte === bytes[at];
          });
        if (!same) changes.push({name: name, bytes: bytes, time: FS.stat(file).mtime});
      });
      QuarvelFolder.stored.forEach(function (bytes, name) {
        if (!present.has(name)) changes.push({name: name, bytes: null});
      });
      return changes;
    },

    // Writes `changes` in one transaction; rejects with the storage's reason.
    write: function (changes) {
      return new Promise(function (written, refused) {
        var settled = false;
        function settle(error) {
          if (settled) return;
          settled = true;
          clearTimeout(timer);
          if (error) refused(error);
          else written();
        }
        var timer = setTimeout(function () {
          QuarvelFolder.abort(transaction);
          settle(new DOMException('The storage did not answer', 'TimeoutError'));
        }, QuarvelFolder.writeTimeout);
        var transaction = null;
        try {
          if (QuarvelFolder.moved) {
            throw new DOMException('Quarvel is open in another tab', 'InvalidStateError');
          }
          if (!QuarvelFolder.database) {
            throw new DOMException(
              'This browser keeps no files for this page',
              'NotSupportedError',
            );
          }
          transaction = QuarvelFolder.database.transaction([QuarvelFolder.storeName], 'readwrite');
          var files = transaction.objectStore(QuarvelFolder.storeName);
          changes.forEach(function (change) {
            var key = QuarvelFolder.fileOf(change.name);
            if (!change.bytes) {
              files.delete(key);
              return;
            }
            files.put({timestamp: change.time, mode: 33206, contents: change.bytes.slice()}, key);
          });
        } catch (error) {
          QuarvelFolder.abort(transaction);
          settle(error);
          return;
        }
        transaction.oncomplete = function () {
          // Even when it comes too late for the caller, the storage holds these now.
          changes.forEach(function (change) {
            if (change.bytes) {
              QuarvelFolder.stored.set(change.name, {bytes: change.bytes, time: change.time});
            } else {
              QuarvelFolder.stored.delete(change.name);
            }
          });
          settle(null);
        };
        transaction.onabort = function () {
          settle(transaction.error || new DOMException('The write was aborted', 'AbortError'));
        };
      });
    },

    // Aborts a transaction that may have finished already (abort then throws).
    abort: function (transaction) {
      try {
        if (transaction) transaction.abort();
      } catch {
        // It has finished: its own events tell how.
      }
    },

    // A file as the storage holds it, its time of change included.
    writeBack: function (name, kept) {
      var file = QuarvelFolder.fileOf(name);
      FS.writeFile(file, kept.bytes);
      var time = new Date(kept.time).getTime();
      if (time) FS.utime(file, time, time);
    },
    // The folder as the storage holds it again, for the files of `changes`.
    putBack: function (changes) {
      changes.forEach(function (change) {
        var kept = QuarvelFolder.stored.get(change.name);
        try {
          if (kept) QuarvelFolder.writeBack(change.name, kept);
          else FS.unlink(QuarvelFolder.fileOf(change.name));
        } catch {
          // Already as the storage holds it.
        }
      });
    },

    // Runs `change` on the folder (nothing: the program changed it) and writes what
    // differs then. Resolves with null when the storage holds it all, else with
    // {error, refused: [{name, bytes}]}: the folder is as before and `refused` the files
    // that could not be kept.
    update: function (change) {
      var run = QuarvelFolder.queue.then(function () {
        try {
          if (change) change();
        } catch (error) {
          QuarvelFolder.putBack(QuarvelFolder.changes());
          return {error: error, refused: []};
        }
        var changes = QuarvelFolder.changes();
        if (!changes.length) return null;
        return QuarvelFolder.write(changes).then(
          function () {
            return null;
          },
          function (error) {
            QuarvelFolder.putBack(changes);
            var refused = changes.filter(function (change) {
              return change.bytes;
            });
            return {error: error, refused: refused};
          },
        );
      });
      QuarvelFolder.queue = run.catch(function () {});
      return run;
    },
  },
});
