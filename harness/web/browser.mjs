// The headless Chromium that the browser tests and the browser bench drive: Debian's, or the one
// QUARVEL_CHROMIUM names.
import {chromium} from 'playwright-core';

const kLaunchOptions = {
  executablePath: process.env.QUARVEL_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
};

export function launchBrowser() {
  return chromium.launch(kLaunchOptions);
}

// A browser with a profile folder of its own, for storage that outlives the browser.
export function launchWithProfile(profile) {
  return chromium.launchPersistentContext(profile, {...kLaunchOptions, acceptDownloads: true});
}

// A browser and the id of its first process, whose descendants are all the browser's
// processes; close() ends both.
export async function launchWithProcessId() {
  const server = await chromium.launchServer(kLaunchOptions);
  const browser = await chromium.connect(server.wsEndpoint());
  return {
    browser,
    pid: server.process().pid,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}
