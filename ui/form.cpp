/*
 * Turns a layout table into a live Qt window and runs calculations against it. Building creates
 * the frames, then the controls inside them, and afterwards sets stacking, caption fonts, focus
 * order and the links between labels. From then on the layout names are the only handles: fields
 * are read and results written by looking up the child with that objectName. A click handler
 * passes its calculation to the solver, which feeds each result to its label and turns an
 * arithmetic fault into a message box.
 */
#include "ui/form.h"

#include "ui/colours.h"
#include "ui/fault_message.h"
#include "ui/fonts.h"
#include "ui/result_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace kvamel::ui {

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

// CustomizeWindowHint drops the default title bar hints, so the window gets just those listed
// here; there is no maximize button, as the controls have fixed places.
constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// Each value is cut to whole pixels on its own: 285 twips become 19 pixels, 1095 become 73.
QRect box(const control& c) {
    return QRect(to_pixels(c.left), to_pixels(c.top), to_pixels(c.width), to_pixels(c.height));
}

// The background goes first because it also picks a text role to suit it; a text colour given in
// the row then replaces that role.
void colour_label(QLabel& label, const look& l) {
    if (l.back != no_colour) {
        const palette_roles roles = system_colour_roles(l.back);
        label.setAutoFillBackground(true);
        label.setBackgroundRole(roles.colour);
        label.setForegroundRole(roles.text_on_it);
    }
    if (is_system_colour(l.text)) {
        label.setForegroundRole(system_colour_roles(l.text).colour);
    } else if (l.text != no_colour) {
        // A fixed colour has no palette role, so it is stored in this label's own WindowText. The
        // foreground role must point there too, as the background step may have chosen another.
        // For red, 0x000000FF, the lowest byte is the red channel, which gives (255, 0, 0).
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, fixed_colour(l.text));
        label.setPalette(palette);
        label.setForegroundRole(QPalette::WindowText);
    }
    if (l.font == font_kind::badge) label.setFont(badge_font());
}

// The colours are put into Base and Text, the roles a QLineEdit paints with. Index 19 already maps
// to exactly those two, so such a field keeps its palette untouched.
void colour_field(QLineEdit& field, const look& l) {
    if (l.back == no_colour) return;
    const palette_roles roles = system_colour_roles(l.back);
    if (roles.colour == QPalette::Base && roles.text_on_it == QPalette::Text) return;
    QPalette palette = field.palette();
    palette.setBrush(QPalette::Base, palette.brush(roles.colour));
    palette.setBrush(QPalette::Text, palette.brush(roles.text_on_it));
    field.setPalette(palette);
}

}  // namespace

// The layout is held by reference and read again when results are named and faults reported, so it
// must outlive the window.
form::form(const window_layout& layout) : QWidget(nullptr, window_flags), layout_(layout) {
    build();
}

void form::build() {
    setObjectName(utf8(layout_.name));
    setWindowTitle(utf8(layout_.caption));
    setFont(window_font());
    resize(to_pixels(layout_.width), to_pixels(layout_.height));

    // Pointers into the table are sorted, not the rows themselves, since the table is const. The
    // stable partition keeps the tab order within both groups.
    std::vector<const control*> rows;
    for (const control& c : layout_.controls) rows.push_back(&c);
    std::sort(rows.begin(), rows.end(), [](const control* a, const control* b) { return a->tab < b->tab; });
    // Frames first, so every other control finds its parent.
    std::stable_partition(rows.begin(), rows.end(),
                          [](const control* c) { return c->kind == control_kind::frame; });

    // Keyed by layout name; a parent that names no frame makes at() throw std::out_of_range. The
    // null parent is written ui::window below because QWidget::window() hides the plain name
    // inside a member.
    std::map<std::string_view, QWidget*> frames;
    std::vector<std::pair<int, QWidget*>> focus_chain;
    std::vector<QLineEdit*> fields;
    std::vector<std::pair<const control*, QWidget*>> fitted;
    for (const control* c : rows) {
        QWidget* parent = c->parent == ui::window ? this : frames.at(c->parent);
        QWidget* w = nullptr;
        switch (c->kind) {
        case control_kind::frame: {
            auto* frame = new QGroupBox(utf8(c->caption), parent);
            frame->setFocusPolicy(Qt::NoFocus);
            frames[c->name] = frame;
            w = frame;
            break;
        }
        case control_kind::command_button: {
            auto* button = new QPushButton(utf8(c->caption), parent);
            button->setAutoDefault(false);
            button->setDefault(false);
            focus_chain.emplace_back(c->tab, button);
            fitted.emplace_back(c, button);
            w = button;
            break;
        }
        case control_kind::input_field: {
            auto* field = new QLineEdit(parent);
            // QLineEdit stops at 32767 characters by default; without this a longer pasted number
            // would be cut.
            field->setMaxLength(std::numeric_limits<int>::max());
            field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            colour_field(*field, c->colours_font);
            focus_chain.emplace_back(c->tab, field);
            fields.push_back(field);
            w = field;
            break;
        }
        case control_kind::caption_label:
        case control_kind::badge:
        case control_kind::result_label: {
            QLabel* label = c->kind == control_kind::result_label ? new result_label(parent)
                                                                  : new QLabel(utf8(c->caption), parent);
            // Without this QLabel guesses the format, and a caption that looks like markup would
            // be drawn as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFocusPolicy(Qt::NoFocus);
            colour_label(*label, c->colours_font);
            // Result labels are left out of the fitting, as their text arrives only with a
            // calculation.
            if (c->kind != control_kind::result_label) fitted.emplace_back(c, label);
            w = label;
            break;
        }
        }
        w->setObjectName(utf8(c->name));
        w->setGeometry(box(*c));
    }
    // Where a field overlaps a label, the field lies on top.
    for (QLineEdit* field : fields) field->raise();

    // Captions in boxes of one size and colour, such as a column of formula
    // names, share one font.
    std::map<std::tuple<int, int, colour, colour>, std::vector<QLabel*>> alike;
    // This has to follow setGeometry, because fitting measures the room inside each widget. Labels
    // are collected first and fitted per group later, whereas a button is fitted alone.
    for (const auto& [c, w] : fitted) {
        if (auto* label = qobject_cast<QLabel*>(w))
            alike[{c->width, c->height, c->colours_font.back, c->colours_font.text}].push_back(label);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            fit_caption(*button);
    }
    for (const auto& [key, labels] : alike) fit_captions(labels);

    std::sort(focus_chain.begin(), focus_chain.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focus_chain.size(); ++i)
        QWidget::setTabOrder(focus_chain[i - 1].second, focus_chain[i].second);
    // The window is not shown yet; Qt remembers the choice and gives this control the focus once
    // the window becomes active.
    if (!focus_chain.empty()) focus_chain.front().second->setFocus();

    // Both loops use the lookups unchecked, so each name in these tables must belong to a control
    // of the type asked for, and all controls must exist by now.
    for (const prompt& p : layout_.prompts) named<QLabel>(p.label)->setBuddy(named<QLineEdit>(p.field));
    for (const result& r : layout_.results)
        named<result_label>(r.label)->setAccessibleDescription(result_name(r.label));
}

// Visibility is read before show() changes it; a minimized window still counts as visible, so it
// is restored and then raised.
void form::show_window() {
    const bool was_visible = isVisible();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (was_visible) raise();
    activateWindow();
}

std::string form::field_text(std::string_view field) const {
    const auto* edit = named<QLineEdit>(field);
    Q_ASSERT(edit);
    return edit->text().toStdString();
}

void form::set_caption(std::string_view label, const QString& caption) {
    auto* l = named<result_label>(label);
    Q_ASSERT(l);
    l->set_caption(caption);
}

QString form::caption(std::string_view label) const {
    const auto* l = named<result_label>(label);
    Q_ASSERT(l);
    return l->caption();
}

// The name is the trimmed caption beside the result, plus the frame title if it sits in a frame:
// "rez10" gives "x10 (Степень)". A label missing from the results table is returned as it is.
QString form::result_name(std::string_view label) const {
    const auto found = std::find_if(layout_.results.begin(), layout_.results.end(),
                                    [label](const result& r) { return r.label == label; });
    if (found == layout_.results.end()) return QString::fromUtf8(label.data(), qsizetype(label.size()));
    const QString name = named<QLabel>(found->named_by)->text().trimmed();
    const auto* frame = qobject_cast<const QGroupBox*>(named(found->label)->parentWidget());
    return frame ? QStringLiteral("%1 (%2)").arg(name, frame->title()) : name;
}

// The wrapper drops the checked flag that clicked() sends. With this window as context, the
// connection ends when the window is destroyed.
void form::on_click(std::string_view button, std::function<void()> handler) {
    auto* b = named<QPushButton>(button);
    Q_ASSERT(b);
    connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

// Runs to its end before returning, so a calculation may capture the caller's locals by reference.
// Each result is shown as soon as it is sent, which is why those before a fault stay. Other
// exceptions pass through.
void form::solve(const std::function<void(const calc::result_sink&)>& calculation) {
    const calc::result_sink sink = [this](std::string_view label, std::string_view text) {
        set_caption(label, QString::fromUtf8(text.data(), qsizetype(text.size())));
    };
    try {
        calculation(sink);
    } catch (const calc::arithmetic_fault& fault) {
        report(fault);
    }
}

// An empty label leaves the name empty, which selects the message about reading the input.
// Otherwise the table order decides what follows: a fault at "rez4" finds "rez5" in the same
// frame, so it is not the last; after "rez10" comes "r1", whose frame differs, so it is.
void form::report(const calc::arithmetic_fault& fault) {
    const std::string_view label = fault.label();
    QString name;
    bool last = true;
    if (const QWidget* faulted = label.empty() ? nullptr : named(label)) {
        name = result_name(label);
        // Results follow when a later one of the same frame exists.
        bool after = false;
        for (const result& r : layout_.results) {
            if (after && named(r.label)->parentWidget() == faulted->parentWidget()) last = false;
            if (r.label == label) after = true;
        }
    }
    // open() returns at once, so the box lives on the heap and deletes itself when closed. Its
    // text is complete by then and needs nothing from the fault, which ends with the catch block.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Квамель"),
                                fault_message(fault.kind(), name, last), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("fault"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

}  // namespace kvamel::ui
