import { openBrowser, closeBrowser, serve } from './browser_rig.mjs';
const site = await serve();
for (let run = 0; run < 3; run++) {
  const context = await openBrowser({ clock: false });
  await context.addInitScript(() => {
    window.marks = {};
    document.addEventListener('DOMContentLoaded', () => { window.marks.dcl = performance.now(); document.querySelector('[data-game=adventure]').click(); window.marks.click = performance.now(); });
    const look = () => { const p = window.thalorianPage; if (p && p.terminal.buffer.active.getLine(0).translateToString(true) !== '') { window.firstText = performance.now(); return; } requestAnimationFrame(look); };
    requestAnimationFrame(look);
  });
  const page = await context.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => window.firstText !== undefined);
  console.log(await page.evaluate(() => {
    const r = {}; for (const e of performance.getEntriesByType('resource')) r[e.name.split('/').pop()] = [Math.round(e.startTime), Math.round(e.responseEnd)];
    return JSON.stringify({ m2: Object.fromEntries(Object.entries(window.marks2).map(([k, v]) => [k, Math.round(v)])), marks: Object.fromEntries(Object.entries(window.marks).map(([k, v]) => [k, Math.round(v)])), first: Math.round(window.firstText), r });
  }));
  await closeBrowser(context);
}
site.server.close();
