/*
 * Builds a top-level window from a layout table and serves as the view a window controller draws
 * through. build() creates the controls, fits their captions, then wires focus, menus, edits and
 * clicks to the controller, which calls back into methods that find controls by object name.
 * foresee() asks the same caption questions from the table alone, so that a window built later
 * finds them answered in the store both share. Fonts and geometry must be set before captions are
 * measured; text colours are chosen at the end of build() and again when the palette changes.
 */
#include "qt/form.h"

#include "model/calculators.h"
#include "model/caption_fitting.h"
#include "model/placement.h"
#include "model/spoken.h"
#include "qt/colours.h"
#include "qt/fonts.h"
#include "qt/result_label.h"
#include "qt/working_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace kvamel::qt {

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }
// Goes by the length, since a string_view need not end in a null character.
QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The text role that a coloured label's background pairs with in the layouts.
constexpr const char* paired_text_role = "kvamel_paired_text_role";
// The mark of a field that was read only in part.
constexpr const char* partly_read = "partly_read";

// CustomizeWindowHint turns off the default title bar hints, so the window gets just the ones
// listed here; a maximise button is not among them.
constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// How every label lays out its caption.
constexpr Qt::Alignment label_alignment = Qt::AlignLeft | Qt::AlignTop;

// Position and size are converted separately, so the size in pixels does not depend on where the
// control stands. The position is relative to the control's parent, a frame or the window.
QRect box(const model::control& c) {
    using model::to_pixels;
    return QRect(to_pixels(c.left), to_pixels(c.top), to_pixels(c.width), to_pixels(c.height));
}

// Works with palette roles where it can, so that a label follows a change of scheme; only a fixed
// text colour is written into the label's own palette.
void colour_label(QLabel& label, const model::look& l) {
    if (l.back != model::no_colour) {
        const palette_roles roles = system_colour_roles(l.back);
        // A label leaves its background unpainted unless this is set, and the role below would
        // have no visible effect.
        label.setAutoFillBackground(true);
        label.setBackgroundRole(roles.colour);
        label.setForegroundRole(roles.text_on_it);
        // Kept apart from the foreground role because choose_text_colours() may replace that role,
        // yet must try the original pairing first each time it runs.
        label.setProperty(paired_text_role, int(roles.text_on_it));
    }
    // Comes after the background, so that a text colour given by the layout replaces the role
    // paired with that background.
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

// Gives red, green and blue from 0 to 255, whichever colour model the QColor holds.
model::rgb rgb_of(const QColor& c) {
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// A line edit paints with Base and Text, so the wanted brushes are copied into those two roles of
// its own palette instead of changing its roles as for a label. Where the wanted roles are Base
// and Text already, the field is left to inherit its palette.
void colour_field(QLineEdit& field, const model::look& l) {
    if (l.back == model::no_colour) return;
    const palette_roles roles = system_colour_roles(l.back);
    if (roles.colour == QPalette::Base && roles.text_on_it == QPalette::Text) return;
    QPalette palette = field.palette();
    palette.setBrush(QPalette::Base, palette.brush(roles.colour));
    palette.setBrush(QPalette::Text, palette.brush(roles.text_on_it));
    field.setPalette(palette);
}

// A window's captions as the fitting asks about them: their rooms, the
// start fonts, and what is done with each font found. Answers are
// remembered for the run, so that a window made after it was foreseen, or
// made again, measures nothing.
class captions_view final : public model::caption_view {
public:
    using rooms_fn = std::function<std::vector<caption_box>(const model::caption_question&)>;
    using use_fn = std::function<void(const model::caption_question&, const std::vector<caption_box>&, const QFont&)>;

    // The fonts are copied, so the references that start() hands out last as long as this view.
    // The two functions are what differs between a real window and a foreseen one: where the rooms
    // come from, and what is done with the font found.
    captions_view(const QFont& window, const QFont& badge, rooms_fn rooms_of, use_fn apply)
        : window_(window), badge_(badge), rooms_of_(std::move(rooms_of)), apply_(std::move(apply)) {}

    // The candidate holds only size and stretch; font_at puts them on the question's start font,
    // which supplies the face and the rest. The call is qualified because this member hides the
    // free function of the same name.
    bool captions_fit(const model::caption_question& q, const model::font_choice& font, double wide,
                      double tall) override {
        return qt::captions_fit(rooms(q), font_at(start(q), font), wide, tall);
    }
    // Two optionals are nested here. An empty outer one means the question was never answered and
    // must be searched; an empty inner one means the answer is known and the start font fits,
    // which is returned as the start font with changed false.
    std::optional<model::fitted_font> known_fit(const model::caption_question& q,
                                                const model::font_choice& start_font) override {
        const std::optional<std::optional<QFont>> known = remembered_fit(start(q), rooms(q));
        if (!known) return std::nullopt;
        return model::fitted_font{*known ? font_choice_of(**known) : start_font, bool(*known)};
    }
    // Ends a question: the answer is stored, with nullopt standing for a start font that fits, and
    // then applied. The apply function gets a real font in both cases.
    void use_font(const model::caption_question& q, const model::font_choice& font, bool changed) override {
        const std::optional<QFont> fitted = changed ? std::optional<QFont>(font_at(start(q), font)) : std::nullopt;
        remember_fit(start(q), rooms(q), fitted);
        apply_(q, rooms(q), fitted.value_or(start(q)));
        // The next question may lie at the same address as this one; without the reset, rooms()
        // would take it for the old question and return the old rooms.
        asked_ = nullptr;
    }

    model::font_choice window_font() const { return font_choice_of(window_); }
    model::font_choice badge_font() const { return font_choice_of(badge_); }

private:
    const QFont& start(const model::caption_question& q) const { return q.badge ? badge_ : window_; }
    // A question's rooms, made once while it is being answered.
    const std::vector<caption_box>& rooms(const model::caption_question& q) {
        // Questions are told apart by address alone, so a question must stay in place and
        // unchanged until use_font() has closed it. The reference returned holds only until
        // another question is asked about.
        if (asked_ != &q) {
            rooms_ = rooms_of_(q);
            asked_ = &q;
        }
        return rooms_;
    }

    QFont window_;
    QFont badge_;
    rooms_fn rooms_of_;
    use_fn apply_;
    const model::caption_question* asked_ = nullptr;
    std::vector<caption_box> rooms_;
};

}  // namespace

// The layout is kept by reference, so the table must outlive the window. The controller gets this
// window as its view before a single control exists, which is why the controls are made in the
// body, after both members are ready.
form::form(const model::window_layout& layout)
    : QWidget(nullptr, window_flags), layout_(layout), controller_(layout, *this) {
    build();
}

void form::build() {
    using model::control_kind;
    setObjectName(utf8(layout_.name));
    setWindowTitle(utf8(layout_.caption));
    // Set before any control is created: the children inherit it, and the caption fitting below
    // starts from it.
    setFont(window_font());
    resize(model::to_pixels(layout_.width), model::to_pixels(layout_.height));

    std::map<std::string_view, QWidget*> frames;
    std::vector<QLineEdit*> fields;
    for (const model::control* c : model::creation_order(layout_)) {
        // A frame must come before its contents in the creation order; otherwise at() throws,
        // since only frames already made are in the map.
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
            // Qt's default limit is 32767 characters, and a longer paste would be cut short
            // without a word.
            field->setMaxLength(std::numeric_limits<int>::max());
            field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            colour_field(*field, c->colours_font);
            // Gathered to be raised after the loop, because a sibling created later is stacked
            // above an earlier one and would cover a field raised at once.
            fields.push_back(field);
            w = field;
            break;
        }
        case control_kind::caption_label:
        case control_kind::badge:
        case control_kind::result_label: {
            QLabel* label =
                c->kind == control_kind::result_label ? new result_label(parent) : new QLabel(utf8(c->caption), parent);
            // With Qt's automatic format, a caption that looks like markup would be drawn as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(label_alignment);
            label->setFocusPolicy(Qt::NoFocus);
            colour_label(*label, c->colours_font);
            // By mouse only, so the label stays out of the tab order.
            if (c->selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            w = label;
            break;
        }
        }
        w->setObjectName(utf8(c->name));
        w->setGeometry(box(*c));
    }
    // Where a field overlaps a label, the field lies on top.
    for (QLineEdit* field : fields) field->raise();

    // Runs after the loop because rooms are read from the controls' real sizes. The badge font is
    // resolved against the window font, which fills in what the badge leaves unset; foresee() does
    // the same, so the remembered answers are found under the same font key.
    captions_view captions(
        font(), badge_font().resolve(font()),
        [this](const model::caption_question& q) {
            std::vector<caption_box> rooms;
            for (const model::control* c : q.controls) {
                if (c->kind == control_kind::command_button) {
                    const QPushButton& b = control<QPushButton>(c->name);
                    rooms.push_back(button_caption(b.text(), b.size(), b.style(), &b));
                } else {
                    rooms.push_back(label_caption(control<QLabel>(c->name)));
                }
            }
            return rooms;
        },
        [this](const model::caption_question& q, const std::vector<caption_box>&, const QFont& fitted) {
            // A control that already has this font is skipped, so one whose start font fits goes
            // on inheriting from the window instead of getting a font of its own.
            for (const model::control* c : q.controls)
                if (QWidget& w = control<QWidget>(c->name); w.font() != fitted) w.setFont(fitted);
        });
    model::fit_captions(layout_, captions.window_font(), captions.badge_font(), captions);

    // Each call links just one pair, so the chain is built in order: for A, B, C the calls are (A,
    // B) and then (B, C). The first control takes the focus.
    QWidget* previous = nullptr;
    for (const model::control* c : model::focus_chain(layout_)) {
        QWidget* w = named(c->name);
        if (previous)
            QWidget::setTabOrder(previous, w);
        else
            w->setFocus();
        previous = w;
    }

    // The buddy ties a prompt to its field, which lets a screen reader name the field by the
    // prompt.
    for (const model::prompt& p : layout_.prompts) named<QLabel>(p.label)->setBuddy(named<QLineEdit>(p.field));
    // A formula caption is said in words; the eye gets the caption.
    for (const model::result& r : layout_.results)
        named<QLabel>(r.named_by)->setAccessibleName(utf8(model::spoken_caption(layout_, r.named_by)));
    // The label knows nothing of the controller; it gets one function to ask for its menu and one
    // to hand back the command chosen. Both own a copy of the name, so they do not rely on the
    // layout's view of it.
    for (const model::result& r : layout_.results) {
        control<result_label>(r.label).set_menu(
            [this, name = std::string(r.label)] { return controller_.menu_of(name); },
            [this, name = std::string(r.label)](model::result_command command) { controller_.choose(name, command); });
    }
    // textChanged also reports text set by the program, which textEdited would not.
    for (QLineEdit* field : fields)
        connect(field, &QLineEdit::textChanged, this,
                [this, name = field->objectName().toStdString()] { controller_.field_edited(name); });

    bool calculates = false;
    for (const model::control* c : model::focus_chain(layout_)) {
        if (model::calculator_for(layout_, c->name)) {
            calculates = true;
            on_click(c->name, [this, button = std::string(c->name)] {
                // The press comes first, so that the working laid out later is that of the new
                // calculation and not of the one before.
                controller_.press(button);
                working_ahead_of_ = button;
                // Starting a running timer begins its wait anew. With presses at 0 ms and 60 ms
                // there is one timeout, at about 160 ms, and it serves the second button, whose
                // name has replaced the first.
                working_ahead_.start();
            });
        }
    }
    if (calculates) {
        // Later than a repaint of the results, sooner than anyone asks for
        // the working; a press before then starts it again.
        working_ahead_.setSingleShot(true);
        working_ahead_.setInterval(std::chrono::milliseconds(100));
        connect(&working_ahead_, &QTimer::timeout, this, [this] {
            if (working_ == nullptr) working_ = new working_window(this);
            working_->lay_out_ahead(utf8(model::working_title), controller_.working_text_of(working_ahead_of_));
        });
    }
    controller_.set_window_font(font_choice_of(font()));
    // From here on changeEvent() passes font changes to the controller; the setFont() at the top
    // of this method came too early for that.
    built_ = true;
    choose_text_colours();
}

// Saves measuring only if it forms exactly the questions build() will form: the same start fonts,
// texts, flags and room sizes. A change to how build() sets up a label or a button must therefore
// be made here too, or the remembered answers are missed.
void form::foresee(const model::window_layout& layout) {
    using model::control_kind;
    const QFont font = window_font();
    QStyle* style = QApplication::style();
    // Each caption drawn once at its font, as its control will draw it, so that
    // the glyphs are rendered before the window needs them.
    QImage scratch(model::to_pixels(layout.width), model::to_pixels(layout.height), QImage::Format_RGB32);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it paints on. The picture itself is thrown away.
    QPainter painter(&scratch);
    const auto draw = [&](const QFont& at, const caption_box& c) {
        painter.setFont(at);
        // A button's caption carries -1, which is no set of alignment flags, so it is drawn
        // centred instead.
        painter.drawText(QRect(QPoint(0, 0), c.room), c.flags < 0 ? int(Qt::AlignCenter) : c.flags, c.text);
    };
    captions_view captions(
        font, badge_font().resolve(font),
        [&](const model::caption_question& q) {
            std::vector<caption_box> rooms;
            // The sizes come from the table, as no control exists. A plain label has neither frame
            // nor margin, so its whole box equals the contents rectangle that build() measures; a
            // button's inner room is asked of the style without a widget.
            for (const model::control* c : q.controls)
                rooms.push_back(
                    c->kind == control_kind::command_button
                        ? button_caption(utf8(c->caption), box(*c).size(), style)
                        : caption_box{utf8(c->caption), int(label_alignment) | Qt::TextWordWrap, box(*c).size()});
            return rooms;
        },
        [&](const model::caption_question&, const std::vector<caption_box>& rooms, const QFont& fitted) {
            for (const caption_box& c : rooms) draw(fitted, c);
        });
    model::fit_captions(layout, captions.window_font(), captions.badge_font(), captions);
    const bool frames = std::any_of(layout.controls.begin(), layout.controls.end(),
                                    [](const model::control& c) { return c.kind == control_kind::frame; });
    if (!layout.results.empty()) {
        // The working's face, larger than the window's as the model says,
        // loaded and the characters its texts are written in drawn once.
        QFont larger = font;
        larger.setPointSizeF(larger.pointSizeF() * model::working_font_scale);
        painter.setFont(larger);
        painter.drawText(QPoint(0, 0), QStringLiteral("0123456789 +-−·×÷=()[]^.,:;…⁰¹²³⁴⁵⁶⁷⁸⁹⁻ "
                                                      "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ "
                                                      "абвгдеёжзийклмнопрстуфхцчшщъыьэюя "
                                                      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
    }
    if (frames) {
        // The style may load an image for a frame's border the first time it draws one.
        QStyleOptionFrame frame;
        frame.rect = QRect(0, 0, 32, 32);
        frame.fontMetrics = QFontMetrics(font);
        style->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter);
    }
}

void form::choose_text_colours() {
    // The scheme's text roles first; then its faces, for a scheme whose text
    // roles all lie too near a background (a light tone in a dark scheme).
    static constexpr QPalette::ColorRole others[] = {
        QPalette::WindowText,      QPalette::ButtonText,  QPalette::Text,   QPalette::BrightText,
        QPalette::HighlightedText, QPalette::ToolTipText, QPalette::Window, QPalette::Base,
        QPalette::Button,          QPalette::Shadow,      QPalette::Dark,   QPalette::Light};
    // The search is recursive and also reaches labels inside child windows, such as a message box.
    // Those lack the property and are passed over, as are labels without a background colour of
    // their own.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QVariant paired = label->property(paired_text_role);
        if (!paired.isValid()) continue;
        // The paired role stays at the front, and the loop leaves out both its repeat and the
        // label's background role, in which text would vanish.
        std::vector<QPalette::ColorRole> roles{QPalette::ColorRole(paired.toInt())};
        for (const QPalette::ColorRole r : others)
            if (r != roles.front() && r != label->backgroundRole()) roles.push_back(r);
        const QPalette& p = palette();
        std::vector<model::rgb> texts;
        for (const QPalette::ColorRole r : roles) texts.push_back(rgb_of(p.color(QPalette::Active, r)));
        // The choice is an index into texts, which runs parallel to roles. For a label on Button
        // paired with ButtonText, roles begins ButtonText, WindowText, Text, so an answer of 2
        // picks Text.
        const QPalette::ColorRole chosen =
            roles[model::readable_choice(rgb_of(p.color(QPalette::Active, label->backgroundRole())), texts)];
        if (label->foregroundRole() != chosen) label->setForegroundRole(chosen);
        if (auto* result = qobject_cast<result_label*>(label); result && result->stale()) result->show_staleness();
    }
}

// The base class goes first, so that the window has taken in the change before colours are chosen
// or the controller refits its results.
void form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) choose_text_colours();
    // The results follow a new window font; build() gives the first itself.
    if (event->type() == QEvent::FontChange && built_) controller_.set_window_font(font_choice_of(font()));
}

void form::show_window() {
    // Read before show(), which would make it true in any case. Qt counts a minimised window as
    // visible, so that one is raised too. Clearing only the minimised bit keeps a maximised window
    // maximised.
    const bool was_visible = isVisible();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (was_visible) raise();
    activateWindow();
}

template <class W>
W& form::control(std::string_view name) const {
    // Null both when no control has the name and when the one that has it is of another type.
    // qFatal ends the program, so the dereference below is never reached with a null pointer.
    W* w = named<W>(name);
    // The tables are checked as data; a name they lack is a fault of the program.
    if (w == nullptr) qFatal("%s has no control %.*s of that kind", layout_.name, int(name.size()), name.data());
    return *w;
}

std::string form::field_text(std::string_view field) { return control<QLineEdit>(field).text().toStdString(); }

// Judges the text as a single line. Factors above 1 make the test stricter: in a room 120 pixels
// wide, a factor of 1.25 lets the text be at most 96 wide. The candidate is built on the window's
// font, as in show_result(), so what is measured is what gets drawn.
bool form::result_fits(std::string_view label, std::string_view text, const model::font_choice& font, double wide,
                       double tall) {
    const QRect room = control<result_label>(label).contentsRect();
    const QFontMetrics metrics(font_at(this->font(), font));
    return metrics.horizontalAdvance(utf8(text)) <= room.width() / wide && metrics.height() <= room.height() / tall;
}

void form::show_result(std::string_view label, const model::result_view& result) {
    control<result_label>(label).show_result(result, font_at(font(), result.font));
}

void form::mark_field(std::string_view field_name, std::string_view note) {
    QLineEdit& field = control<QLineEdit>(field_name);
    // The action is a child of the field and is found again by its object name, so a field has at
    // most one mark and a further note only changes its words.
    QAction* mark = field.findChild<QAction*>(QLatin1String(partly_read));
    if (note.empty()) {
        if (mark) {
            field.removeAction(mark);
            delete mark;
            mark = nullptr;
        }
    } else if (mark == nullptr) {
        mark = field.addAction(field.style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
        mark->setObjectName(QLatin1String(partly_read));
    }
    if (mark) mark->setToolTip(utf8(note));
    // An empty note clears the tool tip and the spoken description along with the mark.
    field.setToolTip(utf8(note));
    field.setAccessibleDescription(utf8(note));
}

void form::show_note(std::string_view field_name, std::string_view note) {
    // Under the field, so that it covers neither the field nor its prompt,
    // and up until the model says it goes, not for as long as Qt would.
    const QLineEdit& field = control<QLineEdit>(field_name);
    // The point is the field's lower left corner. The empty rectangle matters: with a real one, Qt
    // would hide the note once the pointer left that area.
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), utf8(note), const_cast<QLineEdit*>(&field),
                       QRect(), std::numeric_limits<int>::max());
    // Installed on the application, so that acts in its other windows are seen as well. Installing
    // the same filter again only moves it to the front, so after several notes one removal is
    // still enough.
    qApp->installEventFilter(this);
}

bool form::eventFilter(QObject* watched, QEvent* event) {
    // Whatever the pupil does next, wherever it lands, may take the note away.
    std::optional<model::user_act> act;
    switch (event->type()) {
    case QEvent::KeyPress: act = model::user_act::key; break;
    case QEvent::MouseButtonPress: act = model::user_act::click; break;
    case QEvent::TouchBegin: act = model::user_act::tap; break;
    default: break;
    }
    if (act && model::note_goes_at(*act)) {
        qApp->removeEventFilter(this);
        QToolTip::hideText();
    }
    // The event is only watched, not consumed, so the click or key that takes the note away still
    // does its own work.
    return QWidget::eventFilter(watched, event);
}

void form::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    model::key_press pressed;
    // Qt numbers the letter keys in sequence, so Key_C gives 'A' + 2, which is 'C', with or
    // without Shift. Any other key becomes '\0' and goes past the controller to the base class.
    pressed.key = key >= Qt::Key_A && key <= Qt::Key_Z ? char('A' + (key - Qt::Key_A)) : '\0';
    pressed.control = modifiers.testFlag(Qt::ControlModifier);
    pressed.shift = modifiers.testFlag(Qt::ShiftModifier);
    pressed.alt = modifiers.testFlag(Qt::AltModifier);
    const QWidget* focused = focusWidget();
    if (pressed.key != '\0' && controller_.key(pressed, focused ? focused->objectName().toStdString() : std::string()))
        return event->accept();
    QWidget::keyPressEvent(event);
}

QString form::caption(std::string_view label) const { return utf8(controller_.result_text(label)); }

void form::on_click(std::string_view button, std::function<void()> handler) {
    auto* b = &control<QPushButton>(button);
    // The wrapper drops the checked argument of clicked. With this window as context, the
    // connection ends when the window is destroyed.
    connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void form::show_message(std::string_view button, std::string_view title, std::string_view text) {
    QPushButton& pressed = control<QPushButton>(button);
    // Opened without waiting, so the handler of the press returns while the box is still up. The
    // box therefore lives on the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, utf8(title), utf8(text), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("fault"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Back to the button, also where no window manager gives the focus back.
    connect(box, &QDialog::finished, &pressed, [&pressed] {
        pressed.window()->activateWindow();
        pressed.setFocus(Qt::OtherFocusReason);
    });
    box->open();
}

void form::put_on_clipboard(std::string_view text) { QGuiApplication::clipboard()->setText(utf8(text)); }

// Qt tells screen readers an announcement from 6.8 on; before it there is no
// such event, and the results and the fault's box are heard by their names.
void form::announce([[maybe_unused]] std::string_view text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The event can live on the stack because it is handled before updateAccessibility() returns.
    QAccessibleAnnouncementEvent event(this, utf8(text));
    QAccessible::updateAccessibility(&event);
#endif
}

void form::show_working(std::string_view title, std::string_view text) {
    // Made here or by the timer after a press, whichever comes first, and then reused. As a child
    // of this window it is deleted together with it.
    if (working_ == nullptr) working_ = new working_window(this);
    working_->show_text(utf8(title), std::string(text));
}

}  // namespace kvamel::qt
