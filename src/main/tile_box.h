#pragma once
// One tile of the main window's menu as the clerk meets it: a drawn picture with the caption
// under it, the whole tile one click target, the focused tile outlined, the arrow keys moving to
// the nearest tile in their direction (across the menu's frames) and Enter or Space opening it.
// A tile whose screen is not in this version is greyed; it still answers when opened.
#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <functional>

class QLabel;

namespace tavro {

class TileBox : public QFrame {
    Q_OBJECT
public:
    TileBox(const QString& caption, const QColor& colour, bool available, QWidget* parent = nullptr);

    // Runs on Enter, Space and a click on the tile outside its picture and caption controls.
    void on_activate(std::function<void()> action) { activate_ = std::move(action); }
    void activate();
    bool available() const { return available_; }
    QString caption() const { return caption_; }
    // The tile's picture: a rounded square of colour with the caption's initials (grey when
    // the tile's screen is missing).
    static QPixmap picture(const QString& caption, const QColor& colour, bool available, int size = 56);
    // The next visible tile of the same window from this one in the direction of an arrow key
    // (Qt::Key_Left ... Key_Down); null when there is none.
    TileBox* neighbour(int key) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void restyle();
    QString caption_;
    bool available_ = true;
    std::function<void()> activate_;
};

} // namespace tavro
