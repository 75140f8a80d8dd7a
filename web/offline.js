// Offline visits: the service worker (sw.js) keeps every file of the site,
// so that a reload without a network still plays. It is asked for only
// once the first game is on the screen, or a while after the page has
// loaded, so that keeping the site never slows the first screen.

const WHILE_AFTER_LOAD_MS = 5000;
let asked = false;

// keepForOffline: have the browser keep the site, once.
export function keepForOffline() {
  if (asked) return;
  asked = true;
  if (!('serviceWorker' in navigator)) return;
  // A browser that keeps no site data refuses service workers too; the
  // page then plays on, online only.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

// keepForOfflineSoon: the same, a while after the page has loaded.
export function keepForOfflineSoon() {
  window.addEventListener('load', () => setTimeout(keepForOffline, WHILE_AFTER_LOAD_MS));
}
