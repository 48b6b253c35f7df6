// Palette, SVG helpers and the writer shared by every picture module of generate.mjs.

import {mkdirSync, writeFileSync} from "node:fs";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const bitmapDir = join(root, "src", "resources", "bitmaps");
export const toolbarDir = join(root, "src", "resources", "toolbars");

// One soft palette with a single accent (teal).
export const ink = "#34424c";
export const inkSoft = "#7d8a92";
export const accent = "#1f9a8a";
export const accentDark = "#146e62";
export const accentLight = "#c5ebe4";
export const tint = "#e8f4f1";
export const tintDeep = "#d6ece7";
export const paper = "#ffffff";
export const mute = "#b9c1c6";
export const muteTint = "#eef0f1";

// ---------------------------------------------------------------- helpers

export const n = (v) => String(Math.round(v * 1000) / 1000);

export function attrs(a) {
    return Object.entries(a)
        .filter(([, v ]) => v !== undefined && v !== null)
        .map(([ k, v ]) => ` ${k}="${typeof v === "number" ? n(v) : v}"`)
        .join("");
}

export const rect = (x, y, w, h, a = {}) => `<rect${attrs({x, y, width : w, height : h, ...a})}/>`;
export const circle = (cx, cy, r, a = {}) => `<circle${attrs({cx, cy, r, ...a})}/>`;
export const ellipse = (cx, cy, rx, ry, a = {}) => `<ellipse${attrs({cx, cy, rx, ry, ...a})}/>`;
export const path = (d, a = {}) => `<path${attrs({d, ...a})}/>`;
export const group = (a, ...body) => `<g${attrs(a)}>${body.join("")}</g>`;
export const stroke = (colour, width, extra = {}) => ({
    fill : "none",
    stroke : colour,
    "stroke-width" : width,
    "stroke-linecap" : "round",
    "stroke-linejoin" : "round",
    ...extra,
});

// Gradients are declared per file; ids only need to be unique within one file.
export class Picture {
    constructor(width, height) {
        this.width = width;
        this.height = height;
        this.defs = [];
        this.body = [];
    }
    vertical(c1, c2, y1 = 0, y2 = this.height) {
        const id = `g${this.defs.length}`;
        this.defs.push(
            `<linearGradient id="${id}" gradientUnits="userSpaceOnUse" x1="0" y1="${n(y1)}" ` +
            `x2="0" y2="${n(y2)}"><stop offset="0" stop-color="${c1}"/>` +
            `<stop offset="1" stop-color="${c2}"/></linearGradient>`);
        return `url(#${id})`;
    }
    add(...parts) {
        this.body.push(...parts);
        return this;
    }
    text() {
        const defs = this.defs.length ? `<defs>${this.defs.join("")}</defs>` : "";
        return (`<?xml version="1.0" encoding="UTF-8"?>\n` +
                `<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" ` +
                `width="${this.width}" height="${this.height}" ` +
                `viewBox="0 0 ${this.width} ${this.height}">\n${defs}${
                    this.body.join("\n")}\n</svg>\n`);
    }
}

// Digit centre lines in a 10 x 16 box.
export const digitPaths = [
    "M0 5 A5 5 0 0 1 10 5 V11 A5 5 0 0 1 0 11 Z",
    "M1.5 3.5 L6 0 V16",
    "M0.3 4.3 C0.6 1.6 2.6 0 5 0 C7.8 0 9.8 1.9 9.8 4.5 C9.8 6.9 8.4 8.4 6.2 10.1 L0 16 H10",
    "M0.4 2.4 C1.4 0.9 3 0 5 0 C7.7 0 9.5 1.7 9.5 4 C9.5 6.3 7.7 7.6 5 7.6 H4 M5 7.6 " +
        "C8 7.6 10 9.4 10 11.8 C10 14.3 7.9 16 5 16 C2.9 16 1.2 15.2 0 13.7",
    "M7 16 V0 L0 11.2 H10",
    "M9.4 0 H1.3 L0.6 7.4 C1.8 6.5 3.3 6 5 6 C8 6 10 8.1 10 11 C10 14 7.8 16 5 16 " +
        "C2.9 16 1.2 15.2 0 13.7",
    "M9.2 1 C8.2 0.3 7 0 5.8 0 C2.4 0 0 3.2 0 9.5 V11 C0 14 2.2 16 5 16 C7.8 16 10 14 10 11 " +
        "C10 8 7.8 6.2 5 6.2 C2.5 6.2 0.5 7.6 0 9.5",
    "M0 0 H10 L3.6 16",
    "M5 7.4 C2.8 7.4 1.3 6 1.3 3.7 C1.3 1.5 2.9 0 5 0 C7.1 0 8.7 1.5 8.7 3.7 C8.7 6 7.2 7.4 " +
        "5 7.4 C2.2 7.4 0 9.1 0 11.7 C0 14.3 2.2 16 5 16 C7.8 16 10 14.3 10 11.7 C10 9.1 7.8 " +
        "7.4 5 7.4 Z",
    "M0.8 15 C1.8 15.7 3 16 4.2 16 C7.6 16 10 12.8 10 6.5 V5 C10 2 7.8 0 5 0 C2.2 0 0 2 0 5 " +
        "C0 8 2.2 9.8 5 9.8 C7.5 9.8 9.5 8.4 10 6.5",
];

export const written = [];
export function save(dir, id, picture) {
    mkdirSync(dir, {recursive : true});
    const file = join(dir, `${id}.svg`);
    writeFileSync(file, picture.text());
    written.push(`${file.slice(root.length + 1)} ${picture.width} x ${picture.height}`);
}
