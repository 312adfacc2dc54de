// The program's three file types as the choosers use them: which files each one offers, and the
// document type's codes, which are the ones the document writer stamps on every document.
#include <gtest/gtest.h>

#include "core/FileTypes1.h"
#include "core/LQMDocument.h"
#include "platform/Dialogs.h"

namespace {

TEST(FileTypes1, EachChooserOffersTheFilesOfItsType) {
  struct Case {
    const lq::FileType& type;
    const char* file;
    bool offered;
  };
  const Case cases[] = {
      {FileTypes1::LQDoc(), "Books-2010.LQ8", true},
      {FileTypes1::LQDoc(), "books-2010.lq8", true},
      {FileTypes1::LQDoc(), "Books-2009.LQ7", false},
      {FileTypes1::LQDoc(), "Books.LQ8.txt", false},
      {FileTypes1::LQ7Doc(), "Old Books.LQ7", true},
      {FileTypes1::LQ7Doc(), "Books-2010.LQ8", false},
      // Import takes any of the text extensions, not only .txt.
      {FileTypes1::Text(), "March.txt", true},
      {FileTypes1::Text(), "March.ASC", true},
      {FileTypes1::Text(), "March.ascii", true},
      {FileTypes1::Text(), "March.text", true},
      {FileTypes1::Text(), "list.mak", true},
      {FileTypes1::Text(), "list.m3", true},
      {FileTypes1::Text(), "list.i3", true},
      {FileTypes1::Text(), "list.csv", false},
      {FileTypes1::Text(), "Books-2010.LQ8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::matchesFileType(c.file, c.type), c.offered) << c.type.name << " " << c.file;

  EXPECT_EQ(pf::chooserFilter(FileTypes1::LQDoc()), "LeafQuill Document (*.LQ8 *.lq8)");
  EXPECT_EQ(pf::chooserFilter(FileTypes1::LQ7Doc()), "Old LeafQuill Document (*.LQ7 *.lq7)");
}

// A name typed without an extension ends as the files the program writes of that type do.
TEST(FileTypes1, SaveChoosersGiveANameWithoutExtensionTheOneThatTypesFilesEndIn) {
  EXPECT_EQ(pf::chooserDefaultSuffix(FileTypes1::Text()), "txt");
  EXPECT_EQ(pf::chooserDefaultSuffix(FileTypes1::LQDoc()), "LQ8");
  EXPECT_EQ(pf::chooserDefaultSuffix(FileTypes1::LQ7Doc()), "LQ7");
  EXPECT_EQ(pf::chooserDefaultSuffix(lq::FileType{"any", "", "", "", ""}), "");
}

// Choosers filter by extension alone here; the codes still go on every document written.
TEST(FileTypes1, TheDocumentTypeCarriesTheCodesEveryDocumentIsWrittenWith) {
  EXPECT_EQ(FileTypes1::LQDoc().macType, LQM::maclqdoctypestr);
  EXPECT_EQ(FileTypes1::LQDoc().macCreator, LQM::maccreatorstring);
}

}  // namespace
