#pragma once
// Key codes as the game knows them: the classic PC set-1 scan codes (Escape 1, W 0x11, ...),
// with the keys that the keyboard reports behind an E0 prefix (arrows, the right-hand Ctrl
// and Alt, Insert to Page Down, the keypad's Enter and divide) at the code plus 0x80. The
// keyboard table, the key messages and every data file that names a key use these numbers.
// The one table from SDL's scan codes to them lives in KeyCodes.cpp. Any thread.

namespace platform
{
const int KEY_ESCAPE = 0x01;
const int KEY_1 = 0x02;
const int KEY_0 = 0x0B;
const int KEY_BACKSPACE = 0x0E;
const int KEY_TAB = 0x0F;
const int KEY_Q = 0x10;
const int KEY_W = 0x11;
const int KEY_E = 0x12;
const int KEY_R = 0x13;
const int KEY_T = 0x14;
const int KEY_Y = 0x15;
const int KEY_U = 0x16;
const int KEY_I = 0x17;
const int KEY_O = 0x18;
const int KEY_P = 0x19;
const int KEY_RETURN = 0x1C;
const int KEY_LCONTROL = 0x1D;
const int KEY_A = 0x1E;
const int KEY_S = 0x1F;
const int KEY_D = 0x20;
const int KEY_F = 0x21;
const int KEY_G = 0x22;
const int KEY_H = 0x23;
const int KEY_J = 0x24;
const int KEY_K = 0x25;
const int KEY_L = 0x26;
const int KEY_LSHIFT = 0x2A;
const int KEY_Z = 0x2C;
const int KEY_X = 0x2D;
const int KEY_C = 0x2E;
const int KEY_V = 0x2F;
const int KEY_B = 0x30;
const int KEY_N = 0x31;
const int KEY_M = 0x32;
const int KEY_RSHIFT = 0x36;
const int KEY_LALT = 0x38;
const int KEY_SPACE = 0x39;
const int KEY_F1 = 0x3B;
const int KEY_F2 = 0x3C;
const int KEY_F3 = 0x3D;
const int KEY_F4 = 0x3E;
const int KEY_F5 = 0x3F;
const int KEY_F6 = 0x40;
const int KEY_F7 = 0x41;
const int KEY_F8 = 0x42;
const int KEY_F9 = 0x43;
const int KEY_F10 = 0x44;
const int KEY_F11 = 0x57;
const int KEY_F12 = 0x58;
const int KEY_UP = 0xC8;
const int KEY_LEFT = 0xCB;
const int KEY_RIGHT = 0xCD;
const int KEY_DOWN = 0xD0;
const int KEY_DELETE = 0xD3;

const int NR_OF_KEY_CODES = 256;

// The key code of an SDL scan code; 0 for a key the game has no code for.
int KeyCodeFromScancode(int aSdlScancode);
// The SDL scan code that gives aKeyCode; 0 (SDL's "unknown") when none does.
int ScancodeFromKeyCode(int aKeyCode);
} // namespace platform
