// A static web server for the web edition's folder, on 127.0.0.1 only.
//   node tools/serve_web.js FOLDER [PORT]     (PORT 0: any free port)
// Used by tools/serve_web.sh and by the browser tests, which require() it.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  // The browser compiles the game while it downloads only when told it is WebAssembly.
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves folder; calls ready(server, port) once it listens.
function serve(folder, port, ready) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) file = root; // nothing outside the folder
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (err, body) => {
      if (err) {
        response.writeHead(404, { "Content-Type": "text/plain" });
        response.end("Not found\n");
        return;
      }
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        // A rebuilt edition is fetched anew at the next load.
        "Cache-Control": "no-cache",
      });
      response.end(body);
    });
  });
  server.listen(port, "127.0.0.1", () => ready(server, server.address().port));
  return server;
}

// The port a command line names: a whole number from 0 to 65535, else null.
function portOf(text) {
  if (!/^[0-9]{1,5}$/.test(text)) return null;
  const port = Number(text);
  return port <= 65535 ? port : null;
}

module.exports = { serve, portOf };

if (require.main === module) {
  const [folder, port = "8080"] = process.argv.slice(2);
  if (portOf(port) === null) {
    const rule = "a port is a whole number from 1 to 65535 (0: any free one)";
    console.error(`serve_web: ${rule}, not "${port}"`);
    process.exit(2);
  }
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve_web: no web edition in ${folder || "(no folder given)"}`);
    process.exit(1);
  }
  const server = serve(folder, portOf(port), (_, actual) => {
    console.log(`Gridvane is served at http://127.0.0.1:${actual}/ (Ctrl-C stops it)`);
  });
  server.on("error", (err) => {
    console.error(`serve_web: ${err.message}`);
    process.exit(1);
  });
}
