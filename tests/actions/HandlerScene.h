#pragma once

#include "actions/Handlers.h"
#include "support/GameScene.h"

#include <optional>
#include <string>
#include <vector>

namespace pewscramble::test {

// A game just initialised, for calling one handler at a time with the
// player put on a square. Build one per case of a table.
struct HandlerScene : GameScene {
    explicit HandlerScene(Square square) { state().moveTo(square); }

    // Calls a handler with the typed noun and returns where the game goes on.
    using Handler = VerbHandler;
    std::optional<Entry> run(Handler handler, const std::string& noun) {
        state().nounText = noun;
        return handler(game);
    }

    [[nodiscard]] const std::vector<std::string>& log() const { return console.log(); }
};

using Lines = std::vector<std::string>;

inline std::string tuneEntry(std::string_view tune) {
    return "[TUNE " + std::string(tune) + "]";
}

} // namespace pewscramble::test
