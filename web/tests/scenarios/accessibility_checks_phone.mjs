import { accessibilityChecks, phoneContext } from '../helpers.mjs';

// Run in a touch phone's browser.
export const contextOptions = phoneContext;

export default async function accessibility_checks_phone(context, url) {
    await accessibilityChecks(context, url, true);
}
