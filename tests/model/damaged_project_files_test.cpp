// Every file of the factory project, cut short at many lengths and with single
// bytes changed, either loads or fails cleanly: a failed load names the file
// in the report log, leaves the project in memory as it was and writes
// nothing; the project load then names it in its error box and leaves every
// file on disk as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "lib/report_log.h"
#include "model/project_files.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::ScriptedMessageBox;
using t4test::LoggedPath;
using t4test::TempFolder;

namespace {

struct cProjectFile {
    std::string name;  // below the project folder, Windows form
    std::function<eFileLoad(cProjectFiles&, const std::string& path)> load;
};
void PrintTo(const cProjectFile& file, std::ostream* os) { *os << file.name; }

std::function<eFileLoad(cProjectFiles&, const std::string&)> TableLoader(eDbTable id) {
    return [id](cProjectFiles& p, const std::string& path) {
        eFileLoad result = eFileLoad::Missing;
        p.m_Database.ForEachTable([&](eDbTable table, auto& entries) {
            if (table == id) result = LoadTable(entries, path);
        });
        return result;
    };
}

// Each file read as the Editor reads it into its project.
std::vector<cProjectFile> ProjectFiles() {
    std::vector<cProjectFile> files = {
        {kGValInfoFileName, [](cProjectFiles& p, const std::string& path) { return LoadTable(p.m_Vars, path); }},
        {kSystemFileName, [](cProjectFiles& p, const std::string& path) { return LoadRecordChecked(p.m_System, path); }},
        {kCommonPaletteFileName,
         [](cProjectFiles& p, const std::string& path) { return LoadRecordChecked(p.m_Palette, path); }},
        {kPrjOptionFileName, [](cProjectFiles& p, const std::string& path) { return LoadRecordChecked(p.m_Option, path); }},
        {kWorldMapFileName,
         [](cProjectFiles& p, const std::string& path) { return LoadRecordChecked(p.m_WorldMap, path); }},
    };
    for (int t = 0; t < kDbTableCount; ++t) {
        const eDbTable id = static_cast<eDbTable>(t);
        files.push_back({DatabaseTablePath("database", id), TableLoader(id)});
    }
    return files;
}

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Positions worth damaging: every one of a small file; of a large one, the
// head and tail (version word, counts, the last record) and a spread between.
std::vector<std::size_t> Positions(std::size_t size) {
    constexpr std::size_t kEvery = 4096, kEnds = 256, kSpread = 2048;
    std::vector<std::size_t> positions;
    if (size <= kEvery) {
        for (std::size_t i = 0; i < size; ++i) positions.push_back(i);
        return positions;
    }
    for (std::size_t i = 0; i < kEnds; ++i) positions.push_back(i);
    for (std::size_t k = 0; k < kSpread; ++k) positions.push_back(kEnds + k * (size - 2 * kEnds) / kSpread);
    for (std::size_t i = size - kEnds; i < size; ++i) positions.push_back(i);
    return positions;
}

struct cDamaged {
    std::vector<uint8_t> bytes;
    bool cut;  // cut short: never a whole file
};

// The damaged forms of a file: cut before each position, and each position's
// byte changed in the ways that turn counts, lengths and flags into
// impossible values (sign bit, all bits, off by one, zero).
std::vector<cDamaged> DamagedForms(const std::vector<uint8_t>& file) {
    std::vector<cDamaged> forms;
    for (std::size_t at : Positions(file.size())) {
        forms.push_back({std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at)), true});
        for (uint8_t change : {uint8_t(0x80), uint8_t(0xFF), uint8_t(0x01)}) {
            forms.push_back({file, false});
            forms.back().bytes[at] ^= change;
        }
        if (file[at] != 0) {
            forms.push_back({file, false});
            forms.back().bytes[at] = 0;
        }
    }
    return forms;
}

// A project with something in every file that the factory files lack, so
// that a half-read file would show.
void FillProject(cProjectFiles& p) {
    p.m_Vars[1].m_strName = "体力";
    p.m_Database.m_vBgm.resize(4);
    p.m_Database.m_vBgm[3].m_strPath = "bgm\\title.ogg";
    p.m_Database.m_vAnime[1].m_vPattern.resize(3);
    p.m_Database.m_vCharaEffect.resize(4);
    p.m_Database.m_vCharaEffect[3].m_nKind = 12;
    p.m_System.m_GameTitle = "テスト";
    p.m_Option.m_GamePath = "Game";
    p.m_Palette.m_Blocks.resize(5);
    p.m_Palette.m_Blocks[4].m_GraphicNo = 7;
    p.m_WorldMap.SetSize(40, 20);
    p.m_WorldMap.Cell(30, 18) = 6;
}

class DamagedFactoryFile : public ::testing::TestWithParam<cProjectFile> {};

TEST_P(DamagedFactoryFile, LoadsOrFailsCleanly) {
    const cProjectFile& file = GetParam();
    TempFolder folder;
    cProjectFiles factory;
    ASSERT_TRUE(factory.SaveTo("default"));
    const std::vector<uint8_t> intact = folder.Read("default/" + Slashed(file.name));
    ASSERT_FALSE(intact.empty());

    cProjectFiles project;
    FillProject(project);
    cModelContextScope context(&project);
    const std::string path = ProjectDataPath(file.name);
    const std::string report = "report.txt";
    for (const cDamaged& damaged : DamagedForms(intact)) {
        // Written afresh rather than truncated: a file system may flush a
        // truncated file to disk on close, which would slow the table down.
        DeleteFileAt(path);
        DeleteFileAt(report);
        folder.Write("data/" + Slashed(file.name), damaged.bytes);
        ASSERT_EQ(InitReportLog(report), 1);
        cProjectFiles loaded = project;
        const eFileLoad result = file.load(loaded, path);
        const std::string form = file.name + ", " + std::to_string(damaged.bytes.size()) + " bytes";
        ASSERT_NE(result, eFileLoad::Missing) << form;
        ASSERT_EQ(folder.Read("data/" + Slashed(file.name)), damaged.bytes) << form;
        if (damaged.cut) {
            ASSERT_EQ(result, eFileLoad::Damaged) << form << " (cut)";
        }
        if (result == eFileLoad::Loaded) continue;
        ASSERT_TRUE(loaded == project) << form;
        const std::string logged = folder.ReadText(report);
        ASSERT_NE(logged.find(LoggedPath(path) + ": "), std::string::npos) << form << logged;
    }
}

// The factory copy in default/ and the filled project in data/ of the
// current folder.
void SaveFactoryAndProject(cProjectFiles& project) {
    cProjectFiles factory;
    ASSERT_TRUE(factory.SaveTo("default"));
    FillProject(project);
    ASSERT_TRUE(project.SaveTo("data"));
}

TEST_P(DamagedFactoryFile, ProjectLoadNamesItAndKeepsTheFiles) {
    const cProjectFile& file = GetParam();
    TempFolder folder;
    cProjectFiles project;
    ASSERT_NO_FATAL_FAILURE(SaveFactoryAndProject(project));
    const std::string relative = "data/" + Slashed(file.name);
    const std::vector<uint8_t> intact = folder.Read(relative);
    const std::vector<uint8_t> half(intact.begin(), intact.begin() + static_cast<std::ptrdiff_t>(intact.size() / 2));
    folder.Write(relative, half);
    std::vector<std::vector<uint8_t>> before;
    for (const cProjectFile& f : ProjectFiles()) {
        before.push_back(folder.Read("data/" + Slashed(f.name)));
        before.push_back(folder.Read("default/" + Slashed(f.name)));
    }

    ScriptedMessageBox boxes;
    cProjectFiles loaded;
    loaded.Load();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisHasSubstr(ProjectDataPath(file.name) + " のロードに失敗！"));
    std::size_t i = 0;
    for (const cProjectFile& f : ProjectFiles()) {
        EXPECT_EQ(folder.Read("data/" + Slashed(f.name)), before[i++]) << f.name;
        EXPECT_EQ(folder.Read("default/" + Slashed(f.name)), before[i++]) << f.name;
    }
    // The factory copy stands in for the damaged file; the others are the project's.
    cProjectFiles expected = project;
    cModelContextScope context(&expected);
    EXPECT_EQ(file.load(expected, ProjectFactoryPath(file.name)), eFileLoad::Loaded);
    EXPECT_TRUE(loaded == expected);
}

// A FIFO in a file's place (whose opening would wait for a writer) and a
// sparse file of 64 GB (larger than any file of its kind) are refused at once
// as damaged files are: named in the box and in one report-log line, the
// factory copy in their place, nothing written and both left as they were.
TEST_P(DamagedFactoryFile, AFifoOrAFileLargerThanItsKindIsDamaged) {
    const cProjectFile& file = GetParam();
    const std::string relative = "data/" + Slashed(file.name);
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> put;
        std::function<bool(const struct stat&)> unchanged;
    } forms[] = {
        {"a FIFO",
         [&](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.Full(relative).c_str(), 0644), 0); },
         [](const struct stat& st) { return S_ISFIFO(st.st_mode); }},
        {"64 GB of holes",
         [&](const TempFolder& f) {
             const int fd = ::open(f.Full(relative).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{64} << 30), 0);
             ::close(fd);
         },
         [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size == (off_t{64} << 30); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        TempFolder folder;
        cProjectFiles project;
        ASSERT_NO_FATAL_FAILURE(SaveFactoryAndProject(project));
        ::unlink(folder.Full(relative).c_str());
        form.put(folder);

        ScriptedMessageBox boxes;
        ASSERT_EQ(InitReportLog("report.txt"), 1);
        cProjectFiles loaded;
        loaded.Load();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_THAT(boxes.shown[0].text, t4test::SjisHasSubstr(ProjectDataPath(file.name) + " のロードに失敗！"));
        const std::string logged = folder.ReadText("report.txt");
        const std::string named = LoggedPath(ProjectDataPath(file.name)) + ": ";
        const std::size_t first = logged.find(named);
        EXPECT_NE(first, std::string::npos) << logged;
        EXPECT_EQ(logged.find(named, first + 1), std::string::npos) << "one line: " << logged;
        struct stat st;
        ASSERT_EQ(::lstat(folder.Full(relative).c_str(), &st), 0);
        EXPECT_TRUE(form.unchanged(st));
        cProjectFiles expected = project;
        cModelContextScope context(&expected);
        EXPECT_EQ(file.load(expected, ProjectFactoryPath(file.name)), eFileLoad::Loaded);
        EXPECT_TRUE(loaded == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(FactoryProject, DamagedFactoryFile, ::testing::ValuesIn(ProjectFiles()),
                         [](const ::testing::TestParamInfo<cProjectFile>& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
