// Checks generate.js's output, src/base/AtlasData.cpp, with the checks that found the table's
// stale facts: today's area codes dial and today's airports serve their cities, and today's
// differ from the table's exactly where the table's fail. Run: node --test (after npm ci).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {areaCodeDials, airportServes, servedAirportNear, nearestServedAirport} = require('./checks.js');

const text = (s) => `u"((?:[^"\\\\]|\\\\.)*)"`;
const row = new RegExp(`^ *\\{${Array(7).fill(text()).join(', ')}, (-?\\d+), (-?\\d+), -?\\d+, \\d+, ` +
                       `"[^"]*", ${Array(4).fill(text()).join(', ')}\\},$`,
                       'gm');
const cities = [...fs.readFileSync(path.join(__dirname, '../../src/base/AtlasData.cpp'), 'utf8')
                    .matchAll(row)]
                   .map((m) => ({
                            name : m[1],
                            airport : m[5].slice(0, 3),
                            phoneCodes : m[6],
                            longitude : +m[8] / 100,
                            latitude : +m[9] / 100,
                            todayAirport : m[11],
                            todayPhoneCodes : m[12]
                        }));

test('the generated table has every city', () => assert.strictEqual(cities.length, 475));

test('today\'s area codes dial, and differ from the table\'s where those do not', () => {
    const mended = [];
    for (const c of cities) {
        const [country, area] = c.todayPhoneCodes.split('#');
        assert.ok(areaCodeDials(country, area), `${c.name}: ${c.todayPhoneCodes}`);
        const [tableCountry, tableArea] = c.phoneCodes.split('#');
        assert.strictEqual(tableCountry, country, c.name);
        if (!areaCodeDials(tableCountry, tableArea))
            mended.push(c.name);
        else
            assert.strictEqual(c.todayPhoneCodes, c.phoneCodes, c.name);
    }
    assert.strictEqual(mended.length, 32, mended.join(', '));
    for (const name of [ 'London', 'Rome', 'Vatican City', 'Moscow', 'Athens', 'Bucharest', 'Zurich',
                         'Bogotá', 'Cali', 'Hanoi', 'Almaty' ])
        assert.ok(mended.includes(name), name);
});

test('today\'s airports have passenger service near their cities, or are the nearest', () => {
    const mended = [];
    for (const c of cities) {
        // A city with no airport within reach takes the nearest that has service.
        const serves = servedAirportNear(c.latitude, c.longitude)
                           ? airportServes(c.todayAirport, c.latitude, c.longitude)
                           : c.todayAirport === nearestServedAirport(c.latitude, c.longitude, '');
        assert.ok(serves, `${c.name}: ${c.todayAirport}`);
        if (!airportServes(c.airport, c.latitude, c.longitude))
            mended.push(`${c.name} ${c.airport}->${c.todayAirport}`);
        else
            assert.strictEqual(c.todayAirport, c.airport, c.name);
    }
    for (const m of [ 'Berlin TXL->BER', 'Tripoli TIP->MJI', 'Dakar DKR->DSS', 'Mbabane MTS->SHO',
                      'Ulaanbaatar ULN->UBN', 'Kaohsiung TPE->KHH', 'Taichung TPE->RMQ',
                      'Plymouth PLH->NQY' ])
        assert.ok(mended.includes(m), `${m} in ${mended.join(', ')}`);
});
