# Writes the site's service worker (cmake -P): the template with the build's version, a hash
# of every other file of the site, and the list of those files.
# -DSITE=<site folder> -DTEMPLATE=<service-worker.js> -DOUTPUT=<site>/service-worker.js
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
get_filename_component(worker ${OUTPUT} NAME)
list(REMOVE_ITEM files ${worker})
list(SORT files)
set(hashes "")
set(quoted "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} worker_text)
string(REPLACE "const kVersion = 'unstamped';" "const kVersion = '${version}';" worker_text
       "${worker_text}")
string(REPLACE "const kFiles = [];" "const kFiles = [${quoted}];" worker_text "${worker_text}")
file(WRITE ${OUTPUT} "${worker_text}")
