// The pure parts of a match: the tally of games and the closing line.

// Wilson's score interval for w wins of n games at 95 %, in per cent. It
// stays inside 0..100 and is honest for rates near either end, where the
// normal approximation is not.
export function winInterval(wins, games) {
  if (games <= 0) return { low: 0, high: 100 };
  const z = 1.959964;
  const p = wins / games;
  const z2n = (z * z) / games;
  const centre = (p + z2n / 2) / (1 + z2n);
  const half = (z * Math.sqrt((p * (1 - p)) / games + z2n / (4 * games))) / (1 + z2n);
  // At either end the bound is exact; rounding would leave it just short.
  const low = wins === 0 ? 0 : Math.max(0, centre - half);
  const high = wins === games ? 1 : Math.min(1, centre + half);
  return { low: low * 100, high: high * 100 };
}

export class MatchTally {
  constructor() {
    this.games = 0;
    this.wins = 0;
    this.difference = 0;
    this.refused = 0;
    this.stalls = 0;
  }

  // score: [our side, their side] at the game's end; null for a game that
  // stalled (it counts as played and lost, with no difference).
  addGame(score, refused) {
    this.games += 1;
    this.refused += refused;
    if (!score) {
      this.stalls += 1;
      return;
    }
    if (score[0] > score[1]) this.wins += 1;
    this.difference += score[0] - score[1];
  }

  line(playstyle, level) {
    const n = this.games;
    const rate = n ? (100 * this.wins) / n : 0;
    const { low, high } = winInterval(this.wins, n);
    const mean = n ? Math.round(this.difference / n) : 0;
    return `playstyle ${playstyle} vs level ${level}: won ${this.wins} of ${n} (${rate.toFixed(1)} %, 95 % interval `
      + `${low.toFixed(1)}–${high.toFixed(1)} %), mean difference ${mean}, refused ${this.refused}, stalls ${this.stalls}`;
  }
}
