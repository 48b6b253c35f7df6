#pragma once

#include "base/CityTable.h"

#include <gtest/gtest.h>

// The index of a city by its display name, failing the test when the atlas has none.
inline int cityNamed(const char* name) {
    const std::optional<int> index = FindCityByName(QString::fromUtf8(name));
    EXPECT_TRUE(index.has_value()) << name;
    return index.value_or(0);
}
