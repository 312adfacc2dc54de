#pragma once
// The bottom row that the invoice and check windows share for their saved forms: the review
// buttons' states and the chooser's rows, as the document core works them out (core/SavedForms.h).
#include <string>
#include <vector>

#include "core/SavedForms.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"

namespace LQM {

// Enables "<==", "==>" and Delete as the states say, in that order of the three buttons.
void showreviewbuttons(pf::PushButton& left, pf::PushButton& right, pf::PushButton& del, const ReviewButtonStates& s);
// Replaces the chooser's rows with these and selects row 0.
void fillsavedformchooser(pf::PopupMenu& chooser, const std::vector<std::string>& rows);

}  // namespace LQM
