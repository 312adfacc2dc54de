#pragma once
// The Alt-letter keys of a window's buttons, check boxes and radio buttons. A button's caption is
// kept as given; the widget shows it with its letter marked (and any '&' of the caption as itself).
#include <QString>
#include <vector>

class QAbstractButton;

namespace pf::detail {

// Sets the caption the button shows, keeping its letter where the new caption still holds it.
void setButtonCaption(QAbstractButton& b, const QString& caption);
// The caption as given, without the letter's mark.
QString buttonCaption(const QAbstractButton& b);
// Gives each button, in Tab order, a letter of its own: the one in "(X)" in its caption, else the
// first letter of a word, else any letter, none of them in `taken` (the menu bar's letters) or
// given to a button before it. A button with no letter left shows none.
void assignMnemonics(const std::vector<QAbstractButton*>& inTabOrder, const QString& taken);

}  // namespace pf::detail
