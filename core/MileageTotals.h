#pragma once
// The stored mileage totals of the open document: each period's distance of each kind, the
// running distance from period 1, and the period's mileage costs in chart rows 102 to 105.
#include <array>
#include <cstdint>

class BigDataFork;

namespace LQM {

// The business, charitable and medical mileage costs of fiscal period p (1-12) of df in cents,
// whole: each distance of the period's 31 daily rows at the period's rate. A cost beyond any sum
// (a damaged file's rate) is held at lq::kCentsLimit by its sign. All 0 for a period outside 1-12.
std::array<std::int64_t, 3> mileageCosts(const BigDataFork& df, std::int32_t p);

// Recomputes the mileage totals of fiscal period p (1-12) from its 31 daily rows: the period's
// three distances, the running distances of periods p to 12 (1 to 12 for p = 1) built on the
// stored running distance of p - 1, and rows 102-105 of p from the distances and p's rates
// (mileageCosts, and their sum). Only the record in memory changes. A period outside 1-12 changes nothing.
void figurethemiles(std::int32_t p);

// After the daily rows or the rates changed: every period's mileage totals in ascending order,
// so each running distance builds on a fresh one, then the year-to-date totals of the current
// period. Only the record in memory and LQM::totals change.
void refigureallmileage();

}  // namespace LQM
