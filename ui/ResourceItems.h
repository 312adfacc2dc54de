#pragma once
// The program's pictures, sounds, help topics and printed-form descriptions, each reached through
// a function named after the item. Each loads its file from the Resources folder on first use and
// keeps it for the rest of the run. A picture that is missing is looked for again on the next
// call; a sound or text is tried once per run. A missing item is never an error: a null picture
// draws nothing, a null sound plays nothing, a missing text reads as empty. A picture "name.png" is
// drawn on scaled screens from "name@2x.png" beside it, the same picture at twice the size, where
// there is one, read only where such a screen draws it (pf::Picture::setDoubleSizeFile).
#include <string>

#include "platform/Picture.h"
#include "platform/Sound.h"

#define LQ_PICTURE_ITEMS(X)                                     \
  X(lqpnameinabout, "rud-name-in-about.png")                    \
  X(book128a, "book128a.png")                                   \
  X(lqphelpwindow, "rud-help-window.png")                       \
  X(lqppreferenceswindow, "rud-preferences-window.png")         \
  X(rud_cmc, "rud_cmc.png")                                     \
  X(rud_f, "rud_f.png")                                         \
  X(rud_cap, "rud_cap.png")                                     \
  X(rud_cac, "rud_cac.png")                                     \
  X(bookdoc85x116, "bookdoc85x116.jpg")                         \
  X(bookdoc85x116mask, "bookdoc85x116mask.jpg")                 \
  X(rud_a, "rud_a.png")                                         \
  X(rud_c, "rud_c.png")                                         \
  X(rud_b, "rud_b.png")                                         \
  X(rud_s, "rud_s.png")                                         \
  X(rud_me, "rud_me.png")                                       \
  X(rud_ms, "rud_ms.png")                                       \
  X(rud_p, "rud_p.png")                                         \
  X(formdemo_gray, "formdemo_gray.png")                         \
  X(formdemo_transaction, "formdemo_transaction.png")           \
  X(formdemo_transaction_land, "formdemo_transaction_land.png") \
  X(formdemo_accountlist, "formdemo_accountlist.png")           \
  X(formdemo_accountlist_land, "formdemo_accountlist_land.png") \
  X(formdemo_mileage, "formdemo_mileage.png")                   \
  X(formdemo_mileage_land, "formdemo_mileage_land.png")         \
  X(formdemo_gray_yearbook, "formdemo_gray_yearbook.png")       \
  X(rud_ip, "rud_ip.png")                                       \
  X(rud_is, "rud_is.png")                                       \
  X(rud_ici, "rud_ici.png")                                     \
  X(rud_cp, "rud_cp.png")                                       \
  X(checkpic, "checkpic.jpg")                                   \
  X(checkdemo, "checkdemo.jpg")

#define LQ_SOUND_ITEMS(X) X(ScoreClick) X(deletesound) X(missletter2) X(LowerSound) X(UpperSound)

// clang-format off
#define LQ_TEXT_ITEMS(X)                                                                           \
  X(lqh_programinfo) X(lqh_accounts1) X(lqh_accounts2) X(lqh_backup) X(lqh_barcharts)              \
  X(lqh_bottomline) X(lqh_budgets) X(lqh_months) X(lqh_checkmarks) X(lqh_checkprinter)             \
  X(lqh_colors) X(lqh_companyinfo) X(lqh_deductible) X(lqh_exportimport) X(lqh_family)             \
  X(lqh_find) X(lqh_fiscal) X(lqh_fonts) X(lqh_invoicesettings) X(lqh_invoices)                    \
  X(lqh_invoiceshadings) X(lqh_mileage) X(lqh_new) X(lqh_paperbooks) X(lqh_prefs)                  \
  X(lqh_recurring) X(lqh_reports) X(lqh_sort) X(lqh_taxes) X(lqh_tutorial) X(lqh_update)           \
  X(lqf_transaction) X(lqf_transaction_land) X(lqf_accountlist) X(lqf_accountlist_land)           \
  X(lqf_mileage) X(lqf_mileage_land) X(lqf_yearbook_portrait_nomileage)                            \
  X(lqf_yearbook_portrait_mileage) X(lqf_yearbook_land_nomileage) X(lqf_yearbook_land_mileage)
// clang-format on

#define LQ_DECLARE_PICTURE(name, file) pf::Picture name();
#define LQ_DECLARE_SOUND(name) pf::Sound& name();
#define LQ_DECLARE_TEXT(name) const std::string& name();
LQ_PICTURE_ITEMS(LQ_DECLARE_PICTURE)
LQ_SOUND_ITEMS(LQ_DECLARE_SOUND)
LQ_TEXT_ITEMS(LQ_DECLARE_TEXT)
#undef LQ_DECLARE_PICTURE
#undef LQ_DECLARE_SOUND
#undef LQ_DECLARE_TEXT

namespace LQM {
// Drops every item loaded so far; each loads afresh on its next use.
void forgetresourceitems();
// A sound item played at a volume when the sound effects preference is on.
void playsound(pf::Sound& sound, int volume);
// The sound item of that name ("ScoreClick") played as playsound does; a name that is no sound
// item plays nothing. The sounds the document core asks for by name come through here, so every
// sound the program makes is one of its items.
void playsoundnamed(const std::string& name, int volume);
}  // namespace LQM
