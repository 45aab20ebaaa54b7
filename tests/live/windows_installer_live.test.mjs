// The two Windows downloads as a person gets them. The portable zip unpacks
// into one folder with the programs, the guide and the licence, and no
// settings file. The installer, run silently in a Wine prefix of the test's
// own, puts the same files in the user's own programs folder, registers
// itself in the system's list of programs and, when the build has the
// window, adds it to the Start menu; its silent uninstall takes away every
// file it installed and leaves the user's settings and the user's own files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startDesktop } from './live_session.mjs';
import {
  MARKER, PORTABLE_ZIP, SETUP_EXE, UNINSTALLER, UNINSTALL_KEY, VERSION, WINDOW_EXE,
  filesBelow, installPrefix, installSilently, linuxPath, registryKey, uninstallSilently, unpackZip, windowsFolder,
} from './windows_install.mjs';

const WITH_WINDOW = process.env.TOVEL_WINDOW_PACKAGED === '1';
const PROGRAMS = ['tovel-play', 'tovel-read', 'tovel-think', ...(WITH_WINDOW ? ['canasta-tovel'] : [])];

// The machine type in a PE file's header: 0x8664 for x86-64.
function peMachine(bytes) {
  const header = bytes.readUInt32LE(0x3c);
  assert.equal(bytes.toString('latin1', header, header + 4), 'PE\0\0', 'a Windows executable');
  return bytes.readUInt16LE(header + 4);
}

// The user guide's pictures, as the guide names them.
function guidePictures(guide) {
  return [...guide.matchAll(/!\[[^\]]*\]\(([^)]+)\)/g)].map((m) => m[1]);
}

test('the portable zip holds one folder with the programs, the guide and the licence, and no settings file',
  { timeout: 120000 }, async (t) => {
    assert.ok(existsSync(PORTABLE_ZIP), `no ${PORTABLE_ZIP}: cmake --build --preset windows --target package`);
    const zip = await unpackZip(t);
    assert.deepEqual(zip.top, [`canasta-tovel-${VERSION}-win64`]);
    const files = new Set(zip.files);
    for (const program of PROGRAMS) {
      assert.ok(files.has(`bin/${program}.exe`), `bin/${program}.exe in ${[...files].join(', ')}`);
      assert.equal(peMachine(readFileSync(path.join(zip.root, 'bin', `${program}.exe`))), 0x8664, program);
    }
    assert.ok(files.has('bin/Tollivant.wav'), 'the start-up sound beside the programs');
    const docs = 'share/doc/canasta-tovel';
    for (const page of ['user-guide.md', 'user-guide.html', 'settings.md', 'settings.html']) {
      assert.ok(files.has(`${docs}/${page}`), page);
    }
    const pictures = guidePictures(readFileSync(path.join(zip.root, docs, 'user-guide.md'), 'utf8'));
    assert.ok(pictures.length > 0, 'the guide shows pictures');
    for (const picture of pictures) assert.ok(files.has(`${docs}/${picture}`), `${picture}, which the guide shows`);
    const licence = readFileSync(path.join(zip.root, 'LICENSE.txt'), 'utf8');
    assert.match(licence, /^MIT License/);
    assert.match(licence, /Copyright \(c\) 2026 the Canasta Tovel developers/);
    // The program makes its settings file beside itself on the first OK.
    assert.deepEqual(zip.files.filter((f) => /\.ini$/i.test(f)), []);
    assert.ok(!files.has(MARKER), 'no installer marker: a portable copy keeps its settings beside it');
  });

test('the installer installs for the user silently, and its silent uninstall leaves only the user\'s settings and files',
  { timeout: 300000 }, async (t) => {
    assert.ok(existsSync(SETUP_EXE), `no ${SETUP_EXE}: cmake --build --preset windows --target package`);
    const setup = readFileSync(SETUP_EXE);
    assert.equal(peMachine(setup), 0x8664, 'a 64-bit installer');
    // No administrator rights: Windows reads the request from the manifest.
    assert.match(setup.toString('latin1'), /<requestedExecutionLevel level="asInvoker"/);
    const zip = await unpackZip(t);

    const desktop = startDesktop(t);
    const { prefix, env } = await installPrefix(t, desktop);
    const localAppData = await windowsFolder(env, 'LOCALAPPDATA');
    const appData = await windowsFolder(env, 'APPDATA');
    const installed = await installSilently(env, prefix);
    const { key, windowsDir, dir } = installed;

    await t.test('into the user\'s own programs folder: the zip\'s files, the uninstaller and the marker', () => {
      assert.equal(windowsDir, `${localAppData}\\Programs\\Canasta Tovel`);
      assert.deepEqual(filesBelow(dir), [...zip.files, UNINSTALLER, MARKER].sort());
      for (const file of zip.files) {
        assert.ok(readFileSync(path.join(dir, file)).equals(readFileSync(path.join(zip.root, file))), `${file} as in the zip`);
      }
    });

    const uninstaller = `${windowsDir}\\${UNINSTALLER}`;
    await t.test('in the system\'s list of programs', () => {
      const values = Object.fromEntries(Object.entries(key).map(([name, { type, value }]) => [name, `${type} ${value}`]));
      assert.deepEqual(values, {
        DisplayName: 'REG_SZ Canasta Tovel',
        DisplayVersion: `REG_SZ ${VERSION}`,
        DisplayIcon: `REG_SZ ${windowsDir}\\${WITH_WINDOW ? WINDOW_EXE.replace('/', '\\') : UNINSTALLER},0`,
        Publisher: 'REG_SZ the Canasta Tovel developers',
        InstallLocation: `REG_SZ ${windowsDir}`,
        UninstallString: `REG_SZ "${uninstaller}"`,
        QuietUninstallString: `REG_SZ "${uninstaller}" /S`,
        NoModify: 'REG_DWORD 0x1',
        NoRepair: 'REG_DWORD 0x1',
        EstimatedSize: values.EstimatedSize,
      });
      // In kilobytes: about what the files take.
      const kilobytes = Number.parseInt(key.EstimatedSize.value, 16);
      const bytes = zip.files.reduce((sum, file) => sum + readFileSync(path.join(dir, file)).length, 0);
      assert.ok(kilobytes >= bytes / 1024 && kilobytes < bytes / 1024 + 256, `${kilobytes} KiB for ${bytes} bytes`);
    });

    const shortcut = linuxPath(prefix, `${appData}\\Microsoft\\Windows\\Start Menu\\Programs\\Canasta Tovel.lnk`);
    await t.test(WITH_WINDOW ? 'a Start menu entry starts the window' : 'no Start menu entry without the window', () => {
      if (!WITH_WINDOW) {
        assert.ok(!existsSync(shortcut), 'a Start menu entry with nothing to start');
        return;
      }
      assert.ok(existsSync(shortcut), shortcut);
      const link = readFileSync(shortcut);
      const target = `${windowsDir}\\${WINDOW_EXE.replace('/', '\\')}`;
      assert.ok(link.includes(Buffer.from(target, 'latin1')) || link.includes(Buffer.from(target, 'utf16le')),
        `the entry points at ${target}`);
    });

    // What the user has by then: settings in %APPDATA%, and a file of their
    // own in the program's folder.
    const settingsFile = linuxPath(prefix, `${appData}\\canasta-tovel\\Tollivant.ini`);
    const settings = '[SPEED]\r\nPlaySpeed:=7\r\n';
    mkdirSync(path.dirname(settingsFile), { recursive: true });
    writeFileSync(settingsFile, settings);
    const ownFile = path.join(dir, 'my notes.txt');
    writeFileSync(ownFile, 'mine');

    const left = await uninstallSilently(env, key.QuietUninstallString.value);
    await t.test('the uninstall takes away every file it installed and its entries', () => {
      assert.equal(left, null, `${UNINSTALL_KEY} is still there`);
      const remaining = [...zip.files, UNINSTALLER, MARKER].filter((file) => existsSync(path.join(dir, file)));
      assert.deepEqual(remaining, []);
      assert.ok(!existsSync(shortcut), 'the Start menu entry is gone');
      assert.deepEqual(readdirSync(dir), ['my notes.txt'], 'only the user\'s own file is left, in the folder it was put in');
    });

    await t.test('and leaves the user\'s settings and files', () => {
      assert.equal(readFileSync(settingsFile, 'utf8'), settings);
      assert.equal(readFileSync(ownFile, 'utf8'), 'mine');
    });
  });
