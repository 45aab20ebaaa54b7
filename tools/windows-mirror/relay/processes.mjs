// Ending a process this program started: by its own ChildProcess (so by its
// process id, never by name), politely first.

// SIGTERM, then SIGKILL after `graceMs`; resolves once it has exited.
// `exited` is a promise that resolves on the child's 'exit' event.
export async function stopProcess(child, exited, graceMs = 5000) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  child.kill('SIGTERM');
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve('late'), graceMs); });
  if ((await Promise.race([exited, late])) === 'late') {
    child.kill('SIGKILL');
    await exited;
  }
  clearTimeout(timer);
}
