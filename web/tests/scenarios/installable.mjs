import { cdpDriven, check, openPage } from '../helpers.mjs';

// Width and height from a PNG's header.
function pngSize(bytes) {
    const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    check(signature.every((byte, i) => bytes[i] === byte) && bytes.toString('latin1', 12, 16) === 'IHDR',
          'not a PNG');
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

export default async function installable(context, url) {
    const requested = [];
    context.on('request', (request) => requested.push(request.url()));
    const page = await openPage(context, url);
    const manifestUrl = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
    check(manifestUrl, 'the page links no manifest');
    const manifest = await (await fetch(manifestUrl)).json();
    check(manifest.name === 'PEWSCRAMBLE' && manifest.short_name && manifest.display === 'standalone' &&
          new URL(manifest.start_url, manifestUrl).href === url && manifest.theme_color && manifest.background_color,
          `the manifest is ${JSON.stringify(manifest)}`);
    // The app's identity, which the browser resolves against the site's origin.
    const origin = new URL(url).origin;
    check(typeof manifest.id === 'string' && new URL(manifest.id, origin).origin === origin,
          `the manifest's id is ${JSON.stringify(manifest.id)}`);
    if (cdpDriven) {
        const { appId } = await (await page.context().newCDPSession(page)).send('Page.getAppId');
        check(appId === new URL(manifest.id, origin).href, `Chromium takes the app for ${appId}`);
    }
    const icons = await Promise.all(manifest.icons.map(async (icon) => {
        const bytes = Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer());
        check(pngSize(bytes) === icon.sizes, `${icon.src} is ${pngSize(bytes)}, not ${icon.sizes}`);
        return `${icon.sizes} ${icon.purpose ?? 'any'}`;
    }));
    for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) {
        check(icons.includes(wanted), `no ${wanted} icon among ${JSON.stringify(icons)}`);
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    const foreign = requested.filter((address) => new URL(address).origin !== new URL(url).origin &&
                                                  !address.startsWith('data:') && !address.startsWith('blob:'));
    check(foreign.length === 0, `the page loaded from other hosts: ${foreign.join(', ')}`);
}
