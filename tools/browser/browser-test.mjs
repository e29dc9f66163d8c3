// Plays the web build in headless Chromium as a phone player would: taps through the privacy
// notice and the menus by touch, drives level 1 with one finger on the gas and another on the
// arrows, lets the bot park, sees the clear panel, reloads and finds the coins kept. Screenshots of
// the menu, the race and the clear panel at a phone's size upright and sideways and at a desktop's
// are checked for real content, and at a phone's sizes the game's own account of its screen for
// buttons and cards under the banner or the page's full-screen button, or off the screen. The
// browser starts sound only after a gesture, as a phone's does: the sound waits until the first
// tap, plays, stops in a hidden tab and comes back with it. Behaviour and pictures only: software
// drawing is slow here, so nothing is timed; every wait has a limit that names what did not happen.
//
//   node browser-test.mjs [WEB_DIR [SHOT_DIR]]     (default build/web and build/web-shots)
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const webDir = path.resolve(process.argv[2] || path.join(repo, "build/web"));
const shotDir = path.resolve(process.argv[3] || path.join(repo, "build/web-shots"));
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// The whole run on two slow cores takes a few minutes; past this something hangs.
const wholeRunLimit = 10 * 60 * 1000;

// A phone held upright and sideways (a 3x screen, as most phones of that size have) and a desktop
// window. The page is resized in place: puppeteer's setViewport reloads the page when the mobile
// flag changes, which would throw the game back to its menu in the middle of a race.
const sizes = [
  { name: "upright", width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: "portraitPrimary", angle: 0 } },
  { name: "sideways", width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: "landscapePrimary", angle: 90 } },
  { name: "desktop", width: 1280, height: 720, deviceScaleFactor: 1, mobile: false,
    screenOrientation: { type: "landscapePrimary", angle: 0 } },
];
const started = Date.now();
let failures = 0;
let step = "starting";
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
  return ok;
}
// Ends the run: what follows cannot be checked without this.
class Fatal extends Error {}
function fatal(what) {
  console.log("FAIL " + what);
  throw new Fatal(what);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// --- a static server on the loopback, for the page and its files ---------------------------------
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".svg": "image/svg+xml",
                ".webmanifest": "application/manifest+json", ".json": "application/json" };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(dir + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end("not found"); return; }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                           "Content-Length": st.size, "Cache-Control": "no-store" });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- PNG reading, enough to judge a screenshot ------------------------------------------------------
function decodePng(buf) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString("ascii", at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); colourType = body[9]; }
    if (type === "IDAT") idat.push(body);
    at += 12 + len;
  }
  const bpp = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  return { width, height, bpp, pixels: out };
}
// A real picture: many colours, no single colour over most of it, and light and dark parts. The
// loading cover (one dark colour with a small title) and a blank or black canvas all fail it.
function looksReal(png) {
  const counts = new Map();
  let lo = 255, hi = 0;
  for (let i = 0; i < png.pixels.length; i += png.bpp * 7) {
    const r = png.pixels[i], g = png.pixels[i + 1], b = png.pixels[i + 2];
    const key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
    const l = (r * 3 + g * 6 + b) / 10;
    lo = Math.min(lo, l); hi = Math.max(hi, l);
  }
  const samples = [...counts.values()].reduce((s, n) => s + n, 0);
  const top = Math.max(...counts.values()) / samples;
  return { ok: counts.size > 120 && top < 0.6 && hi - lo > 120,
           what: `${counts.size} colours, the commonest ${(top * 100).toFixed(0)} %` };
}
// How far apart two pictures of one size are: the mean difference of their colours on a coarse
// grid (0 the same, 255 the most). A changed screen differs by far more than the noise of a
// moving scene between two frames of one screen.
function difference(a, b) {
  let sum = 0, n = 0;
  for (let y = 0; y < a.height; y += 8)
    for (let x = 0; x < a.width; x += 8)
      for (let c = 0; c < 3; c++, n++)
        sum += Math.abs(a.pixels[(y * a.width + x) * a.bpp + c] - b.pixels[(y * b.width + x) * b.bpp + c]);
  return sum / n;
}

// --- the game, through the page -----------------------------------------------------------------
class Game {
  constructor(page, client) {
    this.page = page;
    this.client = client;
    this.log = [];
    page.on("console", m => this.log.push(m.text()));
    page.on("pageerror", e => { this.log.push("pageerror: " + e.message); console.log("page error: " + e.message); });
  }
  // Runs a function in the page and gives back its answer. Not through puppeteer's evaluate,
  // which counts as a player's gesture and so would let the page's sound start before any touch.
  async evaluate(fn, ...args) {
    const { result, exceptionDetails } = await this.client.send("Runtime.evaluate", {
      expression: `(${fn})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true, userGesture: false });
    if (exceptionDetails) throw new Error("in the page: " + (exceptionDetails.exception?.description || exceptionDetails.text));
    return result.value;
  }
  // Whether a condition of the page comes true within the time, polled.
  async waitFor(test, timeout) {
    for (const end = Date.now() + timeout; ;) {
      if (await test()) return true;
      if (Date.now() > end) return false;
      await sleep(200);
    }
  }
  async ready() {
    const started = await this.waitFor(() => this.evaluate(() => typeof window.curbside_command === "function" &&
                                                                document.getElementById("loading").hidden), 180000);
    if (!started) fatal("the game did not start within 180 s; its last lines:\n  " + this.log.slice(-8).join("\n  "));
    const failed = await this.evaluate(() => document.getElementById("failed").hidden ? "" :
                                             document.getElementById("failedText").textContent);
    if (failed) fatal("the page shows its failure cover: " + failed);
  }
  // Runs one script command between two frames; its printed answer comes back (one line for a get).
  async command(line) {
    return (await this.evaluate(l => window.curbside_command(l), line)).trim();
  }
  get(what) { return this.command("get " + what); }
  // Whether an object is shown; an object that is not there (built only while shown, or destroyed
  // once closed) is not shown either.
  async shown(objectPath) {
    const answer = await this.get("active " + objectPath);
    if (answer === "true" || answer === "false") return answer === "true";
    if (answer === "error: no object " + objectPath) return false;
    fatal(`get active ${objectPath}: ${answer}`);
  }
  // The level's ad comes over its intro; SKIP ends the intro. Then the countdown, held by the
  // car notice if this car is not the level's.
  async toRace(fingers) {
    await this.until("the level's test ad shows", () => this.shown("TestAds/Interstitial"), 30000);
    await this.closeAd(fingers);
    if (await this.shown("SkipBtn")) {
      await fingers.tap(await this.centre("SkipBtn"));
      await this.until("a tap on SKIP ends the intro", async () => !(await this.shown("SkipBtn")), 10000);
    }
    const racing = await this.until("the race starts with its buttons", async () => {
      if (await this.shown("GameplayCanvas/carRecommendationPopup"))
        await fingers.tap(await this.centre("GameplayCanvas/carRecommendationPopup/Card/ContinueButton"));
      return this.shown("GameplayCanvas/BtnsPanel");
    }, 90000);
    if (!racing) fatal("no race to drive");
  }
  // Waits for a condition of the game, polled between frames, and reports it.
  async until(what, test, timeout) {
    if (await this.waitFor(test, timeout)) return check(true, what);
    return check(false, `${what} (waited ${timeout / 1000} s)`);
  }
  // The centre of an element in CSS pixels of the page: the game places it in the canvas's pixels.
  async centre(objectPath) {
    const answer = await this.get("rect " + objectPath);
    const [x, y, w, h] = answer.split(/\s+/).map(Number);
    if (![x, y, w, h].every(Number.isFinite)) fatal(`no place for ${objectPath}: ${answer}`);
    const box = await this.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
    });
    return { x: box.left + (x + w / 2) * box.sx, y: box.top + (y + h / 2) * box.sy };
  }
  // Test ads come over the game at every placement; a player closes them with their button.
  async closeAd(fingers) {
    if (!(await this.shown("TestAds/Interstitial"))) return false;
    await fingers.tap(await this.centre("TestAds/Interstitial/Close"));
    return this.until("a tap on the test ad's Close closes it", async () => !(await this.shown("TestAds/Interstitial")), 10000);
  }
  async resize(size) {
    await this.client.send("Emulation.setDeviceMetricsOverride", size);
    // The game's drawing buffer follows the page's size and pixel ratio, then draws at it.
    const want = { w: Math.round(size.width * size.deviceScaleFactor), h: Math.round(size.height * size.deviceScaleFactor) };
    const followed = await this.waitFor(() => this.evaluate(want => {
      const c = document.getElementById("canvas");
      return c.width === want.w && c.height === want.h;
    }, want), 30000);
    if (!followed) {
      const got = await this.evaluate(() => { const c = document.getElementById("canvas"); return `${c.width}x${c.height}`; });
      check(false, `the canvas follows a ${size.width}x${size.height} page at ${size.deviceScaleFactor}x (${want.w}x${want.h}; is ${got})`);
    }
    await this.frames(4);
  }
  // Waits until the browser has run this many animation frames (the game draws one in each), or
  // a minute at most: a hidden tab runs none.
  frames(n) {
    return this.evaluate(n => new Promise(done => {
      setTimeout(done, 60000);
      const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
      next();
    }), n);
  }
  // The game's sound as the browser has it: the state of SDL's audio context, and how many
  // frames SDL's callback has handed over, in all and audible (counted by listenToSound).
  sound() {
    return this.evaluate(() => {
      const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      return { context: ctx ? ctx.state : "none", rate: ctx ? ctx.sampleRate : 0, ...window.curbsideHeard };
    });
  }
}

// Runs in the page before its own scripts: wraps the handler SDL gives its ScriptProcessorNode
// (SDL's sound callback, run for each buffer the browser plays), to count the frames it fills and
// those of them that are audible.
function listenToSound() {
  const heard = window.curbsideHeard = { frames: 0, audible: 0 };
  const own = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  Object.defineProperty(ScriptProcessorNode.prototype, "onaudioprocess", {
    configurable: true,
    enumerable: own.enumerable,
    get() { return own.get.call(this); },
    set(handler) {
      own.set.call(this, typeof handler !== "function" ? handler : function (e) {
        handler.call(this, e);
        const out = e.outputBuffer;
        let peak = 0;
        for (let c = 0; c < out.numberOfChannels; c++)
          for (const v of out.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
        heard.frames += out.length;
        if (peak > 1 / 256) heard.audible += out.length;
      });
    },
  });
}

// What the game shows under the banner or the page's full-screen button (at the top-left), and
// what it shows partly off the screen, from the game's own account of its screen (get screen, in
// CSS pixels): one fault a line. A backdrop as large as the screen, the ads themselves and the
// signs that follow the 3D scene are not held to it.
async function layoutFaults(game) {
  const items = (await game.command("get screen")).split("\n").map(line => {
    const m = /^(\w+) (-?\d+) (-?\d+) (\d+) (\d+) ?(.*)$/.exec(line);
    if (!m) fatal(`get screen printed "${line}"`);
    return { kind: m[1], x: +m[2], y: +m[3], w: +m[4], h: +m[5], path: m[6] };
  });
  const screen = items[0];
  if (screen.kind !== "window") fatal(`get screen began with "${screen.kind}"`);
  const page = await game.evaluate(() => {
    const b = document.getElementById("fullscreen"), r = b.getBoundingClientRect();
    return { width: innerWidth, height: innerHeight, button: b.hidden ? null : { x: r.left, y: r.top, w: r.width, h: r.height } };
  });
  const faults = [];
  if (screen.w !== page.width || screen.h !== page.height)
    faults.push(`the game's screen is ${screen.w}x${screen.h} points on a page of ${page.width}x${page.height} CSS pixels`);
  const covers = items.filter(i => i.kind === "card" && i.path.startsWith("TestAds/Banner ")).map(b => ({ ...b, what: "the banner" }));
  if (page.button) covers.push({ ...page.button, what: "the page's full-screen button" });
  const across = (a0, a1, b0, b1) => Math.min(a1, b1) - Math.max(a0, b0);
  for (const i of items.slice(1)) {
    if (i.path.startsWith("TestAds/") || i.path.includes("/ParkingTimerCanvas/")) continue;
    if (i.w >= screen.w && i.h >= screen.h) continue;
    for (const c of covers)
      if (across(i.x, i.x + i.w, c.x, c.x + c.w) > 1 && across(i.y, i.y + i.h, c.y, c.y + c.h) > 1)
        faults.push(`${i.kind} ${i.path} (${i.x},${i.y} ${i.w}x${i.h}) lies under ${c.what}`);
    if (i.x < -1 || i.y < -1 || i.x + i.w > screen.w + 1 || i.y + i.h > screen.h + 1)
      faults.push(`${i.kind} ${i.path} (${i.x},${i.y} ${i.w}x${i.h}) is partly off the screen`);
  }
  return faults;
}

// Fingers on the screen through the browser's own touch events: every event names all the fingers
// down, as a touch screen reports them; one left out has lifted.
class Fingers {
  constructor(client) { this.client = client; this.down = new Map(); }
  points() { return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1 })); }
  async send(type) { await this.client.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : this.points() }); }
  async press(id, p) { this.down.set(id, p); await this.send("touchStart"); }
  async move(id, p) { this.down.set(id, p); await this.send("touchMove"); }
  async lift(id) { this.down.delete(id); await this.send(this.down.size ? "touchMove" : "touchEnd"); }
  async tap(p) { await this.press(90, p); await sleep(80); await this.lift(90); }
}

function pose(text) {
  const [x, y, z, heading, speed] = text.split(/\s+/).map(Number);
  if (![x, y, z, heading, speed].every(Number.isFinite)) fatal(`not a pose: ${text}`);
  return { x, z, heading, speed };
}
const turn = h => ((h % 360) + 540) % 360 - 180;

async function main() {
  if (!fs.existsSync(path.join(webDir, "index.html"))) fatal(`${webDir} has no index.html: build the web game first (tools/web build)`);
  if (!fs.existsSync(chromium)) fatal(`no browser at ${chromium} (Debian's chromium, or CHROMIUM=...)`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "curbside-chromium-"));
  // Sound only after the page's first gesture, as a phone's browser and a desktop's by default
  // (headless Chromium otherwise lets it start at once; "user-gesture-required" holds back media
  // elements only, not a page's audio context).
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--autoplay-policy=document-user-activation-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile,
                                           defaultViewport: null, protocolTimeout: 120000 });
  const shots = {};  // moment -> size name -> picture
  async function shoot(game, moment) {
    shots[moment] = {};
    for (const size of sizes) {
      await game.resize(size);
      if (size.mobile) {  // every screen keeps to its phone layout
        const faults = await layoutFaults(game);
        check(!faults.length, `at ${size.width}x${size.height} the ${moment} keeps clear of the banner and the page's button, ` +
                              `and on the screen${faults.map(f => "\n       " + f).join("")}`);
      }
      const { data } = await game.client.send("Page.captureScreenshot", { format: "png" });
      const file = path.join(shotDir, `${moment}-${size.width}x${size.height}.png`);
      fs.writeFileSync(file, Buffer.from(data, "base64"));
      const png = decodePng(fs.readFileSync(file));
      const real = looksReal(png);
      check(real.ok && png.width === Math.round(size.width * size.deviceScaleFactor),
            `${path.basename(file)} (${png.width}x${png.height}) shows a real picture (${real.what})`);
      shots[moment][size.name] = png;
    }
    await game.resize(sizes[0]);
  }
  let client = null;
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    client = await page.createCDPSession();
    await client.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await client.send("Emulation.setDeviceMetricsOverride", sizes[0]);
    const game = new Game(page, client);
    const fingers = new Fingers(client);
    step = "loading the page";
    await page.evaluateOnNewDocument(listenToSound);
    await page.goto(url);
    await game.ready();
    check(true, "the page loaded the game");
    step = "the privacy notice";
    await game.until("the privacy notice shows on a fresh store", () => game.shown("MainMenuCanvas/PolicyNotice"), 60000);

    // Before any touch the sound device is open but the browser holds it: nothing plays, nothing
    // is asked of the game's callback, and nothing is logged about it again and again.
    step = "the sound before any touch";
    const soundLines = () => game.log.filter(l => /audio|sound/i.test(l));
    await game.until("the game opens its sound device", () => game.log.some(l => l.startsWith("audio: ")), 30000);
    const held = await game.sound();
    const linesThen = soundLines().length;
    await game.frames(30);
    const stillHeld = await game.sound();
    const linesSince = soundLines().slice(linesThen);
    check(held.context === "suspended" && stillHeld.context === "suspended" && stillHeld.frames === 0,
          `before any touch the browser holds the sound (${stillHeld.context}, ${stillHeld.frames} frames played)`);
    check(linesSince.length === 0, `and the game logs nothing of it meanwhile${linesSince.map(l => "\n       " + l).join("")}`);

    await fingers.tap(await game.centre("MainMenuCanvas/PolicyNotice/Card/AgreeButton"));
    await game.until("a tap on I AGREE closes the privacy notice",
                     async () => !(await game.shown("MainMenuCanvas/PolicyNotice")), 20000);
    // Music is heard once the first tap lets the sound start: more than a button's click.
    let heard = 0;
    const hears = (what, seconds) => game.until(what, async () => {
      const s = await game.sound();
      return s.context === "running" && s.audible - heard > seconds * s.rate;
    }, 30000);
    step = "the sound after the first tap";
    await hears("that first tap starts the sound, and the menu's music plays", 1);
    // A hidden tab stops its sound (and its frames); the sound comes back with the tab.
    step = "the sound in a hidden tab";
    const other = await browser.newPage();
    await other.bringToFront();
    await game.until("another tab in front hides the game's, and its sound stops", async () =>
      (await game.evaluate(() => document.visibilityState)) === "hidden" && (await game.sound()).context === "suspended", 20000);
    await page.bringToFront();
    await other.close();
    heard = (await game.sound()).audible;
    await hears("the sound comes back with the tab", 1);
    step = "the menu's pictures";
    await game.until("the menu's banner is up", () => game.shown("TestAds/Banner menubannerView"), 20000);
    await shoot(game, "menu");

    // The race's effects are heard on their own: the music is switched off for it.
    step = "the menus to level 1";
    check(await game.command("set pref music int 1") === "", "the music switched off for the race");
    for (const [button, what, then] of [
      ["MainMenuCanvas/MainMenuPanel/PlayButton", "the level list", () => game.shown("MainMenuCanvas/LevelSelection")],
      ["MainMenuCanvas/LevelSelection/Level1/Face", "level 1 chosen", async () => (await game.get("pref SelectedLevel")) === "SelectedLevel=1"],
      ["MainMenuCanvas/LevelSelection/NextButton", "the car screen", () => game.shown("MainMenuCanvas/CarSelection")],
      ["MainMenuCanvas/CarSelection/PlayButton", "the race's scene", async () => (await game.get("scene")) === "GamePlay"]]) {
      await fingers.tap(await game.centre(button));
      await game.until(`a tap on ${button.split("/").slice(-2).join("/")} brings ${what}`, then, 60000);
    }
    step = "the intro and the countdown";
    await game.toRace(fingers);

    // One thumb on the gas, the other on the left arrow, then rolled over to the right one. Each
    // lasts until the car has done it (the frames are slow here, and slower on fewer cores), so the
    // car stays on its lane between the parked cars for the bot to go on from.
    step = "driving by touch";
    const gas = await game.centre("GameplayCanvas/BtnsPanel/AccelerateButton");
    const right = await game.centre("GameplayCanvas/BtnsPanel/RightButton");
    const left = await game.centre("GameplayCanvas/BtnsPanel/LeftButton");
    const brake = await game.centre("GameplayCanvas/BtnsPanel/BrakeButton");
    const start = pose(await game.get("pose"));
    let now = start;
    const driven = async (what, test) => game.until(what, async () => test(now = pose(await game.get("pose"))), 20000);
    heard = (await game.sound()).audible;
    await fingers.press(1, gas);
    check(await game.shown("GameplayCanvas/BtnsPanel/AccelerateButton/Face"), "the pedals show once a finger is on the screen");
    await driven("the car drives off with a thumb on GAS", p => p.speed > 5 && Math.hypot(p.x - start.x, p.z - start.z) > 0.5);
    const straight = now.heading;
    await fingers.press(2, left);
    await driven("it turns left with the other thumb on the left arrow", p => turn(p.heading - straight) < -1.5);
    for (let i = 1; i <= 5; i++) await fingers.move(2, { x: left.x + (right.x - left.x) * i / 5, y: left.y });
    // The wheels take a moment to swing across: the turn goes on a little before it comes back.
    let leftmost = now.heading;
    await driven("and back right with that thumb rolled onto the right arrow", p => {
      if (turn(p.heading - leftmost) < 0) leftmost = p.heading;
      return turn(p.heading - leftmost) > 1.5;
    });
    await fingers.lift(2);
    await fingers.lift(1);
    await fingers.press(3, brake);
    await driven("the car stops on BRAKE", p => Math.abs(p.speed) < 2);
    console.log(`     (drove ${Math.hypot(now.x - start.x, now.z - start.z).toFixed(1)} m; heading ${straight.toFixed(1)}° -> ` +
                `${leftmost.toFixed(1)}° -> ${now.heading.toFixed(1)}°)`);
    await fingers.lift(3);
    await hears("the race's sounds are heard with the music off", 0.5);
    check(await game.command("set pref music int 0") === "", "the music switched on again");

    // The race, turned and resized as a player might: it goes on unpaused.
    step = "the race's pictures";
    await shoot(game, "race");
    check(!(await game.shown("GameplayCanvas/pausePanel")), "turning the phone and resizing the page do not pause the race");

    // The bot parks it, from the level's start: it follows the level's route, which a car left
    // anywhere on the road may not be on.
    step = "the bot parking";
    const coinsBefore = await game.get("pref TotalCash");
    check(await game.command("autoplay on") === "" && await game.command("load GamePlay") === "", "autoplay on, the level again");
    // Its intro (an ad may come first) and countdown as before; the bot may park before a look
    // finds the race's buttons.
    const parked = await game.until("the bot parks and the clear panel shows", async () => {
      if (await game.closeAd(fingers)) return false;
      if (await game.shown("SkipBtn")) await fingers.tap(await game.centre("SkipBtn"));
      if (await game.shown("GameplayCanvas/gameOverPanel"))
        fatal("the level failed under the bot: " + await game.get("text GameplayCanvas/gameOverPanel/Card/failReasonText"));
      return game.shown("GameplayCanvas/levelClearPanel");
    }, 120000);
    if (!parked) fatal("no clear panel");
    // The completion's ad, when one is loaded, comes a moment later; then the stars and the coins
    // count up.
    for (const end = Date.now() + 6000; Date.now() < end && !(await game.shown("TestAds/Interstitial"));) await sleep(250);
    await game.closeAd(fingers);
    await game.until("the clear's stars show", () => game.shown("GameplayCanvas/levelClearPanel/Card/Stars/StarHolder1/Star1"), 15000);
    await sleep(2000);
    step = "the clear panel's pictures";
    await shoot(game, "clear");
    const coins = await game.get("pref TotalCash");
    check(coins !== coinsBefore && Number(coins.split("=")[1]) > 0, `the clear paid coins (${coinsBefore} -> ${coins})`);
    for (const size of sizes) {
      const [menu, race, clear] = ["menu", "race", "clear"].map(m => shots[m][size.name]);
      const a = difference(menu, race), b = difference(race, clear);
      check(a > 12 && b > 12, `at ${size.width}x${size.height} the menu, the race and the clear panel differ (${a.toFixed(0)}, ${b.toFixed(0)})`);
    }

    // Saved for good: a reload finds them.
    step = "the reload";
    await page.reload();
    await game.ready();
    check(await game.get("pref TotalCash") === coins, `a reload keeps the coins (${await game.get("pref TotalCash")})`);
    check(!(await game.shown("MainMenuCanvas/PolicyNotice")), "and the privacy answer");
  } catch (e) {
    failures++;
    throw e;
  } finally {
    // What the screen showed when something failed, for whoever reads the report.
    if (failures && client) {
      const shot = await client.send("Page.captureScreenshot", { format: "png" }).catch(() => null);
      if (shot) fs.writeFileSync(path.join(shotDir, "failure.png"), Buffer.from(shot.data, "base64"));
    }
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const watchdog = setTimeout(() => {
  console.log(`FAIL the browser test ran past ${wholeRunLimit / 60000} minutes at: ${step}`);
  process.exit(1);
}, wholeRunLimit);
main().catch(e => {
  if (!(e instanceof Fatal)) console.log(`FAIL at ${step}: ` + (e.stack || e));
  failures = Math.max(failures, 1);
}).finally(() => {
  clearTimeout(watchdog);
  console.log(`browser test: ${failures ? failures + " failed" : "passed"} in ${((Date.now() - started) / 1000).toFixed(0)} s; screenshots in ${shotDir}`);
  process.exit(failures ? 1 : 0);
});
