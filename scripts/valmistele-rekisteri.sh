#!/usr/bin/env bash
# Prepares a shared learners' register for a class group, run by the teacher
# (as root or as the owner of the folder):
#
#   bash scripts/valmistele-rekisteri.sh [TAPA] RYHMÄ KANSIO
#   bash scripts/valmistele-rekisteri.sh [TAPA] --varasto RYHMÄ VARASTO
#
# KANSIO is the register (the settings file's "Users" folder). With
# --varasto, VARASTO is the folder that Extra.ini's DataStore names: the store
# and its register sub-folder "Syntaro" are both prepared.
#
# TAPA is the layout:
#   --yhteiset-tunnukset  learners share the class's desktop accounts: any
#                         account checks any learner's password and saves any
#                         learner's record. Folders 2770, learner files 0660.
#   --omat-tunnukset      every learner has a desktop account of his own:
#                         folders 3770 (sticky), learner files 0600, so only
#                         the account that owns them reads, replaces or
#                         removes a learner's files.
# Without it, a register that is there keeps its layout (a sticky one is the
# personal one) and a new one gets the shared one.
#
# Every folder gets the group and setgid, so what the learners' program makes
# there belongs to the group. The folders the program would otherwise make at
# the first learner's login (Saksa0 for the looks, Saksa2 for the course's
# records) are made now, owned by the one running this, and so are the error
# log "virheet.log" (group-writable) and, in a data store, the program's
# notice "LueMinut.txt" (readable by the group). As root, folders a learner
# made are given to the register's owner; files keep their owners.
#
# The walk follows no link: every folder and file is opened without following
# a link and changed through what was opened, so a learner who swaps a folder
# for a link meanwhile cannot turn the changes outside the register. A file
# with more than one name (a hard link) is left alone, and so is anything on
# another file system. Run by the folder's owner (not root), files of other
# accounts that would need a change are listed and left as they are; the rest
# is done.
set -euo pipefail

kayttö() {
    echo "käyttö: $0 [--omat-tunnukset | --yhteiset-tunnukset] [--varasto] RYHMÄ KANSIO" >&2
    exit 2
}

varasto=0
tapa=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --varasto) varasto=1 ;;
    --omat-tunnukset) tapa=omat ;;
    --yhteiset-tunnukset) tapa=yhteiset ;;
    --) shift; break ;;
    -*) kayttö ;;
    *) break ;;
    esac
    shift
done
[[ $# -eq 2 ]] || kayttö
ryhma=$1
kansio=$2

# A group name as the system's tools make them; one that begins with "-"
# would be read as an option by them.
if [[ ! "$ryhma" =~ ^[A-Za-z_][A-Za-z0-9_.-]*\$?$ ]]; then
    echo "'$ryhma' ei kelpaa ryhmän nimeksi." >&2
    exit 1
fi
if ! rivi=$(getent group -- "$ryhma"); then
    echo "Ryhmää '$ryhma' ei ole. Luo se ensin: groupadd $ryhma" >&2
    exit 1
fi
gid=$(cut -d: -f3 <<< "$rivi")
if [[ ! "$gid" =~ ^[0-9]+$ ]]; then
    echo "Ryhmän '$ryhma' numeroa ei saatu." >&2
    exit 1
fi
if [[ $EUID -ne 0 ]] && ! id -G | tr ' ' '\n' | grep -qx -- "$gid"; then
    echo "Et ole ryhmän $ryhma jäsen, joten et voi antaa kansioita sille." >&2
    echo "Aja tämä pääkäyttäjänä tai lisää itsesi ryhmään (ja kirjaudu uudelleen)." >&2
    exit 1
fi

# The folder as given, without the separators at its end: a link given as
# "linkki/" is a link all the same.
while [[ "$kansio" == */ && "$kansio" != / ]]; do
    kansio=${kansio%/}
done
if [[ -z "$kansio" || "$kansio" == / ]]; then
    echo "Kansioksi ei käy '$2'." >&2
    exit 1
fi
if [[ -L "$kansio" ]]; then
    echo "$kansio on linkki; anna kansion oma polku." >&2
    exit 1
fi
if [[ -e "$kansio" && ! -d "$kansio" ]]; then
    echo "$kansio ei ole kansio." >&2
    exit 1
fi
if [[ $varasto -eq 1 ]]; then
    rekisteri_nyt="$kansio/Syntaro"
else
    rekisteri_nyt=$kansio
fi
if [[ -z "$tapa" ]]; then
    if [[ -d "$rekisteri_nyt" && ! -L "$rekisteri_nyt" && -k "$rekisteri_nyt" ]]; then
        tapa=omat
    else
        tapa=yhteiset
    fi
fi
mkdir -p -- "$kansio"

# The walk itself: Perl is part of every Debian system (perl-base), and unlike
# the shell tools it changes a file through the descriptor it checked.
read -r -d '' ohjelma << 'PERL' || true
use strict;
use warnings;
use Fcntl qw(O_RDONLY O_WRONLY O_CREAT O_EXCL O_NOFOLLOW O_DIRECTORY O_NONBLOCK :mode);

my ($gid, $tapa, $varasto, $kansio) = @ARGV;
my $omat = $tapa eq 'omat';
my $root = $> == 0;
# open(2)'s O_PATH: a descriptor of the entry itself, never of what a link
# leads to, that needs no right to read it. Fcntl does not name it.
my $O_PATH = 010000000;
my @jatetyt;
my @huomiot;

sub fd { my ($fh, $nimi) = @_; my $p = '/proc/self/fd/' . fileno($fh); return defined $nimi ? "$p/$nimi" : $p; }

# The entry named in the open folder, without following a link at it.
sub avaa {
    my ($kansio, $nimi, $vain_kansio) = @_;
    my $liput = $O_PATH | O_NOFOLLOW | ($vain_kansio ? O_DIRECTORY : 0);
    sysopen(my $fh, fd($kansio, $nimi), $liput) or return;
    return $fh;
}

-d '/proc/self/fd' or die "Tiedostojärjestelmä /proc puuttuu.\n";
{
    # The descriptor must be one of the entry only: reading through it fails.
    sysopen(my $koe, '/proc/self/fd', $O_PATH | O_DIRECTORY) or die "O_PATH ei toimi.\n";
    opendir(my $d, fd($koe)) or die "O_PATH ei toimi.\n";
}

sub tila_sanoin { my ($polku, $mita) = @_; return "$polku: $mita"; }

# Gives the entry its group, mode and (folders, as root) owner, through the
# descriptor, when they differ from what the layout wants.
sub korjaa {
    my ($fh, $polku, $st, $tila, $omistaja) = @_;
    my ($uid, $ryhma_nyt, $nyt) = ($st->[4], $st->[5], $st->[2] & 07777);
    my $uusi_uid = (defined $omistaja && $uid != $omistaja) ? $omistaja : -1;
    return if $ryhma_nyt == $gid && $nyt == $tila && $uusi_uid == -1;
    if (!$root && $uid != $>) {
        push @jatetyt, tila_sanoin($polku, sprintf('tili %s, ryhmä %s, tila %04o', scalar(getpwuid($uid)) // $uid, scalar(getgrgid($ryhma_nyt)) // $ryhma_nyt, $nyt));
        return;
    }
    $uusi_uid = -1 if !$root;
    if ($ryhma_nyt != $gid || $uusi_uid != -1) {
        chown($uusi_uid, $gid, fd($fh)) or do { push @jatetyt, tila_sanoin($polku, "chown: $!"); return; };
    }
    # A change of owner or group clears setgid; the mode is given after it.
    chmod($tila, fd($fh)) or push @jatetyt, tila_sanoin($polku, "chmod: $!");
}

my $kansiotila = $omat ? 03770 : 02770;

sub tiedostotila {
    my ($nimi, $nyt, $ylin) = @_;
    return 0660 if $ylin eq 'rekisteri' && $nimi eq 'virheet.log';
    return ($omat ? 0640 : 0660) if $ylin ne '' && $nimi eq 'LueMinut.txt';
    return $omat ? ($nyt & 0700) : (($nyt & 0770) | 0060);
}

my ($laite, $omistaja);

sub kulje {
    my ($fh, $polku, $ylin) = @_;
    opendir(my $dh, fd($fh)) or do { push @jatetyt, tila_sanoin($polku, "ei voitu lukea: $!"); return; };
    my @nimet = grep { $_ ne '.' && $_ ne '..' } readdir($dh);
    closedir($dh);
    for my $nimi (sort @nimet) {
        my $p = "$polku/$nimi";
        my $e = avaa($fh, $nimi, 0) or next; # gone meanwhile
        my @st = stat($e) or next;
        if ($st[0] != $laite) { push @huomiot, tila_sanoin($p, 'toisessa tiedostojärjestelmässä, jätettiin'); next; }
        if (S_ISDIR($st[2])) {
            korjaa($e, $p, \@st, $kansiotila, $root ? $omistaja : undef);
            kulje($e, $p, $ylin eq 'varasto' && $nimi eq 'Syntaro' ? 'rekisteri' : '');
        } elsif (S_ISREG($st[2])) {
            if ($st[3] > 1) { push @huomiot, tila_sanoin($p, 'tiedostolla on monta nimeä (kova linkki), jätettiin'); next; }
            korjaa($e, $p, \@st, tiedostotila($nimi, $st[2] & 07777, $ylin));
        } elsif (S_ISLNK($st[2])) {
            push @huomiot, tila_sanoin($p, 'linkki, jätettiin (ohjelma ei seuraa sitä)');
        } else {
            push @huomiot, tila_sanoin($p, 'ei tavallinen tiedosto, jätettiin');
        }
    }
}

# Makes a folder or an empty file in the open folder where none is; what is
# there (a link too) is left for the walk, which does not follow it.
sub tee_kansio { my ($fh, $nimi) = @_; mkdir(fd($fh, $nimi), 0700) or $!{EEXIST} or die "$nimi: $!\n"; }
sub tee_tiedosto {
    my ($fh, $nimi, $sisalto) = @_;
    if (sysopen(my $f, fd($fh, $nimi), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK, 0600)) {
        binmode($f);
        print {$f} $sisalto or die "$nimi: $!\n";
        close($f) or die "$nimi: $!\n";
    } elsif (!$!{EEXIST}) {
        die "$nimi: $!\n";
    }
}

# The notice the program writes into a data store and its register (the
# same bytes, Windows-1252 with CR LF), made by the teacher so that no
# learner's account owns it.
my $lueminut = join('', map { "$_\r\n" }
    "T\xe4m\xe4 kansio sis\xe4lt\xe4\xe4 Velmo-ohjelmien oppilasrekisterin.",
    '',
    "\xc4l\xe4 poista t\xe4t\xe4 kansiota tai t\xe4m\xe4n kansion alikansioita.",
    "Kansiot sis\xe4lt\xe4v\xe4t tietoja Velmo-ohjelmien k\xe4yt\xf6st\xe4.",
    'Kansioiden tai tiedostojen poistaminen tai muuttaminen',
    "h\xe4vitt\xe4\xe4 tiedot ohjelmien k\xe4yt\xf6st\xe4 ja voi est\xe4\xe4",
    'tietojen tallentamisen jatkossa!');

sysopen(my $ylin, $kansio, $O_PATH | O_NOFOLLOW | O_DIRECTORY) or die "$kansio: ei kansio tai linkki ($!)\n";
my @st = stat($ylin) or die "$kansio: $!\n";
($laite, $omistaja) = ($st[0], $st[4]);
{
    my @juuri = stat('/');
    die "Kansioksi ei käy juurikansio.\n" if $st[0] == $juuri[0] && $st[1] == $juuri[1];
}
my $rekisteri = $ylin;
my $rekisterin_polku = $kansio;
if ($varasto) {
    tee_kansio($ylin, 'Syntaro');
    $rekisteri = avaa($ylin, 'Syntaro', 1) or die "$kansio/Syntaro: ei kansio tai linkki ($!)\n";
    $rekisterin_polku = "$kansio/Syntaro";
    tee_tiedosto($ylin, 'LueMinut.txt', $lueminut);
    tee_tiedosto($rekisteri, 'LueMinut.txt', $lueminut);
}
for my $k ('Saksa0', 'Saksa2') {
    tee_kansio($rekisteri, $k);
    avaa($rekisteri, $k, 1) or die "$rekisterin_polku/$k: ei kansio tai linkki ($!)\n";
}
tee_tiedosto($rekisteri, 'virheet.log', '');

korjaa($ylin, $kansio, \@st, $kansiotila);
kulje($ylin, $kansio, $varasto ? 'varasto' : 'rekisteri');

print STDERR "Huom: $_\n" for @huomiot;
if (@jatetyt) {
    print STDERR "Näitä ei voitu muuttaa (aja pääkäyttäjänä, niin nekin tulevat kuntoon):\n";
    print STDERR "  $_\n" for @jatetyt;
    exit 3;
}
exit 0;
PERL

tila=0
perl -e "$ohjelma" -- "$gid" "$tapa" "$varasto" "$kansio" || tila=$?
if [[ $tila -ne 0 && $tila -ne 3 ]]; then
    echo "Rekisterin valmistelu keskeytyi." >&2
    exit 1
fi

if [[ $varasto -eq 1 ]]; then rekisteri="$kansio/Syntaro"; else rekisteri=$kansio; fi
if [[ $tapa == omat ]]; then
    echo "Rekisteri $rekisteri on valmis ryhmälle $ryhma: omat tunnukset (kansiot 3770)."
    echo "Oppilaan tiedostot ovat vain hänen oman tunnuksensa luettavia (0600); vain se korvaa tai poistaa ne."
    echo "Jokainen oppilas kirjautuu ohjelmaan omalta työpöytätunnukseltaan."
else
    echo "Rekisteri $rekisteri on valmis ryhmälle $ryhma: yhteiset tunnukset (kansiot 2770)."
    echo "Oppilaiden tiedostot ovat koko ryhmän luettavia ja korvattavia (0660)."
fi
echo "Oppilaiden tunnukset lisätään ryhmään: usermod -aG $ryhma TUNNUS"
echo "Uusi ryhmäjäsenyys tulee voimaan vasta seuraavassa työpöytäkirjautumisessa."
if [[ $tila -eq 3 ]]; then
    exit 1
fi
