// Content files that do not come with the first download (cmake/WebContent.cmake): /content/stream.json
// lists them with their hashes, and each catalogue entry's files. Module.fetchContent(files) fetches the
// listed ones not here yet into /content (each once; their addresses carry their hashes, so a cache never
// serves an old one) and resolves once all are there; what cannot be fetched is a warning, and the reader
// finds the file missing. Before main runs, once the saves are read in, the files the page names
// (Module.contentAtStart) are fetched first. Linked after PersistentStorage.js. Only in a page.
if (typeof window !== 'undefined') {
  var contentFolder = '/content/';
  var contentStream = null;
  var contentFetches = {};

  var contentStreamIndex = function () {
    if (contentStream) return contentStream;
    try {
      contentStream = JSON.parse(FS.readFile(contentFolder + 'stream.json', {encoding: 'utf8'}));
    } catch (error) {
      contentStream = {entries: [], streamed: {}};
    }
    return contentStream;
  };

  var fetchContentFile = function (file) {
    var hash = contentStreamIndex().streamed[file];
    if (!hash || FS.analyzePath(contentFolder + file).exists) return Promise.resolve();
    if (contentFetches[file]) return contentFetches[file];
    contentFetches[file] = fetch('content/' + file + '?v=' + hash)
      .then(function (response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile(contentFolder + file, new Uint8Array(bytes));
      })
      .catch(function (error) {
        delete contentFetches[file];
        err('[Warning] ' + file + ' could not be downloaded: ' + error.message);
      });
    return contentFetches[file];
  };

  Module['contentEntries'] = function () {
    return contentStreamIndex().entries;
  };

  Module['fetchContent'] = function (files) {
    return Promise.all(files.map(fetchContentFile));
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('content-stream');
    Module['persistentStorageRead'].then(function () {
      var first = Module['contentAtStart'] ? Module['contentAtStart']() : [];
      return Module['fetchContent'](first);
    }).then(function () {
      removeRunDependency('content-stream');
    });
  });
}
