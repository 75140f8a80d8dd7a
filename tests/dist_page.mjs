// dist_page.mjs URL CHROMIUM: the browser edition served at URL, as a
// player first meets it in headless Chromium: he picks the adventure, and
// its first screen shows in the page's terminal. Exits 0 when it does.
import { createRequire } from 'node:module';

// The browser driver is the one web/package-lock.json pins for the browser tests.
const require = createRequire(new URL('../web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [url, executablePath] = process.argv.slice(2);
const FIRST_SCREEN = 'Please change to full screen mode.';
const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// terminalText: the lines the page's terminal shows, or null before it is there.
function terminalText() {
  const rows = document.querySelector('.xterm-rows');
  return rows ? [...rows.children].map((row) => row.textContent).join('\n') : null;
}

const browser = await chromium.launch({ executablePath, headless: true, args: CHROMIUM_FLAGS });
try {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(url);
  await page.click('[data-game=adventure]');
  // Looked at from here, never polled inside the page, whose policy forbids eval.
  let shown = null;
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await page.waitForTimeout(100)) {
    shown = await page.evaluate(terminalText);
    if (shown !== null && shown.includes(FIRST_SCREEN)) break;
  }
  if (shown === null || !shown.includes(FIRST_SCREEN)) {
    throw new Error(`"${FIRST_SCREEN}" never came; the terminal shows:\n${shown}\n${problems.join('\n')}`);
  }
  if (problems.length) throw new Error(`the page failed:\n${problems.join('\n')}`);
  console.log(`${url}: the adventure's first screen shows`);
} finally {
  await browser.close();
}
