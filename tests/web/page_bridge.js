// The web edition in headless Chromium, driven over the DevTools protocol
// (puppeteer-core) for a test written in Python: one JSON request a line on
// stdin, one JSON answer a line on stdout ({"ok": value} or {"error": text}).
//   node page_bridge.js SITE_FOLDER PROFILE_FOLDER
// The site is served on 127.0.0.1 at a free port; the browser profile (and so
// the page's stored files) lives in PROFILE_FOLDER, kept across reloads.
"use strict";
const path = require("path");
const readline = require("readline");
const puppeteer = require("puppeteer-core");
const { serve } = require(path.join(__dirname, "..", "..", "tools", "serve_web.js"));

const CHROMIUM = process.env.GRIDVANE_CHROMIUM || "/usr/bin/chromium";

async function launch(profile) {
  const args = [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // A page in the background would have its timers slowed down.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--autoplay-policy=no-user-gesture-required",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to run as root inside its own sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  // headless: puppeteer adds --headless itself.
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}

// Keys by the names the tests use (tmux's), as the DevTools protocol knows them.
const KEY_NAMES = { BSpace: "Backspace", Escape: "Escape", Enter: "Enter", Space: " " };

async function main() {
  const [site, profile] = process.argv.slice(2);
  const server = await new Promise((resolve) => {
    const s = serve(site, 0, () => resolve(s));
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 600 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  // The server the ops stopServer and startServer stop and start again, and
  // the service worker versions the browser told of (once asked for).
  let served = server;
  const port = server.address().port;
  let workers = null;

  const ops = {
    async open({ navigate = true } = {}) {
      if (navigate) await page.goto(url, { waitUntil: "load" });
      await page.waitForFunction(() => window.gridvane && window.gridvane.state !== "loading",
                                 { timeout: 30000 });
      return url;
    },
    async reload() {
      await page.reload({ waitUntil: "load" });
      return ops.open({ navigate: false });
    },
    screen: () => page.evaluate(() => ({ state: window.gridvane.state, ...window.gridvane.screenCells() })),
    text: () => page.evaluate(() => window.gridvane.screenText()),
    evaluate: ({ expression }) => page.evaluate(expression),
    async type({ text }) {
      await page.keyboard.type(text);
      return true;
    },
    async key({ name }) {
      await page.keyboard.press(KEY_NAMES[name] || name);
      return true;
    },
    // A click that loads the page anew ("Start again") waits for the game.
    async click({ selector, navigates }) {
      if (!navigates) {
        await page.click(selector);
        return true;
      }
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click(selector)]);
      return ops.open({ navigate: false });
    },
    // A file handed to one of the bar's file choosers (a season, a log to play back).
    async upload({ file, selector = "#season-file" }) {
      const input = await page.$(selector);
      await input.uploadFile(file);
      return true;
    },
    // Clicks a download button of the bar; the file lands in folder.
    async download({ folder, selector = "#download" }) {
      await session.send("Browser.setDownloadBehavior",
                         { behavior: "allow", downloadPath: folder, eventsEnabled: true });
      await page.click(selector);
      return true;
    },
    // A phone held upright: its screen's size and pixel density, and touch
    // in place of the mouse.
    async phone({ width = 390, height = 844, scale = 3 }) {
      await session.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
      await session.send("Emulation.setDeviceMetricsOverride",
                         { width, height, deviceScaleFactor: scale, mobile: true });
      return true;
    },
    // A tap of one finger at (x, y) in CSS pixels of the viewport.
    async tap({ x, y }) {
      await session.send("Input.dispatchTouchEvent",
                         { type: "touchStart", touchPoints: [{ x, y, radiusX: 4, radiusY: 4, force: 1 }] });
      await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      return true;
    },
    async screenshot({ file }) {
      await page.screenshot({ path: file });
      return file;
    },
    async metrics() {
      const { metrics } = await session.send("Performance.getMetrics");
      return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
    },
    // Any DevTools command on the page's session, for what the ops above lack.
    cdp: ({ method, params = {} }) => session.send(method, params),
    errors: () => errors.splice(0),
    // The text of the nodes of the page's accessibility tree that have the
    // given role, each as its static texts joined by new lines.
    async accessibleText({ role }) {
      const { nodes } = await session.send("Accessibility.getFullAXTree");
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      const texts = (node) => {
        if (!node) return [];
        const own = node.role && node.role.value === "StaticText" && node.name ? [node.name.value] : [];
        return own.concat(...(node.childIds || []).map((id) => texts(byId.get(id))));
      };
      return nodes.filter((n) => !n.ignored && n.role && n.role.value === role)
        .map((n) => texts(n).join("\n"));
    },
    // Tells the page it is hidden (true) or shown again (false), as a switch
    // of tabs does: document.visibilityState and a visibilitychange event.
    async setHidden({ hidden }) {
      await page.evaluate((hidden) => {
        Object.defineProperty(document, "visibilityState",
                              { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      return true;
    },
    // The site's server stopped, every connection closed with it, so that no
    // request reaches it: the network gone.
    async stopServer() {
      await new Promise((resolve) => {
        served.close(resolve);
        served.closeAllConnections();
      });
      return true;
    },
    // The server started again at the same address, serving folder (the
    // site unless given): the network back, or a new build put on the host.
    async startServer({ folder = site } = {}) {
      served = await new Promise((resolve, reject) => {
        const s = serve(folder, port, () => resolve(s));
        s.once("error", reject); // the port taken meanwhile
      });
      served.unref(); // the bridge still ends when its input does
      return true;
    },
    // The page left for a blank one, so that no page of the site is open (as
    // when every one of its tabs is closed); open comes back to it.
    async leave() {
      await page.goto("about:blank", { waitUntil: "load" });
      return true;
    },
    // The browser's service worker versions, as it last told of them:
    // [{ id, script, status ("installed": waiting, "activated", "redundant"),
    // running }].
    async serviceWorkers() {
      if (!workers) {
        workers = new Map();
        session.on("ServiceWorker.workerVersionUpdated", ({ versions }) => {
          for (const v of versions) workers.set(v.versionId, v);
        });
        await session.send("ServiceWorker.enable");
      }
      return [...workers.values()].map((v) => ({
        id: v.versionId, script: v.scriptURL, status: v.status, running: v.runningStatus }));
    },
  };

  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    if (!line.trim()) continue;
    const request = JSON.parse(line);
    let answer;
    try {
      if (!(request.op in ops)) throw new Error(`unknown request ${request.op}`);
      answer = { ok: (await ops[request.op](request)) ?? null };
    } catch (e) {
      answer = { error: String(e && e.stack ? e.stack : e) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
  }
  await browser.close();
  server.close();
}

main().catch((e) => {
  process.stderr.write(`page_bridge: ${e.stack || e}\n`);
  process.exit(1);
});
