#include "common/miFile.h"

#include <fstream>

#include "support/EStrs.h"
#include "support/Faults.h"
#include "support/PluginTest.h"

namespace {

using Lines = std::vector<std::pair<std::string, int32_t>>;

class FileTest : public PluginTest {
 protected:
  HostPathName PathOf(std::string_view bytes) const {
    return HostPathName(ZolvSupport_CreatePathName(nullptr, Core_AtomFromString("Cstring"),
                                                   WriteFile("lines.txt", bytes).c_str(), nullptr));
  }

  HostFile Open(std::string_view bytes) const { return OpenPath(PathOf(bytes)); }

  // A file of holes but for `bytes` at `offset`, which may lie far out without using the disk.
  HostFile OpenSparse(int64_t offset, std::string_view bytes) const {
    const std::filesystem::path path = WriteFile("sparse.txt", "");
    std::ofstream(path, std::ios::binary).seekp(offset).write(bytes.data(), bytes.size());
    return OpenPath(HostPathName(ZolvSupport_CreatePathName(nullptr, Core_AtomFromString("Cstring"),
                                                            path.c_str(), nullptr)));
  }

  static HostFile OpenPath(const HostPathName& path) {
    ZSFile file = nullptr;
    EXPECT_EQ(ZolvSupport_OpenFile(nullptr, path.get(), kZSFileRead, &file), kErrNone);
    return HostFile(file);
  }

  // Each line with the position behind it.
  Lines ReadLines(std::string_view bytes) const {
    const HostFile file = Open(bytes);
    const Str line("old");
    Lines lines;
    for (int32_t position = 0; (position = ZSFileGetLine(file.get(), line, position)) != EOF;) {
      lines.emplace_back(Bytes(line), position);
    }
    EXPECT_EQ(Bytes(line), "");
    return lines;
  }
};

TEST_F(FileTest, ReadsEachLineThatIsNotEmpty) {
  EXPECT_EQ(ReadLines("a\r\n\r\nb"), (Lines{{"a", 2}, {"b", 6}}));
  EXPECT_EQ(ReadLines("\n\xFF\n\n"), (Lines{{"\xFF", 3}}));
  EXPECT_EQ(ReadLines(""), Lines{});
  for (const int32_t length : {4095, 4096, 4097, 8192}) {
    const std::string line(length, 'x');
    EXPECT_EQ(ReadLines(line), (Lines{{line, length}}));
    EXPECT_EQ(ReadLines(line + "\nb"), (Lines{{line, length + 1}, {"b", length + 2}}));
  }
}

TEST_F(FileTest, ALineThatEndsBeyondTheLargestPositionIsNotRead) {
  constexpr int32_t kStart = INT32_MAX - 3;
  const struct {
    const char* bytes;  // From `kStart` on, to the end of the file.
    int32_t position;
    const char* line;
  } cases[] = {
      {"ab\nc", INT32_MAX, "ab"}, {"abc", INT32_MAX, "abc"}, {"abcd", EOF, ""}, {"abc\n", EOF, ""}};
  for (const auto& c : cases) {
    const HostFile file = OpenSparse(kStart, c.bytes);
    const Str line("old");
    EXPECT_EQ(ZSFileGetLine(file.get(), line, kStart), c.position) << c.bytes;
    EXPECT_EQ(Bytes(line), c.line) << c.bytes;
    EXPECT_EQ(ZSFileGetLine(file.get(), line, INT32_MAX), EOF) << c.bytes;
  }
}

TEST_F(FileTest, TheEndOfTheFileIsFinal) {
  const HostFile file = Open("a");
  miLineSource source{file.get(), 0};
  for (const int32_t expected : {int{'a'}, EOF, EOF}) EXPECT_EQ(miZSFileGetc(&source), expected);
}

TEST_F(FileTest, AFailingFileHasNoLines) {
  const HostFile file = Open("a\n");
  {
    const Raising fault(ZolvSupport_SetFilePosition, kErrFileGeneral);
    EXPECT_EQ(ZSFileGetLine(file.get(), Str(""), 0), EOF);
  }
  const Raising fault(ZolvSupport_ReadFile, kErrFileGeneral);
  EXPECT_EQ(ZSFileGetLine(file.get(), Str(""), 0), EOF);
}

TEST_F(FileTest, FindsAKeyedValue) {
  const auto find = [](std::string text, const char* endMarker, int16_t max) -> std::string {
    FILE* stream = fmemopen(text.data(), text.size(), "r");
    std::vector<char> out(max + 1, '#');
    const ZSBool found = miFfind(stream, "name=", endMarker, out.data(), max);
    fclose(stream);
    return found ? out.data() : "(none)";
  };
  EXPECT_EQ(find("x name = joe ;", ";", 20), " joe ");
  EXPECT_EQ(find("name=a-b- >c", "->", 20), "a-b");
  EXPECT_EQ(find("name=abcdef;", ";", 3), "abc");
  EXPECT_EQ(find("name=ab-x", "->", 3), "ab");
  EXPECT_EQ(find("name=abc", ";", 0), "");
  EXPECT_EQ(find("name=abc", ";", 20), "(none)");
  EXPECT_EQ(find("nname=a;", ";", 20), "(none)");
}

TEST_F(FileTest, KnowsDOSNames) {
  for (const char* path : {"", "C:/DOS/FILE.TXT", "/ABCDEFGH.TXT", "/ABCDEFGHI", "/{$A~1}"}) {
    EXPECT_TRUE(miIsValidDOSPath(path)) << path;
  }
  for (const char* path : {"C:FILE", "/ABCDEFGHI.TXT", "/A.HTML/B", "/A B", "/A*"}) {
    EXPECT_FALSE(miIsValidDOSPath(path)) << path;
  }
  EXPECT_TRUE(miIsValidDOSDIPath("DOSFILES/FILE.TXT"));
  EXPECT_FALSE(miIsValidDOSDIPath("/DOS"));
  EXPECT_TRUE(miIsValidDOSChar('\0'));
}

TEST_F(FileTest, DerivesOneNameFromAnother) {
  const struct {
    const char *path, *directory, *name, *extension, *expected;
  } cases[] = {{"/usr/a/report.txt", nullptr, nullptr, "pdf", "/usr/a/report.pdf"},
               {"report.txt", "/tmp", nullptr, nullptr, "/tmp/report.txt"},
               {"report.tar.gz", nullptr, "x", nullptr, "x.gz"},
               {"/report", nullptr, nullptr, "pdf", "/report.pdf"},
               {"a.d/report", nullptr, "x", nullptr, "a.d/x"}};
  for (const auto& [path, directory, name, extension, expected] : cases) {
    char out[32];
    miFNDerive(path, directory, name, extension, out);
    EXPECT_STREQ(out, expected);
  }
}

TEST_F(FileTest, SpellsAPathName) {
  const HostPathName path = PathOf("");
  const Str text("");
  FailEachAllocation(
      [&] { IgnoringErrors([&] { miZSPathNameToString(path.get(), nullptr, text); }); });
  EXPECT_EQ(Bytes(text), (folder / "lines.txt").native());
}

}  // namespace
