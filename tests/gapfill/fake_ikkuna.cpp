/*
 * Stands in for the real text control and window with geometry computed from line and column
 * alone, so a test can predict every coordinate. Positions scale by zoom first and then lose the
 * scroll offset, and the hit test runs the same steps backwards. Document events go to the
 * exercise the window owns, and the key and click helpers call that exercise's handlers directly.
 */
#include "fake_ikkuna.h"

#include "platform/cp1252.h"
#include "platform/twips.h"

#include <cmath>

namespace gapfill_tests {

namespace {

// Line and column of a position in the document's text.
std::pair<int, int> rivi_ja_sarake(const platform::RichDocument& d, int pos) {
    const QString t = d.text().left(pos);
    const int rivi = int(t.count(u'\n'));
    const int sarake = int(t.size() - (t.lastIndexOf(u'\n') + 1));
    return {rivi, sarake};
}

} // namespace

QPoint FakeTeksti::caretPoint(int pos) const {
    const auto [rivi, sarake] = rivi_ja_sarake(doc, pos);
    return QPoint(sarake * 100 * zoomi / 100 - vasen, rivi * 300 * zoomi / 100 - ylä);
}

int FakeTeksti::lineTop(int pos) const {
    if (pos < 0 || pos > doc.length())
        throw platform::RichTextError(platform::errPosition, QStringLiteral("position"));
    // An empty std::function throws when called, hence the test. The shift reaches line tops only,
    // not caretPoint or hitTest.
    const int siirto = rivien_siirto ? rivien_siirto(*this) : 0;
    return rivi_ja_sarake(doc, pos).first * 300 * zoomi / 100 - ylä + siirto;
}

QRect FakeTeksti::objectRect(int object) const {
    const QSizeF koko = doc.objectSize(object) * platform::kTwipsPerPixel * zoomi / 100.0;
    const QSize k(int(std::lround(koko.width())), int(std::lround(koko.height())));
    if (doc.objectMode(object) == 0) return QRect(caretPoint(doc.objectPosition(object)), k);
    const QPoint sivu = doc.objectPagePosition(object);
    return QRect(QPoint(sivu.x() * zoomi / 100 - vasen, sivu.y() * zoomi / 100 - ylä), k);
}

// Inverse of objectRect for a fixed picture: at zoom 200 and scroll 300, y 500 is stored as 400,
// which objectRect turns back into 500.
void FakeTeksti::setObjectPosition(int object, QPoint twips) {
    ++siirtoja;
    const int zoom = std::max(1, zoomi);
    doc.setObjectPosition(object, (twips.x() + vasen) * 100 / zoom, (twips.y() + ylä) * 100 / zoom);
}

int FakeTeksti::hitTest(QPoint twips) const {
    const int zoom = std::max(1, zoomi);
    const int rivi = (twips.y() + ylä) * 100 / zoom / 300;
    const int sarake = (twips.x() + vasen) * 100 / zoom / 100;
    const QStringList rivit = doc.text().split(u'\n');
    if (twips.x() < 0 || twips.y() < 0 || rivi >= rivit.size()) return -1;
    int paikka = 0;
    for (int r = 0; r < rivi; ++r)
        paikka += int(rivit[r].size()) + 1;
    // A point right of a line's end lands on that end, not on the next line.
    return paikka + std::min(sarake, int(rivit[rivi].size()));
}

int FakeTeksti::documentHeight() const {
    return (int(doc.text().count(u'\n')) + 1) * 300;
}

FakeIkkuna::FakeIkkuna() {
    teksti.doc.onChange = [this] { malli.TXa_Change(); };
    teksti.doc.onSelChange = [this] { malli.TXa_SelChange(); };
}

FakeIkkuna::~FakeIkkuna() {
    // The exercise is destroyed before the document, so a late document event must not reach it.
    teksti.doc.onChange = nullptr;
    teksti.doc.onSelChange = nullptr;
}

QSize FakeIkkuna::mittaa(const QString& t, const gapfill::Fontti& k) {
    return QSize(int(std::lround(t.size() * k.Koko * 10)), int(std::lround(k.Koko * 20)));
}

void FakeIkkuna::näppäin(int koodi, int vaihto, int merkki) {
    // The key-press follows whatever the key-down did, as the control delivers it.
    malli.TXa_KeyDown(koodi, vaihto);
    if (merkki != 0) malli.TXa_KeyPress(merkki);
}

void FakeIkkuna::kirjoita(const QString& t) {
    for (QChar c : t) {
        const QChar iso = c.toUpper();
        // "a" arrives as key 65 and character 97; "ß" has no ASCII key, so its key code is 0 and
        // only the character identifies it.
        näppäin(iso.unicode() < 128 && iso.isLetterOrNumber() ? iso.unicode() : 0,
                c.isUpper() ? 1 : 0, platform::cp1252Code(c));
    }
}

void FakeIkkuna::napsauta(int paikka) {
    teksti.doc.setSelStart(paikka);
    malli.TXa_Click();
}

} // namespace gapfill_tests
