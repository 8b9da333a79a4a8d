#include "qt/form.h"

#include "model/calculators.h"
#include "qt/colours.h"
#include "qt/fonts.h"
#include "qt/result_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <limits>
#include <map>
#include <vector>

namespace kvamel::qt {

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

QRect box(const model::control& c) {
    using model::to_pixels;
    return QRect(to_pixels(c.left), to_pixels(c.top), to_pixels(c.width), to_pixels(c.height));
}

void colour_label(QLabel& label, const model::look& l) {
    if (l.back != model::no_colour) {
        const palette_roles roles = system_colour_roles(l.back);
        label.setAutoFillBackground(true);
        label.setBackgroundRole(roles.colour);
        label.setForegroundRole(roles.text_on_it);
    }
    if (model::is_system_colour(l.text)) {
        label.setForegroundRole(system_colour_roles(l.text).colour);
    } else if (l.text != model::no_colour) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, fixed_colour(l.text));
        label.setPalette(palette);
        label.setForegroundRole(QPalette::WindowText);
    }
    if (l.font == model::font_kind::badge) label.setFont(badge_font());
}

void colour_field(QLineEdit& field, const model::look& l) {
    if (l.back == model::no_colour) return;
    const palette_roles roles = system_colour_roles(l.back);
    if (roles.colour == QPalette::Base && roles.text_on_it == QPalette::Text) return;
    QPalette palette = field.palette();
    palette.setBrush(QPalette::Base, palette.brush(roles.colour));
    palette.setBrush(QPalette::Text, palette.brush(roles.text_on_it));
    field.setPalette(palette);
}

}  // namespace

form::form(const model::window_layout& layout) : QWidget(nullptr, window_flags), layout_(layout) {
    build();
}

void form::build() {
    using model::control_kind;
    setObjectName(utf8(layout_.name));
    setWindowTitle(utf8(layout_.caption));
    setFont(window_font());
    resize(model::to_pixels(layout_.width), model::to_pixels(layout_.height));

    std::map<std::string_view, QWidget*> frames;
    std::vector<QLineEdit*> fields;
    for (const model::control* c : model::creation_order(layout_)) {
        QWidget* parent = c->parent == model::window ? this : frames.at(c->parent);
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
            w = button;
            break;
        }
        case control_kind::input_field: {
            auto* field = new QLineEdit(parent);
            field->setMaxLength(std::numeric_limits<int>::max());
            field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            colour_field(*field, c->colours_font);
            fields.push_back(field);
            w = field;
            break;
        }
        case control_kind::caption_label:
        case control_kind::badge:
        case control_kind::result_label: {
            QLabel* label = c->kind == control_kind::result_label ? new result_label(parent)
                                                                  : new QLabel(utf8(c->caption), parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFocusPolicy(Qt::NoFocus);
            colour_label(*label, c->colours_font);
            w = label;
            break;
        }
        }
        w->setObjectName(utf8(c->name));
        w->setGeometry(box(*c));
        if (c->kind == control_kind::command_button) fit_caption(*static_cast<QPushButton*>(w));
    }
    // Where a field overlaps a label, the field lies on top.
    for (QLineEdit* field : fields) field->raise();

    for (const auto& group : model::caption_groups(layout_)) {
        std::vector<QLabel*> labels;
        for (const model::control* c : group) labels.push_back(named<QLabel>(c->name));
        fit_captions(labels);
    }

    QWidget* previous = nullptr;
    for (const model::control* c : model::focus_chain(layout_)) {
        QWidget* w = named(c->name);
        if (previous)
            QWidget::setTabOrder(previous, w);
        else
            w->setFocus();
        previous = w;
    }

    for (const model::prompt& p : layout_.prompts) named<QLabel>(p.label)->setBuddy(named<QLineEdit>(p.field));
    for (const model::result& r : layout_.results)
        named<result_label>(r.label)->setAccessibleDescription(
            QString::fromStdString(model::result_name(layout_, r.label)));

    for (const model::control* c : model::focus_chain(layout_))
        if (model::calculator_for(layout_, c->name))
            on_click(c->name, [this, button = std::string(c->name)] { solve(button); });
}

void form::show_window() {
    const bool was_visible = isVisible();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (was_visible) raise();
    activateWindow();
}

template <class W>
W& form::control(std::string_view name) const {
    W* w = named<W>(name);
    // The tables are checked as data; a name they lack is a fault of the program.
    if (w == nullptr)
        qFatal("%s has no control %.*s of that kind", layout_.name, int(name.size()), name.data());
    return *w;
}

std::string form::field_text(std::string_view field) const {
    return control<QLineEdit>(field).text().toStdString();
}

void form::set_caption(std::string_view label, const QString& caption) {
    control<result_label>(label).set_caption(caption);
}

QString form::caption(std::string_view label) const { return control<result_label>(label).caption(); }

void form::on_click(std::string_view button, std::function<void()> handler) {
    auto* b = &control<QPushButton>(button);
    connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void form::solve(std::string_view button) {
    const model::calculator* calculator = model::calculator_for(layout_, button);
    const auto fault = model::press(
        layout_, *calculator, [this](std::string_view field) { return field_text(field); },
        [this](std::string_view label, std::string_view text) {
            set_caption(label, QString::fromUtf8(text.data(), qsizetype(text.size())));
        });
    if (fault) report(fault->message);
}

void form::report(const std::string& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Квамель"), QString::fromStdString(message),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("fault"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

}  // namespace kvamel::qt
