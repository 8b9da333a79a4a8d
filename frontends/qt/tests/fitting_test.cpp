// The caption fits compiled in at build time: the same answers as the
// search on this machine's fonts, and the search again wherever the start
// font or the fonts it finds are not those the table was made with.

#include "support.h"

#include "qt/compiled_fitting.h"
#include "qt/fonts.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace kvamel::qt;
using namespace kvamel::qt::testing;

namespace {

QFont start_of(const compiled_start& s) {
    QFont font;
    font.fromString(QString::fromUtf8(s.font));
    font.setHintingPreference(QFont::HintingPreference(s.hinting));
    return font;
}

std::vector<caption_box> captions_of(const compiled_question& q) {
    std::vector<caption_box> alike;
    for (int i = 0; i < q.captions; ++i) {
        const compiled_caption& c = compiled_fitting.captions[std::size_t(q.first_caption + i)];
        alike.push_back({QString::fromUtf8(c.text), c.flags, QSize(c.width, c.height)});
    }
    return alike;
}

// The program's table with one start's check as another machine would have found it.
struct altered_table {
    std::vector<compiled_start> starts{compiled_fitting.starts.begin(), compiled_fitting.starts.end()};
    std::string text;
    compiled_table table{starts, compiled_fitting.questions, compiled_fitting.captions};
};

}  // namespace

class fitting_test : public QObject {
    Q_OBJECT
private slots:
    void init() { pin_c_locale(); }
    void the_windows_questions_are_compiled_in();
    void compiled_answers_equal_the_search();
    void another_start_size_is_searched();
    void a_check_that_finds_other_fonts_falls_back_to_the_search_data();
    void a_check_that_finds_other_fonts_falls_back_to_the_search();
    void changed_fonts_on_the_machine_are_searched();
};

// Making the three windows asks only questions the table answers.
void fitting_test::the_windows_questions_are_compiled_in() {
    QVERIFY(!compiled_fitting.questions.empty());
    for (const char* name : {"Форма3", "form1", "form2"}) make_window(q(name));
    for (const answered_question& a : answered_questions())
        QVERIFY2(compiled_answer(compiled_fitting, a.start, a.alike),
                 qPrintable(a.start.toString() + q(": ") + a.alike.front().text));
}

void fitting_test::compiled_answers_equal_the_search() {
    for (const compiled_question& question : compiled_fitting.questions) {
        const QFont start = start_of(compiled_fitting.starts[std::size_t(question.start)]);
        const std::vector<caption_box> alike = captions_of(question);
        const auto compiled = compiled_answer(compiled_fitting, start, alike);
        QVERIFY2(compiled, qPrintable(alike.front().text));
        QCOMPARE(*compiled, searched_font(start, alike));
    }
}

void fitting_test::another_start_size_is_searched() {
    for (const compiled_question& question : compiled_fitting.questions) {
        QFont start = start_of(compiled_fitting.starts[std::size_t(question.start)]);
        start.setPointSizeF(start.pointSizeF() + 0.5);
        QVERIFY(!compiled_answer(compiled_fitting, start, captions_of(question)));
    }
}

enum class other { family, face, line_height, caption_width, condensed_faces };

void fitting_test::a_check_that_finds_other_fonts_falls_back_to_the_search_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("another family") << int(other::family);
    QTest::newRow("another face") << int(other::face);
    QTest::newRow("another line height") << int(other::line_height);
    QTest::newRow("another caption width") << int(other::caption_width);
    QTest::newRow("other condensed faces") << int(other::condensed_faces);
}

// The table of this machine with one start's check altered, one way at a time.
void fitting_test::a_check_that_finds_other_fonts_falls_back_to_the_search() {
    QFETCH(int, change);
    for (std::size_t s = 0; s < compiled_fitting.starts.size(); ++s) {
        altered_table altered;
        compiled_start& was = altered.starts[s];
        switch (other(change)) {
        case other::family:
            altered.text = std::string(was.family) + " Mono";
            was.family = altered.text.c_str();
            break;
        case other::face: was.face = "Oblique"; break;
        case other::line_height: ++was.line_height; break;
        case other::caption_width: --was.caption_width; break;
        case other::condensed_faces: {
            // Those of this machine gone, or one where it has none.
            QStringList faces = QString::fromUtf8(was.faces).split(QLatin1Char('\n'));
            if (faces.removeIf([](const QString& f) { return f.contains(QLatin1String("Condensed")); }) == 0)
                faces.append(QStringLiteral("Condensed"));
            altered.text = faces.join(QLatin1Char('\n')).toStdString();
            QVERIFY(altered.text != was.faces);
            was.faces = altered.text.c_str();
            break;
        }
        }
        for (const compiled_question& question : compiled_fitting.questions) {
            const QFont start = start_of(compiled_fitting.starts[std::size_t(question.start)]);
            const bool answered = bool(compiled_answer(altered.table, start, captions_of(question)));
            QCOMPARE(answered, std::size_t(question.start) != s);
        }
    }
}

// Run by ctest with a font configuration that hides some of this machine's
// fonts (its condensed faces, or the family the start fonts resolve to).
void fitting_test::changed_fonts_on_the_machine_are_searched() {
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) QSKIP("needs a changed font configuration (FONTCONFIG_FILE)");
    if (qEnvironmentVariable("KVAMEL_HIDDEN_FONTS") == QLatin1String("no-condensed-faces") &&
        std::none_of(compiled_fitting.starts.begin(), compiled_fitting.starts.end(), [](const compiled_start& s) {
            return std::string_view(s.faces).find("Condensed") != std::string_view::npos;
        }))
        QSKIP("this machine has no condensed faces to hide");
    int searched = 0;
    for (const compiled_question& question : compiled_fitting.questions) {
        const QFont start = start_of(compiled_fitting.starts[std::size_t(question.start)]);
        const std::vector<caption_box> alike = captions_of(question);
        if (compiled_answer(compiled_fitting, start, alike)) continue;
        ++searched;
        QCOMPARE(fitted_font(start, alike), searched_font(start, alike));
    }
    // Both start fonts, the window's and the badge's, resolve to the family whose fonts are hidden.
    QCOMPARE(searched, int(compiled_fitting.questions.size()));
    for (const char* name : {"Форма3", "form1", "form2"}) make_window(q(name));
}

QTEST_MAIN(fitting_test)
#include "fitting_test.moc"
