// A static web server for the web edition's folder, on 127.0.0.1 unless told
// another address to listen on (0.0.0.0 or :: for every one of the machine's).
//   node tools/serve_web.js FOLDER [PORT] [ADDRESS]     (PORT 0: any free port)
// Used by tools/serve_web.sh and by the browser tests, which require() it.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  // The browser compiles the game while it downloads only when told it is WebAssembly.
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
};

function notFound(response, status = 404) {
  response.writeHead(status, { "Content-Type": "text/plain" });
  response.end(status === 404 ? "Not found\n" : "Bad request\n");
}

// Whether an If-None-Match header names tag (or is "*"); weak tags count.
function matches(header, tag) {
  if (!header) return false;
  const tags = header.split(",").map((t) => t.trim().replace(/^W\//, ""));
  return tags.some((t) => t === tag || t === "*");
}

// Serves folder at address (127.0.0.1 unless given); calls ready(server, port)
// once it listens.
function serve(folder, port, ready, address = "127.0.0.1") {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let file;
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      file = path.join(root, decodeURIComponent(url.pathname));
      if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    } catch (e) {
      notFound(response, 400); // an address that does not decode
      return;
    }
    // Nothing outside the folder, nor in a folder beside it of a longer name.
    if (!file.startsWith(root + path.sep) || file.includes("\0")) {
      notFound(response);
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        notFound(response);
        return;
      }
      // A tag of the contents, so that a browser asking again (the service
      // worker does at its install) is answered "not modified" without the body.
      const tag = `"${crypto.createHash("sha256").update(body).digest("base64url")}"`;
      // A rebuilt edition is fetched anew at the next load.
      const headers = { "Cache-Control": "no-cache", ETag: tag };
      if (matches(request.headers["if-none-match"], tag)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      headers["Content-Type"] = TYPES[path.extname(file)] || "application/octet-stream";
      response.writeHead(200, headers);
      response.end(body);
    });
  });
  server.listen(port, address, () => ready(server, server.address().port));
  return server;
}

// The port a command line names: a whole number from 0 to 65535, else null.
function portOf(text) {
  if (!/^[0-9]{1,5}$/.test(text)) return null;
  const port = Number(text);
  return port <= 65535 ? port : null;
}

// The address a command line names to listen on: an IPv4 or IPv6 address as
// it is written (no host name, no zone), else null.
function addressOf(text) {
  return net.isIP(text) !== 0 && !text.includes("%") ? text : null;
}

// Whether address is this machine's alone (loopback).
function isLoopback(address) {
  return /^127\./.test(address) || address === "::1" || /^::ffff:127\./i.test(address);
}

// The URLs of the page served at address and port: for 0.0.0.0 and :: one for
// each of the machine's addresses (but the link-local ones, which need a zone).
function urlsOf(address, port) {
  const url = (a) => `http://${net.isIPv6(a) ? `[${a}]` : a}:${port}/`;
  if (address !== "0.0.0.0" && address !== "::") return [url(address)];
  const addresses = Object.values(os.networkInterfaces()).flat()
    .filter((i) => (address === "::" || i.family === "IPv4" || i.family === 4) &&
                   !/^fe80:/i.test(i.address))
    .map((i) => i.address);
  return addresses.length ? addresses.map(url) : [url(address)];
}

module.exports = { serve, portOf, addressOf, isLoopback, urlsOf };

if (require.main === module) {
  const [folder, port = "8080", address = "127.0.0.1"] = process.argv.slice(2);
  if (portOf(port) === null) {
    const rule = "a port is a whole number from 1 to 65535 (0: any free one)";
    console.error(`serve_web: ${rule}, not "${port}"`);
    process.exit(2);
  }
  if (addressOf(address) === null) {
    const rule = "an address to listen on is an IPv4 or IPv6 address (0.0.0.0 or :: for all)";
    console.error(`serve_web: ${rule}, not "${address}"`);
    process.exit(2);
  }
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve_web: no web edition in ${folder || "(no folder given)"}`);
    process.exit(1);
  }
  const server = serve(folder, portOf(port), (_, actual) => {
    const urls = urlsOf(address, actual);
    if (isLoopback(address)) {
      console.log(`Gridvane is served at ${urls[0]} (Ctrl-C stops it)`);
      return;
    }
    const list = urls.map((u) => `  ${u}\n`).join("");
    console.log(`Gridvane is served at (Ctrl-C stops it):\n${list}` +
                "Off localhost the page plays over http too, but a browser keeps it for offline\n" +
                "play and offers to install it only when it is served over https.");
  }, address);
  server.on("error", (err) => {
    console.error(`serve_web: ${err.message}`);
    process.exit(1);
  });
}
