/*
 * Sorts command-line arguments into options, operands and faults in one pass from left to right.
 * The scan loop classifies an argument and hands those with leading dashes to scanLong or
 * scanShort, which append their findings to the same result list. All of them share next_, the
 * index of the first argument not yet consumed, which nextValue moves on when an option takes the
 * following argument. A fault is an entry like the others and does not stop the scan. Values and
 * operands are views into the caller's text, which must outlive the result.
 */
#include "shell/OptionScanner.h"

#include <optional>
#include <utility>

namespace pewscramble {

namespace {

constexpr std::string_view endOfOptions = "--";

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

ScannedArgument fault(std::string text) {
    return {
        .kind = ScannedArgument::Kind::fault, .option = 0, .value = {}, .fault = std::move(text)};
}

ScannedArgument found(std::size_t option, std::string_view value = {}) {
    return {.kind = ScannedArgument::Kind::option, .option = option, .value = value, .fault = {}};
}

ScannedArgument operand(std::string_view text) {
    return {.kind = ScannedArgument::Kind::operand, .option = 0, .value = text, .fault = {}};
}

class Scanner {
  public:
    Scanner(std::span<const OptionName> table, std::span<const std::string_view> args)
        : table_(table), args_(args) {}

    std::vector<ScannedArgument> scan() {
        bool optionsEnded = false;
        // The header has no increment: next_ moves past the argument before it is examined, so
        // nextValue finds the one after it, and may move again there.
        for (next_ = 0; next_ < args_.size();) {
            const std::string_view arg = args_[next_++];
            // Testing optionsEnded first makes a second "--" an operand. An empty argument is an
            // operand too, as it has no leading dash.
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                out_.push_back(operand(arg));
            } else if (arg == endOfOptions) {
                optionsEnded = true;
            } else if (arg.starts_with(endOfOptions)) {
                scanLong(arg);
            } else {
                scanShort(arg);
            }
        }
        return std::move(out_);
    }

  private:
    // The value of an option that takes one and was given none in its own
    // argument: the next argument, whatever it is.
    std::optional<std::string_view> nextValue() {
        // Even "--" is taken here, and then it does not end the options.
        if (next_ < args_.size()) {
            return args_[next_++];
        }
        return std::nullopt;
    }

    void needsValue(const OptionName& option) {
        out_.push_back(
            fault("option " + quoted(option.longName) + " needs " + std::string(option.valueName)));
    }

    void scanLong(std::string_view arg) {
        const std::size_t equals = arg.find('=');
        // Without '=', equals is npos and the name is the whole argument. For "--minutes=3" equals
        // is 9, so the name is "--minutes" and the value starts at 10; later '=' signs belong to
        // the value.
        const std::string_view name = arg.substr(0, equals);
        std::vector<std::size_t> matches;
        for (std::size_t i = 0; i < table_.size() && name != endOfOptions; ++i) { // "--=x": none
            if (table_[i].longName == name) {
                // A full name discards the beginnings matched so far, so an option whose name
                // begins another's can still be chosen.
                matches = {i};
                break;
            }
            if (table_[i].longName.starts_with(name)) {
                matches.push_back(i);
            }
        }
        if (matches.empty()) {
            // The next argument is not consumed, so a value meant for the unknown option is
            // scanned in its own right.
            out_.push_back(fault("unknown option " + quoted(arg)));
            return;
        }
        if (matches.size() > 1) {
            std::string names;
            for (const std::size_t i : matches) {
                names += " " + quoted(table_[i].longName);
            }
            out_.push_back(
                fault("option " + quoted(name) + " is ambiguous; possibilities:" + names));
            return;
        }
        const std::size_t index = matches.front();
        const OptionName& option = table_[index];
        if (option.valueName.empty()) {
            if (equals != std::string_view::npos) {
                out_.push_back(fault("option " + quoted(option.longName) + " takes no value"));
            } else {
                out_.push_back(found(index));
            }
        } else if (equals != std::string_view::npos) {
            // "--minutes=" gives an empty value and leaves the next argument alone.
            out_.push_back(found(index, arg.substr(equals + 1)));
        } else if (const std::optional<std::string_view> value = nextValue()) {
            out_.push_back(found(index, *value));
        } else {
            needsValue(option);
        }
    }

    // A bundle of short options, "-cV": each letter an option; one that
    // takes a value takes what follows it.
    void scanShort(std::string_view arg) {
        for (std::size_t at = 1; at < arg.size(); ++at) {
            // The dash is put back because the table's short names include it; an empty short name
            // therefore never matches.
            const std::string shortName = std::string("-") + arg[at];
            std::optional<std::size_t> index;
            for (std::size_t i = 0; i < table_.size() && !index; ++i) {
                if (table_[i].shortName == shortName) {
                    index = i;
                }
            }
            if (!index) {
                out_.push_back(fault("unknown option " + quoted(shortName)));
                // One unknown letter does not spoil the bundle: "-xc" can give a fault for "-x"
                // and still find "-c".
                continue;
            }
            const OptionName& option = table_[*index];
            if (option.valueName.empty()) {
                out_.push_back(found(*index));
                continue;
            }
            // The rest is taken as it stands, so an '=' after the letter becomes part of the
            // value.
            if (at + 1 < arg.size()) {
                out_.push_back(found(*index, arg.substr(at + 1)));
            } else if (const std::optional<std::string_view> value = nextValue()) {
                out_.push_back(found(*index, *value));
            } else {
                needsValue(option);
            }
            // The value has used up the rest of the bundle, so no more letters may be read as
            // options.
            return;
        }
    }

    std::span<const OptionName> table_;
    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    std::vector<ScannedArgument> out_;
};

} // namespace

std::vector<ScannedArgument> scanArguments(std::span<const OptionName> table,
                                           std::span<const std::string_view> args) {
    return Scanner(table, args).scan();
}

} // namespace pewscramble
