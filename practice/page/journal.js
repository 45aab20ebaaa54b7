// What happened in this browser tab across the site's pages (the game, the
// page between games, the lobby), kept in sessionStorage so that it survives
// the navigation from one page to the next. Tools and live tests read it
// through practiceState() to check a whole visit: every mouse press the page
// received, every request of the person's seat the game refused, and how
// each game ended.

const KEY = 'practice-journal';

export function emptyJournal() {
  return { presses: 0, requests: 0, refused: [], melds: 0, games: [] };
}

export function readJournal(win) {
  try {
    const stored = JSON.parse(win.sessionStorage.getItem(KEY));
    return stored && typeof stored === 'object' ? { ...emptyJournal(), ...stored } : emptyJournal();
  } catch {
    return emptyJournal();
  }
}

function update(win, change) {
  const journal = readJournal(win);
  change(journal);
  try {
    win.sessionStorage.setItem(KEY, JSON.stringify(journal));
  } catch {
    // Storage refused (private mode, quota): the journal is a diagnostic only.
  }
}

// A request of the person's seat that the game answered: `kind` names it
// (stock, discard pile, meld button, ...), `result` is the game's answer.
export function recordRequest(win, kind, result, laidDown = false) {
  update(win, (j) => {
    j.requests += 1;
    if (!result.ok) j.refused.push({ kind, error: result.error });
    else if (laidDown) j.melds += 1;
  });
}

export function recordGameEnd(win, game) {
  update(win, (j) => j.games.push({ won: game.winner === 0, scores: game.scores, hands: game.handNumber }));
}

// Counts every press of a mouse button that reaches the page.
export function watchPresses(win) {
  win.addEventListener('mousedown', () => update(win, (j) => { j.presses += 1; }), true);
}
