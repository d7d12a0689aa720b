#!/usr/bin/env bash
# Prepares a shared learners' register for a class group, run by the teacher
# (as root or as the owner of the folder):
#
#   bash scripts/valmistele-rekisteri.sh RYHMÄ KANSIO
#   bash scripts/valmistele-rekisteri.sh --varasto RYHMÄ VARASTO
#
# KANSIO is the register (the settings file's "Users" folder). With
# --varasto, VARASTO is the folder that Extra.ini's DataStore names: the store
# and its register sub-folder "Syntaro" are both prepared.
#
# Every folder of the register gets the group, setgid and mode 2770, so the
# folders and files the learners' program makes there belong to the group.
# The folders the program would otherwise make at the first learner's login
# (Saksa0 for the looks, Saksa2 for the course's records) are made now,
# owned by the one running this: no learner can close them from the others.
# The error log "virheet.log" is made group-writable. Files already there are
# given to the group, readable and writable by it; their owners stay.
set -euo pipefail

kayttö() {
    echo "käyttö: $0 [--varasto] RYHMÄ KANSIO" >&2
    exit 2
}

varasto=0
if [[ "${1:-}" == "--varasto" ]]; then
    varasto=1
    shift
fi
[[ $# -eq 2 ]] || kayttö
ryhma=$1
kansio=$2

if ! getent group "$ryhma" > /dev/null; then
    echo "Ryhmää '$ryhma' ei ole. Luo se ensin: groupadd $ryhma" >&2
    exit 1
fi
if [[ -L "$kansio" ]]; then
    echo "$kansio on linkki; anna kansion oma polku." >&2
    exit 1
fi

valmistele() {
    local juuri=$1
    mkdir -p -- "$juuri"
    # Links inside the register are refused by the program; they are not
    # followed here either.
    find -P "$juuri" -xdev \( -type d -o -type f \) -exec chgrp --no-dereference -- "$ryhma" {} +
    find -P "$juuri" -xdev -type d -exec chmod 2770 {} +
    find -P "$juuri" -xdev -type f -exec chmod g+rw,o-rwx {} +
}

if [[ $varasto -eq 1 ]]; then
    rekisteri="$kansio/Syntaro"
    mkdir -p -- "$rekisteri"
    valmistele "$kansio"
else
    rekisteri=$kansio
fi
mkdir -p -- "$rekisteri/Saksa0" "$rekisteri/Saksa2"
touch -- "$rekisteri/virheet.log"
valmistele "$rekisteri"

echo "Rekisteri $rekisteri on valmis ryhmälle $ryhma (kansiot 2770, setgid)."
echo "Oppilaiden tunnukset lisätään ryhmään: usermod -aG $ryhma TUNNUS"
echo "Uusi ryhmäjäsenyys tulee voimaan vasta seuraavassa työpöytäkirjautumisessa."
