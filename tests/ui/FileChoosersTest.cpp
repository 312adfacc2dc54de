// The program's save choosers as they come on screen at their own size: the prompt on a line of its
// own above the files, and the whole suggested name and file type readable, none squeezed by it.
// With LQ_SCREENSHOT_DIR set, a picture of each is kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/FileTypes1.h"
#include "core/ReportAccounts.h"
#include "core/ReportSearch.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"
#include "support/UiTest.h"

namespace {

using FileChoosersTest = UiTest;

TEST_F(FileChoosersTest, PromptHasALineOfItsOwnAndTheWholeSuggestedNameShows) {
  auto* front = new pf::Window(pf::Window::Frame::Document);
  front->setTitle("Acme Name Books");
  front->open();
  front->setBounds(40, 40, 700, 500);
  front->show();
  struct Case {
    std::string file, title, prompt, name;
    const lq::FileType& type;
  };
  const std::string bookPrompt = "(Suggestion: Include a short company name and tax year in the filename.)";
  const Case cases[] = {
      {"save-as", "Save the LeafQuill Pro document as...", bookPrompt, "ShortCompanyName-Books-2026.LQ8",
       FileTypes1::LQDoc()},
      {"save-as-named", "Save the LeafQuill Pro document as...", bookPrompt, "Acme-Name-Books-2026.LQ8",
       FileTypes1::LQDoc()},
      {"backup", "Save the LeafQuill Pro Backup document as...", "(Note: The Backup# is incremented on each backup.)",
       "RUD-Data-Backup-12.LQ8", FileTypes1::LQDoc()},
      {"convert", "Save the newly converted LeafQuill Pro v8 document as...",
       "(Hint: Include a shortened company name, and the tax year in the filename.)", "YourCompany-Books-LQ8-2026.LQ8",
       FileTypes1::LQDoc()},
      {"export", "Save the exported monthly list as...", "(Note: See LeafQuill Help for Info on Export/Import.)",
       "LQ-Export-September-2026.txt", FileTypes1::Text()},
      {"bottom-line", "Export the (tab-delimited) Bottom Line Report as...",
       "(Note: See LeafQuill Pro Help for info on the Bottom Line Report.)", "FourthQuarterReport-2026.txt",
       FileTypes1::Text()},
      {"accounts", LQM::kAccountsExportTitle, LQM::kAccountsPrompt, "Accounts-September-2026.txt", FileTypes1::Text()},
      {"search", std::string(LQM::kReportExportTitle), std::string(LQM::kReportSavePrompt),
       std::string(LQM::kReportFileName), FileTypes1::Text()},
      {"mileage", "Export the (tab-delimited) Mileage Listing as...",
       "(Note: See LeafQuill Pro Help for info on the Mileage Dialog.)", "Mileage-September-2026.txt",
       FileTypes1::Text()},
  };
  const char* shots = std::getenv("LQ_SCREENSHOT_DIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " " + c.name);
    const pf::test::ChooserFacts f = pf::test::saveChooserFacts(c.title, c.prompt, c.name, c.type);
    EXPECT_EQ(f.owner, "Acme Name Books");
    EXPECT_EQ(f.prompt, c.prompt);
    EXPECT_TRUE(f.promptAboveFiles);
    EXPECT_NE(f.fileNameLabel, c.prompt);  // the label before the name box is its own again
    EXPECT_EQ(f.name, c.name);
    EXPECT_TRUE(f.nameShowsWhole) << "name box " << f.nameBoxWidth << " px, the name " << f.nameWidth << " px";
    EXPECT_EQ(f.fileType, c.type.name);
    EXPECT_TRUE(f.fileTypeShowsWhole) << f.fileType;
    if (shots) {
      EXPECT_TRUE(pf::test::saveChooserScreenshot(std::string(shots) + "/chooser-" + c.file + ".png", c.title, c.prompt,
                                                  c.name, c.type));
    }
  }
}

}  // namespace
