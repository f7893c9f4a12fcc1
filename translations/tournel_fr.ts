<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AboutContent</name>
    <message>
        <source>Route Management</source>
        <translation>Gestion des Routes</translation>
    </message>
    <message>
        <source>Desktop application for managing clients, machines and routes.</source>
        <translation>Application de bureau pour gérer les clients, machines et routes.</translation>
    </message>
</context>
<context>
    <name>ConfigurationPanel</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
</context>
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
    <name>DeleteConfirmDialog</name>
    <message>
        <source>Confirm deletion</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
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
    <name>FormSection</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>PairingScreen</name>
    <message>
        <source>Device Activation</source>
        <translation>Activation appareil</translation>
    </message>
    <message>
        <source>Retrieving credentials...</source>
        <translation>Récupération des identifiants...</translation>
    </message>
    <message>
        <source>Starting activation...</source>
        <translation>Activation en cours...</translation>
    </message>
    <message>
        <source>Give this code to your administrator to activate this device.</source>
        <translation>Communiquez ce code à votre administrateur pour activer cet appareil.</translation>
    </message>
    <message>
        <source>Activation successful!</source>
        <translation>Activation réussie !</translation>
    </message>
    <message>
        <source>Activation rejected by administrator.</source>
        <translation>Activation refusée par l&apos;administrateur.</translation>
    </message>
    <message>
        <source>Activation code expired.</source>
        <translation>Code d&apos;activation expiré.</translation>
    </message>
</context>
<context>
    <name>RecordCard</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>RefillFormat</name>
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
    <message>
        <source>Uncategorized</source>
        <translation>Non catégorisé</translation>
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
<context>
    <name>ZoneNameField</name>
    <message>
        <source>Name *</source>
        <translation>Nom *</translation>
    </message>
    <message>
        <source>E.g.: Ebene, Port Louis</source>
        <translation>Ex : Ebene, Port Louis</translation>
    </message>
</context>
<context>
    <name>ZonesContent</name>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Existing zones</source>
        <translation>Zones existantes</translation>
    </message>
    <message>
        <source>No zones</source>
        <translation>Aucune zone</translation>
    </message>
    <message>
        <source>Add a zone</source>
        <translation>Ajouter une zone</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Edit zone</source>
        <translation>Modifier la zone</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>No clients in this zone</source>
        <translation>Aucun client dans cette zone</translation>
    </message>
</context>
<context>
    <name>tournel::AuthController</name>
    <message>
        <source>The stored API key could not be removed: %1</source>
        <translation>La clé d&apos;API enregistrée n&apos;a pas pu être supprimée : %1</translation>
    </message>
</context>
<context>
    <name>tournel::PairingController</name>
    <message>
        <source>The activation succeeded but the credentials could not be saved on this computer: %1</source>
        <translation>L&apos;activation a réussi mais les identifiants n&apos;ont pas pu être enregistrés sur cet ordinateur : %1</translation>
    </message>
</context>
<context>
    <name>tournel::RefillsHistoryContentState</name>
    <message>
        <source>No week loaded</source>
        <translation>Aucune semaine chargée</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>tournel::ZonesContentState</name>
    <message>
        <source>No clients</source>
        <translation>Aucun client</translation>
    </message>
    <message>
        <source>1 client</source>
        <translation>1 client</translation>
    </message>
    <message>
        <source>%1 clients</source>
        <translation>%1 clients</translation>
    </message>
    <message>
        <source>1 client will be reassigned</source>
        <translation>1 client sera réassigné</translation>
    </message>
    <message>
        <source>%1 clients will be reassigned</source>
        <translation>%1 clients seront réassignés</translation>
    </message>
    <message>
        <source>Name is required</source>
        <translation>Le nom est obligatoire</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the zone &quot;%1&quot;?</source>
        <translation>Êtes-vous sûr de vouloir supprimer la zone &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>Zone created</source>
        <translation>Zone créée</translation>
    </message>
    <message>
        <source>Zone updated</source>
        <translation>Zone modifiée</translation>
    </message>
    <message>
        <source>Zone deleted</source>
        <translation>Zone supprimée</translation>
    </message>
</context>
</TS>
