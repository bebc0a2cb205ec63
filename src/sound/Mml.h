#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pewscramble::sound {

// How much of its length a note sounds: normal 7/8, legato all, staccato 3/4.
enum class Articulation { normal, legato, staccato };

// What the tune player remembers from one string to the next.
struct PlayerState {
    int octave = 4;  // 0..6
    int tempo = 120; // quarter notes per minute, 32..255
    int length = 4;  // 1/length of a whole note, 1..64
    Articulation articulation = Articulation::normal;

    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

// One note or pause: it sounds frequencyHz for soundSeconds, then is silent
// for silentSeconds. A pause has frequency 0 and sounds for no time.
struct Note {
    double frequencyHz = 0;
    double soundSeconds = 0;
    double silentSeconds = 0;

    [[nodiscard]] double seconds() const { return soundSeconds + silentSeconds; }
};

// The notes of one string and the player state after its last command.
struct Phrase {
    std::vector<Note> notes;
    PlayerState state;
};

// Where and why a string is not valid music: position is the offset of the
// offending command in the string.
struct MmlError {
    std::size_t position = 0;
    std::string message;
};

class MmlResult {
  public:
    MmlResult(Phrase phrase) : value_(std::move(phrase)) {}
    MmlResult(MmlError error) : value_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return std::holds_alternative<Phrase>(value_); }
    [[nodiscard]] const Phrase& phrase() const { return std::get<Phrase>(value_); }
    [[nodiscard]] const MmlError& error() const { return std::get<MmlError>(value_); }

  private:
    std::variant<Phrase, MmlError> value_;
};

// Frequency of a semitone (0 = C .. 11 = B) of an octave, equal-tempered
// from C of octave 6 = 4186 Hz. Semitone -1 and 12 reach the neighbouring
// octaves, which is what C- and B# sound.
[[nodiscard]] double noteFrequencyHz(int octave, int semitone);

// Seconds of one 1/length note at tempo (quarter notes per minute).
[[nodiscard]] double noteSeconds(int tempo, int length);

// Reads a string of the music macro language, starting from state.
//   O n  octave 0..6          T n  tempo 32..255        L n  length 1..64
//   A..G note, then optional # (sharp) or - (flat), optional length 1..64,
//        optional dots (each adds half of what the last one added)
//   P n  pause of 1/n, 1..64, optional dots
//   MN normal, ML legato, MS staccato
// Blanks and ';' separate commands. Numbers have at most three digits.
// Anything else is an error, and then no note is played and the caller's
// state stays as it was.
[[nodiscard]] MmlResult parseMml(std::string_view tune, const PlayerState& state);

// Sum of the lengths of the notes.
[[nodiscard]] double totalSeconds(std::span<const Note> notes);

} // namespace pewscramble::sound
