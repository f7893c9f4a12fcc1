<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>BinTypes</name>
    <message numerus="yes">
        <source>%n active reference(s)</source>
        <translation>
            <numerusform>%n active reference</numerusform>
            <numerusform>%n active references</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompletionRules</name>
    <message numerus="yes">
        <source>%n machine(s) with ID issues</source>
        <translation>
            <numerusform>%n machine with ID issue</numerusform>
            <numerusform>%n machines with ID issues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n machine(s) without location</source>
        <translation>
            <numerusform>%n machine without location</numerusform>
            <numerusform>%n machines without location</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VanStockScreenContent</name>
    <message numerus="yes">
        <source>%n loading sheet(s) written</source>
        <translation>
            <numerusform>%n loading sheet written</numerusform>
            <numerusform>%n loading sheets written</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tournel::BinContentState</name>
    <message numerus="yes">
        <source>%n items still reference this entity. Permanent deletion will remove these links. This action is irreversible.</source>
        <translation>
            <numerusform>%n item still references this entity. Permanent deletion will remove these links. This action is irreversible.</numerusform>
            <numerusform>%n items still reference this entity. Permanent deletion will remove these links. This action is irreversible.</numerusform>
        </translation>
    </message>
</context>
</TS>
