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
    <name>BinContent</name>
    <message>
        <source>Bin</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>The bin is empty</source>
        <translation>La corbeille est vide</translation>
    </message>
    <message>
        <source>Restore item</source>
        <translation>Restaurer l&apos;élément</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Permanent deletion</source>
        <translation>Suppression définitive</translation>
    </message>
    <message>
        <source>Delete permanently</source>
        <translation>Supprimer définitivement</translation>
    </message>
</context>
<context>
    <name>BinInfoBanner</name>
    <message>
        <source>An item can only be permanently deleted once all operators have updated their app since the item was deleted. If an operator no longer uses the app, delete their profile in Solvane.</source>
        <translation>Un élément ne peut être définitivement supprimé que lorsque tous les opérateurs ont mis à jour leur application depuis sa suppression. Si un opérateur n&apos;utilise plus l&apos;application, supprimez son profil dans Solvane.</translation>
    </message>
</context>
<context>
    <name>BinItemCard</name>
    <message>
        <source>Also deleted:</source>
        <translation>Emplacements</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Delete permanently</source>
        <translation>Supprimer définitivement</translation>
    </message>
</context>
<context>
    <name>BinTypes</name>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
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
        <source>Locations</source>
        <translation>Emplacements</translation>
    </message>
    <message>
        <source>Visit freq.</source>
        <translation>Fréq. visite</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Ingrédients</translation>
    </message>
    <message>
        <source>Machine types</source>
        <translation>Types</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Routes</translation>
    </message>
    <message numerus="yes">
        <source>%n active reference(s)</source>
        <translation>
            <numerusform>%n référence active</numerusform>
            <numerusform>%n références actives</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CategoriesContent</name>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Add a category</source>
        <translation>Ajouter une catégorie</translation>
    </message>
    <message>
        <source>Existing categories</source>
        <translation>Catégories existantes</translation>
    </message>
    <message>
        <source>No categories</source>
        <translation>Aucune catégorie</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Modifier la catégorie</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nom *</translation>
    </message>
    <message>
        <source>E.g.: Coffees &amp; Espressos</source>
        <translation>Ex : Cafés &amp; Espressos</translation>
    </message>
    <message>
        <source>Icon *</source>
        <translation>Icône *</translation>
    </message>
    <message>
        <source>E.g.: ☕</source>
        <translation>Ex : ☕</translation>
    </message>
    <message>
        <source>Choose emoji</source>
        <translation>Choisir un emoji</translation>
    </message>
</context>
<context>
    <name>ClientFormSlot</name>
    <message>
        <source>New client</source>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The client form is not available yet.</source>
        <translation>Le formulaire client n&apos;est pas encore disponible.</translation>
    </message>
</context>
<context>
    <name>ClientsList</name>
    <message>
        <source>No zone assigned</source>
        <translation>Aucune zone assignée</translation>
    </message>
</context>
<context>
    <name>ClientsListContent</name>
    <message>
        <source>Confirm deletion</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Filter by zone</source>
        <translation>Filtrer par zone</translation>
    </message>
</context>
<context>
    <name>CompletionRules</name>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Visit Frequency</source>
        <translation>Fréquence de visite</translation>
    </message>
    <message numerus="yes">
        <source>%n machine(s) with ID issues</source>
        <translation>
            <numerusform>%n machine avec problème d&apos;ID</numerusform>
            <numerusform>%n machines avec problème d&apos;ID</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n machine(s) without location</source>
        <translation>
            <numerusform>%n machine sans emplacement</numerusform>
            <numerusform>%n machines sans emplacement</numerusform>
        </translation>
    </message>
    <message>
        <source>Machine Type *</source>
        <translation>Type de machine</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Apply actual serial number</source>
        <translation>Appliquer le vrai n° de série</translation>
    </message>
    <message>
        <source>Duplicate: identify correct serial</source>
        <translation>Doublon : identifier le bon serial</translation>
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
    <name>CopyWeekDialog</name>
    <message>
        <source>Copy previous week</source>
        <translation>Copier la semaine précédente</translation>
    </message>
    <message>
        <source>This will replace all current assignments with those from the previous week. Continue?</source>
        <translation>Cette action va remplacer toutes les attributions actuelles par celles de la semaine précédente. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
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
    <name>EmojiPicker</name>
    <message>
        <source>Smileys &amp; Emotion</source>
        <translation>Smileys et émotions</translation>
    </message>
    <message>
        <source>People &amp; Body</source>
        <translation>Personnes et corps</translation>
    </message>
    <message>
        <source>Animals &amp; Nature</source>
        <translation>Animaux et nature</translation>
    </message>
    <message>
        <source>Food &amp; Drink</source>
        <translation>Nourriture et boissons</translation>
    </message>
    <message>
        <source>Travel &amp; Places</source>
        <translation>Voyages et lieux</translation>
    </message>
    <message>
        <source>Activities</source>
        <translation>Activités</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objets</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symboles</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Drapeaux</translation>
    </message>
    <message>
        <source>Default skin tone</source>
        <translation>Teint par défaut</translation>
    </message>
    <message>
        <source>Light skin tone</source>
        <translation>Teint clair</translation>
    </message>
    <message>
        <source>Medium-light skin tone</source>
        <translation>Teint moyennement clair</translation>
    </message>
    <message>
        <source>Medium skin tone</source>
        <translation>Teint moyen</translation>
    </message>
    <message>
        <source>Medium-dark skin tone</source>
        <translation>Teint moyennement foncé</translation>
    </message>
    <message>
        <source>Dark skin tone</source>
        <translation>Teint foncé</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Utilisés récemment</translation>
    </message>
    <message>
        <source>Skin tone</source>
        <translation>Teint de peau</translation>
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
    <name>ItemsContent</name>
    <message>
        <source>Ingredients</source>
        <translation>Ingrédients</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>(deleted)</source>
        <translation>(supprimé)</translation>
    </message>
    <message>
        <source>(unknown category)</source>
        <translation>(catégorie inconnue)</translation>
    </message>
    <message>
        <source>Existing items</source>
        <translation>Ingrédients existants</translation>
    </message>
    <message>
        <source>No items</source>
        <translation>Aucun article</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Add an item</source>
        <translation>Ajouter un ingrédient</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>Modifier l&apos;article</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nom *</translation>
    </message>
    <message>
        <source>E.g.: Grand Milano Espresso</source>
        <translation>Ex : Grand Milano Espresso</translation>
    </message>
    <message>
        <source>Category *</source>
        <translation>Catégorie *</translation>
    </message>
    <message>
        <source>Unit *</source>
        <translation>Unité *</translation>
    </message>
    <message>
        <source>E.g.: kg, g, p (pack), u (unit)</source>
        <translation>Ex : kg, g, p (paquet), u (unité)</translation>
    </message>
    <message>
        <source>Conversion factor</source>
        <translation>Facteur de conversion</translation>
    </message>
    <message>
        <source>E.g.: 1.0 (default), 500 (for 500g packs)</source>
        <translation>Ex : 1.0 (défaut), 500 (pour paquets de 500g)</translation>
    </message>
</context>
<context>
    <name>MachineTypesContent</name>
    <message>
        <source>Machine Types</source>
        <translation>Types de machines</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Existing machine types</source>
        <translation>Types de machines existants</translation>
    </message>
    <message>
        <source>No machine types</source>
        <translation>Aucun type de machine</translation>
    </message>
    <message>
        <source>Add a machine type</source>
        <translation>Ajouter un type de machine</translation>
    </message>
    <message>
        <source>Edit machine type</source>
        <translation>Modifier le type de machine</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nom *</translation>
    </message>
    <message>
        <source>E.g.: Krea Touch, Godrej</source>
        <translation>Ex : Krea Touch, Godrej</translation>
    </message>
    <message>
        <source>Manage items</source>
        <translation>Gérer les ingrédients</translation>
    </message>
    <message>
        <source>No items</source>
        <translation>Aucun item</translation>
    </message>
</context>
<context>
    <name>MasterDetailPanel</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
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
    <name>PlanningActionButton</name>
    <message>
        <source>View attribution</source>
        <translation>Consulter l&apos;attribution</translation>
    </message>
    <message>
        <source>View Van Stock</source>
        <translation>Consulter le Stock Van</translation>
    </message>
    <message>
        <source>Manage Van Stock</source>
        <translation>Gérer le Stock Van</translation>
    </message>
    <message>
        <source>Copy previous week</source>
        <translation>Copier la semaine précédente</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>PlanningDashboardContent</name>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Aucune donnée</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Opérateurs</translation>
    </message>
    <message>
        <source>assigned</source>
        <comment>operators</comment>
        <translation>assignés</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>assigned</source>
        <comment>clients</comment>
        <translation>assignés</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Machines</translation>
    </message>
    <message>
        <source>assigned</source>
        <comment>machines</comment>
        <translation>assignées</translation>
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
    <name>RecordFormPane</name>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Modifier</translation>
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
    <name>ResetWeekDialog</name>
    <message>
        <source>Reset week</source>
        <translation>Réinitialiser la semaine</translation>
    </message>
    <message>
        <source>This will delete all assignments for this week. This action is irreversible. Continue?</source>
        <translation>Cette action va supprimer toutes les attributions de cette semaine. Cette action est irréversible. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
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
    <name>StartupErrorWindow</name>
    <message>
        <source>The system keychain refused access</source>
        <translation>Le trousseau système a refusé l&apos;accès</translation>
    </message>
    <message>
        <source>The local data could not be updated</source>
        <translation>Les données locales n&apos;ont pas pu être mises à jour</translation>
    </message>
    <message>
        <source>Tournel keeps the API key of this computer in the system keychain, which did not let it in. Unlock the keychain or allow Tournel to use it, then try again.</source>
        <translation>Tournel conserve la clé d&apos;API de cet ordinateur dans le trousseau système, qui lui en a refusé l&apos;accès. Déverrouillez le trousseau ou autorisez Tournel à l&apos;utiliser, puis réessayez.</translation>
    </message>
    <message>
        <source>Tournel cannot start. It will try again at the next start.</source>
        <translation>Tournel ne peut pas démarrer. Il réessaiera au prochain démarrage.</translation>
    </message>
    <message>
        <source>Details: %1</source>
        <translation>Détails : %1</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>VisitDefinitionsContent</name>
    <message>
        <source>Visit Frequencies</source>
        <translation>Fréquences de visite</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Existing frequencies</source>
        <translation>Fréquences existantes</translation>
    </message>
    <message>
        <source>No visit frequencies</source>
        <translation>Aucune fréquence de visite</translation>
    </message>
    <message>
        <source>Add a visit frequency</source>
        <translation>Ajouter une fréquence de visite</translation>
    </message>
    <message>
        <source>Edit visit frequency</source>
        <translation>Modifier la fréquence de visite</translation>
    </message>
    <message>
        <source>Frequency type</source>
        <translation>Type de fréquence</translation>
    </message>
    <message>
        <source>2× per day</source>
        <translation>2× par jour</translation>
    </message>
    <message>
        <source>N× per week</source>
        <translation>N× par semaine</translation>
    </message>
    <message>
        <source>Times/week: %1</source>
        <translation>Fois/semaine : %1</translation>
    </message>
    <message>
        <source>Visit days:</source>
        <translation>Jours de visite :</translation>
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
<context>
    <name>WeekPickerDialog</name>
    <message>
        <source>Select a week</source>
        <translation>Sélectionner une semaine</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Week:</source>
        <translation>Semaine :</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
</context>
<context>
    <name>WeekSelector</name>
    <message>
        <source>Previous week</source>
        <translation>Semaine précédente</translation>
    </message>
    <message>
        <source>Next week</source>
        <translation>Semaine suivante</translation>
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
    <name>tournel::BinContentState</name>
    <message>
        <source>Deleted on %1</source>
        <translation>Supprimé le %1</translation>
    </message>
    <message>
        <source>Restore &quot;%1&quot;?</source>
        <translation>Restaurer &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>This action is irreversible. Are you sure?</source>
        <translation>Cette action est irréversible. Êtes-vous sûr ?</translation>
    </message>
    <message numerus="yes">
        <source>%n items still reference this entity. Permanent deletion will remove these links. This action is irreversible.</source>
        <translation>
            <numerusform>%n élément référence encore cette entité. La suppression définitive retirera ces liens. Cette action est irréversible.</numerusform>
            <numerusform>%n éléments référencent encore cette entité. La suppression définitive retirera ces liens. Cette action est irréversible.</numerusform>
        </translation>
    </message>
    <message>
        <source>Item restored</source>
        <translation>Élément restauré</translation>
    </message>
    <message>
        <source>Item permanently deleted</source>
        <translation>Élément supprimé définitivement</translation>
    </message>
</context>
<context>
    <name>tournel::CategoriesContentState</name>
    <message>
        <source>Are you sure you want to delete the category &quot;%1&quot;?</source>
        <translation>Êtes-vous sûr de vouloir supprimer la catégorie &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>Category created</source>
        <translation>Catégorie créée</translation>
    </message>
    <message>
        <source>Category updated</source>
        <translation>Catégorie modifiée</translation>
    </message>
    <message>
        <source>Category deleted</source>
        <translation>Catégorie supprimée</translation>
    </message>
</context>
<context>
    <name>tournel::CategoryForm</name>
    <message>
        <source>All fields are required</source>
        <translation>Tous les champs sont requis</translation>
    </message>
</context>
<context>
    <name>tournel::ClientsListContentState</name>
    <message>
        <source>All zones</source>
        <translation>Toutes les zones</translation>
    </message>
    <message>
        <source>No clients</source>
        <translation>Aucun client</translation>
    </message>
    <message>
        <source>No results for this search</source>
        <translation>Aucun résultat pour cette recherche</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the client &quot;%1&quot;?

This will also delete all associated machines and locations.</source>
        <translation>Êtes-vous sûr de vouloir supprimer le client &quot;%1&quot; ?

Cela supprimera également toutes les machines et emplacements associés.</translation>
    </message>
    <message>
        <source>Client deleted</source>
        <translation>Client supprimé</translation>
    </message>
</context>
<context>
    <name>tournel::ItemForm</name>
    <message>
        <source>All fields are required</source>
        <translation>Tous les champs sont requis</translation>
    </message>
    <message>
        <source>Invalid conversion factor</source>
        <translation>Facteur de conversion invalide</translation>
    </message>
</context>
<context>
    <name>tournel::ItemsContentState</name>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Unknown category</source>
        <translation>Catégorie inconnue</translation>
    </message>
    <message>
        <source>Category not found: %1</source>
        <translation>Catégorie introuvable : %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the item &quot;%1&quot;?</source>
        <translation>Êtes-vous sûr de vouloir supprimer l&apos;article &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>Item created</source>
        <translation>Article créé</translation>
    </message>
    <message>
        <source>Item updated</source>
        <translation>Article modifié</translation>
    </message>
    <message>
        <source>Item deleted</source>
        <translation>Article supprimé</translation>
    </message>
</context>
<context>
    <name>tournel::MachineTypesContentState</name>
    <message>
        <source>Are you sure you want to delete the type &quot;%1&quot;?</source>
        <translation>Êtes-vous sûr de vouloir supprimer le type &quot;%1&quot; ?</translation>
    </message>
    <message>
        <source>Machine type created</source>
        <translation>Type de machine créé</translation>
    </message>
    <message>
        <source>Machine type updated</source>
        <translation>Type de machine modifié</translation>
    </message>
    <message>
        <source>Machine type deleted</source>
        <translation>Type de machine supprimé</translation>
    </message>
</context>
<context>
    <name>tournel::NameForm</name>
    <message>
        <source>Name is required</source>
        <translation>Le nom est obligatoire</translation>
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
    <name>tournel::VisitDefinitionForm</name>
    <message>
        <source>Choose a frequency type</source>
        <translation>Choisissez un type de fréquence</translation>
    </message>
    <message>
        <source>Please select exactly %1 day(s)</source>
        <translation>Veuillez sélectionner exactement %1 jour(s)</translation>
    </message>
    <message>
        <source>Please select at least one day</source>
        <translation>Veuillez sélectionner au moins un jour</translation>
    </message>
</context>
<context>
    <name>tournel::VisitDefinitionsContentState</name>
    <message>
        <source>Unknown type: %1</source>
        <translation>Type inconnu : %1</translation>
    </message>
    <message>
        <source>Inconsistent data</source>
        <translation>Données incohérentes</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this visit definition?</source>
        <translation>Êtes-vous sûr de vouloir supprimer cette définition de visite ?</translation>
    </message>
    <message>
        <source>Visit frequency created</source>
        <translation>Fréquence de visite créée</translation>
    </message>
    <message>
        <source>Visit frequency updated</source>
        <translation>Fréquence de visite modifiée</translation>
    </message>
    <message>
        <source>Visit frequency deleted</source>
        <translation>Fréquence de visite supprimée</translation>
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
