#!/usr/bin/env node
// Writes the two files a new data root receives in "My Documents" before its first start:
// src/resources/files/currency.txt and src/resources/files/checklist.txt. Both are 16-bit
// little-endian text without a byte-order mark, one record a line, fields between commas,
// a heading line first (the import skips it). Edit the tables here and run
// `node tools/import-files/generate.mjs`; the script refuses data the import would misread.

import {writeFileSync} from "node:fs";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const outDir = join(root, "src", "resources", "files");

// ISO 4217 code, English name, units per one US dollar. Approximate mid-market rates of
// 28 June 2024; the rate download replaces them with current ones.
const ratesDate = "28 June 2024";
const currencies = [
  ["AED", "UAE Dirham", 3.6725],
  ["AFN", "Afghani", 70.5],
  ["ALL", "Lek", 93.5],
  ["AMD", "Armenian Dram", 388],
  ["ANG", "Netherlands Antillean Guilder", 1.79],
  ["AOA", "Kwanza", 853],
  ["ARS", "Argentine Peso", 912],
  ["AUD", "Australian Dollar", 1.5],
  ["AWG", "Aruban Florin", 1.79],
  ["AZN", "Azerbaijan Manat", 1.7],
  ["BAM", "Convertible Mark", 1.83],
  ["BBD", "Barbados Dollar", 2],
  ["BDT", "Taka", 117.5],
  ["BGN", "Bulgarian Lev", 1.83],
  ["BHD", "Bahraini Dinar", 0.376],
  ["BIF", "Burundi Franc", 2870],
  ["BMD", "Bermudian Dollar", 1],
  ["BND", "Brunei Dollar", 1.355],
  ["BOB", "Boliviano", 6.91],
  ["BRL", "Brazilian Real", 5.55],
  ["BSD", "Bahamian Dollar", 1],
  ["BTN", "Ngultrum", 83.4],
  ["BWP", "Pula", 13.6],
  ["BYN", "Belarusian Ruble", 3.27],
  ["BZD", "Belize Dollar", 2],
  ["CAD", "Canadian Dollar", 1.37],
  ["CDF", "Congolese Franc", 2830],
  ["CHF", "Swiss Franc", 0.9],
  ["CLP", "Chilean Peso", 940],
  ["CNY", "Yuan Renminbi", 7.27],
  ["COP", "Colombian Peso", 4150],
  ["CRC", "Costa Rican Colon", 523],
  ["CUP", "Cuban Peso", 24],
  ["CVE", "Cabo Verde Escudo", 103],
  ["CZK", "Czech Koruna", 23.4],
  ["DJF", "Djibouti Franc", 177.7],
  ["DKK", "Danish Krone", 6.97],
  ["DOP", "Dominican Peso", 59],
  ["DZD", "Algerian Dinar", 134.5],
  ["EGP", "Egyptian Pound", 48],
  ["ERN", "Nakfa", 15],
  ["ETB", "Ethiopian Birr", 57.5],
  ["EUR", "Euro", 0.935],
  ["FJD", "Fiji Dollar", 2.24],
  ["FKP", "Falkland Islands Pound", 0.79],
  ["GBP", "Pound Sterling", 0.79],
  ["GEL", "Lari", 2.8],
  ["GHS", "Ghana Cedi", 15.2],
  ["GIP", "Gibraltar Pound", 0.79],
  ["GMD", "Dalasi", 67.8],
  ["GNF", "Guinean Franc", 8600],
  ["GTQ", "Quetzal", 7.77],
  ["GYD", "Guyana Dollar", 209],
  ["HKD", "Hong Kong Dollar", 7.81],
  ["HNL", "Lempira", 24.7],
  ["HTG", "Gourde", 132.5],
  ["HUF", "Forint", 369],
  ["IDR", "Rupiah", 16400],
  ["ILS", "New Israeli Sheqel", 3.76],
  ["INR", "Indian Rupee", 83.4],
  ["IQD", "Iraqi Dinar", 1310],
  ["IRR", "Iranian Rial", 42100],
  ["ISK", "Iceland Krona", 139],
  ["JMD", "Jamaican Dollar", 156],
  ["JOD", "Jordanian Dinar", 0.709],
  ["JPY", "Yen", 160.9],
  ["KES", "Kenyan Shilling", 128.5],
  ["KGS", "Som", 86.5],
  ["KHR", "Riel", 4110],
  ["KMF", "Comorian Franc", 460],
  ["KRW", "Won", 1380],
  ["KWD", "Kuwaiti Dinar", 0.307],
  ["KYD", "Cayman Islands Dollar", 0.833],
  ["KZT", "Tenge", 472],
  ["LAK", "Lao Kip", 22000],
  ["LBP", "Lebanese Pound", 89500],
  ["LKR", "Sri Lanka Rupee", 305.5],
  ["LRD", "Liberian Dollar", 194],
  ["LSL", "Loti", 18.3],
  ["LYD", "Libyan Dinar", 4.86],
  ["MAD", "Moroccan Dirham", 9.95],
  ["MDL", "Moldovan Leu", 17.9],
  ["MGA", "Malagasy Ariary", 4470],
  ["MKD", "Denar", 57.5],
  ["MMK", "Kyat", 2100],
  ["MNT", "Tugrik", 3450],
  ["MOP", "Pataca", 8.05],
  ["MRU", "Ouguiya", 39.5],
  ["MUR", "Mauritius Rupee", 46.9],
  ["MVR", "Rufiyaa", 15.4],
  ["MWK", "Malawi Kwacha", 1735],
  ["MXN", "Mexican Peso", 18.3],
  ["MYR", "Malaysian Ringgit", 4.72],
  ["MZN", "Mozambique Metical", 63.9],
  ["NAD", "Namibia Dollar", 18.3],
  ["NGN", "Naira", 1500],
  ["NIO", "Cordoba Oro", 36.8],
  ["NOK", "Norwegian Krone", 10.65],
  ["NPR", "Nepalese Rupee", 133.5],
  ["NZD", "New Zealand Dollar", 1.64],
  ["OMR", "Rial Omani", 0.385],
  ["PAB", "Balboa", 1],
  ["PEN", "Sol", 3.83],
  ["PGK", "Kina", 3.88],
  ["PHP", "Philippine Peso", 58.6],
  ["PKR", "Pakistan Rupee", 278.5],
  ["PLN", "Zloty", 4.02],
  ["PYG", "Guarani", 7540],
  ["QAR", "Qatari Rial", 3.64],
  ["RON", "Romanian Leu", 4.65],
  ["RSD", "Serbian Dinar", 109.5],
  ["RUB", "Russian Ruble", 85.5],
  ["RWF", "Rwanda Franc", 1310],
  ["SAR", "Saudi Riyal", 3.75],
  ["SBD", "Solomon Islands Dollar", 8.45],
  ["SCR", "Seychelles Rupee", 13.9],
  ["SDG", "Sudanese Pound", 601],
  ["SEK", "Swedish Krona", 10.6],
  ["SGD", "Singapore Dollar", 1.355],
  ["SHP", "Saint Helena Pound", 0.79],
  ["SLE", "Leone", 22.5],
  ["SOS", "Somali Shilling", 571],
  ["SRD", "Surinam Dollar", 30.8],
  ["STN", "Dobra", 22.9],
  ["SYP", "Syrian Pound", 13000],
  ["SZL", "Lilangeni", 18.3],
  ["THB", "Baht", 36.7],
  ["TJS", "Somoni", 10.7],
  ["TMT", "Turkmenistan New Manat", 3.5],
  ["TND", "Tunisian Dinar", 3.13],
  ["TOP", "Pa'anga", 2.35],
  ["TRY", "Turkish Lira", 32.8],
  ["TTD", "Trinidad and Tobago Dollar", 6.78],
  ["TWD", "New Taiwan Dollar", 32.5],
  ["TZS", "Tanzanian Shilling", 2640],
  ["UAH", "Hryvnia", 40.5],
  ["UGX", "Uganda Shilling", 3710],
  ["USD", "US Dollar", 1],
  ["UYU", "Peso Uruguayo", 39.5],
  ["UZS", "Uzbekistan Sum", 12600],
  ["VES", "Bolivar Soberano", 36.5],
  ["VND", "Dong", 25450],
  ["VUV", "Vatu", 119],
  ["WST", "Tala", 2.73],
  ["XAF", "CFA Franc BEAC", 613],
  ["XCD", "East Caribbean Dollar", 2.7],
  ["XOF", "CFA Franc BCEAO", 613],
  ["XPF", "CFP Franc", 111.5],
  ["YER", "Yemeni Rial", 250],
  ["ZAR", "Rand", 18.3],
  ["ZMW", "Zambian Kwacha", 25.6],
  ["ZWG", "Zimbabwe Gold", 13.6],
];

// The planner's image numbers: 1 folder, 2 unticked checklist or item, 5 note.
const FOLDER = 1, CHECK = 2, NOTE = 5;
// [node, parent, image, title]; parents come before their children, at most three levels.
// "\n" inside a title is the import's line break.
const checklist = [
  [1, 0, FOLDER, "Packing"],
  [2, 1, CHECK, "Clothes"],
  [3, 2, CHECK, "Shirts and tops"],
  [4, 2, CHECK, "Trousers or skirts"],
  [5, 2, CHECK, "Underwear and socks"],
  [6, 2, CHECK, "Sleepwear"],
  [7, 2, CHECK, "Jacket or raincoat"],
  [8, 2, CHECK, "Comfortable shoes"],
  [9, 2, CHECK, "Swimwear"],
  [10, 1, CHECK, "Toiletries"],
  [11, 10, CHECK, "Toothbrush and toothpaste"],
  [12, 10, CHECK, "Shampoo and soap"],
  [13, 10, CHECK, "Razor"],
  [14, 10, CHECK, "Sunscreen"],
  [15, 10, CHECK, "Medicines and prescriptions"],
  [16, 10, NOTE, "Liquids in hand luggage:\\ncontainers of 100 ml at most\\nin one clear bag"],
  [17, 1, CHECK, "Electronics"],
  [18, 17, CHECK, "Phone and charger"],
  [19, 17, CHECK, "Plug adapter"],
  [20, 17, CHECK, "Power bank"],
  [21, 17, CHECK, "Headphones"],
  [22, 17, NOTE, "Check the plug type and voltage\\nof the destination on the world city page"],
  [23, 0, FOLDER, "Documents"],
  [24, 23, CHECK, "Travel documents"],
  [25, 24, CHECK, "Passport"],
  [26, 24, CHECK, "Visa"],
  [27, 24, CHECK, "Tickets and boarding passes"],
  [28, 24, CHECK, "Hotel bookings"],
  [29, 24, CHECK, "Travel insurance"],
  [30, 24, CHECK, "Driving licence"],
  [31, 23, CHECK, "Money"],
  [32, 31, CHECK, "Some local cash"],
  [33, 31, CHECK, "Credit and debit cards"],
  [34, 31, NOTE, "Tell the bank about the trip"],
  [35, 23, NOTE, "Keep copies of passport and tickets\\napart from the originals"],
  [36, 0, FOLDER, "Before leaving"],
  [37, 36, CHECK, "At home"],
  [38, 37, CHECK, "Water the plants"],
  [39, 37, CHECK, "Empty the fridge"],
  [40, 37, CHECK, "Take out the rubbish"],
  [41, 37, CHECK, "Switch off appliances"],
  [42, 37, CHECK, "Lock windows and doors"],
  [43, 36, CHECK, "On the day"],
  [44, 43, CHECK, "Check in online"],
  [45, 43, CHECK, "Charge the phone"],
  [46, 43, CHECK, "Leave in good time"],
];

function fail(message) {
  console.error(`generate: ${message}`);
  process.exit(1);
}

// The import splits at "," and drops empty pieces, so a field may be neither empty nor
// hold a comma, and a line break would end the record.
function checkField(field, where) {
  const text = String(field);
  if (text === "" || /[,\r\n]/.test(text)) fail(`${where}: field "${text}" cannot be imported`);
  return text;
}

function checkCurrencies() {
  if (currencies.length > 166) fail(`${currencies.length} currencies; the table holds 166`);
  const seen = new Set();
  return currencies.map(([code, name, perDollar]) => {
    if (!/^[A-Z]{3}$/.test(code)) fail(`bad code ${code}`);
    if (seen.has(code)) fail(`code ${code} twice`);
    seen.add(code);
    // Stored as whole hundredths; anything below 0.01 per dollar would read back as 0.
    const hundredths = Math.trunc(perDollar * 100 + 1e-9);
    if (!(hundredths >= 1)) fail(`${code}: rate ${perDollar} below a hundredth`);
    if (hundredths > 2147483647) fail(`${code}: rate ${perDollar} too large`);
    return [code, name, hundredths].map((f) => checkField(f, code)).join(",");
  });
}

function checkChecklist() {
  const level = new Map([[0, 0]]);
  return checklist.map(([node, parent, image, title]) => {
    if (!(node > 0) || level.has(node)) fail(`node ${node} missing or twice`);
    if (!level.has(parent)) fail(`node ${node}: parent ${parent} not before it`);
    const depth = level.get(parent) + 1;
    if (depth > 3) fail(`node ${node} lies deeper than the tree shows`);
    if ((depth === 1) !== (image === FOLDER)) fail(`node ${node}: folders only at the top`);
    if (!(image >= 0 && image <= 16)) fail(`node ${node}: no image ${image}`);
    level.set(node, depth);
    return [node, parent, image, title].map((f) => checkField(f, `node ${node}`)).join(",");
  });
}

function writeUtf16(name, lines) {
  const text = lines.map((line) => line + "\r\n").join("");
  writeFileSync(join(outDir, name), Buffer.from(text, "utf16le"));
  console.log(`generate: ${name}, ${lines.length - 1} records`);
}

writeUtf16("currency.txt", [
  `Code,Currency,Units per US dollar in hundredths (rates of ${ratesDate})`,
  ...checkCurrencies(),
]);
writeUtf16("checklist.txt", ["Node,Parent,Image,Title", ...checkChecklist()]);
