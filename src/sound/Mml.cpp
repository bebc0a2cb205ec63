/*
 * Turns a tune string into timed notes in one left-to-right pass. parseMml gives a Reader the
 * string and its own copy of the player state; settings change that copy, and notes and pauses are
 * timed by its values at that point, so a setting affects only what follows it. The first error
 * ends the pass and drops the notes and state changes gathered so far.
 */
#include "sound/Mml.h"

#include <cmath>
#include <optional>

namespace pewscramble::sound {

namespace {

constexpr double topOctaveC = 4186.0; // C of octave 6
constexpr int topOctave = 6;
constexpr std::size_t maxDigits = 3;

// Semitone of a note letter within its octave (C = 0).
std::optional<int> semitoneOf(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}

// Splits a note into sound and gap: a 0.5 s note sounds 0.4375 s in normal, 0.375 s in staccato
// and the full 0.5 s in legato.
double soundingShare(Articulation articulation) {
    switch (articulation) {
    case Articulation::legato:
        return 1.0;
    case Articulation::staccato:
        return 3.0 / 4.0;
    case Articulation::normal:
        break;
    }
    return 7.0 / 8.0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks one string; every step either advances or reports an error.
class Reader {
  public:
    Reader(std::string_view tune, const PlayerState& state) : tune_(tune), state_(state) {}

    // Moves notes_ into the result, so a Reader is good for one run.
    MmlResult run() {
        while (pos_ < tune_.size()) {
            const char c = tune_[pos_];
            // Separators are skipped only between commands: "O 4" fails, because number() meets
            // the blank first.
            if (c == ' ' || c == ';') {
                ++pos_;
                continue;
            }
            // start_ keeps the command's offset for error messages, while pos_ moves on to its
            // arguments.
            start_ = pos_++;
            if (auto error = command(c)) {
                return *std::move(error);
            }
        }
        return Phrase{std::move(notes_), state_};
    }

  private:
    std::optional<MmlError> command(char c) {
        switch (c) {
        case 'O':
            return setting("octave", 0, 6, state_.octave);
        case 'T':
            return setting("tempo", 32, 255, state_.tempo);
        case 'L':
            return setting("length", 1, 64, state_.length);
        case 'P':
            return pause();
        case 'M':
            return mode();
        default:
            break;
        }
        // Letters are matched in upper case only, so "c" is an unknown command.
        if (auto semitone = semitoneOf(c)) {
            return note(*semitone);
        }
        return fail(std::string("unknown command '") + c + "'");
    }

    std::optional<MmlError> setting(const char* what, int low, int high, int& target) {
        auto value = number();
        if (!value) {
            return numberError(what);
        }
        // The lower bounds of tempo and length also keep noteSeconds from dividing by zero.
        if (*value < low || *value > high) {
            return outOfRange(what, low, high);
        }
        target = *value;
        return std::nullopt;
    }

    std::optional<MmlError> pause() {
        auto length = number();
        if (!length) {
            return numberError("pause");
        }
        if (*length < 1 || *length > 64) {
            return outOfRange("pause", 1, 64);
        }
        // A pause takes the current tempo but needs its own length; unlike a note, it never falls
        // back on state_.length.
        const double seconds = noteSeconds(state_.tempo, *length) * dots();
        notes_.push_back(Note{0.0, 0.0, seconds});
        return std::nullopt;
    }

    std::optional<MmlError> mode() {
        const char m = pos_ < tune_.size() ? tune_[pos_] : '\0';
        switch (m) {
        case 'N':
            state_.articulation = Articulation::normal;
            break;
        case 'L':
            state_.articulation = Articulation::legato;
            break;
        case 'S':
            state_.articulation = Articulation::staccato;
            break;
        default:
            return fail("M must be followed by N, L or S");
        }
        // Stepping past the letter only on success lets fail() quote a wrong one, as in "MX".
        ++pos_;
        return std::nullopt;
    }

    std::optional<MmlError> note(int semitone) {
        if (pos_ < tune_.size() && tune_[pos_] == '#') {
            // The result may leave 0..11: B# gives 12 and C- gives -1, which noteFrequencyHz
            // carries into the next octave.
            ++semitone;
            ++pos_;
        } else if (pos_ < tune_.size() && tune_[pos_] == '-') {
            --semitone;
            ++pos_;
        }
        int length = state_.length;
        // Looking for a digit first keeps a missing length legal, so an empty result from number()
        // can only mean too many digits.
        if (pos_ < tune_.size() && isDigit(tune_[pos_])) {
            auto own = number();
            if (!own) {
                return numberError("note length");
            }
            if (*own < 1 || *own > 64) {
                return outOfRange("note length", 1, 64);
            }
            length = *own;
        }
        // Dots also work without a number: at tempo 120 and length 4, "C." lasts 0.5 * 1.5 = 0.75
        // s.
        const double seconds = noteSeconds(state_.tempo, length) * dots();
        const double sounding = seconds * soundingShare(state_.articulation);
        notes_.push_back(
            Note{noteFrequencyHz(state_.octave, semitone), sounding, seconds - sounding});
        return std::nullopt;
    }

    // Reads up to maxDigits digits; nothing when there are none or too many.
    std::optional<int> number() {
        std::size_t digits = 0;
        int value = 0;
        while (pos_ < tune_.size() && isDigit(tune_[pos_])) {
            // Stopping at the fourth digit keeps value at 999 or less, so it cannot overflow;
            // tooLong_ tells numberError which failure it was.
            if (++digits > maxDigits) {
                tooLong_ = true;
                return std::nullopt;
            }
            value = value * 10 + (tune_[pos_] - '0');
            ++pos_;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }

    // Factor of the dots after a length: 1, 1.5, 1.75, ...
    double dots() {
        // Only notes and pauses call this, so a dot after a setting, as in "L4.", is an unknown
        // command.
        double factor = 1.0;
        double added = 0.5;
        while (pos_ < tune_.size() && tune_[pos_] == '.') {
            factor += added;
            added /= 2.0;
            ++pos_;
        }
        return factor;
    }

    MmlError numberError(const char* what) {
        if (tooLong_) {
            return fail(std::string(what) + " number has more than 3 digits");
        }
        return fail(std::string(what) + " needs a number");
    }

    MmlError outOfRange(const char* what, int low, int high) {
        return fail(std::string(what) + " must be " + std::to_string(low) + ".." +
                    std::to_string(high));
    }

    MmlError fail(std::string why) const {
        // The quote runs through the first unread character, if there is one: "O9" gives at 0
        // "O9": octave must be 0..6.
        const std::size_t end = pos_ < tune_.size() ? pos_ + 1 : pos_;
        return MmlError{start_, "at " + std::to_string(start_) + " \"" +
                                    std::string(tune_.substr(start_, end - start_)) +
                                    "\": " + std::move(why)};
    }

    std::string_view tune_;
    PlayerState state_;
    std::vector<Note> notes_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
    bool tooLong_ = false;
};

} // namespace

double noteFrequencyHz(int octave, int semitone) {
    // Octave 4, semitone 9 is -24 + 9 = -15 steps, giving 4186 * 2^(-15/12), about 1760 Hz.
    const double steps = (octave - topOctave) * 12 + semitone;
    return topOctaveC * std::exp2(steps / 12.0);
}

double noteSeconds(int tempo, int length) {
    // A whole note is four quarters, 4 * 60 / tempo seconds; tempo 120 and length 4 give 240 / 480
    // = 0.5 s.
    return 240.0 / (tempo * length);
}

MmlResult parseMml(std::string_view tune, const PlayerState& state) {
    return Reader(tune, state).run();
}

double totalSeconds(std::span<const Note> notes) {
    double sum = 0;
    for (const Note& n : notes) {
        sum += n.seconds();
    }
    return sum;
}

} // namespace pewscramble::sound
