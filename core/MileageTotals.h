#pragma once
// The stored mileage totals of the open document: each period's distance of each kind, the
// running distance from period 1, and the period's mileage costs in chart rows 102 to 105.
#include <cstdint>

namespace LQM {

// Recomputes the mileage totals of fiscal period p (1-12) from its 31 daily rows: the period's
// three distances, the running distances of periods p to 12 (1 to 12 for p = 1) built on the
// stored running distance of p - 1, and rows 102-105 of p from the distances and p's rates.
// Only the record in memory changes. A period outside 1-12 changes nothing.
void figurethemiles(std::int32_t p);

// After the daily rows or the rates changed: every period's mileage totals in ascending order,
// so each running distance builds on a fresh one, then the year-to-date totals of the current
// period. Only the record in memory and LQM::totals change.
void refigureallmileage();

}  // namespace LQM
