// A screen closing itself from inside one of its own handlers: the handler goes on running (it
// may open a message box, whose event loop turns) and the form is freed only after it returned.
#include "platform/forms/kit.h"
#include "support/keys.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavro;
namespace t = tavro::test;

namespace {

enum class Via { key_down, key_up, form_key_down, click, lost_focus, timer, answer };

// Set by the handler after the form was unloaded and a message box's event loop had turned.
bool survived = false;

class frm_closer : public Form {
public:
    frm_closer()
    {
        auto* v = new QVBoxLayout(this);
        v->addWidget(txt_a);
        v->addWidget(txt_b);
        v->addWidget(cmd_close);
        v->addWidget(cmd_ask);
        set_key_preview(true);
        txt_a.on_key_down([this](int& k, int shift) {
            if (via == Via::key_down && k == 'X' && shift == vbAltMask) close_here();
        });
        txt_a.on_key_up([this](int& k, int) {
            if (via == Via::key_up && k == vbKeyF5) close_here();
        });
        txt_b.on_lost_focus([this] {
            if (via == Via::lost_focus) close_here();
        });
        cmd_close.on_click([this] { close_here(); });
        cmd_ask.on_click([this] {
            if (msg_box(QStringLiteral("Close the screen?"), vbYesNo + vbQuestion) == vbYes) close_here();
        });
        tmr.on_timer([this] {
            if (via == Via::timer) close_here();
        });
    }
    TextBox txt_a{this, "txt_a"};
    TextBox txt_b{this, "txt_b"};
    CommandButton cmd_close{this, "cmd_close", "&Close"};
    CommandButton cmd_ask{this, "cmd_ask", "&Ask"};
    Timer tmr{this, "tmr"};
    Via via = Via::click;
    int after_close = 0;

protected:
    void Form_KeyDown(int& k, int) override
    {
        if (via == Via::form_key_down && k == vbKeyF9) close_here();
    }

private:
    // Unloads, then does what handlers do after it: a message (its loop turns) and a field.
    void close_here()
    {
        QPointer<Form> self(this);
        unload();
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
        survived = !self.isNull();
        msg_box(QStringLiteral("Closed"));
        ++after_close;
        txt_a.set_text(QStringLiteral("after"));
    }
};

} // namespace

class TestFormClose : public QObject {
    Q_OBJECT

private slots:
    void closing_from_each_handler_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("key down (Alt+X)") << int(Via::key_down);
        QTest::newRow("key up") << int(Via::key_up);
        QTest::newRow("form's key preview") << int(Via::form_key_down);
        QTest::newRow("click") << int(Via::click);
        QTest::newRow("lost focus") << int(Via::lost_focus);
        QTest::newRow("timer") << int(Via::timer);
        QTest::newRow("message box answer") << int(Via::answer);
    }

    void closing_from_each_handler()
    {
        QFETCH(int, via);
        ScriptedDialogs dialogs;
        survived = false;
        frm_closer& f = form<frm_closer>();
        f.via = Via(via);
        QPointer<frm_closer> p(&f);
        t::show_and_activate(f);
        switch (Via(via)) {
        case Via::key_down:
            t::focus(f.txt_a);
            t::press(Qt::Key_X, Qt::AltModifier);
            break;
        case Via::key_up:
            t::focus(f.txt_a);
            t::f_key(5);
            break;
        case Via::form_key_down:
            t::focus(f.txt_a);
            t::f_key(9);
            break;
        case Via::click:
            t::click(f.cmd_close);
            break;
        case Via::lost_focus:
            t::focus(f.txt_b);
            t::focus(f.txt_a);
            break;
        case Via::timer:
            f.tmr.set_interval(1);
            break;
        case Via::answer:
            dialogs.answer(vbYes);
            t::click(f.cmd_ask);
            break;
        }
        QVERIFY(t::wait_until([] { return survived; }));
        QVERIFY(dialogs.messages().contains(QStringLiteral("Closed")));
        QCOMPARE(form_if_exists<frm_closer>(), nullptr);
        // Freed once the handler is over; a fresh touch starts afresh.
        QVERIFY(t::wait_until([&p] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return p.isNull();
        }));
        frm_closer& again = form<frm_closer>();
        QCOMPARE(again.after_close, 0);
        QVERIFY(!again.loaded());
        again.unload();
    }

    void unloaded_form_raises_nothing_more()
    {
        ScriptedDialogs dialogs;
        frm_closer& f = form<frm_closer>();
        f.via = Via::timer;
        QPointer<frm_closer> p(&f);
        t::show_and_activate(f);
        // The timer keeps ticking into a form that a handler unloaded: no handler runs there.
        f.cmd_close.on_click([&f] {
            f.unload();
            f.tmr.tick();
            f.tmr.tick();
        });
        survived = false;
        t::click(f.cmd_close);
        QVERIFY(!survived);
        QVERIFY(t::wait_until([&p] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return p.isNull();
        }));
    }
};

QTEST_MAIN(TestFormClose)
#include "tst_form_close.moc"
