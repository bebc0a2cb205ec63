// The page's settings, remembered in localStorage (where the browser keeps
// none, for this visit only): capitals, text size, theme and time limit. The
// game reads them as it starts and, capitals, as it takes each key.
import { defaultTimeLimitMinutes, timeLimitRange } from './time-limit.js';

const storageKey = 'pewscramble.settings';

const themes = ['auto', 'green', 'light', 'contrast'];
// The game's text size, in CSS px, that the page takes.
export const textSizeRange = { min: 8, max: 72 };

const defaults = {
    capitals: true,
    textSize: null, // CSS px of the game's text; null: the browser's default font size
    theme: 'auto',
    minutes: defaultTimeLimitMinutes,
};

function valid(name, value) {
    switch (name) {
    case 'capitals':
        return typeof value === 'boolean';
    case 'textSize':
        return value === null || (Number.isInteger(value) && value >= textSizeRange.min && value <= textSizeRange.max);
    case 'theme':
        return themes.includes(value);
    case 'minutes':
        return Number.isInteger(value) && value >= timeLimitRange.min && value <= timeLimitRange.max;
    default:
        return false;
    }
}

function stored() {
    try {
        return JSON.parse(localStorage.getItem(storageKey)) ?? {};
    } catch {
        return {};
    }
}

export function createSettings() {
    const values = { ...defaults };
    for (const [name, value] of Object.entries(stored())) {
        if (valid(name, value)) {
            values[name] = value;
        }
    }
    return {
        get: (name) => values[name],
        set(name, value) {
            if (!valid(name, value)) {
                return false;
            }
            values[name] = value;
            try {
                localStorage.setItem(storageKey, JSON.stringify(values));
            } catch {
                // kept for this visit
            }
            return true;
        },
    };
}
