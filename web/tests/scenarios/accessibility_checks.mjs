import { accessibilityChecks } from '../helpers.mjs';

export default async function accessibility_checks(context, url) {
    await accessibilityChecks(context, url, false);
}
