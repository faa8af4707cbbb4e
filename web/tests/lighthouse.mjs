// Lighthouse (pinned by package-lock.json) on the served page of a web build, with its default mobile
// settings: a mid-range phone's screen, a slow 4G network and a slowed processor, simulated. Prints the
// four category scores and the figures behind performance; exits 1 when a score is under its goal
// (performance 0.9, accessibility and best practices 1.0). A run takes about a minute, so it is not one
// of the ctest browser tests; docs/budgets.md keeps its figures.
//
//   node web/tests/lighthouse.mjs [BUILD_FOLDER] [--json FILE]

import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import { launch } from './browser.mjs';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const folder = resolve(args[0] && !args[0].startsWith('--') ? args[0] : join(here, '../../build/web'));
const jsonFile = args.includes('--json') ? args[args.indexOf('--json') + 1] : null;
const goals = { performance: 0.9, accessibility: 1.0, 'best-practices': 1.0 };
const figures = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time',
  'interactive', 'cumulative-layout-shift', 'total-byte-weight'];

const server = await serve(folder);
const browser = await launch();
let failed = false;
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const result = await lighthouse(url, { port, output: 'json', logLevel: 'error' });
  const { categories, audits, runtimeError } = result.lhr;
  if (jsonFile)
    writeFileSync(jsonFile, result.report);
  // A run that could not load or measure the page scores nothing: say why rather than print a score.
  if (runtimeError)
    console.log(`Lighthouse could not measure the page: ${runtimeError.code}: ${runtimeError.message}`);
  for (const [id, category] of Object.entries(categories)) {
    const goal = goals[id];
    const short = goal !== undefined && !(category.score >= goal);
    failed ||= short;
    const score = category.score === null ? 'none' : category.score.toFixed(2);
    console.log(`${category.title}: ${score}${goal !== undefined ? ` (goal ${goal.toFixed(1)})` : ''}${short ? ' SHORT' : ''}`);
  }
  for (const id of figures)
    console.log(`  ${audits[id].title}: ${audits[id].displayValue}`);
  for (const [id, category] of Object.entries(categories))
    for (const { id: audit } of category.auditRefs)
      if (audits[audit].score !== null && audits[audit].score < 1 && audits[audit].scoreDisplayMode !== 'informative' &&
          audits[audit].scoreDisplayMode !== 'manual' && audits[audit].scoreDisplayMode !== 'notApplicable')
        console.log(`  (${id}) ${audits[audit].title}: ${audits[audit].displayValue ?? audits[audit].score}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
