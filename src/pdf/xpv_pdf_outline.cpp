// xpvPDF: bookmarks, linked into an outline tree by their levels at the end of the document.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

namespace tavro {

using namespace pdf;

namespace {
[[noreturn]] void subscript_error() { throw VbError(9, QStringLiteral("Subscript out of range")); }
} // namespace

QVariant xpvPDF::PDFSetBookmark(const QString& title_text, int level, double y) {
    check16(level);
    if (y == -1) y = current_y;
    if (bookmarks.size() >= 32767) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    Bookmark b;
    b.title = title_text;
    b.level = level;
    b.y = y;
    b.page = page_count;
    bookmarks.push_back(b);
    return {};
}

void xpvPDF::link_bookmarks() {
    last_at_level.clear();
    if (bookmarks.empty()) return;
    const int last = int(bookmarks.size()) - 1;
    int prev_level = 0;
    for (int i = 0; i <= last; ++i) {
        Bookmark& b = bookmarks[i];
        b.has_prev = b.has_next = b.has_first = b.has_last = false;
        // The first bookmark is at level 0, and a level exceeds the one before by at most 1.
        if (b.level < 0) subscript_error();
        if (b.page < 1 || b.page > page_count) subscript_error();
        if (b.level > 0) {
            if (size_t(b.level - 1) >= last_at_level.size()) subscript_error();
            const int p = last_at_level[b.level - 1];
            b.parent = p;
            bookmarks[p].last = i;
            bookmarks[p].has_last = true;
            if (b.level > prev_level) {
                bookmarks[p].first = i;
                bookmarks[p].has_first = true;
            }
        } else {
            b.parent = last + 1;   // the outline root
        }
        if (i >= 1 && b.level <= prev_level) {
            const int s = last_at_level[b.level];
            bookmarks[s].next = i;
            bookmarks[s].has_next = true;
            b.prev = s;
            b.has_prev = true;
        }
        last_at_level.resize(b.level + 1);
        last_at_level[b.level] = i;
        prev_level = b.level;
    }
}

void xpvPDF::write_outlines() {
    if (bookmarks.empty()) return;
    const int first = object_count + 1;
    auto ref = [first](int index) { return QByteArray::number(first + index) + " 0 R"; };
    for (const Bookmark& b : bookmarks) {
        const int n = next_object();
        append_line(object_buffer, QByteArray::number(n) + " 0 obj");
        // Titles are escaped like page text: a ")" or "\" must not end the string early.
        append_line(object_buffer, "<</Title (" + to_ansi(escape_text(b.title)) + ")");
        append_line(object_buffer, "/Parent " + ref(b.parent));
        if (b.has_prev) append_line(object_buffer, "/Prev " + ref(b.prev));
        if (b.has_next) append_line(object_buffer, "/Next " + ref(b.next));
        if (b.has_first) append_line(object_buffer, "/First " + ref(b.first));
        if (b.has_last) append_line(object_buffer, "/Last " + ref(b.last));
        append_line(object_buffer, "/Dest [" + QByteArray::number(page_objects[b.page - 1]) + " 0 R /XYZ 0 " +
                                       format_number(row_height(b.page) - b.y * scale_factor, 2).toLatin1() +
                                       " null]");
        append_line(object_buffer, "/Count 0>>");
        append_line(object_buffer, "endobj");
        write_object();
    }
    const int root = next_object();
    outlines_root = root;
    append_line(object_buffer, QByteArray::number(root) + " 0 obj");
    append_line(object_buffer, "<</Type /Outlines /First " + ref(0));
    append_line(object_buffer, "/Last " + ref(last_at_level[0]) + ">>");
    append_line(object_buffer, "endobj");
    write_object();
}

} // namespace tavro
