// Offline play: registers the service worker (sw.js) that keeps the page's
// files, so that after its first visit the page starts without the network
// and can be installed as an app. Browsers offer service workers only to
// secure pages (https, or localhost); elsewhere the page plays as it always
// did, from the network. A build put on the host later is installed by the
// browser in the background and runs at the page's next start.
"use strict";

(() => {
  if (!("serviceWorker" in navigator)) return;
  // After the page's load, so that the worker's copies of the files do not
  // hold up the game's own download of them.
  const refused = (error) => {
    console.warn(`Gridvane: the page is not kept for offline play (${error.message || error})`);
  };
  const register = () => {
    // Some browsers refuse at once (their storage blocked), others later.
    try {
      navigator.serviceWorker.register("sw.js").catch(refused);
    } catch (error) {
      refused(error);
    }
  };
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register, { once: true });
})();
