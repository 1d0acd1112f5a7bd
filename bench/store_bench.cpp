// The store's cost against the size of the association file.
//
// Each benchmark builds, in its own temporary directory, a file of `types` sections of 100
// programs each (85 types is the largest list the type list holds) and runs one operation on it.
// The argument is the number of types; the throughput staying level shows the cost growing
// linearly with the file's size.

#include "store/assocfile.h"
#include "store/configactions.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ProgramsPerType = 100;
constexpr int ListedTypes = 85;

// Three letters or digits, distinct for up to 36^3 types.
QByteArray typeName(int index) {
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char name[] = {digits[index / (36 * 36) % 36], digits[index / 36 % 36], digits[index % 36]};
    return QByteArray(name, sizeof name);
}

QByteArray programName(int index) {
    return "Program " + QByteArray::number(index).rightJustified(3, '0');
}

QByteArray fileContent(int types, int programsPerType = ProgramsPerType) {
    QByteArray content = "[FileTypes]\nTypes=";
    for (int type = 0; type < std::min(types, ListedTypes); ++type)
        content += typeName(type);
    content += '\n';
    for (int type = 0; type < types; ++type) {
        content += '[' + typeName(type) + "]\n";
        for (int program = 0; program < programsPerType; ++program)
            content += programName(program) + "=/usr/bin/program-" + typeName(type) + '-' +
                       QByteArray::number(program) + '\n';
    }
    return content;
}

// A temporary directory holding an association file of `types` types.
class SampleFile {
public:
    explicit SampleFile(int types, int programsPerType = ProgramsPerType)
        : m_path(m_directory.filePath(QStringLiteral("Forkwise.INI"))) {
        QFile file(m_path);
        if (!m_directory.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(fileContent(types, programsPerType)) < 0 || !file.flush())
            throw std::runtime_error("cannot create the sample association file");
        m_size = file.size();
    }

    const QString& path() const { return m_path; }
    qint64 size() const { return m_size; }

private:
    QTemporaryDir m_directory;
    QString m_path;
    qint64 m_size = 0;
};

void report(benchmark::State& state, const SampleFile& sample) {
    state.SetBytesProcessed(state.iterations() * sample.size());
    state.SetLabel(std::to_string(sample.size() / 1024) + " KiB");
}

// The last section, so that nothing can stop early.
void ListPairs(benchmark::State& state) {
    const int types = static_cast<int>(state.range(0));
    const SampleFile sample(types);
    const AssocFile file(sample.path());
    const QByteArray section = typeName(types - 1);
    for (auto _ : state) {
        QByteArrayList pairs;
        file.ListPairs(section, pairs);
        if (pairs.size() != ProgramsPerType)
            state.SkipWithError("ListPairs returned a wrong number of programs");
        benchmark::DoNotOptimize(pairs);
    }
    report(state, sample);
}

// The launch window's read: the programs of one type, the argument their number, in a file of
// three types.
void ListPairsOfOneType(benchmark::State& state) {
    const int programs = static_cast<int>(state.range(0));
    const SampleFile sample(3, programs);
    const AssocFile file(sample.path());
    for (auto _ : state) {
        QByteArrayList pairs;
        file.ListPairs(typeName(1), pairs);
        if (pairs.size() != programs)
            state.SkipWithError("ListPairs returned a wrong number of programs");
        benchmark::DoNotOptimize(pairs);
    }
    report(state, sample);
}

void ReadValue(benchmark::State& state) {
    const int types = static_cast<int>(state.range(0));
    const SampleFile sample(types);
    const AssocFile file(sample.path());
    const QByteArray section = typeName(types - 1);
    const QByteArray key = programName(ProgramsPerType - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.ReadValue(section, key, {}));
    report(state, sample);
}

// Each write changes the value, so that every iteration is a whole locked, synced transaction.
void WriteValue(benchmark::State& state) {
    const int types = static_cast<int>(state.range(0));
    const SampleFile sample(types);
    AssocFile file(sample.path());
    const QByteArray section = typeName(types / 2);
    const QByteArray key = programName(ProgramsPerType / 2);
    bool flip = false;
    for (auto _ : state) {
        file.WriteValue(section, key, flip ? "/usr/bin/first" : "/usr/bin/second");
        flip = !flip;
    }
    report(state, sample);
}

// The configuration window's Edit... on one program of a type of 1,000, in a file of 85 such types
// (about 4 MiB): one locked transaction that checks the shown section, writes the section anew and
// syncs once. Each iteration renames the program back and forth.
void EditProgram(benchmark::State& state) {
    constexpr int Programs = 1000;
    const SampleFile sample(ListedTypes, Programs);
    AssocFile file(sample.path());
    configactions::Shown shown;
    shown.extension = typeName(ListedTypes / 2);
    configactions::readTypes(file, shown);
    QByteArray name = programName(Programs / 2);
    const QByteArray path = "/usr/bin/edited";
    for (auto _ : state) {
        const QByteArray newName = name.endsWith('*') ? name.chopped(1) : name + '*';
        if (configactions::editProgram(file, shown, Programs / 2, newName, path) !=
            configactions::Outcome::Done)
            state.SkipWithError("the edit found the file changed elsewhere");
        name = newName;
    }
    if (shown.pairs.size() != Programs)
        state.SkipWithError("the edit lost programs");
    report(state, sample);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(ListedTypes)->Arg(10 * ListedTypes)->Arg(100 * ListedTypes);
    benchmark->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(ListPairs)->Apply(sizes);
BENCHMARK(ListPairsOfOneType)->Arg(3)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadValue)->Apply(sizes);
BENCHMARK(WriteValue)->Apply(sizes);
BENCHMARK(EditProgram)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
