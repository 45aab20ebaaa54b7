// The relay's command line. Throws with what is wrong.
export function parseArguments(args, defaultExe) {
  const options = { url: null, exe: defaultExe, size: { width: 824, height: 588 }, statsSeconds: 0 };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--url') options.url = value;
    else if (name === '--exe') options.exe = value;
    else if (name === '--size') {
      const match = /^(\d{1,5})x(\d{1,5})$/.exec(value);
      if (!match || Number(match[1]) < 1 || Number(match[2]) < 1) throw new Error(`--size needs WIDTHxHEIGHT, not ${value}`);
      options.size = { width: Number(match[1]), height: Number(match[2]) };
    } else if (name === '--stats') {
      options.statsSeconds = Number(value);
      if (!(options.statsSeconds > 0)) throw new Error(`--stats needs a number of seconds, not ${value}`);
    } else throw new Error(`unknown option ${name}`);
  }
  if (!options.url) throw new Error('--url is required');
  return options;
}
