// The site server: which paths it serves and that nothing outside the site
// can be read through it.
import test from 'node:test';
import assert from 'node:assert/strict';
import { createSiteServer, resolvePath, portFrom, ControlChannel } from '../server.js';

test('paths resolve to the pages and the static folders only', () => {
  const cases = [
    ['/', /pages\/lobby\.html$/],
    ['/games/canasta', /pages\/canasta\.html$/],
    ['/games/canasta/break', /pages\/break\.html$/],
    ['/page/table-app.js', /page\/table-app\.js$/],
    ['/game/rules.js', /game\/rules\.js$/],
    ['/page/../server.js', null],
    ['/page/%2e%2e/server.js', null],
    ['/game/..%5c..%5cetc/passwd', null],
    ['/server.js', null],
    ['/page/', null],
    ['/page/notes.txt', null],
    ['/%E0%A4%A', null],
  ];
  for (const [path, want] of cases) {
    const got = resolvePath(path);
    if (want === null) assert.equal(got, null, path);
    else assert.match(got, want, path);
  }
});

test('the port comes from --port, then the environment, then 8824', () => {
  assert.equal(portFrom(['--port', '9001'], {}), 9001);
  assert.equal(portFrom([], { PRACTICE_PORT: '9002' }), 9002);
  assert.equal(portFrom([], {}), 8824);
  assert.throws(() => portFrom(['--port', 'x'], {}));
});

async function withServer(options, body) {
  const server = createSiteServer(options);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    await body(`http://127.0.0.1:${server.address().port}`);
  } finally {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
}

test('the server answers pages and modules and refuses the rest', async () => {
  await withServer({}, async (base) => {
    const game = await fetch(`${base}/games/canasta?seed=3`);
    assert.equal(game.status, 200);
    assert.match(await game.text(), /table-app\.js/);
    const module = await fetch(`${base}/page/layout.js`);
    assert.match(module.headers.get('content-type'), /javascript/);
    assert.equal((await fetch(`${base}/nothing`)).status, 404);
    assert.equal((await fetch(`${base}/control/events`)).status, 404, 'no control channel unless asked for');
  });
});

test('the control channel carries a command to the page and its answer back', async () => {
  const control = new ControlChannel();
  await withServer({ control }, async (base) => {
    const events = await fetch(`${base}/control/events`);
    const reader = events.body.getReader();
    const answered = control.send({ do: 'state' });
    let text = '';
    while (!text.includes('\n\n{') && !/data: .*\n\n/.test(text)) text += new TextDecoder().decode((await reader.read()).value);
    const { id, command } = JSON.parse(text.match(/data: (.*)\n\n/)[1]);
    assert.deepEqual(command, { do: 'state' });
    await fetch(`${base}/control/reply`, { method: 'POST', body: JSON.stringify({ id, result: { screen: 5 } }) });
    assert.deepEqual(await answered, { screen: 5 });
    await reader.cancel();
    control.close();
  });
});
