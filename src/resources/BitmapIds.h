#pragma once

// Bitmap ids: the pictures resources/bitmaps/<id>.svg, drawn by tools/art (the map by
// tools/atlas).
namespace bmp {
constexpr int AppIcon = 128;
constexpr int Logo = 167; // the About box's mark and name

// The page bar's buttons, one per page in the page order, raised and pressed side by side.
constexpr int PageHome = 133;
constexpr int PageWorld = 134;
constexpr int PageConverter = 135;
constexpr int PagePlanner = 136;
constexpr int PageExpenses = 137;

// Home clock page.
constexpr int NameBand = 166;      // a city's name bar, also on the world city page
constexpr int SmallNameBand = 168; // the name bar of the four small clocks
constexpr int LargeDigit1 = 184;   // 1 to 9 follow in order up to 192
constexpr int LargeDigit0 = 193;
constexpr int SmallDigit0 = 169; // 0 to 9 follow in order up to 178
constexpr int ColonOn = 194;     // between the large digits
constexpr int ColonOff = 139;    // its blinked-off phase
constexpr int SmallColon = 180;
constexpr int AlarmOn = 179;
constexpr int AlarmOff = 202;

// World city page.
constexpr int WorldMap = 162;
constexpr int NoteFilled = 195; // the city has a note
constexpr int NoteEmpty = 196;
constexpr int ToggleToClock = 205;  // shown in the travel view
constexpr int ToggleToTravel = 206; // shown in the clock view
// The plugs, one picture per IEC type A to N.
constexpr int PlugA = 215;
constexpr int PlugB = 216;
constexpr int PlugC = 217;
constexpr int PlugD = 218;
constexpr int PlugE = 220;
constexpr int PlugF = 219;
constexpr int PlugG = 221;
constexpr int PlugH = 222;
constexpr int PlugI = 223;
constexpr int PlugJ = 224;
constexpr int PlugK = 225;
constexpr int PlugL = 226;
constexpr int PlugM = 227;
constexpr int PlugN = 228;

// Converter keypad: the key face (up and down side by side) and the key labels.
constexpr int KeyFace = 210;
constexpr int KeyMemoryClear = 165;
constexpr int KeyMemoryRecall = 140;
constexpr int KeyReciprocal = 141;
constexpr int KeyPercent = 142;
constexpr int KeyBackspace = 143;
constexpr int KeyMemoryAdd = 144;
constexpr int Key7 = 145;
constexpr int Key8 = 146;
constexpr int Key9 = 147;
constexpr int KeyDivide = 148;
constexpr int KeyNegate = 149;
constexpr int Key4 = 150;
constexpr int Key5 = 151;
constexpr int Key6 = 152;
constexpr int KeyTimes = 153;
constexpr int KeyClearEntry = 154;
constexpr int Key1 = 155;
constexpr int Key2 = 156;
constexpr int Key3 = 157;
constexpr int KeyMinus = 158;
constexpr int KeyClear = 159;
constexpr int Key0 = 160;
constexpr int KeyPoint = 161;
constexpr int KeyEquals = 163;
constexpr int KeyPlus = 164;

// Planner: the tree's image list, 16 x 16 pictures side by side.
constexpr int PlannerImages = 209;
} // namespace bmp
