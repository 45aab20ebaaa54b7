// The one page of the headless browser that the mirror shows: its viewport
// size, its pictures as they change, its title, and the input it is given.

export class PageSession {
  constructor(cdp, targetId, sessionId) {
    this.cdp = cdp;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.size = null;
  }

  // Attaches to the browser's first page (the one it opened at start).
  static async attach(cdp) {
    const { targetInfos } = await cdp.send('Target.getTargets');
    const page = targetInfos.find((info) => info.type === 'page');
    if (!page) throw new Error('the browser opened no page');
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    const session = new PageSession(cdp, page.targetId, sessionId);
    await session.send('Page.enable');
    return session;
  }

  send(method, params = {}) {
    return this.cdp.send(method, params, this.sessionId);
  }

  // Events of this page only: listener(method, params).
  listen(listener) {
    return this.cdp.listen((event) => {
      if (event.sessionId === this.sessionId) listener(event.method, event.params);
    });
  }

  // Loads `url` and resolves once its load event has fired.
  async navigate(url, timeoutMs = 30000) {
    let stop;
    const loaded = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${url} did not load within ${timeoutMs} ms`)), timeoutMs);
      stop = this.listen((method) => {
        if (method === 'Page.loadEventFired') {
          clearTimeout(timer);
          resolve();
        }
      });
    });
    try {
      const { errorText } = await this.send('Page.navigate', { url });
      if (errorText) throw new Error(`${url}: ${errorText}`);
      await loaded;
    } finally {
      stop();
    }
  }

  // Makes the viewport exactly width x height CSS pixels at one device pixel
  // each: what a browser window whose page area has that size shows at 100 %.
  async setSize(width, height) {
    this.size = { width, height };
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  // The zoom reset a browser does on Ctrl+0: back to one pixel per pixel.
  async resetZoom() {
    await this.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
    if (this.size) await this.setSize(this.size.width, this.size.height);
  }

  // Calls onFrame(png) with each new picture of the page, lossless, as soon
  // as the browser has drawn it. A page that does not change sends none.
  async startFrames(onFrame) {
    this.listen((method, params) => {
      if (method !== 'Page.screencastFrame') return;
      // Acknowledged at once: the browser then captures its next change
      // while this one travels, and the window keeps only the newest.
      this.send('Page.screencastFrameAck', { sessionId: params.sessionId }).catch(() => {});
      onFrame(Buffer.from(params.data, 'base64'), params.metadata);
    });
    await this.send('Page.startScreencast', { format: 'png', everyNthFrame: 1 });
  }

  // Calls onTitle(text) with the page's title now and whenever it changes
  // (the address while the page has no title, as a browser shows it).
  async followTitle(onTitle) {
    let last = null;
    const heard = (info) => {
      if (info?.targetId !== this.targetId) return;
      const title = info.title || info.url;
      if (title !== last) {
        last = title;
        onTitle(title);
      }
    };
    this.cdp.listen((event) => {
      if (event.method === 'Target.targetInfoChanged' || event.method === 'Target.targetCreated') heard(event.params.targetInfo);
    });
    await this.cdp.send('Target.setDiscoverTargets', { discover: true });
    heard((await this.cdp.send('Target.getTargetInfo', { targetId: this.targetId })).targetInfo);
  }

  dispatchMouse(params) {
    return this.send('Input.dispatchMouseEvent', params);
  }

  dispatchKey(params) {
    return this.send('Input.dispatchKeyEvent', params);
  }
}
