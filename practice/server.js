#!/usr/bin/env node
// Serves the practice site on 127.0.0.1 with node's own http module:
//   /                      the lobby
//   /games/canasta         the card table (query options: see page/options.js)
//   /games/canasta/break   the page between games
//   /page/..., /game/...   the page's and the game's modules
// Usage: node practice/server.js [--port N]   (default 8824, or $PRACTICE_PORT)

import http from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.dirname(fileURLToPath(import.meta.url));
const PAGES = {
  '/': 'pages/lobby.html',
  '/games/canasta': 'pages/canasta.html',
  '/games/canasta/break': 'pages/break.html',
};
const STATIC_DIRS = ['page', 'game'];
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8' };

// The file a request path names, or null: only the pages above and files
// inside the static folders, never anything outside them.
export function resolvePath(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (PAGES[decoded]) return path.join(ROOT, PAGES[decoded]);
  const parts = decoded.split('/').filter(Boolean);
  if (parts.length < 2 || !STATIC_DIRS.includes(parts[0])) return null;
  if (parts.some((part) => part === '..' || part === '.' || part.includes('\\'))) return null;
  const file = path.join(ROOT, ...parts);
  return TYPES[path.extname(file)] ? file : null;
}

// The control channel that tools use to drive a page opened with control=1:
// commands go to the page as server-sent events, answers come back by POST.
export class ControlChannel {
  constructor() {
    this.clients = new Set();
    this.pending = new Map();
    this.nextId = 1;
    this.waiters = [];
  }

  // Sends one command to the page connected last and resolves with its answer.
  send(command, timeoutMs = 15000) {
    const id = this.nextId;
    this.nextId += 1;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`no answer to ${JSON.stringify(command)}`));
      }, timeoutMs);
      this.pending.set(id, (result) => {
        clearTimeout(timer);
        resolve(result);
      });
      this.connected(timeoutMs).then((client) => client.write(`data: ${JSON.stringify({ id, command })}\n\n`), reject);
    });
  }

  // Resolves with the newest page connection, waiting for one if none is open.
  connected(timeoutMs = 15000) {
    const newest = [...this.clients].at(-1);
    if (newest) return Promise.resolve(newest);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no page connected')), timeoutMs);
      this.waiters.push((client) => {
        clearTimeout(timer);
        resolve(client);
      });
    });
  }

  // Waits for a page that connects after this call (after a navigation).
  nextConnection(timeoutMs = 15000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no page connected')), timeoutMs);
      this.waiters.push((client) => {
        clearTimeout(timer);
        resolve(client);
      });
    });
  }

  open(request, response) {
    response.writeHead(200, { 'content-type': 'text/event-stream', 'cache-control': 'no-store', connection: 'keep-alive' });
    response.write(': connected\n\n');
    this.clients.add(response);
    request.on('close', () => this.clients.delete(response));
    const waiters = this.waiters.splice(0);
    for (const wake of waiters) wake(response);
  }

  reply(body) {
    const { id, result } = JSON.parse(body);
    const done = this.pending.get(id);
    this.pending.delete(id);
    if (done) done(result);
  }

  close() {
    for (const client of this.clients) client.end();
    this.clients.clear();
  }
}

async function readBody(request) {
  const chunks = [];
  for await (const chunk of request) chunks.push(chunk);
  return Buffer.concat(chunks).toString('utf8');
}

export function createSiteServer({ control = null } = {}) {
  return http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (control && url.pathname === '/control/events') {
      control.open(request, response);
      return;
    }
    if (control && url.pathname === '/control/reply' && request.method === 'POST') {
      try {
        control.reply(await readBody(request));
        response.writeHead(204).end();
      } catch {
        response.writeHead(400).end();
      }
      return;
    }
    const file = request.method === 'GET' || request.method === 'HEAD' ? resolvePath(url.pathname) : null;
    if (!file) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[path.extname(file)], 'cache-control': 'no-store' });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
    }
  });
}

export function portFrom(argv, env) {
  const i = argv.indexOf('--port');
  const raw = i >= 0 ? argv[i + 1] : env.PRACTICE_PORT;
  const port = Number(raw ?? 8824);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`bad port: ${raw}`);
  return port;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const port = portFrom(process.argv.slice(2), process.env);
  const server = createSiteServer();
  server.listen(port, '127.0.0.1', () => {
    console.log(`practice table: http://127.0.0.1:${server.address().port}/games/canasta`);
  });
  const stop = () => server.close(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}
