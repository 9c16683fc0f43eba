// kuroshiro's okurigana mode on each line of standard input, for bench/furigana_peers.sh:
// node bench/furigana_kuroshiro.js < sentences (with bench/peers/node_modules installed).
const path = require("path");
const modules = path.join(__dirname, "peers", "node_modules");
const Kuroshiro = require(path.join(modules, "kuroshiro")).default;
const Analyzer = require(path.join(modules, "kuroshiro-analyzer-kuromoji"));

(async () => {
  const lines = require("fs").readFileSync(0, "utf8").split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  const kuroshiro = new Kuroshiro();
  await kuroshiro.init(new Analyzer());
  for (const line of lines) {
    process.stdout.write(
      (await kuroshiro.convert(line, { to: "hiragana", mode: "okurigana" })) + "\n");
  }
})();
