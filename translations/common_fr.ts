<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AppSharedLocalizations</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>2×/day</source>
        <translation>2×/jour</translation>
    </message>
    <message>
        <source>%1×/wk</source>
        <translation>%1×/sem</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Monday letter</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>Tu</source>
        <comment>Tuesday letter</comment>
        <translation>Ma</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Wednesday letter</comment>
        <translation>Me</translation>
    </message>
    <message>
        <source>Th</source>
        <comment>Thursday letter</comment>
        <translation>J</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Friday letter</comment>
        <translation>V</translation>
    </message>
    <message>
        <source>Sa</source>
        <comment>Saturday letter</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>Su</source>
        <comment>Sunday letter</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation>Afficher le menu</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Email copied</source>
        <translation>Email copié</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
</context>
</TS>
