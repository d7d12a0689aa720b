// Loading a 20-page exercise document with 200 gap fields, looking a field up
// by its number, filling in the placeholders of a report, printing and
// painting. Each measurement has its floor beside it: the same edits without
// the search, the pages drawn from one laid-out copy, the paint without the
// fixed pictures.
#include "builder/builder.h"
#include "help/tekstipohjat.h"
#include "platform/richtext_document.h"
#include "platform/richtext_format.h"
#include "platform/richtext_view.h"
#include "startup/konteksti.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

QByteArray twentyPages() {
    RichContent c;
    int field = 0;
    for (int p = 0; p < 200; ++p) {
        RichParagraph para;
        RichRun text;
        text.font = QStringLiteral("Arial");
        text.size = 12;
        text.text =
            QStringLiteral("Satz %1: Der Lehrer erklärt den Schülern die Regel, und sie ").arg(p);
        para.runs.push_back(text);
        RichRun gap = text;
        gap.text = QString(8, QChar(0xA0));
        gap.field = ++field;
        gap.underline = Underline::Single;
        para.runs.push_back(gap);
        text.text = QStringLiteral(
            " sie dann in ihren Heften, bevor die Stunde zu Ende geht und alle nach Hause "
            "gehen. Am nächsten Morgen kommen sie wieder, setzen sich an ihre Plätze und "
            "beginnen mit der nächsten Übung, die noch etwas schwieriger ist als die erste. Danach "
            "gibt es eine lange Pause auf dem Hof, bis es wieder klingelt.");
        para.runs.push_back(text);
        c.blocks.emplace_back(para);
        c.fields.push_back(RichField{field, 0, QStringLiteral("%1").arg(field)});
    }
    return writeRichText(c);
}

void BM_LoadDocument(benchmark::State& state) {
    const QByteArray stored = twentyPages();
    for (auto _ : state) {
        RichDocument d;
        d.load(stored);
        benchmark::DoNotOptimize(d.length());
    }
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

// Its floor: the same document given to a text document as HTML, the text
// document set up as the rich-text document sets up its own, its page's
// margins and width included (the text is laid out to that width as it comes).
void BM_LoadDocument_floor(benchmark::State& state) {
    RichDocument stored;
    stored.load(twentyPages());
    const QString html = stored.textDocument()->toHtml();
    const QTextFrameFormat sivu = stored.textDocument()->rootFrame()->frameFormat();
    const qreal leveys = stored.textDocument()->textWidth();
    for (auto _ : state) {
        QTextDocument d;
        d.setUndoRedoEnabled(false);
        d.setDocumentMargin(0);
        d.documentLayout();
        QTextFrameFormat f = d.rootFrame()->frameFormat();
        f.setLeftMargin(sivu.leftMargin());
        f.setRightMargin(sivu.rightMargin());
        f.setTopMargin(sivu.topMargin());
        f.setBottomMargin(sivu.bottomMargin());
        d.rootFrame()->setFrameFormat(f);
        d.setTextWidth(leveys);
        d.setHtml(html);
        benchmark::DoNotOptimize(d.characterCount());
    }
}
BENCHMARK(BM_LoadDocument_floor)->Unit(benchmark::kMillisecond);

// Loading and laying the document out, as a screen showing it does.
void BM_LoadAndLayOut(benchmark::State& state) {
    const QByteArray stored = twentyPages();
    int pages = 0;
    for (auto _ : state) {
        RichDocument d;
        d.load(stored);
        d.textDocument()->setPageSize(QSizeF(d.page().width / 15.0, d.page().height / 15.0));
        pages = d.textDocument()->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LoadAndLayOut)->Unit(benchmark::kMillisecond);

void BM_FieldLookup(benchmark::State& state) {
    RichDocument d;
    d.load(twentyPages());
    int id = 0;
    for (auto _ : state) {
        id = id % 200 + 1;
        benchmark::DoNotOptimize(d.fieldStart(id));
    }
}
BENCHMARK(BM_FieldLookup);

// One character rewritten in place: the document keeps its size, so every
// iteration edits the same document.
void editFirstCharacter(RichDocument& d, int i) {
    d.select(0, 1);
    d.setSelText(i % 2 ? QStringLiteral("s") : QStringLiteral("S"));
}

// The first lookup after an edit finds every field again.
void BM_FieldLookupAfterEdit(benchmark::State& state) {
    RichDocument d;
    d.load(twentyPages());
    const int length = d.length();
    int id = 0;
    for (auto _ : state) {
        editFirstCharacter(d, id);
        id = id % 200 + 1;
        benchmark::DoNotOptimize(d.fieldStart(id));
    }
    if (d.length() != length) state.SkipWithError("the document changed its size");
}
BENCHMARK(BM_FieldLookupAfterEdit)->Unit(benchmark::kMicrosecond);

// Its floor: the edit alone.
void BM_FieldLookupAfterEdit_floor(benchmark::State& state) {
    RichDocument d;
    d.load(twentyPages());
    int i = 0;
    for (auto _ : state)
        editFirstCharacter(d, ++i);
}
BENCHMARK(BM_FieldLookupAfterEdit_floor)->Unit(benchmark::kMicrosecond);

// A report of n lines, each with one placeholder.
QString reportText(int n) {
    QString t;
    for (int i = 1; i <= n; ++i)
        t += QStringLiteral("Harjoitus %1: <TULOS> pistettä, aika 12:34\n").arg(i);
    return t;
}

const QString kPlaceholder = QStringLiteral("<TULOS>");

// Every placeholder filled by one call in all mode, per placeholder.
void BM_FillAllPlaceholders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool link = state.range(1) != 0;
    const QString text = reportText(n);
    RichDocument d;
    for (auto _ : state) {
        state.PauseTiming();
        d.setText(text);
        state.ResumeTiming();
        help::Korvaa_kenttä(d, kPlaceholder, QStringLiteral("87"), link ? -1 : 0, -1, 0, 0x0000FF,
                            0, QStringLiteral("tieto"), 0, 0);
    }
    if (d.text().contains(kPlaceholder)) state.SkipWithError("a placeholder was left");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_placeholder"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillAllPlaceholders)
    ->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A long report with the placeholder only on its first and last line.
void BM_FillTwoPlaceholders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QString text = reportText(n);
    text.replace(kPlaceholder, QStringLiteral("12"));
    text = kPlaceholder + QStringLiteral("\n") + text + kPlaceholder;
    RichTextView view;
    view.resize(800, 600);
    RichDocument& d = view.document();
    for (auto _ : state) {
        state.PauseTiming();
        d.setText(text);
        view.documentHeight(); // laid out, as a window showing it is
        state.ResumeTiming();
        help::Korvaa_kenttä(d, kPlaceholder, QStringLiteral("87"), 0, -1, 0, 0x0000FF, 0, QString(),
                            0, 0);
        view.documentHeight();
    }
    if (d.text().contains(kPlaceholder)) state.SkipWithError("a placeholder was left");
}
BENCHMARK(BM_FillTwoPlaceholders)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

// Its floor: the same replacements made at known places, without searching,
// laid out once at the end.
void BM_FillAllPlaceholders_floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString text = reportText(n);
    std::vector<int> places;
    for (int at = int(text.indexOf(kPlaceholder)); at >= 0;
         at = int(text.indexOf(kPlaceholder, at + 1)))
        places.push_back(at);
    RichDocument d;
    for (auto _ : state) {
        state.PauseTiming();
        d.setText(text);
        state.ResumeTiming();
        d.holdLayout();
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            d.select(*it, int(kPlaceholder.size()));
            d.setSelText(QStringLiteral("87"));
        }
        d.releaseLayout();
    }
    state.counters["per_placeholder"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillAllPlaceholders_floor)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

// Printing the 20 pages into a PDF.
void BM_Print(benchmark::State& state) {
    RichTextView view;
    view.load(twentyPages());
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        view.print(printer);
        pages = view.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Print)->Unit(benchmark::kMillisecond);

// Its floor: the same pages drawn from one laid-out copy.
void BM_Print_floor(benchmark::State& state) {
    RichDocument d;
    d.load(twentyPages());
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        const PageSetup pg = d.page();
        printer.setPageSize(
            QPageSize(QSizeF(pg.width / 1440.0, pg.height / 1440.0), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setFullPage(true);
        std::unique_ptr<QTextDocument> copy(d.textDocument()->clone());
        copy->setPageSize(QSizeF(pg.width / 15.0, pg.height / 15.0));
        QPainter painter(&printer);
        const QRectF target = printer.pageRect(QPrinter::DevicePixel);
        const QSizeF size = copy->pageSize();
        for (int page = 1; page <= copy->pageCount(); ++page) {
            if (page > 1) printer.newPage();
            painter.save();
            painter.scale(target.width() / size.width(), target.height() / size.height());
            painter.setClipRect(QRectF(QPointF(0, 0), size));
            painter.translate(0, -(page - 1) * size.height());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, (page - 1) * size.height(), size.width(), size.height());
            copy->documentLayout()->draw(&painter, ctx);
            painter.restore();
        }
    }
}
BENCHMARK(BM_Print_floor)->Unit(benchmark::kMillisecond);

// Painting a screen whose document carries fixed pictures (a logo and two
// photographs, served as JPEG bytes that decode on every load), and without
// them as the floor.
void BM_Paint(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    QImage photo(480, 360, QImage::Format_RGB32);
    {
        QPainter p(&photo);
        QLinearGradient g(0, 0, 480, 360);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(photo.rect(), g);
    }
    const QByteArray jpeg = builder::jpegTavut(photo);
    setPictureSource(
        [&](const QString&, const QString&) { return QImage::fromData(jpeg, "JPEG"); });
    RichContent c = readRichText(twentyPages());
    for (int i = 0; i < pictures; ++i)
        c.fixedPictures.push_back(RichFixedPicture{QStringLiteral("P.QVZ"),
                                                   QStringLiteral("kuva%1.jpg").arg(i),
                                                   300 + 3000 * i, 300, 50, QString()});
    RichTextView view;
    view.resize(800, 600);
    view.load(writeRichText(c));
    QImage target(view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    resetPictureSource();
}
BENCHMARK(BM_Paint)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows and pictures reach the program context.
    startup::Ohjelmakonteksti konteksti;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
