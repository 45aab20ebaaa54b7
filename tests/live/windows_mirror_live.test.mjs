// The Windows build's test mirror on a real desktop: scripts/windows/mirror
// shows the practice site, rendered by a headless Chromium, in a Win32 window
// under Wine. What a Windows program finds there is checked from inside Wine
// (tovel-mirror-probe finds the window the way the assistant does and reads
// the screen); input is given as a person's would be, through X (xdotool),
// and the page's control channel tells what reached the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { lobbyButtons } from '../../practice/page/site-pages.js';
import { pollUntil, sleep, startDesktop } from './live_session.mjs';
import { MIRROR_EXE as EXE, PROBE, START_DEADLINE_MS, findWindows, startMirror, wineEnv } from './windows_session.mjs';

const run = promisify(execFile);
const PAGE_DEADLINE_MS = 10000;
const PAGE = { width: 824, height: 588 };

// The page child's pixels as a Windows program reads them from the screen.
async function capturePage(env, prefix) {
  const folder = mkdtempSync(path.join(tmpdir(), 'tovel-mirror-capture-'));
  try {
    const file = path.join(folder, 'page.raw');
    await run('wine', [PROBE, 'capture', `Z:${file}`], { env: wineEnv(env, prefix), timeout: 30000 });
    const bytes = readFileSync(file);
    return { width: bytes.readUInt32LE(0), height: bytes.readUInt32LE(4), bgrx: bytes.subarray(8) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Pixels of `capture` that differ from the page canvas's own, over the
// canvas's area, with the first few for the message.
function mismatches(capture, canvas) {
  const wrong = [];
  for (let y = 0; y < canvas.height; y += 1) {
    for (let x = 0; x < canvas.width; x += 1) {
      const c = (y * capture.width + x) * 4;
      const p = (y * canvas.width + x) * 4;
      if (capture.bgrx[c + 2] !== canvas.rgba[p] || capture.bgrx[c + 1] !== canvas.rgba[p + 1] || capture.bgrx[c] !== canvas.rgba[p + 2]) {
        wrong.push({ x, y, shown: [capture.bgrx[c + 2], capture.bgrx[c + 1], capture.bgrx[c]], page: [...canvas.rgba.subarray(p, p + 3)] });
      }
    }
  }
  return { count: wrong.length, first: wrong.slice(0, 3) };
}

async function xdotool(env, ...args) {
  await run('xdotool', args.map(String), { env, timeout: 10000 });
}

const state = (site) => site.command({ do: 'state' });
const metrics = (site) => site.command({ do: 'metrics' });

test('the mirror shows the practice site in a Chrome-class window under Wine and passes input back',
  { timeout: START_DEADLINE_MS + 240000 }, async (t) => {
    assert.ok(existsSync(EXE), `no mirror window program at ${EXE}: build the windows preset first`);
    assert.ok(existsSync(PROBE), `no probe at ${PROBE}`);
    const env = startDesktop(t);
    const site = await startSite();
    t.after(() => site.close());
    const mirror = await startMirror(t, env, `${site.base}/?control=1`, PAGE);
    await site.control.connected(PAGE_DEADLINE_MS);
    assert.ok(mirror.prefix && existsSync(mirror.prefix), `the mirror names its Wine prefix: ${mirror.lines.join(' | ')}`);
    let page = null; // the page child's screen rectangle, from the Windows side

    await t.test('a Windows program finds the frame of class Chrome_WidgetWin_1 with its page child, titled after the page', async () => {
      const windows = await pollUntil(() => findWindows(env, mirror.prefix),
        (found) => found.length === 1 && found[0].title === 'Card Club - Lobby - Chromium', PAGE_DEADLINE_MS);
      assert.equal(windows.length, 1, JSON.stringify(windows));
      const [frame] = windows;
      assert.equal(frame.class, 'Chrome_WidgetWin_1');
      assert.equal(frame.title, 'Card Club - Lobby - Chromium');
      assert.ok(frame.page, 'the frame has a page child');
      assert.equal(frame.page.class, 'Chrome_RenderWidgetHostHWND');
      assert.deepEqual(frame.page.client, [PAGE.width, PAGE.height]);
      page = { left: frame.page.rect[0], top: frame.page.rect[1] };
      const viewport = await metrics(site);
      assert.deepEqual([viewport.innerWidth, viewport.innerHeight, viewport.devicePixelRatio], [PAGE.width, PAGE.height, 1]);
    });

    await t.test('the page child shows exactly the pixels the page drew', async () => {
      const capture = await capturePage(env, mirror.prefix);
      assert.deepEqual([capture.width, capture.height], [PAGE.width, PAGE.height]);
      const diff = mismatches(capture, await site.canvasImage(PAGE.width, PAGE.height));
      assert.equal(diff.count, 0, `pixels differ, first: ${JSON.stringify(diff.first)}`);
    });

    await t.test('a pointer move reaches the page at the pixel it was made at', async () => {
      // The lobby's button takes the pointer up to 4 pixels outside its
      // edges, so a move one pixel further out must not reach it. The cases
      // alternate, so that each one changes what the page reports.
      const play = lobbyButtons(PAGE.width).play;
      const midX = Math.round((play.left + play.right) / 2);
      const midY = Math.round((play.top + play.bottom) / 2);
      const cases = [
        { x: play.left - 4, y: midY, hover: 'play' }, { x: play.left - 5, y: midY, hover: null },
        { x: play.right + 4, y: midY, hover: 'play' }, { x: play.right + 5, y: midY, hover: null },
        { x: midX, y: play.top - 4, hover: 'play' }, { x: midX, y: play.top - 5, hover: null },
        { x: midX, y: play.bottom + 4, hover: 'play' }, { x: midX, y: play.bottom + 5, hover: null },
      ];
      for (const c of cases) {
        await xdotool(env, 'mousemove', page.left + c.x, page.top + c.y);
        const seen = await pollUntil(() => state(site), (s) => s.hover === c.hover, PAGE_DEADLINE_MS, 50);
        assert.equal(seen.hover, c.hover, `pointer at page (${c.x}, ${c.y})`);
      }
    });

    await t.test('frames follow a changing page at 20 or more a second, and end on what the page shows', async () => {
      const from = Date.now();
      let changes = 0;
      while (Date.now() - from < 4000) {
        await site.command({ do: 'hover', target: changes % 2 ? 'play' : null });
        changes += 1;
        await sleep(10);
      }
      await sleep(1500);
      const during = mirror.stats.filter((s) => s.at > from + 1500 && s.at <= from + 4500).map((s) => s.perSecond);
      assert.ok(changes / 4 >= 25, `the page changed ${changes / 4} times a second, too few to measure by`);
      assert.ok(during.length >= 2 && Math.min(...during) >= 20, `frames drawn a second while the page changed: ${during}`);
      const diff = mismatches(await capturePage(env, mirror.prefix), await site.canvasImage(PAGE.width, PAGE.height));
      assert.equal(diff.count, 0, `after the changes the window shows another picture, first: ${JSON.stringify(diff.first)}`);
    });

    await t.test('presses reach the page at their pixel: left, right and with Shift', async () => {
      // A press on the play button opens the card table; one a pixel beyond
      // the button's slack is a press on the lobby that does nothing.
      const play = lobbyButtons(PAGE.width).play;
      const y = Math.round((play.top + play.bottom) / 2);
      const before = (await state(site)).journal.presses;
      await xdotool(env, 'mousemove', page.left + play.left - 5, page.top + y, 'click', 1);
      await xdotool(env, 'click', 3);
      const missed = await pollUntil(() => state(site), (s) => s.journal.presses === before + 2, PAGE_DEADLINE_MS, 50);
      assert.equal(missed.journal.presses, before + 2, 'the left and the right press both reached the page');
      assert.equal(missed.page, 'lobby', 'a press beside the button opened nothing');

      const opened = site.control.nextConnection(PAGE_DEADLINE_MS);
      await xdotool(env, 'mousemove', page.left + play.left - 4, page.top + y, 'click', 1);
      await opened;
      const table = await pollUntil(() => state(site), (s) => s.page === 'game' && s.phase, PAGE_DEADLINE_MS);
      assert.equal(table.page, 'game', 'a press on the button\'s edge opened the table');
      const titled = await pollUntil(() => findWindows(env, mirror.prefix),
        (found) => found[0]?.title === 'Canasta - Practice Table - Chromium', PAGE_DEADLINE_MS);
      assert.equal(titled[0]?.title, 'Canasta - Practice Table - Chromium', 'the title follows the page');

      // On the table: draw from the stock, then Shift adds cards to the
      // raised ones where a plain press raises only the card pressed.
      await pollUntil(() => state(site), (s) => s.buttons.stock, PAGE_DEADLINE_MS);
      await xdotool(env, 'mousemove', page.left + 310, page.top + 240, 'click', 1);
      const drawn = await pollUntil(() => state(site), (s) => s.phase !== table.phase, PAGE_DEADLINE_MS, 50);
      assert.notEqual(drawn.phase, table.phase, 'a press on the stock drew a card');
      const [a, b, c] = drawn.hand;
      const pressCard = async (card, shift) => {
        await xdotool(env, 'mousemove', page.left + card.x + 8, page.top + card.y + 8);
        if (shift) await xdotool(env, 'keydown', 'shift');
        await xdotool(env, 'click', 1);
        if (shift) await xdotool(env, 'keyup', 'shift');
      };
      const raised = (s) => s.hand.filter((card) => card.raised).map((card) => card.id).sort();
      const steps = [
        { card: a, shift: false, raised: [a.id] },
        { card: b, shift: true, raised: [a.id, b.id].sort() },
        { card: c, shift: false, raised: [c.id] },
      ];
      for (const step of steps) {
        await pressCard(step.card, step.shift);
        const seen = await pollUntil(() => state(site), (s) => JSON.stringify(raised(s)) === JSON.stringify(step.raised), PAGE_DEADLINE_MS, 50);
        assert.deepEqual(raised(seen), step.raised, `after ${step.shift ? 'a Shift-' : 'a plain '}press on card ${step.card.id}`);
      }
    });

    await t.test('resizing the window resizes the page it shows', async () => {
      const frameWindow = mirror.window;
      const sizes = [
        { by: 'the assistant\'s way (SetWindowPos from Windows)', width: 900, height: 640,
          resize: () => run('wine', [PROBE, 'resize-page', 900, 640].map(String), { env: wineEnv(env, mirror.prefix), timeout: 30000 }) },
        { by: 'the window manager (X)', width: 700, height: 500, resize: () => xdotool(env, 'windowsize', frameWindow, 700, 500) },
        { by: 'the assistant\'s way back to the table\'s size', width: PAGE.width, height: PAGE.height,
          resize: () => run('wine', [PROBE, 'resize-page', PAGE.width, PAGE.height].map(String), { env: wineEnv(env, mirror.prefix), timeout: 30000 }) },
      ];
      for (const size of sizes) {
        await size.resize();
        const found = await pollUntil(() => findWindows(env, mirror.prefix),
          (w) => w[0]?.page?.client[0] === size.width && w[0]?.page?.client[1] === size.height, PAGE_DEADLINE_MS);
        assert.deepEqual(found[0].page.client, [size.width, size.height], `page child after a resize by ${size.by}`);
        const viewport = await pollUntil(() => metrics(site), (m) => m.innerWidth === size.width && m.innerHeight === size.height, PAGE_DEADLINE_MS);
        assert.deepEqual([viewport.innerWidth, viewport.innerHeight], [size.width, size.height], `viewport after a resize by ${size.by}`);
        // The table's canvas keeps its size; what of it fits must show exactly.
        const capture = await pollUntil(() => capturePage(env, mirror.prefix), (c) => c.width === size.width && c.height === size.height, PAGE_DEADLINE_MS);
        const canvas = await site.canvasImage(PAGE.width, PAGE.height);
        const visible = { width: Math.min(PAGE.width, size.width), height: Math.min(PAGE.height, size.height) };
        const cropped = { ...visible, rgba: new Uint8Array(visible.width * visible.height * 4) };
        for (let y = 0; y < visible.height; y += 1) {
          cropped.rgba.set(canvas.rgba.subarray(y * PAGE.width * 4, (y * PAGE.width + visible.width) * 4), y * visible.width * 4);
        }
        const diff = await pollUntil(async () => mismatches(await capturePage(env, mirror.prefix), cropped), (d) => d.count === 0, PAGE_DEADLINE_MS);
        assert.equal(diff.count, 0, `pixels after a resize by ${size.by}, first: ${JSON.stringify(diff.first)}`);
      }
    });

    await t.test('SIGTERM stops the mirror and removes the Wine prefix it made', async () => {
      mirror.child.kill('SIGTERM');
      const ended = await Promise.race([mirror.exited, sleep(30000).then(() => null)]);
      assert.deepEqual(ended, { code: 0, signal: null });
      assert.equal(existsSync(mirror.prefix), false, `${mirror.prefix} is left behind`);
    });
  });
