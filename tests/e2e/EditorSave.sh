#!/usr/bin/env bash
# The tile editor in the real program, on a copy of the game folder run with its debug flag: F6
# over the bundled farmstead opens the editor (its help text down the top of the screen), a real
# click on the palette's stone floor picks it and a real click on a grass tile of the yard paints
# it, F7 writes the scene's scene.xml and says so under the help in the copy with that one tile changed and nothing else, and
# once the scene has been left for the main menu and loaded again from its files, it shows the
# stone tile where the grass was. The build's own game folder is left as it was.
# Usage: EditorSave.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 280 "$0" "$@"
# A sanitizer build takes minutes for the two loads of the scene.
GAME_TIME_LIMIT=260

SCENE_FILE=Data/Scenes/scene_farmstead/scene.xml
# The grass tile painted: column 7, row 15 of the farmstead, in the yard south-west of the squad,
# whose centre the start camera puts at (256, 576) in the window.
TILE_X=256; TILE_Y=576

[ -f "$GAME_DIR/$SCENE_FILE" ] || fail "no $SCENE_FILE in $GAME_DIR"
BUILD_SUM=$(md5sum < "$GAME_DIR/$SCENE_FILE")

# Presses the left button at the window point (x, y) once a frame has drawn the cursor there, and
# holds it until the check shows what it did: the editor acts on the button's state, which a frame
# sees only while the button is down, at the place the frame before saw the mouse. Returns the
# check's last status. Usage: press_until <x> <y> <check...>
press_until() {
    local x=$1 y=$2 status
    shift 2
    point_seen "$x" "$y" || fail "the cursor was not drawn at ($x, $y)"
    screenshot "$WORK/pressed-from.png" || fail "no screenshot"
    timeout 5 xdotool mousedown 1 || fail "mousedown"
    wait_until 10 "$@"
    status=$?
    timeout 5 xdotool mouseup 1 || fail "mouseup"
    return $status
}

# Counts pixels of the colour family in the middle of the painted tile.
tile_pixels() {
    colour_pixels "$1" "$2" $((X + TILE_X - 32)) $((Y + TILE_Y - 12)) 64 24
}

start_farmstead e2e-debug "Moonshine Squad E2E"
[ "$(tile_pixels "$WORK/scene.png" grass)" -ge 1000 ] || fail "the tile at ($TILE_X, $TILE_Y) is not grass"

# F6, held until it shows, opens the editor: its help lines stand at x 128 from the top of the
# screen. Sets HELP to their bright pixels.
help_shows() {
    require_running
    screenshot "$WORK/editor.png" || return 1
    HELP=$(bright_pixels "$WORK/editor.png" $((X + 128)) "$Y" 300 240) || return 1
    [ "${HELP:-0}" -ge 300 ]
}
hold_key_until 10 F6 help_shows || fail "no help text of the editor: ${HELP:-none} bright pixels"

# The ground palette stands in one column at the left edge, 64 pixels a tile in the settings
# file's order: grass, stone floor, ... The stone floor is picked (a red frame is drawn round the
# picked entry, along the top edge of its 64 pixels), then the grass tile painted with one quick
# click, pressed and released at once: the editor paints on the press, however short. The mouse
# is then taken off the tile to look at it.
stone_picked() {
    local framed
    require_running
    screenshot "$WORK/shot.png" || return 1
    framed=$(family_pixels "$WORK/shot.png" red 0 64 128 6) || return 1
    [ "${framed:-0}" -ge 250 ]
}
tile_painted() {
    local stone
    require_running
    screenshot "$WORK/shot.png" || return 1
    # The cursor stands on the tile's middle and hides part of it.
    stone=$(tile_pixels "$WORK/shot.png" stone) || return 1
    [ "${stone:-0}" -ge 600 ]
}
press_until 64 96 stone_picked || fail "a press on the palette's stone floor did not pick it"
point_seen "$TILE_X" "$TILE_Y" || fail "the cursor was not drawn at ($TILE_X, $TILE_Y)"
timeout 5 xdotool click 1 || fail "click"
wait_until 10 tile_painted || fail "a quick click on the grass tile did not paint it"
point_seen 900 300 || fail "the cursor was not drawn off the tile"
screenshot "$WORK/painted.png" || fail "no screenshot"
stone=$(tile_pixels "$WORK/painted.png" stone)
[ "${stone:-0}" -ge 1000 ] || fail "the tile was not painted with stone: ${stone:-none} stone pixels"

cp "$WORK/run/$SCENE_FILE" "$WORK/scene-before.xml"
scene_rewritten() { ! cmp -s "$WORK/run/$SCENE_FILE" "$WORK/scene-before.xml"; }
hold_key_until 10 F7 scene_rewritten || fail "F7 did not rewrite $SCENE_FILE"
# The save says so in green under the help text's seventeen lines.
saved_shown() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    SAVED=$(family_pixels "$WORK/shot.png" text_green 128 340 500 20) || return 1
    [ "${SAVED:-0}" -ge 100 ]
}
wait_until 10 saved_shown || fail "no note of the save under the help: ${SAVED:-none} green pixels"
# Read once it is whole.
scene_whole() { python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' "$WORK/run/$SCENE_FILE" 2>/dev/null; }
wait_until 10 scene_whole || fail "the rewritten $SCENE_FILE is not whole XML"
python3 - "$WORK/scene-before.xml" "$WORK/run/$SCENE_FILE" <<'PY' || fail "the saved map is not the painted one"
import sys
import xml.etree.ElementTree as ET

def tiles(path):
    root = ET.parse(path).getroot()
    out = {}
    for tile in root.find("tiles").findall("tile"):
        pos = tile.find("position")
        key = (int(pos.get("col")), int(pos.get("row")))
        out[key] = {child.tag: dict(child.attrib) for child in tile if child.tag != "position"}
    return out

before, after = tiles(sys.argv[1]), tiles(sys.argv[2])
if before.keys() != after.keys():
    sys.exit("the saved map has other tiles: %d before, %d after" % (len(before), len(after)))
# The map is saved as it stands, so the tiles under the scene's objects and closed doors keep the
# types those give them; everything else of every other tile must come back as it was.
changed = []
for key in sorted(before):
    was, now = dict(before[key]), dict(after[key])
    was.pop("tile-type"); now.pop("tile-type")
    if was != now:
        changed.append(key)
if changed != [(7, 15)]:
    sys.exit("changed tiles: %s, not only column 7, row 15" % changed)
painted = after[(7, 15)]
want = {"sprite": {"filepath": "Data\\Tiles\\Floor\\stone_floor.dds"}, "sprite-offsets": {"x": "0", "y": "0"},
        "z-value": {"z": "64"}, "tile-type": {"type": "walkable"}, "is-window": {"flag": "false"}}
if painted != want:
    sys.exit("column 7, row 15 is saved as %s" % painted)
def layers(path):
    root = ET.parse(path).getroot()
    return [sorted(str([(part.tag, sorted(part.attrib.items())) for part in item]) for item in layer)
            for layer in root.find("layers").findall("layer")]
if layers(sys.argv[1]) != layers(sys.argv[2]):
    sys.exit("the walls and decorations of the saved map differ from the loaded ones")
print("saved: column 7, row 15 is", painted["sprite"]["filepath"])
PY

# Escape leaves the editor, the next one opens the pause menu (its "continue" sign centred on
# 512, 350), whose "exit" sign (centred on 512, 450) goes back to the main menu; "play" there
# loads the farmstead anew from its files. Each Escape is held until it shows.
help_gone() { HELP=; ! help_shows && [ -n "$HELP" ]; }
# The pause menu's panel hides the squad.
pause_shows() {
    local sign
    require_running
    screenshot "$WORK/shot.png" || return 1
    sign=$(family_pixels "$WORK/shot.png" wood 452 334 120 32) || return 1
    [ "${sign:-0}" -ge 600 ] && ! squad_in_place "$WORK/shot.png"
}
hold_key_until 10 Escape help_gone || fail "Escape did not leave the editor: ${HELP:-none} bright pixels of its help"
hold_key_until 10 Escape pause_shows || fail "Escape did not open the pause menu"
main_menu_shown() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    local title
    title=$(colour_pixels "$WORK/shot.png" gold $((X + 180)) $((Y + 90)) 640 70) || return 1
    [ "${title:-0}" -ge 1500 ]
}
click_menu_exit() {
    main_menu_shown && return 0
    timeout 5 xdotool mousemove $((X + 512)) $((Y + 450)) 2>/dev/null
    timeout 5 xdotool click 1 2>/dev/null
}
repeat_until 30 1 main_menu_shown click_menu_exit || fail "the pause menu's exit did not lead back to the main menu"
enter_farmstead "$WORK/reloaded.png"
# The squad shows on its tiles while the opening sweep's last steps still slide the map under it,
# so the tile is looked at until the camera has come to rest on it.
stone_at_rest() {
    require_running
    screenshot "$WORK/reloaded.png" || return 1
    stone=$(tile_pixels "$WORK/reloaded.png" stone) || return 1
    grass=$(tile_pixels "$WORK/reloaded.png" grass) || return 1
    [ "${stone:-0}" -ge 1000 ] && [ "${grass:-0}" -lt 100 ]
}
wait_until 10 stone_at_rest ||
    fail "after the reload the tile shows ${stone:-none} stone and ${grass:-none} grass pixels"
echo "after the reload: $stone stone pixels where the grass was"

close_cleanly
expect_empty_log
[ "$(md5sum < "$GAME_DIR/$SCENE_FILE")" = "$BUILD_SUM" ] || fail "the build's own $SCENE_FILE changed"
echo PASS
