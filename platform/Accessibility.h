#pragma once
// What a screen reader is told of the program's windows and controls. Internal to platform/.
//
// Windows are frames and dialogs by their kind, named by their titles. A control that shows no
// caption of its own (a field, a chooser, a list) is named by the label beside it on its left, or
// else just above it, unless its window named it (Control::setAccessibleName); a label beside a
// control is that control's caption alone, and the reader hears the control labelled by it. A
// chooser's value is its chosen row, never its name, and the text part of a combo box is named as
// the combo box. A canvas reads as the text it draws unless its window named it; one that takes
// clicks is a button the reader can press, named by the first words it draws (where it draws a
// table of figures, a title over headed columns and headed rows, a table named by its title whose
// cells each stand where they are drawn), and one that shows no text and has no name is hidden. A label that shows
// nothing now is hidden too; one that shows a value (Label::setShowsValue) is named by the caption beside or above it.
// Radio buttons are radio buttons, those of one choice gathered in a group named by the caption beside them. A list is
// a table the reader moves through by row and column (ListBox::setReaderColumns, setBanner); a heading row laid across
// its columns is read whole. Separators and drawn lines are hidden.

namespace pf::detail {

// Hands Qt's accessibility the roles and texts above, and from then on names a window's controls
// from their labels as they stand each time the window shows or a label's text changes; once, with
// Qt's application.
void installAccessibility();

}  // namespace pf::detail
