// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's request checks without sockets: who may call what, the session's life, the CSRF
// token, the login throttle and the commands that reach the program.
#include "remote/HostCheck.h"
#include "remote/LoginThrottle.h"
#include "remote/PasswordCheck.h"
#include "remote/RequestGate.h"
#include "shared/RemoteSecrets.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPasswordDigestor>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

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

    // The reply to one request; a reply that comes later (a login) is waited for.
    GateReply call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                   const HttpHeaders &headers = {}, const QString &query = {},
                   const QString &client = QStringLiteral("192.0.2.7"))
    {
        HttpCall call;
        call.method = method;
        call.path = path;
        call.query = QUrlQuery(query);
        call.headers = headers;
        call.body = body;
        call.client = client;
        GateReply reply = m_gate.handle(call, m_now);
        if (!reply.later) return reply;
        std::optional<GateReply> done;
        reply.later([&done](const GateReply &answer) { done = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.has_value(); }, 10000));
        return done.value_or(GateReply{});
    }

    static constexpr auto Json = std::pair<const char *, const char *>{"Content-Type", "application/json"};

    GateReply tryLogin(const QByteArray &password, const QString &client = QStringLiteral("192.0.2.7"),
                       HttpHeaders headers = {})
    {
        headers.emplaceBack(Json.first, Json.second);
        return call("POST", "/login", R"({"password":")" + password + R"("})", headers, {}, client);
    }

    // Logs in; returns the cookie header value and sets `csrf`.
    QByteArray login(QByteArray *csrf, const HttpHeaders &headers = {})
    {
        const GateReply reply = tryLogin("right", QStringLiteral("192.0.2.7"), headers);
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
    const HttpHeaders both{{"Cookie", cookie}, {"X-CSRF-Token", csrf}};
    EXPECT_EQ(call("GET", "/ui/status", {}, both).command.value("cmd"), "status");
    // The cookie alone (which the browser also sends to other ports of the host) opens nothing, and
    // tells nothing: not the token.
    for (const auto &[method, path] : {std::pair<QByteArray, QString>{"GET", "/ui/status"},
                                       {"GET", "/session"},
                                       {"POST", "/ui/command"},
                                       {"POST", "/logout"}}) {
        for (const HttpHeaders &headers :
             {HttpHeaders{{"Cookie", cookie}}, HttpHeaders{{"Cookie", cookie}, {"X-CSRF-Token", "x" + csrf}},
              HttpHeaders{{"X-CSRF-Token", csrf}}}) {
            const GateReply reply = call(method, path, ta, headers);
            EXPECT_EQ(reply.status, 401) << qPrintable(path);
            EXPECT_TRUE(reply.command.isEmpty());
            EXPECT_FALSE(reply.body.contains(csrf));
        }
    }
    EXPECT_EQ(call("GET", "/session", {}, both).status, 200);
    EXPECT_EQ(call("POST", "/ui/command", ta, both).command.value("value"), true);
    // The login never opens the API.
    EXPECT_EQ(call("GET", "/api/status", {}, {{"Cookie", cookie}}).status, 401);
    EXPECT_EQ(call("POST", "/logout", {}, both).status, 200);
    EXPECT_EQ(call("GET", "/ui/status", {}, both).status, 401);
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
    const HttpHeaders both{{"Cookie", cookie}, {"X-CSRF-Token", csrf}};
    m_now += IdleMs;
    EXPECT_EQ(call("GET", "/ui/status", {}, both).status, 200);
    m_now += IdleMs + 1;
    EXPECT_EQ(call("GET", "/ui/status", {}, both).status, 401);
}

TEST_F(RequestGateTest, FailedLoginsWaitLongerEachTimeUpToAMinute)
{
    const qint64 expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (const qint64 seconds : expected) {
        EXPECT_EQ(tryLogin("wrong").status, 401);
        m_now += seconds * 1000 - 1;
        const GateReply early = tryLogin("right");
        EXPECT_EQ(early.status, 429) << seconds;
        m_now += 1;
    }
    QByteArray csrf;
    EXPECT_FALSE(login(&csrf).isEmpty());
}

TEST_F(RequestGateTest, TheCookieIsHttpOnlyAndStrictAndOnlyThePageFilesAreServed)
{
    const GateReply reply = tryLogin("right");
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

TEST_F(RequestGateTest, EachTabHasItsOwnTokenAndLogoutEndsTheBrowsersSessions)
{
    QByteArray first;
    const QByteArray cookie = login(&first);
    // A second tab of the same browser logs in with the cookie it already has.
    QByteArray second;
    EXPECT_EQ(login(&second, {{"Cookie", cookie}}), cookie);
    EXPECT_NE(first, second);
    for (const QByteArray &tab : {first, second})
        EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}, {"X-CSRF-Token", tab}}).status, 200);
    // A token works with its own browser's cookie only.
    QByteArray other;
    const QByteArray otherCookie = login(&other);
    EXPECT_NE(otherCookie, cookie);
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", otherCookie}, {"X-CSRF-Token", first}}).status, 401);
    EXPECT_EQ(call("POST", "/logout", {}, {{"Cookie", cookie}, {"X-CSRF-Token", first}}).status, 200);
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", cookie}, {"X-CSRF-Token", second}}).status, 401);
    EXPECT_EQ(call("GET", "/ui/status", {}, {{"Cookie", otherCookie}, {"X-CSRF-Token", other}}).status, 200);
}

// A login from another site (a form posted as text/plain, or any call naming another origin) is refused
// before the password is looked at, so it neither guesses nor locks the owner out.
TEST_F(RequestGateTest, CrossSiteLoginsAreRefusedWithoutCountingAsFailures)
{
    const QByteArray wrong = R"({"password":"wrong"})";
    const struct
    {
        HttpHeaders headers;
        int status;
    } cases[] = {
        {{{"Content-Type", "text/plain"}}, 400},
        {{{"Content-Type", "application/x-www-form-urlencoded"}}, 400},
        {{}, 400},
        {{{"Content-Type", "application/json"}, {"Origin", "http://evil.example"}}, 403},
        {{{"Content-Type", "application/json"}, {"Origin", "http://127.0.0.1:9999"}}, 403},
        {{{"Content-Type", "application/json"}, {"Origin", "null"}}, 403},
        {{{"Content-Type", "text/plain"}, {"Origin", "http://127.0.0.1:8765"}}, 400},
    };
    for (int round = 0; round < 20; ++round)
        for (const auto &c : cases)
            EXPECT_EQ(call("POST", "/login", wrong, c.headers).status, c.status);
    QByteArray csrf;
    EXPECT_FALSE(login(&csrf, {{"Origin", "http://127.0.0.1:8765"}}).isEmpty());
    // The page's other calls are refused from another origin too.
    EXPECT_EQ(call("GET", "/session", {}, {{"Origin", "http://127.0.0.1:9999"}}).status, 403);
}

TEST_F(RequestGateTest, FailedLoginsAreLimitedOverAllAddressesAndIpv6ByItsSlash64)
{
    // Addresses of one /64 are one client: the second waits for the first's failure.
    EXPECT_EQ(tryLogin("wrong", QStringLiteral("2001:db8:1:2::10")).status, 401);
    EXPECT_EQ(tryLogin("right", QStringLiteral("2001:db8:1:2:ffff::1")).status, 429);
    EXPECT_EQ(tryLogin("right", QStringLiteral("2001:db8:1:3::1")).status, 200);
    // Failures from many addresses: after ten in a minute every address waits, the owner's too.
    for (int i = 1; i < LoginThrottle::OverallFailures; ++i) {
        m_now += 1000;
        EXPECT_EQ(tryLogin("wrong", QStringLiteral("198.51.100.%1").arg(i)).status, 401) << i;
    }
    const GateReply locked = tryLogin("right", QStringLiteral("203.0.113.9"));
    EXPECT_EQ(locked.status, 429);
    EXPECT_TRUE(locked.body.contains("from all addresses")) << locked.body.constData();
    // Until the oldest of them is a minute old.
    m_now += LoginThrottle::OverallWindowMs - 9000 - 1;
    EXPECT_EQ(tryLogin("right", QStringLiteral("203.0.113.9")).status, 429);
    m_now += 1;
    EXPECT_EQ(tryLogin("right", QStringLiteral("203.0.113.9")).status, 200);
}

TEST(LoginThrottle, GroupsIpv6AddressesByTheirSlash64)
{
    const std::pair<const char *, const char *> cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:DB8:1:2::", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
        {"fe80::1%eth0", "fe80::/64"},
    };
    for (const auto &[address, group] : cases)
        EXPECT_EQ(LoginThrottle::Group(QString::fromLatin1(address)), QString::fromLatin1(group)) << address;
}

TEST(LoginThrottle, ChecksUnderWayCountAndHoldTheirClient)
{
    LoginThrottle throttle;
    throttle.checking(QStringLiteral("192.0.2.1"));
    EXPECT_GT(throttle.wait(QStringLiteral("192.0.2.1"), 0).ms, 0);
    EXPECT_EQ(throttle.wait(QStringLiteral("192.0.2.2"), 0).ms, 0);
    for (int i = 2; i <= LoginThrottle::MaxChecking; ++i)
        throttle.checking(QStringLiteral("192.0.2.%1").arg(i));
    EXPECT_TRUE(throttle.wait(QStringLiteral("192.0.2.99"), 0).overall);
    throttle.succeeded(QStringLiteral("192.0.2.1"));
    EXPECT_EQ(throttle.wait(QStringLiteral("192.0.2.1"), 0).ms, 0);
}

// The hash's rounds run on a thread of their own: the event loop serves others meanwhile.
TEST(PasswordCheck, TheEventLoopTurnsWhileAPasswordIsChecked)
{
    const QByteArray stored = RemoteSecrets::HashPassword(QStringLiteral("right"), 10);
    const QByteArray slow = "pbkdf2-sha256$300000$" + stored.split('$')[2] + '$' + stored.split('$')[3];
    PasswordCheck check;
    std::optional<bool> matches;
    check.verify(QStringLiteral("right"), slow, [&](bool yes) { matches = yes; });
    EXPECT_FALSE(matches.has_value());
    int turns = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++turns; });
    timer.start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return matches.has_value(); }, 120000));
    EXPECT_GE(turns, 5);
    EXPECT_EQ(matches, std::optional<bool>(false));
}

TEST(HostCheck, OnlyTheListenAddressLocalhostAndTheSetNamesWithThePort)
{
    const struct
    {
        const char *address, *names, *host;
        bool allowed;
    } cases[] = {
        {"127.0.0.1", "", "127.0.0.1:8765", true},
        {"127.0.0.1", "", "localhost:8765", true},
        {"127.0.0.1", "", "LocalHost:8765", true},
        {"127.0.0.1", "", "", true},
        {"127.0.0.1", "", "127.0.0.1", false},
        {"127.0.0.1", "", "127.0.0.1:9999", false},
        {"127.0.0.1", "", "rebound.example:8765", false},
        {"127.0.0.1", "", "localhost.:8765", false},
        {"127.0.0.1", "", "evil@127.0.0.1:8765", false},
        {"127.0.0.1", "", "127.0.0.2:8765", false},
        {"127.0.0.1", "", "127.0.0.1:8765/x", false},
        {"localhost", "", "127.0.0.1:8765", true},
        {"::1", "", "[::1]:8765", true},
        {"::1", "", "127.0.0.1:8765", false},
        {"0.0.0.0", "", "192.168.1.5:8765", true},
        {"0.0.0.0", "", "studio.example:8765", false},
        {"0.0.0.0", "studio.example", "studio.example:8765", true},
        {"0.0.0.0", "studio.example", "Studio.Example", true},
        {"0.0.0.0", "studio.example", "studio.example:9999", false},
        {"127.0.0.1", "studio.example:443", "studio.example:443", true},
        {"127.0.0.1", "studio.example:443", "studio.example", false},
        {"127.0.0.1", "studio.example:443", "studio.example:8765", false},
    };
    for (const auto &c : cases) {
        RemoteConfig config;
        config.address = QString::fromLatin1(c.address);
        config.hostNames = QString::fromLatin1(c.names).toLower().split(',', Qt::SkipEmptyParts);
        EXPECT_EQ(HostCheck(config).hostAllowed(c.host), c.allowed)
            << c.address << " " << c.names << " " << c.host;
    }
    RemoteConfig config;
    config.hostNames = {QStringLiteral("studio.example")};
    const HostCheck check(config);
    for (const auto &[origin, allowed] : {std::pair<const char *, bool>{"http://127.0.0.1:8765", true},
                                          {"http://localhost:8765", true},
                                          {"https://studio.example", true},
                                          {"http://127.0.0.1:9999", false},
                                          {"http://rebound.example:8765", false},
                                          {"null", false},
                                          {"file://", false},
                                          {"http://127.0.0.1:8765/path", false}})
        EXPECT_EQ(check.originAllowed(origin), allowed) << origin;
}

TEST_F(RequestGateTest, ARequestToAnotherHostNameIsRefused)
{
    const HttpHeaders key{{"X-Api-Key", Key}};
    EXPECT_EQ(call("GET", "/api/status", {}, {{"X-Api-Key", Key}, {"Host", "127.0.0.1:8765"}}).status, 200);
    for (const QString &path :
         {QStringLiteral("/"), QStringLiteral("/api/status"), QStringLiteral("/session")}) {
        const GateReply reply = call("GET", path, {}, {{"X-Api-Key", Key}, {"Host", "rebound.example:8765"}});
        EXPECT_EQ(reply.status, 403) << qPrintable(path);
        EXPECT_TRUE(reply.command.isEmpty());
        EXPECT_TRUE(reply.body.contains("HostNames")) << reply.body.constData();
    }
    const GateReply login =
        tryLogin("right", QStringLiteral("192.0.2.7"), {{"Host", "rebound.example:8765"}});
    EXPECT_EQ(login.status, 403);
}

// "+" is a space in a query and a form; percent-encoded bytes must be UTF-8, else a 400 says why.
TEST_F(RequestGateTest, FormsAndQueriesReadPlusAsASpaceAndRefuseBytesThatAreNotUtf8)
{
    const HttpHeaders form{{"X-Api-Key", Key}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const HttpHeaders plain{{"X-Api-Key", Key}, {"Content-Type", "text/plain"}};
    const struct
    {
        QByteArray method;
        QString query;
        QByteArray body;
        HttpHeaders headers;
        QString title;
    } cases[] = {
        {"GET", "title=Kino+-+Song&key=" + Key, {}, {}, "Kino - Song"},
        {"GET", "key=" + Key + "&title=A%2BB+%26+C%3D", {}, {}, "A+B & C="},
        {"GET", "title=Caf%C3%A9&key=" + Key, {}, {}, QStringLiteral(u"Café")},
        {"POST", {}, "title=Kino+-+Song", form, "Kino - Song"},
        {"POST", {}, "on=1&title=Caf%C3%A9+2", form, QStringLiteral(u"Café 2")},
        {"POST", {}, "Caf\xc3\xa9 + Bar", plain, QStringLiteral(u"Café + Bar")},
        {"GET", "title=Caf%E9&key=" + Key, {}, {}, {}},
        {"POST", {}, "title=Caf%E9", form, {}},
        {"POST", {}, "Caf\xe9", plain, {}},
    };
    for (const auto &c : cases) {
        const GateReply reply = call(c.method, "/api/now-playing", c.body, c.headers, c.query);
        EXPECT_EQ(reply.command.value("title").toString(), c.title) << qPrintable(c.query + c.body);
        if (c.title.isEmpty()) {
            EXPECT_EQ(reply.status, 400);
            EXPECT_TRUE(reply.body.contains("not UTF-8")) << reply.body.constData();
        }
    }
    EXPECT_EQ(call("POST", "/api/ta", "on=off", form).command.value("value"), false);
    EXPECT_EQ(call("POST", "/api/ta", {}, {{"X-Api-Key", Key}}, "on=+on+").command.value("value"), true);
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

namespace {
// A gate serving the default profile and "b", each with its own key and password.
class ProfileGateTest : public RequestGateTest
{
  protected:
    ProfileGateTest()
    {
        RemoteConfig rights;
        rights.apiKey = KeyB;
        rights.passwordHash = RemoteSecrets::HashPassword(QStringLiteral("right-b"), 10);
        m_gate.addProfile(QStringLiteral("b"), rights);
    }
    static constexpr const char *KeyB = "ffeeddccbbaa99887766554433221100";
};
} // namespace

TEST_F(ProfileGateTest, EachCallGoesToTheProfileItNamesWithThatProfilesKeyOnly)
{
    EXPECT_EQ(m_gate.profiles(), QStringList({QString(), QStringLiteral("b")}));
    struct Case
    {
        const char *name;
        QByteArray key;
        QString query;
        QByteArray body;
        int status;
        QString profile;
    } cases[] = {
        {"default, its key", Key, {}, {}, 0, {}},
        {"b by the query, its key", KeyB, QStringLiteral("profile=b"), {}, 0, QStringLiteral("b")},
        {"b by the JSON body", KeyB, {}, R"({"on":true,"profile":"b"})", 0, QStringLiteral("b")},
        {"b with the default's key", Key, QStringLiteral("profile=b"), {}, 401, {}},
        {"the default with b's key", KeyB, {}, {}, 401, {}},
        {"a profile not served", Key, QStringLiteral("profile=c"), {}, 404, {}},
        {"not a profile name", Key, QStringLiteral("profile=..%2F"), {}, 404, {}},
        {"two names", KeyB, QStringLiteral("profile=b"), R"({"on":true,"profile":"c"})", 400, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GateReply reply =
            call("POST", QStringLiteral("/api/ta"), c.body.isEmpty() ? R"({"on":true})" : c.body,
                 {{"X-Api-Key", c.key}, {Json.first, Json.second}}, c.query);
        if (c.status != 0) {
            EXPECT_EQ(reply.status, c.status);
            EXPECT_TRUE(reply.command.isEmpty());
            continue;
        }
        EXPECT_EQ(reply.command.value("cmd").toString(), QStringLiteral("send"));
        EXPECT_EQ(reply.profile, c.profile);
    }
}

TEST_F(ProfileGateTest, ALoginOpensItsOwnProfileOnlyAndItsStreamEndsWithIt)
{
    QByteArray csrf;
    const QByteArray cookie = login(&csrf);
    const HttpHeaders page{{"Cookie", cookie}, {"X-CSRF-Token", csrf}};
    EXPECT_EQ(call("GET", QStringLiteral("/ui/status"), {}, page).status, 200);
    EXPECT_EQ(call("GET", QStringLiteral("/ui/status"), {}, page, QStringLiteral("profile=b")).status, 401);
    const GateReply b = call("POST", QStringLiteral("/login"), R"({"password":"right-b"})",
                             {{Json.first, Json.second}}, QStringLiteral("profile=b"));
    ASSERT_EQ(b.status, 200);
    QByteArray cookieB;
    for (const auto &[name, value] : b.headers)
        if (name == "Set-Cookie") cookieB = value.left(value.indexOf(';'));
    EXPECT_TRUE(cookieB.startsWith("quiven_session_b="));
    const QByteArray csrfB = QJsonDocument::fromJson(b.body).object().value("csrf").toString().toLatin1();
    const HttpHeaders pageB{{"Cookie", cookie + "; " + cookieB}, {"X-CSRF-Token", csrfB}};
    const GateReply stream =
        call("GET", QStringLiteral("/ui/events"), {}, pageB, QStringLiteral("profile=b"));
    ASSERT_TRUE(stream.stream.on);
    EXPECT_EQ(stream.stream.profile, QStringLiteral("b"));
    EXPECT_TRUE(m_gate.streamAllowed(stream.stream, m_now));
    GateReply::Stream elsewhere = stream.stream;
    elsewhere.profile.clear();
    EXPECT_FALSE(m_gate.streamAllowed(elsewhere, m_now));
    // b's logout leaves the default profile's session.
    EXPECT_EQ(call("POST", QStringLiteral("/logout"), {}, pageB, QStringLiteral("profile=b")).status, 200);
    EXPECT_FALSE(m_gate.streamAllowed(stream.stream, m_now));
    EXPECT_EQ(call("GET", QStringLiteral("/ui/status"), {}, page).status, 200);
}
