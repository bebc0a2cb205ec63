// The processes of one browser, read from /proc: those started with its
// profile folder and all their descendants. Each is { pid, parent, cmdline }
// and what `read(pid, fields)` takes of it (fields: /proc/<pid>/stat after
// the command's name); one that ends while it is read is left out.
import { readdirSync, readFileSync } from 'node:fs';

export function browserProcesses(profile, read) {
    const processes = [];
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            processes.push({ pid, parent: fields[1], cmdline, ...read(pid, fields) });
        } catch {
            // gone meanwhile
        }
    }
    const ours = new Set(processes.filter((p) => p.cmdline.includes(profile)).map((p) => p.pid));
    for (let grown = true; grown;) {
        grown = false;
        for (const p of processes) {
            if (!ours.has(p.pid) && ours.has(p.parent)) {
                ours.add(p.pid);
                grown = true;
            }
        }
    }
    return processes.filter((p) => ours.has(p.pid));
}
