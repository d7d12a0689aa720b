// The info line's markup: stripping, measuring and fitting; the setters.
#include "menu/valikkotila.h"
#include "palkki_fixture.h"

using namespace menu;

struct Inforivi : Palkkiasennus {
    // Sets the info line's width in pixels (edges included) and fits the text.
    QString sovita(const QString& teksti, int leveys) {
        menu::Valikon_tila().Infoobjektit[2].Alku = 100;
        menu::Valikon_tila().Infoobjektit[2].Loppu = 100 + leveys;
        menu::Valikon_tila().Infoteksti = teksti;
        Sovita_infoteksti(lomake);
        return menu::Valikon_tila().Infoteksti;
    }
    int leveys(const QString& teksti) { return Mittaa_infoteksti(lomake, teksti); }
    int tila(int leveys) { return leveys - 22; }
};

TEST_F(Inforivi, StrippingLeavesTheWords) {
    struct {
        const char* teksti;
        const char* tulos;
    } tapaukset[] = {
        {"¤#k100sana¤", "sana"},
        {"#n000Harjoitus: #K100¤Otsikko¤#n000 Tulos: #v10085", "Harjoitus: Otsikko Tulos: 85"},
        {"#@000", ""},
        {"ei merkkejä", "ei merkkejä"},
        {"a¤b¤c¤d", "abcd"},
        {"loppu#k1", "loppu"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Riisu_muotoilu(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.tulos))
            << t.teksti;
}

TEST_F(Inforivi, MeasuringSkipsTagsAndFollowsTheirStyle) {
    lomake.palkki.Fontti = QFont(QStringLiteral("MS Sans Serif"), 10);
    const int tavallinen = leveys(QStringLiteral("Wortwort"));
    EXPECT_GT(tavallinen, 0);
    EXPECT_EQ(leveys(QStringLiteral("#n000Wortwort")), tavallinen);
    const int lihava = leveys(QStringLiteral("#p100Wortwort"));
    EXPECT_GT(lihava, tavallinen);
    EXPECT_TRUE(lomake.palkki.Fontti.bold()); // left as the last tag set it
    // A lamp tag measures nothing and changes no style.
    EXPECT_EQ(leveys(QStringLiteral("#@000")), 0);
    EXPECT_TRUE(lomake.palkki.Fontti.bold());
    EXPECT_EQ(leveys(QStringLiteral("#@000Wortwort")), lihava);
}

TEST_F(Inforivi, FittingKeepsHeadTailAndWholeTags) {
    lomake.palkki.Fontti = QFont(QStringLiteral("MS Sans Serif"), 10);
    const QString pää = QStringLiteral("#n000Tulos: #v10085 % ");
    const QString keski = QStringLiteral("#K100Adjektiivin taivutus ja vertailumuodot kirjeessä");
    const QString häntä = QStringLiteral("#n000 (3/5)");
    const QString koko = pää + u'¤' + keski + u'¤' + häntä;
    const int kaikki = leveys(Riisu_muotoilu(koko)) + 10;

    // Room enough: only the marks go.
    EXPECT_EQ(sovita(koko, kaikki + 60), pää + keski + häntä);
    EXPECT_FALSE(lomake.palkki.Fontti.bold());
    EXPECT_EQ(lomake.palkki.Tekstiväri, 0xFFFFFF);

    // Narrow: head and tail whole, the middle ends in "..." and the line fits.
    for (int l : {kaikki - 20, kaikki - 80, kaikki / 2}) {
        const QString t = sovita(koko, l);
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(t.startsWith(pää + QStringLiteral("#K100Adjek")));
        EXPECT_TRUE(t.endsWith(QStringLiteral("...") + häntä));
        lomake.palkki.Fontti.setBold(false);
        EXPECT_LE(leveys(t), tila(l));
    }

    // No mark: the end of the text is shortened.
    const QString ilman = QStringLiteral("Ein langer Satz ohne Markierungen, der nicht passt");
    const QString lyhyt = sovita(ilman, 150);
    EXPECT_TRUE(lyhyt.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(ilman.startsWith(lyhyt.chopped(3)));
    EXPECT_LE(leveys(lyhyt), tila(150));
}

TEST_F(Inforivi, ATagBeforeTheCutGoesWhole) {
    lomake.palkki.Fontti = QFont(QStringLiteral("MS Sans Serif"), 10);
    // Each word has its own colour; whatever the room, every tag left is whole.
    const QString teksti = QStringLiteral("¤#k100eins#p100zwei#v100drei#s100vier#o100fünf¤");
    for (int l = 30; l < 260; l += 3) {
        const QString t = sovita(teksti, l);
        SCOPED_TRACE(t.toStdString());
        for (qsizetype p = t.indexOf(u'#'); p >= 0; p = t.indexOf(u'#', p + 1)) {
            ASSERT_LE(p + 5, t.size());
            EXPECT_TRUE(QStringLiteral("kpvsoKPVSOnN").contains(t[p + 1]));
            EXPECT_TRUE(t.mid(p + 2, 3) == QStringLiteral("100"));
        }
    }
}

TEST_F(Inforivi, TailAloneOrDotsAloneWhenRoomRunsOut) {
    lomake.palkki.Fontti = QFont(QStringLiteral("MS Sans Serif"), 10);
    const QString häntä = QStringLiteral("lopussa oleva pitkä häntäteksti");
    const int hännän_leveys = leveys(häntä);
    // The tail leaves 16 pixels or less for the middle: the tail takes its
    // place, whole when it fits, else shortened.
    EXPECT_EQ(sovita(QStringLiteral("A¤keskikohta¤") + häntä, hännän_leveys + 22 + 20),
              QStringLiteral("A") + häntä);
    const QString t = sovita(QStringLiteral("A¤keskikohta¤") + häntä, hännän_leveys + 22 - 10);
    EXPECT_TRUE(t.startsWith(QStringLiteral("A")));
    EXPECT_FALSE(t.contains(QStringLiteral("keski")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("...")));
    // Less room than the dots need: the shortening ends with the dots alone,
    // or, when the empty tail takes the middle's place and fits, with nothing.
    struct {
        int leveys;
        const char* teksti;
        const char* tulos;
    } tapaukset[] = {
        {0, "Otsikko¤pitkä keskiosa¤", "Otsikko..."},
        {25, "Otsikko¤pitkä keskiosa¤", "Otsikko..."},
        {0, "#k100sana", "..."},
        {10, "#k100sana", "..."},
        {22, "#k100sana", ""},
        {38, "#k100sana", ""},
    };
    for (const auto& c : tapaukset)
        EXPECT_EQ(sovita(QString::fromUtf8(c.teksti), c.leveys), QString::fromUtf8(c.tulos))
            << c.teksti << " in " << c.leveys;
}

TEST_F(Inforivi, SettersKeepTheFittedTextAndItsBalloon) {
    piirrä();
    Aseta_perusinfoteksti(QStringLiteral("#n000Valikko: #o100¤Verbit¤"), lomake);
    EXPECT_EQ(menu::Valikon_tila().Perusinfoteksti, "#n000Valikko: #o100Verbit");
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, menu::Valikon_tila().Perusinfoteksti);
    EXPECT_EQ(menu::Valikon_tila().Infoobjektit[2].Nimi, "Valikko: Verbit");
    Aseta_infoteksti(QStringLiteral("vihje"), lomake);
    EXPECT_EQ(menu::Valikon_tila().Infoteksti, "vihje");
    EXPECT_EQ(menu::Valikon_tila().Perusinfoteksti, "#n000Valikko: #o100Verbit");
}

TEST_F(Inforivi, NumberEntryStartsOnlyOnTheMainMenu) {
    piirrä();
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    Aloita_numeron_syöttö();
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, -1);
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    menu::Valikon_tila().Harjoitusnumerokenttä.Teksti = "17";
    const int ennen = lomake.palkki.päivitykset;
    Aloita_numeron_syöttö();
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, 0);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe, -1);
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Teksti, "");
    EXPECT_GT(lomake.palkki.päivitykset, ennen);
    // Without a main menu the state still changes but nothing is drawn.
    menu::Valikon_tila().Päävalikkolomake = nullptr;
    menu::Valikon_tila().Harjoitusnumerokenttä = {};
    Aloita_numeron_syöttö();
    EXPECT_EQ(menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin, 0);
}
