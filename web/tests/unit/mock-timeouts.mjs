// node:test's mock timers for setTimeout (and clearTimeout), on Debian 12's
// node 18, whose enable() takes the list of timers itself, and on node 20,
// which takes it as { apis }.
import { mock } from 'node:test';

export function mockTimeouts() {
    try {
        mock.timers.enable({ apis: ['setTimeout'] });
    } catch (error) {
        if (error.code !== 'ERR_INVALID_ARG_TYPE') {
            throw error;
        }
        mock.timers.enable(['setTimeout']);
    }
}
