#pragma once
// The document commands of the File and Utility menus: new books from nothing or from last
// year's, Open, a document handed over by the system, Close by the window in front, Backup and
// the conversion of a version-7 document; and the monthly list's print and page setup. Each
// tests its own guard; the application object's handlers call them.
#include <functional>
#include <string>

namespace pf {
class Graphics;
}

namespace LQM {

// The new-document dialog, while no document is open.
void newfirsttime();
// Last year's document chosen and read into mydf2, mydf prepared from it without entries, totals
// or mileage, and the new-year dialog shown; while no document is open.
void newwithimport();
// A chosen document read into mydf and opened; while no document is open.
void openadocument();
// A document handed over by the system: refused with a beep while a document or a
// new-document dialog is open, else read and opened as Open does.
void opendocumentfile(const std::string& path);
// Closes the window in front when it is one the command knows (the main window closes the
// document with it); false when it is not.
bool closefrontwindow();
// Writes a copy of the open document under a numbered name; after a good copy the document
// counts it and records the day.
void backupdocument();
// Converts a version-7 document into a new version-8 file after the user agreed; refused while a
// document is open.
void convertdocument();

// Page Setup: a confirmed dialog's settings are kept in pagesettingsstr, where the next page setup
// of any print starts.
void monthlylistpagesetup();
// Print Monthly List: the page setup, landscape, then the print dialog and the pages.
void printmonthlylist();
// The pages of the current period's list on a print job's surface: on every page the top line
// with its page number and the heading, then as many rows as fit above the page's foot.
// nextpage ends a page and starts the next.
void printmonthlylistpages(pf::Graphics& g, const std::function<void()>& nextpage);

}  // namespace LQM
