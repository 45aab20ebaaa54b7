// The practice site served in this process with its control channel, and a
// page driven through it.

import { createSiteServer, ControlChannel } from '../../../practice/server.js';

export async function startSite() {
  const control = new ControlChannel();
  const server = createSiteServer({ control });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    base,
    control,
    command: (command) => control.send(command),
    // Loads a page of the site and waits until it has connected.
    async navigate(pathAndQuery) {
      const next = control.nextConnection(30000);
      await control.send({ do: 'navigate', url: pathAndQuery });
      await next;
      // Drop connections of the pages that went away.
      for (const client of [...control.clients].slice(0, -1)) { client.end(); control.clients.delete(client); }
    },
    async canvasImage(width, height) {
      const px = await control.send({ do: 'pixels', rect: { left: 0, top: 0, right: width - 1, bottom: height - 1 } });
      return { width: px.width, height: px.height, rgba: new Uint8Array(Buffer.from(px.rgba, 'base64')) };
    },
    close() {
      control.close();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
