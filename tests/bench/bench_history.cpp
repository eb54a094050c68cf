// The attempt history of a learner with 50,000 attempts, each figure against its floor measured
// in the same run:
//   OpenProgressScreen  the progress screen made and painted (figures read from the history,
//                       the four plots drawn), against the same screen over an empty history
//                       and against reading the history file's bytes
//   OpenHistory         opening the history at login (with SQLite's quick check), against
//                       reading its bytes
//   RecordAttempt       one attempt kept, synced to disk, against the bare floor: open, append,
//                       fsync and close a file by hand (what any durable record costs at least)
// All 50,000 attempts lie in the twelve weeks the screen draws, its worst case.
// Run: bench/bench_history [--benchmark_repetitions=5]. The figures are counters in ms. The
// history lives in a temporary folder of $TMPDIR.

#include "app/uFrmPostepy.h"
#include "course/Catalogue.h"
#include "learner/AttemptHistory.h"
#include "learner/ProgressFigures.h"
#include "runtime/uFrmNawigacja.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Attempts = 50000;
const QDate Today(2026, 12, 16);

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

const int Kinds[] = {1, 3, 4, 7, 8, 11, 14, 18, 21, 22, 24, 26, 31, 50, 52};

// A course of 20 groups of 99 exercises, and learner 1's history of 50,000 attempts at them.
struct HistoryFixture
{
    QTemporaryDir dir;
    QString Users = dir.filePath(u"Users"_s);
    QString EmptyUsers = dir.filePath(u"Empty"_s);

    HistoryFixture()
    {
        QDir().mkpath(Users);
        QDir().mkpath(EmptyUsers);
        Learner::AttemptHistory history;
        history.Open(Users, 1, Today);
        QList<Learner::Attempt> attempts;
        const QDateTime first(Learner::ProgressFrom(Today), QTime(7, 0));
        const qint64 span = first.secsTo(QDateTime(Today, QTime(22, 0)));
        for (int i = 0; i < Attempts; ++i) {
            const int kind = Kinds[i % 15];
            attempts.append({first.addSecs(span * i / Attempts), u"f%1.xml"_s.arg(i % 1980), kind,
                             kind == 11 ? -1 : i % 101, 30 + i % 300, i % 90, i % 40});
        }
        history.RecordMany(attempts);
    }

    void BuildCourse(TfrmNawigacja &host) const
    {
        for (int g = 0; g < 20; ++g) {
            Course::TElement *group = host.Catalogue().AddNode(nullptr);
            group->Id = g + 10;
            group->Group = g + 1;
            group->Title = u"Grupa %1"_s.arg(g + 1);
            for (int e = 0; e < 99; ++e) {
                Course::TElement *n = host.Catalogue().AddNode(group);
                n->Kind = Kinds[e % 15];
                n->FileName = u"f%1.xml"_s.arg(g * 99 + e);
                n->HasResult = e % 3 == 0;
                n->RepeatDate = Today.addDays(e % 20 - 3).toString(u"yyyy-MM-dd");
            }
        }
        host.RenumberCatalogue();
    }
};

HistoryFixture &TheHistory()
{
    static HistoryFixture fixture;
    return fixture;
}

double ReadBytesMs(const QString &path)
{
    const auto t0 = Clock::now();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll().size());
    return Ms(Clock::now() - t0);
}

void OpenProgressScreen(benchmark::State &state)
{
    HistoryFixture &f = TheHistory();
    TfrmNawigacja full(nullptr, false);
    TfrmNawigacja empty(nullptr, false);
    for (TfrmNawigacja *host : {&full, &empty}) {
        f.BuildCourse(*host);
        host->SetToday(Today);
    }
    full.History().Open(f.Users, 1, Today); // as at login
    empty.History().Open(f.EmptyUsers, 1, Today);
    double open = 0;
    double floorEmpty = 0;
    double floorBytes = 0;
    int attempts = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            TfrmPostepy screen(full);
            benchmark::DoNotOptimize(screen.grab().size());
            attempts = screen.Figures().TotalAttempts;
        }
        const auto t1 = Clock::now();
        {
            TfrmPostepy screen(empty);
            benchmark::DoNotOptimize(screen.grab().size());
        }
        const auto t2 = Clock::now();
        open += Ms(t1 - t0);
        floorEmpty += Ms(t2 - t1);
        floorBytes += ReadBytesMs(full.History().Path());
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["empty_screen_floor_ms"] = floorEmpty / n;
    state.counters["read_bytes_floor_ms"] = floorBytes / n;
    state.counters["attempts_drawn"] = attempts;
}

void OpenHistory(benchmark::State &state)
{
    HistoryFixture &f = TheHistory();
    double open = 0;
    double floor = 0;
    int count = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Learner::AttemptHistory history;
        history.Open(f.Users, 1, Today);
        const auto t1 = Clock::now();
        count = history.Count();
        open += Ms(t1 - t0);
        history.Close();
        floor += ReadBytesMs(Learner::HistoryPath(f.Users, 1));
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["read_bytes_floor_ms"] = floor / n;
    state.counters["attempts"] = count;
}

void RecordAttempt(benchmark::State &state)
{
    HistoryFixture &f = TheHistory();
    Learner::AttemptHistory history;
    history.Open(f.Users, 1, Today);
    const QByteArray bare = QFile::encodeName(f.dir.filePath(u"bare.log"_s));
    const QByteArray line(64, 'x');
    double record = 0;
    double floor = 0;
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!history.Record(
                {QDateTime(Today, QTime(23, 0)), u"f%1.xml"_s.arg(++i % 1980), 3, i % 101, 60, 10, 5}))
            state.SkipWithError("not recorded");
        const auto t1 = Clock::now();
        const int fd = ::open(bare.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
        ::fsync(fd);
        ::close(fd);
        const auto t2 = Clock::now();
        record += Ms(t1 - t0);
        floor += Ms(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["record_ms"] = record / n;
    state.counters["bare_floor_ms"] = floor / n;
    state.counters["ratio"] = record / floor;
}

} // namespace

BENCHMARK(OpenProgressScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OpenHistory)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RecordAttempt)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
