#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

#include "lib/record.h"
#include "lib/report_log.h"
#include "tests/support/file_rights.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::TempFolder;

namespace {

// int8, int16, int32[3], double, two strings, and one field added in version 157.
class cTestRecord : public cRecord {
public:
    int8_t m_Small = 1;
    int16_t m_Short = 2;
    int32_t m_Triple[3] = {3, 4, 5};
    double m_Ratio = 0.5;
    std::string m_Name = "a";
    std::string m_Remark;
    int32_t m_Added = 7;  // from version 157

    RECORD_STORAGE
    void Register(int32_t version) override {
        ClearFields();
        RegisterField(&m_Small);
        RegisterField(&m_Short);
        RegisterField(m_Triple, 3);
        RegisterField(&m_Ratio);
        if (version >= 157) RegisterField(&m_Added);
        RegisterString(&m_Name);
        RegisterString(&m_Remark);
    }
};

class cFiveRecord : public cRecord {
public:
    int32_t m_Values[5] = {1, 2, 3, 4, 5};
    RECORD_STORAGE
    void Register(int32_t) override {
        ClearFields();
        RegisterField(m_Values, 5);
    }
};

// Counts its registrations; version 300 reads an old field into a
// thread_local outside the record, as old layouts do, and the discard sinks.
thread_local int32_t t_OldValue = 0;
class cCountedRecord : public cRecord {
public:
    static int registrations;
    int32_t m_Value = 0;
    std::string m_Text;
    RECORD_STORAGE
    void Register(int32_t version) override {
        ++registrations;
        ClearFields();
        if (version == 300) {
            RegisterThreadField(&t_OldValue);
            RegisterField(&g_DiscardInt);
            RegisterString(&g_DiscardString);
        }
        RegisterField(&m_Value);
        RegisterString(&m_Text);
    }
};
int cCountedRecord::registrations = 0;

std::vector<uint8_t> SaveToBytes(cRecord& r) {
    cRecordWriter out;
    out.WriteInt32(g_DataVersion);
    r.Save(out);
    return out.Bytes();
}

bool LoadFromBytes(cRecord& r, const std::vector<uint8_t>& bytes) {
    cRecordReader in(bytes);
    g_FileVersion = in.Version();
    r.Load(in);
    return !in.Failed();
}

Bytes Fixture586(const std::string& name, const std::string& remark) {
    Bytes b;
    b.i32(586).i32(5).i8(1).i16(2).i32(3).i32(4).i32(5).f64(0.5).i32(7);
    b.i32(2).str(name).str(remark);
    return b;
}

// A file of `count` records of 43 bytes each (the counts, the five scalars
// with the triple's first holding the record's number, two empty strings)
// after the version word and the count.
Bytes SmallRecords(int count) {
    Bytes file;
    file.i32(586).i32(count);
    for (int i = 0; i < count; ++i)
        file.i32(5).i8(1).i16(2).i32(i).i32(4).i32(5).f64(0.5).i32(7).i32(2).str("").str("");
    return file;
}

}  // namespace

TEST(Record, SavesTheHandWrittenLayout) {
    cTestRecord r;
    EXPECT_EQ(SaveToBytes(r), Fixture586("a", "").vec());
    // An empty string is the single word 1; "a" is 2, 'a', 0.
    const std::vector<uint8_t> tail = {1, 0, 0, 0};
    auto bytes = SaveToBytes(r);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 4));
}

TEST(Record, OldVersionKeepsNewFieldDefaultAndSavesCurrentLayout) {
    Bytes old;
    old.i32(150).i32(4).i8(9).i16(8).i32(7).i32(6).i32(5).f64(1.5).i32(2).str("x").str("y");
    cTestRecord r;
    ASSERT_TRUE(LoadFromBytes(r, old));
    EXPECT_EQ(r.m_Small, 9);
    EXPECT_EQ(r.m_Triple[2], 5);
    EXPECT_EQ(r.m_Added, 7);
    EXPECT_EQ(r.m_Remark, "y");
    cTestRecord expected;
    expected.m_Small = 9;
    expected.m_Short = 8;
    expected.m_Triple[0] = 7;
    expected.m_Triple[1] = 6;
    expected.m_Triple[2] = 5;
    expected.m_Ratio = 1.5;
    expected.m_Name = "x";
    expected.m_Remark = "y";
    EXPECT_EQ(SaveToBytes(r), SaveToBytes(expected));
    EXPECT_EQ(SaveToBytes(r).size(), Fixture586("x", "y").size());
}

TEST(Record, StringsCutAtNulAndCarriageReturns) {
    cTestRecord r;
    r.m_Name = std::string("ab\0cd", 5);
    r.m_Remark = "line1\r\nline2";
    auto bytes = SaveToBytes(r);
    EXPECT_EQ(r.m_Name, "ab");  // the record's own copy is cut too

    cTestRecord editor;
    ASSERT_TRUE(LoadFromBytes(editor, bytes));
    EXPECT_EQ(editor.m_Remark, "line1\r\nline2");

    g_StripCR = true;
    cTestRecord game;
    bool ok = LoadFromBytes(game, bytes);
    g_StripCR = false;
    ASSERT_TRUE(ok);
    EXPECT_EQ(game.m_Remark, "line1\nline2");
}

TEST(Record, EqualityClearAndCopy) {
    cTestRecord a, b;
    EXPECT_EQ(cRecord::IsEqual(a, b), 1);
    b.m_Triple[1] = 40;
    EXPECT_EQ(cRecord::IsEqual(a, b), 0);
    b.m_Triple[1] = 4;
    b.m_Remark = "z";
    EXPECT_EQ(cRecord::IsEqual(a, b), 0);

    cFiveRecord five;
    five.Clear();
    for (int v : five.m_Values) EXPECT_EQ(v, 0);

    cTestRecord copy(b);
    EXPECT_EQ(cRecord::IsEqual(copy, b), 1);
    EXPECT_EQ(SaveToBytes(copy), SaveToBytes(b));  // a copy saves without registering by hand
    cTestRecord target;
    target.CopyFrom(b);
    EXPECT_EQ(target.m_Remark, "z");
}

TEST(Record, DamagedFilesFailAndChangeNothing) {
    TempFolder folder;
    cTestRecord original;
    original.m_Name = "keep";
    const std::vector<uint8_t> good = Fixture586("n", "r");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"string length 0", Bytes().i32(586).i32(0).i32(1).i32(0).vec()},
        {"string past the end", Bytes().i32(586).i32(0).i32(1).i32(100).vec()},
        {"surplus scalars", Bytes().i32(586).i32(6).vec()},
        {"surplus strings", Bytes().i32(586).i32(0).i32(3).str("").str("").str("").vec()},
        {"no version word", Bytes().i8(1).vec()},
    };
    for (const Case& c : cases) {
        folder.Write("bad.dat", c.bytes);
        cTestRecord r = original;
        EXPECT_FALSE(LoadRecordFile(r, "bad.dat")) << c.what;
        EXPECT_EQ(cRecord::IsEqual(r, original), 1) << c.what;
    }
    // An impossible list count fails before anything is allocated.
    cRecordReader in(Bytes().i32(586).i32(2147483647).vec());
    std::vector<cTestRecord> list;
    EXPECT_FALSE((LoadRecordList<cTestRecord>(in, list)));
    EXPECT_TRUE(list.empty());

    folder.Write("good.dat", good);
    cTestRecord r;
    EXPECT_TRUE(LoadRecordFile(r, "good.dat"));
    EXPECT_EQ(r.m_Remark, "r");
}

// A record the file cuts inside its scalars keeps the fields before the
// cut, reads the cut one as zero, leaves the rest, and fails where it was cut.
TEST(Record, ARecordCutInsideItsFieldsReadsUpToTheCut) {
    const std::vector<uint8_t> good = Fixture586("n", "r");
    struct Case {
        std::size_t keep;  // bytes of the file kept
        int triple;        // the three int32 (one field) are 3, 4, 5 when read
        double ratio;
        int added;
        const char* error;
    } cases[] = {
        // Fields from byte 8: int8, int16, int32[3] (11..22), double (23..30), int32 (31..34).
        {20, 0, 9.0, 8, "the file ends early at byte 11"},
        {27, 4, 0.0, 8, "the file ends early at byte 23"},
        {33, 4, 0.5, 0, "the file ends early at byte 31"},
    };
    for (const Case& c : cases) {
        cTestRecord r;
        r.m_Small = 0;
        r.m_Triple[1] = 9;
        r.m_Ratio = 9.0;
        r.m_Added = 8;
        cRecordReader in(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep)));
        g_FileVersion = in.Version();
        r.Load(in);
        ASSERT_TRUE(in.Failed()) << c.keep;
        EXPECT_EQ(in.Error(), c.error) << c.keep;
        EXPECT_EQ(r.m_Small, 1) << c.keep;
        EXPECT_EQ(r.m_Triple[1], c.triple) << c.keep;
        EXPECT_EQ(r.m_Ratio, c.ratio) << c.keep;
        EXPECT_EQ(r.m_Added, c.added) << c.keep;
    }
}

TEST(Record, FilesRoundTripAndOpenErrWhenNameless) {
    TempFolder folder;
    cTestRecord r;
    r.m_Remark = "テスト";
    ASSERT_EQ(r.Save("out.dat"), 1);
    EXPECT_EQ(folder.Read("out.dat"), Fixture586("a", "テスト").vec());
    cTestRecord back;
    ASSERT_EQ(back.Load("out.dat"), 1);
    EXPECT_EQ(cRecord::IsEqual(r, back), 1);

    EXPECT_EQ(back.Load(""), 0);
    folder.Write("err", Fixture586("from err", "").vec());
    EXPECT_EQ(back.Load(""), 1);
    EXPECT_EQ(back.m_Name, "from err");
    EXPECT_EQ(r.Save("no\\such\\folder\\x.dat"), 0);
}

TEST(Record, AFailedSaveLogsTheFileAndTheReason) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report.txt"), 1);
    folder.Write("ro.dat", "old");
    ASSERT_EQ(::chmod(folder.Full("ro.dat").c_str(), 0444), 0);
    cTestRecord r;
    {
        t4test::WithoutFileOverride lowered;
        EXPECT_EQ(r.Save("ro.dat"), 0);
    }
    EXPECT_EQ(folder.ReadText("ro.dat"), "old");
    EXPECT_NE(folder.ReadText("Report.txt").find("ro.dat: the file cannot be written (Permission denied)"),
              std::string::npos);
}

TEST(Record, ListsOfRecordsFlagsAndInts) {
    cRecordWriter out;
    out.WriteInt32(586);
    std::vector<cTestRecord> list(2);
    list[1].m_Name = "second";
    SaveRecordList(out, list);
    SaveFlags(out, {1, 0, 1});
    SaveInts(out, {-1, 5});
    cRecordReader in(out.Bytes());
    g_FileVersion = in.Version();
    std::vector<cTestRecord> back;
    std::vector<uint8_t> flags;
    std::vector<int32_t> ints;
    ASSERT_TRUE((LoadRecordList<cTestRecord>(in, back)));
    ASSERT_TRUE(LoadFlags(in, flags));
    ASSERT_TRUE(LoadInts(in, ints));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].m_Name, "second");
    EXPECT_EQ(flags, (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(ints, (std::vector<int32_t>{-1, 5}));
}

// Inheritance flags live inside their record up to 40 and on the heap
// beyond: a list of any length reads, copies, grows and writes back as a
// byte vector does.
TEST(Record, FlagListsOfAnyLengthKeepTheirFlags) {
    for (const std::size_t n : {0u, 11u, 40u, 41u, 100u}) {
        std::vector<uint8_t> flags(n);
        for (std::size_t i = 0; i < n; ++i) flags[i] = static_cast<uint8_t>(i % 3);
        Bytes file;
        file.i32(586).i32(static_cast<int32_t>(n)).raw(flags.data(), n);
        cRecordReader in(file.vec());
        cFlagList list(3, 9);
        ASSERT_TRUE(LoadFlags(in, list)) << n;
        EXPECT_EQ(list, flags) << n;
        cRecordWriter out;
        out.WriteInt32(586);
        SaveFlags(out, list);
        EXPECT_EQ(out.Bytes(), file.vec()) << n;

        cFlagList copy = list;
        copy.resize(n + 30, 1);
        std::vector<uint8_t> grown = flags;
        grown.resize(n + 30, 1);
        EXPECT_EQ(copy, grown) << n;
        EXPECT_EQ(list, flags) << n;  // the copy is its own
        copy = list;
        EXPECT_EQ(copy, flags) << n;
    }
}

// A file is read through a window much smaller than a stage. Values,
// strings and a text longer than the window (cut at a NUL, the rest again
// longer than the window) come out as written, however they fall across
// the window's refills.
TEST(Record, LargeFilesReadAsWritten) {
    TempFolder folder;
    const int kCount = 12000;
    const int kLong = 5000;
    const std::string longText(300000, 'x');
    Bytes file;
    file.i32(586).i32(kCount);
    for (int i = 0; i < kCount; ++i) {
        file.i32(5).i8(i % 100).i16(i).i32(i).i32(-i).i32(i * 7).f64(i / 4.0).i32(i % 3);
        std::string remark = std::to_string(i);
        if (i == kLong) remark = longText + std::string(1, '\0') + std::string(300000, 'y');
        file.i32(2).str(std::string(static_cast<std::size_t>(i % 17), 'n')).str(remark);
    }
    folder.Write("large.dat", file.vec());
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead("large.dat", 16 << 20);
    ASSERT_TRUE(in);
    std::vector<cTestRecord> list;
    ASSERT_TRUE((LoadRecordList<cTestRecord>(*in, list))) << in->Error();
    EXPECT_TRUE(in->AtEnd());
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        const cTestRecord& r = list[static_cast<std::size_t>(i)];
        ASSERT_EQ(r.m_Small, i % 100);
        ASSERT_EQ(r.m_Short, static_cast<int16_t>(i));
        ASSERT_EQ(r.m_Triple[0], i);
        ASSERT_EQ(r.m_Triple[1], -i);
        ASSERT_EQ(r.m_Triple[2], i * 7);
        ASSERT_EQ(r.m_Ratio, i / 4.0);
        ASSERT_EQ(r.m_Added, i % 3);
        ASSERT_EQ(r.m_Name, std::string(static_cast<std::size_t>(i % 17), 'n'));
        ASSERT_EQ(r.m_Remark, i == kLong ? longText : std::to_string(i)) << i;
    }
}

// A file cut short, whether before the read or under it (another program
// truncating it), ends the read at the same field with the same message;
// one that grows under the read gives what it held at the opening.
TEST(Record, FilesCutOrChangedUnderTheReadEndAsCutFiles) {
    TempFolder folder;
    // 10000 records of 43 bytes each after the version word and the count:
    // the counts, the five scalars and two empty strings.
    const int kCount = 10000;
    const Bytes file = SmallRecords(kCount);
    ASSERT_EQ(file.size(), 8u + 43u * kCount);
    // Cut inside the triple of record 8000, far past the first window: the
    // read of the triple, at byte 8 + 43 * 8000 + 7, fails.
    const std::size_t cutAt = 8 + 43 * 8000 + 10;
    const std::string atTheTriple = "the file ends early at byte " + std::to_string(8 + 43 * 8000 + 7);
    struct Case {
        const char* what;
        bool cutFirst;                       // cut before the opening
        std::function<void()> underTheRead;  // done after the first record was read
        bool whole;
        std::string error;
    } cases[] = {
        {"cut before the read", true, [] {}, false, atTheTriple},
        {"cut under the read", false, [&] { ::truncate(folder.Full("list.dat").c_str(), static_cast<off_t>(cutAt)); },
         false, atTheTriple},
        {"grown under the read", false,
         [&] {
             std::vector<uint8_t> more = file.vec();
             more.resize(more.size() + 5000, 0xEE);
             folder.Write("list.dat", more);
         },
         true, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = file.vec();
        if (c.cutFirst) bytes.resize(cutAt);
        folder.Write("list.dat", bytes);
        std::unique_ptr<cRecordReader> in = OpenRecordFileRead("list.dat", 16 << 20);
        ASSERT_TRUE(in) << c.what;
        int32_t count = 0;
        ASSERT_TRUE(in->ReadCount(count, 8)) << c.what;
        std::vector<cTestRecord> list(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < list.size() && !in->Failed(); ++i) {
            list[i].Load(*in);
            if (i == 0) c.underTheRead();
        }
        EXPECT_EQ(in->Failed(), !c.whole) << c.what;
        EXPECT_EQ(in->Error(), c.error) << c.what;
        if (c.whole) {
            EXPECT_TRUE(in->AtEnd()) << c.what;
            EXPECT_EQ(list.back().m_Triple[0], kCount - 1) << c.what;
        }
    }
}

// A file read within a scope that says stop gives up at the next refill of
// its window, says why and reads nothing more; the same file reads whole
// after the scope, within a scope that says go on nested in it, and on
// another thread meanwhile.
TEST(Record, AReadStopScopeEndsFileReadsAtTheNextWindow) {
    TempFolder folder;
    // 10000 records of 43 bytes each: 430,008 bytes, two windows.
    const int kCount = 10000;
    const Bytes file = SmallRecords(kCount);
    folder.Write("list.dat", file.vec());
    struct Read {
        bool whole = false;
        std::size_t records = 0;
        std::string error;
    };
    auto readList = [] {
        Read read;
        std::unique_ptr<cRecordReader> in = OpenRecordFileRead("list.dat", 16 << 20);
        if (!in) return read;
        std::vector<cTestRecord> list;
        read.whole = LoadRecordList<cTestRecord>(*in, list);
        read.records = list.size();
        read.error = in->Error();
        return read;
    };
    int asked = 0;
    {
        // The first refill (the opening's) goes on, the second stops.
        cReadStopScope stop([&asked] { return ++asked > 1; });
        const Read stopped = readList();
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(stopped.whole);
        EXPECT_EQ(stopped.error.rfind("the read was stopped at byte ", 0), 0u) << stopped.error;
        // The records of the first window, and no more.
        EXPECT_GT(stopped.records, 0u);
        EXPECT_LE(stopped.records, std::size_t{(256 * 1024) / 43});
        Read elsewhere;
        std::thread other([&] { elsewhere = readList(); });
        other.join();
        EXPECT_TRUE(elsewhere.whole) << elsewhere.error;
        {
            cReadStopScope goOn([] { return false; });
            EXPECT_TRUE(readList().whole);
        }
        EXPECT_FALSE(readList().whole);
    }
    const Read after = readList();
    EXPECT_TRUE(after.whole) << after.error;
    EXPECT_EQ(after.records, std::size_t{kCount});
}

// A class registers once per version on a thread, however many of its
// records are read, written, copied or compared; each record gets its own
// values, old layouts their thread's fields outside the record. The counts
// are bounds because an earlier run of this test in the same process (a
// repeat) has already registered the main thread's layouts.
// Builds that check their shortcuts (T4_CHECK_SHORTCUTS: the sanitizer
// build) check every laid layout against a fresh registration, so they
// count more.
#ifdef T4_CHECK_SHORTCUTS
constexpr bool kLayoutsCheckedAfresh = true;
#else
constexpr bool kLayoutsCheckedAfresh = false;
#endif

TEST(Record, RegistrationsRunOncePerClassAndVersion) {
    const int before = cCountedRecord::registrations;
    Bytes file;
    file.i32(586);
    for (int i = 0; i < 100; ++i) file.i32(1).i32(i * 3).i32(1).str("t" + std::to_string(i));
    Bytes old;
    old.i32(300).i32(3).i32(41).i32(42).i32(43).i32(2).str("gone").str("kept");
    cRecordReader in(file.vec());
    g_FileVersion = in.Version();
    std::vector<cCountedRecord> records(100);
    for (cCountedRecord& r : records) r.Load(in);
    ASSERT_FALSE(in.Failed());
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(records[i].m_Value, i * 3);
        EXPECT_EQ(records[i].m_Text, "t" + std::to_string(i));
    }
    cCountedRecord copy;
    copy.CopyFrom(records[7]);
    EXPECT_EQ(cRecord::IsEqual(copy, records[7]), 1);
    EXPECT_EQ(cRecord::IsEqual(copy, records[8]), 0);
    cCountedRecord oldOne;
    ASSERT_TRUE(LoadFromBytes(oldOne, old.vec()));
    EXPECT_EQ(t_OldValue, 41);
    EXPECT_EQ(oldOne.m_Value, 43);
    EXPECT_EQ(oldOne.m_Text, "kept");
    EXPECT_EQ(g_DiscardString, "gone");
    ASSERT_TRUE(LoadFromBytes(oldOne, old.vec()));  // the same layout again
    EXPECT_EQ(oldOne.m_Value, 43);
    const int onMainThread = cCountedRecord::registrations - before;
    if (!kLayoutsCheckedAfresh) {
        EXPECT_LE(onMainThread, 2);  // versions 586 and 300, at most once each
    }
    for (cCountedRecord& r : records) {
        cRecordReader again(file.vec());
        g_FileVersion = again.Version();
        r.Load(again);
    }
    if (!kLayoutsCheckedAfresh) {
        EXPECT_EQ(cCountedRecord::registrations - before, onMainThread);
    }

    // Another thread finds the fields again, its own thread_locals included.
    std::thread([&] {
        cCountedRecord mine;
        EXPECT_TRUE(LoadFromBytes(mine, old.vec()));
        EXPECT_EQ(t_OldValue, 41);
        EXPECT_EQ(mine.m_Value, 43);
    }).join();
    if (!kLayoutsCheckedAfresh) {
        EXPECT_EQ(cCountedRecord::registrations - before, onMainThread + 1);
    }
}

// A class that registers memory outside its own object (here a spare word
// beside it, as a heap buffer would lie) never has that place laid over its
// other records, even where two records find their spares at the same
// distance: each record reads into its own spare.
TEST(Record, FieldsOutsideTheRecordAreNeverLaidOverOthers) {
    class cBesideRecord : public cRecord {
    public:
        int32_t m_Own = 0;
        int32_t* m_Spare = nullptr;
        RECORD_STORAGE
        void Register(int32_t) override {
            ClearFields();
            RegisterField(&m_Own);
            RegisterField(m_Spare);
        }
    };
    struct cRecords {
        cBesideRecord records[3];
        int32_t spares[32] = {};
    };
    static_assert(sizeof(cBesideRecord) % 4 == 0 && sizeof(cBesideRecord) / 4 < 31, "spares hold the second spare");
    auto all = std::make_unique<cRecords>();
    // The second record's spare lies as far from it as the first's from the
    // first; the third's does not.
    all->records[0].m_Spare = &all->spares[0];
    all->records[1].m_Spare = &all->spares[sizeof(cBesideRecord) / 4];
    all->records[2].m_Spare = &all->spares[1];
    Bytes file;
    file.i32(586);
    for (int i = 0; i < 3; ++i) file.i32(2).i32(10 + i).i32(20 + i).i32(0);
    cRecordReader in(file.vec());
    g_FileVersion = in.Version();
    for (cBesideRecord& r : all->records) r.Load(in);
    ASSERT_FALSE(in.Failed());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all->records[i].m_Own, 10 + i);
        EXPECT_EQ(*all->records[i].m_Spare, 20 + i);
    }
}

TEST(Record, RegistryDescribesTheLayout) {
    cTestRecord r;
    cFieldRegistry at586 = r.Registry(586);
    EXPECT_EQ(at586.scalars.size(), 5u);
    EXPECT_EQ(at586.ScalarBytes(), 1 + 2 + 12 + 8 + 4);
    EXPECT_EQ(r.Registry(150).scalars.size(), 4u);
}

TEST(Text, LiteralsAreHeldAsCp932) {
    const std::string error = "エラー";
    const std::vector<uint8_t> bytes(error.begin(), error.end());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x83, 0x47, 0x83, 0x89, 0x81, 0x5B}));
}
