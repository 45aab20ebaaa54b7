// Seeded pseudo-random numbers (mulberry32). The whole generator state is one
// 32-bit integer, so a saved game can resume the exact same sequence.

export class Random {
  constructor(seed = 1) {
    this.state = seed >>> 0;
  }

  // Uniform in [0, 2^32).
  nextUint32() {
    this.state = (this.state + 0x6d2b79f5) >>> 0;
    let t = this.state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  }

  // Uniform integer in [0, n) for 1 <= n <= 2^32.
  nextInt(n) {
    return Math.floor((this.nextUint32() / 4294967296) * n);
  }

  // Fisher-Yates, in place; returns the array for chaining.
  shuffle(items) {
    for (let i = items.length - 1; i > 0; i -= 1) {
      const j = this.nextInt(i + 1);
      [items[i], items[j]] = [items[j], items[i]];
    }
    return items;
  }
}
