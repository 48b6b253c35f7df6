// The converter's keypad: one key face (bitmap 210, up and down side by side) and the key
// labels (bitmaps 140 to 165), drawn from the palette of lib.mjs.
//
// A label is a 20 x 20 picture that the button combines with its face as a bitwise AND at
// (5, 10), so white leaves the face as it is and a colour darkens it. The face's centre is
// the label's point (10, 5): every sign is drawn in the label's top half, 9 pixels tall
// from y 0.5 to 9.5, with 1.5-pixel strokes.

import {
    accent,
    accentDark,
    bitmapDir,
    circle,
    digitPaths,
    group,
    ink,
    n,
    paper,
    path,
    Picture,
    rect,
    save,
    stroke,
} from "./lib.mjs";

const W = 1.5; // stroke of every sign
const TOP = 0.5;
const BOTTOM = 9.5;
const MID = 5;

const line = (d, colour) => path(d, stroke(colour, W));

// ---------------------------------------------------------------- the face

function face() {
    const p = new Picture(60, 30);
    // Opaque in the page's own grey, so the rounded corners meet the page.
    p.add(rect(0, 0, 60, 30, {fill : "#e6e6e6"}));
    // Up: a light key with a soft rim and a deeper bottom edge.
    p.add(rect(1, 1, 28, 28, {rx : 5, fill : "#a8a296"}));
    p.add(rect(2, 2, 26, 25, {rx : 4, fill : p.vertical("#ffffff", "#ece9e2", 2, 27)}));
    p.add(rect(4, 26, 22, 1, {fill : "#d9d5cc"}));
    // Down: sunk in the accent's lightest tint, darker at the top; the labels stay dark on it.
    p.add(rect(31, 1, 28, 28, {rx : 5, fill : accentDark}));
    p.add(rect(32, 2, 26, 26, {rx : 4, fill : p.vertical("#b9e2da", "#dcf1ec", 2, 28)}));
    p.add(rect(34, 2, 22, 1, {fill : "#9fd3c9"}));
    save(bitmapDir, 210, p);
}

// ---------------------------------------------------------------- signs

// A digit of the home page's centre lines, 9 pixels tall, centred at x.
function digit(d, x, colour) {
    const scale = (BOTTOM - TOP) / 16;
    return group({transform : `translate(${n(x - 5 * scale)} ${n(TOP)}) scale(${n(scale)})`},
                 path(digitPaths[d], stroke(colour, W / scale)));
}

// Capital letters and small signs as centre lines from x, cap height 9; each gives its
// drawing and its width.
const letters = {
    M : (x, c) => ({
        parts : [ line(
            `M${n(x)} ${BOTTOM} V${TOP} L${n(x + 3.25)} 6.5 L${n(x + 6.5)} ${TOP} V${BOTTOM}`, c) ],
        width : 6.5,
    }),
    C : (x, c) => ({
        parts :
            [ line(`M${n(x + 5.6)} 2 C${n(x + 4.9)} 1 ${n(x + 4)} ${TOP} ${n(x + 3.1)} ${TOP} ` +
                       `C${n(x + 1.2)} ${TOP} ${n(x)} 2.4 ${n(x)} ${MID} ` +
                       `C${n(x)} 7.6 ${n(x + 1.2)} ${BOTTOM} ${n(x + 3.1)} ${BOTTOM} ` +
                       `C${n(x + 4)} ${BOTTOM} ${n(x + 4.9)} 9 ${n(x + 5.6)} 8`,
                   c) ],
        width : 5.6,
    }),
    R : (x, c) => ({
        parts : [ line(`M${n(x)} ${BOTTOM} V${TOP} H${n(x + 3)} A2.25 2.25 0 0 1 ${n(x + 3)} 5 ` +
                           `H${n(x)} M${n(x + 2.8)} 5 L${n(x + 5.5)} ${BOTTOM}`,
                       c) ],
        width : 5.5,
    }),
    E : (x, c) => ({
        parts : [ line(
            `M${n(x + 5)} ${TOP} H${n(x)} V${BOTTOM} H${n(x + 5)} M${n(x)} ${MID} H${n(x + 4.2)}`,
            c) ],
        width : 5,
    }),
    plus : (x, c, size = 6) => ({
        parts : [ line(`M${n(x)} ${MID} H${n(x + size)} M${n(x + size / 2)} ${n(MID - size / 2)} V${
                           n(MID + size / 2)}`,
                       c) ],
        width : size,
    }),
};

// Letters side by side with gap, centred on the label.
function word(glyphs, colour, gap = 1.75) {
    const widths = glyphs.map((g) => letters[g](0, colour).width);
    const total = widths.reduce((a, b) => a + b, 0) + gap * (glyphs.length - 1);
    let x = Math.round((20 - total) / 2 * 2) / 2 + 0.25;
    const parts = [];
    glyphs.forEach((g, i) => {
        parts.push(...letters[g](x, colour).parts);
        x += widths[i] + gap;
    });
    return parts;
}

const signs = {
    digit : (d) => [digit(d, 10, ink)],
    point : () => [circle(10, 8.25, 1.4, {fill : ink})],
    plus : () => [line(`M5.5 ${MID} H14.5 M10 ${TOP + 0.25} V${BOTTOM - 0.25}`, accent)],
    minus : () => [line(`M5.5 ${MID} H14.5`, accent)],
    times : () => [line("M6.75 1.75 L13.25 8.25 M13.25 1.75 L6.75 8.25", accent)],
    divide : () => [line(`M5.5 ${MID} H14.5`, accent), circle(10, 1.6, 1.2, {fill : accent}),
                    circle(10, 8.4, 1.2, {fill : accent})],
    equals : () => [line("M5.5 3 H14.5 M5.5 7 H14.5", accent)],
    percent : () => [circle(6.5, 2.5, 1.6, stroke(accentDark, 1.2)),
                     circle(13.5, 7.5, 1.6, stroke(accentDark, 1.2)),
                     line(`M14 ${TOP} L6 ${BOTTOM}`, accentDark)],
    backspace : () => [path(`M8 1 H16.25 V9 H8 L4 ${MID} Z`, stroke(accentDark, 1.25)),
                       line("M10 3 L14 7 M14 3 L10 7", accentDark)],
    negate :
        () => [...letters.plus(3, accentDark, 5).parts, line(`M12 ${TOP} L8 ${BOTTOM}`, accentDark),
               line("M12.5 7.25 H17", accentDark)],
    reciprocal : () => [line(`M3 2.5 L5 ${TOP} V6`, accentDark),
                        line(`M11 ${TOP} L7.5 ${BOTTOM}`, accentDark),
                        line("M12.5 5 L16.5 9.5 M16.5 5 L12.5 9.5", accentDark)],
    memory : (second) => word(second === "+" ? [ "M", "plus" ] : [ "M", second ], accentDark),
    clear : (...glyphs) => word(glyphs, accentDark),
};

function label(id, parts) {
    const p = new Picture(20, 20);
    p.add(rect(0, 0, 20, 20, {fill : paper}));
    p.add(...parts);
    save(bitmapDir, id, p);
}

export function converterPage() {
    face();
    label(165, signs.memory("C"));
    label(140, signs.memory("R"));
    label(141, signs.reciprocal());
    label(142, signs.percent());
    label(143, signs.backspace());
    label(144, signs.memory("+"));
    label(145, signs.digit(7));
    label(146, signs.digit(8));
    label(147, signs.digit(9));
    label(148, signs.divide());
    label(149, signs.negate());
    label(150, signs.digit(4));
    label(151, signs.digit(5));
    label(152, signs.digit(6));
    label(153, signs.times());
    label(154, signs.clear("C", "E"));
    label(155, signs.digit(1));
    label(156, signs.digit(2));
    label(157, signs.digit(3));
    label(158, signs.minus());
    label(159, signs.clear("C"));
    label(160, signs.digit(0));
    label(161, signs.point());
    label(163, signs.equals());
    label(164, signs.plus());
}
