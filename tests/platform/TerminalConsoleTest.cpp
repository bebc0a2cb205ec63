#include "platform/TerminalConsole.h"

#include "PseudoTerminal.h"
#include "console/PauseSchedule.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pewscramble {
namespace {

using test::CountingSound;
using test::FileDescriptor;
using test::PseudoTerminal;
using test::readWaiting;
using test::writeBytes;

TEST_F(PseudoTerminal, RawInputWhileRunningAndTheSettingsBackAfterwards) {
    {
        TerminalConsole console(sound_, slave_.get(), slave_.get());
        EXPECT_TRUE(console.isTerminal());
        const termios raw = settings();
        // With ICANON and ECHO off, bytes arrive without waiting for Enter and the terminal does
        // not echo them itself. ISIG stays on, so Ctrl-C still raises a signal.
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0U);
        EXPECT_NE(raw.c_lflag & ISIG, 0U);
        EXPECT_EQ(raw.c_iflag & IXON, 0U); // Ctrl-S does not stop the output
        EXPECT_FALSE(restored());
        console.endProgram();
        EXPECT_TRUE(restored());
    }
    // The destructor has now run after endProgram, and must leave the restored settings as they
    // are.
    EXPECT_TRUE(restored());
}

TEST_F(PseudoTerminal, KeysComeInOrderAndFunctionKeysOnlyWhenNotTrapped) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    // In order: a, space, F1 as Esc O P, Up, F1 again in its other form Esc [ 11 ~, then CR LF.
    // Keys without a character come back as a zero byte and a code, so the expected strings give
    // their length of 2; a plain literal would end at the zero.
    type("a \033OP\033[A\033[11~\r\n");
    EXPECT_EQ(console.pollKey(), "a");
    EXPECT_EQ(sound_.prepared, 1);
    EXPECT_EQ(console.pollKey(), " ");
    EXPECT_EQ(console.pollKey(), std::string("\0;", 2)); // F1 before it is trapped
    EXPECT_EQ(console.pollKey(), std::string("\0H", 2));
    EXPECT_EQ(console.pollKey(), std::string("\0;", 2));
    EXPECT_EQ(console.pollKey(), "\r"); // CR LF: one Enter
    EXPECT_EQ(console.pollKey(), "");

    std::vector<int> ran;
    for (int key = 1; key <= 3; ++key) {
        console.enableFunctionKey(key);
        console.trapFunctionKey(key, [&ran, key] { ran.push_back(key); });
    }
    // F3, F2, c and then Esc 1, which stands for F1. An octal escape takes at most three digits,
    // so \0331 is Esc followed by the digit 1. The one poll that returns c runs all three
    // handlers, in the order of the key numbers and not in the order typed.
    type("\033OR\033[12~c\0331");
    EXPECT_EQ(console.pollKey(), "c");
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(console.pollKey(), "");
    EXPECT_EQ(sound_.prepared, 1);
}

TEST_F(PseudoTerminal, KeysTypedDuringAPauseOrATuneAreKept) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    int f1 = 0;
    console.enableFunctionKey(1);
    console.trapFunctionKey(1, [&f1] { ++f1; });
    type("C");
    console.pause(20);
    type("\033OP");
    console.pause(10); // 20 ms
    EXPECT_EQ(f1, 1);  // a pause gives the F-keys their chance without Enter
    type("\033OPS");
    console.playTune("L4;E");
    EXPECT_EQ(f1, 2); // after the tune has ended
    EXPECT_EQ(sound_.tunes, std::vector<std::string>{"L4;E"});
    // C has waited through two pauses and a tune, S through the tune; both are still there in the
    // order typed.
    EXPECT_EQ(console.pollKey(), "C");
    EXPECT_EQ(console.pollKey(), "S");
}

TEST_F(PseudoTerminal, EscThenADigitIsAnFKeyHoweverLateAndEscThenAnotherKeyIsThatKey) {
    struct Case {
        const char* name;
        std::string first;
        std::string late; // typed 300 ms after first; empty: nothing late
        std::string key;  // what the page's poll then finds
        std::vector<int> ran;
    };
    // The full stop is an ordinary key that ends the polling loop below where the sequence itself
    // yields only an F-key or nothing. Alt-x is dropped whole, while an x that comes 300 ms after
    // Esc counts as a key of its own.
    const Case cases[] = {
        {"Esc, then 1", "\033", "1.", ".", {1}},
        {"Esc, then 3", "\033", "3.", ".", {3}},
        {"Esc, then a letter", "\033", "x", "x", {}},
        {"Esc, then Enter", "\033", "\r", "\r", {}},
        {"Esc, then F2", "\033", "\033OQ.", ".", {2}},
        {"Esc 2 together (Alt-2)", "\0332.", "", ".", {2}},
        {"Esc x together (Alt-x)", "\033x.", "", ".", {}},
    };
    for (const Case& c : cases) {
        TerminalConsole console(sound_, slave_.get(), slave_.get());
        std::vector<int> ran;
        for (int key = 1; key <= 3; ++key) {
            console.enableFunctionKey(key);
            console.trapFunctionKey(key, [&ran, key] { ran.push_back(key); });
        }
        type(c.first);
        if (!c.late.empty()) {
            // Waits until the Esc has reached the slave side, so the next poll surely meets it
            // without its successor. The empty result shows that a lone Esc is not handed out as a
            // key.
            pollfd readable{slave_.get(), POLLIN, 0};
            ASSERT_EQ(poll(&readable, 1, 5000), 1); // the Esc is read on its own
            EXPECT_EQ(console.pollKey(), "") << c.name;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            type(c.late);
        }
        std::string key;
        while (key.empty()) { // as the game's page polls
            key = console.pollKey();
        }
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(ran, c.ran) << c.name;
        console.endProgram();
    }
}

// A pause keeps its length, and an F-key typed during it runs its handler at
// once, not at the pause's end: F3 typed 300 ms into a 1 s pause has run
// before the pause's length has passed. A busy machine can type the key or
// take it so late that this cannot show: such an attempt is made again on a
// fresh terminal; the pause's length holds in every attempt.
TEST_F(PseudoTerminal, APauseKeepsItsLengthAndAnFKeyInItActsAtOnce) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    constexpr long steps = 500;
    constexpr auto length = PauseSchedule::stepLength * steps;
    constexpr auto typedAfter = 300ms;
    constexpr int attempts = 5;
    const auto milliseconds = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    for (int i = 1;; ++i) {
        if (i > 1) {
            open(); // a fresh terminal for a fresh console
            ASSERT_FALSE(HasFatalFailure());
        }
        TerminalConsole console(sound_, slave_.get(), slave_.get());
        std::optional<Clock::time_point> ranAt;
        console.enableFunctionKey(3);
        console.trapFunctionKey(3, [&ranAt] { ranAt = Clock::now(); });
        const auto start = Clock::now();
        std::thread typist([this, typedAfter] {
            std::this_thread::sleep_for(typedAfter);
            type("\033OR");
        });
        console.pause(steps);
        const auto end = Clock::now();
        typist.join();
        console.endProgram();
        EXPECT_GE(end - start, length);
        // A handler kept for the pause's end runs no sooner than its length.
        if (ranAt && *ranAt - start < length) {
            return;
        }
        const std::string when =
            ranAt ? "ran " + std::to_string(milliseconds(*ranAt - start)) + " ms into the pause"
                  : "was not taken during the pause";
        if (i == attempts) {
            ADD_FAILURE() << "in none of " << attempts << " attempts did F3 run within the pause's "
                          << milliseconds(length) << " ms; in the last it " << when;
            return;
        }
        std::cout << "NOTE: attempt " << i << ": F3 " << when
                  << ", too late to show that it ran at once; made again\n";
    }
}

TEST_F(PseudoTerminal, ReadLineEchoesEditsAndReturnsTheField) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    // The spaces around the text are echoed as typed but cut from the returned field. The echo has
    // three spaces after the question mark: one from the prompt and two typed.
    type("  OPEN DOOR  \r");
    EXPECT_EQ(console.readLine(""), "OPEN DOOR");
    EXPECT_EQ(screenBytes(), "?   OPEN DOOR  \r\n");

    // 0x7f is Backspace: LOK becomes LO, and OK then makes it LOOK.
    type("LOK\x7fOK\r");
    EXPECT_EQ(console.readLine("WHERE"), "LOOK");
    const std::string echoed = screenBytes();
    // Only the start and the end of the echo are compared; the bytes that rub out the K are left
    // open.
    EXPECT_EQ(echoed.rfind("WHERE? LOK", 0), 0U) << echoed;
    EXPECT_EQ(echoed.substr(echoed.size() - 2), "\r\n");
}

TEST_F(PseudoTerminal, ReadLineAsksAgainAfterAMalformedLine) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    // A comma outside quotes splits the line into two fields where one is wanted, so the question
    // is asked again. Inside quotes the comma belongs to the text, and the quotes are not part of
    // the result.
    type("TAKE,BOOK\r\"A, B\"\r");
    EXPECT_EQ(console.readLine("X"), "A, B");
    EXPECT_EQ(screenBytes(), "X? TAKE,BOOK\r\n\r\nRedo from start\r\nX? \"A, B\"\r\n");
}

TEST_F(PseudoTerminal, FunctionKeysDuringALineRunAfterEnter) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    int runs = 0;
    console.enableFunctionKey(3);
    console.trapFunctionKey(3, [&] {
        ++runs;
        console.printLine("STATUS");
    });
    // This reads as L, O, F3, O, F1, K, Enter. The O after Esc O R is text again, so the line is
    // LOOK.
    type("LO\033ORO\033OPK\r");
    EXPECT_EQ(console.readLine(""), "LOOK");
    EXPECT_EQ(runs, 1);
    // The handler has already run by now. This poll must not run it a second time, so STATUS
    // appears on the screen just once.
    console.pollKey();
    // The handler printed after the line had been entered; F1 (not trapped) did nothing.
    EXPECT_EQ(screenBytes(), "? LOOK\r\nSTATUS\r\n");
}

TEST_F(PseudoTerminal, ClearKeepsTheScrollbackAndTheNormalScreen) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    console.clearScreen();
    console.print("TIME (MINUTES) = ");
    console.printUsing("##.##", 3.25F, true);
    console.endProgram();
    console.printLine("AFTER THE END");
    EXPECT_EQ(screenBytes(), "\033[H\033[2JTIME (MINUTES) =  3.25\r\n");
}

TEST_F(PseudoTerminal, ATerminalWithoutAClearGetsABlankLineForIt) {
    ::setenv("TERM", "dumb", 1);
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    console.clearScreen();
    console.print("ROW");
    console.clearScreen(); // the open row ends
    console.printLine("HELLO");
    console.clearScreen();
    console.endProgram();
    // The first clear gives one line end. The second gives two, one to end ROW and one for the
    // blank line. The third follows a finished row and gives one again, and endProgram adds
    // nothing because no row is open.
    EXPECT_EQ(screenBytes(), "\r\nROW\r\n\r\nHELLO\r\n\r\n");
}

TEST_F(PseudoTerminal, EightyCharactersAndALineEndMakeOneRow) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    // A row filled to its last column and the line end that follows must give one CR LF, not two.
    // The 81st B does need a new row, so a line end comes before it.
    console.printLine(std::string(80, 'A'));
    console.print(std::string(81, 'B'));
    console.endProgram();
    // The program's end closes the open row, so the shell prompt starts on its own line.
    EXPECT_EQ(screenBytes(), std::string(80, 'A') + "\r\n" + std::string(80, 'B') + "\r\nB\r\n");
}

TEST_F(PseudoTerminal, ASmallWindowIsToldOnceAboveTheCursorAtTheFirstKey) {
    const std::string narrow = "THIS GAME NEEDS A TERMINAL 80 COLUMNS WIDE; THIS ONE HAS 64.\r\n";
    const std::string low = "THIS GAME NEEDS A TERMINAL 23 ROWS HIGH; THIS ONE HAS 20.\r\n";
    struct Case {
        unsigned short columns;
        unsigned short rows;
        std::string warning;
    };
    // Fewer than 80 columns or fewer than 23 rows brings a warning, and both can come together.
    // Exactly 80 by 23 is enough.
    const Case cases[] = {
        {64, 24, narrow},
        {80, 20, low},
        {64, 20, narrow + low},
        {80, 23, ""},
    };
    for (const auto& c : cases) {
        // Replaces the fixture's terminal with one of this size and closes the old pair. The
        // console of the round before is already destroyed, so it no longer uses those
        // descriptors.
        open(c.columns, c.rows);
        TerminalConsole console(sound_, slave_.get(), slave_.get());
        console.clearScreen();
        console.printLine("HELLO");
        console.print("PRESS A KEY");
        type("X");
        EXPECT_EQ(console.pollKey(), "X");
        console.clearScreen();
        type("Y");
        EXPECT_EQ(console.pollKey(), "Y");
        console.endProgram();
        // The prompt's row is ended only when a warning follows. The second key brings no warning,
        // so nothing comes after the second clear.
        EXPECT_EQ(screenBytes(), "\033[H\033[2JHELLO\r\nPRESS A KEY" +
                                     std::string(c.warning.empty() ? "" : "\r\n") + c.warning +
                                     "\033[H\033[2J")
            << c.columns << 'x' << c.rows;
    }
}

TEST(TerminalConsoleClock, SecondsSinceLocalMidnight) {
    CountingSound sound;
    TerminalConsole console(sound, -1, -1);
    const auto systemSeconds = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    };
    // Read between two readings of the system's clock, however far apart a
    // busy machine takes them. Those count whole seconds, and may lag the
    // finer clock by a tick.
    const float before = systemSeconds();
    const float seconds = console.clockSeconds();
    const float after = systemSeconds();
    EXPECT_GE(seconds, 0.0F);
    EXPECT_LT(seconds, 86400.0F);
    const bool fromBefore = seconds >= before;
    const bool byAfter = seconds < after + 2.0F;
    const bool acrossMidnight = after < before;
    EXPECT_TRUE(acrossMidnight ? fromBefore || byAfter : fromBefore && byAfter)
        << before << " <= " << seconds << " < " << after << " + 2";
    EXPECT_FLOAT_EQ(seconds * 100.0F, std::round(seconds * 100.0F)); // hundredths
}

TEST(TerminalConsolePipes, KeysAndLinesFromPlainInputAndNoEscapes) {
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    FileDescriptor inRead(input[0]);
    FileDescriptor inWrite(input[1]);
    FileDescriptor outRead(output[0]);
    FileDescriptor outWrite(output[1]);
    // A line end right after a one-key answer (CR LF is one) belongs to it.
    // F1 comes as Esc 1, F1 however late the 1 is read: a pipe is read a
    // byte at a time, and a busy machine can read the bytes of "\033OP" so
    // far apart that they are keys typed apart.
    writeBytes(inWrite.get(), " \r\n\rY\n\0331LOOK\nA,B\rX");
    inWrite.reset(-1);
    {
        CountingSound sound;
        TerminalConsole console(sound, inRead.get(), outWrite.get());
        EXPECT_FALSE(console.isTerminal());
        console.clearScreen();
        const auto answer = [&console] {
            std::string key;
            while (key.empty() && !console.inputEnded()) {
                key = console.pollKey();
            }
            return key;
        };
        EXPECT_EQ(answer(), " ");
        EXPECT_EQ(answer(), "\r");
        EXPECT_EQ(answer(), "Y");
        console.enableFunctionKey(1);
        int f1 = 0;
        console.trapFunctionKey(1, [&f1] { ++f1; });
        console.print("COMMAND");
        EXPECT_EQ(console.readLine(""), "LOOK");
        EXPECT_EQ(f1, 1);
        EXPECT_FALSE(console.inputEnded());
        EXPECT_EQ(console.readLine(""), std::nullopt); // "A,B" asks again; "X" has no Enter
        EXPECT_TRUE(console.inputEnded());
        EXPECT_EQ(console.pollKey(), "");
        console.clearScreen();
        console.printLine("BYE");
        console.endProgram();
    }
    outWrite.reset(-1);
    EXPECT_EQ(readWaiting(outRead.get()), "\nCOMMAND? LOOK\n? A,B\n\nRedo from start\n? \n\nBYE\n");
}

// Signals end or stop a child that runs a console on the pseudo-terminal.
class SignalsGiveTheTerminalBack : public PseudoTerminal {
  protected:
    // Runs body in a child with a console, returns its wait status.
    template <typename Body> int inChild(Body body, int waitFlags = 0) {
        // The console runs in a child because these signals would otherwise end or stop the test
        // program itself.
        const pid_t child = fork();
        if (child == 0) {
            // Several of the signals dump core by default; a limit of 0 keeps core files from
            // being written.
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // The child's group has its parent in another group of the same session, so it is not
            // orphaned. In an orphaned group the default action of SIGTSTP, SIGTTIN and SIGTTOU
            // would not stop the child.
            setpgid(0, 0);
            int code = 0;
            {
                CountingSound sound;
                TerminalConsole console(sound, slave_.get(), slave_.get());
                // Leaves a row open, so the tests can see that a signal ends it.
                console.print("ROW");
                console.pollKey();
                code = body(console);
            }
            // _exit runs no destructors, so the block above must close first for the console to
            // give the terminal back. It also keeps the child from running the test program's own
            // exit handlers.
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, waitFlags);
        child_ = child;
        return status;
    }
    // The child started last; the stop test needs it to continue the child and to wait for its
    // end.
    pid_t child_ = 0;
};

TEST_F(SignalsGiveTheTerminalBack, EndingSignals) {
    for (int signal : {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,
                       SIGILL,    SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ, SIGALRM,
                       SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2, SIGPIPE, SIGPOLL, SIGPWR}) {
        const int status = inChild([signal](TerminalConsole&) {
            // The return is reached only if the signal did not end the child, and the WIFSIGNALED
            // check then fails.
            raise(signal);
            return 0;
        });
        EXPECT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(restored()) << signal;
        if (signal == SIGINT) {
            EXPECT_EQ(screenBytes(), "ROW\r\n"); // the open row is ended
        }
        screenBytes();
    }
}

// Ctrl-Z, and a job that reads or sets the terminal from the background.
TEST_F(SignalsGiveTheTerminalBack, StoppedWithTheSettingsBackAndRawAgainAfterContinuing) {
    const int slave = slave_.get();
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        const int status = inChild(
            [slave, signal](TerminalConsole&) {
                // The child stops here, and raise returns only after the parent's SIGCONT. The
                // settings read next are therefore those after continuing, and exit code 0 means
                // that they are raw again.
                raise(signal);
                termios now{};
                tcgetattr(slave, &now);
                return (now.c_lflag & (ICANON | ECHO)) == 0 ? 0 : 1;
            },
            WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << signal;
        EXPECT_EQ(WSTOPSIG(status), signal);
        EXPECT_TRUE(restored()) << signal; // while stopped
        if (signal == SIGTSTP) {
            EXPECT_EQ(screenBytes(), "ROW\r\n"); // the shell's message on a row of its own
        }
        // Sent only after the checks above, because the child goes back to raw input once it runs.
        // The waitpid below has no WUNTRACED, so it returns when the child has ended.
        kill(child_, SIGCONT);
        int end = 0;
        waitpid(child_, &end, 0);
        ASSERT_TRUE(WIFEXITED(end)) << signal;
        EXPECT_EQ(WEXITSTATUS(end), 0) << signal; // raw again when continued
        EXPECT_TRUE(restored()) << signal;        // and given back at the end
        screenBytes();
    }
}

} // namespace
} // namespace pewscramble
