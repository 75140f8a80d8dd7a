// offline_files.mjs SERVICE_WORKER SITE: writes SITE/sw.js from the service
// worker's source, with the list of the site's files and a version drawn
// from their contents.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [source, site] = process.argv.slice(2);
const files = fs.readdirSync(site).filter((name) => name !== 'sw.js').sort();
const hash = crypto.createHash('sha256');
for (const name of files) hash.update(name).update('\0').update(fs.readFileSync(path.join(site, name)));
const version = hash.digest('hex').slice(0, 16);
// The folder itself is what a visit asks for first.
const listed = ['./', ...files];
const worker = fs.readFileSync(source, 'utf8')
  .replace("const VERSION = 'unbuilt';", `const VERSION = '${version}';`)
  .replace('const FILES = [];', `const FILES = ${JSON.stringify(listed)};`);
if (!worker.includes(version) || !worker.includes('"./"')) throw new Error(`${source}: no place for the site's files`);
fs.writeFileSync(path.join(site, 'sw.js'), worker);
