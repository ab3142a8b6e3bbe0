#include "platform/reports/report_template.h"

#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tavro {
namespace {

// ---- reading a template ---------------------------------------------------------------------

const QRegularExpression& field_name_re() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

bool truth(const QString& v) {
    const QString t = v.trimmed().toLower();
    return t == "yes" || t == "true" || t == "1" || t == "y";
}

// ---- page geometry (points) -----------------------------------------------------------------

constexpr double kPageWidth = 595.28;     // A4
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 28;
constexpr double kMarginY = 36;
constexpr double kMinFontSize = 6;

QFont report_font(double size) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setPointSizeF(size);
    return f;
}

// Advance of one character and the line spacing, per point of font size.
struct FontRatios {
    double advance = 0.602;
    double line = 1.17;
};
FontRatios font_ratios() {
    static FontRatios r = [] {
        FontRatios out;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
        QFont f = report_font(10);
        f.setPixelSize(1000);
        const QFontMetricsF fm(f);
        if (fm.horizontalAdvance(QLatin1Char('M')) > 0) out.advance = fm.horizontalAdvance(QLatin1Char('M')) / 1000.0;
        if (fm.lineSpacing() > 0) out.line = fm.lineSpacing() / 1000.0;
        return out;
    }();
    return r;
}

// ---- values ---------------------------------------------------------------------------------

// The number pattern of a column: its own ("0.00", "#,##0.00", ...) or from the decimals.
QString number_pattern(const QString& format, int decimals) {
    const QString f = format.trimmed();
    if (!f.isEmpty() && f.contains(QRegularExpression(QStringLiteral("^[#0,]*(\\.[#0]*)?$")))) return f;
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, '0') : QStringLiteral("0");
}

// A value as text for a field of the data (or for a value not in the data when field is null).
QString value_text(const QVariant& v, const DbfField* field, const QString& format) {
    if (!v.isValid() || v.isNull()) return {};
    const char type = field ? field->type : 0;
    if (type == 'N' || type == 'F' || (!field && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                                  v.typeId() == QMetaType::LongLong))) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return v.toString();
        const int dec = field ? field->decimals : (d == std::floor(d) ? 0 : 2);
        return format_number(d, number_pattern(format, dec));
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        QString f = format.trimmed().isEmpty() ? QStringLiteral("dd/MM/yyyy") : format.trimmed();
        f.replace(QStringLiteral("mm"), QStringLiteral("MM"));
        return v.toDate().toString(f);
    }
    if (type == 'L' || v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    return v.toString();
}

int field_index(const DbfFields& fields, const QString& name) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int compare_values(const QVariant& a, const QVariant& b, char type) {
    if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
    if (type == 'N' || type == 'F') {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (type == 'D') {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

QString fit(const QString& text, int width, int align) {
    if (text.size() > width) return text.left(width);
    if (align == ReportTemplate::Right) return text.rightJustified(width, ' ');
    if (align == ReportTemplate::Center) {
        const int left = int((width - text.size()) / 2);
        return QString(left, ' ') + text.leftJustified(width - left, ' ');
    }
    return text.leftJustified(width, ' ');
}

// Placeholders {name}: given values (formulas) first, then the row (when not empty), then the firm head.
QString substitute(const QString& text, const QVariantMap& values, const dbf::TableData& data, const QVariantList* row,
                   bool* had_placeholders = nullptr) {
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (had_placeholders) *had_placeholders = true;
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1).toLower();
        if (values.contains(name)) {
            out += value_text(values.value(name), nullptr, {});
            continue;
        }
        const int i = field_index(data.fields, name);
        if (i >= 0 && row) {
            // A feed column left empty (most feeds carry the company head columns but not every
            // screen fills them) gives way to the firm head.
            const QString v = value_text(row->value(i), &data.fields[size_t(i)], {}).trimmed();
            if (!v.isEmpty()) {
                out += v;
                continue;
            }
        }
        const QVariantMap head = reports::firm_head();
        for (auto h = head.begin(); h != head.end(); ++h)
            if (h.key().compare(name, Qt::CaseInsensitive) == 0) out += value_text(h.value(), nullptr, {});
    }
    out += text.mid(last);
    return out;
}

std::function<QVariantMap()>& firm_head_source() {
    static std::function<QVariantMap()> source;
    return source;
}

// A column resolved against the data.
struct Col {
    int index;                 // into the data's fields
    QString heading;
    int width;
    int align;
    QString format;
    bool sum;
};

} // namespace

// ---- ReportTemplate -------------------------------------------------------------------------

ReportTemplate ReportTemplate::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read report template %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    const QByteArray bytes = f.read(1 << 20);
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw ReportError(QStringLiteral("%1 is not a report template of this program.").arg(QDir::toNativeSeparators(path)));
    return parse(QString::fromUtf8(bytes), path);
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& file) {
    ReportTemplate t;
    t.file = file;
    QString section;
    const QStringList lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const auto fail = [&](const QString& why) {
            return ReportError(QStringLiteral("Report template %1, line %2: %3")
                                   .arg(QDir::toNativeSeparators(file)).arg(n + 1).arg(why));
        };
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']')) throw fail(QStringLiteral("a section name ends with ']'"));
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (section != "report" && section != "head" && section != "columns" && section != "group")
                throw fail(QStringLiteral("unknown section [%1]").arg(section));
            continue;
        }
        if (section.isEmpty()) throw fail(QStringLiteral("text before the first [section]"));

        if (section == "columns") {
            const QStringList p = line.split('|');
            auto part = [&](int i) { return i < p.size() ? p[i].trimmed() : QString(); };
            Column c;
            c.field = part(0).toLower();
            if (c.field != "*" && !field_name_re().match(c.field).hasMatch())
                throw fail(QStringLiteral("'%1' is not a column name").arg(part(0)));
            c.heading = part(1);
            if (!part(2).isEmpty()) {
                bool ok = false;
                c.width = part(2).toInt(&ok);
                if (!ok || c.width < 1 || c.width > 250) throw fail(QStringLiteral("width '%1' is not 1 to 250").arg(part(2)));
            }
            const QString align = part(3).toLower();
            if (align == "left") c.align = Left;
            else if (align == "right") c.align = Right;
            else if (align == "center" || align == "centre") c.align = Center;
            else if (!align.isEmpty()) throw fail(QStringLiteral("alignment '%1' is not left, right or center").arg(part(3)));
            c.format = part(4);
            const QString sum = part(5).toLower();
            if (sum == "sum" || sum == "total") c.sum = true;
            else if (!sum.isEmpty()) throw fail(QStringLiteral("'%1': only 'sum' may follow the format").arg(part(5)));
            if (p.size() > 6) throw fail(QStringLiteral("too many parts"));
            t.columns.push_back(c);
            continue;
        }

        const qsizetype eq = line.indexOf('=');
        if (eq < 0) throw fail(QStringLiteral("'name = value' expected"));
        const QString key = line.left(eq).trimmed().toLower().simplified();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == "head") {
            HeadLine h;
            const QStringList words = key.split(' ', Qt::SkipEmptyParts);
            for (const auto& w : words) {
                if (w == "left") h.align = Left;
                else if (w == "right") h.align = Right;
                else if (w == "center" || w == "centre") h.align = Center;
                else if (w == "bold") h.bold = true;
                else throw fail(QStringLiteral("'%1': a head line is left, center or right, and may be bold").arg(w));
            }
            h.text = value;
            t.head.push_back(h);
        } else if (section == "report") {
            if (key == "title") t.title = value;
            else if (key == "feed") {
                try { t.feed = dbf::checked_table_name(value); } catch (const DbfError&) { throw fail(QStringLiteral("feed '%1' is not a plain table name").arg(value)); }
            } else if (key == "table") {
                if (!field_name_re().match(value).hasMatch()) throw fail(QStringLiteral("table '%1' is not a plain table name").arg(value));
                t.table = value;
            } else if (key == "sort") {
                t.sort.clear();
                for (const auto& s : value.split(',', Qt::SkipEmptyParts)) {
                    const QStringList w = s.simplified().split(' ');
                    if (!field_name_re().match(w[0]).hasMatch() || w.size() > 2 ||
                        (w.size() == 2 && w[1].toLower() != "desc" && w[1].toLower() != "asc"))
                        throw fail(QStringLiteral("sort '%1': 'column [asc|desc]' expected").arg(s.trimmed()));
                    t.sort << s.simplified().toLower();
                }
            } else if (key == "orientation") {
                if (value.toLower() != "portrait" && value.toLower() != "landscape")
                    throw fail(QStringLiteral("orientation is portrait or landscape"));
                t.landscape = value.toLower() == "landscape";
            } else if (key == "font_size") {
                bool ok = false;
                t.font_size = value.toDouble(&ok);
                if (!ok || t.font_size < kMinFontSize || t.font_size > 24) throw fail(QStringLiteral("font_size is 6 to 24"));
            } else if (key == "grand_total") t.grand_total = value;
            else throw fail(QStringLiteral("unknown setting '%1'").arg(key));
        } else if (section == "group") {
            if (key == "field") {
                if (!field_name_re().match(value).hasMatch()) throw fail(QStringLiteral("'%1' is not a column name").arg(value));
                t.group_field = value.toLower();
            } else if (key == "head") t.group_head = value;
            else if (key == "foot") t.group_foot = value;
            else if (key == "new_page") t.group_new_page = truth(value);
            else throw fail(QStringLiteral("unknown setting '%1'").arg(key));
        }
    }
    if (!t.feed.isEmpty() && !t.table.isEmpty())
        throw ReportError(QStringLiteral("Report template %1: give a feed or a table, not both").arg(QDir::toNativeSeparators(file)));
    if (t.columns.empty())
        throw ReportError(QStringLiteral("Report template %1 has no [columns]").arg(QDir::toNativeSeparators(file)));
    return t;
}

// ---- ReportDocument -------------------------------------------------------------------------

QStringList ReportDocument::page_text(int page) const {
    QStringList out;
    if (page < 0 || page >= int(pages.size())) return out;
    for (const auto& l : pages[size_t(page)])
        out << (l.kind == ReportLine::Rule ? QString(chars_per_line, '-') : l.text);
    return out;
}

QString ReportDocument::text() const {
    QStringList p;
    for (int i = 0; i < int(pages.size()); ++i) p << page_text(i).join('\n');
    return p.join(QStringLiteral("\n\f"));
}

// ---- laying out -----------------------------------------------------------------------------

namespace reports {

void set_firm_head_source(std::function<QVariantMap()> source) { firm_head_source() = std::move(source); }

QVariantMap firm_head() {
    const auto& s = firm_head_source();
    return s ? s() : QVariantMap();
}

bool parse_formula(const QString& formula, QString* name, QString* value) {
    const qsizetype eq = formula.indexOf('=');
    if (eq < 0) return false;
    const QString n = formula.left(eq).trimmed();
    if (!field_name_re().match(n).hasMatch()) return false;
    QString v = formula.mid(eq + 1).trimmed();
    for (const QChar q : {QChar('\''), QChar('"')}) {
        if (v.size() >= 2 && v.startsWith(q) && v.endsWith(q)) {
            v = v.mid(1, v.size() - 2);
            v.replace(QString(2, q), QString(q));
            break;
        }
    }
    *name = n.toLower();
    *value = v;
    return true;
}

ReportDocument lay_out(const ReportTemplate& tpl, const dbf::TableData& input, const QVariantMap& given) {
    dbf::TableData data = input;
    QVariantMap values;
    for (auto it = given.begin(); it != given.end(); ++it) values.insert(it.key().toLower(), it.value());

    // Rows in the template's order; a group needs its rows together.
    QStringList sort = tpl.sort;
    if (sort.isEmpty() && !tpl.group_field.isEmpty()) sort << tpl.group_field;
    std::vector<std::pair<int, bool>> keys;
    for (const auto& s : sort) {
        const QStringList w = s.split(' ');
        const int i = field_index(data.fields, w[0]);
        if (i < 0) throw ReportError(QStringLiteral("Report template %1: the data has no column '%2' to sort by")
                                         .arg(QDir::toNativeSeparators(tpl.file), w[0]));
        keys.emplace_back(i, w.size() > 1 && w[1] == "desc");
    }
    std::stable_sort(data.rows.begin(), data.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (const auto& [i, desc] : keys) {
            const int c = compare_values(a.value(i), b.value(i), data.fields[size_t(i)].type);
            if (c != 0) return desc ? c > 0 : c < 0;
        }
        return false;
    });
    const int group = tpl.group_field.isEmpty() ? -1 : field_index(data.fields, tpl.group_field);
    if (!tpl.group_field.isEmpty() && group < 0)
        throw ReportError(QStringLiteral("Report template %1: the data has no column '%2' to group by")
                              .arg(QDir::toNativeSeparators(tpl.file), tpl.group_field));

    // Columns.
    std::vector<Col> cols;
    auto add_col = [&](int i, const ReportTemplate::Column& c) {
        const DbfField& f = data.fields[size_t(i)];
        const bool numeric = f.type == 'N' || f.type == 'F';
        Col col{i, c.heading.isEmpty() ? f.name.toUpper() : c.heading, c.width,
                c.align >= 0 ? c.align : (numeric ? ReportTemplate::Right : ReportTemplate::Left), c.format,
                c.sum && numeric};
        if (col.width == 0) {
            int w = int(col.heading.size());
            for (const auto& r : data.rows) w = std::max(w, int(value_text(r.value(i), &f, col.format).size()));
            if (col.sum) {
                double total = 0;
                for (const auto& r : data.rows) total += r.value(i).toDouble();
                w = std::max(w, int(value_text(total, &f, col.format).size()));
            }
            col.width = numeric ? w : std::min(w, 40);
        }
        cols.push_back(col);
    };
    for (const auto& c : tpl.columns) {
        if (c.field == "*") {
            for (size_t i = 0; i < data.fields.size(); ++i) {
                const bool filled = data.rows.empty() || std::any_of(data.rows.begin(), data.rows.end(), [&](const QVariantList& r) {
                    return !value_text(r.value(int(i)), &data.fields[i], {}).trimmed().isEmpty();
                });
                if (filled) add_col(int(i), {data.fields[i].name, {}, 0, -1, c.format, c.sum});
            }
            continue;
        }
        const int i = field_index(data.fields, c.field);
        if (i < 0) throw ReportError(QStringLiteral("Report template %1: the data has no column '%2'")
                                         .arg(QDir::toNativeSeparators(tpl.file), c.field));
        add_col(i, c);
    }
    if (cols.empty()) cols.push_back({-1, QString(), 1, ReportTemplate::Left, {}, false});

    // Font size and bands: shrink the font to fit the columns on a line, down to a floor; beyond
    // that a row takes several lines (bands).
    ReportDocument doc;
    doc.title = tpl.title;
    doc.landscape = tpl.landscape;
    const FontRatios ratio = font_ratios();
    const double usable_w = (tpl.landscape ? kPageHeight : kPageWidth) - 2 * kMarginX;
    const double usable_h = (tpl.landscape ? kPageWidth : kPageHeight) - 2 * kMarginY;
    int needed = -1;
    for (const auto& c : cols) needed += c.width + 1;
    double size = tpl.font_size;
    if (needed * size * ratio.advance > usable_w)
        size = std::max(kMinFontSize, std::floor(usable_w / (needed * ratio.advance) * 2) / 2);
    doc.font_size = size;
    doc.chars_per_line = int(usable_w / (size * ratio.advance));
    const int lines_per_page = int(usable_h / (size * ratio.line));
    const int cpl = doc.chars_per_line;

    std::vector<std::vector<int>> bands;   // column numbers per band
    {
        std::vector<int> band;
        int used = 0;
        for (int c = 0; c < int(cols.size()); ++c) {
            cols[size_t(c)].width = std::min(cols[size_t(c)].width, cpl);
            const int w = cols[size_t(c)].width + (band.empty() ? 0 : 1);
            if (!band.empty() && used + w > cpl) {
                bands.push_back(band);
                band.clear();
                used = 0;
            }
            used += cols[size_t(c)].width + (band.empty() ? 0 : 1);
            band.push_back(c);
        }
        bands.push_back(band);
    }

    auto cell_text = [&](const Col& c, const QVariant& v) {
        if (c.index < 0) return QString(c.width, ' ');
        const DbfField& f = data.fields[size_t(c.index)];
        QString t = value_text(v, &f, c.format);
        if (f.type == 'C') while (t.endsWith(' ')) t.chop(1);
        if ((f.type == 'N' || f.type == 'F') && t.size() > c.width) t = QString(c.width, '#');   // never a cut number
        return fit(t, c.width, c.align);
    };
    // One line per band of the cells given (column number -> text already fitted).
    auto band_lines = [&](const std::vector<QString>& cells, ReportLine::Kind kind, bool bold) {
        std::vector<ReportLine> out;
        for (const auto& band : bands) {
            QStringList parts;
            for (int c : band) parts << cells[size_t(c)];
            QString text = parts.join(' ');
            while (text.endsWith(' ')) text.chop(1);
            out.push_back({kind, text, bold});
        }
        return out;
    };

    // Page head: the template's head lines, then the column headings and a rule.
    std::vector<ReportLine> page_head;
    const QVariantList* first_row = data.rows.empty() ? nullptr : &data.rows.front();
    for (const auto& h : tpl.head) {
        bool placeholders = false;
        const QString text = substitute(h.text, values, data, first_row, &placeholders).trimmed();
        if (placeholders && text.isEmpty()) continue;   // a head line whose values are all empty
        page_head.push_back({ReportLine::Head, fit(text, cpl, h.align), h.bold});
    }
    if (!page_head.empty()) page_head.push_back({ReportLine::Head, QString(), false});
    {
        std::vector<QString> heads;
        for (const auto& c : cols) heads.push_back(fit(c.heading, c.width, c.align == ReportTemplate::Right ? c.align : ReportTemplate::Left));
        for (auto& l : band_lines(heads, ReportLine::ColumnHead, true)) page_head.push_back(l);
        page_head.push_back({ReportLine::Rule, QString(), false});
    }
    for (auto& l : page_head)
        while (l.text.endsWith(' ')) l.text.chop(1);

    // Body blocks: a block is never split over two pages.
    struct Block {
        std::vector<ReportLine> lines;
        bool new_page = false;
    };
    std::vector<Block> blocks;
    auto totals_block = [&](const std::vector<double>& sums, const QString& label, ReportLine::Kind kind) {
        std::vector<QString> cells;
        for (size_t c = 0; c < cols.size(); ++c)
            cells.push_back(cols[c].sum ? cell_text(cols[c], sums[c]) : QString(cols[c].width, ' '));
        Block b;
        b.lines.push_back({ReportLine::Rule, QString(), false});
        std::vector<ReportLine> lines = band_lines(cells, kind, true);
        // The label goes in front of the first band, where no total stands.
        int room = 0;
        for (int c : bands.front()) {
            if (cols[size_t(c)].sum) break;
            room += cols[size_t(c)].width + 1;
        }
        const QString lab = label.trimmed();
        if (!lab.isEmpty()) {
            if (room - 1 >= std::min<int>(int(lab.size()), 8)) {
                lines.front().text = fit(lab, room - 1, ReportTemplate::Left) + ' ' + lines.front().text.mid(room);
                while (lines.front().text.endsWith(' ')) lines.front().text.chop(1);
            } else {
                lines.insert(lines.begin(), {kind, lab.left(cpl), true});
            }
        }
        for (auto& l : lines) b.lines.push_back(l);
        return b;
    };

    const bool any_sum = std::any_of(cols.begin(), cols.end(), [](const Col& c) { return c.sum; });
    std::vector<double> grand(cols.size(), 0), sums(cols.size(), 0);
    const QVariantList* group_first = nullptr;
    auto close_group = [&]() {
        if (!group_first) return;
        if (any_sum) blocks.push_back(totals_block(sums, substitute(tpl.group_foot, values, data, group_first), ReportLine::GroupTotal));
        blocks.push_back({{{ReportLine::Body, QString(), false}}, false});
        std::fill(sums.begin(), sums.end(), 0);
    };
    for (const auto& row : data.rows) {
        if (group >= 0 && (!group_first || compare_values(group_first->value(group), row.value(group), data.fields[size_t(group)].type) != 0)) {
            const bool first_group = group_first == nullptr;
            close_group();
            group_first = &row;
            Block head;
            head.new_page = tpl.group_new_page && !first_group;
            if (!tpl.group_head.isEmpty())
                head.lines.push_back({ReportLine::GroupHead, substitute(tpl.group_head, values, data, &row).trimmed().left(cpl), true});
            if (!head.lines.empty() || head.new_page) blocks.push_back(head);
        }
        std::vector<QString> cells;
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = cols[c].index >= 0 ? row.value(cols[c].index) : QVariant();
            cells.push_back(cell_text(cols[c], v));
            if (cols[c].sum) {
                sums[c] += v.toDouble();
                grand[c] += v.toDouble();
            }
        }
        blocks.push_back({band_lines(cells, ReportLine::Body, false), false});
    }
    close_group();
    if (data.rows.empty()) blocks.push_back({{{ReportLine::Note, QStringLiteral("No rows to print."), false}}, false});
    else if (any_sum && !tpl.grand_total.trimmed().isEmpty())
        blocks.push_back(totals_block(grand, substitute(tpl.grand_total, values, data, first_row), ReportLine::GrandTotal));

    // Pages: head, body, and the page number at the foot.
    const int foot_lines = 2;
    const int body_room = lines_per_page - int(page_head.size()) - foot_lines;
    if (body_room < 1)
        throw ReportError(QStringLiteral("Report template %1: the page head does not leave room for the rows")
                              .arg(QDir::toNativeSeparators(tpl.file)));
    std::vector<std::vector<ReportLine>> bodies(1);
    for (const auto& b : blocks) {
        auto& cur = bodies.back();
        if (!cur.empty() && (b.new_page || int(cur.size() + b.lines.size()) > body_room)) bodies.emplace_back();
        for (const auto& l : b.lines) {
            if (int(bodies.back().size()) >= body_room) bodies.emplace_back();   // a block longer than a page
            if (bodies.back().empty() && l.kind == ReportLine::Body && l.text.isEmpty()) continue;   // no blank at a page top
            bodies.back().push_back(l);
        }
    }
    const int page_count = int(bodies.size());
    for (int p = 0; p < page_count; ++p) {
        ReportPage page = page_head;
        for (const auto& l : bodies[size_t(p)]) page.push_back(l);
        while (int(page.size()) < lines_per_page - 1) page.push_back({ReportLine::Body, QString(), false});
        page.push_back({ReportLine::PageFoot, fit(QStringLiteral("Page %1 of %2").arg(p + 1).arg(page_count), cpl, ReportTemplate::Right), false});
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

// ---- painting -------------------------------------------------------------------------------

void set_up_page(const ReportDocument& doc, QPagedPaintDevice* device) {
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(kMarginX, kMarginY, kMarginX, kMarginY), QPageLayout::Point));
}

void paint(const ReportDocument& doc, QPagedPaintDevice* device) {
    QPainter p;
    if (!p.begin(device)) throw ReportError(QStringLiteral("The report could not be started on the printer."));
    const double scale = device->logicalDpiY() / 72.0;
    const FontRatios ratio = font_ratios();
    const double line_h = doc.font_size * ratio.line * scale;
    const double line_w = doc.chars_per_line * doc.font_size * ratio.advance * scale;
    const QFont plain = report_font(doc.font_size);
    QFont bold = plain;
    bold.setBold(true);
    const double ascent = QFontMetricsF(plain, device).ascent();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.6 * scale));
    p.setPen(pen);
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) device->newPage();
        double y = 0;
        for (const auto& l : doc.pages[i]) {
            if (l.kind == ReportLine::Rule) {
                p.drawLine(QPointF(0, y + line_h / 2), QPointF(line_w, y + line_h / 2));
            } else if (!l.text.isEmpty()) {
                p.setFont(l.bold ? bold : plain);
                p.drawText(QPointF(0, y + ascent), l.text);
            }
            y += line_h;
        }
    }
    p.end();
}

void write_pdf(const ReportDocument& doc, const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), probe.errorString()));
    }
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Tavro"));
        set_up_page(doc, &writer);
        paint(doc, &writer);
    }
    if (QFileInfo(path).size() == 0)
        throw ReportError(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace reports
} // namespace tavro
