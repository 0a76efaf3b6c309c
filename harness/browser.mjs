// The browser that the web tests and the web bench drive: Debian's chromium (QUARVEL_CHROMIUM
// names another), headless, through the pinned playwright-core.
import {chromium} from 'playwright-core';

export const kBrowser = process.env.QUARVEL_CHROMIUM || '/usr/bin/chromium';
const kOptions = {executablePath: kBrowser, args: ['--no-sandbox']};

export function launchBrowser() {
  return chromium.launch(kOptions);
}

// A browser with a profile folder of its own, for storage that outlives the browser.
export function launchWithProfile(profile) {
  return chromium.launchPersistentContext(profile, {...kOptions, acceptDownloads: true});
}

// A browser whose processes can be watched: its server's process is theirs' root.
export async function launchWatchedBrowser() {
  const server = await chromium.launchServer(kOptions);
  const browser = await chromium.connect(server.wsEndpoint());
  return {browser, root: server.process().pid, close: () => server.close()};
}
