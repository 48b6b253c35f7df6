// The world city page's pictures: the note buttons, the view toggles and the fourteen plug
// faces. The map (162) comes from tools/atlas/worldmap.mjs; the name bar (166) is the home
// clock's band.

import {
    accent,
    accentDark,
    bitmapDir,
    circle,
    ink,
    inkSoft,
    mute,
    paper,
    path,
    Picture,
    rect,
    save,
    stroke,
    tint,
} from "./lib.mjs";

// ---------------------------------------------------------------- note button

// A sheet with a folded corner; with a note it is the accent's tint with written lines and
// a pencil, without one it is blank and grey.
function noteButton(hasNote) {
    const p = new Picture(18, 20);
    const edge = hasNote ? accentDark : mute;
    p.add(path("M2.5 2.5 H11.5 L15.5 6.5 V17.5 H2.5 Z", {
        ...stroke(edge, 1, {"stroke-linecap" : "butt", "stroke-linejoin" : "miter"}),
        fill : hasNote ? tint : paper,
    }));
    p.add(path("M11.5 2.5 V6.5 H15.5", stroke(edge, 1)));
    if (hasNote) {
        for (const y of [9, 12, 15])
            p.add(rect(5, y, y === 15 ? 5 : 8, 1, {fill : accent}));
        p.add(path("M10.5 16.5 L16 11 L17.5 12.5 L12 18 H10.5 Z", {fill : ink}));
    } else {
        p.add(rect(8, 8, 2, 7, {fill : mute}), rect(5.5, 10.5, 7, 2, {fill : mute}));
    }
    return p;
}

// ---------------------------------------------------------------- view toggles

// 16 x 12 keys on the facts panel: the one shown in the basic view offers the travel facts
// (a plug), the one shown in the travel view offers the clock facts back (a clock face).
function toggle(offer) {
    const p = new Picture(16, 12);
    p.add(rect(0.5, 0.5, 15, 11, {rx : 2.5, ...stroke(accentDark, 1), fill : accent}));
    if (offer === "travel") {
        p.add(rect(5, 2, 1.5, 2.5, {fill : paper}), rect(9.5, 2, 1.5, 2.5, {fill : paper}));
        p.add(path("M4 4.5 H12 V6.5 C12 8 10.5 9 8.75 9 H7.25 C5.5 9 4 8 4 6.5 Z", {fill : paper}));
        p.add(rect(7.25, 9, 1.5, 2, {fill : paper}));
    } else {
        p.add(circle(8, 6, 4, {...stroke(paper, 1.25), fill : accent}));
        p.add(path("M8 3.75 V6 L9.75 7.25", stroke(paper, 1.25)));
    }
    return p;
}

// ---------------------------------------------------------------- plugs

// Plug faces seen from the pins' side, 32 x 30, one per IEC type: the body in paper with an
// ink edge, the pins in ink. A: two flat blades. B: blades and a round earth pin. C: the slim
// two-pin Europlug. D: three round pins in a triangle, the earth pin larger. E: two pins and
// the socket for the outlet's earth pin. F: two pins and the earth clips on the rim. G: three
// rectangular pins, the earth upright on top. H: three flat pins in a Y. I: two blades in a V over
// an upright earth blade. J: two pins and the earth pin below their middle, on a six-sided
// body. K: two pins over a half-round earth pin. L: three round pins in a row. M: D's triangle
// with heavier pins. N: two pins and the earth pin set above their middle, on a rounded
// six-sided body.
const bodyStroke = stroke(ink, 1.5);
const pin = (x, y, r = 1.75) => circle(x, y, r, {fill : ink});
const blade = (x, y, h = 8) => rect(x, y, 2, h, {rx : 0.5, fill : ink});
const flat = (x, y, w, h) => rect(x, y, w, h, {rx : 0.5, fill : ink});
// A blade of width 2 and length h centred on (x, y), turned by the angle in degrees.
const slant = (x, y, h, angle) =>
    rect(x - 1, y - h / 2, 2, h, {rx : 0.5, fill : ink, transform : `rotate(${angle} ${x} ${y})`});
const hexagon = "M9 4 H23 L28 15 L23 26 H9 L4 15 Z";

const plugs = {
    A : () => [rect(5, 4, 22, 22, {rx : 5, ...bodyStroke, fill : paper}),
               blade(11, 9),
               blade(19, 9),
],
    B : () => [rect(5, 3, 22, 24, {rx : 5, ...bodyStroke, fill : paper}),
               blade(11, 7),
               blade(19, 7),
               path("M14 22 V19.5 A2 2 0 0 1 18 19.5 V22 Z", {fill : ink}),
],
    C : () => [path("M4 15 C4 10 9 7 16 7 C23 7 28 10 28 15 C28 20 23 23 16 23 C9 23 4 20 4 15 Z",
                    {...bodyStroke, fill : paper}),
               pin(11, 15, 1.6),
               pin(21, 15, 1.6),
],
    D : () => [circle(16, 15, 12, {...bodyStroke, fill : paper}),
               pin(16, 9, 2.4),
               pin(11, 19),
               pin(21, 19),
],
    E : () => [circle(16, 15, 12, {...bodyStroke, fill : paper}),
               circle(16, 8.5, 2, {...stroke(ink, 1.25), fill : tint}),
               pin(11, 16),
               pin(21, 16),
],
    F : () => [circle(16, 15, 12, {...bodyStroke, fill : paper}),
               rect(13.5, 2, 5, 3, {rx : 0.75, fill : inkSoft}),
               rect(13.5, 25, 5, 3, {rx : 0.75, fill : inkSoft}),
               pin(11, 15),
               pin(21, 15),
],
    G : () => [rect(4, 4, 24, 22, {rx : 3, ...bodyStroke, fill : paper}),
               flat(14, 7, 4, 7),
               flat(8, 18, 6, 3),
               flat(18, 18, 6, 3),
],
    H : () => [circle(16, 15, 12, {...bodyStroke, fill : paper}),
               slant(11.5, 11, 6, -35),
               slant(20.5, 11, 6, 35),
               blade(15, 17, 6),
],
    I : () => [rect(5, 4, 22, 22, {rx : 5, ...bodyStroke, fill : paper}),
               slant(11.5, 12, 7, 30),
               slant(20.5, 12, 7, -30),
               blade(15, 17, 6),
],
    J : () => [path(hexagon, {...bodyStroke, fill : paper}),
               pin(10.5, 13, 1.6),
               pin(21.5, 13, 1.6),
               pin(16, 19, 1.6),
],
    K : () => [circle(16, 15, 12, {...bodyStroke, fill : paper}),
               pin(11, 12),
               pin(21, 12),
               path("M13.5 18 H18.5 V19.5 A2.5 2.5 0 0 1 13.5 19.5 Z", {fill : ink}),
],
    L : () => [path("M4 15 C4 10 9 7 16 7 C23 7 28 10 28 15 C28 20 23 23 16 23 C9 23 4 20 4 15 Z",
                    {...bodyStroke, fill : paper}),
               pin(9.5, 15, 1.6),
               pin(16, 15, 1.6),
               pin(22.5, 15, 1.6),
],
    M : () => [circle(16, 15, 12.5, {...bodyStroke, fill : paper}),
               pin(16, 8.5, 3),
               pin(10.5, 19, 2.4),
               pin(21.5, 19, 2.4),
],
    N : () => [path("M10 4 H22 C24 4 25 5 26 7 L28.5 13 C29 14.3 29 15.7 28.5 17 L26 23 " +
                        "C25 25 24 26 22 26 H10 C8 26 7 25 6 23 L3.5 17 C3 15.7 3 14.3 3.5 13 " +
                        "L6 7 C7 5 8 4 10 4 Z",
                    {...bodyStroke, fill : paper}),
               pin(10.5, 17, 1.6),
               pin(21.5, 17, 1.6),
               pin(16, 11, 1.6),
],
};

const plugIds = {
    A : 215,
    B : 216,
    C : 217,
    D : 218,
    E : 220,
    F : 219,
    G : 221,
    H : 222,
    I : 223,
    J : 224,
    K : 225,
    L : 226,
    M : 227,
    N : 228,
};

function plug(letter) {
    const p = new Picture(32, 30);
    p.add(...plugs[letter]());
    return p;
}

export function cityPage() {
    save(bitmapDir, 195, noteButton(true));
    save(bitmapDir, 196, noteButton(false));
    save(bitmapDir, 205, toggle("clock"));
    save(bitmapDir, 206, toggle("travel"));
    for (const [letter, id] of Object.entries(plugIds))
        save(bitmapDir, id, plug(letter));
}
