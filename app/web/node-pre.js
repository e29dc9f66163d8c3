// Runs before the headless game's main under Node, which has no navigator: SDL asks it for the
// player's languages, and with none listed the game takes its default one, as a desktop does
// with no LANG set.
if (typeof navigator === 'undefined') globalThis.navigator = { languages: [] };
