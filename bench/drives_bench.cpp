// The drive list's cost against the size of the mount table: a generated /proc/self/mountinfo of
// 50, 500 and 5,000 entries (file systems on disks, network shares, containers' overlays and the
// system's pseudo file systems, as a busy machine has) fed to the parsing function.

#include "pickers/drivecombobox.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray mountTable(int entries) {
    QByteArray table = "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    for (int i = 1; i < entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 5) {
        case 0:
            table += n + " 28 8:" + n + " / /media/user/disk\\040" + n + " rw shared:5 - ext4 /dev/sdb" + n +
                     " rw\n";
            break;
        case 1:
            table += n + " 28 0:" + n + " / /mnt/share-" + n + " rw - nfs4 server:/export/" + n + " rw\n";
            break;
        case 2:
            table +=
                n + " 28 0:" + n + " / /var/lib/docker/overlay2/" + n + "/merged rw - overlay overlay rw\n";
            break;
        case 3:
            table += n + " 28 0:" + n + " / /run/user/1000/doc-" + n + " rw - fuse.portal portal rw\n";
            break;
        default:
            table +=
                n + " 28 0:" + n + " / /proc/sys/fs/binfmt_misc-" + n + " rw - binfmt_misc binfmt_misc rw\n";
        }
    }
    return table;
}

void DrivesFromMountInfo(benchmark::State& state) {
    const QByteArray table = mountTable(int(state.range(0)));
    const QHash<QString, QString> labels{{QStringLiteral("/dev/sdb5"), QStringLiteral("STICK")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(drivesFromMountInfo(table, labels));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrivesFromMountInfo)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
