# The windows at the desktop's font size, as qt6ct's platform theme reads it from its qt6ct.conf
# and Qt's KDE theme from kdeglobals: at 9 pt, Qt's default, the launch and configuration windows
# and both dialogs of the configuration window come up at their designed sizes; at 20 pt (27 px at
# the screen's 96 dpi against the windows' 13 px text) each comes up at least 27/13 as large and
# wholly on the screen. FORKWISE_FONT_SHOTS=DIR keeps a screenshot of each window at 20 pt in DIR.
# Skipped (exit code 77) where qt6ct's platform theme is not installed.
source "$(dirname "$0")/common.sh"

plugins=$(qtpaths6 --plugin-dir 2>/dev/null)
if [ ! -e "$plugins/platformthemes/libqt6ct.so" ]; then
    echo "SKIP: qt6ct's platform theme is not installed in ${plugins:-the plugin folder}"
    exit 77
fi
shots=${FORKWISE_FONT_SHOTS:-$work/shots}
mkdir -p "$shots"
printf '[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/true\nWriter=/usr/bin/true\n' \
    >"$XDG_CONFIG_HOME/Forkwise.INI"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# check_window TITLE WIDTH HEIGHT FONT: the window's size against its designed WIDTH × HEIGHT: the
# same at the default font (9 pt), at least 27/13 as large at 20 pt (FONT names the desktop then),
# and on the screen; at 20 pt a screenshot of it goes to the shots as FONT-TITLE.png.
check_window() {
    local title=$1 width=$2 height=$3 font=$4
    if ! wait_for_window "$title"; then
        fail "no window \"$title\" at the $font font"
        return
    fi
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$font" = default ]; then
        [ "$WIDTH" -eq "$width" ] && [ "$HEIGHT" -eq "$height" ] ||
            fail "\"$title\" is ${WIDTH}×$HEIGHT at 9 pt, designed ${width}×$height"
        return
    fi
    local least_width=$(((width * 27 + 6) / 13)) least_height=$(((height * 27 + 6) / 13))
    [ "$WIDTH" -ge "$least_width" ] && [ "$HEIGHT" -ge "$least_height" ] ||
        fail "\"$title\" is ${WIDTH}×$HEIGHT at $font, less than ${least_width}×$least_height"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
        [ $((Y + HEIGHT)) -le "$screen_height" ] ||
        fail "\"$title\" (${WIDTH}×$HEIGHT at $X,$Y) reaches out of the ${screen_width}×$screen_height screen"
    local shot=$font-${title,,}
    import -window "$window" "$shots/${shot// /-}.png" 2>/dev/null || fail "no screenshot of \"$title\""
}

# use_font DESKTOP POINTS: the desktop's font, as its platform theme reads it: qt6ct's from its
# qt6ct.conf, KDE's (Qt's KDE theme) from kdeglobals.
use_font() {
    local font="DejaVu Sans,$2,-1,5,50,0,0,0,0,0"
    rm -rf "$XDG_CONFIG_HOME/qt6ct" "$XDG_CONFIG_HOME/kdeglobals"
    unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
    case $1 in
        qt6ct)
            export QT_QPA_PLATFORMTHEME=qt6ct
            mkdir -p "$XDG_CONFIG_HOME/qt6ct"
            printf '[Fonts]\ngeneral="%s"\n' "$font" >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" ;;
        kde)
            export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
            printf '[General]\nfont=%s\n' "$font" >"$XDG_CONFIG_HOME/kdeglobals" ;;
    esac
}

for desktop in qt6ct kde; do
    for points in 9 20; do
        use_font "$desktop" "$points"
        font=$([ "$points" = 9 ] && echo default || echo "$desktop-20pt")

        "$forkwise" "$work/notes.txt" &
        pid=$!
        check_window Forkwise 398 158 "$font"
        xdotool key Escape
        finish "$pid"

        "$forkwise" &
        pid=$!
        check_window "Forkwise configuration" 446 366 "$font"
        xdotool key alt+a
        check_window "Create file type" 233 101 "$font"
        xdotool type DOC
        xdotool key Return
        check_window Application 469 269 "$font"
        xdotool key Escape
        wait_for_window "Forkwise configuration" || fail "the configuration window is gone"
        xdotool key alt+f
        finish "$pid"
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the windows at their designed size at 9 pt, and larger at 20 pt"
