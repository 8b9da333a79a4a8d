#include "qt/working_window.h"

#include "model/placement.h"
#include "model/working.h"

#include <QEvent>
#include <QKeyEvent>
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
    marked_ = marked;
    wrapped_width_ = -1;
    wrap();
    text_->setAccessibleName(title);
    text_->setAccessibleDescription(text());
    if (!placed_) place_beside();
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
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
