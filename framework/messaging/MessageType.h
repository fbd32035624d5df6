#pragma once
// The numbers of the game's message types and the keys each one carries: the protocol every part
// of the game shares. A message's type is also the index of the post office list that delivers it,
// so the numbering is fixed and unused numbers keep their place. Keys are matched byte for byte;
// the kind each key is written and read with is given in brackets.

enum MessageType
{
    MOUSE_POSITION = 0,          // "Position" [Vector2<float>, screen pixels]
    MOUSE_BUTTON_STATE = 1,      // "Button" [text "LEFT", "RIGHT", "MIDDLE"], "IsDown" [bool]
    MOUSE_CLICK = 2,             // "Button" [text], "Position" [Vector2<float>]
    SELECT_PLAYER_CHARACTER = 3, // "PlayerIndex" [int]
    KEYBOARD_STATE = 4,          // "Keys" [the 256-entry key table, by key code]
    KEY_PRESSED = 5,             // "Key" [int, key code; 1 is Escape]
    CAMERA_WAYPOINT = 6,         // "desired-pos" [Vector2<float>], "fast-mode" [bool], "wait-time" [float]
    ADD_GUI_COMPONENT = 7,       // a widget description ("gui-type", "unique-map-id", "layer-index",
                                 // "base-position", the widget's own keys), optional "Active" [bool],
                                 // optional "functron-func" [Functor*] with "functron-func-type" [int]
    RESERVED_8 = 8,              // none
    ADD_CHARACTER_GUI_COMPONENT = 9, // as ADD_GUI_COMPONENT, plus "character-id" [int]
    DELETE_GUI_COMPONENT = 10,       // "unique-map-id" [text]
    RESERVED_11 = 11,                // none
    RESERVED_12 = 12,                // none
    RESERVED_13 = 13,                // none
    TOGGLE_PORTRAIT_SELECTION = 14,  // "CharacterIndex" [int]
    CURSOR_SPRITE = 15,              // "cursor_sprite" [text, a cursor name]
    NEW_TOOLTIP = 16,                // "new-tooltip-width" [float], "new-tooltip-heigth" [float],
                                     // "new-tooltip-output" [text]; sometimes "new-tooltip-color",
                                     // "new-tooltip-zvalue" [int], read by nobody
    PAUSE_MENU_OPENED = 17,          // "Active" [bool, true]
    LOCK_PORTRAIT = 18,              // "Index" [int]
    UNLOCK_PORTRAIT = 19,            // "Index" [int]
    CURSOR_STATE_CHANGE = 20,        // "state-change" [int, cursor index 0 to 15]
    TOOLTIP_OFFSET = 21,             // "offset" [Vector2<float>]
    RESERVED_22 = 22,                // none
    ACTIVE_CHARACTER_CHANGED = 23,   // "new-active-character" [int]
    CURRENT_ACTION_POINTS = 24,      // "current-ap-points" [float]
    CURRENT_HEALTH_POINTS = 25,      // "character-index" [int], "current-health-points" [float]
    MOONSHINE_COUNTER = 26,          // "moonshine_counter" [int]
    PLAYER_CHARACTER_MOVED = 27,     // "tile-index" [int]
    PLAYER_CHARACTER_DIED = 28,      // "Player" [PlayerControlledCharacter*]
    ALL_PLAYERS_DEAD = 29,           // "dead" [bool]
    HIGHLIGHT_DATA = 30,           // "Highlight-Data" [HighlightData], "TILE0", "TILE1", ... [Tile*, read in
                                   // order up to the first missing index], "character" [object pointer]
    UPDATE_FOG_OF_WAR = 31,        // none
    CLEAR_FOG_OF_WAR = 32,         // none
    ADD_OBJECTIVE = 33,            // "id", "output", "objective-lost-msg", "objective-won-msg",
                                   // "new-map-path" [text], "new-map-path-origin"
                                   // [platform::DataOrigin, where the data named the picture]
    DELETE_OBJECTIVE = 34,         // "id" [text]
    CLEAR_OBJECTIVES = 35,         // none
    PRIMARY_OBJECTIVE_STATUS = 36, // "key-id" [text], "primary-objective-status-failed",
                                   // "primary-objective-status-success" [bool]
    SECONDARY_OBJECTIVE_STATUS = 37, // "key-id" [text], "secondary-objective-status-failed",
                                     // "secondary-objective-status-success" [bool]
    CHANGE_OBJECTIVE_TEXT = 38,      // "key-id" [text], "action" [text "change-text"], "new-string" [text]
    RESERVED_39 = 39,                // none
    RESERVED_40 = 40,                // none
    DOOR_INTERACTION = 41,           // "doorID" [int], "scene" [int], "lockpicked" [bool], "destroy" [bool]
    END_SCENE_CONDITION = 42,        // "end_scene_condition" [text]
    PLAYERS_TURN = 43,               // "players-turn" [bool]
    PLACE_TRAP = 44,                 // one of "trap-sound" [text], "expl-path" [text], "place-trap" [Tile*]
    PLAY_SOUND = 45,                 // "Path" [text]
    STOP_SOUND = 46,                 // "Path" [text]
    STOP_ALL_SOUNDS = 47,            // "Stop" [bool, true]
    PLAY_SOUND_GROUP = 48,           // "Group" [text]
    CHARACTER_AIMING = 49,           // "character-aiming-pos" [Vector2<float>]
    SCRIPTED_EVENT = 50,             // "event-id" [text], usually "action" [text], plus keys of each use
    START_CUTSCENE = 51,             // "cutscene-id" [text], "music-to-stop" [text]
    EXIT_LEVEL = 52,                 // "exit_to_menu" [bool] or "restart_level" [bool]
    WAKE_ENEMIES = 53,               // "tile-index" [int], "radius" [int]
};

constexpr int NR_OF_MESSAGE_TYPES = 54;
