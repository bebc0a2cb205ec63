import { waitForText } from '../browser.mjs';
import { check, firstRoom, openControlled } from '../helpers.mjs';

export default async function offline_play(context, url, server) {
    const page = await openControlled(context, url);
    await server.stop();
    const reached = await page.evaluate((address) => fetch(address, { cache: 'no-store' }).then(() => true, () => false),
                                        `${url}nothing-cached`);
    check(!reached, 'the server still answers');
    await page.reload();
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    await page.keyboard.type(' N');
    await waitForText(page, firstRoom);
}
