// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's request checks without sockets: who may call what, the session's life, the CSRF
// token, the login throttle and the commands that reach the program.
#include "remote/RemoteSecrets.h"
#include "remote/RequestGate.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPasswordDigestor>
#include <gtest/gtest.h>

namespace {
const QByteArray Key = "00112233445566778899aabbccddeeff";
constexpr qint64 IdleMs = 60000;

class RequestGateTest : public ::testing::Test
{
  protected:
    RequestGateTest()
        : m_gate(config(), {{QStringLiteral("/index.html"), {"text/html", "<p>page</p>"}}}, IdleMs)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("quiven.remote=false"));
    }

    static RemoteConfig config()
    {
        RemoteConfig config;
        config.apiKey = Key;
        config.passwordHash = RemoteSecrets::HashPassword(QStringLiteral("right"), 10);
        return config;
    }

    GateReply call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                   const HttpHeaders &headers = {}, const QString &query = {})
    {
        HttpCall call;
        call.method = method;
        call.path = path;
        call.query = QUrlQuery(query);
        call.headers = headers;
        call.body = body;
        call.client = QStringLiteral("192.0.2.7");
        return m_gate.handle(call, m_now);
    }

    // Logs in; returns the cookie header value and sets `csrf`.
    QByteArray login(QByteArray *csrf)
    {
        const GateReply reply = call("POST", "/login", R"({"password":"right"})");
        EXPECT_EQ(reply.status, 200);
        *csrf = QJsonDocument::fromJson(reply.body).object().value("csrf").toString().toLatin1();
        for (const auto &[name, value] : reply.headers)
            if (name == "Set-Cookie") return value.left(value.indexOf(';'));
        return {};
    }

    RequestGate m_gate;
    qint64 m_now = 1000;
};

TEST_F(RequestGateTest, ApiCallsNeedTheKeyAndOnlyTheGetFormTakesItFromTheQuery)
{
    struct Case
    {
        QByteArray method;
        QString path, query;
        HttpHeaders headers;
        QByteArray body;
        int status;
        QString cmd;
    };
    const HttpHeaders key{{"X-Api-Key", Key}}, wrong{{"X-Api-Key", "00112233445566778899aabbccddeefe"}};
    const HttpHeaders keyJson{{"X-Api-Key", Key}, {"Content-Type", "application/json"}};
    const Case cases[] = {
        {"GET", "/api/status", {}, key, {}, 200, "status"},
        {"GET", "/api/status", {}, {}, {}, 401, {}},
        {"GET", "/api/status", {}, wrong, {}, 401, {}},
        {"GET", "/api/status", "key=" + Key, {}, {}, 401, {}},
        {"POST", "/api/ta", {}, keyJson, R"({"on":true})", 200, "send"},
        {"POST", "/api/ta", {}, {}, R"({"on":true})", 401, {}},
        {"POST", "/api/ta", "on=maybe", key, {}, 400, {}},
        {"GET", "/api/ta", "on=1", key, {}, 405, {}},
        {"POST", "/api/now-playing", {}, keyJson, R"({"title":"A - B"})", 200, "now-playing"},
        {"POST", "/api/now-playing", {}, key, "A - B", 200, "now-playing"},
        {"POST", "/api/now-playing", "key=" + Key, {}, "A - B", 401, {}},
        {"GET", "/api/now-playing", "title=A&key=" + Key, {}, {}, 200, "now-playing"},
        {"GET", "/api/now-playing", "title=A", {}, {}, 401, {}},
        {"GET", "/api/other", {}, key, {}, 404, {}},
    };
    for (const Case &c : cases) {
        const GateReply reply = call(c.method, c.path, c.body, c.headers, c.query);
        EXPECT_EQ(reply.status, c.status) << qPrintable(c.method + ' ' + c.path + '?' + c.query);
        EXPECT_EQ(reply.command.value("cmd").toString(), c.cmd) << qPrintable(c.path);
    }
}

TEST_F(RequestGateTest, PageCallsNeedTheSessionAndChangesItsCsrfToken)
{
    const HttpHeaders json{{"Content-Type", "application/json"}};
    EXPECT_EQ(call("GET", "/ui/status").status, 401);
    QByteArray csrf;
    const QByteArray cookie = login(&csrf);
    ASSERT_FALSE(csrf.isEmpty());
    const QByteArray ta = R"({"cmd":"send","field":"ta","value":true})";
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}}).command.value("cmd"), "status");
    EXPECT_EQ(call("POST", "/ui/command", ta, {{"Cookie", cookie}}).status, 403);
    EXPECT_EQ(call("POST", "/ui/command", ta, {{"Cookie", cookie}, {"X-CSRF-Token", "x" + csrf}}).status,
              403);
    EXPECT_EQ(call("POST", "/ui/command", ta, {{"X-CSRF-Token", csrf}}).status, 401);
    EXPECT_EQ(
        call("POST", "/ui/command", ta, {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}).command.value("value"),
        true);
    // The login never opens the API.
    EXPECT_EQ(call("GET", "/api/status", {}, {{"Cookie", cookie}}).status, 401);
    EXPECT_EQ(call("POST", "/logout", {}, {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}).status, 200);
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}}).status, 401);
}

TEST_F(RequestGateTest, OnlyTheOfferedPageCommandsPass)
{
    QByteArray csrf;
    const QByteArray cookie = login(&csrf);
    const HttpHeaders auth{{"Cookie", cookie}, {"X-CSRF-Token", csrf}};
    const std::pair<QByteArray, int> cases[] = {
        {R"({"cmd":"send","field":"rt","value":"Hello"})", 200},
        {R"({"cmd":"send","field":"ps","value":"RADIO"})", 200},
        {R"({"cmd":"send","field":"tp","value":false})", 200},
        {R"({"cmd":"dps","on":true})", 200},
        {R"({"cmd":"drt","on":false})", 200},
        {R"({"cmd":"now-playing","title":"A - B"})", 200},
        {R"({"cmd":"send","field":"pi","value":"C201"})", 400},
        {R"({"cmd":"send","field":"ta","value":"1"})", 400},
        {R"({"cmd":"page","name":"rds"})", 400},
        {R"({"cmd":"dps","on":"yes"})", 400},
        {"not json", 400},
    };
    for (const auto &[body, status] : cases) {
        const GateReply reply = call("POST", "/ui/command", body, auth);
        EXPECT_EQ(reply.status, status) << body.constData();
        EXPECT_EQ(reply.command.isEmpty(), status != 200) << body.constData();
        EXPECT_FALSE(reply.command.contains("id"));
    }
}

TEST_F(RequestGateTest, ASessionEndsAfterTheIdleLimit)
{
    QByteArray csrf;
    const QByteArray cookie = login(&csrf);
    m_now += IdleMs;
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}}).status, 200);
    m_now += IdleMs + 1;
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}}).status, 401);
}

TEST_F(RequestGateTest, FailedLoginsWaitLongerEachTimeUpToAMinute)
{
    const qint64 expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (const qint64 seconds : expected) {
        EXPECT_EQ(call("POST", "/login", R"({"password":"wrong"})").status, 401);
        m_now += seconds * 1000 - 1;
        const GateReply early = call("POST", "/login", R"({"password":"right"})");
        EXPECT_EQ(early.status, 429) << seconds;
        m_now += 1;
    }
    QByteArray csrf;
    EXPECT_FALSE(login(&csrf).isEmpty());
}

TEST_F(RequestGateTest, TheCookieIsHttpOnlyAndStrictAndOnlyThePageFilesAreServed)
{
    const GateReply reply = call("POST", "/login", R"({"password":"right"})");
    QByteArray cookie;
    for (const auto &[name, value] : reply.headers)
        if (name == "Set-Cookie") cookie = value;
    EXPECT_TRUE(cookie.contains("; HttpOnly") && cookie.contains("; SameSite=Strict")) << cookie.constData();
    EXPECT_FALSE(cookie.contains("Secure"));
    EXPECT_EQ(call("GET", "/").body, "<p>page</p>");
    for (const char *path :
         {"/../rds.ini", "/%2e%2e/rds.ini", "/..%2frds.ini", "/index.html/..", "//etc/passwd"})
        EXPECT_EQ(call("GET", QString::fromLatin1(path)).status, 404) << path;
}

TEST(RemoteSecrets, StoredPasswordsCheckAndRejectMalformedForms)
{
    const QByteArray stored = RemoteSecrets::HashPassword(QStringLiteral("pässword"), 50);
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$50$"));
    EXPECT_NE(stored, RemoteSecrets::HashPassword(QStringLiteral("pässword"), 50)) << "salted";
    EXPECT_TRUE(RemoteSecrets::VerifyPassword(QStringLiteral("pässword"), stored));
    EXPECT_FALSE(RemoteSecrets::VerifyPassword(QStringLiteral("password"), stored));
    for (const QByteArray &bad : {QByteArray(), QByteArray("pbkdf2-sha256$0$00$00"), QByteArray("plain"),
                                  stored.left(stored.size() - 2)})
        EXPECT_FALSE(RemoteSecrets::VerifyPassword(QString(), bad)) << bad.constData();
    const QByteArray key = RemoteSecrets::NewApiKey();
    EXPECT_EQ(key.size(), 32);
    EXPECT_NE(key, RemoteSecrets::NewApiKey());
}

// The hash is computed on Qt Core's HMAC: it must give what RFC 7914's PBKDF2-HMAC-SHA256 vectors give,
// and accept what Qt Network's digestor stored.
TEST(RemoteSecrets, HashesMatchThePublishedVectorsAndQtNetworksDigestor)
{
    const struct
    {
        const char *password, *salt;
        int rounds;
        const char *hash;
    } vectors[] = {
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        {"Password", "NaCl", 80000, "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"}};
    for (const auto &v : vectors) {
        const QByteArray stored = QByteArray("pbkdf2-sha256$") + QByteArray::number(v.rounds) + '$' +
                                  QByteArray(v.salt).toHex() + '$' + v.hash;
        EXPECT_TRUE(RemoteSecrets::VerifyPassword(QString::fromLatin1(v.password), stored)) << v.password;
    }
    const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray byQt =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "pässword", salt, 700, 32);
    EXPECT_TRUE(RemoteSecrets::VerifyPassword(QStringLiteral("pässword"),
                                              "pbkdf2-sha256$700$" + salt.toHex() + '$' + byQt.toHex()));
}

// Whether the address is the machine's own decides if a password is needed. It is read without Qt
// Network, never less strictly: what it takes for local, Qt Network reads as a loopback address too.
TEST(RemoteConfig, LoopbackAddressesAreKnownWithoutTheNetworkLibrary)
{
    const struct
    {
        const char *address;
        bool local;
    } cases[] = {
        {"127.0.0.1", true}, {" 127.0.0.1 ", true},  {"127.255.255.254", true}, {"localhost", true},
        {"LocalHost", true}, {"::1", true},          {"0:0:0:0:0:0:0:1", true}, {"::ffff:127.0.0.1", true},
        {"127.1", false},    {"0177.0.0.1", false},  {"0x7f.0.0.1", false},     {"0.0.0.0", false},
        {"::", false},       {"192.168.1.5", false}, {"128.0.0.1", false},      {"::ffff:10.0.0.1", false},
        {"", false},         {"127.0.0.1 x", false}, {"example.org", false},    {"127.0.0.1.5", false}};
    for (const auto &c : cases) {
        RemoteConfig config;
        config.address = QString::fromLatin1(c.address);
        EXPECT_EQ(config.localOnly(), c.local) << c.address;
        if (c.local &&
            config.address.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
            EXPECT_TRUE(QHostAddress(config.address.trimmed()).isLoopback()) << c.address;
        }
    }
}
} // namespace
