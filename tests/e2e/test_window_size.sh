#!/usr/bin/env bash
# A window under 80 columns or 23 rows is warned of under the opening notice,
# so the warning is in view while the game waits for the space bar, however
# much of the notice has scrolled away; a big enough window gets none.
source "$(dirname "$0")/lib.sh"
start_shell

# The screen, and everything before it, with wrapped rows joined into the
# lines the game wrote.
joined() { tm capture-pane -p -J -t "$TARGET"; }
joined_history() { tm capture-pane -p -J -S - -t "$TARGET"; }

# size and the warnings due there
cases=("40x20 columns rows" "64x24 columns" "80x22 rows" "80x23")
for case in "${cases[@]}"; do
    read -r size due <<<"$case"
    columns=${size%x*} rows=${size#*x}
    tm resize-window -t "$TARGET" -x "$columns" -y "$rows"
    clear_shell
    type_line "'$GAME'"
    poll_for joined 'PRESS <SPACE BAR> TO BEGIN\.' "$PATIENCE" "on the screen at $size"
    settle
    for warning in columns rows; do
        case $warning in
        columns) line="^THIS GAME NEEDS A TERMINAL 80 COLUMNS WIDE; THIS ONE HAS $columns\.$" ;;
        rows) line="^THIS GAME NEEDS A TERMINAL 23 ROWS HIGH; THIS ONE HAS $rows\.$" ;;
        esac
        if [[ " $due " == *" $warning "* ]]; then
            poll_for joined "$line" "$PATIENCE" "in view at $size"
        else
            matches joined_history "${line%%;*}" && fail "$size: warned of the $warning"
        fi
    done
    keys Space
    poll_for joined 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)' "$PATIENCE" "on the screen at $size"
    keys C-c
    wait_for '^\$ ?$'
done
echo "OK: a small window is warned of, in view"
