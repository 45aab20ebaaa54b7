import { test } from 'node:test';
import assert from 'node:assert/strict';
import { emptyJournal, readJournal, recordGameEnd, recordRequest, watchPresses } from '../page/journal.js';

// A window with the storage and event registration the journal uses.
function fakeWindow(storage = new Map()) {
  const listeners = [];
  return {
    storage,
    sessionStorage: {
      getItem: (k) => (storage.has(k) ? storage.get(k) : null),
      setItem: (k, v) => storage.set(k, String(v)),
    },
    addEventListener: (type, fn) => listeners.push({ type, fn }),
    press() { for (const l of listeners) if (l.type === 'mousedown') l.fn({}); },
  };
}

test('the journal outlives the page: a second page of the same tab reads what the first wrote', () => {
  const storage = new Map();
  const first = fakeWindow(storage);
  watchPresses(first);
  first.press();
  recordRequest(first, 'meld button', { ok: true }, true);
  recordRequest(first, 'discard button', { ok: false, error: 'Select one card to discard.' });
  recordGameEnd(first, { winner: 0, scores: [120, 40], handNumber: 2 });

  const second = fakeWindow(storage);
  watchPresses(second);
  second.press();
  assert.deepEqual(readJournal(second), {
    presses: 2,
    requests: 2,
    refused: [{ kind: 'discard button', error: 'Select one card to discard.' }],
    melds: 1,
    games: [{ won: true, scores: [120, 40], hands: 2 }],
  });
});

test('unreadable or refused storage gives an empty journal and never throws', () => {
  for (const stored of ['not json', 'null', '42']) {
    const win = fakeWindow(new Map([['practice-journal', stored]]));
    assert.deepEqual(readJournal(win), emptyJournal());
  }
  const full = fakeWindow();
  full.sessionStorage.setItem = () => { throw new Error('QuotaExceededError'); };
  assert.doesNotThrow(() => recordRequest(full, 'stock', { ok: true }));
  assert.deepEqual(readJournal(full), emptyJournal());
});
