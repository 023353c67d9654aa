// Serves a built web folder on the loopback interface only.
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
// address from now on, requests(): the paths asked for so far, in order }.
export function serve(folder, port = 0) {
  let root = resolve(folder);
  const requests = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(path);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    let size = -1;
    try {
      if (file === root || file.startsWith(root + sep)) {
        const info = statSync(file);
        if (info.isFile()) size = info.size;
      }
    } catch {
      size = -1;
    }
    if (size < 0 || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(size < 0 ? 404 : 405, { "Content-Type": "text/plain" });
      response.end(size < 0 ? "not found\n" : "method not allowed\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      const serveFolder = (other) => {
        root = resolve(other);
      };
      done({ server, address, serveFolder, requests: () => [...requests] });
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
