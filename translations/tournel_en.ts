<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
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
</TS>
