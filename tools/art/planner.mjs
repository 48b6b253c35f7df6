// The planner tree's image list: seventeen 16 x 16 pictures side by side (bitmap 209), in
// the toolbar style: 1-pixel lines on half pixels, ink outlines, the accent for what matters.

import {
    accent,
    accentDark,
    accentLight,
    bitmapDir,
    circle,
    group,
    ink,
    inkSoft,
    mute,
    muteTint,
    n,
    paper,
    path,
    Picture,
    rect,
    save,
    stroke,
    tint,
    tintDeep,
} from "./lib.mjs";

const line = (colour = ink, width = 1) =>
    stroke(colour, width, {"stroke-linecap" : "butt", "stroke-linejoin" : "miter"});

// A sheet with a folded corner and `rows` text lines.
const sheet = (rows, {fill = paper, edge = ink, lines = inkSoft} =
                         {}) => [path("M3.5 1.5 H10 L13.5 5 V14.5 H3.5 Z", {...line(edge), fill}),
                                 path("M10 1.5 V5 H13.5", line(edge)),
                                 ...rows.map((w, i) => rect(5, 7 + 2 * i, w, 1, {fill : lines})),
];

const box = (fill, border) => rect(2.5, 2.5, 11, 11, {rx : 1, ...line(border), fill});
const tick = (colour) => path("M4.5 8 L7 10.5 L11.5 5", stroke(colour, 2));

const pictures = [
    // 0 open folder
    () => [path("M1.5 3.5 H6 L7.5 5 H12.5 V7", {...line(), fill : tintDeep}),
           path("M1.5 13.5 V3.5", line()),
           path("M1.5 13.5 L4 7.5 H15 L12.5 13.5 Z", {...line(), fill : accentLight}),
],
    // 1 closed folder
    () => [path("M1.5 3.5 H6 L7.5 5 H14.5 V13.5 H1.5 Z", {...line(), fill : accentLight}),
           path("M1.5 6.5 H14.5", line(accentDark)),
],
    // 2 empty box
    () => [box(paper, ink)],
    // 3 ticked box
    () => [box(tint, accentDark), tick(accent)],
    // 4 ticked grey box: some entries ticked
    () => [box(muteTint, mute), tick(inkSoft)],
    // 5 note
    () => [...sheet([ 6, 6, 4 ], {fill : "#fff8d6"})],
    // 6 clipboard: a date
    () => [rect(2.5, 2.5, 11, 12, {rx : 1, ...line(), fill : tintDeep}),
           rect(4.5, 4.5, 7, 8, {fill : paper}),
           rect(5, 1, 6, 3, {rx : 0.5, fill : ink}),
           rect(6, 6, 4, 1, {fill : accent}),
           rect(6, 8, 4, 1, {fill : inkSoft}),
           rect(6, 10, 3, 1, {fill : inkSoft}),
],
    // 7 fork and knife: dinner
    () => [path("M4.5 1.5 V5.5 M6.5 1.5 V5.5 M2.5 1.5 V5.5", line(ink)),
           path("M2.5 5.5 C2.5 7 6.5 7 6.5 5.5", line(ink)),
           rect(4, 6.5, 1.5, 8, {fill : ink}),
           path("M11 1 C13 1.5 14 4.5 14 8.5 H11 Z", {fill : accent}),
           rect(11, 8, 2, 6.5, {rx : 0.5, fill : accentDark}),
],
    // 8 aeroplane: flight
    () => [path("M8 1 C9 1 9 2 9 3 V6.5 L15 10 V11.5 L9 9.5 V12.5 L11 14 V15 L8 14 L5 15 V14 " +
                    "L7 12.5 V9.5 L1 11.5 V10 L7 6.5 V3 C7 2 7 1 8 1 Z",
                {fill : accent}),
],
    // 9 two faces: meeting
    () => [circle(5, 5, 2.5, {fill : ink}),
           path("M0.5 14.5 C0.5 10.5 2.5 8.5 5 8.5 C7.5 8.5 9.5 10.5 9.5 14.5 Z", {fill : ink}),
           circle(11, 6, 2.5, {fill : accent}),
           path("M6.5 15 C6.5 11.5 8.5 9.5 11 9.5 C13.5 9.5 15.5 11.5 15.5 15 Z", {fill : accent}),
],
    // 10 shopping cart
    () => [path("M0.5 2.5 H3 L5 10.5 H13 L14.5 4.5 H3.8", {...line(ink), fill : "none"}),
           path("M4.5 4.5 H14.5 L13 10.5 H5 Z", {fill : accentLight}),
           path("M5 10.5 H13", line(ink)),
           circle(6, 13, 1.5, {fill : accent}),
           circle(12, 13, 1.5, {fill : accent}),
],
    // 11 building: hotel
    () => [rect(3.5, 1.5, 9, 13, {...line(), fill : tintDeep}),
           ...[3, 6, 9].flatMap((y) => [5, 9].map((x) => rect(x, y, 2, 2, {fill : accent}))),
           rect(7, 12, 2, 3, {fill : ink}),
           path("M1 14.5 H15", line()),
],
    // 12 note with key: other kind of plan
    () => [...sheet([ 6, 4 ], {fill : "#fff8d6"}),
           circle(6, 12, 2, stroke(accentDark, 1.5)),
           path("M8 12 H14 M12 12 V14 M14 12 V13.5", line(accentDark, 1.5)),
],
    // 13 to 16 lined notes
    () => [...sheet([ 6, 6, 6, 6 ])],
    () => [...sheet([ 6, 6, 6, 6 ], {fill : tint, lines : accentDark})],
    () => [...sheet([ 6, 4, 6, 3 ], {fill : muteTint})],
    () => [...sheet([ 6, 6, 6, 6 ], {fill : accentLight, edge : accentDark, lines : accentDark})],
];

export function plannerImages() {
    const p = new Picture(16 * pictures.length, 16);
    pictures.forEach((draw, i) => p.add(group({transform : `translate(${16 * i} 0)`}, ...draw())));
    save(bitmapDir, 209, p);
}
