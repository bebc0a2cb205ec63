// Writes the site's service worker from web/page/sw.js: the build's name (a hash
// of the names and bytes of the site's files) and the list of the files it
// precaches, the names as given, relative to the site folder:
//   node stamp-worker.mjs <sw.js> <site folder> <output> <file>...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site, output, ...files] = process.argv.slice(2);
const names = [...files].sort();
const hash = createHash('sha256');
for (const name of names) {
    hash.update(`${name}\0`).update(readFileSync(join(site, name))).update('\0');
}
const build = hash.digest('hex').slice(0, 16);
writeFileSync(output, readFileSync(template, 'utf8')
    .replace("'@BUILD@'", JSON.stringify(build))
    .replace("'@FILES@'", JSON.stringify(names)));
