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

export const written = [];
export function save(dir, id, picture) {
    mkdirSync(dir, {recursive : true});
    const file = join(dir, `${id}.svg`);
    writeFileSync(file, picture.text());
    written.push(`${file.slice(root.length + 1)} ${picture.width} x ${picture.height}`);
}
