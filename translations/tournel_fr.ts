<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>ConnectionErrorView</name>
    <message>
        <source>No network connection</source>
        <translation>Pas de connexion réseau</translation>
    </message>
    <message>
        <source>Server unavailable</source>
        <translation>Serveur indisponible</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>We&apos;re sorry, the server is temporarily unavailable. It will be back online very soon.</source>
        <translation>Nous sommes désolés, le serveur est temporairement indisponible. Il sera de nouveau accessible très bientôt.</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>Confirm logout</source>
        <translation>Confirmer la déconnexion</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Êtes-vous sûr de vouloir vous déconnecter ?</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
</context>
<context>
    <name>FailureRule</name>
    <message>
        <source>The server is temporarily unavailable. Please try again.</source>
        <translation>Le serveur est temporairement indisponible. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
</context>
<context>
    <name>RouteTable</name>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <source>Refills History</source>
        <translation>Historique des ravitaillements</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Ingrédients</translation>
    </message>
    <message>
        <source>Machine Types</source>
        <translation>Types de machines</translation>
    </message>
    <message>
        <source>Visit Frequencies</source>
        <translation>Fréquences de visite</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Van Stock</source>
        <translation>Stock Van</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>New machine</source>
        <translation>Nouvelle machine</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Hide menu</source>
        <translation>Masquer le menu</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Ingrédients</translation>
    </message>
    <message>
        <source>Machine Types</source>
        <translation>Types de machines</translation>
    </message>
    <message>
        <source>Visit Frequencies</source>
        <translation>Fréquences de visite</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Route Management</source>
        <translation>Gestion des Routes</translation>
    </message>
</context>
</TS>
