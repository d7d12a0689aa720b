// Loading a 20-page exercise document with 200 gap fields, and looking a
// field up by its number.
#include "platform/richtext_document.h"
#include "platform/richtext_format.h"

#include <QGuiApplication>
#include <QTextDocument>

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

// The first lookup after an edit finds every field again.
void BM_FieldLookupAfterEdit(benchmark::State& state) {
    RichDocument d;
    d.load(twentyPages());
    int id = 0;
    for (auto _ : state) {
        d.setSelStart(0);
        d.setSelText(QStringLiteral("x"));
        id = id % 200 + 1;
        benchmark::DoNotOptimize(d.fieldStart(id));
    }
}
BENCHMARK(BM_FieldLookupAfterEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
