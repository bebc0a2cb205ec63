/*
 * Tune strings are parsed into notes and compared with expected pitches, lengths and sounding
 * times, and faulty strings are checked for the position and wording of their error. parseMml
 * takes a string and a player state and gives either a phrase, holding the notes and the state
 * after them, or an error. A tune made of several strings works only if the state after one is
 * passed to the next, as the continuation and catalogue tests do. The last test checks the pitch
 * formula itself against tables of whole Hz.
 */
#include "sound/Mml.h"

#include "pacing/Tunes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pewscramble::sound {
namespace {

// An octave is 1200 cents and the result is positive when measured is the higher one. Both values
// must be above zero for the logarithm to be finite.
double cents(double measured, double wanted) {
    return 1200.0 * std::log2(measured / wanted);
}

// A note as the tests write it: frequency in whole-Hz table values (0 for a
// pause) and total length in seconds with the sounding share.
struct Expected {
    double tableHz;
    // The silent gap after the sounding part is included, so this is the time until the next note
    // begins.
    double seconds;
    double share; // sounding part of seconds
};

void expectNotes(const std::vector<Note>& notes, const std::vector<Expected>& expected,
                 const std::string& tune) {
    // A failed ASSERT leaves this helper but not the test that called it. It is needed here
    // because the loop indexes both lists with the same i.
    ASSERT_EQ(notes.size(), expected.size()) << tune;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(tune + " note " + std::to_string(i));
        // Zero is a marker and not a measured pitch, so a pause is compared exactly.
        if (e.tableHz == 0) {
            EXPECT_EQ(n.frequencyHz, 0.0);
        } else {
            // A table value rounded to whole Hz can be off by 0.5; the rest is a little slack.
            EXPECT_NEAR(n.frequencyHz, e.tableHz, 0.55);
        }
        EXPECT_NEAR(n.seconds(), e.seconds, 1e-9);
        // A quarter note of 0.5 s in normal articulation must sound for 0.4375 s, while a pause
        // has a share of 0 and sounds for none of its time.
        EXPECT_NEAR(n.soundSeconds, e.seconds * e.share, 1e-9);
    }
}

// Normal articulation sounds for seven eighths of the note. The cases below use 1.0 for legato and
// 0.75 for staccato.
constexpr double normal = 7.0 / 8.0;

// A note lasts 240 / (tempo * length) seconds, as a whole note is four beats of 60 / tempo. At
// T120 a C4 takes 0.5 s, one dot makes it 0.75 s and two dots 0.875 s. Blanks and semicolons add
// nothing, and a length written on a note leaves the L setting alone.
TEST(Mml, ReadsNotesLengthsAndArticulations) {
    struct Case {
        std::string tune;
        std::vector<Expected> notes;
        // Octave, tempo, length and articulation, in that order. A B# in octave 6 sounds in the
        // octave above, yet the octave kept here is still 6.
        PlayerState after;
    };
    using A = Articulation;
    const Case cases[] = {
        // Start state: O4 T120 L4 normal; a quarter note lasts half a second.
        {"C", {{1047, 0.5, normal}}, {4, 120, 4, A::normal}},
        {"O3 T240 L4;G;G", {{784, 0.25, normal}, {784, 0.25, normal}}, {3, 240, 4, A::normal}},
        {"O1 T240 L2;E;P50", {{165, 0.5, normal}, {0, 0.02, 0}}, {1, 240, 2, A::normal}},
        {"ML C MS D MN E",
         {{1047, 0.5, 1.0}, {1175, 0.5, 0.75}, {1319, 0.5, normal}},
         {4, 120, 4, A::normal}},
        {"MS", {}, {4, 120, 4, A::staccato}},
        {"O3 B- E- C# F#",
         {{932, 0.5, normal}, {622, 0.5, normal}, {554, 0.5, normal}, {740, 0.5, normal}},
         {3, 120, 4, A::normal}},
        {"T255 L14 A", {{1760, 240.0 / (255 * 14), normal}}, {4, 255, 14, A::normal}},
        // A length after a note is for that note only; dots add half, then a quarter.
        {"C8 C C4. P4.. L1 P64",
         {{1047, 0.25, normal},
          {1047, 0.5, normal},
          {1047, 0.75, normal},
          {0, 0.875, 0},
          {0, 240.0 / (120 * 64), 0}},
         {4, 120, 1, A::normal}},
        // Below C of octave 0 and above B of octave 6 the note moves to the
        // neighbouring octave.
        {"O0 C- O6 B# C",
         {{61.74, 0.5, normal}, {8372, 0.5, normal}, {4186, 0.5, normal}},
         {6, 120, 4, A::normal}},
        {" ;; ", {}, {4, 120, 4, A::normal}},
        {"O6;T32;L64;O0;T255;L1", {}, {0, 255, 1, A::normal}},
    };
    for (const Case& c : cases) {
        // Each case begins from the default state, so no setting leaks in from the case before.
        const MmlResult result = parseMml(c.tune, PlayerState{});
        ASSERT_TRUE(result.ok()) << c.tune << ": " << result.error().message;
        expectNotes(result.phrase().notes, c.notes, c.tune);
        EXPECT_EQ(result.phrase().state, c.after) << c.tune;
    }
}

TEST(Mml, ContinuationPhrasesKeepTheOctaveAndTempoOfThePhraseBefore) {
    struct Case {
        std::vector<std::string_view> phrases;
        std::vector<Expected> last; // notes of the last phrase
    };
    const Case cases[] = {
        {{tunes::jellyTune.phrases[0], tunes::jellyTune.phrases[1]},
         {{659, 0.25, normal}, {659, 0.25, normal}}},
        {{tunes::jellyTune.phrases[0], tunes::jellyTune.phrases[1], tunes::jellyTune.phrases[2],
          tunes::jellyTune.phrases[3]},
         {{587, 240.0 / (240 * 6), normal},
          {659, 240.0 / (240 * 6), normal},
          {740, 240.0 / (240 * 6), normal}}},
        {{tunes::winTune.phrases[0], "L4;E;F;L2;G"},
         {{659, 240.0 / (255 * 4), normal},
          {699, 240.0 / (255 * 4), normal},
          {784, 240.0 / (255 * 2), normal}}},
        // Phrase 3 of the winning tune ends in octave 3 again for phrase 4.
        {{tunes::winTune.phrases[0], tunes::winTune.phrases[1], tunes::winTune.phrases[2],
          "L4;O4;C;O3;A"},
         {{1047, 240.0 / (255 * 4), normal}, {880, 240.0 / (255 * 4), normal}}},
        // A string that stops in legato leaves the next string legato.
        {{"O3 T240 ML", "L4;E"}, {{659, 0.25, 1.0}}},
    };
    for (const Case& c : cases) {
        // The state lives outside the phrase loop so that each phrase starts where the one before
        // stopped.
        PlayerState state;
        std::vector<Note> notes;
        for (std::string_view phrase : c.phrases) {
            const MmlResult result = parseMml(phrase, state);
            ASSERT_TRUE(result.ok()) << phrase;
            state = result.phrase().state;
            // The notes are replaced on each pass, so those of the last phrase are left for the
            // comparison.
            notes = result.phrase().notes;
        }
        expectNotes(notes, c.last, std::string(c.phrases.back()));
    }
}

// The position counts from 0 and points to the start of the faulty command, not to the character
// that spoils it: in "L4;E;E;O-1" it is 7, the O, and not the minus sign after it.
TEST(Mml, RejectsStringsOutsideTheLanguageAndItsRanges) {
    struct Case {
        std::string tune;
        std::size_t position;
    };
    // Some values fail by form and not by size: O0004 has too many digits although 4 is a valid
    // octave. In "C ##" the blank has ended the note, so the first # is already an error. The
    // string with a zero character needs its explicit length, or it would be cut to a plain, valid
    // C.
    const Case cases[] = {
        {"O9", 0},
        {"O7", 0},
        {"T0", 0},
        {"T31", 0},
        {"T256", 0},
        {"L0", 0},
        {"L65", 0},
        {"P99", 0},
        {"P0", 0},
        {"X", 0},
        {"MX", 0},
        {"M", 0},
        {"O", 0},
        {"P", 0},
        {"L1234", 0},
        {"O0004", 0},
        {"T99999999999999999999", 0},
        {"C65", 0},
        {"C0", 0},
        {"#", 0},
        {"c", 0},
        {"C ##", 2},
        {"O3 T240 L4;G;X", 13},
        {"L4;E;E;O-1", 7},
        {"H", 0},
        {"MN M", 3},
        {std::string("C\0D", 3), 1},
    };
    const PlayerState before{3, 240, 8, Articulation::legato};
    for (const Case& c : cases) {
        const MmlResult result = parseMml(c.tune, before);
        // The error may be read only once the parse is known to have failed, so this check has to
        // stop the test.
        ASSERT_FALSE(result.ok()) << c.tune;
        EXPECT_EQ(result.error().position, c.position) << c.tune;
        EXPECT_FALSE(result.error().message.empty());
    }
}

// The message names the offending command, where it begins and what is wrong.
TEST(Mml, AnErrorSaysWhereAndWhy) {
    // Each message gives the position, the command as written and the reason. A missing number,
    // too many digits and a value out of range are told apart, as O, L1234 and O9 show.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"O9", "at 0 \"O9\": octave must be 0..6"},
        {"O", "at 0 \"O\": octave needs a number"},
        {"T0", "at 0 \"T0\": tempo must be 32..255"},
        {"L1234", "at 0 \"L1234\": length number has more than 3 digits"},
        {"C65", "at 0 \"C65\": note length must be 1..64"},
        {"MX", "at 0 \"MX\": M must be followed by N, L or S"},
        {"X", "at 0 \"X\": unknown command 'X'"},
    };
    const PlayerState before{3, 240, 8, Articulation::legato};
    for (const auto& [tune, message] : cases) {
        const MmlResult result = parseMml(tune, before);
        ASSERT_FALSE(result.ok()) << tune;
        EXPECT_EQ(result.error().message, message) << tune;
    }
}

// Ending in normal articulation matters because legato or staccato would otherwise carry over into
// whatever is played next.
TEST(Mml, EveryCatalogueStringIsValidAndEndsInNormalArticulation) {
    std::vector<std::string_view> all = {
        tunes::bleedTune.phrases[0],      tunes::bedTune.phrases[0],
        tunes::garageFireTune.phrases[0], tunes::sitTune.phrases[0],
        tunes::bibleTune.phrases[0],      tunes::lowNote,
        tunes::monsterTune.phrases[0],    tunes::timeOutTune.phrases[0]};
    // The phrases of the two longer tunes are added whole and in order, since the later ones rely
    // on the octave and tempo set by the earlier ones.
    all.insert(all.end(), tunes::jellyTune.phrases.begin(), tunes::jellyTune.phrases.end());
    all.insert(all.end(), tunes::winTune.phrases.begin(), tunes::winTune.phrases.end());
    PlayerState state;
    for (std::string_view tune : all) {
        const MmlResult result = parseMml(tune, state);
        ASSERT_TRUE(result.ok()) << tune << ": " << result.error().message;
        EXPECT_EQ(result.phrase().state.articulation, Articulation::normal) << tune;
        // The state runs on from one tune to the next, so each string must also parse after the
        // settings its predecessor left behind.
        state = result.phrase().state;
    }
    // The time-out tune, counted by hand: eighths, sixteenths, a quarter and
    // pauses of 1/60, 1/16 and 1/50 at tempo 120.
    const MmlResult timeOut = parseMml(tunes::timeOutTune.phrases[0], PlayerState{});
    const double whole = 2.0; // seconds of a whole note at tempo 120
    // The fractions add up to about 0.849 of a whole note, or 1.698 s at 2 s for each whole note.
    // Gaps between notes count as part of their length.
    EXPECT_NEAR(totalSeconds(timeOut.phrase().notes),
                whole * (3.0 / 8 + 2.0 / 16 + 1.0 / 4 + 1.0 / 60 + 1.0 / 16 + 1.0 / 50), 1e-9);
}

TEST(Mml, SemitonesAreEqualTemperedAndMatchTheWholeHzTable) {
    // Semitone 0 is C and 11 is B. Rounding to whole Hz matters little this high, at most about
    // 0.2 cents at 4186 Hz, so octave 6 can be held to a tight limit in cents.
    const double octave6[] = {4186, 4435, 4699, 4978, 5274, 5588,
                              5920, 6272, 6645, 7040, 7459, 7902};
    const double octave1[] = {131, 139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247};
    for (int s = 0; s < 12; ++s) {
        EXPECT_LT(std::abs(cents(noteFrequencyHz(6, s), octave6[s])), 0.2) << s;
        // The table rounds to whole Hz, which at 131 Hz is worth up to 7 cents.
        EXPECT_NEAR(noteFrequencyHz(1, s), octave1[s], 0.55) << s;
        // One octave up must double the frequency, which ties the octaves between the two tables
        // to the same scale.
        EXPECT_NEAR(noteFrequencyHz(3, s) * 2, noteFrequencyHz(4, s), 1e-9);
    }
    // Semitone 9 is A, and 1760 Hz is two octaves above the concert pitch of 440 Hz.
    EXPECT_NEAR(cents(noteFrequencyHz(4, 9), 1760), 0.0, 0.1); // A of octave 4
}

} // namespace
} // namespace pewscramble::sound
