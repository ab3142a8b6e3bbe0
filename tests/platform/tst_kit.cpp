// The control kit driven as a clerk drives a screen: keys and clicks on the real widgets.
#include "platform/db/db.h"
#include "platform/forms/kit.h"
#include "support/keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QtTest>

using namespace tavro;
namespace t = tavro::test;

namespace {

// A small entry form: code (upper-cased as typed), a hidden field, a choice, a quantity whose
// LostFocus fails on "BAD" as a database error would, and Save asking a question.
class frm_kit : public Form {
public:
    frm_kit()
    {
        set_caption(QStringLiteral("Kit"));
        auto* g = new QGridLayout(this);
        g->addWidget(txt_code, 0, 0);
        g->addWidget(txt_hidden, 1, 0);
        g->addWidget(cmb_item, 2, 0);
        g->addWidget(txt_qty, 3, 0);
        g->addWidget(cmd_save, 4, 0);
        g->addWidget(grid, 5, 0);
        txt_hidden.set_visible(false);
        cmb_item.set_style(vbComboDropdownList);
        set_flow({&txt_code, &txt_hidden, &cmb_item, &txt_qty, &cmd_save});

        txt_code.on_key_press([this](int& k) { txt_code_KeyPress(k); });
        txt_code.on_got_focus([this] { events << "txt_code_GotFocus"; });
        txt_code.on_lost_focus([this] { events << "txt_code_LostFocus"; });
        cmb_item.on_click([this] { events << QStringLiteral("cmb_item_Click %1").arg(cmb_item.list_index()); });
        txt_qty.on_lost_focus([this] { txt_qty_LostFocus(); });
        cmd_save.on_click([this] { cmd_save_Click(); });
    }

    TextBox txt_code{this, "txt_code"};
    TextBox txt_hidden{this, "txt_hidden"};
    ComboBox cmb_item{this, "cmb_item"};
    TextBox txt_qty{this, "txt_qty"};
    CommandButton cmd_save{this, "cmd_save", "&Save"};
    FlexGrid grid{this, "grid"};

    QStringList events;
    int loads = 0;
    int activations = 0;
    int saves = 0;
    bool refuse_unload = false;

protected:
    void Form_Load() override
    {
        ++loads;
        for (const char* s : {"APPLE", "GRAPES", "MANGO"}) cmb_item.add_item(QString::fromLatin1(s));
    }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int& cancel, int) override { cancel = refuse_unload ? 1 : 0; }

private:
    void txt_code_KeyPress(int& k)
    {
        if (k >= 'a' && k <= 'z') k -= 32;
        if (k == '*') k = 0;
    }
    void txt_qty_LostFocus()
    {
        if (txt_qty.text() == QLatin1String("BAD")) throw DbError(1146, QStringLiteral("Table 'tavro.salex' doesn't exist"));
    }
    void cmd_save_Click()
    {
        if (msg_box(QStringLiteral("Save the entry?"), vbYesNo + vbQuestion, vbNoIcon, QStringLiteral("Confirm")) == vbYes) ++saves;
    }
};
TAVRO_REGISTER_FORM(frm_kit)

// Key preview: the form sees keys first and may swallow them.
class frm_preview : public Form {
public:
    frm_preview()
    {
        auto* g = new QGridLayout(this);
        g->addWidget(txt_a, 0, 0);
        g->addWidget(txt_b, 1, 0);
        g->addWidget(cmb_firm, 2, 0);
        set_key_preview(true);
        txt_a.on_key_down([this](int& code, int) { seen << QStringLiteral("txt_a %1").arg(code); });
        // A combo outside any flow whose own Enter moves on (the login pane's habit).
        cmb_firm.add_item(QStringLiteral("FIRM ONE"));
        cmb_firm.add_item(QStringLiteral("FIRM TWO"));
        cmb_firm.on_click([this] { seen << QStringLiteral("cmb_firm_Click %1").arg(cmb_firm.list_index()); });
        cmb_firm.on_key_down([this](int& code, int) {
            seen << QStringLiteral("cmb_firm_KeyDown %1").arg(code);
            if (code == vbKeyReturn) txt_b.set_focus();
        });
    }
    TextBox txt_a{this, "txt_a"};
    TextBox txt_b{this, "txt_b"};
    ComboBox cmb_firm{this, "cmb_firm"};
    QStringList seen;

protected:
    void Form_KeyDown(int& code, int shift) override
    {
        seen << QStringLiteral("form %1/%2").arg(code).arg(shift);
        if (code == vbKeyF5) code = 0;   // the form takes F5 for itself
    }
    void Form_KeyPress(int& ascii) override
    {
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;   // every field upper-cased
        if (ascii == 13 && active_control() == &txt_a) send_tab();   // Enter moves on, no flow declared
    }
};

// A party block: a frame declared before the fields it holds (the usual order), a city list and
// a note outside it. Every focus move and list Click is recorded.
class frm_framed : public Form {
public:
    frm_framed()
    {
        auto* outer = new QVBoxLayout(this);
        outer->addWidget(fra_party);
        auto* g = new QGridLayout(fra_party.widget());
        g->addWidget(txt_name, 0, 0);
        g->addWidget(txt_city, 1, 0);
        outer->addWidget(lst_city);
        outer->addWidget(txt_note);
        for (const char* s : {"AGRA", "DELHI", "PUNE"}) lst_city.add_item(QString::fromLatin1(s));
        set_flow({&txt_name, &txt_city, &lst_city, &txt_note});
        for (Control* c : std::initializer_list<Control*>{&txt_name, &txt_city, &lst_city, &txt_note}) {
            c->on_got_focus([this, c] { events << c->name() + QStringLiteral(" GotFocus"); });
            c->on_lost_focus([this, c] { events << c->name() + QStringLiteral(" LostFocus"); });
        }
        lst_city.on_click([this] { events << QStringLiteral("lst_city Click %1").arg(lst_city.list_index()); });
    }
    Frame fra_party{this, "fra_party", "Party"};
    TextBox txt_name{this, "txt_name"};
    TextBox txt_city{this, "txt_city"};
    ListBox lst_city{this, "lst_city"};
    TextBox txt_note{this, "txt_note"};
    QStringList events;
};

// The other order: the frame is declared after its fields, so it goes first when the form is
// destroyed, with one of its fields focused. Handlers read their own fields' text.
class frm_late_frame : public Form {
public:
    explicit frm_late_frame(int* handler_runs) : runs_(handler_runs)
    {
        auto* outer = new QVBoxLayout(this);
        outer->addWidget(txt_out);
        outer->addWidget(fra_block);
        auto* g = new QGridLayout(fra_block.widget());
        g->addWidget(txt_a, 0, 0);
        g->addWidget(cmb_b, 1, 0);
        cmb_b.add_item(QStringLiteral("ONE"));
        for (Control* c : std::initializer_list<Control*>{&txt_out, &txt_a, &cmb_b}) {
            c->on_got_focus([this] { ++*runs_; (void)txt_a.text(); (void)cmb_b.text(); });
            c->on_lost_focus([this] { ++*runs_; (void)txt_a.text(); (void)cmb_b.text(); });
        }
    }
    TextBox txt_out{this, "txt_out"};
    TextBox txt_a{this, "txt_a"};
    ComboBox cmb_b{this, "cmb_b"};
    Frame fra_block{this, "fra_block", "Block"};

private:
    int* runs_;
};

// A login pane: a year combo that drops its list on focus, two text boxes, and Escape asking
// whether to quit (the form sees it first). Every focus move is recorded.
class frm_login_pane : public Form {
public:
    frm_login_pane()
    {
        auto* g = new QGridLayout(this);
        g->addWidget(cmb_year, 0, 0);
        g->addWidget(txt_user, 1, 0);
        g->addWidget(txt_pass, 2, 0);
        set_key_preview(true);
        for (const char* s : {"20252026", "20262027"}) cmb_year.add_item(QString::fromLatin1(s));
        for (Control* c : std::initializer_list<Control*>{&cmb_year, &txt_user, &txt_pass}) {
            c->on_got_focus([this, c] { events << c->name() + QStringLiteral(" GotFocus"); });
            c->on_lost_focus([this, c] { events << c->name() + QStringLiteral(" LostFocus"); });
        }
    }
    ComboBox cmb_year{this, "cmb_year", vbComboDropdownList};
    TextBox txt_user{this, "txt_user"};
    TextBox txt_pass{this, "txt_pass"};
    QStringList events;
    // What happens on the desk while the question is up (a test's stand-in for the real box).
    std::function<void()> while_asking;

protected:
    void Form_KeyDown(int& code, int) override
    {
        if (code != vbKeyEscape) return;
        msg_box(QStringLiteral("Are you sure you want to quit?"), vbYesNo, vbQuestion);
        if (while_asking) while_asking();
    }
};

} // namespace

class TestKit : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (Form* f : loaded_forms()) f->unload();
        t::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void clerk_drives_a_form()
    {
        ScriptedDialogs dialogs;
        frm_kit& f = form<frm_kit>();
        t::show_and_activate(f);
        QCOMPARE(f.loads, 1);

        t::focus(f.txt_code);
        QCOMPARE(f.txt_code.back_color(), vbYellow);
        t::type("ab*c");
        QCOMPARE(f.txt_code.text(), QStringLiteral("ABC"));   // changed and swallowed characters

        // Enter: past the hidden field to the combo, which drops its list.
        t::enter();
        QCOMPARE(t::focused(f), &f.cmb_item);
        QCOMPARE(f.txt_code.back_color(), vbWhite);
        QCOMPARE(f.cmb_item.back_color(), vbYellow);
        QVERIFY(t::wait_until([&] { return f.cmb_item.dropped(); }));
        QCOMPARE(f.cmb_item.list_index(), -1);

        // Down twice and Enter in the open list: GRAPES is chosen, Click once, focus moves on.
        t::down();
        t::down();
        t::enter();
        QCOMPARE(f.cmb_item.list_index(), 1);
        QCOMPARE(f.cmb_item.text(), QStringLiteral("GRAPES"));
        QCOMPARE(f.events.filter(QStringLiteral("cmb_item_Click")), QStringList{QStringLiteral("cmb_item_Click 1")});
        QVERIFY(!f.cmb_item.dropped());
        QCOMPARE(t::focused(f), &f.txt_qty);
        QCOMPARE(f.cmb_item.back_color(), vbWhite);

        // A handler that fails shows one message; the program carries on to the next field.
        t::type("BAD");
        t::enter();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages().at(0).contains(QStringLiteral("1146")));
        QVERIFY(dialogs.messages().at(0).contains(QStringLiteral("salex")));
        QCOMPARE(dialogs.shown().back().icon, int(vbCritical));
        QCOMPARE(t::focused(f), &f.cmd_save);

        // Enter on the button presses it; the question is answered by the script.
        dialogs.answer(vbYes);
        t::enter();
        QCOMPARE(f.saves, 1);
        const ShownDialog& q = dialogs.shown().back();
        QCOMPARE(q.text, QStringLiteral("Save the entry?"));
        QCOMPARE(q.title, QStringLiteral("Confirm"));
        QCOMPARE(q.buttons, int(vbYesNo));
        QCOMPARE(q.icon, int(vbQuestion));
        QCOMPARE(dialogs.pending(), 0);
        // The flow wraps round to the first field.
        QCOMPARE(t::focused(f), &f.txt_code);

        // Moving by Enter into a filled field selects its text, so typing replaces it.
        QCOMPARE(f.txt_code.sel_text(), QStringLiteral("ABC"));

        // A mouse click on the button works the same.
        dialogs.answer(vbNo);
        t::click(f.cmd_save);
        QCOMPARE(f.saves, 1);
        QVERIFY(dialogs.unexpected().empty());
    }

    void active_control_is_the_focused_field()
    {
        frm_framed f;
        t::show_and_activate(f);
        t::focus(f.txt_name);
        QCOMPARE(f.active_control(), &f.txt_name);   // not the frame around it
        t::enter();                                   // the flow goes on from the field
        QCOMPARE(f.active_control(), &f.txt_city);
        f.unload();
    }

    void leaving_a_field_raises_lost_focus_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QStringList>("expected");
        const QStringList forward{"txt_name LostFocus", "txt_city GotFocus"};
        QTest::newRow("enter") << "enter" << forward;
        QTest::newRow("tab") << "tab" << forward;
        QTest::newRow("shift tab") << "back_tab" << QStringList{"txt_name LostFocus", "txt_note GotFocus"};
        QTest::newRow("click") << "click" << QStringList{"txt_name LostFocus", "txt_note GotFocus"};
        QTest::newRow("code") << "code" << forward;
        // Another window takes the focus and gives it back: the field never left the form.
        QTest::newRow("other window") << "window" << QStringList{};
    }
    void leaving_a_field_raises_lost_focus()
    {
        QFETCH(QString, move);
        QFETCH(QStringList, expected);
        frm_framed f;
        t::show_and_activate(f);
        t::focus(f.txt_name);
        f.events.clear();
        if (move == QLatin1String("enter")) t::enter();
        if (move == QLatin1String("tab")) t::tab();
        if (move == QLatin1String("back_tab")) t::back_tab();
        if (move == QLatin1String("click")) {
            QTest::mouseClick(f.txt_note.widget(), Qt::LeftButton);
            t::settle();
        }
        if (move == QLatin1String("code")) t::focus(f.txt_city);
        if (move == QLatin1String("window")) {
            frm_preview other;
            t::show_and_activate(other);
            t::focus(other.txt_b);
            t::show_and_activate(f);
            QCOMPARE(f.active_control(), &f.txt_name);
            other.unload();
        }
        QCOMPARE(f.events, expected);
        QCOMPARE(f.txt_name.back_color(), expected.isEmpty() ? vbYellow : vbWhite);
        f.unload();
    }

    // A message box or another window takes the focus from a field and gives it back: no focus
    // event then. Whether the focus comes back to the field or lands on another one (clicked
    // while the window was up, or set by code as the box closed), the field gets its LostFocus
    // exactly once and turns white, and only the new field is yellow.
    void focus_back_from_another_window_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("then");
        for (const char* first : {"cmb_year", "cmb_year closed", "txt_user"}) {
            const QString f = QString::fromLatin1(first);
            QTest::newRow(qPrintable(f + " / box / tab")) << f << "box" << "tab";
            QTest::newRow(qPrintable(f + " / box / click")) << f << "box" << "click";
            QTest::newRow(qPrintable(f + " / window / tab")) << f << "window" << "tab";
            QTest::newRow(qPrintable(f + " / window / click")) << f << "window" << "click";
            QTest::newRow(qPrintable(f + " / click while away")) << f << "click" << "";
            QTest::newRow(qPrintable(f + " / code while away")) << f << "code" << "";
        }
    }
    void focus_back_from_another_window()
    {
        QFETCH(QString, first);
        QFETCH(QString, away);
        QFETCH(QString, then);
        ScriptedDialogs dialogs;
        frm_login_pane f;
        t::show_and_activate(f);
        const bool combo = first.startsWith(QLatin1String("cmb_year"));
        TextBox& next = combo ? f.txt_user : f.txt_pass;
        Control& start = combo ? static_cast<Control&>(f.cmb_year) : f.txt_user;
        // The combo took the form's first focus and dropped its list: close it, go elsewhere,
        // then into the field.
        QVERIFY(t::wait_until([&] { return f.cmb_year.dropped(); }));
        f.cmb_year.close_up();
        t::focus(f.txt_pass);
        t::focus(start);
        if (combo) {
            QVERIFY(t::wait_until([&] { return f.cmb_year.dropped(); }));
            if (first.endsWith(QLatin1String("closed"))) f.cmb_year.close_up();
        }
        f.events.clear();

        // Escape asks whether to quit (with the combo's list still open); No keeps the form. A
        // scripted box moves no focus: a real window stands in for the box on the desk, and the
        // form is active again once it has gone.
        if (away != QLatin1String("box")) {
            f.while_asking = [&] {
                QWidget box;
                auto* edit = new QLineEdit(&box);
                box.show();
                box.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&box));
                edit->setFocus();
                t::settle();
                if (away == QLatin1String("click")) QTest::mouseClick(next.widget(), Qt::LeftButton);
                if (away == QLatin1String("code")) next.set_focus();
                t::settle();
            };
        }
        dialogs.answer(vbNo);
        t::esc();
        QCOMPARE(dialogs.messages(), QStringList{"Are you sure you want to quit?"});
        if (away != QLatin1String("box")) t::show_and_activate(f);
        QCOMPARE(f.cmb_year.dropped(), false);
        if (then.isEmpty()) {
            QCOMPARE(t::focused(f), &next);
        } else {
            QCOMPARE(f.events, QStringList{});   // the field never left the form
            QCOMPARE(t::focused(f), &start);
            QCOMPARE(start.back_color(), vbYellow);
            if (then == QLatin1String("tab")) t::tab();
            if (then == QLatin1String("click")) {
                QTest::mouseClick(next.widget(), Qt::LeftButton);
                t::settle();
            }
        }
        QCOMPARE(t::focused(f), &next);
        QCOMPARE(f.events, (QStringList{start.name() + " LostFocus", next.name() + " GotFocus"}));
        QCOMPARE(start.back_color(), vbWhite);
        QCOMPARE(next.back_color(), vbYellow);
        f.unload();
    }

    void list_taking_the_focus_keeps_its_choice()
    {
        frm_framed f;
        t::show_and_activate(f);
        t::focus(f.txt_city);
        f.events.clear();
        t::tab();
        QCOMPARE(t::focused(f), &f.lst_city);
        QCOMPARE(f.lst_city.list_index(), -1);
        QCOMPARE(f.lst_city.sel_count(), 0);
        QCOMPARE(f.events, (QStringList{"txt_city LostFocus", "lst_city GotFocus"}));
        t::down();   // the first Down chooses the first row
        QCOMPARE(f.lst_city.list_index(), 0);
        QCOMPARE(f.events.last(), QStringLiteral("lst_city Click 0"));

        // A chosen row stays chosen when the list is left and entered again.
        f.lst_city.set_list_index(2);
        t::focus(f.txt_note);
        f.events.clear();
        t::focus(f.lst_city);
        QCOMPARE(f.lst_city.list_index(), 2);
        QCOMPARE(f.events.filter(QStringLiteral("Click")), QStringList{});
        f.unload();
    }

    void frame_declared_after_its_fields()
    {
        int runs = 0;
        auto* f = new frm_late_frame(&runs);
        t::show_and_activate(*f);
        t::focus(f->txt_a);
        QVERIFY(runs > 0);
        QCOMPARE(f->active_control(), &f->txt_a);
        // Going away raises no focus event on a form that is half gone, and nothing crashes.
        runs = 0;
        delete f;
        t::settle();
        QCOMPARE(runs, 0);

        // The same with the combo focused and its list open.
        f = new frm_late_frame(&runs);
        t::show_and_activate(*f);
        t::focus(f->cmb_b);
        QVERIFY(t::wait_until([&] { return f->cmb_b.dropped(); }));
        runs = 0;
        delete f;
        t::settle();
        QCOMPARE(runs, 0);
    }

    void focus_colours_can_be_turned_off()
    {
        frm_kit& f = form<frm_kit>();
        f.set_focus_colours(false);
        t::show_and_activate(f);
        t::focus(f.txt_qty);
        QCOMPARE(f.txt_qty.back_color(), vbWhite);
        f.txt_code.set_focus_colours(true);   // one control may keep them
        t::focus(f.txt_code);
        QCOMPARE(f.txt_code.back_color(), vbYellow);
    }

    void typed_combo_text()
    {
        frm_kit& f = form<frm_kit>();
        f.cmb_item.set_style(vbComboDropdown);
        t::show_and_activate(f);
        t::focus(f.cmb_item);
        QVERIFY(t::wait_until([&] { return f.cmb_item.dropped(); }));
        t::type("MAN");
        QCOMPARE(f.cmb_item.text(), QStringLiteral("MAN"));
        QCOMPARE(f.cmb_item.list_index(), -1);   // typed, not chosen
        t::type("GO");
        QCOMPARE(f.cmb_item.list_index(), 2);    // the typed text is an item
        t::enter();
        QCOMPARE(t::focused(f), &f.txt_qty);
        QCOMPARE(f.cmb_item.text(), QStringLiteral("MANGO"));
    }

    void combo_list_index_and_click_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("dropdown") << int(vbComboDropdown);
        QTest::newRow("dropdown list") << int(vbComboDropdownList);
    }
    void combo_list_index_and_click()
    {
        QFETCH(int, style);
        ComboBox c(nullptr, QStringLiteral("c"), style);
        int clicks = 0;
        c.on_click([&] { ++clicks; });
        c.add_item(QStringLiteral("ONE"));
        c.add_item(QStringLiteral("TWO"));
        c.set_item_data(1, 42);
        QCOMPARE(c.list_index(), -1);   // adding chooses nothing
        QCOMPARE(c.text(), QString());
        QCOMPARE(c.new_index(), 1);

        c.set_list_index(1);
        QCOMPARE(clicks, 1);
        QCOMPARE(c.text(), QStringLiteral("TWO"));
        QCOMPARE(c.item_data(c.list_index()), 42);
        c.set_list_index(1);            // the same index again still raises Click
        QCOMPARE(clicks, 2);

        c.add_item(QStringLiteral("ZERO"), 0);   // inserting before keeps the same item chosen
        QCOMPARE(c.list_index(), 2);
        QCOMPARE(c.item_data(2), 42);
        c.remove_item(2);
        QCOMPARE(c.list_index(), -1);

        c.set_text(QStringLiteral("one"));       // an item's text chooses it, without Click
        QCOMPARE(c.list_index(), 1);
        QCOMPARE(clicks, 2);
        c.set_list_index(-1);           // clearing the choice from code raises Click too
        QCOMPARE(c.list_index(), -1);
        QCOMPARE(c.text(), QString());
        QCOMPARE(clicks, 3);
        int seen_index = 0;
        c.on_click([&] { seen_index = c.list_index(); });
        c.set_list_index(-1);
        QCOMPARE(seen_index, -1);       // the handler reads the cleared index

        QVERIFY_THROWS_EXCEPTION(VbError, c.set_list_index(5));
        c.clear();
        QCOMPARE(c.list_count(), 0);
        QCOMPARE(c.list(0), QString());
    }

    void sorted_combo()
    {
        ComboBox c(nullptr, QStringLiteral("c"));
        c.set_sorted(true);
        for (const char* s : {"pear", "Apple", "mango"}) c.add_item(QString::fromLatin1(s));
        QCOMPARE(c.list(0), QStringLiteral("Apple"));
        QCOMPARE(c.list(2), QStringLiteral("pear"));
        QCOMPARE(c.new_index(), 1);
    }

    void grid_members()
    {
        FlexGrid g(nullptr, QStringLiteral("g"));
        QCOMPARE(g.rows(), 2);
        QCOMPARE(g.cols(), 2);
        QCOMPARE(g.row(), 1);
        g.set_cols(4);
        g.set_rows(3);
        g.set_text_matrix(0, 1, QStringLiteral("Lot"));
        g.set_text_matrix(2, 3, QStringLiteral("12.50"));
        QCOMPARE(g.text_matrix(2, 3), QStringLiteral("12.50"));
        QCOMPARE(g.text_matrix(1, 1), QString());
        QVERIFY_THROWS_EXCEPTION(VbError, g.text_matrix(3, 0));
        QVERIFY_THROWS_EXCEPTION(VbError, g.set_text_matrix(0, 4, QStringLiteral("x")));

        g.add_item(QStringLiteral("4\tA\t\t7"));
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.text_matrix(3, 0), QStringLiteral("4"));
        QCOMPARE(g.text_matrix(3, 3), QStringLiteral("7"));
        g.add_item(QStringLiteral("ins"), 1);
        QCOMPARE(g.text_matrix(1, 0), QStringLiteral("ins"));
        QCOMPARE(g.text_matrix(3, 3), QStringLiteral("12.50"));
        g.remove_item(1);
        QCOMPARE(g.text_matrix(2, 3), QStringLiteral("12.50"));
        QVERIFY_THROWS_EXCEPTION(VbError, g.remove_item(0));   // a fixed row

        g.set_col_width(1, 1500);
        QCOMPARE(g.col_width(1), 1500);
        g.set_col_width(2, 0);
        QCOMPARE(g.col_width(2), 0);

        // Cell properties belong to the current cell only.
        g.set_row(2);
        g.set_col(3);
        QCOMPARE(g.text(), QStringLiteral("12.50"));
        g.set_cell_back_color(vbRed);
        g.set_cell_fore_color(vbWhite);
        QCOMPARE(g.cell_back_color(), vbRed);
        QCOMPARE(g.cell_alignment(), int(flexAlignRightCenter));   // a number, general alignment
        g.set_col(1);
        QCOMPARE(g.cell_back_color(), vbWhite);
        g.set_col(3);
        QCOMPARE(g.cell_fore_color(), vbWhite);

        g.clear();
        QCOMPARE(g.rows(), 4);
        QCOMPARE(g.text_matrix(2, 3), QString());
        QCOMPARE(g.cell_back_color(), vbWhite);

        // Shrinking drops rows and keeps the current row inside the grid.
        g.set_rows(2);
        QCOMPARE(g.row(), 1);
        QVERIFY_THROWS_EXCEPTION(VbError, g.remove_item(1));   // the last non-fixed row
    }

    void grid_cell_events()
    {
        frm_kit& f = form<frm_kit>();
        FlexGrid& g = f.grid;
        g.set_rows(5);
        g.set_cols(3);
        QStringList seen;
        g.on_leave_cell([&] { seen << QStringLiteral("leave %1,%2").arg(g.row()).arg(g.col()); });
        g.on_enter_cell([&] { seen << QStringLiteral("enter %1,%2").arg(g.row()).arg(g.col()); });
        int clicks = 0, dbl = 0;
        g.on_click([&] { ++clicks; });
        g.on_dbl_click([&] { ++dbl; });
        t::show_and_activate(f);

        g.set_row(3);   // from code, as before
        QCOMPARE(seen, (QStringList{"leave 1,1", "enter 3,1"}));
        seen.clear();
        t::click_cell(g, 2, 2);
        QCOMPARE(g.row(), 2);
        QCOMPARE(g.col(), 2);
        QCOMPARE(clicks, 1);
        QCOMPARE(seen, (QStringList{"leave 3,1", "enter 2,2"}));
        QCOMPARE(g.mouse_row(), 2);
        seen.clear();
        t::down();      // the grid has the focus now: arrows move the current cell
        QCOMPARE(g.row(), 3);
        QCOMPARE(seen, (QStringList{"leave 2,2", "enter 3,2"}));
        t::dbl_click_cell(g, 1, 1);
        QCOMPARE(dbl, 1);
        t::click_cell(g, 0, 2);   // a fixed cell never becomes current
        QCOMPARE(g.row(), 1);
        QCOMPARE(g.mouse_row(), 0);
    }

    void grid_merge()
    {
        FlexGrid g(nullptr, QStringLiteral("g"));
        g.set_rows(5);
        g.set_cols(3);
        for (int r = 1; r < 5; ++r) g.set_text_matrix(r, 0, r < 4 ? QStringLiteral("A") : QStringLiteral("B"));
        g.set_merge_cells(flexMergeFree);
        g.set_merge_col(0, true);
        t::settle();
        QCOMPARE(g.table()->rowSpan(1, 0), 3);
        QCOMPARE(g.table()->rowSpan(4, 0), 1);
        g.set_merge_cells(flexMergeNever);
        t::settle();
        QCOMPARE(g.table()->rowSpan(1, 0), 1);
    }

    void registry_and_default_instances()
    {
        QVERIFY(registered_forms().contains(QStringLiteral("frm_kit")));
        QVERIFY(!show_form(QStringLiteral("frm_none")));
        QVERIFY(show_form(QStringLiteral("FRM_KIT")));
        frm_kit& f = form<frm_kit>();
        QCOMPARE(form_by_name(QStringLiteral("frm_kit")), &f);
        QCOMPARE(f.name(), QStringLiteral("frm_kit"));
        t::settle();
        QVERIFY(f.isVisible());
        QCOMPARE(f.loads, 1);
        const int activations = f.activations;

        // Opening it again brings it to the front: no second load, no second window.
        QVERIFY(show_form(QStringLiteral("frm_kit")));
        QCOMPARE(f.loads, 1);
        QCOMPARE(&form<frm_kit>(), &f);

        // Another form in between: coming back activates again.
        frm_preview other;
        t::show_and_activate(other);
        t::show_and_activate(f);
        QVERIFY(f.activations > activations);

        // QueryUnload may refuse; an unloaded default instance starts afresh.
        f.refuse_unload = true;
        QVERIFY(!f.unload());
        QVERIFY(f.loaded());
        f.refuse_unload = false;
        f.cmb_item.set_list_index(0);
        QVERIFY(f.unload());
        QVERIFY(!f.isVisible());
        QCOMPARE(form_if_exists<frm_kit>(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frm_kit& again = form<frm_kit>();
        QCOMPARE(again.loaded(), false);   // creating does not load
        again.load();
        QCOMPARE(again.loads, 1);
        QCOMPARE(again.cmb_item.list_index(), -1);
        other.unload();
    }

    void modal_show_returns_on_unload()
    {
        frm_kit& f = form<frm_kit>();
        bool was_shown = false;
        t::later([&f, &was_shown] {
            was_shown = f.isVisible() && f.is_modal_shown();
            f.unload();
        });
        f.show_modal();
        QVERIFY(was_shown);
        QVERIFY(!f.isVisible());
    }

    void key_preview()
    {
        frm_preview f;
        t::show_and_activate(f);
        t::focus(f.txt_a);
        t::type("x");
        QCOMPARE(f.txt_a.text(), QStringLiteral("X"));
        QCOMPARE(f.seen, (QStringList{"form 88/0", "txt_a 88"}));
        f.seen.clear();
        t::f_key(5);
        QCOMPARE(f.seen, QStringList{"form 116/0"});   // swallowed by the form
        t::enter();
        QCOMPARE(t::focused(f), &f.txt_b);

        // Enter in the open list: the choice is made before the handler reads it.
        t::focus(f.cmb_firm);
        QVERIFY(t::wait_until([&] { return f.cmb_firm.dropped(); }));
        t::down();
        f.seen.clear();
        t::enter();
        QCOMPARE(f.seen, (QStringList{"cmb_firm_Click 0", "form 13/0", "cmb_firm_KeyDown 13"}));
        QVERIFY(!f.cmb_firm.dropped());
        QCOMPARE(t::focused(f), &f.txt_b);
        QCOMPARE(f.cmb_firm.text(), QStringLiteral("FIRM ONE"));
        f.unload();
    }

    void scripted_dialogs()
    {
        ScriptedDialogs dialogs;
        QString failure;
        ScriptedDialogs::set_failure_hook([&](const QString& what) { failure = what; });
        dialogs.answer(vbNo);
        QCOMPARE(msg_box(QStringLiteral("Done")), vbOK);   // OK-only takes no answer
        QCOMPARE(msg_box(QStringLiteral("Delete?"), vbYesNo), vbNo);
        QVERIFY(failure.isEmpty());
        // Nothing queued: a failure, answered No, and no hang.
        QCOMPARE(msg_box(QStringLiteral("Quit?"), vbYesNo, vbQuestion, QStringLiteral("K.E.R.T.U ")), vbNo);
        QVERIFY(failure.contains(QStringLiteral("Quit?")));
        QCOMPARE(dialogs.unexpected().size(), size_t(1));
        dialogs.type(QStringLiteral("DELHI"));
        QCOMPARE(input_box(QStringLiteral("Enter New city Name")), QStringLiteral("DELHI"));
        QCOMPARE(masked_input(QStringLiteral("Access code")), QString());
        QCOMPARE(dialogs.unexpected().size(), size_t(2));
        QCOMPARE(dialogs.shown().back().kind, ShownDialog::Masked);
        QCOMPARE(dialogs.messages(), (QStringList{"Done", "Delete?", "Quit?"}));
        QCOMPARE(dialogs.shown().front().title, program_title());   // an empty title

        // File dialogs: scripted choice; Cancel leaves the name.
        CommonDialog cd(nullptr);
        cd.filter = QStringLiteral("*.zip");
        cd.file_name = QStringLiteral("old.zip");
        dialogs.choose_file(QStringLiteral("/tmp/backup.zip"));
        QVERIFY(cd.show_open());
        QCOMPARE(cd.file_title(), QStringLiteral("backup.zip"));
        dialogs.choose_file(QString());
        QVERIFY(!cd.show_open());
        QCOMPARE(cd.file_name, QStringLiteral("/tmp/backup.zip"));
        cd.cancel_error = true;
        dialogs.choose_file(QString());
        QVERIFY_THROWS_EXCEPTION(VbError, cd.show_save());

        // Without a hook, an unscripted question throws instead.
        ScriptedDialogs::set_failure_hook({});
        QVERIFY_THROWS_EXCEPTION(UnexpectedDialog, msg_box(QStringLiteral("Again?"), vbYesNo));
    }

    void masked_box_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clip");
        QTest::newRow("empty") << QString() << "__/__/____" << QString();
        QTest::newRow("with literals") << "05/01/2021" << "05/01/2021" << "05012021";
        QTest::newRow("places only") << "31032021" << "31/03/2021" << "31032021";
        QTest::newRow("prompts kept") << "12/__/____" << "12/__/____" << "12";
    }
    void masked_box()
    {
        QFETCH(QString, set);
        QFETCH(QString, text);
        QFETCH(QString, clip);
        MaskEdBox m(nullptr, QStringLiteral("gdate1"), QStringLiteral("99/99/9999"));
        m.set_text(set);
        QCOMPARE(m.text(), text);
        QCOMPARE(m.clip_text(), clip);
    }
    void masked_box_refuses_misfit()
    {
        MaskEdBox m(nullptr, QStringLiteral("d"), QStringLiteral("99/99/9999"));
        QVERIFY_THROWS_EXCEPTION(VbError, m.set_text(QStringLiteral("05-01-2021")));
        QVERIFY_THROWS_EXCEPTION(VbError, m.set_text(QStringLiteral("5/1/2021")));
    }

    // A date box with a mask reads as the plain box did: empty when untouched or emptied, the
    // typed date with its slashes, and a text set from code exactly as given, fitting or not.
    void text_box_with_an_input_mask()
    {
        TextBox box(nullptr, QStringLiteral("txt_date"));
        box.set_text(QStringLiteral("04/06/2020"));
        box.set_input_mask(QStringLiteral("99/99/9999"));
        QCOMPARE(box.text(), QStringLiteral("04/06/2020"));   // kept across the mask
        box.set_text(QString());
        QCOMPARE(box.text(), QString());
        QCOMPARE(box.line_edit()->displayText(), QStringLiteral("__/__/____"));
        box.line_edit()->setFocus();
        box.line_edit()->setCursorPosition(0);
        QTest::keyClicks(box.line_edit(), QStringLiteral("05062020"));
        QCOMPARE(box.text(), QStringLiteral("05/06/2020"));   // the literals are skipped
        for (const QString& set : {QStringLiteral("5/6/2020"), QStringLiteral("31/12/2020"), QStringLiteral("")}) {
            box.set_text(set);
            QCOMPARE(box.text(), set);
        }
        box.line_edit()->setCursorPosition(0);
        QTest::keyClicks(box.line_edit(), QStringLiteral("x07"));   // a letter finds no place
        QCOMPARE(box.text(), QStringLiteral("07//"));
    }

    void other_controls()
    {
        CheckBox chk(nullptr, QStringLiteral("chk"), QStringLiteral("Agent"));
        int clicks = 0;
        chk.on_click([&] { ++clicks; });
        chk.set_value(1);
        chk.set_value(1);
        QCOMPARE(chk.value(), 1);
        QCOMPARE(clicks, 1);   // Click when the value changes
        chk.set_value(2);
        QCOMPARE(chk.value(), 2);

        Frame fr(nullptr, QStringLiteral("fr"), QStringLiteral("Sms"));
        OptionButton yes(nullptr, QStringLiteral("yes"), QStringLiteral("Yes"));
        OptionButton no(nullptr, QStringLiteral("no"), QStringLiteral("No"));
        yes.widget()->setParent(fr.widget());
        no.widget()->setParent(fr.widget());
        int yes_clicks = 0;
        yes.on_click([&] { ++yes_clicks; });
        yes.set_value(true);
        no.set_value(true);
        QVERIFY(!yes.value());
        QCOMPARE(yes_clicks, 1);
        no.set_value(false);      // none chosen
        QVERIFY(!no.value() && !yes.value());

        ListBox lst(nullptr, QStringLiteral("link_list"), vbListBoxCheckbox);
        lst.add_item(QStringLiteral("A"));
        lst.add_item(QStringLiteral("B"));
        int checked = -1;
        lst.on_item_check([&](int i) { checked = i; });
        lst.set_selected(1, true);
        QVERIFY(lst.selected(1));
        QCOMPARE(lst.sel_count(), 1);
        QCOMPARE(checked, 1);

        ProgressBar p(nullptr, QStringLiteral("progress1"));
        p.set_value(100);
        QVERIFY_THROWS_EXCEPTION(VbError, p.set_value(120));

        Label lbl(nullptr, QStringLiteral("Label40"), QStringLiteral("Arrival && Sale"));
        QCOMPARE(lbl.caption(), QStringLiteral("Arrival && Sale"));
        QCOMPARE(lbl.label()->text(), QStringLiteral("Arrival & Sale"));

        TextBox box(nullptr, QStringLiteral("box"));
        box.set_left(1500);
        box.set_width(3000);
        QCOMPARE(box.left(), 1500);
        QCOMPARE(box.width(), 3000);
        box.set_text(QStringLiteral("hello world"));
        box.set_sel_start(6);
        box.set_sel_length(5);
        QCOMPARE(box.sel_text(), QStringLiteral("world"));

        QCOMPARE(rgb(100, 149, 237), 15570276);
        QCOMPARE(from_qcolor(to_qcolor(65535)), 65535);

        Timer tm(nullptr, QStringLiteral("Timer1"));
        int ticks = 0;
        tm.on_timer([&] { ++ticks; });
        tm.set_interval(10);
        QVERIFY(t::wait_until([&] { return ticks >= 2; }));
        tm.set_enabled(false);
    }
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
