// Ten thousand clicks spread over the four calculators, with random field
// texts from a fixed seed. Every click must show what the library computes;
// the peak resident memory after a warm-up and at the end must not differ by
// more than a small margin: the growth measured is under 100 KiB with Qt 6.4
// and about 860 KiB with Qt 6.8, whose line edit keeps some 240 bytes of
// connections for each warning mark added and taken away, while a leak of
// 2 KiB per click would add 19 MB.
// Where the allocator tells (glibc; AddressSanitizer, whose allocator keeps
// growing its heap for freed memory), the bytes the program holds are
// measured instead.

#include "windows.h"

#include <QFile>
#include <QPixmapCache>

#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <random>

using namespace kvamel;
using namespace kvamel::tests;

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int clicks = 10'000;
constexpr int warm_up = 500;
constexpr long margin_kib = 512;
constexpr long live_margin_kib = 2048;  // the heap in use is about 3 MiB
constexpr int pixmap_cache_kib = 256;

// VmHWM of this process, in KiB.
long peak_rss_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Heap bytes in use, in KiB, where the allocator tells; else -1.
long live_kib() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    // Small blocks in use and mapped large ones: a window's backing store
    // comes and goes with the tooltips, and the peak it leaves is no leak.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#else
    return -1;
#endif
}

// Numbers of every size and sign, faulting values, and noise around them.
QString random_text(std::mt19937& random) {
    static const char* const pieces[] = {"0",    "1",     "-1",    "2",     "0.5",    "-2",   "3",   "1e31",
                                         "1e40", "2e154", "1e-40", "1e400", "1023",   "1024", "645", "abc",
                                         " ",    ",5",    "\t",    "😀",    "\u200F", "e",    "."};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QString text;
    switch (pick(4)) {
    case 0:  // a plain number
        text = QString::number(std::uniform_real_distribution<double>(-1e6, 1e6)(random), 'g', pick(17) + 1);
        break;
    case 1:  // any magnitude
        text = QStringLiteral("%1e%2").arg(pick(1000) - 500).arg(pick(700) - 350);
        break;
    case 2:  // a few pieces glued together
        for (int i = pick(4); i >= 0; --i) text += QString::fromUtf8(pieces[pick(std::size(pieces))]);
        break;
    default:  // a small whole number, the usual input
        text = QString::number(pick(21) - 10);
        break;
    }
    if (pick(50) == 0) text += QString(pick(5000), QChar(u'0' + pick(10)));
    return text;
}

}  // namespace

class soak : public QObject {
    Q_OBJECT

private slots:
    void ten_thousand_clicks_keep_memory_bounded();
};

void soak::ten_thousand_clicks_keep_memory_bounded() {
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "de_DE.UTF-8 is not installed");
    // Qt 6.8 keeps a copy of the message box's icon for every box shown, up
    // to the pixmap cache's limit (10 MiB): bounded, and no leak. A small
    // limit is full by the end of the warm-up, so what grows after it is the
    // program's.
    QPixmapCache::setCacheLimit(pixmap_cache_kib);
    desktop d;
    caption_model model;
    std::mt19937 random(20261220);
    const long before = peak_rss_kib();
    long at_start = -1;
    long live_at_start = -1;
    int faults = 0;
    for (int click = 0; click < clicks; ++click) {
        if (click == warm_up) {
            at_start = peak_rss_kib();
            live_at_start = live_kib();
        }
        const std::size_t which = std::uniform_int_distribution<std::size_t>(0, 3)(random);
        const calculator& c = calculators()[which];
        // setText, unlike a paste, keeps no undo history that would grow with the soak.
        for (const char* name : c.fields) desktop::field(c.window, name)->setText(random_text(random));
        faults += press(which, model).fault ? 1 : 0;
        if (QTest::currentTestFailed()) return;
        const QString wrong = model.mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("click %1: %2").arg(click).arg(wrong)));
    }
    const long at_end = peak_rss_kib();
    const long live_at_end = live_kib();
    std::printf("soak: %d clicks, %d faults; peak RSS before the first click %ld KiB, after %d clicks %ld KiB, "
                "at the end %ld KiB\n",
                clicks, faults, before, warm_up, at_start, at_end);
    QVERIFY(at_start > 0);
    if (live_at_start >= 0) {
        std::printf("soak: heap in use after %d clicks %ld KiB, at the end %ld KiB\n", warm_up, live_at_start,
                    live_at_end);
        QVERIFY2(
            live_at_end <= live_at_start + live_margin_kib,
            qPrintable(QStringLiteral("heap in use grew from %1 KiB to %2 KiB").arg(live_at_start).arg(live_at_end)));
    } else {
        QVERIFY2(at_end <= at_start + margin_kib,
                 qPrintable(QStringLiteral("peak RSS grew from %1 KiB to %2 KiB").arg(at_start).arg(at_end)));
    }
}

QTEST_MAIN(soak)
#include "soak_test.moc"
