#pragma once
// The system's standard dialogs. In test mode each takes the next scripted answer (TestMode.h)
// and logs what it shows; one with no answer fails the test.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Host.h"

class QWidget;

namespace pf {

// A message box with an OK button.
void msgBox(const std::string& text);
// The question with Yes, No and Cancel and the question icon; onReturn is the default button.
lq::Host::Answer askYesNoCancel(const std::string& text, lq::Host::Answer onReturn = lq::Host::Answer::Yes);
// Open and save choosers filtered to one file type (extensions matched in any case), shown by its
// name; a prompt stands on a line of its own at the top. Nothing when the user cancels.
std::optional<std::string> chooseOpenFile(const std::string& title, const lq::FileType& type,
                                          const std::string& prompt = {});
std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                          const std::string& suggestedName, const lq::FileType& type);
// The colour picker, opened on `color` (0x00RRGGBB); returns whether the user confirmed, and then
// sets `color` to the choice.
bool chooseColor(std::uint32_t& color, const std::string& prompt = {});
// The system beep: the program's own short tone, the file beepSoundFile() in the Resources folder,
// where a sound device exists, the window system's bell where none does; counted in test mode.
void beep();
std::string beepSoundFile();

// The name filter of a file type for a chooser: "LeafQuill Document (*.LQ8 *.lq8)". Every
// extension is offered in lower, upper and given case, since the file dialog matches case.
std::string chooserFilter(const lq::FileType& type);
// Whether a file name has one of the type's extensions, in any case.
bool matchesFileType(const std::string& fileName, const lq::FileType& type);
// The extension (without its dot) a save chooser gives a name typed without one: the type's
// default extension, else its first one; empty for a type without extensions.
std::string chooserDefaultSuffix(const lq::FileType& type);

namespace detail {
// Whether nobody is there to answer a dialog (the desktop ends the program): then what a dialog
// would show goes to the standard error and the test log, and the dialog counts as cancelled. The
// application says so as it quits unattended, and takes it back when it goes.
void setNobodyToAnswer(bool nobody);
// Finds the window a dialog is opened from, which the dialog stays above; handed over once, with
// Qt's application, by the windows' side. Until then a dialog has no owner.
void setDialogOwnerFinder(QWidget* (*finder)());
}  // namespace detail

}  // namespace pf
