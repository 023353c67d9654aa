// Serves a built web folder on the loopback interface only, as a static server that sends
// precompressed files does: FILE.gz, when the folder has one and the browser accepts gzip,
// with Content-Encoding: gzip and FILE's own type.
//   node serve.mjs FOLDER [PORT]   (PORT 0: any free port; the address is printed)
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",  // needed for streaming compilation
  ".data": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".xml": "application/xml",
};

// Resolves to { server, address, serveFolder(folder): serve another folder at the same
// address from now on, requests(): the paths asked for so far, in order, log(): each
// request as { path, at (Date.now() when it came), sent (body bytes, -1 for none) } }.
export function serve(folder, port = 0) {
  let root = resolve(folder);
  const requests = [];
  const log = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(path);
    const entry = { path, at: Date.now(), sent: -1 };
    log.push(entry);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const sizeOf = (path) => {
      try {
        const info = statSync(path);
        return info.isFile() ? info.size : -1;
      } catch {
        return -1;
      }
    };
    const inside = file === root || file.startsWith(root + sep);
    let size = inside ? sizeOf(file) : -1;
    let sent = file;
    const headers = {};
    if (size >= 0 && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      const packed = sizeOf(file + ".gz");
      if (packed >= 0) {
        sent = file + ".gz";
        size = packed;
        headers["Content-Encoding"] = "gzip";
      }
    }
    // Whichever was sent, a cache keeps it by the request's encoding.
    if (size >= 0 && sizeOf(file + ".gz") >= 0) headers["Vary"] = "Accept-Encoding";
    if (size < 0 || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(size < 0 ? 404 : 405, { "Content-Type": "text/plain" });
      response.end(size < 0 ? "not found\n" : "method not allowed\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
      ...headers,
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    entry.sent = size;
    createReadStream(sent).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      const serveFolder = (other) => {
        root = resolve(other);
      };
      done({ server, address, serveFolder, requests: () => [...requests],
             log: () => log.map((e) => ({ ...e })) });
    });
  });
}

const invoked = process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname);
if (invoked) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { address } = await serve(folder, Number(port ?? 8080));
  console.log(`Serving ${resolve(folder)} at ${address} (Ctrl-C stops)`);
}
