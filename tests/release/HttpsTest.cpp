// HTTPS between the program and its servers. A throw-away certificate authority and a
// certificate for 127.0.0.1 are made at run time with the openssl command, and the stand-in
// serves both its ports with that certificate. Trusted through the development-only variable,
// pairing and a list load work; untrusted, both fail as connection errors that name the host
// and the certificate problem, and the stand-in never sees a request carrying the key.

#include "AuthController.h"
#include "DevServerFixture.h"
#include "PairingController.h"
#include "ZonesContentState.h"
#include "api/ConnectionError.h"
#include "services/Services.h"
#include "storage/DevelopmentSettings.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QStandardPaths>

#include <chrono>

using namespace tournel;
using namespace tournel::test;
using namespace std::chrono_literals;

namespace {

/// The authority, and the stand-in's certificate (127.0.0.1 and localhost) and key.
struct Certificates {
    // The temporary folder holds every file the openssl steps write and is removed together with
    // the struct, so the certificates last exactly as long as the suite's Certificates object.
    QTemporaryDir dir;
    // error is non-empty only when generation failed. The three paths are filled only after every
    // step succeeds, so on failure they stay empty.
    QString authority, certificate, key, error;

    // Generation runs in the constructor, once per suite. A failure is stored in error rather than
    // thrown, so each test's SetUp can report it as a failed assertion.
    Certificates() {
        // findExecutable searches the PATH and returns an empty string when nothing is found.
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) {
            error = QStringLiteral("the openssl command is missing (scripts/bootstrap installs it)");
            return;
        }
        QFile ext(dir.filePath(QStringLiteral("server.ext")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
        ext.close();
        const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The order is required, since each step reads files the previous ones wrote in the
        // working directory. First a self-signed authority, then a key and signing request for the
        // server, then the authority signs that request with the extension file.
        const QList<QStringList> steps = {
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Tournel test authority",
                            "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                            "keyUsage=critical,keyCertSign,cRLSign"},
            QStringList{QStringLiteral("req")} + ec +
                QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
            QStringList{"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                        "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
        };
        for (const QStringList& arguments : steps) {
            QProcess step;
            // Relative names such as ca.key resolve inside the temporary folder because it is the
            // working directory.
            step.setWorkingDirectory(dir.path());
            // Merged channels make readAll return openssl's error output as well, for the message
            // below.
            step.setProcessChannelMode(QProcess::MergedChannels);
            step.start(openssl, arguments);
            // A 30-second timeout or a non-zero exit stops at the first failing step and records
            // its command line with everything openssl printed.
            if (!step.waitForFinished(30000) || step.exitCode() != 0) {
                error = QStringLiteral("openssl %1: %2").arg(arguments.join(' '), QString::fromUtf8(step.readAll()));
                return;
            }
        }
        authority = dir.filePath(QStringLiteral("ca.pem"));
        certificate = dir.filePath(QStringLiteral("server.pem"));
        key = dir.filePath(QStringLiteral("server.key"));
    }
};

class Https : public ::testing::Test {
protected:
    // One set of certificates is shared by all tests in the suite: it is made in SetUpTestSuite
    // and freed in TearDownTestSuite.
    static inline std::unique_ptr<Certificates> certificates;
    static void SetUpTestSuite() { certificates = std::make_unique<Certificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    TempProfile profile;
    FileSecretStore secrets{profile.path() + QStringLiteral("/secrets.ini")};
    std::unique_ptr<devserver::DevServer> server;
    ApiService* api = nullptr;
    // This is captured when the fixture is built, before a test changes trust. TearDown can then
    // put back the process-wide default that the development variable alters.
    QSslConfiguration systemTrust = QSslConfiguration::defaultConfiguration();

    void SetUp() override {
        // If generation failed, every test stops here with the openssl message instead of failing
        // later on an empty path.
        ASSERT_TRUE(certificates->error.isEmpty()) << certificates->error.toStdString();
        auto options = testOptions();
        options.tlsCert = certificates->certificate.toStdString();
        options.tlsKey = certificates->key.toStdString();
        options.pairing.autoApproveSeconds = 0;
        server = std::make_unique<devserver::DevServer>(options);
        server->start();
        ASSERT_EQ(server->scheme(), "https");
        // As start-up does it: the API client and the session in the registry.
        Services::instance().reset();
        api = Services::instance().registerPermanent(new ApiService(secrets));
        run(api->init(QString::fromStdString(server->apiBaseUrl())));
        Services::instance().registerPermanent(new AuthController);
    }
    void TearDown() override {
        Services::instance().reset();
        server.reset();
        QSslConfiguration::setDefaultConfiguration(systemTrust);
        qunsetenv("TOURNEL_DEV_CA_FILE");
    }

    /// One pairing attempt against the stand-in, to its end.
    std::unique_ptr<PairingController> pair() {
        auto pairing = std::make_unique<PairingController>();
        pairing->setBaseUrl(QString::fromStdString(server->pairingBaseUrl()));
        pairing->setPollInterval(100ms);
        pairing->start();
        // spinUntil waits up to 15 seconds for one of the four end states. Its result is not
        // checked here; callers assert on stateName themselves.
        spinUntil([&] {
            const QString s = pairing->stateName();
            return s == "completed" || s == "error" || s == "rejected" || s == "expired";
        }, 15000);
        return pairing;
    }

    /// The zones panel's first load.
    FailureInfo loadZones(int* rows) {
        // A fresh ZonesContentState on every call makes each load a first load.
        ZonesContentState zones;
        zones.setApiService(api);
        run(zones.loadData());
        *rows = zones.count();
        return zones.failure();
    }
};

TEST_F(Https, TrustedThroughTheDevelopmentVariablePairingAndAListLoadWork) {
    ASSERT_TRUE(DevelopmentSettings::honoured()) << "a development build honours TOURNEL_DEV_CA_FILE";
    qputenv("TOURNEL_DEV_CA_FILE", certificates->authority.toLocal8Bit());
    // An empty return means the authority file was taken. The last test shows that a file without
    // certificates returns a message instead.
    ASSERT_EQ(DevelopmentSettings::trustDevelopmentAuthorities(), QString());

    const auto pairing = pair();
    ASSERT_EQ(pairing->stateName(), "completed") << pairing->errorMessage().toStdString();
    // A completed pairing leaves the received key in the API client.
    EXPECT_TRUE(api->hasApiKey());

    int rows = 0;
    const FailureInfo failure = loadZones(&rows);
    EXPECT_FALSE(failure.failed) << failure.text.toStdString();
    EXPECT_GT(rows, 0);
    const auto requests = server->requests().entries();
    ASSERT_FALSE(requests.empty());
    // The last logged request carried an authorization, which shows the list load sent the paired
    // key over the trusted connection.
    EXPECT_TRUE(requests.back().authorization);
}

// The variable is not set here, so only system trust applies and the throw-away authority is
// unknown.
TEST_F(Https, AnUntrustedCertificateIsAConnectionErrorAndTheKeyIsNeverSent) {
    const auto pairing = pair();
    EXPECT_EQ(pairing->stateName(), "error");
    EXPECT_TRUE(pairing->errorMessage().contains(QStringLiteral("certificate of 127.0.0.1")))
        << pairing->errorMessage().toStdString();
    EXPECT_FALSE(api->hasApiKey());

    // A workstation paired earlier holds its key: the panel shows the connection error, twice.
    run(api->setApiKey(QString::fromUtf8(kTestKey)));
    // Two attempts show that the failure is reported the same way on a repeated load, not only on
    // the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rows = -1;
        const FailureInfo failure = loadZones(&rows);
        EXPECT_TRUE(failure.failed);
        EXPECT_TRUE(failure.isConnectionError) << failure.text.toStdString();
        EXPECT_EQ(failure.connectionErrorType(), ConnectionErrorType::serverUnavailable);
        EXPECT_TRUE(failure.text.contains(QStringLiteral("certificate of 127.0.0.1 was refused (")))
            << failure.text.toStdString();
        EXPECT_EQ(rows, 0);
    }
    for (const auto& request : server->requests().entries())
        EXPECT_FALSE(request.authorization) << request.method << " " << request.path;
    EXPECT_TRUE(server->requests().entries().empty());
}

TEST(DevelopmentSettings, AnAuthorityFileWithoutCertificatesIsSaidAndChangesNothing) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("none.pem"));
    QFile(empty).open(QIODevice::WriteOnly);
    // The authority count is taken before the call so the test can show that a failed call adds
    // nothing.
    const auto before = QSslConfiguration::defaultConfiguration().caCertificates().size();
    qputenv("TOURNEL_DEV_CA_FILE", empty.toLocal8Bit());
    EXPECT_TRUE(DevelopmentSettings::trustDevelopmentAuthorities().contains(QStringLiteral("no certificate")));
    qunsetenv("TOURNEL_DEV_CA_FILE");
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates().size(), before);
}

} // namespace
