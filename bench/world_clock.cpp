#include "base/CityTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "platform/DeviceZone.h"
#include "world/CityClock.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

// Zone and clock are the process's own (TZ from the environment), as on the device.
void pinDevice() {
    DeviceZone::pin(QTimeZone());
    CTravelUtil().DeviceTimeZone();
}

// The home page's per-second work, for every city of the table, under the rules of the
// argument: 0 the table's, 1 today's (each city's zone from the system's zone database).
void BM_DstAndLocalTimeOfAllCities(benchmark::State& state) {
    pinDevice();
    settings().zoneRules = static_cast<int>(state.range(0));
    CTravelUtil util;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kCityCount; ++i) {
            int hour = 0;
            int minute = 0;
            const CityZone zone = CityZoneNow(i);
            sum += util.CityLocalTime(zone.bias, zone.dst, hour, minute) + hour + minute;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DstAndLocalTimeOfAllCities)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A name lookup that scans the whole table.
void BM_FindCityByNameLastRow(benchmark::State& state) {
    const QString name = CityTable[kCityCount - 1].name.toString();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCityByName(name));
}
BENCHMARK(BM_FindCityByNameLastRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
