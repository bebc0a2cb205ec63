// Sound: the game's samples through WebAudio, as they are; the context
// resamples them. A running context keeps the audio device busy (in Chromium
// about 1.5 % of a core, silent or not), so it rests (is suspended) once no
// sound has played for a while, and resumes for the next. A browser may hold
// the context until the player presses a key, which asks it to run. Whatever
// the context does (refused, held, a resume that never settles), each wait
// ends once the sound's length has passed: the game may go silent but keeps
// its pace. Waits are timed by timers that keep their time in a background tab.
const audioRestMs = 3000;
const sampleScale = 32768; // 16-bit samples to WebAudio's -1..1
const stuckSoundMarginMs = 500;
// The terminal's bell: a short, quiet beep.
const bellHz = 880;
const bellMs = 80;
const bellLevel = 0.2;

export function createSound(timers) {
    let audio = null;
    try {
        audio = new AudioContext();
    } catch {
        audio = null;
    }
    let audioRan = false; // the context has run at least once
    let keyAsked = false; // a key has asked a held context to run
    let restTimer;
    let resting = Promise.resolve(); // the suspension under way, if any
    let sounding = false;

    function restAudioLater() {
        clearTimeout(restTimer);
        restTimer = setTimeout(() => {
            resting = audio.suspend().catch(() => {});
        }, audioRestMs);
    }

    if (audio) {
        audio.addEventListener('statechange', () => {
            if (audio.state === 'running') {
                audioRan = true;
                if (!sounding) {
                    restAudioLater();
                }
            }
        });
    }

    // Until the context has run, every key press asks it to (browsers let it
    // start only within a key's or a click's event).
    function resume() {
        if (!audio || audioRan) {
            return;
        }
        keyAsked = true;
        audio.resume().catch(() => {});
    }

    function playSamples(samples, sampleRateHz, done) {
        const lengthMs = (samples.length / sampleRateHz) * 1000;
        if (!audio || !(audioRan || keyAsked)) {
            timers.after(lengthMs, done);
            return;
        }
        clearTimeout(restTimer);
        sounding = true;
        let finished = false;
        const finish = () => {
            if (!finished) {
                finished = true;
                cancelWait?.();
                sounding = false;
                restAudioLater();
                done();
            }
        };
        // A context that has never run may never answer its resume (a browser
        // that holds it): then the wait ends after the sound's length.
        let cancelWait = audioRan ? undefined : timers.after(lengthMs, finish);
        resting.then(() => (audio.state === 'running' ? undefined : audio.resume())).then(() => {
            if (finished) {
                return;
            }
            if (audio.state !== 'running') {
                throw new Error('the audio is held');
            }
            const buffer = audio.createBuffer(1, samples.length, sampleRateHz);
            buffer.copyToChannel(Float32Array.from(samples, (s) => s / sampleScale), 0);
            const source = audio.createBufferSource();
            source.buffer = buffer;
            source.connect(audio.destination);
            // A context suspended while the sound plays never ends it: the wait ends anyway.
            cancelWait?.();
            cancelWait = timers.after(lengthMs + stuckSoundMarginMs, finish);
            source.onended = finish;
            source.start();
        }).catch(() => {
            cancelWait ??= timers.after(lengthMs, finish);
        });
    }

    // The bell, where sound can play (once a key has let the context run).
    function bell() {
        if (!audio || !(audioRan || keyAsked)) {
            return;
        }
        clearTimeout(restTimer);
        resting.then(() => (audio.state === 'running' ? undefined : audio.resume())).then(() => {
            if (audio.state !== 'running') {
                return;
            }
            const beep = audio.createOscillator();
            const level = audio.createGain();
            beep.type = 'square';
            beep.frequency.value = bellHz;
            level.gain.value = bellLevel;
            beep.connect(level).connect(audio.destination);
            beep.start();
            beep.stop(audio.currentTime + bellMs / 1000);
            if (!sounding) {
                restAudioLater();
            }
        }).catch(() => {});
    }

    return { resume, playSamples, bell };
}
