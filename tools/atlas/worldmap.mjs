#!/usr/bin/env node
// Draws the world city page's map, src/resources/bitmaps/162.svg, from Natural Earth's land
// polygons (npm package world-atlas, 1:50m). Run `npm install` here once, then
// `node tools/atlas/worldmap.mjs`. The program does not need this to build.
//
// The map uses the page's own projection, so that a city's dot, placed with the integer
// formula of the page, falls on its place: x = 120 + deg * 0.66666 and
// y = 73 - deg * 0.86666 in page pixels; the picture is drawn at (0, 2), so its own y is 2
// less. 240 x 121 pixels reach from about 82 degrees north to 58 degrees south.

import {readFileSync} from "node:fs";
import {createRequire} from "node:module";
import {feature} from "topojson-client";
import {
    bitmapDir,
    accentDark,
    circle,
    group,
    path,
    rect,
    Picture,
    written,
    save,
} from "../art/lib.mjs";

const require = createRequire(import.meta.url);
const land50 = require("world-atlas/land-50m.json");

const width = 240;
const height = 121;
const top = 2; // page y of the picture's first row

const sea = "#d4e9f0";
const land = "#b5d8b0";
const coast = accentDark;

const projectX = (lon) => 120.0 + lon * 0.66666;
const projectY = (lat) => 73.0 - lat * 0.86666 - top;

// The cities' places (generate.js writes them to src/base/AtlasData.cpp first), in the
// picture's pixels without rounding.
const cityPlaces = [...readFileSync(new URL("../../src/base/AtlasData.cpp", import.meta.url), "utf8")
                            .matchAll(/^ *\{u"[^"]*", u"[^"]*", u"[^"]*", u"[^"]*", u"[^"]*", u"[^"]*", u"[^"]*", (-?\d+), (-?\d+),/gm)]
                       .map((m) => [projectX(+m[1] / 100), projectY(+m[2] / 100)]);
// Around each city the coast keeps every point of the data, so that the map test can tell a
// city on its shore from one placed out at sea; 0.2 pixels are about 25 kilometres.
const exactNearCity = 0.2;
const nearCity = ([ x, y ]) =>
    cityPlaces.some(([ cx, cy ]) => Math.abs(x - cx) < exactNearCity && Math.abs(y - cy) < exactNearCity);

// Drops points closer than half a pixel to the last one kept, so the file stays small;
// a coast keeps every bend that shows on the page.
function simplify(points, tolerance = 0.45) {
    const out = [ points[0] ];
    for (let i = 1; i < points.length; ++i) {
        const [px, py] = out[out.length - 1];
        const [x, y] = points[i];
        if (Math.hypot(x - px, y - py) >= tolerance || i === points.length - 1 ||
            nearCity(points[i - 1]) || nearCity(points[i]) ||
            (i + 1 < points.length && nearCity(points[i + 1])))
            out.push(points[i]);
    }
    return out;
}

// Two decimals are a hundredth of a pixel: finer than any screen shows at --scale 4.
const c = (v) => String(Math.round(v * 100) / 100);

function ringBox(points) {
    const xs = points.map((p) => p[0]);
    const ys = points.map((p) => p[1]);
    return {
        x0 : Math.min(...xs),
        x1 : Math.max(...xs),
        y0 : Math.min(...ys),
        y1 : Math.max(...ys),
    };
}

// An island smaller than about a pixel would be lost in the smoothing of the edges; it is
// drawn as a dot in the coast's colour at its place instead, as small islands are on
// printed maps.
const minimumIsland = 1.4;
const islandRadius = 0.6;

function isIsland(points) {
    const box = ringBox(points);
    return box.x1 - box.x0 < minimumIsland && box.y1 - box.y0 < minimumIsland;
}

function ringPath(points) {
    const s = simplify(points);
    return "M" + s.map(([ x, y ]) => `${c(x)} ${c(y)}`).join("L") + "Z";
}

// Longitudes made continuous along the ring: a coast that crosses the date line runs on
// past 180 degrees instead of jumping back across the whole map.
function unwrap(ring) {
    const out = [ ring[0].slice() ];
    for (let i = 1; i < ring.length; ++i) {
        let lon = ring[i][0];
        const last = out[i - 1][0];
        while (lon - last > 180)
            lon -= 360;
        while (last - lon > 180)
            lon += 360;
        out.push([ lon, ring[i][1] ]);
    }
    return out;
}

const project = (ring, shift) => ring.map(([ lon, lat ]) => [projectX(lon + shift), projectY(lat)]);

function drawMap() {
    const geometry = feature(land50, land50.objects.land).features[0].geometry;
    const coasts = [];
    const islands = new Map();
    for (const polygon of geometry.coordinates) {
        const rings = polygon.map(unwrap);
        const lons = rings[0].map((p) => p[0]);
        // A polygon reaching past the date line is drawn again a world over, so that both
        // of its halves show; the picture's edges cut off what lies outside.
        const shifts = [ 0 ];
        if (Math.max(...lons) > 180)
            shifts.push(-360);
        if (Math.min(...lons) < -180)
            shifts.push(360);
        for (const shift of shifts) {
            const outer = project(rings[0], shift);
            const box = ringBox(outer);
            if (box.y0 > height || box.y1 < 0 || box.x0 > width || box.x1 < 0)
                continue; // beyond the picture (Antarctica)
            if (isIsland(outer)) {
                // Islands closer together than half a pixel share one dot.
                const x = Math.round(box.x0 + box.x1) / 2;
                const y = Math.round(box.y0 + box.y1) / 2;
                islands.set(`${x} ${y}`, circle(x, y, islandRadius));
                // An island with a city keeps its outline too, under the dot.
                if (!outer.some(nearCity))
                    continue;
            }
            coasts.push(rings.map((ring) => ringPath(project(ring, shift))).join(""));
        }
    }
    const p = new Picture(width, height);
    p.add(rect(0, 0, width, height, {fill : sea}));
    // One path per polygon, with bevelled joins that are too small to see: stroking the
    // coasts as one path with round joins takes three times as long to draw.
    p.add(group({
        fill : land,
        "fill-rule" : "evenodd",
        stroke : coast,
        "stroke-width" : 0.35,
        "stroke-linejoin" : "bevel",
    },
                ...coasts.map((d) => path(d))));
    p.add(group({fill : coast}, ...islands.values()));
    return p;
}

save(bitmapDir, 162, drawMap());
for (const line of written)
    console.log(line);
