// The .vcproj reader: the Files section through filters and files in
// files, exclusions per configuration, macros, encodings, malformed XML.
#include "projects/vcproj_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/project_fixture.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;

// Ends in a backslash, so names are appended to it directly here and in the tests.
const std::string kApp = "C:\\Work\\App\\";
const std::string kProject = kApp + "App.vcproj";

// A project of the given Files section, as Visual Studio 2005 writes it.
std::string Vcproj(const std::string& files, const std::string& configurations =
                                                 "<Configuration Name=\"Debug|Win32\"/>"
                                                 "<Configuration Name=\"Release|Win32\"/>") {
  // Both arguments go into the XML unescaped, so a caller has to write &amp; or &quot; itself
  // where a name needs it. The text is declared as Windows-1252, which makes no difference to the
  // plain ASCII names passed in.
  return "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
         "<VisualStudioProject ProjectType=\"Visual C++\" Version=\"8.00\" Name=\"App\">\r\n"
         "<Platforms><Platform Name=\"Win32\"/></Platforms>\r\n"
         "<Configurations>" +
         configurations +
         "</Configurations>\r\n"
         "<Files>\r\n" +
         files + "\r\n</Files>\r\n<Globals/>\r\n</VisualStudioProject>\r\n";
}

// Errors are not caught here: a FileError from the reader reaches the test, which the tests of
// malformed files rely on.
ProjectListing Read(RecordingReader& reader, const std::string& configuration = "") {
  return ReadVcprojSources(reader.reading, kProject, {"", configuration});
}

TEST(VcprojReader, ListsFilesThroughNestedFiltersAndFilesInFiles) {
  RecordingReader reader;
  // The lib\zlib.c below the project's folder is a decoy. The project lists ..\lib\zlib.c, which
  // has to lead to the file in C:\Work\lib added next.
  for (const char* name : {"main.c", "src\\deep.cpp", "gen.h", "gen_part.inl", "a.CXX", "b.hh",
                           "x.c++", "y.cc", "z.hxx", "w.HPP", "lib\\zlib.c"}) {
    reader.files.AddFile(kApp + name, "");
  }
  reader.files.AddFile("C:\\Work\\lib\\zlib.c", "");
  reader.files.AddFile(
      kProject, Vcproj("<File RelativePath=\".\\main.c\"/>"
                       "<Filter Name=\"Source Files\" Filter=\"cpp;c\">"
                       "  <Filter Name=\"Deeper\"><Filter Name=\"Deepest\">"
                       "    <File RelativePath=\"src/deep.cpp\"></File>"
                       "  </Filter></Filter>"
                       "  <File RelativePath=\"gen.h\"><File RelativePath=\"gen_part.inl\"/></File>"
                       "  <File RelativePath=\"a.CXX\"/><File RelativePath=\"b.hh\"/><File "
                       "RelativePath=\"x.c++\"/>"
                       "  <File RelativePath=\"y.cc\"/><File RelativePath=\"z.hxx\"/><File "
                       "RelativePath=\"w.HPP\"/>"
                       "</Filter>"
                       "<Filter Name=\"Resource Files\"><File RelativePath=\".\\App.rc\"/>"
                       "  <File RelativePath=\"App.def\"/><File RelativePath=\"readme.txt\"/>"
                       "  <File RelativePath=\"App.idl\"/></Filter>"
                       "<File RelativePath=\"..\\lib\\zlib.c\"/>"
                       "<File RelativePath=\"gone.c\"/>"));
  const ProjectListing listing = Read(reader);
  EXPECT_EQ(listing.sources,
            (Names{kApp + "main.c", kApp + "src\\deep.cpp", kApp + "gen.h", kApp + "gen_part.inl",
                   kApp + "a.CXX", kApp + "b.hh", kApp + "x.c++", kApp + "y.cc", kApp + "z.hxx",
                   kApp + "w.HPP", "C:\\Work\\lib\\zlib.c"}));
  EXPECT_EQ(listing.configurations, (Names{"Debug|Win32", "Release|Win32"}));
  // The resource, definition, text and interface files are never looked for.
  EXPECT_EQ(reader.Missing(), Names{kApp + "gone.c"});
  // Eleven sources that exist plus gone.c make twelve lookups.
  EXPECT_EQ(reader.looked_for.size(), 12u);
  EXPECT_TRUE(reader.Unresolved().empty());
}

TEST(VcprojReader, FilesOutsideTheFilesSectionAreNotSources) {
  RecordingReader reader;
  reader.files.AddFile(kApp + "a.c", "");
  // Written out by hand because Vcproj puts its text inside Files alone, while this case needs
  // File elements under References and Globals too. Without an XML declaration the text is read as
  // UTF-8.
  reader.files.AddFile(kProject,
                       "<VisualStudioProject><References><File RelativePath=\"a.c\"/></References>"
                       "<Files><Filter><File RelativePath=\"a.c\"/></Filter></Files>"
                       "<Globals><File RelativePath=\"a.c\"/></Globals></VisualStudioProject>");
  EXPECT_EQ(Read(reader).sources, Names{kApp + "a.c"});
}

TEST(VcprojReader, ExclusionFromTheChosenConfigurationOnly) {
  // The exclusion flag is given as both TRUE and true, and once as false, which leaves the file
  // in. tool_only.c has a FileConfiguration without the flag, so settings of its own for a
  // configuration do not exclude it.
  const std::string files =
      "<File RelativePath=\"both.c\"/>"
      "<File RelativePath=\"debug_only.c\">"
      "  <FileConfiguration Name=\"Release|Win32\" ExcludedFromBuild=\"TRUE\"/></File>"
      "<File RelativePath=\"release_only.c\">"
      "  <FileConfiguration Name=\"Debug|Win32\" ExcludedFromBuild=\"true\">"
      "    <Tool Name=\"VCCLCompilerTool\"/></FileConfiguration>"
      "  <FileConfiguration Name=\"Release|Win32\" ExcludedFromBuild=\"false\"/></File>"
      "<File RelativePath=\"tool_only.c\">"
      "  <FileConfiguration Name=\"Release|Win32\"><Tool Name=\"VCCLCompilerTool\"/>"
      "  </FileConfiguration></File>";
  // The configuration is matched in any case, so release|win32 drops debug_only.c, which is
  // excluded from Release|Win32. Debug|x64 is not in the project, so no exclusion applies to it
  // and all four files stay.
  const struct {
    std::string configuration;
    Names sources;
  } cases[] = {
      {"", {"both.c", "debug_only.c", "release_only.c", "tool_only.c"}},
      {"Debug|Win32", {"both.c", "debug_only.c", "tool_only.c"}},
      {"release|win32", {"both.c", "release_only.c", "tool_only.c"}},
      {"Debug|x64", {"both.c", "debug_only.c", "release_only.c", "tool_only.c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configuration);
    RecordingReader reader;
    for (const char* name : {"both.c", "debug_only.c", "release_only.c", "tool_only.c"}) {
      reader.files.AddFile(kApp + name, "");
    }
    reader.files.AddFile(kProject, Vcproj(files));
    Names expected;
    for (const std::string& name : c.sources) expected.push_back(kApp + name);
    // The order is that of the project, since the expected names are built in the order of the
    // row.
    EXPECT_EQ(Read(reader, c.configuration).sources, expected);
    // An excluded file is not looked for either.
    EXPECT_EQ(reader.looked_for, expected);
  }
}

// $(InputName).h is a header by its extension, and ..\$(Generated) has no extension to judge by,
// so both are reported as unresolved. $(IntDir)\App.res is dropped in silence, because .res is no
// source whatever the macro stands for.
TEST(VcprojReader, EntryHoldingAMacroIsUnresolvedUnlessItIsPlainlyNoSource) {
  RecordingReader reader;
  reader.files.AddFile(kApp + "real.c", "");
  reader.files.AddFile(kProject, Vcproj("<File RelativePath=\"$(InputName).h\"/>"
                                        "<File RelativePath=\"$(IntDir)\\App.res\"/>"
                                        "<File RelativePath=\"..\\$(Generated)\"/>"
                                        "<File RelativePath=\"real.c\"/>"));
  EXPECT_EQ(Read(reader).sources, Names{kApp + "real.c"});
  // Named where the project would have found them, macro and all.
  EXPECT_EQ(reader.Unresolved(), (Names{kApp + "$(InputName).h", "C:\\Work\\$(Generated)"}));
  // Names that still hold a macro are not looked for on the disk, so real.c is the only lookup.
  EXPECT_EQ(reader.looked_for, Names{kApp + "real.c"});
}

// A file listed twice, in any of its spellings, is one source, looked for
// once, where it is first listed; so is an unresolved entry, told once.
TEST(VcprojReader, AFileListedTwiceIsCountedOnce) {
  RecordingReader reader;
  reader.files.AddFile(kApp + "a.c", "");
  reader.files.AddFile(kApp + "b.c", "");
  reader.files.AddFile(kProject,
                       Vcproj("<File RelativePath=\"a.c\"/><File RelativePath=\"b.c\"/>"
                              "<Filter Name=\"Again\"><File RelativePath=\".\\A.C\"/>"
                              "  <File RelativePath=\"sub\\..\\a.c\"/></Filter>"
                              "<File RelativePath=\"gone.c\"/><File RelativePath=\"gone.c\"/>"
                              "<File RelativePath=\"$(X).c\"/><File RelativePath=\"$(X).c\"/>"));
  // .\A.C and sub\..\a.c come down to the same path as a.c once dots are resolved and case is
  // ignored. The spelling listed first is the one kept.
  EXPECT_EQ(Read(reader).sources, (Names{kApp + "a.c", kApp + "b.c"}));
  EXPECT_EQ(reader.looked_for, (Names{kApp + "a.c", kApp + "b.c", kApp + "gone.c"}));
  EXPECT_EQ(reader.Missing(), Names{kApp + "gone.c"});
  EXPECT_EQ(reader.Unresolved(), Names{kApp + "$(X).c"});
}

TEST(VcprojReader, QuotesSpacesParenthesesAndAmpersandsSurvive) {
  RecordingReader reader;
  // The name as it should come out of the parser: entities decoded and the forward slash before
  // it's.c turned into a backslash. Windows allows no double quote in a file name, but the fake
  // files accept one.
  const std::string odd = kApp + "My Files (old) & \"new\"\\it's.c";
  reader.files.AddFile(odd, "");
  reader.files.AddFile(
      kProject, Vcproj("<File RelativePath=\"My Files (old) &amp; &quot;new&quot;/it's.c\"/>"));
  EXPECT_EQ(Read(reader).sources, Names{odd});
}

// The project's declaration, its bytes and the name of the one source it
// lists, in each encoding Visual Studio wrote.
TEST(VcprojReaderOnHost, EveryEncodingGivesTheNameInUtf8AndIsFoundCaseBlind) {
  // The byte C9 stands for the same character in Windows-1252 and ISO-8859-1, so one body serves
  // both. The full stop after it also ends the hex escape, which would otherwise take in any hex
  // digit that followed.
  const std::string files = "<Files><File RelativePath=\".\\CAF\xC9.C\"/></Files>";
  const std::string body = "<VisualStudioProject Name=\"App\">" + files + "</VisualStudioProject>";
  // The same project with that character as the two bytes C3 89, for the rows that declare UTF-8.
  const std::string utf8_body =
      "<VisualStudioProject Name=\"App\"><Files><File RelativePath=\".\\CAF\xC3\x89.C\"/>"
      "</Files></VisualStudioProject>";
  // The UTF-16 row converts the single-byte body, so its declaration and its bytes change
  // together. The spaced declaration checks that blanks around the equals signs do not hide the
  // encoding's name.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"Windows-1252", "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n" + body},
      {"spaced declaration", "<?xml version = \"1.0\" encoding = \"Windows-1252\"?>\r\n" + body},
      {"UTF-8 with a byte order mark",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + utf8_body},
      {"UTF-8 without one", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + utf8_body},
      {"UTF-16", Utf16LittleEndian("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body)},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + body},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HostDrives drives{'C'};
    drives.Write(kProject, c.bytes);
    // Other case on the disk: letters fold as ASCII, as everywhere here.
    drives.Write(kApp + "caf\xC3\x89.c", CSource(1));
    HostRun host(drives.options);
    const ProjectListing listing = ReadAndTell(
        host.engine, [](Reading& reading) { return ReadVcprojSources(reading, kProject, {}); });
    // The listing keeps the project's upper-case spelling, now in UTF-8, although the file on the
    // disk is named in lower case.
    EXPECT_EQ(listing.sources, Names{kApp + "CAF\xC3\x89.C"});
    EXPECT_TRUE(host.window.messages.empty());
  }
}

// A project in the code page of the machine that wrote it names the same
// file, in UTF-8, whatever spelling of the code page it declares: one of
// each family (single bytes, GB, Shift-JIS, EUC-JP, Big5, Korean), a
// Shift-JIS character whose second byte is a backslash, and a character
// GB18030 writes in four bytes.
TEST(VcprojReaderOnHost, EveryCodePageNamesTheFileItsBytesSpell) {
  // Rows that share their bytes, such as gb2312, GBK and cp936, differ only in how the code page
  // is spelled. Some plain letters are written as hex escapes because an escape takes in every hex
  // digit after it: a d straight after \xF3 would become part of that escape.
  const struct {
    const char* declared;
    std::string bytes;  // the name in the code page
    std::string utf8;
  } cases[] = {
      {"windows-1250", "\xA3\xF3\x64\x9F", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
      {"WINDOWS-1251", "\xD4\xE0\xE9\xEB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
      {"cp1251", "\xD4\xE0\xE9\xEB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
      {"x-cp1251", "\xD4\xE0\xE9\xEB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
      {"windows-1253", "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
      {"windows-1254", "\xDD\x7A\x6D\x69\x72", "\xC4\xB0\x7A\x6D\x69\x72"},
      {"windows-1255", "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"windows-1256", "\xD3\xE1\xC7\xE3", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
      {"windows-1257", "\x52\xEE\x67\x61", "\x52\xC4\xAB\x67\x61"},
      {"windows-1258", "\xD0\xE0", "\xC4\x90\xC3\xA0"},
      {"windows-874", "\xE4\xB7\xC2", "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"},
      {"iso-8859-2", "\xA3\xF3\x64\xBC", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
      {"ISO-8859-5", "\xC4\xD0\xD9\xDB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
      {"iso-8859-7", "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
      {"iso-8859-9", "\xDD\x7A\x6D\x69\x72", "\xC4\xB0\x7A\x6D\x69\x72"},
      {"iso-8859-13", "\x52\xEE\x67\x61", "\x52\xC4\xAB\x67\x61"},
      {"iso-8859-15", "\xA4\x75\x72\x6F", "\xE2\x82\xAC\x75\x72\x6F"},
      {"latin1", "caf\xE9", "caf\xC3\xA9"},
      {"koi8-r", "\xC6\xC1\xCA\xCC", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB"},
      {"koi8-u", "\xA7\xD6\xC1\xCB", "\xD1\x97\xD0\xB6\xD0\xB0\xD0\xBA"},
      {"gb2312", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"GBK", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"cp936", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"gb18030", "\xD6\xD0\x94\x39\xFC\x36\x81\x30\x89\x38",
       "\xE4\xB8\xAD\xF0\x9F\x98\x80\xC3\x9F"},
      {"shift_jis", "\x93\xFA\x96\x7B\x95\x5C", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xA1\xA8"},
      {"x-sjis", "\x95\x5C", "\xE8\xA1\xA8"},
      {"euc-jp", "\xC6\xFC\xCB\xDC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"big5", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"euc-kr", "\xC7\xD1\xB1\xB9", "\xED\x95\x9C\xEA\xB5\xAD"},
      {"ks_c_5601-1987", "\xC7\xD1\xB1\xB9", "\xED\x95\x9C\xEA\xB5\xAD"},
      {"utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declared);
    HostDrives drives{'C'};
    // The name's bytes are put between ASCII markup without any conversion, as a program writing
    // in that code page would leave them. The name must be decoded before the path is split: in
    // the x-sjis row the bytes are 95 5C, and splitting first would take the 5C for a folder
    // separator.
    drives.Write(kProject, std::string("<?xml version=\"1.0\" encoding=\"") + c.declared +
                               "\"?>\r\n<VisualStudioProject Name=\"App\"><Files>"
                               "<File RelativePath=\"src\\" +
                               c.bytes + ".c\"/></Files></VisualStudioProject>\r\n");
    // The file is stored under its UTF-8 name, so it is found only if the conversion gave exactly
    // those bytes.
    drives.Write(kApp + "src\\" + c.utf8 + ".c", CSource(1));
    HostRun host(drives.options);
    const ProjectListing listing = ReadAndTell(
        host.engine, [](Reading& reading) { return ReadVcprojSources(reading, kProject, {}); });
    EXPECT_EQ(listing.sources, Names{kApp + "src\\" + c.utf8 + ".c"});
    // The streamed text is evaluated only when the check fails, and then the list has at least one
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(host.window.messages.empty()) << host.window.messages.front().text;
  }
}

TEST(VcprojReader, MalformedXmlIsAFileErrorSayingWhatAndWhere) {
  const struct {
    std::string bytes;
    std::string description;
  } cases[] = {
      {"<VisualStudioProject>\n<Files>\n  <File RelativePath=\"a.c\"/>\n  <<File/>\n",
       "not well-formed (invalid token) at line 4, column 4"},
      {"<VisualStudioProject><Files></VisualStudioProject>", "mismatched tag at line 1, column 31"},
      {"<VisualStudioProject><Files>", "no element found at line 1, column 29"},
      {"", "no element found at line 1, column 1"},
      {"<?xml version=\"1.0\" encoding=\"x-Klingon\"?><VisualStudioProject/>",
       "the file declares the encoding \"x-Klingon\", which is none that can be read"},
      // With no conversion of code pages, as this test's reading has none.
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><VisualStudioProject/>",
       "the file declares the encoding \"Shift_JIS\", which cannot be decoded on this system "
       "(code page 932)"},
      {"<Project><ItemGroup/></Project>",
       "the root element is Project, not VisualStudioProject: the file is no Visual C++ project"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    RecordingReader reader;
    reader.files.AddFile(kApp + "a.c", "");
    reader.files.AddFile(kProject, c.bytes);
    try {
      Read(reader);
      // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the remaining
      // rows still run.
      ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
      EXPECT_EQ(error.description(), c.description);
      // Every row expects the same error number, so only the description tells a syntax error from
      // an unreadable encoding or a wrong root element.
      EXPECT_EQ(error.number(), 321);
    }
  }
}

// Entities that expand to a billion copies are stopped by Expat's own
// guard against amplification, as a fault of the file.
TEST(VcprojReader, EntityExpansionAttackIsAFileError) {
  std::string entities = "<!ENTITY l0 \"lollollollollol\">";
  // Each entity holds ten references to the one before, so l1 stands for 10 copies of l0 and l9
  // for 10 to the 9th, a billion copies of a 15-character string. The text itself stays small,
  // because only references are written.
  for (int i = 1; i < 10; ++i) {
    entities += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) entities += "&l" + std::to_string(i - 1) + ";";
    entities += "\">";
  }
  RecordingReader reader;
  reader.files.AddFile(kProject, "<?xml version=\"1.0\"?><!DOCTYPE VisualStudioProject [" +
                                     entities +
                                     "]><VisualStudioProject><Files><File RelativePath=\"&l9;.c\"/>"
                                     "</Files></VisualStudioProject>");
  try {
    Read(reader);
    ADD_FAILURE() << "no FileError";
  } catch (const FileError& error) {
    // Only the start of the description is compared, which leaves the rest of Expat's wording and
    // the position open.
    EXPECT_TRUE(error.description().starts_with("limit on input amplification factor"))
        << error.description();
  }
  // The expansion happens inside the RelativePath attribute, so the parser gives up before the
  // File element is delivered and no name is looked for.
  EXPECT_TRUE(reader.looked_for.empty());
}

// Regression: a file read in small pieces must parse as one read whole.
TEST(VcprojReader, ChunksOfAnySizeGiveTheSameList) {
  // With pieces of 1 byte every tag and name is split between reads, with 7 the splits fall at
  // shifting places, and 4096 takes this short project in one piece.
  for (std::size_t chunk : {1u, 7u, 4096u}) {
    SCOPED_TRACE(chunk);
    RecordingReader reader;
    reader.files.chunk = chunk;
    reader.files.AddFile(kApp + "a.c", "");
    reader.files.AddFile(kApp + "b.h", "");
    reader.files.AddFile(kProject,
                         Vcproj("<File RelativePath=\"a.c\"/><File RelativePath=\"b.h\"/>"));
    EXPECT_EQ(Read(reader).sources, (Names{kApp + "a.c", kApp + "b.h"}));
  }
}

TEST(VcprojReader, StopKeepsWhatWasFoundAndModuleNamesTheLastEntry) {
  RecordingReader reader;
  for (const char* name : {"a.c", "b.c", "c.c"}) reader.files.AddFile(kApp + name, "");
  reader.files.AddFile(kProject,
                       "<VisualStudioProject><Files><File RelativePath=\"a.c\"/>"
                       "<File RelativePath=\"b.c\"/><File RelativePath=\"c.c\"/>"
                       "</Files></VisualStudioProject>");
  // Elements: the project, Files, then a.c, b.c and c.c; the stop comes
  // before c.c begins.
  reader.stop_at = 5;
  // A stop is no error: the call returns normally with the sources found so far, and the caller
  // has to ask elsewhere whether the list is complete.
  const ProjectListing listing = ReadVcprojSources(reader.reading, kProject, {});
  EXPECT_EQ(listing.sources, (Names{kApp + "a.c", kApp + "b.c"}));
  // The entry stays at the last file taken, b.c, because c.c was not begun.
  EXPECT_EQ(reader.reading.entry(), kApp + "b.c");
}

TEST(VcprojReader, ReadFailurePartWayIsThrownWithTheLastEntryInModule) {
  const std::string text = Vcproj("<File RelativePath=\"a.c\"/><File RelativePath=\"b.c\"/>");
  // The offset is that of the name b.c in the text, so the parser gets the whole element of a.c
  // but only the beginning of the second File tag.
  FailingRun failing(kProject, text.find("b.c"));
  failing.run.files.AddFile(kApp + "a.c", "");
  failing.run.files.AddFile(kProject, text);
  // Made here, outside the throwing call, so that the entry can still be asked for after the
  // exception.
  Reading reading(failing.engine);
  // The reader passes the failure on as an exception and does not turn it into a message itself.
  EXPECT_THROW(ReadVcprojSources(reading, kProject, {}), FileError);
  EXPECT_EQ(reading.entry(), kApp + "a.c");
}

// What MIDL makes of an .idl the project lists, under MIDL's own names or
// those the project's and the file's settings give, and what the build
// writes below $(IntDir): made, not missing, wherever the project lists it,
// before its .idl too; counted when it is there.
TEST(VcprojReader, FilesTheBuildMakesAreMadeNotMissing) {
  RecordingReader reader;
  for (const char* name : {"App_guids.c", "main.c"}) reader.files.AddFile(kApp + name, "");
  // The project-wide setting replaces the default name of the interface identifier file: with
  // App.idl as the input, $(InputName)_guids.c becomes App_guids.c. The type library setting adds
  // nothing to the expected lists.
  const std::string configurations =
      "<Configuration Name=\"Debug|Win32\"><Tool Name=\"VCMIDLTool\" "
      "InterfaceIdentifierFileName=\"$(InputName)_guids.c\" TypeLibraryName=\"$(IntDir)/App.tlb\"/>"
      "</Configuration>";
  // dlldata.c is listed before App.idl, so whether it is made cannot be known when it is first
  // met. The header's name comes from the file's own settings, while dlldata.c and App_p.c are
  // names MIDL uses by default.
  reader.files.AddFile(
      kProject,
      Vcproj("<File RelativePath=\"dlldata.c\"/><File RelativePath=\"main.c\"/>"
             "<File RelativePath=\"App.idl\"><FileConfiguration Name=\"Debug|Win32\">"
             "<Tool Name=\"VCMIDLTool\" HeaderFileName=\"App_hdr.h\"/></FileConfiguration></File>"
             "<File RelativePath=\"App_guids.c\"/><File RelativePath=\"App_i.c\"/>"
             "<File RelativePath=\"App_hdr.h\"/><File RelativePath=\"App_p.c\"/>"
             "<File RelativePath=\"$(IntDir)\\made.h\"/>",
             configurations));
  const ProjectListing listing = Read(reader);
  // App_guids.c counts as a source because it exists, and it is in the list of made files too. The
  // made files that do not exist are left out of the sources.
  EXPECT_EQ(listing.sources, (Names{kApp + "main.c", kApp + "App_guids.c"}));
  const std::string idl = kApp + "App.idl";
  std::vector<std::string> made;
  for (const MadeFile& file : listing.made) {
    // Reduces each made file to its short name, what it comes from and "there" if it exists.
    // Cutting by the length of kApp relies on the path starting with that folder, which holds for
    // the entry below $(IntDir) as well.
    made.push_back(file.path.substr(kApp.size()) + " " + file.from + (file.exists ? " there" : ""));
  }
  // The list follows the order of the project, not that of the .idl, so dlldata.c comes first. For
  // the last entry the origin is the macro $(IntDir) itself, as no .idl produces it.
  EXPECT_EQ(made, (Names{"dlldata.c " + idl, "App_guids.c " + idl + " there", "App_hdr.h " + idl,
                         "App_p.c " + idl, "$(IntDir)\\made.h $(IntDir)"}));
  // MIDL makes no App_i.c under these settings: it is missing, and told of
  // once, though the project was read again.
  EXPECT_EQ(reader.Missing(), Names{kApp + "App_i.c"});
  // $(IntDir)\made.h holds a macro but is not unresolved, because what lies below that folder is
  // known to come from the build; $(InputName).h in the earlier test has no such origin.
  EXPECT_TRUE(reader.Unresolved().empty());
}

}  // namespace
}  // namespace quorvik::testing
