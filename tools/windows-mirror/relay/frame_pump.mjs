// Passes the page's pictures to the window, newest first: one frame travels
// at a time, and a picture that arrives while one is on its way replaces any
// other still waiting. The window so never falls behind the page by more
// than the frame it is drawing, however fast the page changes.

export class FramePump {
  // send(sequence, png) writes one frame to the window; `now` is a clock in
  // milliseconds.
  constructor(send, now = () => performance.now()) {
    this.sendFrame = send;
    this.now = now;
    this.sequence = 0;
    this.inFlight = null; // { sequence, offeredAt }
    this.waiting = null; // { png, offeredAt }
    this.waiters = [];
    this.period = this.emptyPeriod();
    this.totalDrawn = 0;
  }

  emptyPeriod() {
    return { since: this.now(), drawn: 0, replaced: 0, latencySum: 0, latencyMax: 0 };
  }

  // A new picture of the page.
  offer(png) {
    const offeredAt = this.now();
    if (this.inFlight) {
      if (this.waiting) this.period.replaced += 1;
      this.waiting = { png, offeredAt };
      return;
    }
    this.dispatch(png, offeredAt);
  }

  // The window has put frame `sequence` on screen.
  drawn(sequence) {
    if (!this.inFlight || this.inFlight.sequence !== sequence) return;
    const latency = this.now() - this.inFlight.offeredAt;
    this.inFlight = null;
    this.totalDrawn += 1;
    this.period.drawn += 1;
    this.period.latencySum += latency;
    this.period.latencyMax = Math.max(this.period.latencyMax, latency);
    for (const waiter of this.waiters.splice(0)) waiter(sequence);
    if (this.waiting) {
      const { png, offeredAt } = this.waiting;
      this.waiting = null;
      this.dispatch(png, offeredAt);
    }
  }

  dispatch(png, offeredAt) {
    this.sequence += 1;
    this.inFlight = { sequence: this.sequence, offeredAt };
    this.sendFrame(this.sequence, png);
  }

  // Resolves with the sequence of the next frame the window draws.
  nextDrawn() {
    return new Promise((resolve) => this.waiters.push(resolve));
  }

  // Figures since the last call: frames drawn per second, pictures replaced
  // before they were sent, and how long a picture took from the browser to
  // the screen (mean and worst, milliseconds).
  takePeriod() {
    const p = this.period;
    this.period = this.emptyPeriod();
    const seconds = Math.max((this.period.since - p.since) / 1000, 1e-9);
    return {
      seconds,
      drawn: p.drawn,
      perSecond: p.drawn / seconds,
      replaced: p.replaced,
      meanLatencyMs: p.drawn ? p.latencySum / p.drawn : 0,
      maxLatencyMs: p.latencyMax,
    };
  }
}
