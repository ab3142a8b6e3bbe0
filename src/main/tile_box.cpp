#include "main/tile_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace tavro {

TileBox::TileBox(const QString& caption, const QColor& colour, bool available, QWidget* parent)
    : QFrame(parent), caption_(caption), available_(available)
{
    (void)colour;
    setObjectName(QStringLiteral("tile"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(caption);
    if (!available) setToolTip(caption + QStringLiteral(" is not available in this version"));
    restyle();
}

QPixmap TileBox::picture(const QString& caption, const QColor& colour, bool available, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = available ? colour : QColor(190, 190, 190);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill.darker(115));
    p.fillPath(path, g);
    p.setPen(QPen(fill.darker(150), 1));
    p.drawPath(path);
    // Initials of the caption's first two words ("Stock Arrival" -> "SA", "Bills" -> "B").
    QString initials;
    for (const QString& w : caption.split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts)) {
        initials += w.at(0).toUpper();
        if (initials.size() == 2) break;
    }
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(initials.size() > 1 ? size * 2 / 5 : size / 2);
    p.setFont(f);
    p.setPen(available ? QColor(Qt::white) : QColor(120, 120, 120));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initials);
    return pm;
}

void TileBox::restyle()
{
    const bool focused = hasFocus();
    const QString border = focused ? QStringLiteral("2px solid #1565c0") : QStringLiteral("2px solid transparent");
    const QString back = focused ? QStringLiteral("#dceaff") : QStringLiteral("transparent");
    setStyleSheet(QStringLiteral("QFrame#tile { border: %1; border-radius: 6px; background: %2; }").arg(border, back));
}

void TileBox::focusInEvent(QFocusEvent* e)
{
    QFrame::focusInEvent(e);
    restyle();
}

void TileBox::focusOutEvent(QFocusEvent* e)
{
    QFrame::focusOutEvent(e);
    restyle();
}

void TileBox::activate()
{
    if (activate_) activate_();
}

TileBox* TileBox::neighbour(int key) const
{
    QWidget* win = window();
    const QPoint me = mapTo(win, rect().center());
    TileBox* best = nullptr;
    long best_score = 0;
    for (TileBox* t : win->findChildren<TileBox*>()) {
        if (t == this || !t->isVisibleTo(win) || !t->isEnabled()) continue;
        const QPoint d = t->mapTo(win, t->rect().center()) - me;
        // Along the key's direction (ahead), and how far off to the side.
        int ahead = 0, aside = 0;
        switch (key) {
        case Qt::Key_Left: ahead = -d.x(); aside = d.y(); break;
        case Qt::Key_Right: ahead = d.x(); aside = d.y(); break;
        case Qt::Key_Up: ahead = -d.y(); aside = d.x(); break;
        case Qt::Key_Down: ahead = d.y(); aside = d.x(); break;
        default: return nullptr;
        }
        if (ahead <= 0) continue;
        // The same row or column first, then the nearest.
        const long score = long(ahead) + 4L * std::abs(aside);
        if (!best || score < best_score) {
            best = t;
            best_score = score;
        }
    }
    return best;
}

void TileBox::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QFrame::keyPressEvent(e);   // the window's shortcuts
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (TileBox* t = neighbour(e->key())) t->setFocus(Qt::TabFocusReason);
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        e->accept();
        activate();
        return;
    default:
        QFrame::keyPressEvent(e);
    }
}

void TileBox::mouseReleaseEvent(QMouseEvent* e)
{
    // A click on the picture or the caption is theirs (they raise their own Click); one on the
    // rest of the tile opens it.
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton && rect().contains(at) && !childAt(at)) {
        e->accept();
        activate();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

} // namespace tavro
