import { playGolden } from '../helpers.mjs';

export default async function golden_instructions_and_quit(context, url) {
    await playGolden(context, url, 'instructions_and_quit');
}
