/*
 * Holds the single definition of the document state the program shares, and turns a period with a
 * slot or account into a flat element number.
 */
#include "core/LQMDocument.h"

namespace LQM {

BigDataFork mydf;
BigDataFork mydf2;
BigDataFork7 mydf7;

std::int32_t docflag = 0;
std::string docname;
std::string thedocfolderitem;
std::string thebackupdocfolderitem;
bool backupsaveflag = false;
bool theboxmodflag = false;
std::int32_t ontheflytype = 0;
std::int32_t period = 0;
std::int32_t numentries = 0;
std::array<std::int64_t, 108> totals{};
std::int32_t numentriesinlastperiod = 0;
const std::string maccreatorstring = "L8qv";
const std::string maclqdoctypestr = "LQD8";
std::vector<std::pair<std::int32_t, std::uint8_t>> pendingcheckmarks;
bool unsavedchange = false;
bool docreadonly = false;
bool quittingaftersaveerror = false;
bool keepfailedchange = false;

// Period 3, slot 5 gives 2 * 1000 + 5 = 2005; a slot of 1000 would land on the next period's slot
// 0.
std::int32_t getstuffindex(std::int32_t p, std::int32_t i) { return (p - 1) * 1000 + i; }
// Period 2, account 7 gives 108 + 7 = 115.
std::int32_t getctindex(std::int32_t p, std::int32_t a) { return (p - 1) * 108 + a; }

}  // namespace LQM
