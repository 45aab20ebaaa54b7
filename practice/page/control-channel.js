// For the capture tool only (query option control=1): takes commands from the
// server's control channel, runs them on the page and posts the answers back.
// Besides the page's own practiceControl commands it answers:
//   { do: 'state' }                 the debug hook's JSON
//   { do: 'metrics' }               viewport and window sizes
//   { do: 'pixels', rect }          canvas pixels of a rectangle, RGBA in base64
//   { do: 'navigate', url }         load another page of the site

function pixels(win, r) {
  const canvas = win.document.querySelector('canvas');
  const data = canvas.getContext('2d').getImageData(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1).data;
  let binary = '';
  for (let i = 0; i < data.length; i += 1) binary += String.fromCharCode(data[i]);
  return { width: r.right - r.left + 1, height: r.bottom - r.top + 1, rgba: win.btoa(binary) };
}

function answer(win, command) {
  switch (command.do) {
    case 'state': return win.practiceState();
    case 'metrics': return {
      innerWidth: win.innerWidth, innerHeight: win.innerHeight, outerWidth: win.outerWidth, outerHeight: win.outerHeight, devicePixelRatio: win.devicePixelRatio,
    };
    case 'pixels': return pixels(win, command.rect);
    case 'navigate':
      win.setTimeout(() => win.location.assign(command.url), 0);
      return { ok: true };
    default: return win.practiceControl(command);
  }
}

export function connectControl(win) {
  const source = new win.EventSource('/control/events');
  source.onmessage = async (event) => {
    const { id, command } = JSON.parse(event.data);
    let result;
    try {
      result = answer(win, command);
    } catch (error) {
      result = { ok: false, error: String(error) };
    }
    await win.fetch('/control/reply', { method: 'POST', body: JSON.stringify({ id, result }) });
  };
}
