// Writes the table of caption fits that the program compiles in:
//   kvamel-compiled-fitting OUT.cpp
// It makes the three windows, as the program makes them, on the platform it
// is run on (offscreen at build time), so that each question they ask is
// answered by the search, and writes every question with its answer and,
// for each start font, what its check finds here.

#include "model/layout.h"
#include "qt/compiled_fitting.h"
#include "qt/form.h"
#include "qt/start_window.h"

#include <QApplication>
#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace kvamel;
using namespace kvamel::qt;

namespace {

// A C++ string literal of UTF-8 bytes, each outside printable ASCII as an
// octal escape, which no following digit can extend.
QByteArray literal(const QByteArray& bytes) {
    QByteArray out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7f && c != '?') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", u);
            out += escaped;
        }
    }
    return out + '"';
}
QByteArray literal(const QString& text) { return literal(text.toUtf8()); }
QByteArray number(double n) { return QByteArray::number(n, 'g', 17); }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    {
        start_window start;
        for (const model::window_layout* l : {&model::powers_layout(), &model::progressions_layout()}) {
            form::foresee(*l);
            form made(*l);
        }
    }

    std::vector<answered_question> asked = answered_questions();
    if (asked.empty()) {
        std::fprintf(stderr, "%s: the windows asked nothing\n", argv[0]);
        return 1;
    }
    // In one order whatever the run's: by start font, then by captions.
    std::sort(asked.begin(), asked.end(), [](const answered_question& a, const answered_question& b) {
        const QString ak = a.start.toString(), bk = b.start.toString();
        if (ak != bk) return ak < bk;
        if (a.start.hintingPreference() != b.start.hintingPreference())
            return a.start.hintingPreference() < b.start.hintingPreference();
        return a.alike < b.alike;
    });

    QByteArray starts, questions, captions;
    std::map<std::pair<QString, int>, int> start_index;
    int caption_count = 0;
    for (const answered_question& q : asked) {
        const std::pair<QString, int> key{q.start.toString(), int(q.start.hintingPreference())};
        auto found = start_index.find(key);
        if (found == start_index.end()) {
            found = start_index.emplace(key, int(start_index.size())).first;
            const QString& caption = q.alike.front().text;
            const font_check check = check_of(q.start, caption);
            starts += "    {" + literal(key.first) + ", " + QByteArray::number(key.second) + ", " +
                      literal(check.family) + ", " + literal(check.face) + ", " +
                      QByteArray::number(check.line_height) + ", " + literal(caption) + ", " +
                      QByteArray::number(check.caption_width) + ", " + literal(check.faces) + "},\n";
        }
        const model::font_choice answer = font_choice_of(q.answer.value_or(q.start));
        questions += "    {" + QByteArray::number(found->second) + ", " + QByteArray::number(caption_count) + ", " +
                     QByteArray::number(qsizetype(q.alike.size())) + ", " + (q.answer ? "true" : "false") + ", " +
                     number(answer.size) + ", " + (answer.pixels ? "true" : "false") + ", " +
                     QByteArray::number(answer.stretch) + "},\n";
        for (const caption_box& c : q.alike) {
            captions += "    {" + literal(c.text) + ", " + QByteArray::number(c.flags) + ", " +
                        QByteArray::number(c.room.width()) + ", " + QByteArray::number(c.room.height()) + "},\n";
            ++caption_count;
        }
    }

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    out.write("// Made at build time by kvamel-compiled-fitting; not to be edited.\n\n"
              "#include \"qt/compiled_fitting.h\"\n\n"
              "namespace kvamel::qt {\n\nnamespace {\n\n"
              "constexpr compiled_start starts[] = {\n" +
              starts + "};\n\nconstexpr compiled_question questions[] = {\n" + questions +
              "};\n\nconstexpr compiled_caption captions[] = {\n" + captions +
              "};\n\n}  // namespace\n\n"
              "const compiled_table compiled_fitting{starts, questions, captions};\n\n"
              "}  // namespace kvamel::qt\n");
    return out.commit() ? 0 : 1;
}
