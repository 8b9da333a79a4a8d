#include "qt/working_window.h"

#include "model/placement.h"
#include "model/working.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace kvamel::qt {

working_window::working_window(QWidget* calculator)
    : QWidget(calculator, Qt::Window), calculator_(*calculator), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("working"));
    text_->setObjectName(QStringLiteral("working_text"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The model says where a line may break; the window breaks there alone.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read only: a blinking cursor would say it can be typed in.
    text_->setCursorWidth(0);
    QFont larger = text_->font();
    larger.setPointSizeF(larger.pointSizeF() * model::working_font_scale);
    text_->setFont(larger);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    setFocusProxy(text_);
    text_->installEventFilter(this);

    const QFontMetrics metrics(text_->font());
    const model::extent size = model::working_size(metrics.horizontalAdvance(QLatin1Char('0')), metrics.lineSpacing());
    resize(size.width, size.height);
}

void working_window::show_text(const QString& title, const std::string& marked) {
    setWindowTitle(title);
    text_->setAccessibleName(title);
    // Laid out ahead for this very text: only shown. Otherwise anew, as a
    // text shown again starts at its top with nothing selected.
    if (!ahead_ || marked != marked_) lay_out(marked);
    ahead_ = false;
    if (!placed_) place_beside();
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
}

void working_window::lay_out_ahead(const QString& title, const std::string& marked) {
    if (isVisible() || (ahead_ && marked == marked_)) return;
    setWindowTitle(title);
    text_->setAccessibleName(title);
    lay_out(marked);
    ahead_ = true;
    // Drawn as it will be shown: the lines of its first screen laid out, and
    // their glyphs and the scroll bar's and frame's looks made.
    QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
    render(&scratch);
}

void working_window::lay_out(const std::string& marked) {
    marked_ = marked;
    wrapped_width_ = -1;
    // The text's width as it will be shown, before the first show too, so
    // that the lines are broken once and not again when the window maps.
    if (!isVisible()) {
        ensurePolished();
        layout()->activate();
    }
    wrap();
    text_->setAccessibleDescription(text());
}

QString working_window::text() const { return QString::fromStdString(model::plain_working(marked_)); }

void working_window::wrap() {
    // The room beside a scroll bar, shown or not: the lines do not change
    // when one comes or goes.
    const int margin = 2 * int(text_->document()->documentMargin()) + 2;
    const int width = text_->contentsRect().width() -
                      text_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_) - margin;
    if (width == wrapped_width_) return;
    wrapped_width_ = width;
    const QFontMetrics metrics(text_->font());
    text_->setPlainText(QString::fromStdString(model::wrapped_working(marked_, [&](std::string_view line) {
        return metrics.horizontalAdvance(QString::fromUtf8(line.data(), qsizetype(line.size()))) <= width;
    })));
}

// The text's own width decides, once its layout has given it one.
bool working_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::Resize) wrap();
    return QWidget::eventFilter(watched, event);
}

void working_window::keyPressEvent(QKeyEvent* event) {
    // The text passes Esc on, as a dialog's would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void working_window::place_beside() {
    placed_ = true;
    const auto rectangle = [](const QRect& r) { return model::rectangle{r.left(), r.top(), r.width(), r.height()}; };
    const QScreen* screen = calculator_.screen();
    std::optional<model::rectangle> room;
    if (screen && screen->availableGeometry().isValid()) room = rectangle(screen->availableGeometry());
    const QSize size = frameGeometry().size();
    // Qt's pixels are already scaled: the gap is the model's as it stands.
    const model::point at =
        model::place_working(rectangle(calculator_.frameGeometry()), {size.width(), size.height()}, room);
    move(at.x, at.y);
}

}  // namespace kvamel::qt
