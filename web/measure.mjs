// measure.mjs SITE CHROMIUM [RUNS]: what a first visit costs, served as a
// static host serves it (compressed): for each game, the bytes fetched from
// the navigation to its first text, and the median time to that text over
// RUNS fresh browsers (5 unless told). The duel of a new browser first
// asks for rosters: that is its first screen. It reports; it judges nothing.
import { firstScreen, serve } from './browser_rig.mjs';

const runs = Number(process.argv[4] || 5);
const site = await serve();
try {
  for (const game of ['adventure', 'duel']) {
    const visits = [];
    for (let run = 0; run < runs; ++run) visits.push(await firstScreen(site.url, game));
    const times = visits.map((visit) => visit.ms).sort((a, b) => a - b);
    const bytes = visits.map((visit) => visit.bytes);
    console.log(`${game}: ${Math.max(...bytes)} bytes fetched to the first screen; `
      + `median ${Math.round(times[Math.floor(times.length / 2)])} ms over ${runs} fresh browsers `
      + `(${times.map(Math.round).join(', ')} ms)`);
  }
} finally {
  site.server.close();
}
