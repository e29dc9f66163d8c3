// Plays the web build in headless Chromium as a phone player would: taps through the privacy
// notice and the menus by touch, drives level 1 with one finger on the gas and another on the
// arrows, lets the bot park, sees the clear panel, reloads and finds the coins kept. Screenshots of
// the menu, the race and the clear panel at a phone's size upright and sideways and at a desktop's
// are checked for real content. Behaviour and pictures only: software drawing is slow here, so
// nothing is timed.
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

const sizes = {
  upright: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 },
  sideways: { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 },
  desktop: { width: 1280, height: 720, isMobile: false, hasTouch: true, deviceScaleFactor: 1 },
};
const started = Date.now();
let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
  return ok;
}
function fatal(what) {
  console.log("FAIL " + what);
  throw new Error(what);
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
// A real picture: many colours, no single colour over most of it, and light and dark parts.
function judge(file, png) {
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
  check(counts.size > 120 && top < 0.6 && hi - lo > 120,
        `${path.basename(file)} shows a real picture (${counts.size} colours, the commonest ${(top * 100).toFixed(0)} %)`);
}

// --- the game, through the page -----------------------------------------------------------------
class Game {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on("console", m => this.lines.push(m.text()));
    page.on("pageerror", e => this.lines.push("pageerror: " + e.message));
  }
  async ready() {
    await this.page.waitForFunction(() => typeof window.curbside_command === "function" &&
                                          document.getElementById("loading").hidden, { timeout: 180000 });
  }
  // Runs one script command; a get's answer comes back: the hook's return value, or the first
  // printed line of the answer's shape after the command (the log shares the console).
  async command(line, shape = null, timeout = 30000) {
    const from = this.lines.length;
    const returned = await this.page.evaluate(l => window.curbside_command(l), line);
    if (!shape) return returned;
    if (typeof returned === "string" && returned.trim()) return returned.trim();
    const end = Date.now() + timeout;
    for (;;) {
      const reply = this.lines.slice(from).map(l => l.trim()).find(l => shape.test(l) || /^error: /.test(l));
      if (reply) return reply;
      if (Date.now() > end) fatal(`no answer to "${line}"`);
      await sleep(50);
    }
  }
  async get(what) {
    const [kind, key] = what.split(" ");
    const number = "-?\\d+(\\.\\d+)?";
    const shapes = {
      active: /^(true|false)$/,
      pref: new RegExp(`^${key}(=.*| absent)$`),
      rect: /^-?\d+ -?\d+ \d+ \d+$/,
      pose: new RegExp(`^${number}( ${number}){4}$`),
      scene: /^(Start|MainMenu|GamePlay|Splash|Loading)\w*$/,
    };
    return this.command("get " + what, shapes[kind]);
  }
  async until(what, want, timeout = 120000) {
    const end = Date.now() + timeout;
    for (;;) {
      const got = await this.get(what);
      if (got === want) return true;
      if (Date.now() > end) return check(false, `${what} becomes ${want} (is ${got})`);
      await sleep(250);
    }
  }
  // The centre of an element in CSS pixels of the page.
  async centre(objectPath) {
    const answer = await this.get("rect " + objectPath);
    const [x, y, w, h] = answer.split(/\s+/).map(Number);
    if (![x, y, w, h].every(Number.isFinite)) fatal(`no place for ${objectPath}: ${answer}`);
    const box = await this.page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
    });
    return { x: box.left + (x + w / 2) * box.sx, y: box.top + (y + h / 2) * box.sy };
  }
}

// Fingers on the screen through the browser's own touch events: a start or a move names every
// finger down, as a touch screen reports them, and the browser sends the changes.
class Fingers {
  constructor(client) { this.client = client; this.down = new Map(); }
  points() { return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1 })); }
  async press(id, p) { this.down.set(id, p); await this.client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: this.points() }); }
  async move(id, p) { this.down.set(id, p); await this.client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: this.points() }); }
  // An end names the fingers that lift; the others stay down.
  async lift(id) {
    const lifted = this.points().filter(p => p.id === id);
    this.down.delete(id);
    await this.client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: lifted });
  }
  async tap(p) { await this.press(90, p); await sleep(80); await this.lift(90); }
}

async function shoot(page, moment) {
  const first = page.viewport();
  for (const [name, size] of Object.entries(sizes)) {
    await page.setViewport(size);
    await sleep(1500);  // the canvas follows the page and draws a few frames at the new size
    const file = path.join(shotDir, `${moment}-${size.width}x${size.height}.png`);
    await page.screenshot({ path: file });
    judge(file, decodePng(fs.readFileSync(file)));
  }
  await page.setViewport(first);
  await sleep(1000);
}

function pose(text) {
  const [x, y, z, heading, speed] = text.split(/\s+/).map(Number);
  if (![x, y, z, heading].every(Number.isFinite)) fatal(`not a pose: ${text}`);
  return { x, z, heading, speed };
}

async function main() {
  if (!fs.existsSync(path.join(webDir, "index.html"))) fatal(`${webDir} has no index.html: build the web game first`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "curbside-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile,
                                           defaultViewport: sizes.upright, protocolTimeout: 300000 });
  try {
    const page = await browser.newPage();
    const game = new Game(page);
    const fingers = new Fingers(await page.createCDPSession());
    await page.goto(url);
    await game.ready();
    check(true, "the page loaded the game");

    // The privacy notice, closed by a touch.
    await game.until("active MainMenuCanvas/PolicyNotice", "true");
    await fingers.tap(await game.centre("MainMenuCanvas/PolicyNotice/Card/AgreeButton"));
    check(await game.until("active MainMenuCanvas/PolicyNotice", "false"), "a tap on I AGREE closes the privacy notice");
    await shoot(page, "menu");

    // Level 1, by taps through the menus.
    for (const [button, then] of [["MainMenuCanvas/MainMenuPanel/PlayButton", "active MainMenuCanvas/LevelSelection"],
                                  ["MainMenuCanvas/LevelSelection/Level1/Face", "pref SelectedLevel"],
                                  ["MainMenuCanvas/LevelSelection/NextButton", "active MainMenuCanvas/CarSelection"],
                                  ["MainMenuCanvas/CarSelection/PlayButton", "scene"]]) {
      await fingers.tap(await game.centre(button));
      const want = then === "scene" ? "GamePlay" : then.startsWith("pref") ? "SelectedLevel=1" : "true";
      check(await game.until(then, want, 60000), `a tap on ${button.split("/").slice(-2).join("/")}`);
    }
    // The intro and the countdown; the car notice, if this car is not the level's, by a tap.
    if (await game.get("active SkipBtn") === "true") await fingers.tap(await game.centre("SkipBtn"));
    const end = Date.now() + 90000;
    while (await game.get("active GameplayCanvas/BtnsPanel") !== "true" && Date.now() < end) {
      if (await game.get("active GameplayCanvas/carRecommendationPopup") === "true")
        await fingers.tap(await game.centre("GameplayCanvas/carRecommendationPopup/Card/ContinueButton"));
      await sleep(300);
    }
    check(await game.get("active GameplayCanvas/BtnsPanel") === "true", "the race starts with its buttons");

    // One thumb on the gas, the other on the right arrow, then rolled over to the left one.
    const start = pose(await game.get("pose"));
    const gas = await game.centre("GameplayCanvas/BtnsPanel/AccelerateButton");
    const right = await game.centre("GameplayCanvas/BtnsPanel/RightButton");
    const left = await game.centre("GameplayCanvas/BtnsPanel/LeftButton");
    await fingers.press(1, gas);
    check(await game.get("active GameplayCanvas/BtnsPanel/AccelerateButton/Face") === "true",
          "the pedals show once a finger is on the screen");
    await sleep(1500);
    await fingers.press(2, right);
    await sleep(1500);
    const turning = pose(await game.get("pose"));
    await shoot(page, "race");
    for (let i = 1; i <= 5; i++) await fingers.move(2, { x: right.x + (left.x - right.x) * i / 5, y: right.y });
    await sleep(1500);
    const after = pose(await game.get("pose"));
    await fingers.lift(2);
    await fingers.lift(1);
    const moved = Math.hypot(after.x - start.x, after.z - start.z);
    check(moved > 2, `the car drove ${moved.toFixed(1)} m under the fingers`);
    const turn = h => ((h % 360) + 540) % 360 - 180;
    check(turn(turning.heading - start.heading) > 1, `it turned right with the right arrow held (${turn(turning.heading - start.heading).toFixed(1)}°)`);
    check(turn(after.heading - turning.heading) < -1, `and back left with the thumb rolled onto the left arrow (${turn(after.heading - turning.heading).toFixed(1)}°)`);

    // The bot parks it from here.
    const coinsBefore = await game.get("pref TotalCash");
    await game.command("autoplay on");  // prints nothing
    if (await game.until("active GameplayCanvas/levelClearPanel", "true", 240000)) check(true, "the bot parks and the clear panel shows");
    await sleep(3000);  // the stars and the coins count up
    await shoot(page, "clear");
    const coins = await game.get("pref TotalCash");
    check(coins !== coinsBefore && Number(coins.split("=")[1]) > 0, `the clear paid coins (${coinsBefore} -> ${coins})`);

    // Saved for good: a reload finds them.
    await sleep(1500);
    await page.reload();
    await game.ready();
    check(await game.get("pref TotalCash") === coins, "a reload keeps the coins");
    check(await game.get("active MainMenuCanvas/PolicyNotice") === "false", "and the privacy answer");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch(e => { if (!/^FAIL/.test(String(e.message))) console.log("FAIL " + (e.stack || e)); failures++; })
  .finally(() => {
    console.log(`browser test: ${failures ? failures + " failed" : "passed"} in ${((Date.now() - started) / 1000).toFixed(0)} s; screenshots in ${shotDir}`);
    process.exit(failures ? 1 : 0);
  });
