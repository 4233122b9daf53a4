# Sourced before any emscripten command of the browser build.
# Debian's emscripten finds its JavaScript optimiser's parser (acorn) through Debian's Node module folder, which a
# Node.js from elsewhere does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
