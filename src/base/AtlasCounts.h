#pragma once

// Row counts of the built-in atlas; every loop over the tables uses them as its bound.
constexpr int kCityCount = 475;
constexpr int kCountryCount = 180; // 179 of the original table, then Algeria
