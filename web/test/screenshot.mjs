// The README's picture of the page: an example opened from a link, the
// steps moved to the step of the second pass.
//
//   node screenshot.mjs BUILD_WEB_DIR OUT.png [WIDTH HEIGHT]
//
// BUILD_WEB_DIR is the build folder (its site/ is served) or the site folder.
import {serve, launch, open_page, site_folder} from './harness.mjs';

const [build, out, width = '1280', height = '1000'] = process.argv.slice(2);
if (!build || !out) {
  console.error('usage: node screenshot.mjs BUILD_WEB_DIR OUT.png [WIDTH HEIGHT]');
  process.exit(2);
}
const input = 'A,B,C\nB,D\nC,E,F\n\nC->F\nB->A\nA->C\n';
const {server, origin} = await serve(site_folder(build));
const chromium = await launch();
const {page} = await open_page(chromium.browser, origin, '#input=' + encodeURIComponent(input),
                               {width: Number(width), height: Number(height)});
const steps = await page.$eval('#step-slider', (s) => Number(s.max));
for (let i = 0; i < Math.min(steps, 4); i++) await page.click('#step-next');
await page.screenshot({path: out, fullPage: true});
await chromium.close();
server.close();
