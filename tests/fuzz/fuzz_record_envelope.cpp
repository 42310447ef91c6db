// The record envelope itself: a record with every field width, nested lists of
// records, byte lists and int lists.
#include <cstddef>
#include <cstdint>

#include "lib/record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A record that touches every field width, strings, byte and int lists, and nested children of its
// own type.
class cEnvelopeRecord : public cRecord {
public:
    int8_t m_A = 0;
    int16_t m_B = 0;
    int32_t m_C[3] = {};
    double m_D = 0;
    int32_t m_New = 0;
    std::string m_S1, m_S2;
    std::vector<uint8_t> m_Flags;
    std::vector<int32_t> m_Ints;
    std::vector<cEnvelopeRecord> m_Children;

    void Register(int32_t version) override {
        // Clearing first keeps a repeated Register from listing fields twice.
        ClearFields();
        RegisterField(&m_A);
        RegisterField(&m_B);
        RegisterField(m_C, 3);
        RegisterField(&m_D);
        // m_New is a field only from version 157 on, so older files are read without it.
        if (version >= 157) RegisterField(&m_New);
        RegisterString(&m_S1);
        RegisterString(&m_S2);
    }
    void Load(cRecordReader& in) override {
        cRecord::Load(in);
        // Stops at the first failed part, so no later part is read from a broken stream.
        if (in.Failed() || !LoadFlags(in, m_Flags) || !LoadInts(in, m_Ints)) return;
        // Children exist only when m_A is positive, and Save uses the same test, so a saved record
        // loads back with the same layout.
        if (m_A > 0) LoadRecordList<cEnvelopeRecord>(in, m_Children);
    }
    void Save(cRecordWriter& out) override {
        cRecord::Save(out);
        SaveFlags(out, m_Flags);
        SaveInts(out, m_Ints);
        if (m_A > 0) SaveRecordList(out, m_Children);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    t4fuzz::WriteInput("in.dat", data, size);
    cEnvelopeRecord record;
    if (!LoadRecordFile(record, "in.dat")) return 0;
    // The cast reaches the base Save overload, which the class's own Save(cRecordWriter&) hides.
    if (!static_cast<cRecord&>(record).Save("out.dat")) return 0;
    cEnvelopeRecord again;
    t4fuzz::Require(LoadRecordFile(again, "out.dat"), "what was saved does not load again");
    return 0;
}
