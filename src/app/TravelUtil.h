#pragma once

#include <QString>

// The program's small helper: settings load and save, and the time-zone and date
// operations of the world clocks. It holds no state of its own; make instances freely.
class CTravelUtil {
public:
    virtual ~CTravelUtil() = default;

    // Registry to the settings variables, with defaults; values that would index past a
    // table fall back to their defaults.
    void Load();
    // The settings variables back to the registry, written to disk at once.
    void Save();

    // Section of the registry that holds the settings.
    static QString section();
};
