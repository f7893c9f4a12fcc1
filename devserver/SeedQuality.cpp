#include "SeedQuality.h"

#include <optional>
#include <string>
#include <vector>

namespace tournel::devserver {

namespace {

using Text = std::optional<std::string>;
using Real = std::optional<double>;

// The placeholders a client gets when its zone or visit frequency was never chosen.
constexpr const char* kZonePlaceholder = "zone-default";
constexpr const char* kVisitPlaceholder = "0xDefault";

std::vector<std::string> liveIds(Database& db, const char* sql) {
    std::vector<std::string> ids;
    Statement s = db.prepare(sql);
    while (s.step())
        ids.push_back(s.text(0));
    if (ids.empty())
        throw SqliteError(std::string("quality seed needs reference data: ") + sql);
    return ids;
}

class QualitySeeder {
public:
    QualitySeeder(Store& store, const QDateTime& now)
        : _store(store), _db(store.db()), _now(now.toUTC()),
          _zone(liveIds(_db, "SELECT zone_id FROM zones WHERE deleted_at IS NULL ORDER BY rowid")[0]),
          _visit(liveIds(_db, "SELECT visit_id FROM visits WHERE deleted_at IS NULL ORDER BY rowid")[0]),
          _types(liveIds(_db, "SELECT machine_type_id FROM machine_types WHERE deleted_at IS NULL"
                              " ORDER BY rowid")) {}

    // The serials here have five digits where the regular demo's have six, so that they never
    // collide with them, whatever the scale.
    void run() {
        // Placeholders instead of a zone and a visit frequency: friction "Zone, Visit Frequency".
        const std::string clinic = client("Clinique Les Tamarins", "2 rue des Tamarins, 97460 Saint-Paul",
                                          kZonePlaceholder, kVisitPlaceholder, "0262 45 12 30",
                                          "accueil@clinique-tamarins.re", -21.0071, 55.2745);
        machine("KT-73001", type(0), clinic, place(clinic, "Accueil"));

        // Never placed on the map: friction "GPS"; one machine of unknown model.
        const std::string garage = client("Garage des Avirons", "85 route Hubert Delisle, 97436 Saint-Leu",
                                          _zone, _visit, "0262 38 04 11", "atelier@garage-avirons.re",
                                          std::nullopt, std::nullopt);
        machine("BL-73002", std::nullopt, garage, place(garage, "Atelier"));

        // Half a position and an empty phone: "GPS" once, comfort "Phone".
        const std::string school = client("Lycée Bois-Joly Potier", "4 rue Ignace Bois-Joly, 97430 Le Tampon",
                                          _zone, _visit, std::string(), "intendance@lycee-boisjoly.re",
                                          -21.2791, std::nullopt);
        machine("SA-73003", type(1), school, place(school, "Salle des professeurs"));

        // No contact at all: comfort "Phone, Email".
        const std::string snack = client("Snack Chez Ti Jean", "17 rue du Général de Gaulle, 97410 Saint-Pierre",
                                         _zone, _visit, std::nullopt, std::nullopt, -21.3402, 55.4770);
        machine("RL-73004", type(3), snack, place(snack, "Comptoir"));

        // Complete and clean: no badge at all. Its machine owns the serial duplicated below.
        const std::string library = client("Médiathèque du Port", "1 rue de la Médiathèque, 97420 Le Port",
                                           _zone, _visit, "0262 43 20 50", "accueil@mediatheque-leport.re",
                                           -20.9362, 55.2934);
        machine("SN-4471", type(0), library, place(library, "Hall d'entrée"));

        // Complete client whose machines cause trouble: critical 2 (a temporary serial and a
        // duplicate), friction "1 machine without location".
        const std::string hotel = client("Hôtel Le Récif", "50 avenue de Bourbon, 97434 Saint-Gilles-les-Bains",
                                         _zone, _visit, "0262 70 01 51", "reception@hotel-lerecif.re",
                                         -21.0521, 55.2271);
        const std::string bar = place(hotel, "Bar");
        machine("uid:" + type(2) + ":" + hotel + ":bar", type(2), hotel, bar);
        // Saved with a serial another machine already has: the server adds the suffix. The
        // real serial has since been found and waits for the next week's initialisation.
        const std::string duplicate = _store.uniqueSerial("SN-4471");
        machine(duplicate, type(0), hotel, place(hotel, "Réception"), "KT-731118",
                _now.addDays(-4).toString(Qt::ISODateWithMs).toStdString());
        machine("SA-73005", type(1), hotel, std::nullopt);

        // No zone and a machine without location: "Zone + 1 machine without location".
        const std::string bakery = client("Boulangerie du Barachois", "3 place Sarda Garriga, 97400 Saint-Denis",
                                          std::nullopt, _visit, "0262 21 65 90", "contact@boulangerie-barachois.re",
                                          -20.8790, 55.4480);
        place(bakery, "Vitrine");
        machine("BU-73006", type(4), bakery, std::nullopt);

        // In the depot, installed nowhere: friction "Client, Location"; without a model too,
        // and one still carrying the identifier the form generates without type or location.
        machine("RL-73007", type(3), std::nullopt, std::nullopt);
        machine("BU-73008", std::nullopt, std::nullopt, std::nullopt);
        machine("uid:mt-default:generic:default", std::nullopt, std::nullopt, std::nullopt);

        // Items written by older clients of the API: no category, an empty one, and one naming
        // a category that never existed. The items panel lists them as "Uncategorized".
        item("item-gobeletscarton", "Gobelets carton", std::nullopt, "p", 50.0);
        item("item-touillettesbois", "Touillettes bois", std::string(), "p", 100.0);
        item("item-glacons", "Glaçons", std::string("cat-boissonsfraiches"), "kg", 0.25);
    }

private:
    const std::string& type(size_t i) const { return _types[i % _types.size()]; }

    std::string client(const std::string& name, const std::string& address, Text zone, Text visit,
                       Text phone, Text email, Real latitude, Real longitude) {
        const std::string id = "client-" + compactSlug(name);
        _db.run("INSERT INTO clients (client_id, name, address, zone_id, visit_id, phone, email,"
                " latitude, longitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, name, address, zone, visit, phone, email, latitude, longitude);
        return id;
    }

    std::string place(const std::string& clientId, const std::string& description) {
        const std::string id = "site:" + clientId + ":" + hyphenSlug(description);
        _db.run("INSERT INTO client_locations (location_id, client_id, description) VALUES (?, ?, ?)",
                id, clientId, description);
        return id;
    }

    void machine(const std::string& serial, Text type, Text clientId, Text location,
                 Text pendingSerial = std::nullopt, Text pendingSince = std::nullopt) {
        _db.run("INSERT INTO machines (serial_number, machine_type_id, client_id, location_id,"
                " pending_serial, pending_since) VALUES (?, ?, ?, ?, ?, ?)",
                serial, type, clientId, location, pendingSerial, pendingSince);
    }

    void item(const std::string& id, const std::string& name, Text categoryId, const std::string& unit,
              double factor) {
        _db.run("INSERT INTO items (item_id, name, category_id, unit, conversion_factor) VALUES (?, ?, ?, ?, ?)",
                id, name, categoryId, unit, factor);
    }

    Store& _store;
    Database& _db;
    QDateTime _now;
    std::string _zone;
    std::string _visit;
    std::vector<std::string> _types;
};

} // namespace

void seedQualityCases(Store& store, const QDateTime& now) {
    QualitySeeder(store, now).run();
}

} // namespace tournel::devserver
