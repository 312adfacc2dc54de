/*
 * Copies button states and chooser rows worked out elsewhere into the controls, keeping nothing
 * itself.
 */
#include "ui/SavedFormsRow.h"

namespace LQM {

void showreviewbuttons(pf::PushButton& left, pf::PushButton& right, pf::PushButton& del, const ReviewButtonStates& s) {
  right.setEnabled(s.right);
  left.setEnabled(s.left);
  del.setEnabled(s.del);
}

void fillsavedformchooser(pf::PopupMenu& chooser, const std::vector<std::string>& rows) {
  // Clearing first keeps refills from piling up.
  chooser.deleteAllRows();
  chooser.addRows(rows);
  chooser.setListIndex(0);
}

}  // namespace LQM
