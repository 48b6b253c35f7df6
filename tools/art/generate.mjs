#!/usr/bin/env node
// Writes the program's artwork as SVG Tiny files: src/resources/bitmaps/<id>.svg and
// src/resources/toolbars/<id>.svg. Every picture is drawn here from one palette so the
// set stays consistent; a page with many pictures keeps them in a module of its own beside
// this file, drawn with lib.mjs. Edit, then run `node tools/art/generate.mjs`.
//
// The bitmaps are rendered at their logical size times the screen's pixel ratio, so shapes
// sit on the pixel grid: fills on whole pixels, 1-pixel strokes on half pixels, 2-pixel
// strokes on whole pixels. Only basic shapes, paths and linear gradients are used.
//
// The files are named by their resource ids; the program names each id in
// src/resources/BitmapIds.h (bmp::) and src/resources/ToolbarIds.h (toolbar::):
//   bitmaps   128 AppIcon                       167 Logo
//             133 to 137 the page buttons: PageHome, PageWorld, PageConverter, PagePlanner,
//                 PageExpenses
//             166 NameBand                      168 SmallNameBand
//             184 to 192 LargeDigit1 to 9       193 LargeDigit0
//             169 to 178 SmallDigit0 to 9
//             194 ColonOn   139 ColonOff        180 SmallColon
//             179 AlarmOn   202 AlarmOff
//             162 WorldMap (tools/atlas/worldmap.mjs)
//             195 NoteFilled   196 NoteEmpty    205 ToggleToClock   206 ToggleToTravel
//             215 to 228 the plugs, IEC types A to N: PlugA 215, PlugB 216, PlugC 217,
//                 PlugD 218, PlugF 219, PlugE 220, PlugG 221 to PlugN 228 in order
//             210 KeyFace; the key labels 140 KeyMemoryRecall, 141 KeyReciprocal,
//                 142 KeyPercent, 143 KeyBackspace, 144 KeyMemoryAdd, 145 to 147 Key7 to 9,
//                 148 KeyDivide, 149 KeyNegate, 150 to 152 Key4 to 6, 153 KeyTimes,
//                 154 KeyClearEntry, 155 to 157 Key1 to 3, 158 KeyMinus, 159 KeyClear,
//                 160 Key0, 161 KeyPoint, 163 KeyEquals, 164 KeyPlus, 165 KeyMemoryClear
//             209 PlannerImages
//   toolbars  181 Expenses   197 Note   203 Converter   207 Planner

import {
    root,
    bitmapDir,
    toolbarDir,
    ink,
    inkSoft,
    accent,
    accentDark,
    accentLight,
    tint,
    tintDeep,
    paper,
    mute,
    muteTint,
    n,
    attrs,
    rect,
    circle,
    ellipse,
    path,
    group,
    stroke,
    Picture,
    written,
    save,
    digitPaths,
} from "./lib.mjs";
import {cityPage} from "./citypage.mjs";
import {converterPage} from "./converter.mjs";
import {plannerImages} from "./planner.mjs";

// ---------------------------------------------------------------- page buttons

// Each page picture is drawn in a 24 x 24 box with 2-pixel strokes. `c` is the line
// colour, `a` the accent and `f` the fill of closed shapes, so one drawing serves both
// the raised and the pressed state.
const pagePictures = {
    clock : ({c, a, f}) => [circle(12, 12, 10, {...stroke(c, 2), fill : f}),
                            rect(11, 3, 2, 2, {fill : c}),
                            rect(11, 19, 2, 2, {fill : c}),
                            rect(3, 11, 2, 2, {fill : c}),
                            rect(19, 11, 2, 2, {fill : c}),
                            path("M12 12 V7", stroke(c, 2)),
                            path("M12 12 L16 15", stroke(a, 2)),
                            circle(12, 12, 1.5, {fill : a}),
],
    globe :
        ({c, a, f}) => [circle(12, 12, 10, {...stroke(c, 2), fill : f}),
                        ellipse(12, 12, 4, 10, stroke(a, 2)),
                        path("M2 12 H22", stroke(a, 2)),
                        path("M4 6.5 H20 M4 17.5 H20", stroke(a, 1, {"stroke-linecap" : "butt"})),
],
    converter :
        ({c, a, f}) => [rect(5, 2, 14, 20, {rx : 2, ...stroke(c, 2), fill : f}),
                        rect(8, 5, 8, 4, {rx : 0.5, fill : a}),
                        ...[12, 15, 18].flatMap(
                            (y) => [8, 11, 14].map(
                                (x) => rect(x, y, 2, 2, {fill : x === 14 && y === 18 ? a : c}))),
],
    checklist : ({c, a, f}) => [rect(4, 3, 16, 19, {rx : 2, ...stroke(c, 2), fill : f}),
                                rect(8, 1, 8, 4, {rx : 1, fill : c}),
                                path("M7 10 L9 12 L12 8.5", stroke(a, 2)),
                                path("M7 16.5 L9 18.5 L12 15", stroke(a, 2)),
                                rect(14, 10, 4, 2, {fill : c}),
                                rect(14, 16, 4, 2, {fill : c}),
],
    wallet : ({c, a, f}) => [rect(6, 3, 12, 6, {rx : 1, fill : a}),
                             rect(8, 5, 8, 1, {fill : f === paper ? paper : accentDark}),
                             rect(3, 7, 18, 14, {rx : 2, ...stroke(c, 2), fill : f}),
                             rect(14, 11, 8, 6, {rx : 2, fill : c}),
                             circle(17, 14, 1.25, {fill : f}),
],
};

function pageButton(id, draw) {
    const p = new Picture(96, 38);
    // Opaque in the strip's own grey, so the keys look the same however they are copied.
    p.add(rect(0, 0, 96, 38, {fill : "#d4d0c8"}));
    // Raised: a light key with a soft border on the grey strip.
    p.add(rect(1, 1, 46, 36, {rx : 5, fill : "#a8a296"}));
    p.add(rect(2, 2, 44, 34, {rx : 4, fill : p.vertical("#fdfcfa", "#e9e6df", 2, 36)}));
    p.add(rect(3, 35, 42, 1, {fill : "#dcd8cf"}));
    p.add(group({transform : "translate(12 7)"}, ...draw({c : ink, a : accent, f : paper})));
    // Pressed: the accent key, darker at the top as if sunk in, picture moved by one pixel.
    p.add(rect(49, 1, 46, 36, {rx : 5, fill : accentDark}));
    p.add(rect(50, 2, 44, 34, {rx : 4, fill : p.vertical("#16796b", "#25a593", 2, 36)}));
    p.add(rect(52, 2, 40, 1, {fill : "#10594f"}));
    p.add(group({transform : "translate(61 8)"},
                ...draw({c : paper, a : accentLight, f : "#1a8577"})));
    save(bitmapDir, id, p);
}

// ---------------------------------------------------------------- toolbars

// 16 x 16 pictures with 1-pixel lines on half pixels.
const page = (x, y, w, h, a = {}) =>
    path(`M${n(x)} ${n(y)} H${n(x + w - 3)} L${n(x + w)} ${n(y + 3)} V${n(y + h)} H${n(x)} Z`, {
        ...stroke(ink, 1, {"stroke-linecap" : "butt", "stroke-linejoin" : "miter"}),
        fill : paper,
        ...a,
    });
const fold = (x, y, w) =>
    path(`M${n(x + w - 3)} ${n(y)} V${n(y + 3)} H${n(x + w)}`, stroke(ink, 1));

const tools = {
    newExpense : () => [page(2.5, 1.5, 10, 13),
                        fold(2.5, 1.5, 10),
                        rect(5, 6, 5, 1, {fill : inkSoft}),
                        rect(5, 8, 4, 1, {fill : inkSoft}),
                        circle(12, 12, 4, {fill : accent}),
                        rect(10, 11.25, 4, 1.5, {fill : paper}),
                        rect(11.25, 10, 1.5, 4, {fill : paper}),
],
    summary : () => [rect(3, 8, 3, 6, {fill : ink}),
                     rect(7, 3, 3, 11, {fill : accent}),
                     rect(11, 6, 3, 8, {fill : ink}),
                     rect(1, 14, 14, 1, {fill : ink}),
],
    cut : () => [path("M6 10 L11.5 1.5", stroke(ink, 1.5)),
                 path("M10 10 L4.5 1.5", stroke(ink, 1.5)),
                 circle(4.5, 12, 2.5, stroke(accent, 1.5)),
                 circle(11.5, 12, 2.5, stroke(accent, 1.5)),
],
    copy : () => [page(1.5, 1.5, 8, 10),
                  page(5.5, 4.5, 9, 11, {stroke : accentDark}),
                  rect(8, 9, 4, 1, {fill : inkSoft}),
                  rect(8, 11, 4, 1, {fill : inkSoft}),
                  path(`M11.5 4.5 V7.5 H14.5`, stroke(accentDark, 1)),
],
    paste : () => [rect(1.5, 2.5, 10, 12, {rx : 1, ...stroke(ink, 1), fill : tintDeep}),
                   rect(4, 1, 5, 3, {rx : 0.5, fill : ink}),
                   page(6.5, 6.5, 8, 9, {stroke : accentDark}),
                   rect(8, 10, 4, 1, {fill : inkSoft}),
                   rect(8, 12, 4, 1, {fill : inkSoft}),
],
    swap : () => [rect(2, 4, 9, 2, {fill : ink}),
                  path("M10 1 L14 5 L10 9 Z", {fill : ink}),
                  rect(5, 10, 9, 2, {fill : accent}),
                  path("M6 7 L2 11 L6 15 Z", {fill : accent}),
],
    newDocument : () => [page(2.5, 3.5, 9, 11),
                         rect(5, 8, 4, 1, {fill : inkSoft}),
                         rect(5, 10, 4, 1, {fill : inkSoft}),
                         path("M12 0 L13 3 L16 4 L13 5 L12 8 L11 5 L8 4 L11 3 Z", {fill : accent}),
],
    tickList : () =>
        [...[3, 8, 13].flatMap(
             (cy,
              i) => [i < 2 ? path(`M1.5 ${cy} L3.5 ${cy + 2} L6.5 ${cy - 2}`, stroke(accent, 1.6))
                           : rect(1.5, cy - 1.5, 4, 4, {rx : 0.5, ...stroke(ink, 1), fill : paper}),
                     rect(8, cy - 0.5, 7, 2, {fill : i < 2 ? inkSoft : ink}),
]),
],
};

function toolbar(id, ...pictures) {
    const p = new Picture(16 * pictures.length, 16);
    pictures.forEach((draw, i) => p.add(group({transform : `translate(${16 * i} 0)`}, ...draw())));
    save(toolbarDir, id, p);
}

// ---------------------------------------------------------------- icon and logo

// The mark: a globe on the accent tile, with a map pin standing on it.
function mark(p, size) {
    const s = size / 32;
    const body = [
        rect(0, 0, 32, 32, {rx : 7, fill : p.vertical("#2bb09d", "#157d6f", 0, 32)}),
        circle(14, 18, 10, {fill : paper}),
        ellipse(14, 18, 4, 10, stroke(accent, 2)),
        path("M4 18 H24", stroke(accent, 2, {"stroke-linecap" : "butt"})),
        path("M5.5 13 H22.5 M5.5 23 H22.5", stroke(accent, 1.5, {"stroke-linecap" : "butt"})),
        // pin
        path(
            "M24 3 C20.1 3 17 6 17 9.8 C17 14.5 24 21 24 21 C24 21 31 14.5 31 9.8 C31 6 27.9 3 24 3 Z",
            {
                fill : ink,
                stroke : paper,
                "stroke-width" : 1.5,
                "stroke-linejoin" : "round",
            }),
        circle(24, 9.8, 2.6, {fill : paper}),
    ];
    return s === 1 ? body : [ group({transform : `scale(${n(s)})`}, ...body) ];
}

function icon() {
    const p = new Picture(32, 32);
    p.add(...mark(p, 32));
    save(bitmapDir, 128, p);
}

// Letters as monoline centre lines: x-height xh, cap height ch, stroke w, baseline y 0.
// Each returns its path data and advance, drawn from x 0.
function letters(w, xh, ch) {
    const t = -xh + w / 2; // centre line of the x-height top
    const b = -w / 2;      // centre line of the baseline
    const r = (b - t) / 2; // bowl radius
    const cy = (t + b) / 2;
    const l = w / 2;
    const arc = (rx, ry, large, sweep, x, y) =>
        `A${n(rx)} ${n(ry)} 0 ${large} ${sweep} ${n(x)} ${n(y)}`;
    const at = (cx, cyy, rx, ry, deg) => {
        const a = (deg * Math.PI) / 180;
        return [ cx + rx * Math.cos(a), cyy + ry * Math.sin(a) ];
    };
    return {
        R : (() => {
            const T = -ch + w / 2;
            const br = (-ch * 0.47 - T) / 2 + w / 4;
            const bx = l + 3.2;
            const mid = T + 2 * br;
            const right = bx + br + 1.2;
            return {
                d : `M${n(l)} ${n(b)} V${n(T)} H${n(bx)} ${arc(br, br, 0, 1, bx, mid)} H${n(l)} ` +
                        `M${n(bx)} ${n(mid)} L${n(right)} ${n(b)}`,
                advance : bx + br + w / 2,
            };
        })(),
        o : {
            d : `M${n(l)} ${n(cy)} ${arc(r, r, 1, 1, l + 2 * r, cy)} ${arc(r, r, 1, 1, l, cy)} Z`,
            advance : 2 * r + w,
        },
        a : {
            d : `M${n(l)} ${n(cy)} ${arc(r, r, 1, 1, l + 2 * r, cy)} ${arc(r, r, 1, 1, l, cy)} Z ` +
                    `M${n(l + 2 * r)} ${n(t)} V${n(b)}`,
            advance : 2 * r + w,
        },
        m : (() => {
            const q = r * 0.78;
            const x1 = l + 2 * q;
            const x2 = x1 + 2 * q;
            return {
                d : `M${n(l)} ${n(t)} V${n(b)} M${n(l)} ${n(t + q)} ${
                        arc(q, q, 0, 1, x1, t + q)} ` +
                        `V${n(b)} M${n(x1)} ${n(t + q)} ${arc(q, q, 0, 1, x2, t + q)} V${n(b)}`,
                advance : 4 * q + w,
            };
        })(),
        w : (() => {
            const wd = xh * 1.28;
            const s = (wd - w) / 4;
            return {
                d : `M${n(l)} ${n(t)} L${n(l + s)} ${n(b)} L${n(l + 2 * s)} ${n(t + 1.5)} ` +
                        `L${n(l + 3 * s)} ${n(b)} L${n(l + 4 * s)} ${n(t)}`,
                advance : wd,
            };
        })(),
        i : {
            d : `M${n(l)} ${n(t)} V${n(b)}`,
            dot : [ l, -xh - w * 0.95, w * 0.62 ],
            advance : w,
        },
        s : (() => {
            const sw = xh * 0.78;
            const rx = (sw - w) / 2;
            const cx = l + rx;
            const ry = (b - t) / 4;
            const [x1, y1] = at(cx, t + ry, rx, ry, -35);
            const [x2, y2] = at(cx, b - ry, rx, ry, 145);
            return {
                d : `M${n(x1)} ${n(y1)} ${arc(rx, ry, 1, 0, cx, cy)} ` +
                        `${arc(rx, ry, 1, 1, x2, y2)}`,
                advance : sw,
            };
        })(),
        e : (() => {
            const [x, y] = at(l + r, cy, r, r, 40);
            return {
                d : `M${n(l)} ${n(cy)} H${n(l + 2 * r)} ${arc(r, r, 1, 0, x, y)}`,
                advance : 2 * r + w,
            };
        })(),
    };
}

// A word in monoline letters; returns the drawing and its width.
function word(text, x0, baseline, colour, {w, xh, ch, gap}) {
    const set = letters(w, xh, ch);
    let x = x0;
    const parts = [];
    for (const ch0 of text) {
        const g = set[ch0];
        parts.push(group({transform : `translate(${n(x)} ${n(baseline)})`},
                         path(g.d, stroke(colour, w)),
                         g.dot ? circle(g.dot[0], g.dot[1], g.dot[2], {fill : colour}) : ""));
        x += g.advance + gap;
    }
    return {parts, width : x - gap - x0};
}

function logo() {
    const p = new Picture(120, 39);
    p.add(group({transform : "translate(2 6)"}, ...mark(p, 27)));
    const metrics = {w : 2.3, xh : 10, ch : 14.5, gap : 1.2};
    const roam = word("Roam", 33, 27.5, ink, metrics);
    p.add(...roam.parts);
    const wise = word("wise", 33 + roam.width + metrics.gap, 27.5, accent, metrics);
    p.add(...wise.parts);
    save(bitmapDir, 167, p);
    return 33 + roam.width + metrics.gap + wise.width;
}

// ---------------------------------------------------------------- home clock page

// The clock page is white; its bitmaps are copied over what was drawn before, so every
// one of them is opaque and meets the page in white.

// One digit on its own tile: the 10 x 16 centre lines scaled by `scale` (chosen so the box
// spans whole pixels) with a stroke `w`, placed so that the upright strokes fall on pixels.
function digitTile(size, digit, {scale, w, radius}) {
    const p = new Picture(size, size);
    const snap = (v) => Math.round(v - w / 2) + w / 2;
    const x = snap((size - 10 * scale) / 2);
    const y = snap((size - 16 * scale) / 2);
    p.add(rect(0, 0, size, size, {fill : paper}));
    p.add(rect(0, 0, size, size, {rx : radius, fill : p.vertical(tint, tintDeep)}));
    p.add(rect(radius, size - 1, size - 2 * radius, 1, {fill : "#c9e3dd"}));
    p.add(group({transform : `translate(${n(x)} ${n(y)}) scale(${n(scale)})`},
                path(digitPaths[digit], stroke(ink, w / scale))));
    return p;
}

// Two dots, `on` in the accent or, for the blinked-off phase, in the tile tint.
function colon(width, height, dots, radius, on) {
    const p = new Picture(width, height);
    p.add(rect(0, 0, width, height, {fill : paper}));
    for (const cy of dots)
        p.add(circle(width / 2, cy, radius, {fill : on ? accent : tint}));
    return p;
}

// A name band: the tint with a line of the accent along the bottom, on white corners.
function band(width, height, radius, line) {
    const p = new Picture(width, height);
    p.add(rect(0, 0, width, height, {fill : paper}));
    p.add(rect(0, 0, width, height, {rx : radius, fill : p.vertical("#f1f8f6", tint)}));
    p.add(rect(radius, height - line, width - 2 * radius, line,
               {fill : line > 1 ? accent : "#c9e3dd"}));
    return p;
}

// The alarm bell on a round badge: the accent when set, grey and struck through when not.
function alarmIcon(enabled) {
    const p = new Picture(25, 24);
    p.add(rect(0, 0, 25, 24, {fill : paper}));
    p.add(circle(12.5, 12, 11.5, {fill : enabled ? tint : muteTint}));
    const bell = enabled ? accent : mute;
    p.add(path("M12.5 5 C9.5 5 7.5 7.3 7.5 10.5 V13.5 L5.5 16.5 V17 H19.5 V16.5 L17.5 13.5 V10.5 " +
                   "C17.5 7.3 15.5 5 12.5 5 Z",
               {fill : bell}),
          circle(12.5, 4.8, 1.4, {fill : bell}),
          path("M10.5 18.5 A2 2 0 0 0 14.5 18.5 Z", {fill : enabled ? accentDark : inkSoft}));
    if (enabled)
        p.add(path("M4.5 8 A9 9 0 0 1 7 4.5 M20.5 8 A9 9 0 0 0 18 4.5", stroke(accent, 1.5)));
    else
        p.add(path("M6 5 L19 19", stroke(paper, 3.5)), path("M6 5 L19 19", stroke(inkSoft, 1.5)));
    return p;
}

function homePage() {
    save(bitmapDir, 166, band(188, 23, 4, 2));
    save(bitmapDir, 168, band(104, 12, 2, 1));
    const large = {scale : 1, w : 3, radius : 4};
    const small = {scale : 0.5, w : 1.5, radius : 2.5};
    for (let d = 0; d <= 9; ++d) {
        save(bitmapDir, d === 0 ? 193 : 183 + d, digitTile(26, d, large));
        save(bitmapDir, 169 + d, digitTile(13, d, small));
    }
    save(bitmapDir, 194, colon(6, 26, [ 9.5, 16.5 ], 2, true));
    save(bitmapDir, 139, colon(6, 26, [ 9.5, 16.5 ], 2, false));
    save(bitmapDir, 180, colon(3, 13, [ 4.5, 8.5 ], 1.25, true));
    save(bitmapDir, 179, alarmIcon(true));
    save(bitmapDir, 202, alarmIcon(false));
}

// ---------------------------------------------------------------- set 1

pageButton(133, pagePictures.clock);
pageButton(134, pagePictures.globe);
pageButton(135, pagePictures.converter);
pageButton(136, pagePictures.checklist);
pageButton(137, pagePictures.wallet);
toolbar(181, tools.newExpense, tools.summary);
toolbar(197, tools.cut, tools.copy, tools.paste);
toolbar(203, tools.swap);
toolbar(207, tools.newDocument, tools.tickList);
icon();
const logoRight = logo();
homePage();
cityPage();
converterPage();
plannerImages();
if (logoRight > 119)
    console.error(`logo text runs to x ${n(logoRight)}`);

for (const line of written)
    console.log(line);
